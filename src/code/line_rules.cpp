#include "code/line_rules.h"

#include <array>
#include <cstdint>
#include <optional>

#include "code/code_location.h"
#include "code/guarded.h"
#include "platform/text_case.h"
#include "platform/user_store.h"

namespace vantix::code {

namespace {

constexpr char kQuote = '"';
constexpr const char* kContinuation = " _";
constexpr const char* kTabWidthKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
constexpr const char* kTabWidthValue = "TabWidth";
constexpr long kDefaultTabWidth = 4;
// The editor's own range for the tab width; anything else is a damaged value.
constexpr long kMinTabWidth = 1;
constexpr long kMaxTabWidth = 32;

constexpr std::array<std::string_view, 3> kEndTargets = {"Function", "Sub", "Property"};
constexpr std::string_view kTypeCharacters = "$%&!#@";

bool bStartsWith(const std::string& sText, const std::string& sPrefix) {
    return sText.compare(0, sPrefix.size(), sPrefix) == 0;
}

bool bEndsWith(const std::string& sText, const std::string& sSuffix) {
    return sText.size() >= sSuffix.size() && sText.compare(sText.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
}

bool bIsExpressionCharacter(unsigned char c) {
    constexpr unsigned char kUpperEnye = 0xD1;
    return c == '.' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == kUpperEnye || c == '_' || c == '$';
}

// A continued line's text without its final underscore; the space before it stays as separator.
std::string sWithoutContinuation(const std::string& sTrimmed) { return sTrimmed.substr(0, sTrimmed.size() - 1); }

long lCountOfLines(host::CodeModule& objCodeModule) {
    return GuardedRead([&] { return objCodeModule.CountOfLines(); }, 0L);
}

}  // namespace

std::string_view svFirstWord(std::string_view sText) {
    std::size_t lStart = 0;
    while (lStart < sText.size() && bIsBlank(sText[lStart])) ++lStart;
    std::size_t lEnd = lStart;
    while (lEnd < sText.size() && !bIsBlank(sText[lEnd])) ++lEnd;
    return sText.substr(lStart, lEnd - lStart);
}

std::string_view svAfterFirstWord(std::string_view sText) {
    const std::string_view sWord = svFirstWord(sText);
    std::size_t lPos = static_cast<std::size_t>(sWord.data() - sText.data()) + sWord.size();
    while (lPos < sText.size() && bIsBlank(sText[lPos])) ++lPos;
    return sText.substr(lPos);
}

bool bStartsWithKeyword(std::string_view sText, std::string_view sKeyword) {
    return platform::bEqualsIgnoreCase1252(svFirstWord(sText), sKeyword);
}

bool bIsProcedureEnd(std::string_view sStatement) {
    if (!bStartsWithKeyword(sStatement, "End")) return false;
    const std::string_view sRest = svAfterFirstWord(sStatement);
    const std::string_view sTarget = svFirstWord(sRest);
    if (!svFirstWord(svAfterFirstWord(sRest)).empty()) return false;
    for (std::string_view sEnd : kEndTargets) {
        if (platform::bEqualsIgnoreCase1252(sTarget, sEnd)) return true;
    }
    return false;
}

std::string_view svWithoutTypeCharacter(std::string_view sName) {
    if (!sName.empty() && kTypeCharacters.find(sName.back()) != std::string_view::npos) sName.remove_suffix(1);
    return sName;
}

std::vector<std::string_view> SplitList(std::string_view sList) {
    std::vector<std::string_view> colPieces;
    bool bInString = false;
    long lDepth = 0;
    std::size_t lStart = 0;
    for (std::size_t lPos = 0; lPos < sList.size(); ++lPos) {
        const char c = sList[lPos];
        if (c == '"')
            bInString = !bInString;
        else if (bInString)
            continue;
        else if (c == '(')
            ++lDepth;
        else if (c == ')')
            --lDepth;
        else if (c == ',' && lDepth <= 0) {
            colPieces.push_back(sList.substr(lStart, lPos - lStart));
            lStart = lPos + 1;
        }
    }
    colPieces.push_back(sList.substr(lStart));
    return colPieces;
}

std::string sReadLine(host::CodeModule& objCodeModule, long lLine) {
    // The bounds test keeps the ordinary end of a loop free of exceptions.
    if (lLine < 1 || lLine > lCountOfLines(objCodeModule)) return {};
    return GuardedRead([&] { return objCodeModule.Lines(lLine, 1); }, std::string());
}

bool bEndsWithContinuation(const std::string& sText) { return bEndsWith(sRTrim(sText), kContinuation); }

bool bIsCommentLine(const std::string& sText) {
    // Left-trimmed only: "Rem " needs its blank.
    const auto lFirst = sText.find_first_not_of(' ');
    if (lFirst == std::string::npos) return false;
    const std::string_view sTrimmed = std::string_view(sText).substr(lFirst);
    return sTrimmed.starts_with('\'') ||
           (sTrimmed.size() > 3 && platform::bStartsWithIgnoreCase1252(sTrimmed, "Rem") && bIsBlank(sTrimmed[3]));
}

std::string sRemoveEnclosedText(const std::string& sText, const std::string& sOpening, const std::string& sClosing) {
    if (sOpening.empty() || sClosing.empty()) return sText;
    std::string sResult = sText;
    std::size_t lFrom = 0;
    for (;;) {
        const std::size_t lOpening = sResult.find(sOpening, lFrom);
        if (lOpening == std::string::npos) break;
        const std::size_t lClosing = sResult.find(sClosing, lOpening + sOpening.size());
        if (lClosing == std::string::npos) break;
        // The innermost opening: the last one that ends before the closing delimiter.
        const std::size_t lInner = sResult.rfind(sOpening, lClosing - sOpening.size());
        sResult.erase(lInner, lClosing + sClosing.size() - lInner);
        // Nothing before the first opening can open a segment later.
        lFrom = lOpening;
    }
    return sResult;
}

bool bIsInsideComment(const std::string& sText, long lColumn) {
    if (lColumn <= 0) return false;
    const std::string sBefore = sText.substr(0, static_cast<std::size_t>(lColumn));
    const std::string sQuote(1, kQuote);
    return sRemoveEnclosedText(sBefore, sQuote, sQuote).find('\'') != std::string::npos;
}

long lCountOccurrences(const std::string& sText, const std::string& sSearched) {
    if (sSearched.empty()) return 0;
    long lCount = 0;
    for (std::size_t lPos = sText.find(sSearched); lPos != std::string::npos;
         lPos = sText.find(sSearched, lPos + sSearched.size()))
        ++lCount;
    return lCount;
}

std::string sRemoveComment(const std::string& sText) {
    const std::size_t lMark = sText.find(" '");
    if (lMark == std::string::npos) return sText;
    const std::string sBefore = sText.substr(0, lMark);
    if (lCountOccurrences(sBefore, std::string(1, kQuote)) % 2 != 0) return sText;
    return sBefore;
}

std::string sGetLogicalLine(host::CodeModule& objCodeModule, long lLine, std::string& r_sFirstLine, long& r_lLastLine) {
    std::string sResult;
    r_sFirstLine = sReadLine(objCodeModule, lLine);
    r_lLastLine = lLine;
    for (long lCurrent = lLine;; ++lCurrent) {
        const std::string sRaw = lCurrent == lLine ? r_sFirstLine : sReadLine(objCodeModule, lCurrent);
        r_lLastLine = lCurrent;
        if (sRaw.empty()) break;
        const std::string sTrimmed = sTrim(sRaw);
        if (!bEndsWith(sTrimmed, kContinuation)) {
            sResult += sTrimmed;
            break;
        }
        sResult += sWithoutContinuation(sTrimmed);
    }
    return sResult;
}

std::string sGetPrecedingContinuedLines(host::CodeModule& objCodeModule, long lLine) {
    std::vector<std::string> colPieces;
    for (long lCurrent = lLine - 1; lCurrent >= 1; --lCurrent) {
        const std::string sTrimmed = sTrim(sReadLine(objCodeModule, lCurrent));
        if (sTrimmed.empty() || !bEndsWith(sTrimmed, kContinuation)) break;
        colPieces.push_back(sWithoutContinuation(sTrimmed));
    }
    std::string sResult;
    for (auto it = colPieces.rbegin(); it != colPieces.rend(); ++it) sResult += *it;
    return sResult;
}

std::string sGetLogicalLineEndingAt(host::CodeModule& objCodeModule, long lLine) {
    return sGetPrecedingContinuedLines(objCodeModule, lLine) + sTrim(sReadLine(objCodeModule, lLine));
}

namespace {

// The last physical line of the statement that starts at lFirstLine; a continued last line of the
// module does not point past the module.
long lLastLineOfStatement(host::CodeModule& objCodeModule, long lFirstLine) {
    long lLastLine = lFirstLine;
    const long lCount = lCountOfLines(objCodeModule);
    while (lLastLine < lCount && bEndsWithContinuation(sReadLine(objCodeModule, lLastLine))) ++lLastLine;
    return lLastLine;
}

}  // namespace

void GetProcedureDeclarationLines(host::CodeModule& objCodeModule, const std::string& sProcName,
                                  host::vbext_ProcKind eProcKind, long& r_lFirstLine, long& r_lLastLine) {
    r_lFirstLine = lGetProcBodyLine(objCodeModule, sProcName, eProcKind);
    r_lLastLine = r_lFirstLine == 0 ? 0 : lLastLineOfStatement(objCodeModule, r_lFirstLine);
}

std::string sGetProcedureDeclaration(host::CodeModule& objCodeModule, const std::string& sProcName,
                                     host::vbext_ProcKind eProcKind) {
    long lFirst = 0;
    long lLast = 0;
    GetProcedureDeclarationLines(objCodeModule, sProcName, eProcKind, lFirst, lLast);
    if (lFirst == 0) return {};
    std::string sResult;
    if (lFirst == lLast) {
        sResult = sReadLine(objCodeModule, lFirst);
    } else {
        for (long lLine = lFirst; lLine <= lLast; ++lLine) {
            const std::string sTrimmed = sTrim(sReadLine(objCodeModule, lLine));
            sResult += bEndsWith(sTrimmed, kContinuation) ? sWithoutContinuation(sTrimmed) : sTrimmed;
        }
    }
    if (!sResult.empty()) sResult = sTrim(sRemoveComment(sResult));
    return sResult;
}

long lGetExpressionStart(const std::string& sText, char cStop) {
    long lDepth = 0;
    for (long lPos = static_cast<long>(sText.size()); lPos >= 1; --lPos) {
        const auto c = static_cast<unsigned char>(platform::chUpperCase1252(sText[static_cast<std::size_t>(lPos - 1)]));
        if (c == static_cast<unsigned char>(cStop)) {
            if (lDepth > 0) continue;
            return lPos;
        }
        if (bIsExpressionCharacter(c)) continue;
        if (c == ')') {
            ++lDepth;
            continue;
        }
        if (lDepth > 0) {
            if (c == '(') --lDepth;
            continue;
        }
        return lPos;
    }
    return 0;
}

bool bIsWordDelimiter(const std::string& sCharacter) {
    if (sCharacter.empty()) return true;
    if (sCharacter.size() != 1) return false;
    return std::string(" ,()[].\t").find(sCharacter[0]) != std::string::npos;
}

std::string sGetFullExpression(host::CodeModule& objCodeModule, const std::string& sText, long lLine,
                               const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const long lStart = lGetExpressionStart(sText, ' ');
    std::string sExpression = lStart > 0 ? sTrim(sText.substr(static_cast<std::size_t>(lStart))) : sText;
    long lStartLine = 0;
    long lDeclarationFirst = 0;
    long lDeclarationLast = 0;
    long lEndLine = 0;
    if (bStartsWith(sExpression, ".") && bGetProcedureLines(objCodeModule, sProcName, eProcKind, lStartLine,
                                                            lDeclarationFirst, lDeclarationLast, lEndLine)) {
        long lDepth = 0;
        for (long lCurrent = lLine - 1; lCurrent > lDeclarationLast; --lCurrent) {
            const std::string sCode = sTrim(sRemoveComment(sReadLine(objCodeModule, lCurrent)));
            const std::string_view sFirst = svFirstWord(sCode);
            const std::string_view sRest = svAfterFirstWord(sCode);
            if (platform::bEqualsIgnoreCase1252(sFirst, "End") && platform::bEqualsIgnoreCase1252(sRest, "With")) {
                ++lDepth;
            } else if (platform::bEqualsIgnoreCase1252(sFirst, "With") && !sRest.empty()) {
                if (lDepth > 0) {
                    --lDepth;
                    continue;
                }
                sExpression = std::string(sRest) + sExpression;
                if (!bStartsWith(sExpression, ".")) break;
            }
        }
    }
    if (bEndsWith(sExpression, ".")) sExpression.pop_back();
    return sExpression;
}

bool bGetProcedureLines(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind,
                        long& r_lStartLine, long& r_lDeclarationFirstLine, long& r_lDeclarationLastLine,
                        long& r_lEndLine) {
    r_lDeclarationFirstLine = 0;
    r_lDeclarationLastLine = 0;
    r_lEndLine = 0;
    r_lStartLine = lGetProcStartLine(objCodeModule, sProcName, eProcKind);
    const long lDeclarationLines = GuardedRead([&] { return objCodeModule.CountOfDeclarationLines(); }, 0L);
    if (lDeclarationLines >= r_lStartLine) return false;
    const long lCount = lGetProcCountLines(objCodeModule, sProcName, eProcKind);
    return bGetProcedureLinesAt(objCodeModule, r_lStartLine, lGetProcBodyLine(objCodeModule, sProcName, eProcKind),
                                lCount, r_lDeclarationFirstLine, r_lDeclarationLastLine, r_lEndLine);
}

bool bGetProcedureLinesAt(host::CodeModule& objCodeModule, long lStartLine, long lBodyLine, long lCountLines,
                          long& r_lDeclarationFirstLine, long& r_lDeclarationLastLine, long& r_lEndLine) {
    r_lDeclarationFirstLine = 0;
    r_lDeclarationLastLine = 0;
    r_lEndLine = 0;
    if (lStartLine <= 0 || lCountLines <= 0 || lBodyLine < lStartLine || lBodyLine >= lStartLine + lCountLines)
        return false;
    if (lCountLines == 1) r_lEndLine = lStartLine;
    // Blank and comment lines the editor gives to the end of the range are passed over.
    for (long lLine = lStartLine + lCountLines - 1; lLine > lStartLine && r_lEndLine == 0; --lLine) {
        if (bIsProcedureEnd(sTrim(sRemoveComment(sReadLine(objCodeModule, lLine))))) r_lEndLine = lLine;
    }
    if (r_lEndLine == 0) return false;
    r_lDeclarationFirstLine = lBodyLine;
    r_lDeclarationLastLine = lLastLineOfStatement(objCodeModule, lBodyLine);
    return true;
}

bool bGetProcedureLinesOfDeclaration(host::CodeModule& objCodeModule, long lBodyLine, long& r_lStartLine,
                                     long& r_lDeclarationFirstLine, long& r_lDeclarationLastLine, long& r_lEndLine) {
    host::ProcedureSpan span;
    r_lStartLine = 0;
    if (!GuardedRead([&] { return objCodeModule.ProcSpanOfLine(lBodyLine, span); }, false) ||
        span.bodyLine != lBodyLine) {
        r_lDeclarationFirstLine = r_lDeclarationLastLine = r_lEndLine = 0;
        return false;
    }
    r_lStartLine = span.startLine;
    return bGetProcedureLinesAt(objCodeModule, span.startLine, span.bodyLine, span.countLines, r_lDeclarationFirstLine,
                                r_lDeclarationLastLine, r_lEndLine);
}

long lGetTabWidth(platform::UserStore* objStore) {
    if (objStore == nullptr) return kDefaultTabWidth;
    const auto lValue =
        GuardedRead([&] { return objStore->GetDWord(kTabWidthKey, kTabWidthValue); }, std::optional<std::int32_t>());
    if (!lValue || *lValue < kMinTabWidth || *lValue > kMaxTabWidth) return kDefaultTabWidth;
    return *lValue;
}

std::string sGetTextBefore(const std::string& sText, const std::string& sDelimiter) {
    const std::size_t lPos = sText.find(sDelimiter);
    if (lPos == std::string::npos) return {};
    return sTrim(sText.substr(0, lPos));
}

long lInStrRevBounded(const std::string& sText, const std::string& sSearched, long lStart) {
    const long lLength = static_cast<long>(sText.size());
    if (lStart == -1 || lStart > lLength) lStart = lLength;
    if (lStart < 1) return 0;
    if (sSearched.empty()) return lStart;
    const long lSearched = static_cast<long>(sSearched.size());
    if (lSearched > lStart) return 0;
    const std::size_t lPos = sText.rfind(sSearched, static_cast<std::size_t>(lStart - lSearched));
    return lPos == std::string::npos ? 0 : static_cast<long>(lPos) + 1;
}

std::vector<std::string> SplitText(const std::string& sText, const std::string& sDelimiter) {
    std::vector<std::string> colPieces;
    if (sDelimiter.empty()) {
        colPieces.push_back(sText);
        return colPieces;
    }
    std::size_t lFrom = 0;
    for (std::size_t lPos = sText.find(sDelimiter); lPos != std::string::npos; lPos = sText.find(sDelimiter, lFrom)) {
        colPieces.push_back(sText.substr(lFrom, lPos - lFrom));
        lFrom = lPos + sDelimiter.size();
    }
    colPieces.push_back(sText.substr(lFrom));
    return colPieces;
}

}  // namespace vantix::code
