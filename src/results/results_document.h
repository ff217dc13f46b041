#pragma once
// What every results document has, whatever it lists: the tool window it shows in, its caption,
// the run's progress, cancel and running state, the controls besides the content, the observer
// that a front end's view follows, and the content as text (copy, export). TreeResultsDocument
// (search, callers, review) and StatisticsDocument build on it; neither knows any toolkit.
//
// Per run: ShowWindow (clears, enters the running state), additions during the walk, EndRun.
// While the tool window is hidden, additions do nothing, report success and cancel the run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/vbe.h"
#include "results/progress_display.h"
#include "results/result_list.h"
#include "results/result_tree.h"
#include "results/results_context.h"

namespace vantix::results {

// Image numbers of nodes, rows and buttons; what they look like is the front end's choice.
namespace image {
inline constexpr long ProjectGroup = 3;
inline constexpr long Project = 4;
inline constexpr long StdModule = 11;
inline constexpr long ClassModule = 12;
inline constexpr long UserForm = 16;
inline constexpr long ActiveXDesigner = 17;
inline constexpr long WordDocument = 18;
inline constexpr long Worksheet = 19;
inline constexpr long Workbook = 20;
inline constexpr long Session = 21;
inline constexpr long AutoCalcCosts = 22;
inline constexpr long Report = 23;
inline constexpr long NoCodeModule = 24;
inline constexpr long FolderExpanded = 25;
inline constexpr long FolderCollapsed = 26;
inline constexpr long Procedure = 27;
inline constexpr long ResultLine = 28;
inline constexpr long Copy = 29;
inline constexpr long Export = 30;
}  // namespace image

// The programmatic identifier the tool windows are created with.
inline constexpr const char* kResultsProgId = "Vantix3VBA.UserDocumentResults";

// The fixed identity of each operation kind's results window.
struct ResultsWindowInfo {
    long operation;
    const char* guid;  // remembered position of the tool window
    long captionId;    // caption text, before ": " and the searched text where there is one
};
// Nothing for kinds without a results window.
const ResultsWindowInfo* FindResultsWindowInfo(long operation);

// What the front end shows besides the tree and the list.
struct ResultsControls {
    bool TreeViewResultsVisible = true;
    bool ListViewResultsVisible = false;
    bool PictureReplaceVisible = false;
    bool PictureReplaceEnabled = true;
    bool ToolbarButtonsEnabled = true;
    bool StatusBarResultsVisible = false;
    std::string StatusBarResultsText;
    bool ProgressBarResultsVisible = false;
    long ProgressBarResultsValue = 0;
    bool CommandCancelVisible = false;
    bool LabelProgressVisible = false;
    bool LabelResultVisible = false;
    std::string LabelResultCaption;
    std::string ComboReplaceWithText;
    std::vector<std::string> ComboReplaceWithList;
};

// Told of every change of a document, so that a front end's view can follow the model. Each change
// of the structure is announced before it happens and told once done, as item views need.
class ResultsObserver {
public:
    virtual ~ResultsObserver() = default;
    // Before ShowWindow clears the tree and the list.
    virtual void Resetting() {}
    // The tree and the list were cleared (ShowWindow).
    virtual void Reset() {}
    // Before a node becomes child number row (0-based) of parent (null: a root).
    virtual void NodeAdding(const ResultNode* parent, std::size_t row) {
        (void)parent;
        (void)row;
    }
    virtual void NodeAdded(const ResultNode& node) { (void)node; }
    // Before the node and its descendants are removed.
    virtual void NodeRemoving(const ResultNode& node) { (void)node; }
    // The node NodeRemoving announced is gone.
    virtual void NodeRemoved() {}
    // The node or its descendants changed their expanded state, image, colour or tag.
    virtual void NodeChanged(const ResultNode& node) { (void)node; }
    virtual void SelectionChanged() {}
    // Before a row is appended at row (0-based), and once it is filled.
    virtual void RowAdding(std::size_t row) { (void)row; }
    virtual void RowAdded(std::size_t row) { (void)row; }
    // Before the rows are reordered, and once they are (with the headers' sort arrows).
    virtual void ListSorting() {}
    virtual void ListSorted() {}
    // Rows changed their texts, or the column headers changed.
    virtual void ListChanged() {}
    // Visibility, texts or values of the other controls changed.
    virtual void ControlsChanged() {}
};

// A project's key and text in the results (see ProjectKey).
struct ProjectLabel {
    std::shared_ptr<host::VBProject> project;
    std::string key;
    std::string text;
};

class ResultsDocument : public ProgressDisplay {
public:
    explicit ResultsDocument(ResultsContext context);
    // The texts of the connection the document belongs to.
    const localization::Texts& Texts() const { return context.code.Texts(); }

