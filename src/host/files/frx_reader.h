#pragma once
// Reads the controls of a UserForm from its .frx binary: a short header followed by an OLE
// compound file holding the Forms control records. Controls come in designer order, each
// container's children right after it. A damaged file throws FormatError with a clear cause.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/cfb_reader.h"

namespace vantix::host::files {

struct FrxControl {
    std::string name;
    // MSForms class name, or the control's CLSID in upper case with braces for other ActiveX controls.
    std::string className;
    std::string parentName;              // "" for the form itself
    std::optional<std::string> caption;  // none for classes without a caption
    int tabIndex = -1;
    // In HIMETRIC (hundredths of a millimetre) as stored, inside the parent; a size the record
    // does not hold (ActiveX controls, tab strips, spin buttons, scroll bars, images) stays 0.
    long left = 0, top = 0, width = 0, height = 0;
    // The control as stored (its records and storage), opaque: what WriteFrx writes and what a copy
    // of the control carries to another form. "" for a control that did not come from a binary.
    std::string record{};
};

struct FrxForm {
    std::optional<std::string> caption;  // the form's own caption when the binary stores one
    long width = 0, height = 0;          // the form's displayed size in HIMETRIC, 0 when not stored
    std::vector<FrxControl> controls;
    std::string record{};  // the form's own storage without its controls, opaque
};

// `bytes` is the whole .frx file; the form's blob starts at `offset` (the number after the colon of
// OleObjectBlob in the .frm).
FrxForm ReadFrx(std::string_view bytes, std::size_t offset = 0);

// Points, the unit the designer's controls report, from the binary's HIMETRIC.
double HimetricToPoints(long himetric);

}  // namespace vantix::host::files
