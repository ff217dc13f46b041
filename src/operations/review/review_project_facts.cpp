/*
 * Gathers project-wide facts for the review. It records the class names that Implements statements
 * in the declaration sections name. It also records the names given as string literals to Run,
 * OnTime, CallByName and OnAction. AddModuleFacts scans one module's text: the declaration lines
 * for Implements, then only the lines that hold a quote for those words. All names are stored
 * upper-cased, and both lookups upper-case their arguments, so matching ignores case.
 * GatherReviewProjectFacts reads each component inside GuardedCall, so every module adds its facts
 * to the same set.
 */
#include "operations/review/review_project_facts.h"

#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_quote.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

// How a word that starts a procedure by name takes that name.
enum class eNameArgument { None, First, Any };

// Run takes the procedure name only as its first argument. For the other words, any literal in the
// statement may be a name.
eNameArgument eArgumentOf(std::string_view sWord) {
    if (platform::bEqualsIgnoreCase1252(sWord, "Run")) return eNameArgument::First;
    if (platform::bEqualsIgnoreCase1252(sWord, "OnTime") || platform::bEqualsIgnoreCase1252(sWord, "CallByName") ||
        platform::bEqualsIgnoreCase1252(sWord, "OnAction"))
        return eNameArgument::Any;
    return eNameArgument::None;
}

// The string literal starting at lPos (a quote), doubled quotes made single; lPos moves past it.
std::string sReadLiteral(std::string_view sLine, std::size_t& lPos) {
    platform::QuotedText literal = platform::ReadQuoted(sLine, lPos);
    // The caller continues scanning from the end of the literal.
    lPos = literal.end;
    return std::move(literal.text);
}

void AddName(std::string sLiteral, ReviewProjectFacts& r_facts) {
    // "Book.xlsm!Module.Name" and "'My Book.xlsm'!Name" name a procedure of that workbook.
    if (const std::size_t lBang = sLiteral.rfind('!'); lBang != std::string::npos) sLiteral.erase(0, lBang + 1);
    const std::string sName(platform::Trim(sLiteral));
    // A literal that is empty after the "!" and trimming, such as "Book.xlsm!", records nothing.
    if (!sName.empty()) r_facts.runByName.insert(platform::sUpperCase1252(sName));
}

// The statement's code after lFrom: up to a comment, or a ":" that ends the statement.
void AddLiterals(std::string_view sLine, std::size_t lFrom, eNameArgument eArgument, ReviewProjectFacts& r_facts) {
    std::size_t lPos = lFrom;
    // Blanks and an opening parenthesis are skipped, and only a literal right there counts.
    // Application.Run("Mod.Proc", x) records "MOD.PROC", while Run sName records nothing.
    if (eArgument == eNameArgument::First) {
        while (lPos < sLine.size() && (code::bIsBlank(sLine[lPos]) || sLine[lPos] == '(')) ++lPos;
        if (lPos < sLine.size() && sLine[lPos] == '"') AddName(sReadLiteral(sLine, lPos), r_facts);
        return;
    }
    while (lPos < sLine.size()) {
        const char c = sLine[lPos];
        // A ":" followed by "=" is a named argument, not the end of the statement. So OnTime
        // Procedure:="X" still reaches its literal.
        if (c == '\'' || (c == ':' && (lPos + 1 >= sLine.size() || sLine[lPos + 1] != '='))) return;
        if (c == '"')
            AddName(sReadLiteral(sLine, lPos), r_facts);
        else
            ++lPos;
    }
}

void AddRunNames(std::string_view sLine, ReviewProjectFacts& r_facts) {
    bool bInString = false;
    for (std::size_t lPos = 0; lPos < sLine.size();) {
        const char c = sLine[lPos];
        // A doubled quote toggles twice, so the string state stays correct through escaped quotes.
        if (c == '"') {
            bInString = !bInString;
            ++lPos;
            continue;
        }
        if (bInString) {
            ++lPos;
            continue;
        }
        // An apostrophe outside a string starts a comment, and nothing after it is read.
        if (c == '\'') return;
        if (!platform::bIsIdentifierCharacter1252(c)) {
            ++lPos;
            continue;
        }
        std::size_t lEnd = lPos;
        while (lEnd < sLine.size() && platform::bIsIdentifierCharacter1252(sLine[lEnd])) ++lEnd;
        const std::string_view sWord = sLine.substr(lPos, lEnd - lPos);
        if (lPos == 0 || sLine[lPos - 1] != '_') {
            // Rem counts as a comment only when only blanks, tabs or colons come before it.
            if (platform::bEqualsIgnoreCase1252(sWord, "Rem") &&
                sLine.substr(0, lPos).find_first_not_of(" \t:") == std::string_view::npos)
                return;
            if (const eNameArgument eArgument = eArgumentOf(sWord); eArgument != eNameArgument::None)
                AddLiterals(sLine, lEnd, eArgument, r_facts);
        }
        // Jumping to the end of the word means only whole words are compared with the name-taking
        // keywords.
        lPos = lEnd;
    }
}

