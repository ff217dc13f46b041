#pragma once
// The answers file of `vantix exec`: a JSON object whose "messages" list answers the message
// boxes in the order they appear, by the English name of a button ("Yes", "No", "OK", "Cancel",
// "Abort", "Retry", "Ignore", in any letter case), and whose "forms" object answers the dialogs:
// for each model name a list, one entry per show, of {"fields": {name: value}, "click": button};
// and whose "files" list answers the open and save file dialogs in order, with a path (null
// cancels that dialog).

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantix::cli {

// One show of a dialog: its fields set in the file's order, then a click (empty: its cancel button).
struct FormAnswer {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    std::string click;
};

struct Answers {
    std::deque<int> messages;  // VbMsgBoxResult answers, in order
    // By the model name as the add-in spells it.
    std::map<std::string, std::deque<FormAnswer>> forms;
    std::vector<std::optional<std::string>> files;  // absolute paths; nothing cancels
};

// Reads and checks the file against the dialogs the add-in shows; UsageError naming the file and
// what is wrong (an unknown key, button, form or field, a value of the wrong kind, text that is
// not JSON) with what is allowed there.
Answers ReadAnswersFile(const std::string& path, platform::Platform& platform);

// The English name of a button's answer ("Yes" for vbYes), and the answer of a name (0: none).
std::string sButtonName(int answer);
int ButtonOfName(const std::string& name);
// The buttons of a message-box style by name, "Yes/No".
std::string sButtonNames(const std::vector<int>& answers);

}  // namespace vantix::cli
