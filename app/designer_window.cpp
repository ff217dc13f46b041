/*
 * Draws a UserForm's controls from the model's Designer and keeps one designer tab per open
 * designer window. DesignerWindow::Layout turns each control's point-based position into a pixel
 * rectangle relative to its container, and paintEvent draws those rectangles, the grid and the
 * selection handles. Clicks and a rubber band build a name list that Select hands to the model,
 * after which SyncFromModel reads layout and selection back, so the drawn selection is always the
 * model's. DesignerWindows::Sync creates, retitles and removes tabs to match the model's open
 * designer windows, and the tab widget's signals feed the user's choices back through Open and
 * Close.
 */
#include "app/designer_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "app/text_bridge.h"
#include "host/host_error.h"
#include "platform/text_case.h"

namespace vantix::app {
namespace {

// All layout constants here are in widget pixels except kGridPoints and the default sizes, which
// are points and go through Pixels.
constexpr int kMargin = 16;          // workspace around the form
constexpr int kTitleHeight = 22;     // the form's title bar
constexpr int kHandle = 6;           // selection handles
constexpr double kGridPoints = 6.0;  // the designer's grid
constexpr double kTwipsPerPoint = 20.0;
// Classes whose records hold no size are drawn at the size the toolbox gives a new control.
constexpr double kDefaultWidthPoints = 72.0, kDefaultHeightPoints = 18.0;
// The tab row's height is shared by Layout, which places a Page below it, and DrawItem, which
// draws the tabs and panel.
constexpr int kTabHeight = 20;  // the tab row of a MultiPage or TabStrip
constexpr int kFrameCaptionInset = 8;

// The one place points become pixels: the screen's 96 pixels per inch against 72 points.
int Pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

// Yields the property as a double when it holds an int32 or a double; a HostError from the lookup,
// such as for a missing property, or any other value type gives nullopt.
std::optional<double> NumberProperty(host::VBComponent& component, const std::string& name) {
    try {
        host::Variant value = component.Properties()->Item(name)->Value();
        if (auto* number = std::get_if<std::int32_t>(&value)) return *number;
        if (auto* number = std::get_if<double>(&value)) return *number;
    } catch (const host::HostError&) {}
    return std::nullopt;
}

// Gives an empty QString when the property is missing or holds no string, so callers test isEmpty
// rather than catching.
QString StringProperty(host::VBComponent& component, const std::string& name) {
    try {
        host::Variant value = component.Properties()->Item(name)->Value();
        if (auto* text = std::get_if<std::string>(&value)) return ToQt(*text);
    } catch (const host::HostError&) {}
    return {};
}

// Class names are compared exactly, case-sensitively, unlike control names, which go through
// bEqualsIgnoreCase1252.
bool Is(const std::string& className, const char* name) { return className == name; }

bool HasTabs(const std::string& className) { return Is(className, "MultiPage") || Is(className, "TabStrip"); }

}  // namespace

// The object name lets the widget be found by component name; the dark background is the workspace
// around the form, which paintEvent leaves unpainted.
DesignerWindow::DesignerWindow(std::shared_ptr<host::memory::MemoryComponent> component, QWidget* parent)
    : QWidget(parent), m_component(std::move(component)) {
    setObjectName(QStringLiteral("designer:") + ToQt(m_component->Name()));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    SyncFromModel();
}

// Layout must run before the selection is read, since painting the handles looks selected names up
// among the freshly built items.
void DesignerWindow::SyncFromModel() {
    Layout();
    m_selection.clear();
    if (auto designer = m_component->Designer())
        for (const auto& control : designer->Selected()) m_selection.push_back(control->Name());
    update();
}

// Controls are visited in the Designer's order, so a child finds its container's origin only if
// the container came earlier; otherwise it falls back to the form's origin.
void DesignerWindow::Layout() {
    m_items.clear();
    m_caption = StringProperty(*m_component, "Caption");
    if (m_caption.isEmpty()) m_caption = ToQt(m_component->Name());
    auto designer = m_component->Designer();
    // Where each container's children start, and whether they are shown.
    struct Origin {
        QPoint at;
        bool shown;
    };
    // Keys are upper-cased names so that lookups ignore case the same way bEqualsIgnoreCase1252
    // does elsewhere.
    std::map<std::string, Origin> origins;
    std::map<std::string, int> pagesSeen;  // MultiPage -> pages listed so far: only the first is shown
    int right = 0, bottom = 0;
    // The form's origin is the client area's top-left: with the constants, (16, 38).
    origins[""] = {QPoint(kMargin, kMargin + kTitleHeight), true};
    m_origins.clear();
    m_origins[""] = origins[""].at;
    long count = designer ? designer->Count() : 0;
    for (long index = 1; index <= count; ++index) {
        auto control = designer->Item(index);
        Item item{control->Name(), control->ClassName(), control->ParentName(), control->Caption(), {}, true};
        std::string parentKey = platform::sUpperCase1252(item.parentName);
        auto parent = origins.find(parentKey);
        // A control without a parent, or with one not yet laid out, is placed relative to the
        // form.
        Origin origin = parent != origins.end() ? parent->second : origins[""];
        // A width or height of zero or less means the record holds no size, so the toolbox default
        // is used: 72 by 18 points, 96 by 24 pixels.
        double width = control->Width() > 0 ? control->Width() : kDefaultWidthPoints;
        double height = control->Height() > 0 ? control->Height() : kDefaultHeightPoints;
        // For example, Left 12 and Top 6 points on the form become (16 + 16, 38 + 8) = (32, 46);
        // sizes are kept at least 4 pixels so tiny controls stay clickable.
        item.rect = QRect(origin.at + QPoint(Pixels(control->Left()), Pixels(control->Top())),
                          QSize(std::max(Pixels(width), 4), std::max(Pixels(height), 4)));
        item.shown = origin.shown;
        // Only a MultiPage's first listed Page is shown and its later pages are hidden together
        // with their controls, because each Page's shown flag becomes its children's origin.
        if (Is(item.className, "Page")) {
            // A page fills its MultiPage below the tabs; the MultiPage shows its first page.
            item.shown = origin.shown && pagesSeen[parentKey]++ == 0;
            // When the owner is found, the page's own position is discarded in favour of the
            // owner's rectangle minus the tab row and a 2-pixel border.
            if (parent != origins.end()) {
                for (const Item& owner : m_items)
                    if (platform::bEqualsIgnoreCase1252(owner.name, item.parentName))
                        item.rect = owner.rect.adjusted(2, kTabHeight, -2, -2);
            }
        }
        // A frame's controls start inside its border, whose top line runs through the middle of
        // the caption.
        QPoint inside = Is(item.className, "Frame") ? QPoint(2, fontMetrics().height() / 2) : QPoint();
        // Every control, not only containers, gets an origin entry, so any control can be a
        // parent; the shown flag passes down to its children.
        origins[platform::sUpperCase1252(item.name)] = {item.rect.topLeft() + inside, item.shown};
        m_origins[platform::sUpperCase1252(item.name)] = item.rect.topLeft() + inside;
        // Only shown, top-level controls decide the form's extent when the designer section gives
        // no size.
        if (item.shown && item.parentName.empty()) {
            right = std::max(right, item.rect.right());
            bottom = std::max(bottom, item.rect.bottom());
        }
        m_items.push_back(std::move(item));
    }
    // The form's inside comes from the designer section; without it the controls decide.
    std::optional<double> clientWidth = NumberProperty(*m_component, "ClientWidth");
    std::optional<double> clientHeight = NumberProperty(*m_component, "ClientHeight");
    // ClientWidth is in twips: 4800 twips / 20 = 240 points = 320 pixels. Without it the width is
    // the rightmost control's extent inside the client plus one margin of padding.
    int width = clientWidth ? Pixels(*clientWidth / kTwipsPerPoint) : right - kMargin + kMargin;
    int height = clientHeight ? Pixels(*clientHeight / kTwipsPerPoint) : bottom - kMargin - kTitleHeight + kMargin;
    // The floor keeps an empty form a visible 120 by 40 pixel area.
    width = std::max(width, 120);
    height = std::max(height, 40);
    m_client = QRect(kMargin, kMargin + kTitleHeight, width, height);
    // The frame is the client area extended upwards by the title bar.
    m_frame = m_client.adjusted(0, -kTitleHeight, 0, 0);
    // The margin on the right and bottom matches the one on the left and top; sizeHint returns
    // this size, so adjustSize in Sync fits the widget to the form.
    setMinimumSize(m_frame.right() + kMargin, m_frame.bottom() + kMargin);
}

// Lookup is by upper-cased name; an unknown container gives a null QPoint, (0, 0).
QPoint DesignerWindow::ContentOrigin(const std::string& container) const {
    auto it = m_origins.find(platform::sUpperCase1252(container));
    return it == m_origins.end() ? QPoint() : it->second;
}

// Hidden controls, those on a MultiPage's other pages, return an empty rectangle, which paintEvent
// uses to skip their handles.
QRect DesignerWindow::ControlRect(const std::string& name) const {
    for (const Item& item : m_items)
        if (item.shown && platform::bEqualsIgnoreCase1252(item.name, name)) return item.rect;
    return {};
}

// Painting order matters: frame and grid first, then controls clipped to the client area, then
// handles and band unclipped so they may overlap the form's edge.
void DesignerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(m_frame, colors.window());
    QRect title(m_frame.left(), m_frame.top(), m_frame.width(), kTitleHeight);
    painter.fillRect(title, colors.highlight());
    painter.setPen(colors.highlightedText().color());
    painter.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    painter.setPen(colors.mid().color());
    painter.drawRect(m_frame.adjusted(0, 0, -1, -1));
    // The grid the controls snap to.
    const double step = Pixels(kGridPoints * 10) / 10.0;
    // The step is rounded to tenths of a pixel; 6 points give exactly 8.0 pixels, and dots start
    // one step inside the client area's edges.
    QVector<QPointF> dots;
    for (double y = m_client.top() + step; y < m_client.bottom(); y += step)
        for (double x = m_client.left() + step; x < m_client.right(); x += step) dots.append(QPointF(x, y));
    painter.setPen(colors.shadow().color());
    painter.drawPoints(dots.data(), static_cast<int>(dots.size()));

