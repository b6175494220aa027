#pragma once

#include "core/design_system/feedback/app_feedback.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace vevuvi {

class AppMotionController;

// What the pill shows at rest.
struct IslandVisualState {
    QString message;
    QString icon;
    AppDynamicIslandTone tone = AppDynamicIslandTone::info;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    bool busy = false;
    // The message wraps to several lines instead of ending in an ellipsis.
    bool wraps = false;

    // Same message, icon, tone, action label, busy and wrap flags; the callback is not compared.
    bool looksLike(const IslandVisualState &other) const;
    static IslandVisualState of(const AppFeedbackItem &item);
};

// Every channel of the morph at one moment.
struct IslandFrame {
    // Whether the to-state's content is shown (else the from-state's).
    bool showsTo = true;
    // 0 the from-tone's accent, 1 the to-tone's.
    double accentBlend = 1;
    double textWidth = 1;
    double textOpacity = 1;
    // Pixels along x, signed as they are (not mirrored).
    double textOffset = 0;
    double iconOpacity = 1;
    double iconScale = 1;
    double dotOpacity = 0;
    double dotScale = 1;
    // Width fraction of the busy bar; none when no bar is drawn.
    std::optional<double> busyBar;
};

// The feedback pill: a rounded status capsule that morphs from one state to the next over 420 ms.
class AppDynamicIsland : public QWidget {
    Q_OBJECT

public:
    static constexpr double switchPoint = 0.31;
    static constexpr int minHeight = 36;
    static constexpr int maxWidth = 360;

    explicit AppDynamicIsland(QWidget *parent = nullptr);
    ~AppDynamicIsland() override;

    // The channels at morph time t (0 … 1) between two states.
    static IslandFrame frameAt(double t, const IslandVisualState &from, const IslandVisualState &to);
    // The accent colour of a tone in the widget's theme.
    QColor accentOf(AppDynamicIslandTone tone) const;

    void setState(IslandVisualState state);
    const IslandVisualState &fromState() const noexcept { return _from; }
    const IslandVisualState &toState() const noexcept { return _to; }
    // The state whose content is on screen now.
    const IslandVisualState &shownState() const;
    double morphValue() const;
    AppMotionController *morph() const noexcept { return _morph; }
    // Announced to assistive technology (every tone but online).
    bool isLiveRegion() const noexcept { return _to.tone != AppDynamicIslandTone::online; }
    int announcementCount() const noexcept { return _announcements; }

    // The widest the pill may grow (the host's bound, at most 360).
    void setMaximumPillWidth(int width);
    // The message as it is drawn at rest: whole, or cut with an ellipsis to one line.
    QString drawnMessage() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void tapped();
    void sizeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFont messageFont() const;
    QFont actionFont() const;
    int naturalTextWidth(const IslandVisualState &state) const;
    // The message's box at full width (its width and height) and the text drawn in it.
    struct MessageLayout {
        double width = 0;
        double height = 0;
        QString text;
    };
    MessageLayout messageLayout(const IslandVisualState &state) const;
    double actionWidth(const IslandVisualState &state) const;
    // The message's layout and the action's width, measured once per state, width and fonts:
    // every frame of the morph asks for them twice.
    struct Measure {
        QString message;
        std::optional<QString> action;
        bool wraps = false;
        int maxWidth = 0;
        QFont messageFont;
        QFont actionFont;
        MessageLayout layout;
        double actionWidth = 0;
    };
    const Measure &measure(const IslandVisualState &state) const;

    IslandVisualState _from;
    IslandVisualState _to;
    AppMotionController *_morph;
    int _maxPillWidth = maxWidth;
    int _announcements = 0;
    bool _started = false;
    // The from- and to-state's measures (the older one goes first).
    mutable std::array<std::optional<Measure>, 2> _measures;
    mutable int _nextMeasure = 0;
};

} // namespace vevuvi
