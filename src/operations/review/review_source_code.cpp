/*
 * Reviews one component at a time for names nothing uses and adds each one as a finding to the
 * tree results document. ExecuteOperation prepares the results window and clears the per-project
 * facts, then the walker calls ExecuteOperationInComponent for each component with code. That
 * method gathers the project's facts when first needed and runs a ComponentReview. The review
 * reads the module's text, type, event sources and AddressOf callbacks in its constructor. Run
 * then checks the private module-level declarations and walks each procedure for the procedure
 * itself, its parameters and its locals. Every search for a use goes through eGetUsage over the
 * same ModuleText, and the first finding that cannot be added stops the component.
 */
#include "operations/review/review_source_code.h"

#include <algorithm>
#include <array>
#include <set>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/declared_names.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "operations/review/review_project_facts.h"
#include "operations/review/review_usage.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

// Prefixes before "_" that name the module itself in an event handler.
constexpr std::array<const char*, 7> kOwnEventSources{"Class",        "Form",         "MDIForm", "UserControl",
                                                      "PropertyPage", "UserDocument", "UserForm"};

// The events of the intrinsic controls: a form whose designer could not be read still has them.
constexpr std::array<const char*, 24> kControlEvents{
    "AddControl",      "AfterUpdate", "BeforeDragOver", "BeforeDropOrPaste",
    "BeforeUpdate",    "Change",      "Click",          "DblClick",
    "DropButtonClick", "Enter",       "Error",          "Exit",
    "KeyDown",         "KeyPress",    "KeyUp",          "Layout",
    "MouseDown",       "MouseMove",   "MouseUp",        "RemoveControl",
    "Scroll",          "SpinDown",    "SpinUp",         "Zoom"};

// The name at the start of text, up to its first non-identifier character: "IFoo(" gives "IFoo",
// and a text that opens with a symbol gives an empty string.
std::string LeadingIdentifier(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && platform::bIsIdentifierCharacter1252(text[end])) ++end;
    return text.substr(0, end);
}

// Splits on runs of spaces and tabs only, so "  Dim  x" gives "Dim" and "x"; any other punctuation
// stays inside the words.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = text.find_first_not_of(" \t", pos)) != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", pos);
        words.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
    return words;
}

// Every id without its own case, Variable included, falls to UnusedVariable.
results::FindingKind FindingKindOf(long messageId) {
    switch (messageId) {
    case review_text::Parameter: return results::FindingKind::UnusedParameter;
    case review_text::Constant: return results::FindingKind::UnusedConstant;
    case review_text::Procedure: return results::FindingKind::UnusedProcedure;
    case review_text::Enum: return results::FindingKind::UnusedEnum;
    case review_text::Declare: return results::FindingKind::UnusedDeclare;
    case review_text::UserDefinedType: return results::FindingKind::UnusedType;
    default: return results::FindingKind::UnusedVariable;
    }
}

// Maps a declared kind to its message id; Variable leaves the switch and takes the Variable
// message below it.
long FindingMessage(code::eDeclaredKind kind) {
    switch (kind) {
    case code::eDeclaredKind::Constant: return review_text::Constant;
    case code::eDeclaredKind::Declare: return review_text::Declare;
    case code::eDeclaredKind::Enum: return review_text::Enum;
    case code::eDeclaredKind::Type: return review_text::UserDefinedType;
    case code::eDeclaredKind::Variable: break;
    }
    return review_text::Variable;
}

// What the event-handler test needs to know about a component, gathered once.
struct EventSources {
    bool alwaysHandler = false;    // designers and documents
    bool hasControls = false;      // UserForms and documents: "Controls" and control names count
    bool unknownControls = false;  // a UserForm whose designer holds no control (its binary unread)
    std::set<std::string> names;   // upper-cased interface, WithEvents and control names
};

// Looks word by word through the declarations section for the names an event handler may be
// prefixed with. "Implements Lib.IFoo" adds both "LIB" and "IFOO", the first two dotted parts, and
// "Private WithEvents btn As X" adds "BTN". A keyword is only tested when a word follows it, so a
// trailing keyword adds nothing.
void AddDeclaredSources(const ModuleText& text, long declarationLines, EventSources& sources) {
    for (long line = 1; line <= declarationLines; ++line) {
        const std::vector<std::string> words = SplitWords(text.sLine(line));
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const std::string word = platform::sUpperCase1252(words[i]);
            if (word == "IMPLEMENTS") {
                const std::vector<std::string> parts = code::SplitText(words[i + 1], ".");
                for (std::size_t j = 0; j < parts.size() && j < 2; ++j)
                    sources.names.insert(platform::sUpperCase1252(LeadingIdentifier(parts[j])));
            } else if ((word == "PRIVATE" || word == "PUBLIC" || word == "DIM") && i + 2 < words.size() &&
                       platform::bEqualsIgnoreCase1252(words[i + 1], "WithEvents")) {
                sources.names.insert(platform::sUpperCase1252(LeadingIdentifier(words[i + 2])));
            }
        }
    }
}