void AddImplemented(std::string_view sLine, ReviewProjectFacts& r_facts) {
    const std::string_view sTrimmed = platform::Trim(sLine);
    if (!code::bStartsWithKeyword(sTrimmed, "Implements")) return;
    std::string_view sName = code::svFirstWord(code::svAfterFirstWord(sTrimmed));
    // "Implements Library.Class": the class is the last part.
    if (const std::size_t lDot = sName.rfind('.'); lDot != std::string_view::npos) sName.remove_prefix(lDot + 1);
    std::size_t lEnd = 0;
    while (lEnd < sName.size() && platform::bIsIdentifierCharacter1252(sName[lEnd])) ++lEnd;
    if (lEnd > 0) r_facts.implemented.insert(platform::sUpperCase1252(sName.substr(0, lEnd)));
}

}  // namespace

bool ReviewProjectFacts::bIsImplemented(const std::string& sClass) const {
    return !implemented.empty() && implemented.count(platform::sUpperCase1252(sClass)) > 0;
}

bool ReviewProjectFacts::bIsRunByName(const std::string& sComponent, const std::string& sProcedure) const {
    if (runByName.empty()) return false;
    const std::string sName = platform::sUpperCase1252(sProcedure);
    // A literal matches either the bare procedure name or the component and procedure joined by a
    // dot. So "Module1.Main" matches procedure Main of component Module1.
    return runByName.count(sName) > 0 || runByName.count(platform::sUpperCase1252(sComponent) + "." + sName) > 0;
}

void AddModuleFacts(std::string_view sText, long lDeclarationLines, ReviewProjectFacts& r_facts) {
    const auto IsBreak = [](char c) { return c == '\n' || c == '\r'; };
    std::size_t lStart = 0;
    // Only the first lDeclarationLines lines are checked for Implements.
    for (long lLine = 1; lLine <= lDeclarationLines && lStart < sText.size(); ++lLine) {
        std::size_t lEnd = lStart;
        while (lEnd < sText.size() && !IsBreak(sText[lEnd])) ++lEnd;
        AddImplemented(sText.substr(lStart, lEnd - lStart), r_facts);
        // A "\r\n" pair ends one line; a lone "\r" or "\n" also ends one.
        lStart = lEnd + (sText.compare(lEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
    // Only a line holding a quote can name a procedure in a string: the quotes are found first.
    for (std::size_t lQuote = sText.find('"'); lQuote != std::string_view::npos;) {
        std::size_t lBegin = lQuote;
        while (lBegin > 0 && !IsBreak(sText[lBegin - 1])) --lBegin;
        std::size_t lEnd = lQuote;
        while (lEnd < sText.size() && !IsBreak(sText[lEnd])) ++lEnd;
        AddRunNames(sText.substr(lBegin, lEnd - lBegin), r_facts);
        // The next quote is searched for after the end of the current line, so a line with several
        // quotes is scanned only once.
        lQuote = sText.find('"', lEnd);
    }
}

ReviewProjectFacts GatherReviewProjectFacts(host::VBProject& objProject) {
    ReviewProjectFacts facts;
    const auto components =
        code::GuardedRead([&] { return objProject.VBComponents(); }, std::shared_ptr<host::VBComponents>());
    // When the component collection cannot be read, the count is 0 and no facts are gathered.
    const long lCount = components ? code::GuardedRead([&] { return components->Count(); }, 0L) : 0;
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        code::GuardedCall([&] {
            const auto module = components->Item(lIndex)->CodeModule();
            if (!module) return;
            const long lLines = module->CountOfLines();
            // Modules without lines are skipped before their text is read.
            if (lLines <= 0) return;
            AddModuleFacts(module->Lines(1, lLines), module->CountOfDeclarationLines(), facts);
        });
    }
    return facts;
}

}  // namespace vantix::operations