    // save and restore keep the client clip from cutting off the selection handles drawn
    // afterwards.
    painter.save();
    painter.setClipRect(m_client);
    for (const Item& item : m_items)
        if (item.shown) DrawItem(painter, item);
    painter.restore();
    // The first name in the model's selection gets primary handles; selected controls that are not
    // drawn have empty rectangles and get none.
    for (std::size_t i = 0; i < m_selection.size(); ++i) {
        QRect rect = ControlRect(m_selection[i]);
        if (!rect.isEmpty()) DrawHandles(painter, rect, i == 0);
    }
    // The band exists only between a press on empty form space and the release.
    if (m_bandStart) {
        painter.setPen(QPen(colors.text().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_band);
    }
}

// Each class is drawn as an approximation with the widget style; unknown classes fall through to a
// dashed box showing the control's name.
void DesignerWindow::DrawItem(QPainter& painter, const Item& item) const {
    const QPalette& colors = palette();
    const QRect& rect = item.rect;
    const QString caption = item.caption ? ToQt(*item.caption) : QString();
    const QString name = ToQt(item.name);
    const std::string& cls = item.className;
    painter.save();
    // The clip is the control's rectangle within the clip already set by paintEvent, so a control
    // cannot paint outside itself or outside the form.
    painter.setClipRect(rect.intersected(painter.clipBoundingRect().toAlignedRect()));
    painter.setBrush(Qt::NoBrush);
    // Input-like controls show their name in placeholder colour, since they have no caption worth
    // showing.
    auto hint = [&](const QRect& area, int flags) {
        painter.setPen(colors.placeholderText().color());
        painter.drawText(area, flags, name);
    };
    if (Is(cls, "Label")) {
        painter.setPen(colors.windowText().color());
        painter.drawText(rect.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    } else if (Is(cls, "CommandButton") || Is(cls, "ToggleButton")) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.text = caption;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    } else if (Is(cls, "CheckBox") || Is(cls, "OptionButton")) {
        QStyleOptionButton option;
        option.initFrom(this);
        // The indicator is at most 13 pixels square and shrinks for shorter controls; the caption
        // starts 6 pixels after it.
        const int box = std::min(13, rect.height());
        option.rect = QRect(rect.left() + 1, rect.center().y() - box / 2, box, box);
        option.state = QStyle::State_Enabled | QStyle::State_Off;
        style()->drawPrimitive(Is(cls, "CheckBox") ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                               &option, &painter, this);
        painter.setPen(colors.windowText().color());
        painter.drawText(rect.adjusted(box + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
    } else if (Is(cls, "TextBox") || Is(cls, "ListBox") || Is(cls, "ComboBox")) {
        painter.fillRect(rect, colors.base());
        painter.setPen(colors.mid().color());
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        QRect text = rect.adjusted(4, 2, -4, -2);
        if (Is(cls, "ComboBox")) {
            // The drop-down button is at most 17 pixels wide, and the name text stops 2 pixels
            // before it.
            const int button = std::min(rect.height() - 2, 17);
            QRect arrowBox(rect.right() - button, rect.top() + 1, button, rect.height() - 2);
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = arrowBox;
            option.state = QStyle::State_Enabled | QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
            option.rect = arrowBox.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
            text.setRight(arrowBox.left() - 2);
        }
        hint(text, Qt::AlignLeft | (Is(cls, "ListBox") ? Qt::AlignTop : Qt::AlignVCenter));
    } else if (Is(cls, "Frame")) {
        // The border's top runs through the caption's middle, matching the half-font-height offset
        // Layout gives the frame's children.
        const int captionHeight = painter.fontMetrics().height();
        QRect border = rect.adjusted(0, captionHeight / 2, -1, -1);
        painter.setPen(colors.mid().color());
        painter.drawRect(border);
        if (!caption.isEmpty()) {
            const int width = painter.fontMetrics().horizontalAdvance(caption) + 4;
            QRect label(rect.left() + kFrameCaptionInset, rect.top(), width, captionHeight);
            painter.fillRect(label, colors.window());
            painter.setPen(colors.windowText().color());
            painter.drawText(label, Qt::AlignCenter, caption);
        }
    } else if (HasTabs(cls)) {
        // The panel starts one pixel above the tab row's bottom so the tabs' lower edges merge
        // with its top line.
        QRect panel = rect.adjusted(0, kTabHeight - 1, -1, -1);
        painter.setPen(colors.mid().color());
        painter.drawRect(panel);
        // Tabs are the Page children in model order, captioned or, failing that, named; a
        // MultiPage or TabStrip without pages gets two placeholder tabs.
        QStringList tabs;
        for (const Item& page : m_items)
            if (platform::bEqualsIgnoreCase1252(page.parentName, item.name) && Is(page.className, "Page"))
                tabs << (page.caption ? ToQt(*page.caption) : ToQt(page.name));
        if (tabs.isEmpty()) tabs << QStringLiteral("Tab1") << QStringLiteral("Tab2");
        int x = rect.left();
        for (int i = 0; i < tabs.size(); ++i) {
            const int width = painter.fontMetrics().horizontalAdvance(tabs[i]) + 16;
            // The first tab is drawn full height and the others 2 pixels lower, so the first looks
            // selected, matching the page Layout shows.
            QRect tab(x, rect.top() + (i == 0 ? 0 : 2), width, kTabHeight - (i == 0 ? 0 : 2));
            painter.fillRect(tab, colors.button());
            painter.setPen(colors.mid().color());
            painter.drawRect(tab.adjusted(0, 0, -1, 0));
            painter.setPen(colors.buttonText().color());
            painter.drawText(tab, Qt::AlignCenter, tabs[i]);
            x += width;
        }
    } else if (Is(cls, "Page")) {
        // Drawn by its MultiPage.
    } else if (Is(cls, "ScrollBar") || Is(cls, "SpinButton")) {
        painter.fillRect(rect, colors.button());
        painter.setPen(colors.mid().color());
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // Orientation comes from the shape: wider than tall means arrows at the left and right
        // ends, otherwise at the top and bottom.
        const bool across = rect.width() > rect.height();
        // Each end's arrow area is as thick as the bar but at most 16 pixels, with a 2-pixel inset
        // on every side.
        const int end = std::min(across ? rect.height() : rect.width(), 16);
        QStyleOption option;
        option.initFrom(this);
        option.rect = across ? QRect(rect.left() + 2, rect.top() + 2, end - 4, rect.height() - 4)
                             : QRect(rect.left() + 2, rect.top() + 2, rect.width() - 4, end - 4);
        style()->drawPrimitive(across ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp, &option, &painter,
                               this);
        option.rect = across ? QRect(rect.right() - end + 2, rect.top() + 2, end - 4, rect.height() - 4)
                             : QRect(rect.left() + 2, rect.bottom() - end + 2, rect.width() - 4, end - 4);
        style()->drawPrimitive(across ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown, &option,
                               &painter, this);
    } else {
        // Images and other ActiveX controls: a box with the control's name.
        painter.fillRect(rect, colors.alternateBase());
        // The dashed border marks a control drawn only as a placeholder.
        painter.setPen(QPen(colors.mid().color(), 1, Qt::DashLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        hint(rect.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap);
    }
    painter.restore();
}

void DesignerWindow::DrawHandles(QPainter& painter, const QRect& rect, bool primary) const {
    const QPalette& colors = palette();
    // The dashed outline sits 2 pixels outside the control so it stays visible over the control's
    // own border.
    painter.setPen(QPen(colors.highlight().color(), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(-2, -2, 1, 1));
    painter.setPen(colors.windowText().color());
    painter.setBrush(primary ? colors.base() : colors.windowText());
    // Handles sit at the corners and edge midpoints of that outline; the centre combination is
    // skipped, leaving eight.
    const int xs[] = {rect.left() - 2, rect.center().x(), rect.right() + 2};
    const int ys[] = {rect.top() - 2, rect.center().y(), rect.bottom() + 2};
    // Primary handles are filled with the base colour and the others with the text colour, so the
    // primary one stands out.
    for (int x : xs)
        for (int y : ys)
            if (x != xs[1] || y != ys[1]) painter.drawRect(x - kHandle / 2, y - kHandle / 2, kHandle - 1, kHandle - 1);
}

// Returns null over empty form space or over hidden controls; a click on a shown page lands on its
// MultiPage, whose rectangle contains it.
const DesignerWindow::Item* DesignerWindow::ItemAt(const QPoint& at) const {
    // Children follow their containers, so the last hit is the one on top; pages are no targets.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->shown && !Is(it->className, "Page") && it->rect.contains(at)) return &*it;
    return nullptr;
}

// Without a Designer nothing changes and no signal is sent. Otherwise the selection is re-read
// from the model rather than trusted from names, so the drawing shows whatever the model accepted.
void DesignerWindow::Select(std::vector<std::string> names) {
    auto designer = m_component->Designer();
    if (!designer) return;
    designer->Select(names);
    SyncFromModel();
    emit selectionChanged();
}

void DesignerWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Ctrl makes a click toggle the hit control in the current selection; without it the click
    // selects that control alone.
    const bool adds = event->modifiers() & Qt::ControlModifier;
    const Item* hit = ItemAt(event->pos());
    if (hit) {
        // For example, with A and B selected, Ctrl-clicking B leaves A, and a plain click on B
        // gives B alone.
        std::vector<std::string> names = adds ? m_selection : std::vector<std::string>{};
        auto listed = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
            return platform::bEqualsIgnoreCase1252(name, hit->name);
        });
        if (listed != names.end())
            names.erase(listed);
        else
            names.push_back(hit->name);
        Select(std::move(names));
        return;
    }
    // A press outside the form's inside starts nothing and leaves the selection as it is.
    if (!m_client.contains(event->pos())) return;
    // A band drawn on the form picks the controls it touches on the form itself.
    m_bandStart = event->pos();
    // The cleared container limits the band to controls placed directly on the form.
    m_bandContainer.clear();
    m_bandAdds = adds;
    m_band = QRect(event->pos(), QSize(1, 1));
    update();
}

void DesignerWindow::mouseMoveEvent(QMouseEvent* event) {
    // The band follows the mouse whatever the buttons, but only while a press on empty form space
    // has started one.
    if (!m_bandStart) return;
    m_band = QRect(*m_bandStart, event->pos()).normalized();
    update();
}

void DesignerWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button's release ends the band, and clearing m_bandStart first stops the next
    // paint from drawing it.
    if (!m_bandStart || event->button() != Qt::LeftButton) return;
    m_band = QRect(*m_bandStart, event->pos()).normalized();
    m_bandStart.reset();
    // With Ctrl the band adds to the selection without toggling; without it the band replaces it,
    // so a band touching nothing clears the selection.
    std::vector<std::string> names = m_bandAdds ? m_selection : std::vector<std::string>{};
    // A control is picked when it is shown, lies directly on the band's container and its
    // rectangle intersects the band, even partly; names already listed are not repeated.
    for (const Item& item : m_items) {
        if (!item.shown || !platform::bEqualsIgnoreCase1252(item.parentName, m_bandContainer) ||
            !item.rect.intersects(m_band))
            continue;
        bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return platform::bEqualsIgnoreCase1252(name, item.name);
        });
        if (!listed) names.push_back(item.name);
    }
    Select(std::move(names));
}