// Reads control names from the designer, and sets unknownControls when there is no designer or it
// holds no item. Each item is read under its own guard, so one failing control still leaves the
// others in the set.
void AddControlNames(const std::shared_ptr<host::VBComponent>& component, EventSources& sources) {
    code::GuardedCall([&] {
        const auto designer = component->Designer();
        const long count = designer ? designer->Count() : 0;
        sources.unknownControls = count == 0;
        for (long index = 1; index <= count; ++index)
            code::GuardedCall([&] { sources.names.insert(platform::sUpperCase1252(designer->Item(index)->Name())); });
    });
}

// Tries the prefix before each underscore in turn, so a control named "cmd_OK" still matches
// "cmd_OK_Click" at the second underscore. A name without any underscore is never a handler, even
// in a designer or document, because alwaysHandler is only consulted inside the loop.
bool IsEventHandler(const std::string& name, const EventSources& sources) {
    for (std::size_t pos = name.find('_'); pos != std::string::npos; pos = name.find('_', pos + 1)) {
        if (sources.alwaysHandler) return true;
        const std::string prefix = name.substr(0, pos);
        for (const char* source : kOwnEventSources) {
            if (platform::bEqualsIgnoreCase1252(prefix, source)) return true;
        }
        const std::string upper = platform::sUpperCase1252(prefix);
        if (sources.names.count(upper)) return true;
        if (sources.hasControls && upper == "CONTROLS") return true;
    }
    // Without its controls a form's "Name_Event" procedures are taken for what they look like.
    if (sources.unknownControls) {
        // The event is the text after the last underscore: "cmdGo_Click" ends in "Click" and
        // counts, while "_Click", with nothing before it, does not.
        const std::size_t last = name.rfind('_');
        if (last == std::string::npos || last == 0) return false;
        const std::string event = name.substr(last + 1);
        for (const char* known : kControlEvents) {
            if (platform::bEqualsIgnoreCase1252(event, known)) return true;
        }
    }
    return false;
}

// Reviews one component. The constructor gathers everything the checks share, so Run can be called
// right after construction. The object holds references to the caller's context, document, facts,
// project, component and module, so it must not outlive them.
class ComponentReview {
public:
    ComponentReview(const OperationContext& context, bool commandsEnabled, results::TreeResultsDocument& document,
                    const std::shared_ptr<host::VBProject>& project,
                    const std::shared_ptr<host::VBComponent>& component, host::CodeModule& module,
                    const ReviewProjectFacts& facts)
        : context(context),
          document(document),
          facts(facts),
          project(project),
          component(component),
          module(module),
          moduleText(module) {
        // A type that cannot be read is taken as a standard module, which has neither controls nor
        // designer-wide handlers.
        type = code::GuardedRead([&] { return component->Type(); }, host::vbext_ct_StdModule);
        declarationLines = code::GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L);
        // Clamped so the declaration loops never run past the text actually read.
        declarationLines = std::min(declarationLines, moduleText.lCountOfLines());
        sources.alwaysHandler = type == host::vbext_ct_ActiveXDesigner || type == host::vbext_ct_Document;
        sources.hasControls = type == host::vbext_ct_MSForm || type == host::vbext_ct_Document;
        AddDeclaredSources(moduleText, declarationLines, sources);
        // Control names are only read when the walker reports commands enabled. Otherwise
        // unknownControls stays false, so a form gets neither its control names nor the event-name
        // fallback.
        if (sources.hasControls && commandsEnabled) AddControlNames(component, sources);
        // Only a UserForm uses the fallback on event names; documents already treat every
        // underscored name as a handler.
        if (type != host::vbext_ct_MSForm) sources.unknownControls = false;
        componentName = code::GuardedRead([&] { return component->Name(); }, std::string());
        // Procedures of an implemented class form a contract, so their unused parameters are not
        // reported.
        contract = type == host::vbext_ct_ClassModule && facts.bIsImplemented(componentName);
        // Must follow the text read, because callbacks are found through moduleText's word index.
        CollectCallbacks();
    }

    // False when a finding could not be added.
    bool Run() {
        // The declarations come first; a finding that could not be added ends the component at
        // once.
        if (!ReviewDeclarationsSection()) return false;
        const auto procedures = code::colGetProcedureDeclarations(context.results.code, module, false);
        // No procedure list means only the declarations were reviewed, which still counts as
        // success.
        if (!procedures) return true;
        for (const auto& procedure : procedures->Items()) {
            if (procedure && !ReviewProcedure(*procedure)) return false;
        }
        return true;
    }

