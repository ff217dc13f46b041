#pragma once
// Code templates: choosing one from the settings' list and inserting it at the cursor, spliced into
// the line, indented to the cursor's column, tabs as spaces, the cursor left at its {I} marker.

#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "localization/texts.h"
#include "platform/form_surface.h"
#include "settings/code_template.h"

namespace vantix::generate {

// FormCodeTemplateSelection: the templates with their shortcuts; modal, one use.
class FormCodeTemplateSelection {
public:
    explicit FormCodeTemplateSelection(const localization::Texts& texts) : m_texts(texts) {}

    struct Row {
        std::string Key;
        std::string Description;
        std::string ShortcutText;
    };

    // Not cancelled: r_sCodeTemplateKey is the chosen row's key.
    void ShowWindow(const GenerateContext& ctx, bool& r_bCancel, std::string& r_sCodeTemplateKey);
    // OK without a chosen row shows message 913 and keeps the form open.
    void CommandOK_Click();
    void CommandCancel_Click();
    platform::FormSurface Surface();

    std::string Caption;
    std::vector<Row> Rows;
    // The chosen row's description, "" for none.
    std::string Selected;
    bool Visible = false;
    bool Cancelled = true;

private:
    const localization::Texts& m_texts;
    const GenerateContext* context = nullptr;
};

// What splicing a template into a line gives: the new text of line L (or the lines inserted above
// it when it was empty) and where the cursor goes (line offset from L and column; 0 for none).
struct TemplateInsertion {
    std::string text;
    bool replaceLine = true;
    long cursorLineOffset = 0;
    long cursorColumn = 0;
};

// Tabs become lTabWidth spaces, the {I} marker is found and removed, further lines start at
// column lColumn, and the expansion goes into sLine at lColumn.
TemplateInsertion SpliceTemplate(const std::string& sExpansion, const std::string& sLine, long lColumn, long lTabWidth);

// Inserts the template at the cursor of the active pane (message 901 without one).
void InsertCodeTemplate(const GenerateContext& ctx, const settings::CodeTemplate& objTemplate);

// The command: the selection dialog, then the insertion.
void AddCodeTemplate(const GenerateContext& ctx);

}  // namespace vantix::generate
