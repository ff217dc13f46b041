/*
 * Drives the results window as the editor shows it, against the documents that fill it: review,
 * search and statistics runs over the Orders project. ShownResults wraps a ResultsView in a
 * QAbstractItemModelTester whose reports a ModelTesterLog collects. It walks the model depth-first
 * to find nodes or to render their text, and it triggers context-menu actions by their localized
 * caption. Each test runs an operation, builds the window over its form, and then runs again or
 * acts through keys, clicks and menus. It then checks the view's text, expansion, selection or
 * sort against the document's own state, and three of the tests also require that the model tester
 * logged nothing.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include "app/results/results_view.h"
#include "app/text_bridge.h"
#include "app/views/views_fixture.h"

namespace vantix::app::testing {
namespace {

using results::ResultNode;

// A results window as the editor shows it, with the model tester watching its model.
struct ShownResults {
    // Members start in declaration order, so log installs its handler before the tester starts
    // checking the model. texts is read through form before view takes form by move.
    explicit ShownResults(std::shared_ptr<results::UserDocumentResults> form)
        : texts(&form->Document().Texts()),
          view(std::move(form), ResultImages(QStringLiteral(VANTIX_SOURCE_SHARE "/icons"))),
          tester(view.Model(), QAbstractItemModelTester::FailureReportingMode::Warning) {
        // Sized and shown so that visualRect and the mouse positions map to real geometry; the
        // fallback point (5, 630) in Choose lies inside this 640-pixel height.
        view.resize(480, 640);
        view.show();
    }

    // Pre-order depth-first search: a node is tested before its children, and the first match
    // wins. A folder is therefore found before any line under it, and an empty index comes back
    // when nothing matches.
    QModelIndex Find(const std::function<bool(const ResultNode&)>& match, const QModelIndex& parent = {}) const {
        ResultsModel* model = view.Model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (match(*model->NodeOf(index))) return index;
            // Recurses into the row's children and stops at the first valid index they return.
            if (QModelIndex below = Find(match, index); below.isValid()) return below;
        }
        return {};
    }

    // The model's rows as the document's copy text writes them: three blanks per level.
    std::string Text(const QModelIndex& parent = {}, int level = 0) const {
        std::string text;
        for (int row = 0; row < view.Model()->rowCount(parent); ++row) {
            const QModelIndex index = view.Model()->index(row, 0, parent);
            // Indent is three blanks per level, so a row two levels down gets six blanks, its
            // text, then CR LF.
            text += std::string(static_cast<std::size_t>(level) * 3, ' ') + FromQt(index.data().toString()) + "\r\n";
            // Children are written right after their parent, giving the same pre-order layout as
            // the document's copy text.
            text += Text(index, level + 1);
        }
        return text;
    }

    // Opens the menu at the centre of the row, or at an empty-space point when the index is
    // invalid. It then triggers each action whose text equals the command's localized caption;
    // when none matches, nothing happens.
    void Choose(const QModelIndex& index, results::ResultsCommand command) {
        const QPoint at = index.isValid() ? view.View()->visualRect(index).center() : QPoint(5, 630);
        std::unique_ptr<QMenu> menu = view.ContextMenuAt(at);
        for (QAction* action : menu->actions()) {
            if (action->text() == ToQt(texts->sLoadString(CaptionOf(command)))) action->trigger();
        }
    }

    // Linear search of the menu table; a command without an entry yields caption id 0.
    static long CaptionOf(results::ResultsCommand command) {
        for (const auto& entry : results::ResultsMenuEntries())
            if (entry.command == command) return entry.captionId;
        return 0;
    }

    // Declared first, so it is built before the tester and destroyed after it, and it sees every
    // report the tester makes.
    ModelTesterLog log;
    const localization::Texts* texts;
    ResultsView view;
    QAbstractItemModelTester tester;
};

// Line results are told apart from containers only by their image.
bool IsLine(const ResultNode& node) { return node.Image == results::image::ResultLine; }

TEST(ResultsView, TreeFollowsReviewRunsRemovalsAndExpansionWithoutModelFaults) {
    EnsureQtApplication();
    OrdersProject orders;
    orders.Review();
    ShownResults shown(orders.ReviewForm());
    // Kept so that later runs and removals can be compared with the untouched first result.
    const std::string firstRun = orders.ReviewForm()->Document().ControlContent();

    // Re-running while the window is shown replaces the document's tree under the live model; the
    // view must match both the document and the first run.
    orders.Review();
    EXPECT_EQ(shown.Text(), orders.ReviewForm()->Document().ControlContent());
    EXPECT_EQ(shown.Text(), firstRun);
    // The document keeps its containers expanded; so does the view.
    const QModelIndex folder = shown.Find([](const ResultNode& node) { return node.Text == "Class Modules"; });
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(shown.view.View()->isExpanded(folder));

    // The command must act on the document too: collapsing clears the node's Expanded flag as well
    // as the view's state.
    shown.Choose(folder, results::ResultsCommand::CollapseAll);
    EXPECT_FALSE(shown.view.View()->isExpanded(folder));
    EXPECT_FALSE(shown.view.Model()->NodeOf(folder)->Expanded);
    shown.Choose(folder, results::ResultsCommand::ExpandAll);
    EXPECT_TRUE(shown.view.View()->isExpanded(folder));

    // A line removed with its key, then a whole folder from the menu.
    const QModelIndex line = shown.Find(IsLine);
    shown.view.View()->setCurrentIndex(line);
    QTest::keyClick(shown.view.View(), Qt::Key_Delete);
    shown.Choose(folder, results::ResultsCommand::Remove);
    // After both removals, the view and the document still render the same text.
    EXPECT_EQ(shown.Text(), orders.ReviewForm()->Document().ControlContent());
    EXPECT_FALSE(shown.Find([](const ResultNode& node) { return node.Text == "Class Modules"; }).isValid());

    // A fresh run brings back everything removed, so the text returns to the first run's.
    orders.Review();
    EXPECT_EQ(shown.Text(), firstRun);
    EXPECT_EQ(shown.log.Messages(), std::vector<std::string>{});
}

TEST(ResultsView, SearchResultsShowTheReplacePanelAndCount) {
    EnsureQtApplication();
    OrdersProject orders;
    orders.Find("mName");
    ShownResults shown(orders.FindForm());
    // The second search runs while the window is already shown, so the model must follow a live
    // refill.
    orders.Find("mName");

    EXPECT_EQ(shown.Text(), orders.FindForm()->Document().ControlContent());
    EXPECT_EQ(shown.view.windowTitle(), ToQt(orders.FindForm()->Document().Caption()));
    QStringList shownLabels;
    // Only visible labels count, so the check shows that the count and the replace panel are
    // actually displayed.
    for (QLabel* label : shown.view.findChildren<QLabel*>())
        if (label->isVisible()) shownLabels.push_back(label->text());
    EXPECT_TRUE(shownLabels.contains("3 items")) << shownLabels.join('|').toStdString();
    EXPECT_TRUE(shownLabels.contains("&Replace With:")) << shownLabels.join('|').toStdString();
    EXPECT_EQ(shown.log.Messages(), std::vector<std::string>{});
}

TEST(ResultsView, DoubleClickOnAFindingPutsTheCodePaneOnItsLine) {
    EnsureQtApplication();
    OrdersProject orders;
    orders.Review();
    ShownResults shown(orders.ReviewForm());
    const QModelIndex finding = shown.Find(
        [](const ResultNode& node) { return IsLine(node) && node.Text.find("reason") != std::string::npos; });
    ASSERT_TRUE(finding.isValid());
    // The target line is stored on the node's tag. Requiring a line past the first keeps the check
    // from passing when the pane simply sits at its top.
    const long expectedLine = shown.view.Model()->NodeOf(finding)->objTag->lLine;
    ASSERT_GT(expectedLine, 1);

    // Scrolls first so that the row's rectangle lies inside the viewport where the clicks land.
    shown.view.View()->scrollTo(finding);
    const QPoint at = shown.view.View()->visualRect(finding).center();
    // An item view takes a double click only after the press of its first click.
    QTest::mouseClick(shown.view.View()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(shown.view.View()->viewport(), Qt::LeftButton, {}, at);

    // The jump must not raise any prompt.
    EXPECT_EQ(orders.editor.Prompts(), std::vector<std::string>{});
    // The finding is expected in the Customer module, whose pane must both hold the selection and
    // be the active one.
    auto pane = orders.project->VBComponents()->Item("Customer")->CodeModule()->CodePane();
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    EXPECT_EQ(startLine, expectedLine);
    ASSERT_NE(orders.editor.vbe->ActiveCodePane(), nullptr);
    EXPECT_EQ(orders.editor.vbe->ActiveCodePane()->CodeModule()->Parent()->Name(), "Customer");
}

TEST(ResultsView, ContextMenuEntriesComeFromTheDocument) {
    EnsureQtApplication();
    OrdersProject orders;
    orders.Review();
    ShownResults shown(orders.ReviewForm());
    // Each case picks a node and lists its menu entries in order, each with its enabled flag.
    struct Case {
        const char* name;
        std::function<bool(const ResultNode&)> over;
        std::vector<std::pair<results::ResultsCommand, bool>> entries;
    };
    using C = results::ResultsCommand;
    // Order and flags must match exactly. For the Modules folder, which the view keeps expanded,
    // Expand is off while Collapse is on.
    const std::vector<Case> cases{
        {"line",
         IsLine,
         {{C::Expand, false},
          {C::ExpandAll, false},
          {C::Collapse, false},
          {C::CollapseAll, false},
          {C::Edit, true},
          {C::Remove, true},
          {C::Copy, true},
          {C::Export, true}}},
        {"folder",
         [](const ResultNode& node) { return node.Text == "Modules"; },
         {{C::Expand, false},
          {C::ExpandAll, true},
          {C::Collapse, true},
          {C::CollapseAll, true},
          {C::Edit, false},
          {C::Remove, true},
          {C::Copy, true},
          {C::Export, true}}},
    };
    for (const Case& c : cases) {
        const QModelIndex index = shown.Find(c.over);
        ASSERT_TRUE(index.isValid()) << c.name;
        std::vector<std::pair<C, bool>> entries;
        for (const ResultsMenuEntry& entry : shown.view.Model()->MenuEntries(shown.view.Model()->NodeOf(index)))
            entries.emplace_back(entry.command, entry.enabled);
        EXPECT_EQ(entries, c.entries) << c.name;
        // Opening the menu over a node selects it in the document.
        shown.view.ContextMenuAt(shown.view.View()->visualRect(index).center());
        EXPECT_EQ(orders.ReviewForm()->Tree()->TreeViewResults().SelectedItem(), shown.view.Model()->NodeOf(index))
            << c.name;
    }
    // Over empty space: Copy and Export only, and Copy puts the content on the clipboard.
    const auto menu = shown.view.ContextMenuAt(QPoint(5, shown.view.View()->viewport()->height() - 2));
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) captions.push_back(action->text());
    EXPECT_EQ(captions, (QStringList{"Co&py", "E&xport..."}));
    // The first action is Copy, as the caption check above requires.
    menu->actions().front()->trigger();
    EXPECT_EQ(orders.editor.clipboard->Get(platform::clipboard_format::Text),
              orders.ReviewForm()->Document().ControlContent());
}

// Reads column 0 of the top-level rows only, in the model's current order.
std::vector<std::string> ListTexts(const ResultsModel& model) {
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row) texts.push_back(FromQt(model.index(row, 0).data().toString()));
    return texts;
}

// The document's items in its own order, for comparison with ListTexts after each sort.
std::vector<std::string> DocumentTexts(const results::StatisticsDocument& document) {
    std::vector<std::string> texts;
    for (const auto& item : document.ListViewResults().Items()) texts.push_back(item.Text);
    return texts;
}

TEST(ResultsView, StatisticsSortByColumnClicksThroughTheDocument) {
    EnsureQtApplication();
    OrdersProject orders;
    orders.Statistics();
    ShownResults shown(orders.StatisticsForm());
    orders.Statistics();
    const results::StatisticsDocument& document = *orders.StatisticsForm()->Statistics();
    ResultsModel& model = *shown.view.Model();
    ASSERT_EQ(model.columnCount(), 7);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), ToQt(document.ListViewResults().Columns()[0].Text));
    // Column 0 holds the item text, so model column c shows SubItems[c - 1]: column 2 maps to
    // SubItems[1].
    EXPECT_EQ(model.index(0, 2).data().toString(), ToQt(document.ListViewResults().Items()[0].SubItems[1]));

    // The current row follows its row through each sort.
    shown.view.View()->setCurrentIndex(model.index(2, 0));
    const QString current = shown.view.View()->currentIndex().data().toString();
    QHeaderView* header = shown.view.View()->header();
    // Clicks the middle of the column's section, 5 pixels into the header.
    const auto clickColumn = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    };
    // The run left the rows ascending by name, so the first click on the name reverses them.
    const std::vector<std::string> byName = DocumentTexts(document);
    EXPECT_EQ(byName, (std::vector<std::string>{"Orders", "Customer", "ModOrders"}));
    // Sorting runs through the document: its order, the model's rows and the header indicator must
    // all agree afterwards.
    clickColumn(0);
    EXPECT_EQ(DocumentTexts(document), (std::vector<std::string>{"Orders", "ModOrders", "Customer"}));
    EXPECT_EQ(ListTexts(model), DocumentTexts(document));
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(shown.view.View()->currentIndex().data().toString(), current);
    clickColumn(0);
    EXPECT_EQ(DocumentTexts(document), byName);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(shown.view.View()->currentIndex().data().toString(), current);
    // Another column starts ascending; the model's own sort goes through the document too.
    clickColumn(3);
    EXPECT_EQ(header->sortIndicatorSection(), 3);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Calling the model's sort directly must move the header indicator to column 1 and reorder
    // through the document as well.
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(ListTexts(model), DocumentTexts(document));

    // A fresh run restores the name order even after the direct descending sort.
    orders.Statistics();
    EXPECT_EQ(ListTexts(model), byName);
    EXPECT_EQ(shown.log.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantix::app::testing