private:
    // Fills the name into the loaded message and, for a name seen only in comments, appends the
    // comments-only note.
    std::string FindingText(long messageId, const std::string& name, eUsage found) const {
        const localization::Texts& texts = context.results.code.Texts();
        std::string message = texts.sReplaceStringParameters(texts.sLoadString(messageId), {name});
        if (found == eUsage::CommentsOnly) message += " " + texts.sLoadString(review_text::CommentsOnly);
        return message;
    }

    // Adds one result node at column 0 of line, passing recorded and searched through as the
    // node's texts; the finding kind follows from messageId.
    bool AddFinding(const std::string& procName, host::vbext_ProcKind kind, long messageId, const std::string& name,
                    eUsage found, long line, const std::string& recorded, const std::string& searched) {
        return document.AddResultNode({project,
                                       component,
                                       procName,
                                       kind,
                                       line,
                                       0,
                                       FindingText(messageId, name, found),
                                       recorded,
                                       searched,
                                       {true, true, false},
                                       FindingKindOf(messageId)});
    }

    // For each "AddressOf" in any case that is followed by a blank, keeps the rest of its line
    // after the keyword: "AddressOf TimerProc, 0" keeps "TimerProc, 0".
    void CollectCallbacks() {
        const std::string keyword = "AddressOf";
        for (const auto& [line, column] : moduleText.colGetOccurrencesIgnoringCase(keyword)) {
            const std::string& lineText = moduleText.sLine(line);
            // Columns are 1-based, so column - 1 is the keyword's index and after is the index
            // just past the keyword.
            const std::size_t after = static_cast<std::size_t>(column - 1) + keyword.size();
            if (after < lineText.size() && code::bIsBlank(lineText[after]))
                callbackTexts.emplace_back(code::svAfterFirstWord(std::string_view(lineText).substr(column - 1)));
        }
    }

    // A case-sensitive prefix test against each kept text, so "TimerProc" matches "TimerProc, 0".
    bool IsCallback(const std::string& name) const {
        for (const std::string& callbackText : callbackTexts) {
            if (callbackText.compare(0, name.size(), name) == 0) return true;
        }
        return false;
    }

    long LastLine() const { return moduleText.lCountOfLines(); }

    // --- declarations section -------------------------------------------------------------

    bool ReviewDeclarationsSection() {
        // Walks whole logical lines: colGetStatements reports in lastStatementLine where the
        // continued line ended.
        long line = 1;
        while (line <= declarationLines) {
            long lastStatementLine = line;
            for (const CodeStatement& statement : moduleText.colGetStatements(line, lastStatementLine)) {
                for (const code::DeclaredName& declared : code::colGetDeclaredNames(statement.sText, true)) {
                    // Only private names are searched here; public ones may be used from other
                    // modules.
                    if (declared.bPrivate && !ReviewModuleName(declared, statement, line)) return false;
                }
            }
            line = lastStatementLine + 1;
        }
        return true;
    }

    // A module-level item is found at the first line of its statement, as written there.
    bool ReviewModuleName(const code::DeclaredName& declared, const CodeStatement& statement, long firstLine) {
        // A use is searched from just after the declaring statement to the end of the module, so a
        // later statement on the same line counts.
        const std::string& name = declared.sName;
        eUsage found = eGetUsage(moduleText, name, statement.lNextLine, LastLine(), false, statement.lNextColumn);
        const bool typeOrEnum =
            declared.eKind == code::eDeclaredKind::Enum || declared.eKind == code::eDeclaredKind::Type;
        // A type or enum may also be named by declarations above it, so the lines before its
        // statement are searched as well.
        if (typeOrEnum && found != eUsage::Used) found = eGetUsage(moduleText, name, 1, firstLine - 1, false);
        if (found == eUsage::Used) return true;
        // An enum whose members are mentioned later counts as used, even if its own name never
        // appears.
        if (declared.eKind == code::eDeclaredKind::Enum && IsEnumMemberMentioned(firstLine)) return true;
        return AddFinding("", host::vbext_pk_Proc, FindingMessage(declared.eKind), name, found, firstLine,
                          moduleText.sLine(firstLine), name);
    }

    // Reads the member lines after the Enum header up to "End Enum" or the end of the declarations
    // section. A member name is what stands before "=", or else the whole line without its
    // comment, so "Red = 1" gives "Red". Any later mention, even one only in comments, counts.
    bool IsEnumMemberMentioned(long enumLine) const {
        for (long line = enumLine + 1; line <= declarationLines; ++line) {
            const std::string trimmed(platform::Trim(moduleText.sLine(line)));
            if (code::bStartsWithKeyword(trimmed, "End") &&
                platform::bEqualsIgnoreCase1252(code::svFirstWord(code::svAfterFirstWord(trimmed)), "Enum"))
                return false;
            const std::size_t equals = trimmed.find('=');
            const std::string member = equals != std::string::npos
                                           ? std::string(platform::Trim(trimmed.substr(0, equals)))
                                           : std::string(platform::Trim(code::sRemoveComment(trimmed)));
            if (member.empty() || code::bIsCommentLine(member)) continue;
            // The search starts on the next line, so the member's own line is not taken for a use.
            if (eGetUsage(moduleText, member, line + 1, LastLine(), false) != eUsage::NotFound) return true;
        }
        return false;
    }

    // --- procedures ---------------------------------------------------------------------

    struct ProcedureLines {
        // The procedure's first line, the first and last lines of its header, and its End line, as
        // bGetProcedureLinesOfDeclaration reports them.
        long start = 0, headerFirst = 0, headerLast = 0, end = 0;
        // Where the body starts: the line after the header, or on a procedure written on one line
        // ("Sub X(): ...: End Sub"), the column after the header's ":".
        long bodyLine = 0, bodyColumn = 1;
        bool oneLine = false;
        std::size_t oneLineStatements = 0;  // between the header and the End of a one-line procedure
    };

    // Finds the body of a procedure whose header and End share a line.
    void FindOneLineBody(ProcedureLines& lines) const {
        // By default the body begins on the line after the header; only a header that ends on the
        // End line is treated as a one-line procedure.
        lines.bodyLine = lines.headerLast + 1;
        if (lines.headerLast != lines.end) return;
        const std::string& text = moduleText.sLine(lines.end);
        bool commentFollows = false;
        const auto spans = code::colGetStatementSpans(text, commentFollows);
        lines.oneLine = true;
        lines.bodyLine = lines.end;
        // Span ends are 0-based: +1 makes the value 1-based and +1 more steps past the ":". If the
        // header span of "Sub X(): Y: End Sub" ends at index 7, where the ":" stands, the body
        // starts at column 9.
        lines.bodyColumn = static_cast<long>(spans.front().second) + 2;
        // Only what stands between the header and its End is the body.
        lines.oneLineStatements = spans.size() > 2 ? spans.size() - 2 : 0;
    }

    // Blank and comment lines make no body: an interface documented line by line is still empty.
    bool HasEmptyBody(const ProcedureLines& lines) const {
        if (lines.oneLine) return lines.oneLineStatements == 0;
        bool continuedComment = false;
        // Only the lines strictly between the header and the End are read.
        for (long line = lines.headerLast + 1; line < lines.end; ++line) {
            const std::string& text = moduleText.sLine(line);
            const bool comment = continuedComment || code::bIsCommentLine(text);
            if (!comment && !platform::Trim(text).empty()) return false;
            // A comment carries over to the next line only when it ends in a continuation.
            continuedComment = comment && code::bEndsWithContinuation(text);
        }
        return true;
    }

    bool ReviewProcedure(const code::DeclarationInfo& procedure) {
        ProcedureLines lines;
        // A procedure whose lines cannot be located is skipped without a finding.
        if (!code::bGetProcedureLinesOfDeclaration(module, procedure.Line, lines.start, lines.headerFirst,
                                                   lines.headerLast, lines.end))
            return true;
        FindOneLineBody(lines);
        const bool handler = IsEventHandler(procedure.Name, sources);
        const bool callback = IsCallback(procedure.Name);
        // allBodiesEmpty stays true only while every procedure reviewed so far in this component,
        // this one included, has an empty body. Once a body has been seen, it stays false for the
        // rest of the component.
        if (allBodiesEmpty && !HasEmptyBody(lines)) allBodiesEmpty = false;
        const bool emptyBody = allBodiesEmpty;
        // Handlers, and procedures reviewed while all bodies are still empty, skip the procedure
        // and parameter checks. Callbacks and contract classes skip only the parameter check.
        // Locals are checked for every procedure.
        if (!handler && !emptyBody) {
            if (!CheckProcedure(procedure, lines)) return false;
            if (!callback && !contract && !CheckParameters(procedure, lines)) return false;
        }
        return CheckLocals(procedure, lines);
    }

    bool CheckProcedure(const code::DeclarationInfo& procedure, const ProcedureLines& lines) {
        // Only private procedures whose declaration type lies between eDeclarationTypeSub and
        // eDeclarationTypePropertySet in the enum are checked.
        if (procedure.Scope != code::eDeclarationScopePrivate ||
            procedure.DeclarationType < code::eDeclarationTypeSub ||
            procedure.DeclarationType > code::eDeclarationTypePropertySet)
            return true;
        // The procedure's own lines are excluded, so a call from inside itself is not a use. First
        // the code from the end of the declarations up to its first line is searched, then the
        // code after its End.
        eUsage found = eGetUsage(moduleText, procedure.Name, declarationLines + 1, lines.start - 1, false);
        if (found != eUsage::Used) {
            const eUsage usedAfter = eGetUsage(moduleText, procedure.Name, lines.end + 1, LastLine(), false);
            // The later range replaces the verdict only when it found something, so comments-only
            // before and nothing after still reports comments-only.
            if (usedAfter != eUsage::NotFound) found = usedAfter;
        }
        if (found == eUsage::Used) return true;
        // Main of a standard module is never reported.
        if (type == host::vbext_ct_StdModule && platform::bEqualsIgnoreCase1252(procedure.Name, "Main")) return true;
        // A procedure named in a string that runs procedures by name is not reported.
        if (facts.bIsRunByName(componentName, procedure.Name)) return true;
        // The finding is placed at the header's first line, and that line's text serves as both
        // texts of the node.
        const std::string& header = moduleText.sLine(lines.headerFirst);
        return AddFinding(procedure.Name, procedure.ProcKind, review_text::Procedure, procedure.Name, found,
                          lines.headerFirst, header, header);
    }

    bool CheckParameters(const code::DeclarationInfo& procedure, const ProcedureLines& lines) {
        for (const code::ParameterInfo& parameter : procedure.Parameters) {
            // Searches from the body start, which for a one-line procedure is the column after the
            // header's ":", so the parameter list itself is never taken for a use. A match right
            // after "." does not count.
            const eUsage found =
                eGetUsage(moduleText, parameter.Name, lines.bodyLine, lines.end, true, lines.bodyColumn);
            if (found == eUsage::Used) continue;
            if (!AddFinding(procedure.Name, procedure.ProcKind, review_text::Parameter, parameter.Name, found,
                            parameter.Line, parameter.LineText, parameter.Name))
                return false;
        }
        return true;
    }

    bool CheckLocals(const code::DeclarationInfo& procedure, const ProcedureLines& lines) {
        long line = lines.bodyLine;
        while (line <= lines.end) {
            // LogicalLineEnd is used here instead of colGetStatements, so lines without a
            // declaring keyword are skipped without being split into statements.
            long lastStatementLine = LogicalLineEnd(line);
            if (!MayDeclareLocals(line, lastStatementLine)) {
                line = lastStatementLine + 1;
                continue;
            }
            for (const CodeStatement& statement : moduleText.colGetStatements(line, lastStatementLine)) {
                for (const code::DeclaredName& declared : code::colGetDeclaredNames(statement.sText, false)) {
                    // line is the logical line's first line, where the finding is placed.
                    if (!CheckLocal(procedure, declared, statement, line, lines.end)) return false;
                }
            }
            line = lastStatementLine + 1;
        }
        return true;
    }

    // The last line of the logical line that starts at `line`, as colGetStatements reads it.
    long LogicalLineEnd(long line) const {
        // Extends over lines that end in a continuation; an empty line ends it, as it does in
        // colGetStatements.
        long last = line;
        for (long current = line; current <= moduleText.lCountOfLines(); ++current) {
            last = current;
            const std::string& text = moduleText.sLine(current);
            if (text.empty() || !code::bEndsWithContinuation(text)) break;
        }
        return last;
    }

    // Only a statement that opens with Dim, Static or Const declares a local, and each such word is
    // in the word index: lines without one are not taken apart into statements.
    bool MayDeclareLocals(long firstLine, long lastLine) {
        // Built once per component from the word index. Each occurrence adds its line, so a line
        // may appear more than once; sorting puts the lines in ascending order for the binary
        // search.
        if (!declaringLinesKnown) {
            for (const char* keyword : {"Dim", "Static", "Const"})
                for (const auto& occurrence : moduleText.colGetOccurrencesIgnoringCase(keyword))
                    declaringLines.push_back(occurrence.first);
            std::sort(declaringLines.begin(), declaringLines.end());
            declaringLinesKnown = true;
        }
        // Finds the first declaring line at or after firstLine. For example, with lines {3, 10}
        // and a logical line from 8 to 10, it points at 10, which lies within the range.
        const auto it = std::lower_bound(declaringLines.begin(), declaringLines.end(), firstLine);
        return it != declaringLines.end() && *it <= lastLine;
    }

    // A local is used by any later mention in its procedure, the code after its statement on the
    // same line included.
    bool CheckLocal(const code::DeclarationInfo& procedure, const code::DeclaredName& declared,
                    const CodeStatement& statement, long firstLine, long endLine) {
        // Searches to the procedure's End with the member-access rule, so "obj.x" is not a use of
        // a local x.
        const eUsage found =
            eGetUsage(moduleText, declared.sName, statement.lNextLine, endLine, true, statement.lNextColumn);
        if (found == eUsage::Used) return true;
        return AddFinding(procedure.Name, procedure.ProcKind, FindingMessage(declared.eKind), declared.sName, found,
                          firstLine, moduleText.sLine(firstLine), declared.sName);
    }

    const OperationContext& context;
    results::TreeResultsDocument& document;
    const ReviewProjectFacts& facts;
    const std::shared_ptr<host::VBProject>& project;
    const std::shared_ptr<host::VBComponent>& component;
    host::CodeModule& module;
    // Read once in the constructor; every search in the component goes through this text and its
    // index.
    ModuleText moduleText;
    host::vbext_ComponentType type = host::vbext_ct_StdModule;
    long declarationLines = 0;
    EventSources sources;
    // The texts after each AddressOf, kept by CollectCallbacks for IsCallback's prefix test.
    std::vector<std::string> callbackTexts;
    bool allBodiesEmpty = true;
    std::vector<long> declaringLines;  // lines holding Dim, Static or Const, in any case, ascending
    bool declaringLinesKnown = false;
    // Matched against the run-by-name strings and, for classes, against the implemented names.
    std::string componentName;
    bool contract = false;  // a class that other classes implement
};

}  // namespace