    // The observer must outlive the document or be removed (null) first.
    void SetObserver(ResultsObserver* observer) { observer_ = observer; }
    ResultsObserver* Observer() const { return observer_; }

    // The tool window that shows the document; the window owns the document, so the document only
    // refers to it.
    void SetParentWindow(const std::shared_ptr<host::Window>& window) { window_ = window; }
    std::shared_ptr<host::Window> ParentWindow() const { return window_.lock(); }

    // Clears everything, enters the running state, makes the tool window visible and sets its
    // caption.
    void ShowWindow(long operation, const std::string& caption);
    void ShowProgressText(const std::string& text) override;
    void ShowProgress(long percent) override;
    // Also true when the tool window was closed during the run.
    bool Cancelled() override;
    void Cancel() { cancelled = true; }
    // Leaves the running state.
    void EndRun();
    // The window became the active window: the connection is told which kind of results it shows.
    void Activate();

    // The whole content as text, CR LF line ends.
    std::string ControlContent() const;
    // The same text given piece by piece, in order, so that a large result need not be held twice.
    virtual void WriteControlContent(const std::function<void(std::string_view)>& write) const = 0;
    // Nothing while running or when there is nothing to copy.
    void Copy();
    // Asks for a text file and writes the content to it.
    void Export();

    virtual bool IsEmpty() const = 0;
    // The result lines listed; a statistics list has none.
    virtual long ItemCount() const { return 0; }

    long Operation() const { return operation; }
    bool Running() const { return running; }
    const std::string& Caption() const { return caption_; }
    const ResultsControls& Controls() const { return controls; }

protected:
    // ShowWindow's part for the content: empty it and set up the controls that show it.
    virtual void ClearContent() = 0;
    // EndRun's part for the content.
    virtual void FinishRun() = 0;
    // False, and the run is cancelled, once the tool window was closed.
    bool CanChange();
    // A project's key and text, worked out once a run: each compares the project with every other
    // open project, and a run asks for them for every row it adds.
    const std::string& ProjectKeyOf(const std::shared_ptr<host::VBProject>& project);
    const std::string& ProjectTextOf(const std::shared_ptr<host::VBProject>& project);

    template <class F>
    void Notify(F&& tell) {
        if (observer_) tell(*observer_);
    }

    ResultsContext context;
    ResultsControls controls;

private:
    bool WindowVisible() const;
    const ProjectLabel& LabelOf(const std::shared_ptr<host::VBProject>& project);

    std::unordered_map<const host::VBProject*, ProjectLabel> projectLabels;

    ResultsObserver* observer_ = nullptr;
    std::weak_ptr<host::Window> window_;
    long operation = 0;
    bool cancelled = false;
    bool running = false;
    std::string caption_;
};

// Keys shared by tree nodes and statistics rows.
std::string ProjectGroupKey(const localization::Texts& texts);
// A project's key and text: its name and file name, as the editor shows them, unless another
// project of the editor (vbe, may be null) has the same name and file name; then the project's full
// file name (a folder project's folder path) tells them apart.
std::string ProjectKey(host::VBE* vbe, const std::shared_ptr<host::VBProject>& project);
std::string ProjectText(host::VBE* vbe, const std::shared_ptr<host::VBProject>& project);
// Every open project's key and text, in the editor's order.
std::vector<ProjectLabel> ProjectLabels(host::VBE* vbe);

// Folder text of a component type (Modules, Class Modules, Forms, ...), "" for other types.
std::string FolderText(const localization::Texts& texts, host::vbext_ComponentType type);
// The image of a component's node or row: its folder's, or for a document module the kind of
// document its properties tell.
long ComponentImage(const std::shared_ptr<host::VBComponent>& component);
// The component's type; a standard module when the editor cannot tell.
host::vbext_ComponentType ComponentType(const std::shared_ptr<host::VBComponent>& component);

}  // namespace vantix::results
