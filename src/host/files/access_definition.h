#pragma once
// Access keeps a form's or report's design apart from its code: in a repository the design is the
// text Access writes for it ("Version =20", "Begin Form", nested "Begin CommandButton" blocks with
// "Name =\"cmdOk\"" ...), in a file beside the class module that holds the code. The definition is
// read for the names of its controls and sections, never written.

#include <string>
#include <string_view>
#include <vector>

#include "host/files/frx_reader.h"

namespace vantix::host::files {

// File name endings that may hold such a definition (".txt" only when its text is one).
bool IsAccessDefinitionExtension(std::string_view extension);

struct AccessDefinition {
    bool report = false;               // "Begin Report" rather than "Begin Form"
    std::vector<FrxControl> controls;  // named controls and sections, in file order; sizes in HIMETRIC
};

// Reads a definition from its bytes: UTF-8 with or without a byte-order mark, Windows-1252, or
// UTF-16 with its byte-order mark. Throws NotAComponentFile for text that is not a form or report
// definition, and for one whose blocks do not close (the message names the line).
AccessDefinition ParseAccessDefinition(std::string_view bytes);

// The component names a definition of the file stem `stem` belongs to: the stem itself, and the
// names Access gives the code behind it ("Form_" or "Report_" and the stem).
bool IsAccessDefinitionOf(std::string_view stem, std::string_view componentName);

}  // namespace vantix::host::files
