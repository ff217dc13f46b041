/*
 * Builds Qt menus, a menu bar, toolbars and context menus from the host's command bars, and passes
 * each click to the handler along with the clicked control. Each popup is filled when built and
 * filled again whenever it is about to show, so it reflects the controls' current captions and
 * states. The menu bar and toolbars change only when RenderMenuBar or RenderToolBars is called
 * again. Host errors from shortcut texts, face pictures and bar lookups become empty fallbacks.
 * Commands listed in kEngineCommands are always disabled.
 */
#include "app/command_bar_renderer.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>
#include <cstdint>
#include <set>

#include "app/text_bridge.h"
#include "host/host_error.h"

namespace vantix::app {
namespace {

// Run, Break, Reset, Design Mode, breakpoints, stepping, watches, call stack, compiling.
constexpr long kEngineCommands[] = {186, 189, 228, 212, 51, 2579, 2565, 2566, 2567, 2568, 2563, 2578};

// Host errors become the fallback; any other exception still reaches the caller.
template <typename Call>
auto Guarded(Call call, decltype(call()) fallback) -> decltype(call()) {
    try {
        return call();
    } catch (const host::HostError&) {
        return fallback;
    }
}

// Every '&' is removed, so Qt's access-key markers do not show on toolbar buttons.
QString PlainCaption(const std::string& caption) {
    QString text = ToQt(caption);
    text.remove(QLatin1Char('&'));
    return text;
}

// Clearing a menu leaves the submenus it made as its children.
void DropSubmenus(QWidget& owner) {
    // deleteLater rather than delete, so a submenu still open, or still inside its own signal, is
    // not destroyed under it.
    for (QMenu* child : owner.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) child->deleteLater();
}

// Toolbars are named for the user; names may repeat between a popup and a toolbar.
std::string ToolBarKey(const std::shared_ptr<host::CommandBar>& bar) { return bar->Name(); }

}  // namespace

CommandBarRenderer::CommandBarRenderer(std::shared_ptr<host::CommandBars> bars, ClickHandler click, QObject* parent)
    : QObject(parent), m_bars(std::move(bars)), m_click(std::move(click)) {}

bool CommandBarRenderer::NeedsEngine(long id) {
    return std::find(std::begin(kEngineCommands), std::end(kEngineCommands), id) != std::end(kEngineCommands);
}

QAction* CommandBarRenderer::ActionFor(const std::shared_ptr<host::CommandBarControl>& control, QObject* parent,
                                       bool menu) {
    // Menus keep '&' as Qt access keys; toolbars get the plain caption.
    QString text = menu ? ToQt(control->Caption()) : PlainCaption(control->Caption());
    if (menu && control->Type() == host::msoControlButton) {
        const std::string shortcut = Guarded([&] { return control->ShortcutText(); }, std::string());
        // Shown beside the caption only: hot keys are the platform's to register.
        if (!shortcut.empty()) text += QLatin1Char('\t') + ToQt(shortcut);
    }
    auto* action = new QAction(text, parent);
    // A control the host enables is still disabled if it is one of the engine commands.
    action->setEnabled(control->Enabled() && !NeedsEngine(control->Id()));
    action->setToolTip(ToQt(control->TooltipText().empty() ? control->Caption() : control->TooltipText()));
    // A missing or unreadable face picture leaves the action without an icon.
    const std::string face = Guarded([&] { return control->FacePicture(); }, std::string());
    if (!face.empty()) {
        QPixmap picture;
        if (picture.loadFromData(reinterpret_cast<const uchar*>(face.data()), static_cast<uint>(face.size()))) {
            // As toolbars draw bitmaps: the colour of the top-left pixel is the background.
            const QColor background = picture.toImage().pixelColor(0, 0);
            // Every pixel of the top-left pixel's colour becomes transparent.
            picture.setMask(picture.createMaskFromColor(background, Qt::MaskInColor));
            action->setIcon(QIcon(picture));
        }
    }
    // The lambda holds the control's shared pointer, so the control stays alive as long as the
    // action does.
    connect(action, &QAction::triggered, this, [this, control] { m_click(control); });
    return action;
}

void CommandBarRenderer::FillMenu(QMenu& menu, const std::shared_ptr<host::CommandBar>& bar, long popupId) {
    menu.clear();
    DropSubmenus(menu);
    // Actions kept for this popup id come first, above a separator.
    if (auto it = m_leading.find(popupId); it != m_leading.end()) {
        menu.addActions(QList<QAction*>(it->second.begin(), it->second.end()));
        menu.addSeparator();
    }
    auto controls = bar->Controls();
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        if (!control->Visible()) continue;
        // A group start adds a separator only when something is already above it, so a menu never
        // opens with one.
        if (control->BeginGroup() && !menu.isEmpty()) menu.addSeparator();
        if (control->Type() == host::msoControlPopup) {
            auto* sub = menu.addMenu(ToQt(control->Caption()));
            sub->setEnabled(control->Enabled());
            auto popupBar = control->CommandBar();
            const long id = control->Id();
            FillMenu(*sub, popupBar, id);
            // Refilling on each show picks up changes made after the menu was built, such as a
            // control's caption or enabled state.
            connect(sub, &QMenu::aboutToShow, sub, [this, sub, popupBar, id] { FillMenu(*sub, popupBar, id); });
        } else {
            menu.addAction(ActionFor(control, &menu, true));
        }
    }
}

