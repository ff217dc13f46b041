// Copy and paste of controls with their code between two forms in the desktop editor: the controls
// chosen in the designer, both commands run from the add-in's menu, the project saved from the File
// menu and opened again.

#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/designer_window.h"
#include "app/project_explorer.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

// Opens the file in binary mode so that CRLF line ends come back unchanged, and returns the whole
// content as one string; an unreadable or missing file gives an empty string, because the stream
// iterator then starts at its end.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Double-clicks the form in the window's project explorer, as the user opens its designer.
DesignerWindow* OpenDesigner(MainWindow& window, const QString& form) {
    // MatchStartsWith also finds an item whose caption goes on past the form's name. With no match
    // the function returns nullptr, which the callers' ASSERT_NE turns into a failure.
    auto items = window.Explorer().findItems(form, Qt::MatchRecursive | Qt::MatchStartsWith);
    if (items.isEmpty()) return nullptr;
    // Emitting itemActivated stands in for the double-click; the window then holds a designer
    // whose object name is "designer:" followed by the form's name, which findChild looks up.
    emit window.Explorer().itemActivated(items.front(), 0);
    return window.findChild<DesignerWindow*>(QStringLiteral("designer:") + form);
}

std::vector<std::string> ControlNames(host::memory::MemoryVBE& vbe, const std::string& form) {
    std::vector<std::string> names;
    for (const auto& component : vbe.Projects().front()->Components())
        if (component->Name() == form)
            for (long i = 1; i <= component->Designer()->Count(); ++i)
                names.push_back(component->Designer()->Item(i)->Name());
    return names;
}

class ControlsWithCodeInTheEditor : public EditorTest {
protected:
    // A second form: the example's form under another name, its code cut down to Option Explicit.
    void AddToProject() override {
        // The fixture calls this after copying the example and before opening the project, so the
        // second form loads with the rest; copy_file throws if the target already exists.
        const auto source = std::filesystem::path(VANTIX_TEST_FIXTURES) / "cli" / "exec" / "TwoForms";
        for (const char* file : {"FormNotes.frm", "FormNotes.frx"})
            std::filesystem::copy_file(source / file, m_folder / file);
    }

    // Walks Tools, then the Vantix submenu, then the caption, and returns nullptr as soon as any
    // level is missing.
    QAction* AddInEntry(const QString& caption) {
        QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
        QAction* popup = tools ? Entry(*tools, QStringLiteral("Vantix")) : nullptr;
        return popup && popup->menu() ? Entry(*popup->menu(), caption) : nullptr;
    }
};

TEST_F(ControlsWithCodeInTheEditor, ControlsAndTheirProceduresReachAnotherFormAndSurviveSavingAndReopening) {
    // These bytes are read before any change, so after the save they show which files the commands
    // and the save touched.
    const std::string invoiceCode = ReadFile(m_folder / "FormInvoice.frm");
    const std::string invoiceBinary = ReadFile(m_folder / "FormInvoice.frx");
    const std::string notesBinary = ReadFile(m_folder / "FormNotes.frx");
    const std::vector<std::string> notesBefore = ControlNames(m_session->VBE(), "FormNotes");

    DesignerWindow* invoice = OpenDesigner(*m_window, QStringLiteral("FormInvoice"));
    ASSERT_NE(invoice, nullptr);
    // A plain click selects one control, and the Ctrl+click adds a second, so the copy takes both.
    QTest::mouseClick(invoice, Qt::LeftButton, {}, invoice->ControlRect("CheckTaxed").center());
    QTest::mouseClick(invoice, Qt::LeftButton, Qt::ControlModifier, invoice->ControlRect("OptionDraft").center());
    QAction* copy = AddInEntry(QStringLiteral("Copy Control(s) With Code"));
    ASSERT_NE(copy, nullptr);
    copy->trigger();

    DesignerWindow* notes = OpenDesigner(*m_window, QStringLiteral("FormNotes"));
    ASSERT_NE(notes, nullptr);
    QAction* paste = AddInEntry(QStringLiteral("Paste Control(s) With Code"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    // The pasted controls are the names missing from the earlier list. This holds only while the
    // paste leaves the existing controls' names as they were.
    const std::vector<std::string> notesAfter = ControlNames(m_session->VBE(), "FormNotes");
    std::vector<std::string> pasted;
    for (const std::string& name : notesAfter)
        if (std::find(notesBefore.begin(), notesBefore.end(), name) == notesBefore.end()) pasted.push_back(name);
    // The target holds controls of those names already, so the pasted ones take free names.
    ASSERT_EQ(pasted.size(), 2u);
    for (const std::string& name : pasted) EXPECT_FALSE(notes->ControlRect(name).isEmpty()) << name;

    QMenu* file = MenuBarMenu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    QAction* save = Entry(*file, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_FALSE(m_session->HasUnsavedChanges());
    EXPECT_EQ(ReadFile(m_folder / "FormInvoice.frm"), invoiceCode) << "the copy leaves its form as it was";
    EXPECT_EQ(ReadFile(m_folder / "FormInvoice.frx"), invoiceBinary);
    const std::string notesCode = ReadFile(m_folder / "FormNotes.frm");
    // The saved code is expected with CRLF line ends and the copied procedures renamed to nothing
    // else.
    EXPECT_NE(notesCode.find("Private Sub CheckTaxed_Click()\r\n    RefreshTotal\r\nEnd Sub"), std::string::npos)
        << notesCode;
    EXPECT_NE(notesCode.find("Private Sub OptionDraft_Click()\r\n    m_objInvoice.Status = isDraft\r\nEnd Sub"),
              std::string::npos)
        << notesCode;
    EXPECT_EQ(notesCode.find("OptionSent"), std::string::npos) << "only the selected controls' procedures";
    EXPECT_NE(ReadFile(m_folder / "FormNotes.frx"), notesBinary) << "the pasted controls are stored";

    // The saved project opens again, and the form's designer draws the pasted controls.
    m_window.reset();
    m_session.reset();
    platform::Platform services = MakePlatform();
    services.ui = std::make_shared<platform::HeadlessUserInterface>();
    EditorSession session(std::move(services));
    // OpenProjects returns a list that must be empty for a load with no problems.
    EXPECT_TRUE(session.OpenProjects({m_folder.string()}).empty());
    EXPECT_EQ(ControlNames(session.VBE(), "FormNotes"), notesAfter);
    MainWindow window(session);
    // The window is filled from the model first, so the explorer lists FormNotes for OpenDesigner
    // to find.
    window.RefreshFromModel();
    DesignerWindow* reopened = OpenDesigner(window, QStringLiteral("FormNotes"));
    ASSERT_NE(reopened, nullptr);
    for (const std::string& name : pasted) EXPECT_FALSE(reopened->ControlRect(name).isEmpty()) << name;
}

}  // namespace
}  // namespace vantix::app::testing
