#pragma once
// What a statement declares, read as the editor reads code that it has not re-cased: keywords in
// any letter case, any run of blanks between words, ":" between statements, and a name's
// type-declaration character belonging to its type. The texts themselves are never changed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantix::code {

enum class eDeclaredKind { Variable, Constant, Declare, Enum, Type };

struct DeclaredName {
    eDeclaredKind eKind = eDeclaredKind::Variable;
    std::string sName;      // without type character, dimensions or type
    bool bPrivate = false;  // visible only in its module (or procedure)
};

// The names one statement (without its comment) declares. At module level: variables of Dim,
// Private, Public and Global, constants, Declare, Enum and Type; in a procedure: variables of Dim
// and Static, and constants. Every other statement declares nothing.
std::vector<DeclaredName> colGetDeclaredNames(std::string_view statement, bool moduleLevel);

// True when the statement is the header of a procedure, an event or an external declaration.
bool bIsProcedureHeader(std::string_view statement);

// The statements of a line of code as [begin, end) spans: ":" outside string literals ends one
// (":=" names an argument), a comment mark or a Rem outside them ends the code, and then
// commentFollows is set. A line without code gives one empty span.
std::vector<std::pair<std::size_t, std::size_t>> colGetStatementSpans(std::string_view code, bool& commentFollows);

// The name at the start of the text: a letter, then letters, digits and "_"; "" otherwise.
std::string_view svLeadingName(std::string_view sText);

}  // namespace vantix::code
