#pragma once
// Reading a "Public name As type" line for its conversion into a property, and the declaration of
// the private member variable that replaces it.

#include <optional>
#include <string>

namespace vantix::generate {

struct PublicVariable {
    std::string name;        // the second word; an array keeps its "()"
    std::string qualifier;   // the library before a "." of the type, "" for none
    std::string type;        // without its qualifier
    std::string comment;     // from the apostrophe on, "" for none
    long commentSpaces = 0;  // blanks between the code and the blank before the comment
    long memberSpaces = 0;   // extra blanks between the name and "As"
};

// Nothing when the line is not one Public variable declared "As" a type: also for WithEvents, As
// New, several variables, and a name with parentheses other than a final "()".
std::optional<PublicVariable> ReadPublicVariable(const std::string& sLine);

// "Private M As T" keeping the " As " column when the new name fits, then the comment.
std::string sBuildConvertedDeclaration(const PublicVariable& variable, const std::string& sMemberVariable);

}  // namespace vantix::generate
