#include "core/design_system/motion/app_motion_visit_registry.h"

#include "core/errors/core_error.h"

namespace vevuvi {

using namespace Qt::StringLiterals;

AppMotionVisitRegistry::AppMotionVisitRegistry(QObject *parent) : QObject(parent) {}

bool AppMotionVisitRegistry::claim(const QString &contextKey)
{
    const QString key = contextKey.trimmed();
    if (key.isEmpty())
        throw ArgumentError(u"Must not be empty."_s, u"contextKey"_s);
    if (_claimed.contains(key))
        return false;
    _claimed.insert(key);
    Q_EMIT changed();
    return true;
}

bool AppMotionVisitRegistry::isClaimed(const QString &contextKey) const
{
    return _claimed.contains(contextKey.trimmed());
}

} // namespace vevuvi
