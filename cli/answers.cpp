#include "cli/answers.h"

#include <nlohmann/json.hpp>

#include "cli/session.h"
#include "platform/file_io.h"
#include "platform/text_case.h"
#include "platform/user_interface.h"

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

Answers ReadAnswersFile(const std::string& path) {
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
        } else if (key == "forms" || key == "inputs") {
            // No command that exec can run shows a dialog other than a message box or a file
            // dialog yet; an answer for one would silently go unused.
            if (!value.is_object()) throw UsageError(path + ": \"" + key + "\" must be an object");
            if (!value.empty())
                throw UsageError(path + ": \"" + key + "\": " + value.begin().key() +
                                 ": no command exec can run shows this dialog (answerable dialogs: none yet)");
        } else {
            throw UsageError(path + ": unknown key \"" + key + "\" (allowed: messages, forms, inputs)");
        }
    }
    return answers;
}

}  // namespace vantix::cli
