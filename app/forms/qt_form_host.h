#pragma once
// The desktop editor's form host: each dialog model is drawn by a FormDialog, modal dialogs run
// until the model closes them, modeless ones stay open over the active window until it hides them.

#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "app/forms/form_dialog.h"
#include "platform/form_surface.h"

class QWidget;

namespace vantix::app {

class ScreenshotMode;

class QtFormHost : public platform::FormHost {
public:
    QtFormHost() = default;
    ~QtFormHost() override;
    QtFormHost(const QtFormHost&) = delete;
    QtFormHost& operator=(const QtFormHost&) = delete;

    void Show(platform::FormSurface& surface, platform::Modality modality) override;
    void Hide(const std::string& form) override;

    // From now on modal dialogs (and modeless ones it has answers for) are drawn and answered by
    // mode (null: the user).
    void SetScreenshotMode(ScreenshotMode* mode) { screenshot = mode; }

    // The modeless dialog shown for a form, if it is open.
    FormDialog* OpenDialog(const std::string& form) const;
    // Runs after each click in a modeless dialog, so that what the click wrote (Add Procedure's
    // Add, the MsgBox assistant's Insert) shows in the windows behind it; null: nothing runs.
    void SetAfterModelessClick(std::function<void()> refresh) { afterModelessClick = std::move(refresh); }

private:
    std::map<std::string, QPointer<FormDialog>> modeless;
    ScreenshotMode* screenshot = nullptr;
    std::function<void()> afterModelessClick;
};

}  // namespace vantix::app
