#include "cli/answers.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/session.h"
#include "platform/file_io.h"
#include "platform/text_case.h"
#include "platform/user_interface.h"
#include "shell/form_catalog.h"

namespace vantix::cli {
namespace {

struct ButtonName {
    int answer;
    const char* name;
};

constexpr ButtonName kButtonNames[] = {
    {platform::vbOK, "OK"},       {platform::vbCancel, "Cancel"}, {platform::vbAbort, "Abort"},
    {platform::vbRetry, "Retry"}, {platform::vbIgnore, "Ignore"}, {platform::vbYes, "Yes"},
    {platform::vbNo, "No"},
};

std::string sAllButtonNames() {
    std::string names;
    for (const ButtonName& button : kButtonNames) names += (names.empty() ? "" : ", ") + std::string(button.name);
    return names;
}

std::string sJoin(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string sFieldNames(const platform::FormSurface& surface) {
    std::vector<std::string> names;
    for (const platform::FormField& field : surface.fields) names.push_back(field.name);
    return sJoin(names);
}

std::string sButtonNames(const platform::FormSurface& surface) {
    std::vector<std::string> names;
    for (const platform::FormButton& button : surface.buttons) names.push_back(button.name);
    return sJoin(names);
}

bool bTakesTruth(platform::FieldKind kind) {
    return kind == platform::FieldKind::CheckBox || kind == platform::FieldKind::OptionButton;
}

// One entry of a form's list; where names the entry for messages.
FormAnswer ReadFormAnswer(const nlohmann::json& entry, platform::FormSurface& surface, const std::string& where) {
    if (!entry.is_object()) throw UsageError(where + " must be an object: {\"fields\": {...}, \"click\": BUTTON}");
    FormAnswer answer;
    for (const auto& [key, value] : entry.items()) {
        if (key == "click") {
            const platform::FormButton* button = value.is_string() ? surface.Button(value.get<std::string>()) : nullptr;
            if (!button)
                throw UsageError(where + ": \"click\": " + value.dump() + " is not a button of " + surface.form +
                                 " (buttons: " + sButtonNames(surface) + ")");
            answer.click = button->name;
        } else if (key == "fields") {
            if (!value.is_object()) throw UsageError(where + ": \"fields\" must be an object");
            for (const auto& [name, fieldValue] : value.items()) {
                const platform::FormField* field = surface.Field(name);
                if (!field)
                    throw UsageError(where + ": " + surface.form + " has no field \"" + name +
                                     "\" (fields: " + sFieldNames(surface) + ")");
                if (bTakesTruth(field->kind) ? !fieldValue.is_boolean() : !fieldValue.is_string())
                    throw UsageError(where + ": \"" + field->name + "\" is a " + sFieldKindName(field->kind) +
                                     ": it takes " + (bTakesTruth(field->kind) ? "true or false" : "text") + ", not " +
                                     fieldValue.dump());
                answer.fields[field->name] = fieldValue;
            }
        } else {
            throw UsageError(where + ": unknown key \"" + key + "\" (allowed: fields, click)");
        }
    }
    return answer;
}

void ReadForms(const nlohmann::json& forms, const std::string& path, platform::Platform& platform, Answers& answers) {
    if (!forms.is_object()) throw UsageError(path + ": \"forms\" must be an object");
    for (const auto& [name, entries] : forms.items()) {
        std::optional<shell::FormDescription> description = shell::DescribeForm(name, platform);
        if (!description)
            throw UsageError(path + ": \"forms\": no command shows a dialog named " + name +
                             " (dialogs: " + sJoin(shell::HostedFormNames()) + ")");
        const std::string form = description->surface.form;
        if (!entries.is_array())
            throw UsageError(path + ": \"forms\": " + form + " must be a list, one entry per show");
        for (std::size_t i = 0; i < entries.size(); ++i)
            answers.forms[form].push_back(ReadFormAnswer(
                entries[i], description->surface, path + ": \"forms\": " + form + " entry " + std::to_string(i + 1)));
    }
}

}  // namespace

std::string sButtonName(int answer) {
    for (const ButtonName& button : kButtonNames)
        if (button.answer == answer) return button.name;
    return std::to_string(answer);
}

int ButtonOfName(const std::string& name) {
    for (const ButtonName& button : kButtonNames)
        if (platform::bEqualsIgnoreCase1252(name, button.name)) return button.answer;
    return 0;
}

std::string sButtonNames(const std::vector<int>& answers) {
    std::string names;
    for (int answer : answers) names += (names.empty() ? "" : "/") + sButtonName(answer);
    return names;
}

Answers ReadAnswersFile(const std::string& path, platform::Platform& platform) {
    std::string text;
    platform::FileError error;
    if (!platform::ReadWholeFile(path, text, &error))
        throw UsageError(path + ": the answers file cannot be read: " + error.description);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw UsageError(path + ": the answers file is not a JSON object");
    Answers answers;
    for (const auto& [key, value] : document.items()) {
        if (key == "messages") {
            if (!value.is_array()) throw UsageError(path + ": \"messages\" must be a list of button names");
            for (const auto& entry : value) {
                const int answer = entry.is_string() ? ButtonOfName(entry.get<std::string>()) : 0;
                if (answer == 0)
                    throw UsageError(path + ": \"messages\": " + entry.dump() +
                                     " is not a button name (allowed: " + sAllButtonNames() + ")");
                answers.messages.push_back(answer);
            }
        } else if (key == "forms") {
            ReadForms(value, path, platform, answers);
        } else if (key == "files") {
            if (!value.is_array()) throw UsageError(path + ": \"files\" must be a list of file paths (null cancels)");
            for (const auto& entry : value) {
                if (entry.is_null()) {
                    answers.files.emplace_back();
                } else if (entry.is_string() && !entry.get<std::string>().empty()) {
                    answers.files.emplace_back(std::filesystem::absolute(entry.get<std::string>()).string());
                } else {
                    throw UsageError(path + ": \"files\": " + entry.dump() + " is not a file path (or null)");
                }
            }
        } else if (key == "inputs") {
            // The values dialog of template variables belongs to code templates, which exec cannot
            // run yet; an answer for it would silently go unused.
            if (!value.is_object()) throw UsageError(path + ": \"inputs\" must be an object");
            if (!value.empty())
                throw UsageError(path + ": \"inputs\": " + value.begin().key() +
                                 ": no command exec can run asks for template variables yet");
        } else {
            throw UsageError(path + ": unknown key \"" + key + "\" (allowed: messages, forms, files, inputs)");
        }
    }
    return answers;
}

}  // namespace vantix::cli
