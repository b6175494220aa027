/*
 * Lays the child over the whole host and floats the pill above it, working out the pill's place
 * again when the controller, the pill's size, the host's size or a window property changes.
 * Widgets and the host talk through dynamic properties on the top-level window: AppSystemInsets
 * and KeepClearWatcher write them, and the host's event filter on that window answers by calling
 * placeIsland. Placement runs in steps: placementFor gives the base corner, a start footer may
 * raise it, and clearOfKept lifts the pill over registered widgets. Visibility is decided apart
 * from position, in yieldUnderCover.
 */
#include "core/design_system/feedback/app_feedback_host.h"

#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/overlay/overlay_cover.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace vevuvi {
namespace {

// The first four names are set on the window, so any widget inside it reaches the same values. The
// kept-clear flag sits on the registered widget and the own-bottom margin on the layout.
constexpr auto insetProperty = "vevuviSystemBottomInset";
constexpr auto startFooterProperty = "vevuviStartFooterHeight";
constexpr auto startFooterOwnerProperty = "vevuviStartFooterOwner";
constexpr auto keepClearProperty = "vevuviKeepClearRevision";
constexpr auto keptClearProperty = "vevuviKeptClearOfPill";
constexpr auto ownBottomProperty = "vevuviOwnBottomMargin";
constexpr int keepClearGap = 8;

// One list for the whole process, shared by every host; clearOfKept picks out the widgets that
// belong to its own. The QPointers turn null when a widget dies, and keepClear drops those entries
// at its next registration.
QList<QPointer<QWidget>> &keptClear()
{
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

// Tells the widget's window, through a property its pill watches, that the widget was shown,
// hidden, moved or resized.
class KeepClearWatcher final : public QObject {
public:
    // Parented to the widget, so the filter goes when the widget does.
    explicit KeepClearWatcher(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            // Counting up gives the property a new value each time, which raises a
            // DynamicPropertyChange on the window; the count itself carries no meaning. A widget
            // that is its own window has no pill host above it to tell.
            if (QWidget *window = static_cast<QWidget *>(watched)->window(); window != watched)
                window->setProperty(keepClearProperty, window->property(keepClearProperty).toInt() + 1);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The standing status gives way to a dialog, a sheet or a guide open over the window: it hides
// until they close. A message still shows over them.
void yieldUnderCover(AppFeedbackHost *host)
{
    const std::shared_ptr<AppFeedbackController> &controller = host->controller();
    // visibleItem returns a reference to one of the controller's two items, so comparing addresses
    // tells whether the standing status is the one on show.
    const bool standing = &controller->visibleItem() == &controller->persistentItem();
    host->island()->setVisible(!(standing && isWindowCovered(host)));
}

} // namespace

int AppSystemInsets::bottom(const QWidget *context)
{
    if (!context)
        return 0;
    // An unset property reads as 0, and a negative inset is raised to 0.
    return std::max(0, context->window()->property(insetProperty).toInt());
}

void AppSystemInsets::setBottom(QWidget *window, int inset)
{
    // Readers look on context->window(), so the inset is found only when set on a top-level
    // widget.
    window->setProperty(insetProperty, inset);
}

int AppSystemInsets::startFooter(const QWidget *context)
{
    if (!context)
        return 0;
    return std::max(0, context->window()->property(startFooterProperty).toInt());
}

void AppSystemInsets::setStartFooter(QWidget *window, int height, const QObject *owner)
{
    // The owner is recorded even when the height stays the same, so that the previous owner's
    // clearStartFooter no longer matches. It is kept as a number to compare and is never
    // dereferenced.
    window->setProperty(startFooterOwnerProperty, QVariant::fromValue(quintptr(owner)));
    if (window->property(startFooterProperty).toInt() != height)
        window->setProperty(startFooterProperty, height);
}

void AppSystemInsets::clearStartFooter(QWidget *window, const QObject *owner)
{
    if (window->property(startFooterOwnerProperty).value<quintptr>() == quintptr(owner))
        setStartFooter(window, 0, nullptr);
}

void AppSystemInsets::keepClear(QWidget *widget)
{
    // The flag makes a second call for the same widget do nothing, so it gets one list entry and
    // one watcher.
    if (!widget || widget->property(keptClearProperty).toBool())
        return;
    widget->setProperty(keptClearProperty, true);
    keptClear().removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    keptClear().append(widget);
    new KeepClearWatcher(widget);
}

AppFeedbackHost::AppFeedbackHost(QWidget *child, std::shared_ptr<AppFeedbackController> controller, QWidget *parent)
    : QWidget(parent), _child(child), _controller(controller ? std::move(controller) : AppFeedback::controller())
{
    if (_child)
        _child->setParent(this);
    _island = new AppDynamicIsland(this);
    _island->setObjectName(QStringLiteral("feedbackPill"));
    // The controller reports new content and the island reports a new size; either one moves the
    // pill, since its top and, in right-to-left layouts, its left edge depend on the size.
    connect(_controller.get(), &AppFeedbackController::changed, this, &AppFeedbackHost::refresh);
    connect(_island, &AppDynamicIsland::sizeChanged, this, &AppFeedbackHost::placeIsland);
    connect(_island, &AppDynamicIsland::tapped, this, &AppFeedbackHost::onTap);
    connect(OverlayCoverNotifier::instance(), &OverlayCoverNotifier::changed, this, [this] { yieldUnderCover(this); });
    refresh();
}

AppFeedbackHost::~AppFeedbackHost()
{
    // The child's pages go while this host is still whole: what they do on their way out (a
    // message dismissed, a footer withdrawn from the window) may reach the pill. After that,
    // nothing calls back into the host while its base class takes down the rest.
    delete _child.data();
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    disconnect(_controller.get(), nullptr, this, nullptr);
    disconnect(_island, nullptr, this, nullptr);
    disconnect(OverlayCoverNotifier::instance(), nullptr, this, nullptr);
}

// A compact window of width 360 with an inset of 34 gives start 14, bottom 126 and maxWidth 332.
// Wider windows ignore the inset: at 1200 the result is 20, 18 and 360. The width never falls
// below 180, even in a window narrower than that.
AppFeedbackPlacement AppFeedbackHost::placementFor(double windowWidth, int bottomInset)
{
    if (AppBreakpoints::windowClassFor(windowWidth) == AppWindowClass::compact)
        return {14, bottomInset + 92, std::clamp(int(windowWidth) - 28, 180, 360)};
    return {20, 18, std::clamp(int(windowWidth) - 40, 180, 360)};
}

int AppFeedbackHost::clearance(const QWidget *context)
{
    // The pill's tallest form (a message with an action) is under this height.
    constexpr int pillHeight = 52;
    const AppFeedbackPlacement placement =
        placementFor(AppBreakpoints::windowWidth(context), AppSystemInsets::bottom(context));
    // In a window that is not compact this is 18 + 52 + 8 = 78.
    return placement.bottom + pillHeight + keepClearGap;
}

void AppFeedbackHost::keepBottomClear(QLayout *layout, int ownBottom)
{
    QWidget *owner = layout ? layout->parentWidget() : nullptr;
    if (!owner)
        return;
    // The stored margin doubles as the mark that a watcher exists, so a repeated call changes the
    // margin without adding another. It must be written before apply runs, which reads it back.
    const bool watched = layout->property(ownBottomProperty).isValid();
    layout->setProperty(ownBottomProperty, ownBottom);
    const QPointer<QLayout> kept(layout);
    const auto apply = [kept] {
        if (!kept)
            return;
        QMargins margins = kept->contentsMargins();
        margins.setBottom(std::max(kept->property(ownBottomProperty).toInt(), clearance(kept->parentWidget())));
        // Unchanged margins are not set again, which spares the layout needless work.
        if (margins != kept->contentsMargins())
            kept->setContentsMargins(margins);
    };
    if (!watched)
        new WindowWidthWatcher(owner, apply);
    apply();
}

void AppFeedbackHost::refresh()
{
    // The state goes in first because placeIsland measures the pill with its new content.
    _island->setState(IslandVisualState::of(_controller->visibleItem()));
    placeIsland();
    yieldUnderCover(this);
}

void AppFeedbackHost::placeIsland()
{
    const AppFeedbackPlacement placement =
        placementFor(AppBreakpoints::windowWidth(this), AppSystemInsets::bottom(this));
    _island->setMaximumPillWidth(placement.maxWidth);
    const QSize size = _island->sizeHint();
    // In right-to-left layouts the start is the right edge: with width 1000, start 20 and a pill
    // 300 wide, x is 680.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - placement.start - size.width() : placement.start;
    // Same corner, lifted over a footer at the start edge so it never covers it.
    const int footer = AppSystemInsets::startFooter(this);
    // A footer of 60 lifts a base bottom of 18 to 68.
    const int bottom = footer > 0 ? std::max(placement.bottom, footer + 8) : placement.bottom;
    _island->setGeometry(clearOfKept(QRect(x, height() - bottom - size.height(), size.width(), size.height())));
    _island->raise();
}

QRect AppFeedbackHost::clearOfKept(QRect pill) const
{
    QList<QRect> kept;
    for (const QPointer<QWidget> &widget : std::as_const(keptClear())) {
        // Rectangles are mapped to host coordinates, the same ones the pill uses. Hidden widgets
        // and those under another host don't count.
        if (widget && widget->isVisible() && isAncestorOf(widget))
            kept.append(QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()));
    }
    // Lifted over one, the pill may meet another above it.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect &rect : std::as_const(kept)) {
            if (rect.isValid() && rect.intersects(pill.adjusted(0, 0, 0, keepClearGap))) {
                // For a widget whose top is 700 the pill's bottom becomes 691; widened by the gap
                // it reaches 699 and no longer meets it. Each lift moves the pill strictly
                // upwards, so the loop ends, at the latest once the pill's top has passed the
                // host's upper edge.
                pill.moveBottom(rect.top() - keepClearGap - 1);
                moved = true;
            }
        }
        if (pill.top() < 0)
            break;
    }
    return pill;
}

void AppFeedbackHost::onTap()
{
    // A copy, because dismiss may remove the very item that visibleItem refers to. Dismissing
    // comes before the action so that a message the action shows is not taken away again.
    const AppFeedbackItem item = _controller->visibleItem();
    if (!item.onAction)
        return;
    _controller->dismiss(item.feedbackKey);
    item.onAction();
}

void AppFeedbackHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_child)
        _child->setGeometry(rect());
    placeIsland();
}

void AppFeedbackHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    yieldUnderCover(this);
    // The window's insets are its properties: a change of one moves the pill.
    if (_watchedWindow != window()) {
        if (_watchedWindow)
            _watchedWindow->removeEventFilter(this);
        _watchedWindow = window() != this ? window() : nullptr;
        if (_watchedWindow)
            _watchedWindow->installEventFilter(this);
    }
    placeIsland();
}

bool AppFeedbackHost::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to any dynamic property of the window, whatever its name. The event is passed on
    // rather than consumed.
    if (watched == _watchedWindow.data() && event->type() == QEvent::DynamicPropertyChange)
        placeIsland();
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
