/*
 * Runs the frame of a results window: lookup tables for windows, folders and icons, project
 * labels, the run lifecycle, and copying and exporting. ShowWindow resets the controls and state
 * and marks a run as going. During the run, ShowProgress, ShowProgressText, CanChange and
 * Cancelled all check whether the parent window is visible, so hiding the window cancels the run.
 * EndRun restores the controls and calls FinishRun. Project labels are cached per run in
 * projectLabels, keyed by project address, and the cache is rebuilt on a miss.
 */
#include "results/results_document.h"

#include <array>
#include <chrono>
#include <fstream>
#include <thread>
#include <unordered_map>

#include "code/code_location.h"
#include "localization/message_ids.h"
#include "platform/text_case.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"

namespace vantix::results {

namespace {

// Clearing the clipboard is tried up to four times, with a 1 ms pause after each failure, because
// another program can hold it open for a moment.
constexpr int kClipboardTries = 4;

// Each operation number has one row; FindResultsWindowInfo returns null for any operation not
// listed.
constexpr std::array<ResultsWindowInfo, 4> kResultsWindows{{
    {1, "{CEBB13D0-5A4A-4749-BA49-C59EA99C5B32}", 504},
    {2, "{5CA12286-B4A2-4612-ACB5-25BB178D0FC9}", 503},
    {12, "{458F623C-A8A2-45F0-A5F4-608F6864E6F3}", 505},
    {5, "{DAE993DE-2EB3-40BA-B456-FFDDC2EE1563}", 500},
}};

struct FolderInfo {
    host::vbext_ComponentType type;
    long textId;
    long image;
};

// Document components get image 0 here; ComponentImage works out their image through
// kDocumentImages instead.
constexpr std::array<FolderInfo, 5> kFolders{{
    {host::vbext_ct_StdModule, 516, image::StdModule},
    {host::vbext_ct_ClassModule, 517, image::ClassModule},
    {host::vbext_ct_MSForm, 515, image::UserForm},
    {host::vbext_ct_ActiveXDesigner, 520, image::ActiveXDesigner},
    {host::vbext_ct_Document, 532, 0},
}};

// Document modules tell the host's kind of document by the properties they carry.
struct DocumentImage {
    const char* property;
    long image;
};

// The properties are checked in this order and the first one a component has wins, so a component
// with both Sheets and Cells gets the workbook image.
constexpr std::array<DocumentImage, 5> kDocumentImages{{
    {"Sheets", image::Workbook},
    {"Cells", image::Worksheet},
    {"IsMasterDocument", image::WordDocument},
    {"Session", image::Session},
    {"AutoCalcCosts", image::AutoCalcCosts},
}};

const FolderInfo* FindFolderInfo(host::vbext_ComponentType type) {
    for (const auto& folder : kFolders) {
        if (folder.type == type) return &folder;
    }
    return nullptr;
}

// A host error while reading the properties counts as not having the property.
bool HasProperty(host::VBComponent& component, const char* name) {
    try {
        auto properties = component.Properties();
        return properties && properties->Item(name) != nullptr;
    } catch (const host::HostError&) {
        return false;
    }
}

}  // namespace

const ResultsWindowInfo* FindResultsWindowInfo(long operation) {
    for (const auto& info : kResultsWindows) {
        if (info.operation == operation) return &info;
    }
    return nullptr;
}

std::string FolderText(const localization::Texts& texts, host::vbext_ComponentType type) {
    const FolderInfo* folder = FindFolderInfo(type);
    return folder ? texts.sLoadString(folder->textId) : std::string();
}

// A component whose type cannot be read is treated as a standard module.
host::vbext_ComponentType ComponentType(const std::shared_ptr<host::VBComponent>& component) {
    try {
        return component->Type();
    } catch (const host::HostError&) {
        return host::vbext_ct_StdModule;
    }
}

std::string ProjectGroupKey(const localization::Texts& texts) {
    return texts.sLoadString(localization::message::ProjectGroup);
}

namespace {

// Upper-cases the name and the file name and joins them with a newline, so two projects share a
// key only when both match without case.
std::string DisplayNameKey(const std::shared_ptr<host::VBProject>& project) {
    return platform::sUpperCase1252(code::sGetProjectName(project)) + '\n' +
           platform::sUpperCase1252(code::sGetProjectFileName(project, false));
}

// Projects that share a display name get their name followed by the file name in parentheses, or
// the bare name when that file name is empty. Every other project gets its display name.
ProjectLabel LabelProject(const std::shared_ptr<host::VBProject>& project, bool sharesDisplayName) {
    ProjectLabel label{
        project, code::sGetProjectName(project) + "_" + code::sGetProjectFileName(project, sharesDisplayName), {}};
    if (!sharesDisplayName) {
        label.text = code::sGetProjectDisplayName(project);
    } else {
        const std::string path = code::sGetProjectFileName(project, true);
        const std::string name = code::sGetProjectName(project);
        label.text = path.empty() ? name : name + " (" + path + ")";
    }
    return label;
}

}  // namespace

std::vector<ProjectLabel> ProjectLabels(host::VBE* vbe) {
    std::vector<std::shared_ptr<host::VBProject>> projects;
    // A host error while listing ends the listing, and the projects read so far still get labels.
    try {
        if (vbe) {
            auto collection = vbe->VBProjects();
            for (long index = 1, count = collection->Count(); index <= count; ++index)
                projects.push_back(collection->Item(index));
        }
    } catch (const host::HostError&) {}
    // Counted by name and file name at once, so that many projects cost no more than reading each.
    std::vector<std::string> displayKeys;
    std::unordered_map<std::string, int> uses;
    // emplace_back returns the stored key, which is kept for the second pass and counted in the
    // map in one step.
    for (const auto& project : projects) ++uses[displayKeys.emplace_back(DisplayNameKey(project))];
    std::vector<ProjectLabel> labels;
    labels.reserve(projects.size());
    for (std::size_t index = 0; index < projects.size(); ++index)
        labels.push_back(LabelProject(projects[index], uses[displayKeys[index]] > 1));
    return labels;
}

namespace {

// All projects are labelled to find this one, because whether its name is shared depends on the
// others. A project the editor does not list is labelled as unique.
ProjectLabel LabelOfProject(host::VBE* vbe, const std::shared_ptr<host::VBProject>& project) {
    for (ProjectLabel& label : ProjectLabels(vbe))
        if (label.project == project) return std::move(label);
    return LabelProject(project, false);
}

}  // namespace

std::string ProjectKey(host::VBE* vbe, const std::shared_ptr<host::VBProject>& project) {
    return LabelOfProject(vbe, project).key;
}

std::string ProjectText(host::VBE* vbe, const std::shared_ptr<host::VBProject>& project) {
    return LabelOfProject(vbe, project).text;
}

// Non-document types take their folder image; an unlisted type or one that cannot be read gives
// NoCodeModule.
long ComponentImage(const std::shared_ptr<host::VBComponent>& component) {
    host::vbext_ComponentType type;
    try {
        type = component->Type();
    } catch (const host::HostError&) {
        return image::NoCodeModule;
    }
    if (type != host::vbext_ct_Document) {
        const FolderInfo* folder = FindFolderInfo(type);
        return folder ? folder->image : image::NoCodeModule;
    }

    // The designer's open state is saved so that a designer the property checks left open is
    // closed again afterwards. If the state cannot be read, it defaults to true and the designer
    // is left alone.
    bool designerWasOpen = true;
    try {
        designerWasOpen = component->HasOpenDesigner();
    } catch (const host::HostError&) {}
    long documentImage = 0;
    for (const auto& document : kDocumentImages) {
        if (HasProperty(*component, document.property)) {
            documentImage = document.image;
            break;
        }
    }
    try {
        if (!designerWasOpen && component->HasOpenDesigner()) component->DesignerWindow()->Close();
    } catch (const host::HostError&) {}
    // Only a document component with none of the listed properties goes on to the code search.
    if (documentImage != 0) return documentImage;

    std::shared_ptr<host::CodeModule> module;
    try {
        module = component->CodeModule();
    } catch (const host::HostError&) {}
    if (!module) return image::NoCodeModule;
    try {
        long startLine = 1, startColumn = 1, endLine = -1, endColumn = -1;
        // A module containing the text "Private Sub Report_" is shown as a report; otherwise the
        // component gets the form image.
        if (module->Find("Private Sub Report_", startLine, startColumn, endLine, endColumn, false, true, false))
            return image::Report;
    } catch (const host::HostError&) {}
    return image::UserForm;
}

ResultsDocument::ResultsDocument(ResultsContext context) : context(std::move(context)) {}

bool ResultsDocument::WindowVisible() const {
    const auto window = ParentWindow();
    if (!window) return false;
    try {
        return window->Visible();
    } catch (const host::HostError&) {
        return false;
    }
}

bool ResultsDocument::CanChange() {
    // When the window is hidden or gone, returns false and sets cancelled.
    if (WindowVisible()) return true;
    // Closing the window during a run stops the run at the next component.
    cancelled = true;
    return false;
}

const ProjectLabel& ResultsDocument::LabelOf(const std::shared_ptr<host::VBProject>& project) {
    auto found = projectLabels.find(project.get());
    // A project closed since and another made at its address must not inherit its label.
    if (found == projectLabels.end() || found->second.project != project) {
        // Any miss rebuilds the whole cache, because one new project can change which names are
        // shared.
        projectLabels.clear();
        for (ProjectLabel& label : ProjectLabels(context.code.vbe)) {
            const host::VBProject* key = label.project.get();
            projectLabels.insert_or_assign(key, std::move(label));
        }
        found = projectLabels.find(project.get());
        // A project the editor does not list shares its name with none of them.
        if (found == projectLabels.end())
            found = projectLabels.emplace(project.get(), LabelProject(project, false)).first;
    }
    // The reference stays valid until projectLabels is next cleared or rebuilt, which happens on a
    // miss, in ShowWindow and in EndRun.
    return found->second;
}

const std::string& ResultsDocument::ProjectKeyOf(const std::shared_ptr<host::VBProject>& project) {
    return LabelOf(project).key;
}

const std::string& ResultsDocument::ProjectTextOf(const std::shared_ptr<host::VBProject>& project) {
    return LabelOf(project).text;
}

void ResultsDocument::ShowWindow(long newOperation, const std::string& newCaption) {
    // Observers get Resetting before any state changes, and Reset with ControlsChanged after, so
    // the first call still sees the old content.
    Notify([](ResultsObserver& observer) { observer.Resetting(); });
    operation = newOperation;
    // Labels are dropped at the start of each run, so projects that were renamed or added since
    // get new labels.
    projectLabels.clear();
    controls.StatusBarResultsText.clear();
    controls.LabelResultCaption.clear();
    controls.ComboReplaceWithText.clear();
    ClearContent();

    controls.CommandCancelVisible = true;
    controls.LabelProgressVisible = true;
    controls.ToolbarButtonsEnabled = false;
    controls.PictureReplaceEnabled = false;
    controls.ProgressBarResultsValue = 0;
    controls.ProgressBarResultsVisible = true;
    controls.StatusBarResultsVisible = true;
    controls.LabelResultVisible = false;
    // cancelled is cleared here, so a new run starts uncancelled even if the previous one was
    // cancelled.
    cancelled = false;
    running = true;
    caption_ = newCaption;
    Notify([](ResultsObserver& observer) {
        observer.Reset();
        observer.ControlsChanged();
    });

    const auto window = ParentWindow();
    // Without a parent window, the failure is reported and running stays true; the controls have
    // already been reset.
    if (!window) {
        ReportFailure(context, host::err::ObjectVariableNotSet,
                      host::HostError::StandardDescription(host::err::ObjectVariableNotSet), "ShowWindow",
                      "Set objWindow = UserDocument.Parent");
        return;
    }
    try {
        // A failure to show the window is ignored; the visibility checks that follow then cancel
        // the run.
        window->SetVisible(true);
    } catch (const host::HostError&) {}
    try {
        window->SetCaption(newCaption);
    } catch (const host::HostError&) {
        // The document keeps its caption; the frame shows it when it can.
    }
}

void ResultsDocument::ShowProgressText(const std::string& text) {
    // Progress is skipped for a hidden window, so observers are not told about it.
    if (!WindowVisible()) return;
    controls.StatusBarResultsText = text;
    Notify([](ResultsObserver& observer) { observer.ControlsChanged(); });
}

void ResultsDocument::ShowProgress(long percent) {
    if (!WindowVisible()) return;
    // Clamped to the range 0 to 100: -5 shows 0 and 150 shows 100.
    controls.ProgressBarResultsValue = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    Notify([](ResultsObserver& observer) { observer.ControlsChanged(); });
}

bool ResultsDocument::Cancelled() {
    // A hidden window is noticed here too, so polling Cancelled alone stops the run. Once set,
    // cancelled stays true until the next ShowWindow.
    if (running && !WindowVisible()) cancelled = true;
    return cancelled;
}

void ResultsDocument::EndRun() {
    projectLabels.clear();
    controls.CommandCancelVisible = false;
    controls.LabelProgressVisible = false;
    controls.ToolbarButtonsEnabled = true;
    controls.PictureReplaceEnabled = true;
    controls.StatusBarResultsText.clear();
    controls.StatusBarResultsVisible = false;
    controls.ProgressBarResultsValue = 0;
    controls.ProgressBarResultsVisible = false;
    controls.LabelResultVisible = true;
    running = false;
    // FinishRun runs after running is cleared and before observers get the final ControlsChanged.
    FinishRun();
    Notify([](ResultsObserver& observer) { observer.ControlsChanged(); });
}

void ResultsDocument::Activate() {
    // An operation of 0 sends no activation.
    if (context.OnResultsWindowActivated && operation != 0) context.OnResultsWindowActivated(operation);
}

std::string ResultsDocument::ControlContent() const {
    std::string text;
    // The pieces WriteControlContent produces are appended in order into one string.
    WriteControlContent([&](std::string_view piece) { text += piece; });
    return text;
}

void ResultsDocument::Copy() {
    if (running || IsEmpty()) return;
    MousePointerGuard pointer(context.code.ui);
    platform::Clipboard* clipboard = context.clipboard;
    bool cleared = false;
    // A null clipboard gets no tries, so it leads to the unavailable message.
    for (int attempt = 0; clipboard && attempt < kClipboardTries && !cleared; ++attempt) {
        cleared = clipboard->Clear();
        if (!cleared) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!cleared) {
        code::ShowMessage(context.code, localization::message::ClipboardUnavailable, {}, platform::vbCritical);
        return;
    }
    // Set is reached only after a successful Clear, so the clipboard pointer is not null here.
    clipboard->Set(platform::clipboard_format::Text, ControlContent());
}

void ResultsDocument::Export() {
    if (running || !context.code.ui) return;
    platform::FileDialogRequest request;
    request.filter = context.code.Texts().sLoadString(localization::message::TextFilesFilter) + "|*.txt";
    std::optional<std::string> fileName = context.code.ui->GetSaveFileName(request);
    // A cancelled dialog or an empty file name writes nothing.
    if (!fileName || fileName->empty()) return;
    MousePointerGuard pointer(context.code.ui);
    // Binary mode writes line breaks exactly as WriteControlContent produced them, and trunc
    // replaces any existing file.
    std::ofstream file(*fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        // Reports error 75 with the host's description, or a fixed English text when the host has
        // none.
        ReportFailure(context, 75,
                      host::HostError::StandardDescription(75).empty() ? "Path/File access error"
                                                                       : host::HostError::StandardDescription(75),
                      "ExportControlContent", "Open sFileName For Output As #iFileHandle");
        return;
    }
    // The text is already in the ANSI code page.
    file << ControlContent();
    file.close();
    // Checking the stream state after close catches both write and flush failures, which are
    // reported as error 57.
    if (!file) ReportFailure(context, 57, "Device I/O error", "ExportControlContent", "Print #iFileHandle, sText");
}

}  // namespace vantix::results
