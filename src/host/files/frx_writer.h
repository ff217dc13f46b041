#pragma once
// Writes a UserForm's .frx for a changed set of controls: the form's own properties and every
// stored property of each control are carried over from the records the controls were read (or
// copied) with; names, parents, positions and tab order come from the controls themselves.

#include <string>
#include <string_view>
#include <vector>

#include "host/files/frx_reader.h"

namespace vantix::host::files {

// `original` is the form's current .frx with its blob at `offset`; `controls` are the form's
// controls in designer order (a container before what it holds), positions in HIMETRIC, each with
// a `record` from ReadFrx. A control copied from another form keeps its id unless the form already
// uses it, and takes the next free tab index when its own is taken. Throws FormatError naming the
// control for a control without a record, a duplicate name, or a parent that is not a container
// listed before it; nothing is written then.
std::string WriteFrx(std::string_view original, std::size_t offset, const std::vector<FrxControl>& controls);

}  // namespace vantix::host::files
