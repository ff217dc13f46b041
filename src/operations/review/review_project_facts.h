#pragma once
// What the source code review must know about a whole project before it judges one module: the
// classes other modules implement (their procedures are a contract, whose parameters nobody has
// to use), and the procedures started by their name in a string (Application.Run "Name",
// Application.OnTime, CallByName, a control's OnAction), which nothing calls in the code.

#include <set>
#include <string>
#include <string_view>

#include "host/vbe.h"

namespace vantix::operations {

struct ReviewProjectFacts {
    std::set<std::string> implemented;  // upper-cased class names named by an Implements statement
    std::set<std::string> runByName;    // upper-cased string literals that may name a procedure

    bool bIsImplemented(const std::string& sClass) const;
    // True when sProcedure of sComponent is named by such a string, alone or as "Component.Procedure".
    bool bIsRunByName(const std::string& sComponent, const std::string& sProcedure) const;
};

// One pass over the text of every module of the project.
ReviewProjectFacts GatherReviewProjectFacts(host::VBProject& objProject);

// Adds to r_facts what one module's text (lines joined by any line ends) holds; lDeclarationLines
// is the number of lines of its declarations section.
void AddModuleFacts(std::string_view sText, long lDeclarationLines, ReviewProjectFacts& r_facts);

}  // namespace vantix::operations
