/*
 * Reads a JSON answers file that supplies, in order, the replies to the message boxes, dialogs and
 * file pickers of a command run without a user; it also lists a dialog's controls. ReadAnswersFile
 * checks each top-level key and hands forms to ReadForms. ReadForms asks shell::DescribeForm for
 * each named dialog's surface and passes each entry to ReadFormAnswer, which matches pages, fields
 * and buttons against that surface and checks each value's shape by the field's kind. Every
 * mismatch throws UsageError naming the file, the entry and the allowed values. kButtonNames maps
 * message-box answers to button names in both directions, and PrintFormFields prints a surface as
 * tab-separated text or JSON.
 */
#include "cli/answers.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/session.h"
#include "platform/file_io.h"
#include "platform/form_surface.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/form_catalog.h"

namespace vantix::cli {

// Ordered: the file's order is the order in which fields are set and a list's steps are taken.
using Json = nlohmann::ordered_json;

namespace {

// Pairs a message-box answer with its button name; kButtonNames is searched in both directions,
// and its order is the order of names in messages.
struct ButtonName {
    int answer;
    const char* name;
};

constexpr ButtonName kButtonNames[] = {
    {platform::vbOK, "OK"},       {platform::vbCancel, "Cancel"}, {platform::vbAbort, "Abort"},
    {platform::vbRetry, "Retry"}, {platform::vbIgnore, "Ignore"}, {platform::vbYes, "Yes"},
    {platform::vbNo, "No"},
};

// Lists every button name, giving "OK, Cancel, Abort, Retry, Ignore, Yes, No" for the error about
// an unknown message answer.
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

std::string sButtonNames(const platform::FormSurface& surface) {
    std::vector<std::string> names;
    for (const platform::FormButton& button : surface.buttons) names.push_back(button.name);
    return sJoin(names);
}

// Check boxes and option buttons take true or false; every other kind except labels and list views
// takes text.
bool bTakesTruth(platform::FieldKind kind) {
    return kind == platform::FieldKind::CheckBox || kind == platform::FieldKind::OptionButton;
}

// A row is named by its key column's text or by its number counted from 1, so 0, negatives,
// fractions and booleans are rejected.
bool bRowReference(const Json& value) {
    return value.is_string() || (value.is_number_integer() && value.get<long long>() >= 1);
}

// An empty array passes, because the loop finds no element to reject.
bool bRowList(const Json& value) {
    if (!value.is_array()) return false;
    for (const auto& row : value)
        if (!bRowReference(row)) return false;
    return true;
}

constexpr const char* kRowHelp = "a row is its key column's text or its number from 1";

// The value of a list view: a row, a list of rows (the selection), or an object of steps taken in
// its order. Rows are matched when the dialog shows, as its rows are the model's then.
void CheckListValue(const Json& value, const platform::FormField& field, const std::string& where) {
    const std::string prefix = where + ": \"" + field.name + "\" is a list view: ";
    // A lone row reference needs no further check here.
    if (bRowReference(value)) return;
    if (value.is_array()) {
        if (!bRowList(value)) throw UsageError(prefix + "its selection is a list of rows (" + kRowHelp + ")");
        // A single-select list view accepts [] or a one-row list such as ["a"], but not ["a",
        // "b"].
        if (!field.multiSelect && value.size() > 1)
            throw UsageError(prefix + "it selects one row at a time, not " + value.dump());
        return;
    }
    if (!value.is_object())
        throw UsageError(prefix + "it takes a row, a list of rows or an object of steps (" + kRowHelp + "), not " +
                         value.dump());
    // Each key is a step. Only its argument's shape and the field's abilities are checked, and an
    // unknown key rejects the whole entry.
    for (const auto& [step, argument] : value.items()) {
        auto require = [&](bool allowed, const std::string& what) {
            if (!allowed) throw UsageError(prefix + "\"" + step + "\": " + what);
        };
        if (step == "select") {
            require(bRowReference(argument) || bRowList(argument),
                    std::string("takes a row or a list of rows (") + kRowHelp + ")");
            // This is the same one-row rule as the array form: a single-select view takes a row or
            // a list of at most one.
            require(field.multiSelect || !argument.is_array() || argument.size() <= 1, "it selects one row at a time");
        } else if (step == "checked") {
            // Ticking needs both check boxes and a setter for them on the field.
            require(field.checkBoxes && field.setChecked, "its rows have no check boxes");
            require(bRowList(argument), std::string("takes the list of the rows to tick (") + kRowHelp + ")");
        } else if (step == "order") {
            require(static_cast<bool>(field.moveTo), "its rows cannot be moved");
            require(bRowList(argument), std::string("takes every row once, in the new order (") + kRowHelp + ")");
        } else if (step == "move") {
            require(static_cast<bool>(field.move), "its rows cannot be moved");
            // A single move is wrapped into a one-element list, so "up" and ["up", "top"] pass
            // through the same loop of ListMoveOfName lookups.
            const Json moves = argument.is_array() ? argument : Json::array({argument});
            for (const auto& move : moves)
                require(
                    move.is_string() && platform::ListMoveOfName(move.get<std::string>()),
                    "takes a move or a list of moves (up, down, page up, page down, top, bottom), not " + move.dump());
        } else if (step == "drop") {
            require(static_cast<bool>(field.moveTo), "its rows cannot be moved");
            // Only the lower bound of 1 is checked here; the message allows up to the row count +
            // 1 for a drop at the end.
            require(argument.is_number_integer() && argument.get<long long>() >= 1,
                    "takes the row number the selected rows are dropped before (the row count + 1: at the end)");
        } else if (step == "sort") {
            require(static_cast<bool>(field.sortBy), "its headers cannot be clicked");
            // known latches true once any column's control name equals the argument, ignoring case
            // under code page 1252; columns gathers those names for the error.
            bool known = false;
            for (const std::string& column : field.columns)
                known = known ||
                        (argument.is_string() &&
                         platform::bEqualsIgnoreCase1252(platform::sControlName(column), argument.get<std::string>()));
            std::vector<std::string> columns;
            for (const std::string& column : field.columns) columns.push_back(platform::sControlName(column));
            require(known, "takes a column (" + sJoin(columns) + "), not " + argument.dump());
        } else if (step == "activate") {
            require(static_cast<bool>(field.activate), "its rows cannot be opened");
            require(bRowReference(argument), std::string("takes a row (") + kRowHelp + ")");
        } else {
            throw UsageError(prefix + "unknown step \"" + step +
                             "\" (allowed: select, checked, order, move, drop, sort, activate)");
        }
    }
}

// Labels take nothing, so any value for one is an error. List views go to CheckListValue, check
// boxes and option buttons need a boolean, and every other kind needs a string. The message leaves
// out the rejected value of a password field.
void CheckFieldValue(const Json& value, const platform::FormField& field, const std::string& where) {
    using platform::FieldKind;
    std::string takes;
    if (field.kind == FieldKind::Label) {
        takes = "no value";
    } else if (field.kind == FieldKind::ListView) {
        CheckListValue(value, field, where);
        return;
    } else if (bTakesTruth(field.kind)) {
        if (value.is_boolean()) return;
        takes = "true or false";
    } else {
        if (value.is_string()) return;
        takes = "text";
    }
    throw UsageError(where + ": \"" + field.name + "\" is a " + sFieldKindName(field.kind) + ": it takes " + takes +
                     ", not " + (field.password ? std::string("that value") : value.dump()));
}

}  // namespace

// Gives the field names in surface order, comma-separated, for messages about an unknown field.
std::string sFieldNames(const platform::FormSurface& surface) {
    std::vector<std::string> names;
    for (const platform::FormField& field : surface.fields) names.push_back(field.name);
    return sJoin(names);
}

// One entry of a form's list; where names the entry for messages.
FormAnswer ReadFormAnswer(const Json& entry, platform::FormSurface& surface, const std::string& where,
                          std::optional<platform::FieldKind> fieldsOnShow) {
    // Each key is checked against surface as it is read, so the first bad key ends the entry with
    // a message listing what the form offers.
    if (!entry.is_object())
        throw UsageError(where + " must be an object: {\"page\": PAGE, \"fields\": {...}, \"click\": BUTTON}");
    FormAnswer answer;
    for (const auto& [key, value] : entry.items()) {
        if (key == "click") {
            const platform::FormButton* button = value.is_string() ? surface.Button(value.get<std::string>()) : nullptr;
            if (!button)
                throw UsageError(where + ": \"click\": " + value.dump() + " is not a button of " + surface.form +
                                 " (buttons: " + sButtonNames(surface) + ")");
            // The stored name comes from the surface's button, not from the entry's text.
            answer.click = button->name;
        } else if (key == "page") {
            // surface.Page gives the page's index or -1; that index selects the control name from
            // pages, which follows surface.pages in order.
            const int page = value.is_string() ? surface.Page(value.get<std::string>()) : -1;
            std::vector<std::string> pages;
            for (const std::string& caption : surface.pages) pages.push_back(platform::sControlName(caption));
            if (page < 0)
                throw UsageError(
                    where + ": \"page\": " + value.dump() + " is not a page of " + surface.form +
                    (pages.empty() ? std::string(" (it has no pages)") : " (pages: " + sJoin(pages) + ")"));
            answer.page = pages[static_cast<std::size_t>(page)];
        } else if (key == "fields") {
            if (!value.is_object()) throw UsageError(where + ": \"fields\" must be an object");
            for (const auto& [name, fieldValue] : value.items()) {
                const platform::FormField* field = surface.Field(name);
                // A name the surface lacks is kept as written, and its value is checked against a
                // field built only for this check.
                if (!field && fieldsOnShow) {
                    // Its name is checked when the dialog shows, its kind now.
                    CheckFieldValue(fieldValue, platform::FormField(name, "", *fieldsOnShow), where);
                    answer.fields[name] = fieldValue;
                    continue;
                }
                if (!field)
                    throw UsageError(where + ": " + surface.form + " has no field \"" + name +
                                     "\" (fields: " + sFieldNames(surface) + ")");
                CheckFieldValue(fieldValue, *field, where);
                // Known fields are stored under the surface's own field name.
                answer.fields[field->name] = fieldValue;
            }
        } else {
            throw UsageError(where + ": unknown key \"" + key + "\" (allowed: page, fields, click)");
        }
    }
    return answer;
}

namespace {

// Each key names a dialog that DescribeForm must know. Its value is a list with one entry per
// show, kept in order under the surface's form name, and messages number the entries from 1.
void ReadForms(const Json& forms, const std::string& path, platform::Platform& platform,
               const localization::Texts& texts, Answers& answers) {
    if (!forms.is_object()) throw UsageError(path + ": \"forms\" must be an object");
    for (const auto& [name, entries] : forms.items()) {
        std::optional<shell::FormDescription> description = shell::DescribeForm(name, platform, texts);
        if (!description)
            throw UsageError(path + ": \"forms\": no command shows a dialog named " + name +
                             " (dialogs: " + sJoin(shell::HostedFormNames()) + ")");
        const std::string form = description->surface.form;
        if (!entries.is_array())
            throw UsageError(path + ": \"forms\": " + form + " must be a list, one entry per show");
        for (std::size_t i = 0; i < entries.size(); ++i)
            answers.forms[form].push_back(ReadFormAnswer(
                entries[i], description->surface, path + ": \"forms\": " + form + " entry " + std::to_string(i + 1),
                description->fieldsOnShow));
    }
}

}  // namespace

namespace {

// Form texts pass through ToUtf8 before they are printed.
std::string U(const std::string& text) { return platform::ToUtf8(text); }

// What a listing adds to a kind: "multi-line", "password", "columns Scope, Type, Name", ...
std::vector<std::string> FieldTraits(const platform::FormField& field) {
    std::vector<std::string> traits;
    if (field.multiLine) traits.emplace_back(field.fixedPitch ? "multi-line, fixed pitch" : "multi-line");
    if (field.password) traits.emplace_back("password");
    if (field.locked) traits.emplace_back("locked");
    if (field.kind == platform::FieldKind::ListView) {
        std::vector<std::string> columns;
        for (const std::string& column : field.columns) columns.push_back(platform::sControlName(column));
        traits.push_back("columns " + sJoin(columns));
        if (field.keyColumn > 0 && field.keyColumn < static_cast<int>(columns.size()))
            traits.push_back("key " + columns[static_cast<std::size_t>(field.keyColumn)]);
        if (field.multiSelect) traits.emplace_back("multi-select");
        if (field.checkBoxes) traits.emplace_back("check boxes");
        if (field.sortBy) traits.emplace_back("sortable");
        if (field.moveTo) traits.emplace_back("reorderable");
        if (field.activate) traits.emplace_back("activate");
    }
    return traits;
}

}  // namespace

// The JSON listing holds form, pages when the form has any, fields and buttons, indented by two.
// Fields and buttons carry a page only on paged forms, and list-view flags appear even when false.
// The text listing writes one tab-separated line per page, field and button, naming only the
// traits that are set.
void PrintFormFields(const platform::FormSurface& surface, bool asJson, std::ostream& out) {
    using nlohmann::ordered_json;
    if (asJson) {
        ordered_json pages = ordered_json::array(), fields = ordered_json::array(), buttons = ordered_json::array();
        for (const std::string& page : surface.pages)
            pages.push_back({{"name", U(platform::sControlName(page))}, {"caption", U(page)}});
        for (const platform::FormField& field : surface.fields) {
            ordered_json entry = {{"name", U(field.name)},
                                  {"kind", platform::sFieldKindName(field.kind)},
                                  {"frame", U(platform::sControlName(field.frame))},
                                  {"caption", U(field.caption)}};
            if (!surface.pages.empty()) entry["page"] = U(platform::sControlName(field.page));
            if (field.multiLine) entry["multiLine"] = true;
            if (field.fixedPitch) entry["fixedPitch"] = true;
            if (field.password) entry["password"] = true;
            if (field.locked) entry["locked"] = true;
            if (field.kind == platform::FieldKind::ListView) {
                ordered_json columns = ordered_json::array();
                for (const std::string& column : field.columns) columns.push_back(U(platform::sControlName(column)));
                entry["columns"] = columns;
                if (field.keyColumn >= 0 && field.keyColumn < static_cast<int>(columns.size()))
                    entry["key"] = columns[static_cast<std::size_t>(field.keyColumn)];
                entry["multiSelect"] = field.multiSelect;
                entry["checkBoxes"] = field.checkBoxes;
                entry["sortable"] = static_cast<bool>(field.sortBy);
                entry["reorderable"] = static_cast<bool>(field.moveTo);
                entry["activate"] = static_cast<bool>(field.activate);
            }
            fields.push_back(entry);
        }
        for (const platform::FormButton& button : surface.buttons) {
            ordered_json entry = {{"name", U(button.name)},
                                  {"caption", U(button.caption)},
                                  {"default", button.isDefault},
                                  {"cancel", button.isCancel}};
            if (!surface.pages.empty()) entry["page"] = U(platform::sControlName(button.page));
            buttons.push_back(entry);
        }
        ordered_json listing = {{"form", surface.form}};
        if (!surface.pages.empty()) listing["pages"] = pages;
        listing["fields"] = fields;
        listing["buttons"] = buttons;
        out << listing.dump(2) << '\n';
        return;
    }
    for (const std::string& page : surface.pages) out << U(platform::sControlName(page)) << "\tpage\n";
    for (const platform::FormField& field : surface.fields) {
        out << U(field.name) << '\t' << platform::sFieldKindName(field.kind);
        for (const std::string& trait : FieldTraits(field)) out << ", " << U(trait);
        if (!field.frame.empty()) out << "\tin " << U(platform::sControlName(field.frame));
        if (!field.page.empty()) out << "\ton " << U(platform::sControlName(field.page));
        out << '\n';
    }
    for (const platform::FormButton& button : surface.buttons) {
        out << U(button.name) << "\tbutton" << (button.isDefault ? ", default" : "")
            << (button.isCancel ? ", cancel" : "");
        if (!button.page.empty()) out << "\ton " << U(platform::sControlName(button.page));
        out << '\n';
    }
}

// An answer without a name falls back to its number, so 42 gives "42".
std::string sButtonName(int answer) {
    for (const ButtonName& button : kButtonNames)
        if (button.answer == answer) return button.name;
    return std::to_string(answer);
}

// Matching ignores case under code page 1252; 0 means no name matched, and ReadAnswersFile rejects
// that.
int ButtonOfName(const std::string& name) {
    for (const ButtonName& button : kButtonNames)
        if (platform::bEqualsIgnoreCase1252(name, button.name)) return button.answer;
    return 0;
}

// Joins the names with slashes, giving "Yes/No" for the answers vbYes and vbNo.
std::string sButtonNames(const std::vector<int>& answers) {
    std::string names;
    for (int answer : answers) names += (names.empty() ? "" : "/") + sButtonName(answer);
    return names;
}

// Top-level keys may come in any order, but the lists inside messages and files keep theirs. An
// unreadable file, a wrong shape and an unknown key all throw UsageError, so no partly filled
// Answers is returned.
Answers ReadAnswersFile(const std::string& path, platform::Platform& platform, const localization::Texts& texts) {
    std::string text;
    platform::FileError error;
    if (!platform::ReadWholeFile(path, text, &error))
        throw UsageError(path + ": the answers file cannot be read: " + error.description);
    // Parsing without exceptions yields a discarded value on bad JSON, so bad syntax and a
    // non-object top level both end in the same message.
    Json document = Json::parse(text, nullptr, false);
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
            ReadForms(value, path, platform, texts, answers);
        } else if (key == "files") {
            if (!value.is_array()) throw UsageError(path + ": \"files\" must be a list of file paths (null cancels)");
            for (const auto& entry : value) {
                if (entry.is_null()) {
                    // null stands for a cancelled file dialog and is stored as an empty string,
                    // which is why an empty path string is refused below.
                    answers.files.emplace_back();
                } else if (entry.is_string() && !entry.get<std::string>().empty()) {
                    // Paths are made absolute against the working directory at the time the file
                    // is read.
                    answers.files.emplace_back(std::filesystem::absolute(entry.get<std::string>()).string());
                } else {
                    throw UsageError(path + ": \"files\": " + entry.dump() + " is not a file path (or null)");
                }
            }
        } else if (key == "inputs") {
            // The values dialog of template variables belongs to code templates, which exec cannot
            // run yet; an answer for it would silently go unused.
            if (!value.is_object()) throw UsageError(path + ": \"inputs\" must be an object");
            // Any entry is refused, and the message names the first key.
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
