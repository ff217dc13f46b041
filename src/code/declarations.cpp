/*
 * Parses procedure and event headers of a code module into DeclarationInfo records.
 * sCollectStatement joins a header's continued physical lines, PeelKeywords strips scope, Static
 * and the procedure keyword, then the name, return type and parameter list are cut apart and each
 * parameter goes through objGetParameterInfo. The collected physical lines travel with the header
 * so each parameter can be given the module line it is written on. colGetProcedures lists
 * procedures from WalkProcedures, and the collection builders read each procedure at its body line
 * or each event line of the declarations section; iGetProcedureType and sGetReturnTypeName answer
 * kind and return-type questions from the editor's positions and declaration text.
 */
#include "code/declarations.h"

#include <array>
#include <string>

#include "code/code_location.h"
#include "code/declared_names.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "code/procedure_walk.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// A keyword and its enum code; iFindKeyword returns 0 for no match, so a code of 0 would read as
// absent.
struct KeywordCode {
    const char* sKeyword;
    int iCode;
};

// Peeled first from a header.
constexpr std::array<KeywordCode, 3> kScopeKeywords = {{
    {"Public", eDeclarationScopePublic},
    {"Private", eDeclarationScopePrivate},
    {"Friend", eDeclarationScopeFriend},
}};

// Peeled after scope and Static; Property is handled apart because it needs a second word.
constexpr std::array<KeywordCode, 3> kProcedureKeywords = {{
    {"Event", eDeclarationTypeEvent},
    {"Sub", eDeclarationTypeSub},
    {"Function", eDeclarationTypeFunction},
}};

// The word that must follow Property.
constexpr std::array<KeywordCode, 3> kPropertyKeywords = {{
    {"Get", eDeclarationTypePropertyGet},
    {"Set", eDeclarationTypePropertySet},
    {"Let", eDeclarationTypePropertyLet},
}};

// Searched in this order among the words before the first "(".
constexpr std::array<KeywordCode, 3> kProcedureTypeMarks = {{
    {"Property", eProcedureTypeProperty},
    {"Function", eProcedureTypeFunction},
    {"Sub", eProcedureTypeSub},
}};

// The type a type-declaration character stands for.
constexpr std::array<std::pair<char, const char*>, 6> kTypeCharacterTypes = {{
    {'$', "String"},
    {'%', "Integer"},
    {'&', "Long"},
    {'!', "Single"},
    {'#', "Double"},
    {'@', "Currency"},
}};

// Lets sGetProcedureTypeName turn a code back into its keyword.
constexpr std::array<KeywordCode, 3> kProcedureTypeNames = {{
    {"Sub", eProcedureTypeSub},
    {"Function", eProcedureTypeFunction},
    {"Property", eProcedureTypeProperty},
}};

// Its length skips the ") AS " match found in the upper-cased copy; both are five characters.
constexpr const char* kReturnTypeMark = ") As ";

template <std::size_t N>
int iFindKeyword(const std::array<KeywordCode, N>& table, const std::string& word) {
    for (const auto& entry : table) {
        // Compared case-insensitively under the 1252 rules, so "public" and "PUBLIC" both match.
        if (platform::bEqualsIgnoreCase1252(word, entry.sKeyword)) return entry.iCode;
    }
    return 0;
}

// The text after its first word, trimmed.
std::string sRemoveFirstWord(const std::string& sText) { return std::string(platform::Trim(svAfterFirstWord(sText))); }

// The first word of a declaration ends at a blank or at the parameter list.
std::string_view svDeclarationWord(const std::string& sText) {
    const std::string_view word = svFirstWord(sText);
    // Example: "Name(a As Long)" gives "Name".
    return word.substr(0, word.find('('));
}

// Peels the first word when it is in the table; its code, or 0 with the text unchanged.
template <std::size_t N>
int iPeelKeyword(const std::array<KeywordCode, N>& table, std::string& text) {
    const std::string_view word = svFirstWord(text);
    // A first word running into "(" is a name with its parameter list and is never peeled.
    if (word.find('(') != std::string_view::npos) return 0;
    const int iCode = iFindKeyword(table, std::string(word));
    if (iCode != 0) text = sRemoveFirstWord(text);
    return iCode;
}

