/*
 * A dialog model held in plain public members, whose Surface builds a FormSurface with every read
 * and write bound to the model through callbacks capturing this. The model must therefore stay at
 * the same address and outlive every surface it hands out, and a front end sees model changes on
 * its next read. List moves from buttons or the surface go through Move and MoveTo, which need a
 * contiguous, ascending selection and log a refusal otherwise; sorting and moving both reset the
 * selection or the sort state. AddProcedure emits the shared changed signal so a front end
 * rereads.
 */
#pragma once
// A small dialog model for the tests of the surface and its front ends: it publishes every kind of
// field the surface describes (labels, pages, a password, a fixed-pitch text, a sortable reorderable
// multi-column list, a checked list, fields and buttons that show and hide) and keeps its rules, as
// a real dialog model does, so that a front end that holds a rule of its own is caught.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/form_surface.h"

namespace vantix::platform::testing {

class SampleForm {
public:
    // One procedure row, giving the list's three columns in order.
    struct Procedure {
        std::string scope, kind, name;
    };
    std::vector<Procedure> procedures = {{"Public", "Sub", "Main"},
                                         {"Private", "Function", "Total"},
                                         {"Public", "Property Get", "Count"},
                                         {"Friend", "Sub", "Reset"}};
    // setSelection keeps this sorted so that front and back are the first and last rows, as Move
    // and the button rules assume.
    std::vector<int> selected;  // rows of the procedure list, ascending
    std::vector<std::string> members = {"vbYes", "vbNo", "vbCancel"};
    // Parallel to members: entry i is the check state of member row i.
    std::vector<bool> checked = {true, false, false};
    // Single choice in the member list; -1 means none.
    int chosenMember = -1;
    // Current sort column and direction of the procedure list, reset to its default after any
    // move.
    FormSort sort;
    std::string name = "Sample";
    std::string password;
    std::string language = "English";
    std::string details;
    bool showDetails = false;
    std::string templateText = "' Procedure: $P\r\n'   Author: $A";
    int page = 0;
    // Row last activated in the procedure list, or -1 if none.
    int activated = -1;
    bool visible = true;
    // Stays true unless OK is clicked, so closing through Cancel or otherwise counts as cancelled.
    bool cancelled = true;
    std::vector<std::string> refusals;  // messages the model would show
    // Shared between model and surface, so AddProcedure's emit reaches whatever the front end
    // connected.
    std::shared_ptr<FormSignal> changed = std::make_shared<FormSignal>();

    // Rows of the procedure list as the model holds them.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Procedure& procedure : procedures) names.push_back(procedure.name);
        return names;
    }

