#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace vevuvi {

class AppGuideAnchorRegistry;

// Where a guide's anchors are on screen. A registered widget is live while it is visible in a
// shown window; the newest live widget of an id wins.

inline constexpr double guideAnchorScrollAlignment = 0.42;
inline constexpr std::chrono::milliseconds guideAnchorScrollDuration{220};

// The live widgets of the id, newest first.
QList<QWidget *> liveAnchorViews(const AppGuideAnchorRegistry &anchors, const QString &anchorId);
bool isAnchorShown(const AppGuideAnchorRegistry &anchors, const QString &anchorId);
// The first live widget with a non-empty size, as a rectangle in its window's coordinates.
std::optional<QRect> anchorRectInWindow(const AppGuideAnchorRegistry &anchors, const QString &anchorId);

// Scrolls the nearest scroll area around the first live widget so that the widget sits at
// `guideAnchorScrollAlignment` of the viewport, easing out over `duration` (at once when
// zero), and calls `done` when the scroll has ended (at once when nothing needed to move). A
// widget outside any scroll area counts as visible. Nothing happens without a live widget,
// and `done` is then not called.
void scrollAnchorIntoView(const AppGuideAnchorRegistry &anchors, const QString &anchorId,
                          std::function<void()> done = {},
                          std::chrono::milliseconds duration = guideAnchorScrollDuration);

} // namespace vevuvi