void PeelKeywords(DeclarationInfo& info, std::string& text) {
    // Order follows the header's word order: "Private Static Sub Run()" gives Scope Private, drops
    // Static, gives Sub and leaves "Run()".
    info.Scope = iPeelKeyword(kScopeKeywords, text);
    // Static is dropped only when more words follow it, so a lone "Static" stays as the text.
    if (platform::bEqualsIgnoreCase1252(svDeclarationWord(text), "Static") && !svAfterFirstWord(text).empty())
        text = sRemoveFirstWord(text);
    info.DeclarationType = iPeelKeyword(kProcedureKeywords, text);
    // When the word after Property is not Get, Set or Let, DeclarationType stays 0 with Property
    // already removed.
    if (info.DeclarationType == 0 && platform::bEqualsIgnoreCase1252(svFirstWord(text), "Property")) {
        text = sRemoveFirstWord(text);
        info.DeclarationType = iPeelKeyword(kPropertyKeywords, text);
    }
}

// True when sName stands in sLine as a whole name, not inside a longer one.
bool bHoldsName(const std::string& sLine, const std::string& sName) {
    // Case-sensitive search; example: "a" in "ByVal a As Long" is first found inside "ByVal",
    // rejected for the "V" before it, then found standing alone.
    for (std::size_t lPos = sLine.find(sName); lPos != std::string::npos; lPos = sLine.find(sName, lPos + 1)) {
        const std::size_t lEnd = lPos + sName.size();
        if ((lPos == 0 || !platform::bIsIdentifierCharacter1252(sLine[lPos - 1])) &&
            (lEnd >= sLine.size() || !platform::bIsIdentifierCharacter1252(sLine[lEnd])))
            return true;
    }
    return false;
}

// Index of the parenthesis that closes the one at the start of the text, skipping string
// literals; npos when the text does not start with "(" or it is not closed.
std::size_t lClosingParenthesis(const std::string& sText) {
    if (sText.empty() || sText[0] != '(') return std::string::npos;
    // Doubled quotes inside a literal toggle twice, so the state is right again after them.
    long depth = 0;
    bool inString = false;
    for (std::size_t lPos = 0; lPos < sText.size(); ++lPos) {
        const char c = sText[lPos];
        if (c == '"')
            inString = !inString;
        else if (inString)
            continue;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return lPos;
    }
    return std::string::npos;
}

// The return type follows the parenthesis that closes the parameter list, so a parameter's own
// ") As " (an array parameter with a type) is never taken for it.
void ReadReturnType(DeclarationInfo& info, std::string& text) {
    const std::size_t close = lClosingParenthesis(text);
    if (close == std::string::npos) return;
    const std::string_view after = std::string_view(text).substr(close + 1);
    // A return type needs a blank right after ")" and then the keyword As.
    if (after.empty() || !bIsBlank(after.front()) || !bStartsWithKeyword(after, "As")) return;
    info.ReturnType = std::string(platform::Trim(svAfterFirstWord(after)));
    // The text is cut back to the parenthesized list so the parameter parse sees no return type.
    text = std::string(platform::Trim(text.substr(0, close + 1)));
}

// The text inside the parentheses. A statement after a colon on the declaration's line (a one-line
// procedure) stays outside the list instead of becoming a parameter.
std::string sParameterList(const std::string& sText) {
    const std::size_t close = lClosingParenthesis(sText);
    if (close != std::string::npos) return sText.substr(1, close - 1);
    // Without a closing parenthesis the first and last characters are dropped; fewer than two
    // characters give "".
    return sText.size() < 2 ? std::string() : sText.substr(1, sText.size() - 2);
}

// Cuts at every comma outside string literals and parentheses (a comma needs no blank after it).
std::vector<std::string> SplitParameters(const std::string& list) {
    std::vector<std::string> parameters;
    for (std::string_view piece : SplitList(list)) {
        piece = platform::Trim(piece);
        // Empty pieces are dropped, so "()" yields no parameters and a trailing comma adds none.
        if (!piece.empty()) parameters.emplace_back(piece);
    }
    return parameters;
}

// True when the text opens more parentheses outside string literals than it closes.
bool bHasOpenParenthesis(const std::string& sText) {
    long depth = 0;
    bool inString = false;
    for (const char c : sText) {
        if (c == '"')
            inString = !inString;
        else if (!inString && c == '(')
            ++depth;
        else if (!inString && c == ')')
            --depth;
    }
    return depth > 0;
}

