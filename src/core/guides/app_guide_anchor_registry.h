#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace vevuvi {

// The on-screen targets of guided tours: for each anchor id, the widgets registered under
// it in registration order. A widget is live while it exists and is visible in a shown
// window; the newest live widget of an id wins.
class AppGuideAnchorRegistry {
public:
    static constexpr double scrollAlignment = 0.42;
    static constexpr std::chrono::milliseconds scrollDuration{220};

    AppGuideAnchorRegistry();
    ~AppGuideAnchorRegistry();
    AppGuideAnchorRegistry(const AppGuideAnchorRegistry &) = delete;
    AppGuideAnchorRegistry &operator=(const AppGuideAnchorRegistry &) = delete;

    // Adds `view` under `anchorId` (once; a second registration keeps its place).
    void registerAnchor(const QString &anchorId, QWidget *view);
    // Removes `view`; the id goes when nothing is left under it. Unknown ids are ignored.
    void unregisterAnchor(const QString &anchorId, QWidget *view);

    // The live widgets of the id, newest first.
    QList<QWidget *> liveViews(const QString &anchorId) const;
    bool isRegistered(const QString &anchorId) const;
    // The first live widget with a non-empty size, as a rectangle in its window's coordinates.
    std::optional<QRect> globalRectFor(const QString &anchorId) const;

    // Scrolls the nearest scroll area around the first live widget so that the widget sits at
    // `scrollAlignment` of the viewport, easing out over `duration` (at once when zero), and
    // calls `done` when the scroll has ended (at once when nothing needed to move). A widget
    // outside any scroll area counts as visible. Nothing happens without a live widget, and
    // `done` is then not called.
    void ensureVisible(const QString &anchorId, std::function<void()> done = {},
                       std::chrono::milliseconds duration = scrollDuration) const;

    // Every id that has at least one registration (live or not).
    QList<QString> anchorIds() const { return _anchors.keys(); }

private:
    QHash<QString, QList<QPointer<QWidget>>> _anchors;
};

} // namespace vevuvi
