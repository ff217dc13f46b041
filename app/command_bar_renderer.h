#pragma once
// Renders the in-memory editor's command bars as Qt menus, toolbars and context menus, anew each
// time they are shown, so that what the add-in adds or removes appears or vanishes. A click asks
// the owner to execute the control; nothing about a command is decided here.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "host/command_bars.h"

class QMenu;
class QMenuBar;
class QToolBar;
class QMainWindow;
class QAction;

namespace vantix::app {

class CommandBarRenderer : public QObject {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(const std::shared_ptr<host::CommandBarControl>&)>;
    CommandBarRenderer(std::shared_ptr<host::CommandBars> bars, ClickHandler click, QObject* parent = nullptr);

    // The menu bar's popups as menus; each fills itself when it is about to show.
    void RenderMenuBar(QMenuBar& menuBar);
    // One toolbar per visible toolbar of the model, added to or removed from the window.
    void RenderToolBars(QMainWindow& window);
    // A menu for the named popup bar (a context menu), filled now; the caller owns it.
    QMenu* ContextMenu(const std::string& barName, QWidget* parent);
    // Entries the host adds in front of a menu bar popup (File: Open Project Folder).
    void SetLeadingActions(long popupId, std::vector<QAction*> actions) { m_leading[popupId] = std::move(actions); }

    // Built-in commands this editor cannot run: they need the language's engine.
    static bool NeedsEngine(long id);

private:
    void FillMenu(QMenu& menu, const std::shared_ptr<host::CommandBar>& bar, long popupId);
    void FillToolBar(QToolBar& toolBar, const std::shared_ptr<host::CommandBar>& bar);
    QAction* ActionFor(const std::shared_ptr<host::CommandBarControl>& control, QObject* parent, bool menu);

    std::shared_ptr<host::CommandBars> m_bars;
    ClickHandler m_click;
    std::map<std::string, QToolBar*> m_toolBars;
    std::map<long, std::vector<QAction*>> m_leading;
    std::string m_menuBarSignature;
};

}  // namespace vantix::app
