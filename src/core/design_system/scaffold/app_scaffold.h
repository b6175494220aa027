#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace vevuvi {

// Where a page's floating button sits: the bottom end corner (left under right-to-left), or
// centred above the bottom edge.
enum class AppFloatingButtonPlacement { endFloat, centerFloat };

struct AppScaffoldOptions {
    // Laid out at its preferred height (a CompactPageAppBar is 62).
    QWidget *topBar = nullptr;
    QWidget *bottomBar = nullptr;
    QWidget *floatingButton = nullptr;
    AppFloatingButtonPlacement floatingButtonPlacement = AppFloatingButtonPlacement::endFloat;
    // Default: the theme's page background.
    std::optional<QColor> backgroundColor;
    // The body also runs under the bottom bar.
    bool extendBody = false;
    bool safeArea = true;
    std::optional<double> maxContentWidth;
    bool addHorizontalPageMargin = false;
};

// The frame nearly every page stands on: the top bar, the body (inside the safe area, narrowed
// to the maximum content width), the floating button and the bottom bar, on the page
// background. The body stays above the on-screen keyboard.
class AppScaffold : public QWidget {
    Q_OBJECT

public:
    static constexpr int floatingButtonMargin = 16;

    explicit AppScaffold(QWidget *body, AppScaffoldOptions options = {}, QWidget *parent = nullptr);

    QWidget *body() const noexcept { return _body; }
    // The widget that holds the body in its place (the safe area or the width limit), or the
    // body itself.
    QWidget *placedBody() const noexcept { return _placed; }
    QWidget *topBar() const noexcept { return _options.topBar; }
    QWidget *bottomBar() const noexcept { return _options.bottomBar; }
    QWidget *floatingButton() const noexcept { return _options.floatingButton; }
    const AppScaffoldOptions &options() const noexcept { return _options; }
    QColor effectiveBackground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();

    AppScaffoldOptions _options;
    QWidget *_body;
    QWidget *_placed;
    QWidget *_keyboard;
};

} // namespace vevuvi
