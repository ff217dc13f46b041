/*
 * Translates between the add-in's message-box style and answer numbers and QMessageBox settings.
 * One table, kButtons, pairs each answer with a standard button and serves lookups in both
 * directions. IconOf reads the icon part of the style, and MakeMessageBox builds a box from the
 * button set and default answer that HeadlessUserInterface derives from the style.
 */
#include "app/platform/message_box_style.h"

#include <array>
#include <utility>

#include "app/text_bridge.h"
#include "platform/headless_user_interface.h"

namespace vantix::app {

namespace {

// Lookups scan this table in order and take the first match in either direction.
constexpr std::array<std::pair<int, QMessageBox::StandardButton>, 7> kButtons{{
    {platform::vbOK, QMessageBox::Ok},
    {platform::vbCancel, QMessageBox::Cancel},
    {platform::vbAbort, QMessageBox::Abort},
    {platform::vbRetry, QMessageBox::Retry},
    {platform::vbIgnore, QMessageBox::Ignore},
    {platform::vbYes, QMessageBox::Yes},
    {platform::vbNo, QMessageBox::No},
}};

constexpr int kIconMask = 0x70;

QMessageBox::Icon IconOf(int style) {
    // The mask keeps only the bits the icon cases compare against; any other value gives no icon.
    switch (style & kIconMask) {
    case platform::vbCritical: return QMessageBox::Critical;
    case platform::vbQuestion: return QMessageBox::Question;
    case platform::vbExclamation: return QMessageBox::Warning;
    case platform::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int AnswerOf(QMessageBox::StandardButton button) {
    for (const auto& [answer, standard] : kButtons)
        if (standard == button) return answer;
    // A button not in the table, such as NoButton from a box closed by its title bar, answers
    // vbCancel.
    return platform::vbCancel;
}

QMessageBox::StandardButton ButtonOf(int answer) {
    for (const auto& [number, standard] : kButtons)
        if (number == answer) return standard;
    // An answer with no standard button gives NoButton.
    return QMessageBox::NoButton;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& prompt, int style, const std::string& title,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(ToQt(title));
    // CRLF line breaks become LF, so Qt shows no stray carriage returns.
    box->setText(ToQt(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setIcon(IconOf(style));
    // Qt orders the buttons by the desktop's convention; the set is the style's.
    for (int answer : platform::HeadlessUserInterface::StyleButtons(style)) box->addButton(ButtonOf(answer));
    box->setDefaultButton(ButtonOf(platform::HeadlessUserInterface::DefaultButtonAnswer(style)));
    // Escape maps to Cancel only when the style put a Cancel button in the box.
    if (box->button(QMessageBox::Cancel)) box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

}  // namespace vantix::app
