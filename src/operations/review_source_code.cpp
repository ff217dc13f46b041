/*
 * Reviews each component that has code for unused names and lists them in the tree results.
 * ComponentReview does one component. Its constructor reads the module into a ModuleText once,
 * gathers the event sources and the AddressOf callback texts, and then bRun walks the declarations
 * section and every procedure. Each check asks eGetUsage how a name is used and adds a result node
 * unless the answer is Used. A failed AddResultNode stops the component's review with false.
 * ExecuteOperationInComponent, the OperationEvents override, builds one ComponentReview per
 * component and stores its outcome in r_bResult.
 */
#include "operations/review_source_code.h"

#include <array>
#include <set>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/declared_names.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "localization/resources.h"
#include "operations/review_usage.h"

namespace vantix::operations {

namespace {


// Prefixes before "_" that name the module itself in an event handler.
constexpr std::array<const char*, 7> kOwnEventSources{"Class",        "Form",         "MDIForm", "UserControl",
                                                      "PropertyPage", "UserDocument", "UserForm"};

bool bIsIdentifierChar(char c)
{
    return platform::bIsLetter1252(c) || platform::bIsDigit(c) || c == '_';
}

// Returns the longest prefix made of identifier characters, so "IFoo," gives "IFoo" and a word
// that starts with any other character gives "".
std::string sLeadingIdentifier(const std::string& sText)
{
    std::size_t lEnd = 0;
    while (lEnd < sText.size() && bIsIdentifierChar(sText[lEnd]))
        ++lEnd;
    return sText.substr(0, lEnd);
}

// Splits on spaces and tabs only, and runs of blanks give no empty words: "  Dim  x " gives
// {"Dim", "x"}.
std::vector<std::string> SplitWords(const std::string& sText)
{
    std::vector<std::string> colWords;
    std::size_t lPos = 0;
    while ((lPos = sText.find_first_not_of(" \t", lPos)) != std::string::npos) {
        const std::size_t lEnd = sText.find_first_of(" \t", lPos);
        // When no blank follows, lEnd is npos, so the last word runs to the end and the loop then
        // ends.
        colWords.push_back(sText.substr(lPos, lEnd == std::string::npos ? std::string::npos : lEnd - lPos));
        lPos = lEnd;
    }
    return colWords;
}

// Variable, and any kind not listed, falls through to the Variable message.
long lFindingMessage(code::eDeclaredKind eKind)
{
    switch (eKind) {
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
    bool bAlwaysHandler = false;  // designers and documents
    bool bHasControls = false;    // UserForms and documents: "Controls" and control names count
    std::set<std::string> colNames;  // upper-cased interface, WithEvents and control names
};

// Scans the physical declaration lines word by word. "Implements Lib.IFoo" adds both "LIB" and
// "IFOO", since at most the first two dotted parts are taken. "Private WithEvents mobjApp As App"
// adds "MOBJAPP". The i + 1 and i + 2 bounds make sure the words read after the keyword exist.
void AddDeclaredSources(const ModuleText& objText, long lDeclarationLines, EventSources& r_objSources)
{
    for (long lLine = 1; lLine <= lDeclarationLines; ++lLine) {
        const std::vector<std::string> colWords = SplitWords(objText.sLine(lLine));
        for (std::size_t i = 0; i + 1 < colWords.size(); ++i) {
            const std::string sWord = platform::sUpperCase1252(colWords[i]);
            if (sWord == "IMPLEMENTS") {
                const std::vector<std::string> colParts = code::SplitText(colWords[i + 1], ".");
                for (std::size_t j = 0; j < colParts.size() && j < 2; ++j)
                    r_objSources.colNames.insert(platform::sUpperCase1252(sLeadingIdentifier(colParts[j])));
            } else if ((sWord == "PRIVATE" || sWord == "PUBLIC" || sWord == "DIM") && i + 2 < colWords.size() &&
                       platform::bEqualsIgnoreCase1252(colWords[i + 1], "WithEvents")) {
                r_objSources.colNames.insert(platform::sUpperCase1252(sLeadingIdentifier(colWords[i + 2])));
            }
        }
    }
}

// Each Item is read under its own guard, so one failing control does not stop the rest; the outer
// guard covers Designer(). A null designer gives a count of 0, and items are read 1..Count.
void AddControlNames(const std::shared_ptr<host::VBComponent>& objComponent, EventSources& r_objSources)
{
    code::GuardedCall([&] {
        const auto objDesigner = objComponent->Designer();
        const long lCount = objDesigner ? objDesigner->Count() : 0;
        for (long lIndex = 1; lIndex <= lCount; ++lIndex)
            code::GuardedCall(
                [&] { r_objSources.colNames.insert(platform::sUpperCase1252(objDesigner->Item(lIndex)->Name())); });
    });
}

// Tries every "_" as the split point, so "m_obj_Change" matches a WithEvents "M_OBJ" at its second
// underscore, and "cmdOK_Click" matches a control "CMDOK" at its first. A name without "_" is
// never a handler, even in a designer or document, because bAlwaysHandler is only tested inside
// the loop.
bool bIsEventHandler(const std::string& sName, const EventSources& objSources)
{
    for (std::size_t lPos = sName.find('_'); lPos != std::string::npos; lPos = sName.find('_', lPos + 1)) {
        if (objSources.bAlwaysHandler)
            return true;
        const std::string sPrefix = sName.substr(0, lPos);
        for (const char* sSource : kOwnEventSources) {
            if (platform::bEqualsIgnoreCase1252(sPrefix, sSource))
                return true;
        }
        const std::string sUpper = platform::sUpperCase1252(sPrefix);
        if (objSources.colNames.count(sUpper))
            return true;
        if (objSources.bHasControls && sUpper == "CONTROLS")
            return true;
    }
    return false;
}

// Holds references to the caller's context, results document, project, component pointers and
// module, so a review must not outlive the call that builds it.
class ComponentReview {
public:
    ComponentReview(const OperationContext& ctx, bool bCommandsEnabled, results::TreeResultsDocument& udResults,
                    const std::shared_ptr<host::VBProject>& objProject,
                    const std::shared_ptr<host::VBComponent>& objComponent, host::CodeModule& objModule)
        : m_ctx(ctx),
          m_udResults(udResults),
          m_objProject(objProject),
          m_objComponent(objComponent),
          m_objModule(objModule),
          m_objText(objModule)
    {
        // When the type cannot be read, the component is treated as a standard module.
        m_eType = code::GuardedRead([&] { return objComponent->Type(); }, host::vbext_ct_StdModule);
        m_lDeclarationLines = code::GuardedRead([&] { return objModule.CountOfDeclarationLines(); }, 0L);
        // Clamped so the declaration-section loops never go past the lines actually read.
        m_lDeclarationLines = std::min(m_lDeclarationLines, m_objText.lCountOfLines());
        m_objSources.bAlwaysHandler = m_eType == host::vbext_ct_ActiveXDesigner || m_eType == host::vbext_ct_Document;
        m_objSources.bHasControls = m_eType == host::vbext_ct_MSForm || m_eType == host::vbext_ct_Document;
        AddDeclaredSources(m_objText, m_lDeclarationLines, m_objSources);
        // Control names are asked of the designer only when bCommandsEnabled is true.
        if (m_objSources.bHasControls && bCommandsEnabled)
            AddControlNames(objComponent, m_objSources);
        // Must come after m_objText is built, because it reads the word index.
        CollectCallbacks();
    }

    // False when a finding could not be added.
    bool bRun()
    {
        if (!bReviewDeclarationsSection())
            return false;
        // When no procedure list is returned there is nothing more to review, and that counts as
        // success.
        const auto colProcedures = code::colGetProcedureDeclarations(m_ctx.results.code, m_objModule, false);
        if (!colProcedures)
            return true;
        for (const auto& objProcedure : colProcedures->Items()) {
            if (objProcedure && !bReviewProcedure(*objProcedure))
                return false;
        }
        return true;
    }

private:
    // Puts the name into the localized message and appends the comments-only note when the name
    // appears only in comments.
    std::string sText(long lID, const std::string& sName, eUsage eFound) const
    {
        std::string sMessage = localization::sReplaceStringParameters(localization::sLoadString(lID), {sName});
        if (eFound == eUsage::CommentsOnly)
            sMessage += " " + localization::sLoadString(review_text::CommentsOnly);
        return sMessage;
    }

    bool bAdd(const std::string& sProcName, host::vbext_ProcKind eKind, long lID, const std::string& sName,
              eUsage eFound, long lLine, const std::string& sRecorded, const std::string& sSearched)
    {
        return m_udResults.AddResultNode({m_objProject, m_objComponent, sProcName, eKind, lLine, 0,
                                          sText(lID, sName, eFound), sRecorded, sSearched, {true, true, false}});
    }

    // For each "AddressOf" in any letter case that a blank follows, stores the rest of the line
    // after the keyword. For "x = AddressOf TimerProc" with the match at column 5, the 0-based
    // substring starts at index 4 and "TimerProc" is stored. A keyword at the very end of a line
    // is skipped by the lAfter bound.
    void CollectCallbacks()
    {
        const std::string sKeyword = "AddressOf";
        for (const auto& [lLine, lColumn] : m_objText.colGetOccurrencesIgnoringCase(sKeyword)) {
            const std::string& sLine = m_objText.sLine(lLine);
            const std::size_t lAfter = static_cast<std::size_t>(lColumn - 1) + sKeyword.size();
            if (lAfter < sLine.size() && code::bIsBlank(sLine[lAfter]))
                m_colCallbackTexts.emplace_back(code::svAfterFirstWord(std::string_view(sLine).substr(lColumn - 1)));
        }
    }

    // A name counts as a callback when any stored text begins with it, so "TimerProc" matches
    // "TimerProc, 0".
    bool bIsCallback(const std::string& sName) const
    {
        for (const std::string& sText : m_colCallbackTexts) {
            if (sText.compare(0, sName.size(), sName) == 0)
                return true;
        }
        return false;
    }

    long lLastLine() const { return m_objText.lCountOfLines(); }

    // --- declarations section -------------------------------------------------------------

    bool bReviewDeclarationsSection()
    {
        // Steps through logical lines. Jumping to lLastStatementLine + 1 keeps continuation lines
        // from being read as statements of their own. Only names marked private are reviewed.
        long lLine = 1;
        while (lLine <= m_lDeclarationLines) {
            long lLastStatementLine = lLine;
            for (const CodeStatement& objStatement : m_objText.colGetStatements(lLine, lLastStatementLine)) {
                for (const code::DeclaredName& objName : code::colGetDeclaredNames(objStatement.sText, true)) {
                    if (objName.bPrivate && !bReviewModuleName(objName, objStatement, lLine))
                        return false;
                }
            }
            lLine = lLastStatementLine + 1;
        }
        return true;
    }

    // A module-level item is found at the first line of its statement, as written there.
    bool bReviewModuleName(const code::DeclaredName& objName, const CodeStatement& objStatement, long lFirstLine)
    {
        // The search starts right after the declaring statement, at the line and column where the
        // code after it begins, and runs to the module's last line.
        const std::string& sName = objName.sName;
        eUsage eFound = eGetUsage(m_objText, sName, objStatement.lNextLine, lLastLine(), false,
                                  objStatement.lNextColumn);
        const bool bTypeOrEnum = objName.eKind == code::eDeclaredKind::Enum || objName.eKind == code::eDeclaredKind::Type;
        if (bTypeOrEnum && eFound != eUsage::Used)
            eFound = eGetUsage(m_objText, sName, 1, lFirstLine - 1, false);
        if (eFound == eUsage::Used)
            return true;
        // An enum whose members are mentioned later counts as used, even if its own name is not.
        if (objName.eKind == code::eDeclaredKind::Enum && bIsEnumMemberMentioned(lFirstLine))
            return true;
        return bAdd("", host::vbext_pk_Proc, lFindingMessage(objName.eKind), sName, eFound, lFirstLine,
                    m_objText.sLine(lFirstLine), sName);
    }

    // Reads the lines after the Enum line until "End Enum" or the end of the declarations section.
    // Each member is the text before "=", or the line without its comment. The member is searched
    // from the line after it to the module's end, and any mention, even in comments only, counts.
    // For "  Red = 1" the member is "Red".
    bool bIsEnumMemberMentioned(long lEnumLine) const
    {
        for (long lLine = lEnumLine + 1; lLine <= m_lDeclarationLines; ++lLine) {
            const std::string sTrimmed = code::sTrim(m_objText.sLine(lLine));
            if (code::bStartsWithKeyword(sTrimmed, "End") &&
                platform::bEqualsIgnoreCase1252(code::svFirstWord(code::svAfterFirstWord(sTrimmed)), "Enum"))
                return false;
            const std::size_t lEquals = sTrimmed.find('=');
            const std::string sMember = lEquals != std::string::npos ? code::sTrim(sTrimmed.substr(0, lEquals))
                                                                     : code::sTrim(code::sRemoveComment(sTrimmed));
            // Blank lines and comment lines are skipped. A comment line that contains "=" leaves a
            // piece that starts with the comment mark, and bIsCommentLine drops it.
            if (sMember.empty() || code::bIsCommentLine(sMember))
                continue;
            if (eGetUsage(m_objText, sMember, lLine + 1, lLastLine(), false) != eUsage::NotFound)
                return true;
        }
        return false;
    }

    // --- procedures ---------------------------------------------------------------------

    struct ProcedureLines {
        long lStart = 0, lHeaderFirst = 0, lHeaderLast = 0, lEnd = 0;
    };

    // True when every line strictly between the header's last line and the end line is blank, and
    // also when there are no such lines.
    bool bHasEmptyBody(const ProcedureLines& lines) const
    {
        for (long lLine = lines.lHeaderLast + 1; lLine < lines.lEnd; ++lLine) {
            if (!code::sTrim(m_objText.sLine(lLine)).empty())
                return false;
        }
        return true;
    }

    // A procedure whose lines cannot be found is skipped as a success.
    bool bReviewProcedure(const code::DeclarationInfo& objProcedure)
    {
        ProcedureLines lines;
        if (!code::bGetProcedureLinesOfDeclaration(m_objModule, objProcedure.Line, lines.lStart, lines.lHeaderFirst,
                                                   lines.lHeaderLast, lines.lEnd))
            return true;
        const bool bHandler = bIsEventHandler(objProcedure.Name, m_objSources);
        const bool bCallback = bIsCallback(objProcedure.Name);
        // The flag only ever goes from true to false. bEmpty is therefore true only while every
        // procedure reviewed so far in this component, this one included, has an empty body.
        if (m_bAllBodiesEmpty && !bHasEmptyBody(lines))
            m_bAllBodiesEmpty = false;
        const bool bEmpty = m_bAllBodiesEmpty;
        // Event handlers and such empty procedures skip the procedure and parameter checks, and
        // callbacks skip only the parameter check. Locals are always checked.
        if (!bHandler && !bEmpty) {
            if (!bCheckProcedure(objProcedure, lines))
                return false;
            if (!bCallback && !bCheckParameters(objProcedure, lines))
                return false;
        }
        return bCheckLocals(objProcedure, lines);
    }

    bool bCheckProcedure(const code::DeclarationInfo& objProcedure, const ProcedureLines& lines)
    {
        // Only private procedures whose declaration type lies in the range Sub..Property Set are
        // reviewed.
        if (objProcedure.Scope != code::eDeclarationScopePrivate ||
            objProcedure.DeclarationType < code::eDeclarationTypeSub ||
            objProcedure.DeclarationType > code::eDeclarationTypePropertySet)
            return true;
        // Searches from just after the declarations section to just before the procedure, then
        // from after its end to the module's end. The procedure's own lines are left out, so a
        // call to itself does not count. The later result replaces the earlier one only when it
        // found something: CommentsOnly before and NotFound after stays CommentsOnly.
        eUsage eFound = eGetUsage(m_objText, objProcedure.Name, m_lDeclarationLines + 1, lines.lStart - 1, false);
        if (eFound != eUsage::Used) {
            const eUsage eAfter = eGetUsage(m_objText, objProcedure.Name, lines.lEnd + 1, lLastLine(), false);
            if (eAfter != eUsage::NotFound)
                eFound = eAfter;
        }
        if (eFound == eUsage::Used)
            return true;
        // A standard module's Main is never reported.
        if (m_eType == host::vbext_ct_StdModule && platform::bEqualsIgnoreCase1252(objProcedure.Name, "Main"))
            return true;
        const std::string& sHeader = m_objText.sLine(lines.lHeaderFirst);
        return bAdd(objProcedure.Name, objProcedure.ProcKind, review_text::Procedure, objProcedure.Name, eFound,
                    lines.lHeaderFirst, sHeader, sHeader);
    }

    bool bCheckParameters(const code::DeclarationInfo& objProcedure, const ProcedureLines& lines)
    {
        for (const code::ParameterInfo& objParameter : objProcedure.Parameters) {
            // Searches from the line after the header through the End line. Because
            // bMemberAccessRule is on, "x.Name" is not a use of a parameter Name. A finding is
            // placed at the parameter's own line.
            const eUsage eFound = eGetUsage(m_objText, objParameter.Name, lines.lHeaderLast + 1, lines.lEnd, true);
            if (eFound == eUsage::Used)
                continue;
            if (!bAdd(objProcedure.Name, objProcedure.ProcKind, review_text::Parameter, objParameter.Name, eFound,
                      objParameter.Line, objParameter.LineText, objParameter.Name))
                return false;
        }
        return true;
    }

    bool bCheckLocals(const code::DeclarationInfo& objProcedure, const ProcedureLines& lines)
    {
        // Walks the procedure's logical lines from after the header through its End line, checking
        // every declared name of every statement.
        long lLine = lines.lHeaderLast + 1;
        while (lLine <= lines.lEnd) {
            long lLastStatementLine = lLine;
            for (const CodeStatement& objStatement : m_objText.colGetStatements(lLine, lLastStatementLine)) {
                for (const code::DeclaredName& objName : code::colGetDeclaredNames(objStatement.sText, false)) {
                    if (!bCheckLocal(objProcedure, objName, objStatement, lLine, lines.lEnd))
                        return false;
                }
            }
            lLine = lLastStatementLine + 1;
        }
        return true;
    }

    // A local is used by any later mention in its procedure, the code after its statement on the
    // same line included.
    bool bCheckLocal(const code::DeclarationInfo& objProcedure, const code::DeclaredName& objName,
                     const CodeStatement& objStatement, long lFirstLine, long lEndLine)
    {
        // Starts where the code after the declaring statement begins. In "Dim i As Long: i = 1"
        // that is the column after ":", so the "i = 1" on the same line counts as a use.
        const eUsage eFound =
            eGetUsage(m_objText, objName.sName, objStatement.lNextLine, lEndLine, true, objStatement.lNextColumn);
        if (eFound == eUsage::Used)
            return true;
        return bAdd(objProcedure.Name, objProcedure.ProcKind, lFindingMessage(objName.eKind), objName.sName, eFound,
                    lFirstLine, m_objText.sLine(lFirstLine), objName.sName);
    }

    const OperationContext& m_ctx;
    results::TreeResultsDocument& m_udResults;
    const std::shared_ptr<host::VBProject>& m_objProject;
    const std::shared_ptr<host::VBComponent>& m_objComponent;
    host::CodeModule& m_objModule;
    ModuleText m_objText;
    host::vbext_ComponentType m_eType = host::vbext_ct_StdModule;
    long m_lDeclarationLines = 0;
    EventSources m_objSources;
    std::vector<std::string> m_colCallbackTexts;
    // Shared across the component's procedures; see bReviewProcedure.
    bool m_bAllBodiesEmpty = true;
};

}  // namespace

// m_ctx is declared first, so m_objResultsWindow and m_objOperation are built from the copy
// already moved in. The operation gets this object as its events sink.
ReviewSourceCodeOperation::ReviewSourceCodeOperation(OperationContext ctx)
    : m_ctx(std::move(ctx)), m_objResultsWindow(m_ctx.results), m_objOperation(m_ctx, *this)
{
}

// The search options are not used by the review. If the results window cannot be prepared, the run
// stops with false.
bool ReviewSourceCodeOperation::ExecuteOperation(long eOperation, long eOperationScope,
                                                 const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                                 const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                                 bool bHideWindowWhenFinished, const std::string&, bool, bool, bool,
                                                 bool, bool)
{
    if (!m_objResultsWindow.bPrepare(eOperationReviewSourceCode,
                                     sGetResultsWindowCaption(eOperationReviewSourceCode, "")))
        return false;
    return m_objOperation.RunOperation(eOperation, eOperationScope, eComponentFilterWithCode, udResults(),
                                       m_objResultsWindow.objWindow(), true, objSelectedVBProject,
                                       objSelectedVBComponent, bHideWindowWhenFinished);
}

void ReviewSourceCodeOperation::ExecuteOperationInComponent(long, long,
                                                            const std::shared_ptr<host::VBProject>& objVBProject,
                                                            const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                            bool& r_bResult)
{
    // Reading the code module is guarded. A component without a module, or a missing results
    // document, is skipped, and r_bResult is left as it was.
    const auto objModule = code::GuardedRead([&] { return objVBComponent->CodeModule(); },
                                                 std::shared_ptr<host::CodeModule>());
    if (!objModule || !udResults())
        return;
    ComponentReview objReview(m_ctx, m_objOperation.bCommandsEnabled(), *udResults(), objVBProject, objVBComponent,
                              *objModule);
    r_bResult = objReview.bRun();
}

}  // namespace vantix::operations
