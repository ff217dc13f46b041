#pragma once
// The text of a new property, function or sub as the Add Procedure dialog writes it. Line breaks
// are CR LF; body lines are indented with one tab.

#include <string>

namespace vantix::generate {

enum class NewProcedureKind { Property, Function, Sub };

struct NewProcedure {
    NewProcedureKind kind = NewProcedureKind::Property;
    std::string scope = "Public";  // "Public", "Friend" or "Private"
    std::string name;              // without the array mark
    bool isArray = false;          // the name was written with "()" (properties only)
    std::string type;              // with its library qualifier when there is one
    std::string typePrefix;
    bool valueType = true;  // false: an object, assigned with Set, written by Property Set
    bool get = true;
    bool letSet = true;
    std::string memberVariable;  // "" for none
    // Every line break already followed by the indentation of further lines; "" for none.
    std::string arguments;
    std::string resultSuffix;  // "" for none
};

// The whole text, without a final line break.
std::string sBuildProcedureText(const NewProcedure& procedure);

// The declaration "Private M As T" of the member variable.
std::string sBuildMemberDeclaration(const NewProcedure& procedure);

// The arguments as typed, each line break preceded by the continuation " _" (added when missing)
// and followed by lTabWidth spaces.
std::string sIndentArguments(const std::string& sArguments, long lTabWidth);

}  // namespace vantix::generate
