#pragma once
// A UserForm's designer window: the form's controls drawn at their positions and sizes, read from
// the model's Designer, and the model's designer selection, which clicks and a rubber band change.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/memory/memory_vbe.h"

class QTabWidget;

namespace vantix::app {

class DesignerWindow : public QWidget {
    Q_OBJECT
public:
    explicit DesignerWindow(std::shared_ptr<host::memory::MemoryComponent> component, QWidget* parent = nullptr);

    const std::shared_ptr<host::memory::MemoryComponent>& Component() const { return m_component; }
    // Reads the controls and the selection from the model again and repaints.
    void SyncFromModel();
    // Where the control is drawn, in this widget's pixels; empty when it is not drawn (not on the
    // shown page of a MultiPage, or unknown).
    QRect ControlRect(const std::string& name) const;
    // The selection as drawn, in the model's order.
    std::vector<std::string> DrawnSelection() const { return m_selection; }
    // The form's inside, where the positions of the form's own controls start.
    QRect ClientRect() const { return m_client; }
    // Where the positions of a container's controls start ("" for the form).
    QPoint ContentOrigin(const std::string& container) const;

    QSize sizeHint() const override { return minimumSize(); }

signals:
    // The user changed the model's designer selection.
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item {
        std::string name;
        std::string className;
        std::string parentName;
        std::optional<std::string> caption;
        QRect rect;  // in widget pixels
        bool shown = true;
    };

    void Layout();
    const Item* ItemAt(const QPoint& at) const;
    void Select(std::vector<std::string> names);
    void DrawItem(QPainter& painter, const Item& item) const;
    void DrawHandles(QPainter& painter, const QRect& rect, bool primary) const;

    std::shared_ptr<host::memory::MemoryComponent> m_component;
    std::vector<Item> m_items;
    std::vector<std::string> m_selection;
    QString m_caption;
    QRect m_frame;                            // the form with its title bar
    QRect m_client;                           // the form's inside, where control positions start
    std::map<std::string, QPoint> m_origins;  // upper-cased container name -> its controls' origin
    std::optional<QPoint> m_bandStart;
    std::string m_bandContainer;
    bool m_bandAdds = false;
    QRect m_band;
};

// The designer windows the model shows, as tabs beside the code windows.
class DesignerWindows : public QObject {
    Q_OBJECT
public:
    DesignerWindows(host::memory::MemoryVBE& vbe, QTabWidget& tabs, std::function<void()> refresh);

    // Opens the form's designer window in the model and shows it; false when it is no UserForm.
    bool Open(const std::shared_ptr<host::memory::MemoryComponent>& component);
    bool Open(const std::string& componentName);
    // One tab per open designer window; the model's active window is the current tab.
    void Sync();
    DesignerWindow* Find(const std::string& componentName) const;

private:
    host::memory::MemoryVBE& m_vbe;
    QTabWidget& m_tabs;
    std::function<void()> m_refresh;
    std::map<host::memory::MemoryComponent*, QPointer<QScrollArea>> m_views;
    bool m_syncing = false;
};

}  // namespace vantix::app
