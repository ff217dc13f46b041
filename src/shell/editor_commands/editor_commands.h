#pragma once
// The small commands that act on the editor's windows rather than on code: close the code and
// designer windows, collapse the project explorer, clear the Immediate window, run the editor's
// own Comment Block and bookmark controls, show or hide Locals and Watch, build an ADO connection
// string, open the help at a topic, and show the About window.

#include <string>

#include "host/types.h"

namespace vantix::shell {

class Vantix;

class EditorCommands {
public:
    explicit EditorCommands(Vantix& objVantix) : m_objVantix(objVantix) {}

    void CloseWindows();
    void CollapseProjects();
    void ClearImmediateWindow();
    // The editor's own control with this Id (192 Comment Block, 2552 Uncomment Block, 2525..2528
    // the bookmarks); a missing or disabled control does nothing.
    void ExecuteEditorCommand(long lId);
    // Hides the tool window of that caption when it is shown, else runs the View control that shows it.
    void ToggleWindow(const std::string& sCaption, long lButtonId);
    void ToggleLocalsWindow();
    void ToggleWatchWindow();
    void CopyConnectionString();
    // Opens the help page of the topic (0: the start page) with the desktop's default program.
    void ShowHelp(long lHelpContextID);
    void ShowAbout();

    // The help page of a topic inside the add-in's help folder: "index.html" for 0, else "topic-N.html".
    static std::string sHelpPage(const std::string& sHelpFolder, long lHelpContextID);

private:
    Vantix& m_objVantix;
    std::string m_sImmediateCaption;
};

}  // namespace vantix::shell