// The tab widget is the parent, so this object lives as long as the tabs do.
DesignerWindows::DesignerWindows(host::memory::MemoryVBE& vbe, QTabWidget& tabs, std::function<void()> refresh)
    : QObject(&tabs), m_vbe(vbe), m_tabs(tabs), m_refresh(std::move(refresh)) {
    // The user's choice of tab makes that designer the model's active window.
    connect(&m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Sync adds tabs and sets the current one, which emits currentChanged; the guard keeps
        // those changes from being taken for the user's.
        if (m_syncing) return;
        for (const auto& [component, view] : m_views) {
            if (view && m_tabs.widget(index) == view.data()) {
                auto* designer = static_cast<DesignerWindow*>(view->widget());
                // Opening only when the model's active window differs avoids a refresh each time a
                // tab merely becomes current again.
                if (m_vbe.ActiveWindow() != component->OpenDesignerWindow()) Open(designer->Component());
                return;
            }
        }
    });
    // Only the model's window is closed here; the tab itself goes when Sync finds the component
    // without an open designer window.
    connect(&m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        for (const auto& [component, view] : m_views) {
            if (!view || m_tabs.widget(index) != view.data()) continue;
            if (auto window = component->OpenDesignerWindow()) window->Close();
            m_refresh();
            return;
        }
    });
}