ReviewSourceCodeOperation::ReviewSourceCodeOperation(OperationContext context) : ResultsOperation(std::move(context)) {}

bool ReviewSourceCodeOperation::ExecuteOperation(const OperationRequest& request) {
    // When the results window cannot be prepared, nothing is reviewed.
    if (!resultsWindow.bPrepare(
            OperationKind::ReviewSourceCode,
            sGetResultsWindowCaption(context.results.code.Texts(), OperationKind::ReviewSourceCode, "")))
        return false;
    // Facts are gathered afresh on each run, so code edited since the last run is read again.
    projectFacts.clear();
    // Only components with code are walked, and each of them reaches ExecuteOperationInComponent.
    return walker.RunOperation(request, ComponentFilter::WithCode, {udResults(), resultsWindow.objWindow(), true});
}

void ReviewSourceCodeOperation::ExecuteOperationInComponent(const WalkStep& step, bool& result) {
    const auto module =
        code::GuardedRead([&] { return step.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    // A component whose code module cannot be read, or a run without a results document, is
    // skipped and leaves result as it was.
    if (!module || !udResults()) return;
    // Keyed by project pointer, so each project's modules are read once per run; a null project
    // gets empty facts.
    auto facts = projectFacts.find(step.project.get());
    if (facts == projectFacts.end())
        facts = projectFacts
                    .emplace(step.project.get(),
                             step.project ? GatherReviewProjectFacts(*step.project) : ReviewProjectFacts{})
                    .first;
    ComponentReview review(context, walker.bCommandsEnabled(), *udResults(), step.project, step.component, *module,
                           facts->second);
    // result becomes false as soon as one finding could not be added.
    result = review.Run();
}

}  // namespace vantix::operations
