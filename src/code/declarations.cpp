#include "code/declarations.h"

#include <array>
#include <string>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "code/procedure_walk.h"
#include "platform/text_case.h"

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

constexpr std::array<KeywordCode, 3> kProcedureTypeNames = {{
    {"Sub", eProcedureTypeSub},
    {"Function", eProcedureTypeFunction},
    {"Property", eProcedureTypeProperty},
}};

constexpr const char* kReturnTypeMark = ") As ";

template <std::size_t N>
int iFindKeyword(const std::array<KeywordCode, N>& table, const std::string& sWord) {
    for (const auto& entry : table) {
        if (platform::bEqualsIgnoreCase1252(sWord, entry.sKeyword)) return entry.iCode;
    }
    return 0;
}

// The text after its first word, trimmed.
std::string sRemoveFirstWord(const std::string& sText) { return sTrim(std::string(svAfterFirstWord(sText))); }

// The first word of a declaration ends at a blank or at the parameter list.
std::string_view svDeclarationWord(const std::string& sText) {
    const std::string_view sWord = svFirstWord(sText);
    return sWord.substr(0, sWord.find('('));
}

// Peels the first word when it is in the table; its code, or 0 with the text unchanged.
template <std::size_t N>
int iPeelKeyword(const std::array<KeywordCode, N>& table, std::string& r_sText) {
    const std::string_view sWord = svFirstWord(r_sText);
    if (sWord.find('(') != std::string_view::npos) return 0;
    const int iCode = iFindKeyword(table, std::string(sWord));
    if (iCode != 0) r_sText = sRemoveFirstWord(r_sText);
    return iCode;
}

void PeelKeywords(DeclarationInfo& objInfo, std::string& r_sText) {
    objInfo.Scope = iPeelKeyword(kScopeKeywords, r_sText);
    if (platform::bEqualsIgnoreCase1252(svDeclarationWord(r_sText), "Static") && !svAfterFirstWord(r_sText).empty())
        r_sText = sRemoveFirstWord(r_sText);
    objInfo.DeclarationType = iPeelKeyword(kProcedureKeywords, r_sText);
    if (objInfo.DeclarationType == 0 && platform::bEqualsIgnoreCase1252(svFirstWord(r_sText), "Property")) {
        r_sText = sRemoveFirstWord(r_sText);
        objInfo.DeclarationType = iPeelKeyword(kPropertyKeywords, r_sText);
    }
}

bool bIsIdentifierCharacter(char c) { return platform::bIsLetter1252(c) || platform::bIsDigit(c) || c == '_'; }

// True when sName stands in sLine as a whole name, not inside a longer one.
bool bHoldsName(const std::string& sLine, const std::string& sName) {
    for (std::size_t lPos = sLine.find(sName); lPos != std::string::npos; lPos = sLine.find(sName, lPos + 1)) {
        const std::size_t lEnd = lPos + sName.size();
        if ((lPos == 0 || !bIsIdentifierCharacter(sLine[lPos - 1])) &&
            (lEnd >= sLine.size() || !bIsIdentifierCharacter(sLine[lEnd])))
            return true;
    }
    return false;
}

