/*
 * Breaks a single-line Public declaration into name, qualifier, type, comment and spacing. It also
 * rebuilds the declaration as a Private member so that " As " stays in the same column.
 */
#include "generate/convert_variable/public_variable.h"

#include <vector>

#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::generate {

std::optional<PublicVariable> ReadPublicVariable(const std::string& sLine) {
    const std::string trimmed(platform::Trim(sLine));
    const std::string codePart = code::sRemoveComment(trimmed);
    PublicVariable variable;
    // The comment is whatever follows the code part of the trimmed line.
    variable.comment = std::string(platform::Trim(trimmed.substr(codePart.size())));
    // Counts the blanks between the last code character and the comment.
    variable.commentSpaces = static_cast<long>(codePart.size() - platform::TrimRight(codePart).size());
    // The line is split on single blanks, so each extra blank gives an empty word. For "Public x
    // As Long" the words are Public, x, "", As, Long, so n is 5.
    const std::vector<std::string> words = code::SplitText(std::string(platform::Trim(codePart)), " ");
    const std::size_t n = words.size();
    if (n < 3) return std::nullopt;
    // Requiring "As" just before the last word also rejects "As New T", where the word before the
    // last is "New".
    if (!platform::bEqualsIgnoreCase1252(words[n - 2], "As")) return std::nullopt;
    if (!platform::bEqualsIgnoreCase1252(words[0], "Public")) return std::nullopt;
    if (platform::bEqualsIgnoreCase1252(words[1], "WithEvents")) return std::nullopt;
    // Several variables on one line, or a name with bounds ("a(1 To 3)"), have no one property.
    if (codePart.find(',') != std::string::npos) return std::nullopt;
    variable.name = words[1];
    const std::size_t paren = variable.name.find('(');
    // A parenthesis is allowed only as a final "()": "a()" passes, while "a(3)" and "a(" do not.
    if (paren != std::string::npos && (paren + 2 != variable.name.size() || variable.name.back() != ')'))
        return std::nullopt;
    const std::string& type = words[n - 1];
    const std::size_t dot = type.find('.');
    if (dot == std::string::npos) {
        variable.type = type;
    } else {
        variable.qualifier = type.substr(0, dot);
        variable.type = type.substr(dot + 1);
    }
    // The empty words all lie between the name and "As", so there are n - 4 extra blanks. In the
    // example above that gives 1.
    variable.memberSpaces = n >= 5 ? static_cast<long>(n - 1) - 3 : 0;
    return variable;
}

std::string sBuildConvertedDeclaration(const PublicVariable& variable, const std::string& sMemberVariable) {
    long spaces = 0;
    if (variable.memberSpaces > 0) {
        // "Public " is 7 characters and "Private " is 8, so " As " keeps its column when spaces =
        // memberSpaces + name - member - 1. For name "Count", member "mCount" and 3 extra blanks:
        // 3 + 5 - 6 - 1 = 1.
        spaces = variable.memberSpaces + static_cast<long>(variable.name.size()) + 6 -
                 static_cast<long>(sMemberVariable.size()) - 7;
        if (spaces < 0) spaces = 0;
    }
    std::string declaration = "Private " + sMemberVariable + std::string(static_cast<std::size_t>(spaces), ' ') +
                              " As " + (variable.qualifier.empty() ? "" : variable.qualifier + ".") + variable.type;
    if (!variable.comment.empty())
        declaration += std::string(static_cast<std::size_t>(variable.commentSpaces), ' ') + " " + variable.comment;
    return declaration;
}

}  // namespace vantix::generate
