/*
 * Answers the dialogs shown during `exec` from per-form queues of FormAnswer, or cancels them
 * silently before SetAnswers is called. Show calls AnswerOnce, which takes the next answer for the
 * form's model name, falls back to the cancel button, and hands it to Apply. Apply picks the page,
 * sets each field in the answer's order (booleans, list-view steps via ApplyList, else text), then
 * clicks. Each show is echoed on err as it proceeds and appended to records with passwords masked;
 * an answer the dialog cannot take goes through Refuse, which keeps the message and throws
 * UsageError.
 */
#include "cli/console_form_host.h"

#include <algorithm>
#include <ostream>

#include "cli/session.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace vantix::cli {
namespace {

// Passwords are never printed, nor is their length.
constexpr const char* kMasked = "\"********\"";

}  // namespace

void ConsoleFormHost::Show(platform::FormSurface& surface, platform::Modality modality) {
    if (!printing) {
        surface.Cancel();
        return;
    }
    // A modal dialog that a click left open (a button that sorts or fills a list) takes the next
    // answer while it is still shown; a modeless one keeps it for its next showing.
    do {
        // The body runs at least once, so a dialog with no queued answer still gets its cancel
        // click; it repeats only for a modal surface whose open callback exists and reports it
        // open while answers remain.
        AnswerOnce(surface);
    } while (modality == platform::Modality::Modal && surface.open && surface.open() && bHasAnswer(surface.form));
}

bool ConsoleFormHost::bHasAnswer(const std::string& form) const {
    const auto queue = answers.find(form);
    return queue != answers.end() && !queue->second.empty();
}

void ConsoleFormHost::AnswerOnce(platform::FormSurface& surface) {
    err << "vantix: dialog: " << surface.form;
    // An empty or missing queue leaves the default answer: no page, no fields and an empty click.
    auto queue = answers.find(surface.form);
    FormAnswer answer;
    if (queue != answers.end() && !queue->second.empty()) {
        answer = std::move(queue->second.front());
        queue->second.pop_front();
    }
    // With several cancel buttons the last one wins; with none the click stays empty.
    if (answer.click.empty())
        for (const platform::FormButton& button : surface.buttons)
            if (button.isCancel) answer.click = button.name;
    // Masking works on a copy, so Apply still gets the real password while only the record shows
    // asterisks.
    nlohmann::ordered_json shown = answer.fields;
    for (auto& [name, value] : shown.items())
        if (const platform::FormField* field = surface.Field(name); field && field->password)
            value = nlohmann::ordered_json::parse(kMasked);
    // Apply runs before the record is pushed, so a show that Apply refuses is left out of records.
    Apply(surface, answer);
    nlohmann::ordered_json record = {{"form", surface.form}};
    if (!answer.page.empty()) record["page"] = answer.page;
    record["fields"] = shown;
    record["click"] = answer.click;
    records.push_back(std::move(record));
}

std::string ConsoleFormHost::Text(const platform::FormSurface& surface, const platform::FormField& field,
                                  const nlohmann::ordered_json& value) {
    const std::optional<std::string> converted = platform::FromUtf8(value.get<std::string>());
    if (!converted)
        Refuse(surface.form + ": " + (field.password ? std::string("the text") : value.dump()) + " for \"" +
               field.name + "\" holds characters the editor's code page (Windows-1252) lacks");
    return *converted;
}

// A number counts from 1, so with 3 rows 3 gives index 2 and 4 is refused; a field without a rows
// callback counts 0 rows. Any other value goes through Text and is looked up by its key cell.
int ConsoleFormHost::Row(const platform::FormSurface& surface, const platform::FormField& field,
                         const nlohmann::ordered_json& reference) {
    const int count = field.rows ? static_cast<int>(field.rows().size()) : 0;
    if (reference.is_number_integer()) {
        const long long number = reference.get<long long>();
        if (number < 1 || number > count)
            Refuse(surface.form + ": \"" + field.name + "\" has no row " + reference.dump() + " (it has " +
                   std::to_string(count) + ")");
        return static_cast<int>(number - 1);
    }
    const int row = field.RowOfKey(Text(surface, field, reference));
    if (row < 0) Refuse(surface.form + ": " + reference.dump() + " is not a row of \"" + field.name + "\"");
    return row;
}

