#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLayout;

namespace vevuvi {

class AppDynamicIsland;
class AppFeedbackController;

// Where the pill sits in a window: its distance from the start edge and from the bottom, and
// the widest it may be.
struct AppFeedbackPlacement {
    int start = 0;
    int bottom = 0;
    int maxWidth = 0;
    friend bool operator==(const AppFeedbackPlacement &, const AppFeedbackPlacement &) = default;
};

// The window's system insets (the safe area); zero on the desktop, set by platforms (and tests)
// on the window.
struct AppSystemInsets {
    static int bottom(const QWidget *context);
    static void setBottom(QWidget *window, int inset);
    // How far up from the bottom a footer at the window's start edge reaches (the sidebar's
    // toggle and signed-in name); 0 without one. The pill stays above it.
    static int startFooter(const QWidget *context);
    // Publishes `owner`'s footer, replacing whichever was there.
    static void setStartFooter(QWidget *window, int height, const QObject *owner = nullptr);
    // Takes the footer back, only while it is still `owner`'s: a shell that goes after its
    // successor published must not take the successor's.
    static void clearStartFooter(QWidget *window, const QObject *owner);
    // Keeps the pill off `widget` (a page's fixed bar or floating button at the bottom): while
    // it is shown, the pill sits above it where they would meet. For the widget's lifetime.
    static void keepClear(QWidget *widget);
};

// Shows its child and, above it at the bottom start corner, the pill with the controller's
// message or, when none is up, its persistent status.
class AppFeedbackHost : public QWidget {
    Q_OBJECT

public:
    // With no controller, the one of AppFeedback.
    explicit AppFeedbackHost(QWidget *child, std::shared_ptr<AppFeedbackController> controller = {},
                             QWidget *parent = nullptr);
    ~AppFeedbackHost() override;

    static AppFeedbackPlacement placementFor(double windowWidth, int bottomInset);
    // How far up from the window's bottom the pill reaches in `context`'s window: the room a
    // scrolled page leaves below its last control, so that it can be scrolled clear of the pill.
    static int clearance(const QWidget *context);
    // Keeps the bottom margin of a scrolled page's `layout` at `ownBottom` or, where more, at the
    // clearance of the window its widget is shown in, again as that window's width changes. A
    // later call changes `ownBottom`.
    static void keepBottomClear(QLayout *layout, int ownBottom);

    QWidget *child() const noexcept { return _child; }
    AppDynamicIsland *island() const noexcept { return _island; }
    const std::shared_ptr<AppFeedbackController> &controller() const noexcept { return _controller; }
    // Puts the pill in place again (after the window or its insets changed).
    void placeIsland();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void onTap();
    // `pill` lifted above every kept-clear widget of this host that it would cover.
    QRect clearOfKept(QRect pill) const;

    QPointer<QWidget> _child;
    std::shared_ptr<AppFeedbackController> _controller;
    AppDynamicIsland *_island;
    // The window whose inset properties move the pill; it may go before this host.
    QPointer<QWidget> _watchedWindow;
};

} // namespace vevuvi
