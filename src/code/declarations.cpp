#include "code/declarations.h"

#include <array>
#include <string>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "code/procedure_walk.h"

namespace vantix::code {

namespace {

struct KeywordCode {
    const char* sKeyword;
    int iCode;
};

constexpr std::array<KeywordCode, 3> kScopeKeywords = {{
    {"Public", eDeclarationScopePublic},
    {"Private", eDeclarationScopePrivate},
    {"Friend", eDeclarationScopeFriend},
}};

constexpr std::array<KeywordCode, 3> kProcedureKeywords = {{
    {"Event", eDeclarationTypeEvent},
    {"Sub", eDeclarationTypeSub},
    {"Function", eDeclarationTypeFunction},
}};

constexpr std::array<KeywordCode, 3> kPropertyKeywords = {{
    {"Get", eDeclarationTypePropertyGet},
    {"Set", eDeclarationTypePropertySet},
    {"Let", eDeclarationTypePropertyLet},
}};

// Searched in this order in the text before the first "(": a Property's name may end in "Sub".
constexpr std::array<KeywordCode, 3> kProcedureTypeMarks = {{
    {"Property ", eProcedureTypeProperty},
    {"Function ", eProcedureTypeFunction},
    {"Sub ", eProcedureTypeSub},
}};

constexpr std::array<KeywordCode, 3> kProcedureTypeNames = {{
    {"Sub", eProcedureTypeSub},
    {"Function", eProcedureTypeFunction},
    {"Property", eProcedureTypeProperty},
}};

constexpr const char* kReturnTypeMark = ") As ";
constexpr const char* kParameterSeparator = ", ";

template <std::size_t N>
int iFindKeyword(const std::array<KeywordCode, N>& table, const std::string& sWord)
{
    for (const auto& entry : table) {
        if (sWord == entry.sKeyword)
            return entry.iCode;
    }
    return 0;
}

// The text after its first word, trimmed.
std::string sRemoveWord(const std::string& sText, const std::string& sWord)
{
    return sTrim(sText.substr(sWord.size()));
}

// Peels the first word when it is in the table; its code, or 0 with the text unchanged.
template <std::size_t N>
int iPeelKeyword(const std::array<KeywordCode, N>& table, std::string& r_sText)
{
    const std::string sWord = sGetTextBefore(r_sText, " ");
    const int iCode = iFindKeyword(table, sWord);
    if (iCode != 0)
        r_sText = sRemoveWord(r_sText, sWord);
    return iCode;
}

void PeelKeywords(DeclarationInfo& objInfo, std::string& r_sText)
{
    objInfo.Scope = iPeelKeyword(kScopeKeywords, r_sText);
    if (sGetTextBefore(r_sText, " ") == "Static")
        r_sText = sRemoveWord(r_sText, "Static");
    objInfo.DeclarationType = iPeelKeyword(kProcedureKeywords, r_sText);
    if (objInfo.DeclarationType == 0 && sGetTextBefore(r_sText, " ") == "Property") {
        r_sText = sRemoveWord(r_sText, "Property");
        objInfo.DeclarationType = iPeelKeyword(kPropertyKeywords, r_sText);
    }
}

// Index of the parenthesis that closes the one at the start of the text, skipping string
// literals; npos when the text does not start with "(" or it is not closed.
std::size_t lClosingParenthesis(const std::string& sText)
{
    if (sText.empty() || sText[0] != '(')
        return std::string::npos;
    long lDepth = 0;
    bool bInString = false;
    for (std::size_t lPos = 0; lPos < sText.size(); ++lPos) {
        const char c = sText[lPos];
        if (c == '"')
            bInString = !bInString;
        else if (bInString)
            continue;
        else if (c == '(')
            ++lDepth;
        else if (c == ')' && --lDepth == 0)
            return lPos;
    }
    return std::string::npos;
}

// The return type follows the parenthesis that closes the parameter list, so a parameter's own
// ") As " (an array parameter with a type) is never taken for it.
void ReadReturnType(DeclarationInfo& objInfo, std::string& r_sText)
{
    const std::size_t lClose = lClosingParenthesis(r_sText);
    if (lClose == std::string::npos)
        return;
    const std::string sMark = kReturnTypeMark;
    if (r_sText.compare(lClose, sMark.size(), sMark) != 0)
        return;
    objInfo.ReturnType = sTrim(r_sText.substr(lClose + sMark.size()));
    r_sText = sTrim(r_sText.substr(0, lClose + 1));
}

// The text inside the parentheses. A statement after a colon on the declaration's line (a one-line
// procedure) stays outside the list instead of becoming a parameter.
std::string sParameterList(const std::string& sText)
{
    const std::size_t lClose = lClosingParenthesis(sText);
    if (lClose != std::string::npos)
        return sText.substr(1, lClose - 1);
    return sText.size() < 2 ? std::string() : sText.substr(1, sText.size() - 2);
}

// Cuts at ", " except where the separator lies inside a string default value.
std::vector<std::string> SplitParameters(const std::string& sList)
{
    std::vector<std::string> colParameters;
    const std::string sSeparator = kParameterSeparator;
    std::size_t lStart = 0;
    std::size_t lSearch = 0;
    for (;;) {
        const std::size_t lHit = sList.find(sSeparator, lSearch);
        if (lHit == std::string::npos) {
            const std::string sLast = sList.substr(lStart);
            if (!sLast.empty())
                colParameters.push_back(sLast);
            return colParameters;
        }
        const std::string sCandidate = sList.substr(lStart, lHit - lStart);
        lSearch = lHit + sSeparator.size();
        if (lCountOccurrences(sCandidate, "\"") == 1)
            continue;
        if (!sCandidate.empty())
            colParameters.push_back(sCandidate);
        lStart = lSearch;
    }
}

// Reads the statement's physical lines into r_colLines and returns them joined.
std::string sCollectStatement(host::CodeModule& objCodeModule, long lLine, std::vector<std::string>& r_colLines)
{
    std::string sJoined;
    for (long lCurrent = lLine;; ++lCurrent) {
        const std::string sRaw = sReadLine(objCodeModule, lCurrent);
        if (sRaw.empty())
            break;
        r_colLines.push_back(sRaw);
        const std::string sTrimmed = sTrim(sRaw);
        if (!bEndsWithContinuation(sTrimmed)) {
            sJoined += sTrimmed;
            break;
        }
        sJoined += sTrimmed.substr(0, sTrimmed.size() - 1);
    }
    return sJoined;
}

void ApplyParameterWord(ParameterInfo& objInfo, const std::vector<std::string>& colWords, std::size_t lIndex)
{
    const std::string& sWord = colWords[lIndex];
    if (sWord == "Optional")
        objInfo.IsOptional = true;
    else if (sWord == "ByVal")
        objInfo.IsByVal = true;
    else if (sWord == "ByRef")
        objInfo.IsByVal = false;
    else if (sWord == "ParamArray")
        objInfo.IsParamArray = true;
    else if (sWord == "As") {
        if (lIndex + 1 < colWords.size())
            objInfo.Type = colWords[lIndex + 1];
    } else if (objInfo.Name.empty())
        objInfo.Name = sWord;
}

std::string sComponentName(host::CodeModule& objCodeModule)
{
    return detail::Guarded([&] { return objCodeModule.Parent()->Name(); }, std::string());
}

}  // namespace

std::shared_ptr<DeclarationInfo> objGetDeclarationInfo(host::CodeModule& objCodeModule, long lLine)
{
    std::vector<std::string> colLines;
    std::string sText = sTrim(sRemoveComment(sCollectStatement(objCodeModule, lLine, colLines)));
    if (sText.empty())
        return nullptr;
    auto objInfo = std::make_shared<DeclarationInfo>();
    objInfo->Declaration = sText;
    objInfo->Line = lLine;
    PeelKeywords(*objInfo, sText);
    objInfo->Name = sGetTextBefore(sText, "(");
    sText = sTrim(sText.substr(objInfo->Name.size()));
    if (objInfo->DeclarationType == eDeclarationTypeFunction ||
        objInfo->DeclarationType == eDeclarationTypePropertyGet)
        ReadReturnType(*objInfo, sText);
    const std::string sList = sParameterList(sText);
    for (const std::string& sParameter : SplitParameters(sList))
        objInfo->Parameters.push_back(objGetParameterInfo(sParameter, lLine, colLines));
    return objInfo;
}

ParameterInfo objGetParameterInfo(const std::string& sText, long lLine, const std::vector<std::string>& colLines)
{
    ParameterInfo objInfo;
    std::string sExamined = sText;
    const std::size_t lEquals = sText.find('=');
    if (lEquals != std::string::npos) {
        objInfo.DefaultValue = sTrim(sText.substr(lEquals + 1));
        sExamined = sTrim(sText.substr(0, lEquals));
    }
    const std::vector<std::string> colWords = SplitText(sExamined, " ");
    for (std::size_t lIndex = 0; lIndex < colWords.size(); ++lIndex)
        ApplyParameterWord(objInfo, colWords, lIndex);
    if (objInfo.Name.empty())
        return objInfo;
    const std::string sSearched = objInfo.Name + " ";
    for (std::size_t lIndex = 0; lIndex < colLines.size(); ++lIndex) {
        if (colLines[lIndex].find(sSearched) != std::string::npos) {
            objInfo.LineText = colLines[lIndex];
            objInfo.Line = lLine + static_cast<long>(lIndex);
            break;
        }
    }
    return objInfo;
}

std::shared_ptr<DeclarationInfo> objGetProcedureDeclarationInfo(host::CodeModule& objCodeModule,
                                                                const std::string& sProcName,
                                                                host::vbext_ProcKind eProcKind)
{
    auto objInfo = objGetDeclarationInfo(objCodeModule, lGetProcBodyLine(objCodeModule, sProcName, eProcKind));
    if (objInfo)
        objInfo->ProcKind = eProcKind;
    return objInfo;
}

std::vector<ProcedureRef> colGetProcedures(host::CodeModule& objCodeModule)
{
    std::vector<ProcedureRef> colProcedures;
    for (host::ProcedureSpan& span : WalkProcedures(objCodeModule))
        colProcedures.push_back({std::move(span.name), span.kind, span.startLine, span.bodyLine, span.countLines});
    return colProcedures;
}

std::shared_ptr<DeclarationCollection> colGetProcedureDeclarations(const CodeContext& ctx,
                                                                   host::CodeModule& objCodeModule,
                                                                   bool bKeyed)
{
    auto colDeclarations = std::make_shared<DeclarationCollection>();
    for (const ProcedureRef& objProcedure : colGetProcedures(objCodeModule)) {
        // Read at its own body line: a duplicate's by-name answer is the first one's.
        auto objInfo = objGetDeclarationInfo(objCodeModule, objProcedure.BodyLine);
        if (!objInfo)
            continue;
        objInfo->ProcKind = objProcedure.ProcKind;
        std::string sKey;
        if (bKeyed)
            sKey = objInfo->Name + "_" + std::to_string(static_cast<int>(objProcedure.ProcKind));
        if (!colDeclarations->Add(objInfo, sKey)) {
            ShowMessage(ctx, text_id::ProcedureDuplicated, {sComponentName(objCodeModule), objInfo->Name},
                        platform::vbExclamation);
            return nullptr;
        }
    }
    return colDeclarations;
}

std::shared_ptr<DeclarationCollection> colGetEventDeclarations(const std::shared_ptr<host::VBComponent>& objComponent)
{
    auto colDeclarations = std::make_shared<DeclarationCollection>();
    if (!objComponent)
        return colDeclarations;
    const auto objCodeModule =
        detail::Guarded([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!objCodeModule)
        return colDeclarations;
    const long lDeclarationLines = detail::Guarded([&] { return objCodeModule->CountOfDeclarationLines(); }, 0L);
    for (long lLine = 1; lLine <= lDeclarationLines; ++lLine) {
        const std::string sRaw = sReadLine(*objCodeModule, lLine);
        if (sRaw.empty())
            continue;
        const std::string sText = sTrim(sRemoveComment(sRaw));
        if (sText.compare(0, 5, "Event") != 0 && sText.compare(0, 12, "Public Event") != 0)
            continue;
        if (auto objInfo = objGetDeclarationInfo(*objCodeModule, lLine))
            colDeclarations->Add(objInfo);
    }
    return colDeclarations;
}

int iGetProcedureType(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind)
{
    const long lStartLine = lGetProcStartLine(objCodeModule, sProcName, eProcKind);
    long lLastLine = lGetProcBodyLine(objCodeModule, sProcName, eProcKind);
    if (lStartLine <= 0)
        return eProcedureTypeNone;
    int iType = eProcedureTypeNone;
    // Comment and blank lines above the procedure belong to its range and are passed over.
    for (long lLine = lStartLine; lLine <= lLastLine && iType == eProcedureTypeNone; ++lLine) {
        const std::string sRaw = sReadLine(objCodeModule, lLine);
        if (!bIsCommentLine(sRaw)) {
            const std::string sHead = sRaw.substr(0, sRaw.find('('));
            for (const auto& entry : kProcedureTypeMarks) {
                if (sHead.find(entry.sKeyword) != std::string::npos) {
                    iType = entry.iCode;
                    break;
                }
            }
        }
        if (bEndsWithContinuation(sTrim(sRaw)))
            ++lLastLine;
    }
    return iType;
}

std::string sGetProcedureTypeName(int iProcedureType)
{
    for (const auto& entry : kProcedureTypeNames) {
        if (entry.iCode == iProcedureType)
            return entry.sKeyword;
    }
    return {};
}

std::string sGetReturnTypeName(const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName)
{
    if (!objComponent)
        return {};
    const auto objCodeModule =
        detail::Guarded([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!objCodeModule)
        return {};
    auto eProcKind = host::vbext_pk_Get;
    std::string sDeclaration = sGetProcedureDeclaration(*objCodeModule, sProcName, eProcKind);
    if (sDeclaration.empty()) {
        eProcKind = host::vbext_pk_Proc;
        sDeclaration = sGetProcedureDeclaration(*objCodeModule, sProcName, eProcKind);
    }
    if (sDeclaration.empty())
        return {};
    const int iType = iGetProcedureType(*objCodeModule, sProcName, eProcKind);
    if (sDeclaration.back() != ')') {
        const long lPos = lInStrRevBounded(sDeclaration, kReturnTypeMark, -1);
        return lPos == 0 ? std::string() : sTrim(sDeclaration.substr(static_cast<std::size_t>(lPos - 1) + std::string(kReturnTypeMark).size()));
    }
    if (iType == eProcedureTypeFunction || iType == eProcedureTypeProperty)
        return "Variant";
    return {};
}

}  // namespace vantix::code