    // The fields and buttons are copied into the surface, but their callbacks still point at this
    // model.
    FormSurface Surface() {
        FormSurface surface;
        surface.form = "FormSample";
        surface.caption = "Sample";
        surface.width = 7200;
        surface.height = 5400;
        // Fields and buttons name their page by this exact caption, ampersand included.
        surface.pages = {"&General", "&Lists", "&Template"};
        surface.page = [this] { return page; };
        surface.setPage = [this](int index) { page = index; };
        surface.changed = changed;
        surface.open = [this] { return visible; };

        FormField intro{"Intro", "Give the sample's name and password:", FieldKind::Label};
        intro.page = "&General";
        surface.fields.push_back(intro);
        FormField nameField{"Name", "&Name:", FieldKind::TextBox};
        nameField.page = "&General";
        nameField.text = [this] { return name; };
        nameField.setText = [this](const std::string& text) { name = text; };
        surface.fields.push_back(nameField);
        FormField passwordField{"Password", "&Password:", FieldKind::TextBox};
        passwordField.page = "&General";
        passwordField.password = true;
        passwordField.text = [this] { return password; };
        passwordField.setText = [this](const std::string& text) { password = text; };
        surface.fields.push_back(passwordField);
        FormField languageField{"Language", "L&anguage:", FieldKind::ComboBox};
        languageField.page = "&General";
        // Locked, with a fixed list of three entries the language must come from.
        languageField.locked = true;
        languageField.entries = [] { return std::vector<std::string>{"English", "Deutsch", "Italiano"}; };
        languageField.text = [this] { return language; };
        languageField.setText = [this](const std::string& text) { language = text; };
        surface.fields.push_back(languageField);
        FormField show{"Show Details", "Show &Details", FieldKind::CheckBox, "Details"};
        show.page = "&General";
        show.value = [this] { return showDetails; };
        show.setValue = [this](bool value) { showDetails = value; };
        surface.fields.push_back(show);
        FormField detailsField{"Details Text", "Details &Text:", FieldKind::TextBox, "Details"};
        detailsField.page = "&General";
        detailsField.text = [this] { return details; };
        detailsField.setText = [this](const std::string& text) { details = text; };
        // Computed on each read, so the text box appears only while Show Details is checked.
        detailsField.visible = [this] { return showDetails; };
        surface.fields.push_back(detailsField);
        FormField status{"Status", "", FieldKind::Label};
        status.page = "&General";
        // Rebuilt on each read; with the initial data it reads "4 procedures, Sample".
        status.text = [this] { return std::to_string(procedures.size()) + " procedures, " + name; };
        surface.fields.push_back(status);

        FormField list{"Procedures", "&Procedures:", FieldKind::ListView};
        list.page = "&Lists";
        list.columns = {"Scope", "Type", "Name"};
        // RowOfKey on this list searches the Name column.
        list.keyColumn = 2;
        list.multiSelect = true;
        list.rows = [this] {
            std::vector<FormRow> rows;
            for (const Procedure& procedure : procedures)
                rows.push_back(FormRow{{procedure.scope, procedure.kind, procedure.name}, {}, false});
            return rows;
        };
        list.selection = [this] { return selected; };
        // The incoming rows may come in any order; sorting them keeps the ascending rule of
        // selected.
        list.setSelection = [this](const std::vector<int>& rows) {
            selected = rows;
            std::sort(selected.begin(), selected.end());
        };
        list.sortBy = [this](int column) { SortBy(column); };
        list.sorted = [this] { return sort; };
        list.move = [this](ListMove move) { Move(move); };
        list.moveTo = [this](int position) { MoveTo(position); };
        // Activation only records the row; it changes nothing else.
        list.activate = [this](int row) { activated = row; };
        surface.fields.push_back(list);

        FormField memberList{"Members", "&Members:", FieldKind::ListView};
        memberList.page = "&Lists";
        memberList.columns = {"Member"};
        memberList.checkBoxes = true;
        memberList.rows = [this] {
            std::vector<FormRow> rows;
            for (std::size_t i = 0; i < members.size(); ++i) rows.push_back(FormRow{{members[i]}, {}, checked[i]});
            return rows;
        };
        memberList.selection = [this] {
            // At most one chosen row, reported as an empty or one-element list.
            return chosenMember < 0 ? std::vector<int>{} : std::vector<int>{chosenMember};
        };
        memberList.setSelection = [this](const std::vector<int>& rows) {
            // Only the first of several rows is kept.
            chosenMember = rows.empty() ? -1 : rows.front();
        };
        // at() throws for a row outside the members, rather than writing past the end.
        memberList.setChecked = [this](int row, bool value) { checked.at(static_cast<std::size_t>(row)) = value; };
        surface.fields.push_back(memberList);

        FormField templateField{"Template", "", FieldKind::TextBox};
        templateField.page = "&Template";
        templateField.multiLine = true;
        templateField.fixedPitch = true;
        templateField.text = [this] { return templateText; };
        templateField.setText = [this](const std::string& text) { templateText = text; };
        surface.fields.push_back(templateField);

        FormButton up{"Move Up", "Move &Up", false, false};
        up.beside = "Procedures";
        up.click = [this] { Move(ListMove::Up); };
        // Enabled only while the selection does not already start at the top row.
        up.enabled = [this] { return !selected.empty() && selected.front() > 0; };
        surface.buttons.push_back(up);
        FormButton down{"Move Down", "Move &Down", false, false};
        down.beside = "Procedures";
        down.click = [this] { Move(ListMove::Down); };
        down.enabled = [this] {
            // Enabled only while the selection does not already end at the last row.
            return !selected.empty() && selected.back() + 1 < static_cast<int>(procedures.size());
        };
        surface.buttons.push_back(down);
        FormButton clear{"Clear", "C&lear", false, false};
        clear.page = "&Template";
        clear.click = [this] { templateText.clear(); };
        // Shown only while the template has text to clear.
        clear.visible = [this] { return !templateText.empty(); };
        surface.buttons.push_back(clear);
        FormButton ok{"OK", "OK", true, false};
        ok.click = [this] {
            cancelled = false;
            visible = false;
        };
        // OK is disabled while the name is empty.
        ok.enabled = [this] { return !name.empty(); };
        surface.buttons.push_back(ok);
        FormButton cancel{"Cancel", "Cancel", false, true};
        // Hides the form without touching cancelled, which is still true unless OK ran first.
        cancel.click = [this] { visible = false; };
        surface.buttons.push_back(cancel);
        return surface;
    }

