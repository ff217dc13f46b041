#pragma once
// The command line's form host: each dialog the add-in shows is printed on stderr and answered
// from the answers `exec` was given (fields set in order, then a click), else closed with its
// cancel button. Passwords are printed masked.

#include <deque>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/answers.h"
#include "platform/form_surface.h"

namespace vantix::cli {

class ConsoleFormHost : public platform::FormHost {
public:
    explicit ConsoleFormHost(std::ostream& err) : err(err) {}
    // From now on each dialog is printed and answered; before, dialogs are cancelled silently.
    void SetAnswers(std::map<std::string, std::deque<FormAnswer>> answers) {
        this->answers = std::move(answers);
        printing = true;
    }

    void Show(platform::FormSurface& surface, platform::Modality modality) override;
    void Hide(const std::string&) override {}

    // {"form", "page" (when answered), "fields", "click"} for each show, in order; passwords masked.
    const nlohmann::ordered_json& Records() const { return records; }
    // An answer the dialog could not take (a disabled control, a value not in a list), should the
    // add-in have caught the error thrown for it.
    const std::string& Refusal() const { return refusal; }
    // The forms with answers no show took, one entry per unused answer.
    std::vector<std::string> UnusedAnswers() const;

private:
    // Prints the dialog and takes its next answer (else its cancel button).
    void AnswerOnce(platform::FormSurface& surface);
    bool bHasAnswer(const std::string& form) const;
    void Apply(platform::FormSurface& surface, const FormAnswer& answer);
    void ApplyList(platform::FormSurface& surface, platform::FormField& field, const nlohmann::ordered_json& value);
    // A text answer in the editor's code page; a row by its key cell or number from 1; rows ascending.
    std::string Text(const platform::FormSurface& surface, const platform::FormField& field,
                     const nlohmann::ordered_json& value);
    int Row(const platform::FormSurface& surface, const platform::FormField& field,
            const nlohmann::ordered_json& reference);
    std::vector<int> Rows(const platform::FormSurface& surface, const platform::FormField& field,
                          const nlohmann::ordered_json& references);
    [[noreturn]] void Refuse(const std::string& message);

    std::ostream& err;
    bool printing = false;
    std::map<std::string, std::deque<FormAnswer>> answers;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    std::string refusal;
};

}  // namespace vantix::cli