bool DesignerWindows::Open(const std::shared_ptr<host::memory::MemoryComponent>& component) {
    // Components that are not MSForm or have no Designer are refused before anything is asked of
    // the model.
    if (!component || component->Type() != host::vbext_ct_MSForm || !component->Designer()) return false;
    component->DesignerWindow();
    m_refresh();
    return true;
}

// The first component with that name, compared ignoring case, across all projects is the one
// opened.
bool DesignerWindows::Open(const std::string& componentName) {
    for (const auto& project : m_vbe.Projects())
        for (const auto& component : project->Components())
            if (platform::bEqualsIgnoreCase1252(component->Name(), componentName)) return Open(component);
    return false;
}

void DesignerWindows::Sync() {
    // The flag stays set until the end, so every tab change during this pass is ignored by the
    // currentChanged handler.
    m_syncing = true;
    // Components with an open designer window; afterwards every view whose component is not listed
    // here is removed.
    std::map<host::memory::MemoryComponent*, bool> shown;
    QWidget* active = nullptr;
    auto activeWindow = m_vbe.ActiveWindow();
    for (const auto& project : m_vbe.Projects()) {
        for (const auto& component : project->Components()) {
            auto window = component->OpenDesignerWindow();
            if (!window) continue;
            shown[component.get()] = true;
            // The QPointer goes null if the view is deleted elsewhere, and a null view is then
            // rebuilt.
            QPointer<QScrollArea>& view = m_views[component.get()];
            if (!view) {
                view = new QScrollArea(&m_tabs);
                view->setObjectName(QStringLiteral("designerTab:") + ToQt(component->Name()));
                view->setBackgroundRole(QPalette::Dark);
                auto* designerView = new DesignerWindow(component);
                view->setWidget(designerView);
                // Copy and paste of the selected controls, as the editor's Edit menu does them: the
                // clipboard carries them in the designer's own format, pasted ones take free names.
                std::weak_ptr<host::memory::MemoryComponent> weak = component;
                // The shortcut reaches the whole scroll area, designer included, but only while
                // focus is inside it; the lambdas hold a weak pointer so the tab does not keep a
                // removed component alive.
                auto* copy = new QShortcut(QKeySequence::Copy, view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
                connect(copy, &QShortcut::activated, this, [weak] {
                    if (auto form = weak.lock()) {
                        try {
                            form->Designer()->Copy();
                        } catch (const host::HostError&) {
                            // The clipboard was taken by another program: nothing copied.
                        }
                    }
                });
                auto* paste =
                    new QShortcut(QKeySequence::Paste, view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
                // Refresh runs only after a paste that succeeded, since only then did the form
                // gain controls.
                connect(paste, &QShortcut::activated, this, [this, weak] {
                    auto form = weak.lock();
                    // CanPaste is checked first so a clipboard without the designer's format does
                    // nothing.
                    if (!form || !form->Designer()->CanPaste()) return;
                    try {
                        form->Designer()->Paste();
                    } catch (const host::HostError&) {
                        return;
                    }
                    m_refresh();
                });
                m_tabs.addTab(view, ToQt(window->Caption()));
            }
            // The title is reset on every pass so a renamed form or changed caption shows up.
            m_tabs.setTabText(m_tabs.indexOf(view), ToQt(window->Caption()));
            auto* designer = static_cast<DesignerWindow*>(view->widget());
            // Every pass re-reads the controls and the selection, then resizes to the form's
            // possibly changed minimum size.
            designer->SyncFromModel();
            designer->adjustSize();
            if (window == activeWindow) active = view;
        }
    }
    // The view is removed with deleteLater rather than deleted at once, since this may run from
    // one of its own signals, such as a paste shortcut.
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        // A view already deleted elsewhere has a null pointer and only its map entry is dropped.
        if (it->second) {
            m_tabs.removeTab(m_tabs.indexOf(it->second));
            it->second->deleteLater();
        }
        it = m_views.erase(it);
    }
    // The model's active window decides the current tab; when it is no designer window, the
    // current tab is left as it was.
    if (active) m_tabs.setCurrentWidget(active);
    m_syncing = false;
}

// Returns null when no view exists for that name or its view has been deleted.
DesignerWindow* DesignerWindows::Find(const std::string& componentName) const {
    for (const auto& [component, view] : m_views)
        if (view && platform::bEqualsIgnoreCase1252(component->Name(), componentName))
            return static_cast<DesignerWindow*>(view->widget());
    return nullptr;
}

}  // namespace vantix::app