// A single reference gives one index; a list gives its indexes sorted ascending with duplicates
// kept, which the binary search of the "checked" step needs.
std::vector<int> ConsoleFormHost::Rows(const platform::FormSurface& surface, const platform::FormField& field,
                                       const nlohmann::ordered_json& references) {
    std::vector<int> rows;
    if (!references.is_array()) return {Row(surface, field, references)};
    for (const auto& reference : references) rows.push_back(Row(surface, field, reference));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ConsoleFormHost::ApplyList(platform::FormSurface& surface, platform::FormField& field,
                                const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        if (field.setSelection) field.setSelection(Rows(surface, field, value));
        return;
    }
    // Steps run in the file's order, as ordered_json keeps it; a step name not handled below is
    // passed over.
    for (const auto& [step, argument] : value.items()) {
        if (step == "select") {
            if (field.setSelection) field.setSelection(Rows(surface, field, argument));
        } else if (step == "checked") {
            // setChecked is called only where a row's state differs: ticked {0, 2} over rows
            // checked {2, 3} calls setChecked(0, true) and setChecked(3, false).
            const std::vector<int> ticked = Rows(surface, field, argument);
            const std::vector<platform::FormRow> rows = field.rows();
            for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
                const bool tick = std::binary_search(ticked.begin(), ticked.end(), row);
                if (rows[static_cast<std::size_t>(row)].checked != tick) field.setChecked(row, tick);
            }
        } else if (step == "order") {
            std::vector<int> order;
            for (const auto& reference : argument) order.push_back(Row(surface, field, reference));
            if (!platform::bReorderRows(field, order))
                Refuse(surface.form + ": \"" + field.name + "\" cannot be put in the order " + argument.dump() +
                       " (every row once, and the list must allow it)");
        } else if (step == "move") {
            // A single move is wrapped into a one-element list so both forms run the same loop.
            const nlohmann::ordered_json moves =
                argument.is_array() ? argument : nlohmann::ordered_json::array({argument});
            for (const auto& move : moves) field.move(*platform::ListMoveOfName(move.get<std::string>()));
        } else if (step == "drop") {
            // The number is the row the selection goes before, counted from 1; count + 1 drops
            // after the last row, so with 4 rows 5 gives moveTo(4).
            const int count = static_cast<int>(field.rows().size());
            const long long number = argument.get<long long>();
            if (number > count + 1)
                Refuse(surface.form + ": \"" + field.name + "\" has " + std::to_string(count) +
                       " rows: rows are dropped before a row from 1 to " + std::to_string(count + 1));
            field.moveTo(static_cast<int>(number - 1));
        } else if (step == "sort") {
            // The header is matched ignoring case against each column's control name; the first
            // match sorts, and no match leaves the list as it is.
            for (std::size_t column = 0; column < field.columns.size(); ++column)
                if (platform::bEqualsIgnoreCase1252(platform::sControlName(field.columns[column]),
                                                    argument.get<std::string>())) {
                    field.sortBy(static_cast<int>(column));
                    break;
                }
        } else if (step == "activate") {
            field.activate(Row(surface, field, argument));
        }
    }
}

void ConsoleFormHost::Apply(platform::FormSurface& surface, const FormAnswer& answer) {
    // The page is chosen before any field is set.
    if (!answer.page.empty()) {
        err << "; page: " << answer.page;
        if (surface.setPage) surface.setPage(surface.Page(answer.page));
    }
    for (const auto& [name, value] : answer.fields.items()) {
        platform::FormField* field = surface.Field(name);
        // Each field must exist, be enabled and be visible, checked in that order, before its
        // value is printed or set.
        if (!field) Refuse(surface.form + " has no field \"" + name + "\" (fields: " + sFieldNames(surface) + ")");
        if (!field->bEnabled()) Refuse(surface.form + ": \"" + field->name + "\" is disabled");
        if (!field->bVisible()) Refuse(surface.form + ": \"" + field->name + "\" is hidden");
        err << "; " << field->name << " = " << (field->password ? kMasked : value.dump());
        // A boolean goes to setValue whatever the field's kind.
        if (value.is_boolean()) {
            if (field->setValue) field->setValue(value.get<bool>());
            continue;
        }
        if (field->kind == platform::FieldKind::ListView) {
            ApplyList(surface, *field, value);
            continue;
        }
        std::string text = Text(surface, *field, value);
        // A list box, or a locked field with entries, takes only the exact text of an entry; the
        // comparison is case-sensitive.
        if ((field->kind == platform::FieldKind::ListBox || field->locked) && field->entries) {
            const std::vector<std::string> entries = field->entries();
            if (std::find(entries.begin(), entries.end(), text) == entries.end())
                Refuse(surface.form + ": " + value.dump() + " is not an entry of \"" + field->name + "\"");
        }
        if (field->kind == platform::FieldKind::TextBox && field->locked)
            Refuse(surface.form + ": \"" + field->name + "\" cannot be changed");
        // Lines end with CR LF in a multi-line box, as the editor's text boxes end them.
        if (field->multiLine) {
            std::string withReturns;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // A bare LF gains a CR and an existing CR LF is kept: "a\nb\r\nc" becomes
                // "a\r\nb\r\nc".
                if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) withReturns += '\r';
                withReturns += text[i];
            }
            text = std::move(withReturns);
        }
        if (field->setText) field->setText(text);
    }
    platform::FormButton* button = surface.Button(answer.click);
    // A click naming no button leaves the dialog unclicked and is printed as closed.
    if (!button) {
        err << "; closed\n";
        return;
    }
    if (!button->bEnabled()) Refuse(surface.form + ": the button \"" + button->name + "\" is disabled");
    if (!button->bVisible()) Refuse(surface.form + ": the button \"" + button->name + "\" is hidden");
    err << "; click: " << button->name << '\n';
    if (button->click) button->click();
}

std::vector<std::string> ConsoleFormHost::UnusedAnswers() const {
    std::vector<std::string> unused;
    // A form appears once per leftover answer, so two unused answers for one form list it twice.
    for (const auto& [form, queue] : answers) unused.insert(unused.end(), queue.size(), form);
    return unused;
}

void ConsoleFormHost::Refuse(const std::string& message) {
    // Ends the dialog's partly written line and keeps the message, since the add-in may catch the
    // exception.
    err << '\n';
    refusal = "exec: answers file: " + message;
    throw UsageError(refusal);
}

}  // namespace vantix::cli
