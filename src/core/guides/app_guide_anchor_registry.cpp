/*
 * Keeps weak references to views, grouped by anchor id, and owns none of them. A destroyed view
 * turns into a null pointer, which lookups skip and which the next registration or removal under
 * the same id clears out.
 */
#include "core/guides/app_guide_anchor_registry.h"

namespace vevuvi {

AppGuideAnchorRegistry::AppGuideAnchorRegistry() = default;
AppGuideAnchorRegistry::~AppGuideAnchorRegistry() = default;

void AppGuideAnchorRegistry::registerAnchor(const QString &anchorId, QObject *view)
{
    if (!view)
        return;
    QList<QPointer<QObject>> &views = _anchors[anchorId];
    views.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
    for (const QPointer<QObject> &p : views) {
        if (p == view)
            return;
    }
    views.append(view);
}

void AppGuideAnchorRegistry::unregisterAnchor(const QString &anchorId, QObject *view)
{
    const auto it = _anchors.find(anchorId);
    if (it == _anchors.end())
        return;
    // Null entries go along with the view, so an id whose other views were destroyed is erased
    // too.
    it->removeIf([view](const QPointer<QObject> &p) { return p.isNull() || p == view; });
    if (it->isEmpty())
        _anchors.erase(it);
}

QList<QObject *> AppGuideAnchorRegistry::views(const QString &anchorId) const
{
    QList<QObject *> existing;
    const auto it = _anchors.constFind(anchorId);
    if (it == _anchors.cend())
        return existing;
    // Walks backwards because registration appends, which puts the newest view last.
    for (auto p = it->crbegin(); p != it->crend(); ++p) {
        if (!p->isNull())
            existing.append(p->data());
    }
    return existing;
}

} // namespace vevuvi