// Reads the statement's physical lines into lines and returns them joined. An empty line ends it,
// unless the line before was continued inside the parameter list, which cannot end there: the
// declaration then goes on after the empty lines.
std::string sCollectStatement(host::CodeModule& codeModule, long lLine, std::vector<std::string>& lines) {
    std::string joined;
    // A failed count gives 0 and so an empty statement.
    const long count = GuardedRead([&] { return codeModule.CountOfLines(); }, 0L);
    for (long current = lLine; current <= count; ++current) {
        const std::string raw = sReadLine(codeModule, current);
        if (platform::Trim(raw).empty()) {
            // A blank first line ends with nothing collected; blank lines inside an open list are
            // kept so each entry's index stays its offset from lLine.
            if (lines.empty() || !bHasOpenParenthesis(joined)) break;
            lines.push_back(raw);
            continue;
        }
        lines.push_back(raw);
        const std::string trimmed(platform::Trim(raw));
        if (!bEndsWithContinuation(trimmed)) {
            joined += trimmed;
            break;
        }
        // The last character is the continuation mark: "Sub A(x, _" then "y)" join to "Sub A(x,
        // y)", keeping the blank before the mark.
        joined += trimmed.substr(0, trimmed.size() - 1);
    }
    return joined;
}

void ApplyParameterWord(ParameterInfo& info, const std::vector<std::string>& words, std::size_t lIndex) {
    const std::string& word = words[lIndex];
    const auto Is = [&](std::string_view sKeyword) { return platform::bEqualsIgnoreCase1252(word, sKeyword); };
    if (Is("Optional"))
        info.IsOptional = true;
    else if (Is("ByVal"))
        info.IsByVal = true;
    else if (Is("ByRef"))
        info.IsByVal = false;
    else if (Is("ParamArray"))
        info.IsParamArray = true;
    else if (Is("As")) {
        // "As" at the end leaves Type unchanged; the type word itself is then passed over because
        // the name is already set.
        if (lIndex + 1 < words.size()) info.Type = words[lIndex + 1];
    } else if (info.Name.empty())
        info.Name = word;
}

// "s$" is the name "s" of type String; an array keeps its "()": "s$()" is "s()".
void MoveTypeCharacterToType(ParameterInfo& info) {
    const std::size_t parenthesis = info.Name.find('(');
    const std::string base = info.Name.substr(0, parenthesis);
    const std::string_view bare = svWithoutTypeCharacter(base);
    // Nothing to move when no type character was dropped.
    if (bare.size() == base.size()) return;
    for (const auto& [cCharacter, type] : kTypeCharacterTypes) {
        // A type given with As wins over the character.
        if (cCharacter == base.back() && info.Type.empty()) info.Type = type;
    }
    // Example: "s$()" has base "s$" and bare "s", giving name "s()" and type String.
    info.Name = std::string(bare) + (parenthesis == std::string::npos ? "" : info.Name.substr(parenthesis));
}

std::vector<std::string> SplitWords(std::string_view sText) {
    std::vector<std::string> words;
    for (std::string_view word = svFirstWord(sText); !word.empty(); word = svFirstWord(sText)) {
        words.emplace_back(word);
        sText = svAfterFirstWord(sText);
    }
    return words;
}

std::string sComponentName(host::CodeModule& codeModule) {
    // Used only for the duplicate message; empty when the read fails.
    return GuardedRead([&] { return codeModule.Parent()->Name(); }, std::string());
}

}  // namespace

