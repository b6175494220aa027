#pragma once

#include "core/design_system/theme/app_theme.h"

#include <QObject>

#include <chrono>
#include <optional>

class QVariantAnimation;

namespace vevuvi {

// Changes the application's theme by crossfading every colour from the theme shown to the
// new one over 200 ms, linearly; at once when no theme is shown yet or one-shot motion is
// not allowed (reduced motion, application in the background). A new target mid-way starts
// from the colours shown at that moment. The toolkit's style sheet, whose colours cannot
// fade, turns at half-way. Tests put any frame in place through animation().
class AppThemeTransition : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds duration{200};

    explicit AppThemeTransition(QObject *parent = nullptr);
    ~AppThemeTransition() override;

    void transitionTo(const AppThemeData &theme);
    bool isRunning() const;
    // The theme the running or last transition ends in.
    const std::optional<AppThemeData> &target() const noexcept { return _to; }
    QVariantAnimation *animation() const noexcept { return _animation; }

private:
    void showFrame(double t);

    QVariantAnimation *_animation;
    std::optional<AppThemeData> _from;
    std::optional<AppThemeData> _to;
};

} // namespace vevuvi
