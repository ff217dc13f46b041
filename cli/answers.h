#pragma once
// The answers file of `vantix exec`: a JSON object whose "messages" list answers the message
// boxes in the order they appear, by the English name of a button ("Yes", "No", "OK", "Cancel",
// "Abort", "Retry", "Ignore", in any letter case), and whose "forms" object answers the dialogs:
// for each model name a list, one entry per show, of {"page": page, "fields": {name: value},
// "click": button}. A check box or option button takes true or false; a text box, combo box or list
// box its text; a list view a row (the text of its key column, the first
// unless the list names another, or its number from 1), a list of rows (the
// selection), or an object of steps taken in order: "select" rows, "checked" rows (every other row
// unticked), "order" (every row once), "move" ("up", "down", "page up", "page down", "top",
// "bottom", or a list of them), "drop" (the row number the selection is dropped before), "sort"
// (a column's header), "activate" (a row, as a double click). A label takes nothing.
// Its "files" list answers the open and save file dialogs in order, with a path (null cancels
// that dialog).

#include <deque>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/form_surface.h"
#include "platform/platform.h"

namespace vantix::cli {

// One show of a dialog: its fields set in the file's order, then a click (empty: its cancel button).
struct FormAnswer {
    std::string page;  // script name of the page chosen first; empty: the page stays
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
Answers ReadAnswersFile(const std::string& path, platform::Platform& platform, const localization::Texts& texts);

// One show of a dialog from its entry in the file, checked against its surface; where names the
// entry for messages. What depends on the model's state then (a list's rows) is checked as it shows,
// and so are the names of fields of kind fieldsOnShow that a dialog makes only as it shows.
FormAnswer ReadFormAnswer(const nlohmann::ordered_json& entry, platform::FormSurface& surface, const std::string& where,
                          std::optional<platform::FieldKind> fieldsOnShow = std::nullopt);

// The names of a dialog's fields, as messages list what is allowed.
std::string sFieldNames(const platform::FormSurface& surface);

// exec --fields: the pages, fields (kind, traits, frame, page) and buttons an answers file can give
// a dialog, as lines or as JSON.
void PrintFormFields(const platform::FormSurface& surface, bool asJson, std::ostream& out);

// The English name of a button's answer ("Yes" for vbYes), and the answer of a name (0: none).
std::string sButtonName(int answer);
int ButtonOfName(const std::string& name);
// The buttons of a message-box style by name, "Yes/No".
std::string sButtonNames(const std::vector<int>& answers);

}  // namespace vantix::cli