void CommandBarRenderer::RenderMenuBar(QMenuBar& menuBar) {
    auto bar = m_bars->Item(std::string("Menu Bar"));
    auto controls = bar->Controls();
    // The menus refill themselves; the bar is built anew only when its own entries changed, so
    // that the menu whose entry was just clicked lives on.
    std::string signature;
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        // The signature holds each control's address, caption and visible and enabled state.
        // Swapping a control for a new one, or changing any of these, rebuilds the bar.
        signature += std::to_string(reinterpret_cast<std::uintptr_t>(control.get())) + control->Caption() +
                     (control->Visible() ? "+" : "-") + (control->Enabled() ? "+" : "-") + "\n";
    }
    // An empty menu bar is always built, so the first call fills it even if the signature matches.
    if (signature == m_menuBarSignature && !menuBar.actions().isEmpty()) return;
    m_menuBarSignature = signature;
    menuBar.clear();
    DropSubmenus(menuBar);
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        if (!control->Visible() || control->Type() != host::msoControlPopup) continue;
        auto* menu = menuBar.addMenu(ToQt(control->Caption()));
        auto popupBar = control->CommandBar();
        const long id = control->Id();
        FillMenu(*menu, popupBar, id);
        connect(menu, &QMenu::aboutToShow, menu, [this, menu, popupBar, id] { FillMenu(*menu, popupBar, id); });
    }
}

void CommandBarRenderer::FillToolBar(QToolBar& toolBar, const std::shared_ptr<host::CommandBar>& bar) {
    // The button just clicked may be among them: each goes once its click has returned.
    for (QAction* action : toolBar.actions()) {
        toolBar.removeAction(action);
        // Only actions the toolbar owns are deleted; those with another parent are just removed.
        if (action->parent() == &toolBar) action->deleteLater();
    }
    DropSubmenus(toolBar);
    auto controls = bar->Controls();
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        if (!control->Visible()) continue;
        if (control->BeginGroup() && !toolBar.actions().isEmpty()) toolBar.addSeparator();
        if (control->Type() == host::msoControlPopup) {
            auto* menu = new QMenu(PlainCaption(control->Caption()), &toolBar);
            auto popupBar = control->CommandBar();
            const long id = control->Id();
            FillMenu(*menu, popupBar, id);
            connect(menu, &QMenu::aboutToShow, menu, [this, menu, popupBar, id] { FillMenu(*menu, popupBar, id); });
            QAction* action = toolBar.addAction(PlainCaption(control->Caption()));
            action->setMenu(menu);
            action->setEnabled(control->Enabled());
        } else {
            toolBar.addAction(ActionFor(control, &toolBar, false));
        }
    }
}

void CommandBarRenderer::RenderToolBars(QMainWindow& window) {
    std::set<std::string> shown;
    // Only visible normal bars become toolbars; when two share a name, the first one wins.
    for (long i = 1; i <= m_bars->Count(); ++i) {
        auto bar = m_bars->Item(i);
        if (bar->Type() != host::msoBarTypeNormal || !bar->Visible()) continue;
        const std::string key = ToolBarKey(bar);
        if (!shown.insert(key).second) continue;
        QToolBar*& toolBar = m_toolBars[key];
        // A toolbar is made once per name and kept in m_toolBars; later calls only refill it.
        if (!toolBar) {
            toolBar = new QToolBar(ToQt(bar->Name()), &window);
            toolBar->setObjectName(ToQt(bar->Name()));
            toolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
            // Each toolbar on a row of its own, so that none is cut short by the one before it.
            if (m_toolBars.size() > 1) window.addToolBarBreak();
            window.addToolBar(toolBar);
        }
        FillToolBar(*toolBar, bar);
        toolBar->setEnabled(bar->Enabled());
    }
    // Toolbars whose bars are hidden or gone this time are taken out of the window and deleted
    // later.
    for (auto it = m_toolBars.begin(); it != m_toolBars.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        window.removeToolBar(it->second);
        it->second->deleteLater();
        it = m_toolBars.erase(it);
    }
}

QMenu* CommandBarRenderer::ContextMenu(const std::string& barName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // A bar the host does not know gives an empty menu. Id 0 picks up any leading actions kept
    // under 0.
    auto bar = Guarded([&] { return m_bars->Item(barName); }, std::shared_ptr<host::CommandBar>());
    if (bar) FillMenu(*menu, bar, 0);
    return menu;
}

}  // namespace vantix::app
