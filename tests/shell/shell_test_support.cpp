/*
 * Builds the shell tests' fixtures. Each TestEnvironment empties and recreates its own config
 * folder. Its MakePlatform gives a headless platform whose system reports that folder as
 * XDG_CONFIG_HOME. ConnectedEditor wires one RecordingFeatures object in as both operations and
 * hooks, collects error-form texts, and creates an in-memory editor that shares the platform's
 * clipboard. Its Connect must come before Main() or objAddInBar are used, because both read the
 * connection's Vantix and bars. objAddInBar and colDescribeControls walk command bars to find or
 * print them.
 */
#include "shell_test_support.h"
#include <unistd.h>

#include <gtest/gtest.h>

namespace vantix::shell::testing {

// The process id in the path keeps two runs of the same test name from sharing or deleting each
// other's folder.
TestEnvironment::TestEnvironment(const std::string& sName, std::string sAddInFolder)
    // One folder per process: test cases of one name may run side by side.
    : m_sConfigHome(std::string(VANTIX_TEST_OUTPUT) + "/" + sName + "-" + std::to_string(getpid()) + "/config"),
      m_sAddInFolder(std::move(sAddInFolder)) {
    // remove_all before create means a folder left by an earlier process with the same id starts
    // empty, so stale settings cannot leak into a test.
    std::filesystem::remove_all(m_sConfigHome);
    std::filesystem::create_directories(m_sConfigHome);
}

// Lives under the config home, so writing this file before Connect gives the add-in those
// settings.
std::string TestEnvironment::sSettingsFile() const { return m_sConfigHome + "/Vantix Software/Vantix3/Vantix3VBA.ini"; }

platform::Platform TestEnvironment::MakePlatform() const {
    platform::HeadlessPlatformOptions options;
    options.addInFolder = m_sAddInFolder;
    platform::Platform objPlatform = platform::MakeHeadlessPlatform(options);
    // Copied by value so the lambda keeps working after this TestEnvironment is gone.
    const std::string sConfigHome = m_sConfigHome;
    objPlatform.system =
        std::make_shared<platform::HeadlessSystem>(m_sAddInFolder, [sConfigHome](const char* sName) -> const char* {
            // The returned pointer must outlive the call, so the text is kept in a per-thread
            // static. It stays valid until the next XDG_CONFIG_HOME lookup on the same thread.
            static thread_local std::string sValue;
            if (std::string(sName) == "XDG_CONFIG_HOME") {
                sValue = sConfigHome;
                return sValue.c_str();
            }
            if (std::string(sName) == "LANG") return "en_US.UTF-8";
            // Every other variable reads as unset.
            return nullptr;
        });
    return objPlatform;
}

// objFeatures is already built by its default member initialiser when this body runs, so it can be
// shared into the services.
ConnectedEditor::ConnectedEditor(const std::string& sName, std::string sAddInFolder)
    : objEnvironment(sName, std::move(sAddInFolder)) {
    ConnectionServices objServices;
    objServices.platform = objEnvironment.MakePlatform();
    objServices.operations = objFeatures;
    objServices.hooks = objFeatures;
    // Captures this, so error reports land in this editor's colErrorReports for as long as the
    // connection holds the runner.
    objServices.errorFormRunner = [this](FormError& objForm) { colErrorReports.push_back(objForm.TextErrorMessage); };
    // The editor and the platform share one clipboard, so copy and paste through either side see
    // the same text.
    objVBE = host::memory::MemoryVBE::Create(objServices.platform.clipboard);
    // The services are moved in here; later reads and swaps go through objConnect->Services().
    objConnect = std::make_unique<shell::Connect>(std::move(objServices));
}

void ConnectedEditor::Connect(long lConnectMode) {
    objConnect->OnConnection(objVBE, lConnectMode, std::make_shared<AddIn>("Vantix3VBA.Connect"));
    // The recorder given to the connection, which a test may have replaced before connecting.
    auto objRecorder = std::dynamic_pointer_cast<RecordingFeatures>(objConnect->Services().operations);
    // Also skipped when the connection produced no Vantix, since Main() would dereference a null
    // pointer.
    if (objRecorder && objConnect->g_objVantix())
        objRecorder->RecordCommands(Main().Registry(), Main(), bRecordFeatureCommands);
}

std::shared_ptr<host::CommandBar> ConnectedEditor::objAddInBar(const std::string& sName) {
    // Held in a std::function because the lambda calls itself for nested popups.
    std::function<std::shared_ptr<host::CommandBar>(host::CommandBar&)> fnSearch =
        [&](host::CommandBar& objBar) -> std::shared_ptr<host::CommandBar> {
        auto colControls = objBar.Controls();
        for (long i = 1; i <= colControls->Count(); ++i) {
            auto objControl = colControls->Item(i);
            // Only popups whose control Id is 1 are followed; any other control is skipped.
            if (objControl->Type() != host::msoControlPopup || objControl->Id() != 1) continue;
            auto objPopupBar = objControl->CommandBar();
            if (objPopupBar->Name() == sName) return objPopupBar;
            if (auto objFound = fnSearch(*objPopupBar)) return objFound;
        }
        return nullptr;
    };
    auto colBars = objVBE->CommandBars();
    // Depth-first, in bar order: a bar's own name is checked, then all popups under it, before the
    // next bar. The first match wins, and nullptr means no bar or popup has the name.
    for (long i = 1; i <= colBars->Count(); ++i) {
        auto objBar = colBars->Item(i);
        if (objBar->Name() == sName) return objBar;
        if (auto objFound = fnSearch(*objBar)) return objFound;
    }
    return nullptr;
}

// A button captioned "Find" with tag "T" and shortcut "Ctrl+F" that starts a group gives
// "Find|T|Ctrl+F|+". A popup gives "popup:" + caption + "|" + its bar's name.
std::vector<std::string> colDescribeControls(host::CommandBar& objBar) {
    std::vector<std::string> colLines;
    auto colControls = objBar.Controls();
    for (long i = 1; i <= colControls->Count(); ++i) {
        auto objControl = colControls->Item(i);
        std::string sLine;
        if (objControl->Type() == host::msoControlPopup) {
            sLine = "popup:" + objControl->Caption() + "|" + objControl->CommandBar()->Name();
        } else {
            sLine = objControl->Caption() + "|" + objControl->Tag() + "|" + objControl->ShortcutText();
        }
        if (objControl->BeginGroup()) sLine += "|+";
        colLines.push_back(sLine);
    }
    return colLines;
}

}  // namespace vantix::shell::testing