    // Procedures are added later, as a Fill button's list would be.
    void AddProcedure(Procedure procedure) {
        procedures.push_back(std::move(procedure));
        changed->Emit();
    }

private:
    // Clicking the sorted column again flips the direction; a new column starts ascending. The
    // stable sort keeps ties in their current order, so sorting by Scope keeps Main before Count
    // (both Public). The selection is cleared because its rows now hold other procedures.
    void SortBy(int column) {
        sort.descending = sort.column == column && !sort.descending;
        sort.column = column;
        auto key = [column](const Procedure& procedure) {
            return column == 0 ? procedure.scope : column == 1 ? procedure.kind : procedure.name;
        };
        std::stable_sort(procedures.begin(), procedures.end(), [&](const Procedure& a, const Procedure& b) {
            return sort.descending ? key(b) < key(a) : key(a) < key(b);
        });
        selected.clear();
    }

    // The selection must be one run of rows.
    bool bContiguous() {
        // An empty selection refuses silently; a gap such as {0, 2} gives 2 - 0 + 1 = 3 against a
        // size of 2 and logs a message.
        if (selected.empty()) return false;
        if (selected.back() - selected.front() + 1 != static_cast<int>(selected.size())) {
            refusals.push_back("The items of the selection are not contiguous.");
            return false;
        }
        return true;
    }

    // Positions passed to MoveTo mean "insert before this row of the current list", so Down needs
    // last + 2: with row 1 selected in four rows, MoveTo(3) takes the block out and inserts it at
    // 3 - 1 = 2. Page moves go 20 rows, clamped to the list's ends.
    void Move(ListMove move) {
        if (!bContiguous()) return;
        const int first = selected.front(), last = selected.back(), count = static_cast<int>(procedures.size());
        switch (move) {
        case ListMove::Up: MoveTo(std::max(0, first - 1)); break;
        case ListMove::Down: MoveTo(std::min(count, last + 2)); break;
        case ListMove::PageUp: MoveTo(std::max(0, first - 20)); break;
        case ListMove::PageDown: MoveTo(std::min(count, last + 21)); break;
        case ListMove::Top: MoveTo(0); break;
        case ListMove::Bottom: MoveTo(count); break;
        }
    }

    void MoveTo(int position) {
        if (!bContiguous()) return;
        const int first = selected.front(), last = selected.back();
        // A target inside the block or just after it leaves the order unchanged; that is a no-op,
        // not a refusal.
        if (position >= first && position <= last + 1) return;
        // The block is copied out before the erase, which would otherwise invalidate it.
        std::vector<Procedure> block(procedures.begin() + first, procedures.begin() + last + 1);
        procedures.erase(procedures.begin() + first, procedures.begin() + last + 1);
        // Past the block, the target shifts down by the block's size: rows {0, 1} with MoveTo(4)
        // insert at 2, giving Count, Reset, Main, Total with selection {2, 3}.
        const int at = position > last ? position - static_cast<int>(block.size()) : position;
        procedures.insert(procedures.begin() + at, block.begin(), block.end());
        selected.clear();
        for (int i = 0; i < static_cast<int>(block.size()); ++i) selected.push_back(at + i);
        // A moved list is no longer in sorted order, so the sort state is cleared.
        sort = {};
    }
};

}  // namespace vantix::platform::testing
