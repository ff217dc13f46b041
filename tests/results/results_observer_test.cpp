/*
 * Checks that the tree and statistics documents announce changes to a ResultsObserver the way an
 * item view needs. Each node is announced at its row before it is added, and reported once it is
 * complete. Removals are announced while the subtree still exists, list rows are announced around
 * being filled, and sorts are announced around the reorder. TreeMirror counts the nodes it was
 * told of and collects faults rather than failing at once. ListRecorder logs what the list looks
 * like at each callback.
 */
#include <gtest/gtest.h>

#include "code/line_rules.h"
#include "platform/text_trim.h"
#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

// Counts the node and all its descendants, because removing a node removes its whole subtree.
std::size_t SubtreeSize(const ResultNode& node) {
    std::size_t size = 1;
    for (const auto& child : node.Children) size += SubtreeSize(*child);
    return size;
}

// Row of node among its siblings, or siblings.size() when it is not among them.
std::size_t RowOf(const TreeResultsDocument& doc, const ResultNode& node) {
    const auto& siblings = doc.TreeViewResults().Siblings(&node);
    for (std::size_t row = 0; row < siblings.size(); ++row)
        if (siblings[row].get() == &node) return row;
    return siblings.size();
}

// Follows the tree as an item view must: it counts the nodes it was told of and checks each
// announcement against the tree before and after the change.
class TreeMirror : public ResultsObserver {
public:
    explicit TreeMirror(const TreeResultsDocument& doc) : doc(doc) {}

    void Resetting() override { shown = 0; }
    // At NodeAdding the node is not yet in the tree, so shown must still equal Count. A row equal
    // to siblings.size() means appending.
    void NodeAdding(const ResultNode* parent, std::size_t row) override {
        const auto& siblings = parent ? parent->Children : doc.TreeViewResults().Roots();
        if (row > siblings.size()) faults.push_back("row past the end");
        if (static_cast<long>(shown) != doc.TreeViewResults().Count()) faults.push_back("added before announced");
        adding = {parent, row};
    }
    // The node must arrive under the announced parent at the announced row, still childless, and,
    // unless it is a result line, already expanded.
    void NodeAdded(const ResultNode& node) override {
        if (node.Parent != adding.first || RowOf(doc, node) != adding.second)
            faults.push_back("added elsewhere: " + node.Text);
        if (node.HasChildren() || (node.Image != image::ResultLine && !node.Expanded))
            faults.push_back("not ready when told: " + node.Text);
        ++shown;
    }
    // At NodeRemoving the subtree is still present, so its size is stored for NodeRemoved to
    // subtract.
    void NodeRemoving(const ResultNode& node) override {
        if (static_cast<long>(shown) != doc.TreeViewResults().Count()) faults.push_back("removed before announced");
        removing = SubtreeSize(node);
    }
    void NodeRemoved() override {
        // After the subtraction, the count must match the tree without the removed subtree.
        shown -= removing;
        if (static_cast<long>(shown) != doc.TreeViewResults().Count()) faults.push_back("removal miscounted");
    }

    const TreeResultsDocument& doc;
    std::size_t shown = 0;
    std::size_t removing = 0;
    std::pair<const ResultNode*, std::size_t> adding{nullptr, 0};
    std::vector<std::string> faults;
};

class SearchDocument {
public:
    SearchDocument() {
        project = editor.AddProject("P", {{"Zeta", host::vbext_ct_StdModule, {"Sub A()", "    Foo = 1", "End Sub"}},
                                          {"alpha", host::vbext_ct_StdModule, {"Sub B()", "    Foo = 2", "End Sub"}}});
        form = editor.NewWindow(1);
        doc = form->Tree();
    }

