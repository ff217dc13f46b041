#include "cli/console_form_host.h"

#include <algorithm>
#include <ostream>

#include "cli/session.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

void ConsoleFormHost::Show(platform::FormSurface& surface, platform::Modality) {
    if (!printing) {
        surface.Cancel();
        return;
    }
    err << "vantix: dialog: " << surface.form;
    auto queue = answers.find(surface.form);
    FormAnswer answer;
    if (queue != answers.end() && !queue->second.empty()) {
        answer = std::move(queue->second.front());
        queue->second.pop_front();
    }
    if (answer.click.empty())
        for (const platform::FormButton& button : surface.buttons)
            if (button.isCancel) answer.click = button.name;
    Apply(surface, answer);
    records.push_back({{"form", surface.form}, {"fields", answer.fields}, {"click", answer.click}});
}

void ConsoleFormHost::Apply(platform::FormSurface& surface, const FormAnswer& answer) {
    for (const auto& [name, value] : answer.fields.items()) {
        platform::FormField* field = surface.Field(name);
        if (!field) Refuse(surface.form + " has no field \"" + name + "\"");
        if (field->enabled && !field->enabled()) Refuse(surface.form + ": \"" + field->name + "\" is disabled");
        err << "; " << field->name << " = " << value.dump();
        if (value.is_boolean()) {
            if (field->setValue) field->setValue(value.get<bool>());
            continue;
        }
        const std::optional<std::string> converted = platform::FromUtf8(value.get<std::string>());
        if (!converted)
            Refuse(surface.form + ": " + value.dump() + " for \"" + field->name +
                   "\" holds characters the editor's code page (Windows-1252) lacks");
        const std::string& text = *converted;
        if (field->kind == platform::FieldKind::ListBox && field->entries) {
            const std::vector<std::string> entries = field->entries();
            if (std::find(entries.begin(), entries.end(), text) == entries.end())
                Refuse(surface.form + ": " + value.dump() + " is not an entry of \"" + field->name + "\"");
        }
        if (field->setText) field->setText(text);
    }
    platform::FormButton* button = surface.Button(answer.click);
    if (!button) {
        err << "; closed\n";
        return;
    }
    if (button->enabled && !button->enabled())
        Refuse(surface.form + ": the button \"" + button->name + "\" is disabled");
    err << "; click: " << button->name << '\n';
    if (button->click) button->click();
}

std::vector<std::string> ConsoleFormHost::UnusedAnswers() const {
    std::vector<std::string> unused;
    for (const auto& [form, queue] : answers) unused.insert(unused.end(), queue.size(), form);
    return unused;
}

void ConsoleFormHost::Refuse(const std::string& message) {
    err << '\n';
    refusal = "exec: answers file: " + message;
    throw UsageError(refusal);
}

}  // namespace vantix::cli
