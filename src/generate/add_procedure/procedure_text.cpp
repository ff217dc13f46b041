/*
 * Turns a NewProcedure into module text: a Property Get and/or Let/Set pair, a function or a sub,
 * plus the Private declaration of the member variable and argument lists split with continuations.
 * Procedure lines are collected in a vector that Join ties with CR LF, so no result ends with a
 * line break.
 */
#include "generate/add_procedure/procedure_text.h"

#include <vector>

namespace vantix::generate {
namespace {

// Puts CR LF only between lines, so {"a","b"} becomes "a\r\nb" and an empty vector gives "".
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string SetPrefix(const NewProcedure& p) { return p.valueType ? "" : "Set "; }

// An array member is declared with "()" and assigned without it.
std::string Member(const NewProcedure& p) {
    const std::string& m = p.memberVariable;
    return m.size() >= 2 && m.compare(m.size() - 2, 2, "()") == 0 ? m.substr(0, m.size() - 2) : m;
}

// Every body gets at least two lines before the end statement: "", assignment, "", end with an
// assignment, or "", "", end without one.
void AppendBody(std::vector<std::string>& lines, const std::string& assignment, const char* end) {
    lines.push_back("");
    if (!assignment.empty()) {
        lines.push_back(assignment);
        lines.push_back("");
    } else {
        lines.push_back("");
    }
    lines.push_back(end);
}

}  // namespace

std::string sBuildProcedureText(const NewProcedure& p) {
    std::vector<std::string> lines;
    const std::string& S = p.scope;
    const std::string& N = p.name;
    const std::string& A = p.arguments;
    const std::string& T = p.type;
    switch (p.kind) {
    case NewProcedureKind::Property: {
        // Example: Public, Count, Long, prefix "l", member "m_lCount" gives "Public Property Get
        // Count() As Long", "", "\tCount = m_lCount", "", "End Property".
        if (p.get) {
            lines.push_back(S + " Property Get " + N + "(" + A + ") As " + T + (p.isArray ? "()" : ""));
            AppendBody(lines, p.memberVariable.empty() ? "" : "\t" + SetPrefix(p) + N + " = " + Member(p),
                       "End Property");
        }
        if (p.letSet) {
            if (p.get) lines.push_back("");
            std::string declaration = S + (p.valueType ? " Property Let " : " Property Set ") + N + "(";
            if (!A.empty()) declaration += A + ", ";
            // VB passes arrays only ByRef, and objects get no ByVal. Continuing the example gives
            // "Public Property Let Count(ByVal lCount As Long)" assigning "\tm_lCount = lCount".
            if (p.valueType && !p.isArray) declaration += "ByVal ";
            declaration += p.typePrefix + N + (p.isArray ? "()" : "") + " As " + T + ")";
            lines.push_back(declaration);
            AppendBody(lines,
                       p.memberVariable.empty() ? "" : "\t" + SetPrefix(p) + Member(p) + " = " + p.typePrefix + N,
                       "End Property");
        }
        break;
    }
    case NewProcedureKind::Function: {
        lines.push_back(S + " Function " + N + "(" + A + ") As " + T);
        // Example: prefix "obj", suffix "Result", type Collection, name Items gives "\tDim
        // objResult As Collection", two blank lines, "\tSet Items = objResult" and "\tSet
        // objResult = Nothing".
        if (!p.resultSuffix.empty()) {
            const std::string R = p.typePrefix + p.resultSuffix;
            lines.push_back("");
            lines.push_back("\tDim " + R + " As " + T);
            lines.push_back("");
            lines.push_back("");
            lines.push_back("\t" + SetPrefix(p) + N + " = " + R);
            if (!p.valueType) lines.push_back("\tSet " + R + " = Nothing");
            lines.push_back("");
        } else {
            lines.insert(lines.end(), {"", "", ""});
        }
        lines.push_back("End Function");
        break;
    }
    case NewProcedureKind::Sub:
        // The editor would complete "()" as the line is typed; text inserted here is not typed,
        // and a declaration without its parentheses names no procedure to the readers.
        lines.push_back(S + " Sub " + N + "(" + A + ")");
        lines.push_back("");
        lines.push_back("End Sub");
        break;
    }
    return Join(lines);
}

// An array member keeps its "()" here, e.g. "Private m_asNames() As String".
std::string sBuildMemberDeclaration(const NewProcedure& p) { return "Private " + p.memberVariable + " As " + p.type; }

std::string sIndentArguments(const std::string& sArguments, long lTabWidth) {
    // Text boxes may hand over LF or CR alone; the module gets CR LF. A declaration goes on to
    // another line only after " _", which a user typing the arguments easily forgets.
    std::string out;
    for (std::size_t i = 0; i < sArguments.size(); ++i) {
        const char c = sArguments[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (c == '\r' && i + 1 < sArguments.size() && sArguments[i + 1] == '\n') ++i;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        // Example with width 4: "a As Long\nb As Long" becomes "a As Long _\r\n    b As Long". A
        // CR LF pair counts as one break.
        if (out.size() < 2 || out.compare(out.size() - 2, 2, " _") != 0) out += " _";
        out += "\r\n";
        out.append(static_cast<std::size_t>(lTabWidth > 0 ? lTabWidth : 0), ' ');
    }
    return out;
}

}  // namespace vantix::generate
