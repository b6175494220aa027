#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace vevuvi {

// The on-screen targets of guided tours: for each anchor id, the views registered under it
// in registration order. Which of them is on screen, where, and how to scroll to it is the
// design system's side (core/design_system/guide/guide_anchor_views.h).
class AppGuideAnchorRegistry {
public:
    AppGuideAnchorRegistry();
    ~AppGuideAnchorRegistry();
    AppGuideAnchorRegistry(const AppGuideAnchorRegistry &) = delete;
    AppGuideAnchorRegistry &operator=(const AppGuideAnchorRegistry &) = delete;

    // Adds `view` under `anchorId` (once; a second registration keeps its place).
    void registerAnchor(const QString &anchorId, QObject *view);
    // Removes `view`; the id goes when nothing is left under it. Unknown ids are ignored.
    void unregisterAnchor(const QString &anchorId, QObject *view);

    // The views of the id that still exist, newest first.
    QList<QObject *> views(const QString &anchorId) const;

    // Every id that has at least one registration (existing or not).
    QList<QString> anchorIds() const { return _anchors.keys(); }

private:
    QHash<QString, QList<QPointer<QObject>>> _anchors;
};

} // namespace vevuvi