// Index of the parenthesis that closes the one at the start of the text, skipping string
// literals; npos when the text does not start with "(" or it is not closed.
std::size_t lClosingParenthesis(const std::string& sText) {
    if (sText.empty() || sText[0] != '(') return std::string::npos;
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
void ReadReturnType(DeclarationInfo& objInfo, std::string& r_sText) {
    const std::size_t lClose = lClosingParenthesis(r_sText);
    if (lClose == std::string::npos) return;
    const std::string_view sAfter = std::string_view(r_sText).substr(lClose + 1);
    if (sAfter.empty() || !bIsBlank(sAfter.front()) || !bStartsWithKeyword(sAfter, "As")) return;
    objInfo.ReturnType = sTrim(std::string(svAfterFirstWord(sAfter)));
    r_sText = sTrim(r_sText.substr(0, lClose + 1));
}

// The text inside the parentheses. A statement after a colon on the declaration's line (a one-line
// procedure) stays outside the list instead of becoming a parameter.
std::string sParameterList(const std::string& sText) {
    const std::size_t lClose = lClosingParenthesis(sText);
    if (lClose != std::string::npos) return sText.substr(1, lClose - 1);
    return sText.size() < 2 ? std::string() : sText.substr(1, sText.size() - 2);
}

// Cuts at every comma outside string literals and parentheses (a comma needs no blank after it).
std::vector<std::string> SplitParameters(const std::string& sList) {
    std::vector<std::string> colParameters;
    for (std::string_view sPiece : SplitList(sList)) {
        sPiece = svTrim(sPiece);
        if (!sPiece.empty()) colParameters.emplace_back(sPiece);
    }
    return colParameters;
}

// Reads the statement's physical lines into r_colLines and returns them joined.
std::string sCollectStatement(host::CodeModule& objCodeModule, long lLine, std::vector<std::string>& r_colLines) {
    std::string sJoined;
    for (long lCurrent = lLine;; ++lCurrent) {
        const std::string sRaw = sReadLine(objCodeModule, lCurrent);
        if (sRaw.empty()) break;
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

void ApplyParameterWord(ParameterInfo& objInfo, const std::vector<std::string>& colWords, std::size_t lIndex) {
    const std::string& sWord = colWords[lIndex];
    const auto Is = [&](std::string_view sKeyword) { return platform::bEqualsIgnoreCase1252(sWord, sKeyword); };
    if (Is("Optional"))
        objInfo.IsOptional = true;
    else if (Is("ByVal"))
        objInfo.IsByVal = true;
    else if (Is("ByRef"))
        objInfo.IsByVal = false;
    else if (Is("ParamArray"))
        objInfo.IsParamArray = true;
    else if (Is("As")) {
        if (lIndex + 1 < colWords.size()) objInfo.Type = colWords[lIndex + 1];
    } else if (objInfo.Name.empty())
        objInfo.Name = sWord;
}

// "s$" is the name "s" of type String; an array keeps its "()": "s$()" is "s()".
void MoveTypeCharacterToType(ParameterInfo& objInfo) {
    const std::size_t lParenthesis = objInfo.Name.find('(');
    const std::string sBase = objInfo.Name.substr(0, lParenthesis);
    const std::string_view sBare = svWithoutTypeCharacter(sBase);
    if (sBare.size() == sBase.size()) return;
    for (const auto& [cCharacter, sType] : kTypeCharacterTypes) {
        if (cCharacter == sBase.back() && objInfo.Type.empty()) objInfo.Type = sType;
    }
    objInfo.Name = std::string(sBare) + (lParenthesis == std::string::npos ? "" : objInfo.Name.substr(lParenthesis));
}

std::vector<std::string> SplitWords(std::string_view sText) {
    std::vector<std::string> colWords;
    for (std::string_view sWord = svFirstWord(sText); !sWord.empty(); sWord = svFirstWord(sText)) {
        colWords.emplace_back(sWord);
        sText = svAfterFirstWord(sText);
    }
    return colWords;
}

std::string sComponentName(host::CodeModule& objCodeModule) {
    return GuardedRead([&] { return objCodeModule.Parent()->Name(); }, std::string());
}

}  // namespace

std::shared_ptr<DeclarationInfo> objGetDeclarationInfo(host::CodeModule& objCodeModule, long lLine) {
    std::vector<std::string> colLines;
    std::string sText = sTrim(sRemoveComment(sCollectStatement(objCodeModule, lLine, colLines)));
    if (sText.empty()) return nullptr;
    auto objInfo = std::make_shared<DeclarationInfo>();
    objInfo->Declaration = sText;
    objInfo->Line = lLine;
    PeelKeywords(*objInfo, sText);
    const std::size_t lParenthesis = sText.find('(');
    if (lParenthesis == std::string::npos) {
        objInfo->Name.clear();
    } else {
        objInfo->Name = std::string(svWithoutTypeCharacter(sTrim(sText.substr(0, lParenthesis))));
        sText = sTrim(sText.substr(lParenthesis));
    }
    if (objInfo->DeclarationType == eDeclarationTypeFunction || objInfo->DeclarationType == eDeclarationTypePropertyGet)
        ReadReturnType(*objInfo, sText);
    const std::string sList = sParameterList(sText);
    for (const std::string& sParameter : SplitParameters(sList))
        objInfo->Parameters.push_back(objGetParameterInfo(sParameter, lLine, colLines));
    return objInfo;
}

ParameterInfo objGetParameterInfo(const std::string& sText, long lLine, const std::vector<std::string>& colLines) {
    ParameterInfo objInfo;
    std::string sExamined = sText;
    const std::size_t lEquals = sText.find('=');
    if (lEquals != std::string::npos) {
        objInfo.DefaultValue = sTrim(sText.substr(lEquals + 1));
        sExamined = sTrim(sText.substr(0, lEquals));
    }
    const std::vector<std::string> colWords = SplitWords(sExamined);
    for (std::size_t lIndex = 0; lIndex < colWords.size(); ++lIndex) ApplyParameterWord(objInfo, colWords, lIndex);
    if (objInfo.Name.empty()) return objInfo;
    MoveTypeCharacterToType(objInfo);
    const std::string sSearched = objInfo.Name.substr(0, objInfo.Name.find('('));
    for (std::size_t lIndex = 0; lIndex < colLines.size(); ++lIndex) {
        if (bHoldsName(colLines[lIndex], sSearched)) {
            objInfo.LineText = colLines[lIndex];
            objInfo.Line = lLine + static_cast<long>(lIndex);
            return objInfo;
        }
    }
    // A name the lines do not show as written still belongs to the header.
    if (!colLines.empty()) {
        objInfo.LineText = colLines.front();
        objInfo.Line = lLine;
    }
    return objInfo;
}

std::shared_ptr<DeclarationInfo> objGetProcedureDeclarationInfo(host::CodeModule& objCodeModule,
                                                                const std::string& sProcName,
                                                                host::vbext_ProcKind eProcKind) {
    auto objInfo = objGetDeclarationInfo(objCodeModule, lGetProcBodyLine(objCodeModule, sProcName, eProcKind));
    if (objInfo) objInfo->ProcKind = eProcKind;
    return objInfo;
}

std::vector<ProcedureRef> colGetProcedures(host::CodeModule& objCodeModule) {
    std::vector<ProcedureRef> colProcedures;
    for (host::ProcedureSpan& span : WalkProcedures(objCodeModule))
        colProcedures.push_back({std::move(span.name), span.kind, span.startLine, span.bodyLine, span.countLines});
    return colProcedures;
}

std::shared_ptr<DeclarationCollection> colGetProcedureDeclarations(const CodeContext& ctx,
                                                                   host::CodeModule& objCodeModule, bool bKeyed) {
    auto colDeclarations = std::make_shared<DeclarationCollection>();
    for (const ProcedureRef& objProcedure : colGetProcedures(objCodeModule)) {
        // Read at its own body line: a duplicate's by-name answer is the first one's.
        auto objInfo = objGetDeclarationInfo(objCodeModule, objProcedure.BodyLine);
        if (!objInfo) continue;
        objInfo->ProcKind = objProcedure.ProcKind;
        std::string sKey;
        if (bKeyed) sKey = objInfo->Name + "_" + std::to_string(static_cast<int>(objProcedure.ProcKind));
        if (!colDeclarations->Add(objInfo, sKey)) {
            ShowMessage(ctx, text_id::ProcedureDuplicated, {sComponentName(objCodeModule), objInfo->Name},
                        platform::vbExclamation);
            return nullptr;
        }
    }
    return colDeclarations;
}

std::shared_ptr<DeclarationCollection> colGetEventDeclarations(const std::shared_ptr<host::VBComponent>& objComponent) {
    auto colDeclarations = std::make_shared<DeclarationCollection>();
    if (!objComponent) return colDeclarations;
    const auto objCodeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!objCodeModule) return colDeclarations;
    const long lDeclarationLines = GuardedRead([&] { return objCodeModule->CountOfDeclarationLines(); }, 0L);
    for (long lLine = 1; lLine <= lDeclarationLines; ++lLine) {
        const std::string sRaw = sReadLine(*objCodeModule, lLine);
        if (sRaw.empty()) continue;
        const std::string sText = sTrim(sRemoveComment(sRaw));
        const bool bPublic = bStartsWithKeyword(sText, "Public");
        if (!bStartsWithKeyword(bPublic ? std::string(svAfterFirstWord(sText)) : sText, "Event")) continue;
        if (auto objInfo = objGetDeclarationInfo(*objCodeModule, lLine)) colDeclarations->Add(objInfo);
    }
    return colDeclarations;
}

int iGetProcedureType(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const long lStartLine = lGetProcStartLine(objCodeModule, sProcName, eProcKind);
    long lLastLine = lGetProcBodyLine(objCodeModule, sProcName, eProcKind);
    if (lStartLine <= 0) return eProcedureTypeNone;
    int iType = eProcedureTypeNone;
    // Comment and blank lines above the procedure belong to its range and are passed over.
    for (long lLine = lStartLine; lLine <= lLastLine && iType == eProcedureTypeNone; ++lLine) {
        const std::string sRaw = sReadLine(objCodeModule, lLine);
        if (!bIsCommentLine(sRaw)) {
            const std::vector<std::string> colWords = SplitWords(sRaw.substr(0, sRaw.find('(')));
            for (const auto& entry : kProcedureTypeMarks) {
                for (const std::string& sWord : colWords) {
                    if (iType == eProcedureTypeNone && platform::bEqualsIgnoreCase1252(sWord, entry.sKeyword))
                        iType = entry.iCode;
                }
            }
        }
        if (bEndsWithContinuation(sTrim(sRaw))) ++lLastLine;
    }
    return iType;
}

std::string sGetProcedureTypeName(int iProcedureType) {
    for (const auto& entry : kProcedureTypeNames) {
        if (entry.iCode == iProcedureType) return entry.sKeyword;
    }
    return {};
}

std::string sGetReturnTypeName(const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName) {
    if (!objComponent) return {};
    const auto objCodeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!objCodeModule) return {};
    auto eProcKind = host::vbext_pk_Get;
    std::string sDeclaration = sGetProcedureDeclaration(*objCodeModule, sProcName, eProcKind);
    if (sDeclaration.empty()) {
        eProcKind = host::vbext_pk_Proc;
        sDeclaration = sGetProcedureDeclaration(*objCodeModule, sProcName, eProcKind);
    }
    if (sDeclaration.empty()) return {};
    const int iType = iGetProcedureType(*objCodeModule, sProcName, eProcKind);
    if (sDeclaration.back() != ')') {
        const long lPos = lInStrRevBounded(platform::sUpperCase1252(sDeclaration), ") AS ", -1);
        return lPos == 0 ? std::string()
                         : sTrim(sDeclaration.substr(static_cast<std::size_t>(lPos - 1) +
                                                     std::string(kReturnTypeMark).size()));
    }
    if (iType == eProcedureTypeFunction || iType == eProcedureTypeProperty) return "Variant";
    return {};
}

}  // namespace vantix::code
