#pragma once
// The add-in names keys by their Windows virtual-key codes (65 'A', 112 F1, 46 Delete); Qt by
// Qt::Key. Both directions come from one table.

namespace vantix::app {

// 0 for a key the table lacks.
int QtKeyOf(int virtualKey);
int VirtualKeyOf(int qtKey);

}  // namespace vantix::app