std::shared_ptr<DeclarationInfo> objGetDeclarationInfo(host::CodeModule& codeModule, long lLine) {
    std::vector<std::string> lines;
    // The comment is removed after joining, so one on the last continued line goes too.
    std::string sText(platform::Trim(sRemoveComment(sCollectStatement(codeModule, lLine, lines))));
    // Nothing when the statement is empty, such as a blank line.
    if (sText.empty()) return nullptr;
    auto info = std::make_shared<DeclarationInfo>();
    info->Declaration = sText;
    info->Line = lLine;
    PeelKeywords(*info, sText);
    const std::size_t parenthesis = sText.find('(');
    if (parenthesis == std::string::npos) {
        // "Property Get Name As String" and "Sub Name" may leave out the empty parameter list.
        info->Name.clear();
        if (info->DeclarationType != 0) {
            const std::string_view name = svLeadingName(sText);
            info->Name = std::string(name);
            std::string_view rest = platform::Trim(std::string_view(sText).substr(name.size()));
            // A type character after the name is skipped before looking for As.
            if (!rest.empty() && std::string_view("$%&!#@").find(rest.front()) != std::string_view::npos)
                rest = platform::Trim(rest.substr(1));
            bool commentFollows = false;
            // Only the first statement counts: "Property Get Name As String: Name = m" leaves "As
            // String", so ReturnType is "String".
            rest = rest.substr(0, colGetStatementSpans(rest, commentFollows).front().second);
            if ((info->DeclarationType == eDeclarationTypeFunction ||
                 info->DeclarationType == eDeclarationTypePropertyGet) &&
                bStartsWithKeyword(rest, "As"))
                info->ReturnType = std::string(platform::Trim(svAfterFirstWord(rest)));
        }
        // No parentheses means no parameters, so the record is complete.
        return info;
    } else {
        // The trimmed text before "(" without its type character: "Total#(" gives "Total".
        info->Name = std::string(svWithoutTypeCharacter(std::string(platform::Trim(sText.substr(0, parenthesis)))));
        sText = std::string(platform::Trim(sText.substr(parenthesis)));
    }
    // Only Function and Property Get carry a return type.
    if (info->DeclarationType == eDeclarationTypeFunction || info->DeclarationType == eDeclarationTypePropertyGet)
        ReadReturnType(*info, sText);
    const std::string list = sParameterList(sText);
    for (const std::string& parameter : SplitParameters(list))
        info->Parameters.push_back(objGetParameterInfo(parameter, lLine, lines));
    return info;
}

ParameterInfo objGetParameterInfo(const std::string& sText, long lLine, const std::vector<std::string>& lines) {
    ParameterInfo info;
    std::string examined = sText;
    // The default is everything after the first "=": "Optional n As Long = 5" gives "5".
    const std::size_t equals = sText.find('=');
    if (equals != std::string::npos) {
        info.DefaultValue = std::string(platform::Trim(sText.substr(equals + 1)));
        examined = std::string(platform::Trim(sText.substr(0, equals)));
    }
    const std::vector<std::string> words = SplitWords(examined);
    for (std::size_t lIndex = 0; lIndex < words.size(); ++lIndex) ApplyParameterWord(info, words, lIndex);
    // A text of keywords only has no name, so no type move and no line.
    if (info.Name.empty()) return info;
    MoveTypeCharacterToType(info);
    // The search drops "()", so an array "arr()" is found as "arr".
    const std::string sSearched = info.Name.substr(0, info.Name.find('('));
    for (std::size_t lIndex = 0; lIndex < lines.size(); ++lIndex) {
        if (bHoldsName(lines[lIndex], sSearched)) {
            info.LineText = lines[lIndex];
            info.Line = lLine + static_cast<long>(lIndex);
            return info;
        }
    }
    // A name the lines do not show as written still belongs to the header.
    if (!lines.empty()) {
        info.LineText = lines.front();
        info.Line = lLine;
    }
    return info;
}

std::shared_ptr<DeclarationInfo> objGetProcedureDeclarationInfo(host::CodeModule& codeModule,
                                                                const std::string& sProcName,
                                                                host::vbext_ProcKind eProcKind) {
    auto info = objGetDeclarationInfo(codeModule, lGetProcBodyLine(codeModule, sProcName, eProcKind));
    // The kind is not read from the text, so it is set from the argument.
    if (info) info->ProcKind = eProcKind;
    return info;
}

std::vector<ProcedureRef> colGetProcedures(host::CodeModule& codeModule) {
    std::vector<ProcedureRef> procedures;
    for (host::ProcedureSpan& span : WalkProcedures(codeModule))
        procedures.push_back({std::move(span.name), span.kind, span.startLine, span.bodyLine, span.countLines});
    return procedures;
}

std::shared_ptr<DeclarationCollection> colGetProcedureDeclarations(const CodeContext& ctx, host::CodeModule& codeModule,
                                                                   bool keyed) {
    auto declarations = std::make_shared<DeclarationCollection>();
    for (const ProcedureRef& procedure : colGetProcedures(codeModule)) {
        // Read at its own body line: a duplicate's by-name answer is the first one's.
        auto info = objGetDeclarationInfo(codeModule, procedure.BodyLine);
        if (!info) continue;
        info->ProcKind = procedure.ProcKind;
        std::string key;
        // The kind number in the key lets a Property Get and a Property Let of the same name stay
        // distinct.
        if (keyed) key = info->Name + "_" + std::to_string(static_cast<int>(procedure.ProcKind));
        if (!declarations->Add(info, key)) {
            ShowMessage(ctx, text_id::ProcedureDuplicated, {sComponentName(codeModule), info->Name},
                        platform::vbExclamation);
            // One refused entry drops the whole collection, after the duplicate message.
            return nullptr;
        }
    }
    return declarations;
}

