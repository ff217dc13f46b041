#pragma once
// Copies the selected controls of a form designer together with their event procedures, and pastes
// both into another form: the controls through the editor's own Copy and the designer's paste, the
// procedures by adding them to the target form's code.

#include <memory>
#include <string>
#include <vector>

#include "host/designer.h"

namespace vantix::shell {

class Vantix;

class ControlsWithCode {
public:
    explicit ControlsWithCode(Vantix& objVantix) : m_objVantix(objVantix) {}

    void CopyControlWithCode();
    void PasteControlWithCode();

    const std::string& sCopiedCode() const { return m_sCopiedCode; }
    const std::string& sCopySource() const { return m_sCopySource; }

    // The names of the controls that count as selected, in the designer's order: a selected control
    // that is not a container holding another selected control, and everything inside such a control.
    static std::vector<std::string> SelectedControlNames(host::Designer& designer);

private:
    // The designer of the selected component while commands are enabled, else nothing.
    std::shared_ptr<host::Designer> objActiveDesigner();

    Vantix& m_objVantix;
    std::string m_sCopiedCode;
    std::string m_sCopySource;
};

}  // namespace vantix::shell