    void Add(const std::string& component, long line) {
        auto module = project->VBComponents()->Item(component)->CodeModule();
        auto kind = host::vbext_pk_Proc;
        // ProcOfLine gives the procedure and sets kind, which is then recorded.
        const std::string procedure = module->ProcOfLine(line, kind);
        const std::string text(platform::Trim(module->Lines(line, 1)));
        doc->AddResultNode({project,
                            project->VBComponents()->Item(component),
                            procedure,
                            kind,
                            line,
                            1,
                            text,
                            text,
                            "Foo",
                            {true, false, false}});
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<UserDocumentResults> form;
    TreeResultsDocument* doc = nullptr;
};

TEST(ResultsObserver, EveryNodeIsAnnouncedAtItsRowBeforeItIsAdded) {
    SearchDocument d;
    TreeMirror mirror(*d.doc);
    d.doc->SetObserver(&mirror);
    // The first result also creates the project, folder, component and procedure nodes, each of
    // which must be announced.
    d.Add("Zeta", 2);
    // Sorted in before Zeta, at row 0 of the folder.
    d.Add("alpha", 2);
    d.doc->EndRun();

    EXPECT_EQ(mirror.faults, std::vector<std::string>{});
    EXPECT_EQ(static_cast<long>(mirror.shown), d.doc->TreeViewResults().Count());
}

TEST(ResultsObserver, ReplaceAllToldOfEveryNodeItRemoves) {
    SearchDocument d;
    TreeMirror mirror(*d.doc);
    d.doc->SetObserver(&mirror);
    d.Add("Zeta", 2);
    d.Add("alpha", 2);
    d.doc->EndRun();
    // "Bar" becomes the replacement text, and the queued Yes answers the confirmation. Replace all
    // then removes every result, and every removal must be announced.
    d.doc->SetReplaceText("Bar");
    d.editor.ui->QueueMsgBoxAnswer(platform::vbYes);
    d.form->CommandReplaceAll_Click();

    EXPECT_TRUE(d.doc->TreeViewResults().bIsEmpty());
    EXPECT_EQ(mirror.faults, std::vector<std::string>{});
    EXPECT_EQ(mirror.shown, 0u);
}

// Records the list as an observer sees it at each announcement.
class ListRecorder : public ResultsObserver {
public:
    explicit ListRecorder(const StatisticsDocument& doc) : doc(doc) {}

    void RowAdding(std::size_t row) override {
        // Logs the row and the current item count. "adding 1 of 1" shows the new row is not yet in
        // the list.
        log.push_back("adding " + std::to_string(row) + " of " + std::to_string(doc.ListViewResults().Items().size()));
    }
    void RowAdded(std::size_t row) override {
        const ResultListItem& item = doc.ListViewResults().Items().at(row);
        // By now the row is filled, and the log shows its text and sub-items 0 and 3.
        log.push_back("added " + item.Text + " " + item.SubItems[0] + " " + item.SubItems[3]);
    }
    void ListSorting() override { log.push_back("sorting, first " + doc.ListViewResults().Items().front().Text); }
    void ListSorted() override {
        log.push_back("sorted, first " + doc.ListViewResults().Items().front().Text + ", arrow " +
                      std::to_string(static_cast<int>(doc.ListViewResults().Columns()[0].Arrow)));
    }

    const StatisticsDocument& doc;
    std::vector<std::string> log;
};

TEST(ResultsObserver, RowsAreToldOnceFilledAndSortsBeforeTheyReorder) {
    Editor editor;
    // Module1 comes from a name-only plan, and Class1 is a class module.
    auto project = editor.AddProject("P", {{"Module1"}, {"Class1", host::vbext_ct_ClassModule}});
    auto doc = editor.NewStatistics("Statistics");
    ListRecorder recorder(*doc);
    doc->SetObserver(&recorder);
    doc->AddProjectRow(project, 4, {3, 0, 3, 1, 0});
    doc->AddComponentRow(project, project->VBComponents()->Item("Module1"), 4, {2, 0, 2, 1, 0});
    doc->AddComponentRow(project, project->VBComponents()->Item("Class1"), 4, {1, 0, 1, 0, 0});
    // A used key adds nothing and announces nothing.
    doc->AddProjectRow(project, 4, {});
    // A descending sort on column 1 keeps the project row first. The arrow of column 0 is logged
    // as its numeric value.
    doc->Sort(1, SortAction::Descending, true);

    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"adding 0 of 0", "added P (P.xlsm) Project 3", "adding 1 of 1",
                                        "added Module1 Module 2", "adding 2 of 2", "added Class1 Class Module 1",
                                        "sorting, first P (P.xlsm)", "sorted, first P (P.xlsm), arrow 2"}));
    EXPECT_EQ(editor.reports.size(), 1u);
}

}  // namespace
}  // namespace vantix::results::testing