std::shared_ptr<DeclarationCollection> colGetEventDeclarations(const std::shared_ptr<host::VBComponent>& objComponent) {
    auto declarations = std::make_shared<DeclarationCollection>();
    if (!objComponent) return declarations;
    const auto codeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!codeModule) return declarations;
    const long declarationLines = GuardedRead([&] { return codeModule->CountOfDeclarationLines(); }, 0L);
    for (long lLine = 1; lLine <= declarationLines; ++lLine) {
        const std::string raw = sReadLine(*codeModule, lLine);
        if (raw.empty()) continue;
        const std::string sText(platform::Trim(sRemoveComment(raw)));
        const bool bPublic = bStartsWithKeyword(sText, "Public");
        // "Event Changed" and "Public Event Changed(x)" qualify; a Private event does not.
        if (!bStartsWithKeyword(bPublic ? std::string(svAfterFirstWord(sText)) : sText, "Event")) continue;
        if (auto info = objGetDeclarationInfo(*codeModule, lLine)) declarations->Add(info);
    }
    return declarations;
}

int iGetProcedureType(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const long lStartLine = lGetProcStartLine(codeModule, sProcName, eProcKind);
    // Starts at the body line and grows with each continued line.
    long lastLine = lGetProcBodyLine(codeModule, sProcName, eProcKind);
    // A missing procedure gives eProcedureTypeNone.
    if (lStartLine <= 0) return eProcedureTypeNone;
    int type = eProcedureTypeNone;
    // Comment and blank lines above the procedure belong to its range and are passed over.
    for (long lLine = lStartLine; lLine <= lastLine && type == eProcedureTypeNone; ++lLine) {
        const std::string raw = sReadLine(codeModule, lLine);
        if (!bIsCommentLine(raw)) {
            const std::vector<std::string> words = SplitWords(raw.substr(0, raw.find('(')));
            // The outer loop runs over marks, so Property beats Function and Sub on the same line
            // whatever their word order; the first type found sticks.
            for (const auto& entry : kProcedureTypeMarks) {
                for (const std::string& word : words) {
                    if (type == eProcedureTypeNone && platform::bEqualsIgnoreCase1252(word, entry.sKeyword))
                        type = entry.iCode;
                }
            }
        }
        // Example: body line "Public _" followed by "Function F()" extends the range one line, so
        // the second line gives Function.
        if (bEndsWithContinuation(std::string(platform::Trim(raw)))) ++lastLine;
    }
    return type;
}

std::string sGetProcedureTypeName(int procedureType) {
    for (const auto& entry : kProcedureTypeNames) {
        if (entry.iCode == procedureType) return entry.sKeyword;
    }
    return {};
}

std::string sGetReturnTypeName(const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName) {
    if (!objComponent) return {};
    const auto codeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!codeModule) return {};
    // A Property Get is tried first, then the Sub or Function kind.
    auto eProcKind = host::vbext_pk_Get;
    std::string declaration = sGetProcedureDeclaration(*codeModule, sProcName, eProcKind);
    if (declaration.empty()) {
        eProcKind = host::vbext_pk_Proc;
        declaration = sGetProcedureDeclaration(*codeModule, sProcName, eProcKind);
    }
    if (declaration.empty()) return {};
    const int type = iGetProcedureType(*codeModule, sProcName, eProcKind);
    // Text after the list means an As clause, found as the last ") AS " in an upper-cased copy and
    // cut from the original: "Function F(a As Long) As Double" gives "Double".
    if (declaration.back() != ')') {
        const long lPos = lInStrRevBounded(platform::sUpperCase1252(declaration), ") AS ", -1);
        return lPos == 0 ? std::string()
                         : std::string(platform::Trim(declaration.substr(static_cast<std::size_t>(lPos - 1) +
                                                                         std::string(kReturnTypeMark).size())));
    }
    // With no As clause a Function or Property returns Variant; a Sub gives "".
    if (type == eProcedureTypeFunction || type == eProcedureTypeProperty) return "Variant";
    return {};
}

}  // namespace vantix::code
