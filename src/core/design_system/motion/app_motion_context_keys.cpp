/*
 * Builds keys of the form kind:id from checked parts. The named helpers fix the kind and go
 * through entity(), while feature() adds its own prefix so that an error names featureId.
 */
#include "core/design_system/motion/app_motion_context_keys.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString AppMotionContextKeys::segment(const QString &value, const QString &name)
{
    const QString trimmed = value.trimmed();
    // Without the colon ban, "a:b" with "c" and "a" with "b:c" would give the same key.
    if (trimmed.isEmpty() || trimmed.contains(u':'))
        throw ArgumentError(u"Must be non-empty and must not contain a colon."_s, name, value);
    return trimmed;
}

QString AppMotionContextKeys::entity(const QString &kind, const QString &id)
{
    // The kind is checked first, so it is the one reported when both are bad. An id of " 42 "
    // under "trip-details" gives "trip-details:42".
    const QString k = segment(kind, u"kind"_s);
    return k + u':' + segment(id, u"id"_s);
}

QString AppMotionContextKeys::feature(const QString &featureId)
{
    return u"feature:"_s + segment(featureId, u"featureId"_s);
}

QString AppMotionContextKeys::supportTicket(const QString &id)
{
    return entity(u"support-ticket"_s, id);
}
QString AppMotionContextKeys::bookDetails(const QString &id)
{
    return entity(u"book-details"_s, id);
}
QString AppMotionContextKeys::tripDetails(const QString &id)
{
    return entity(u"trip-details"_s, id);
}
QString AppMotionContextKeys::goalDetails(const QString &id)
{
    return entity(u"goal-details"_s, id);
}
QString AppMotionContextKeys::courseDetails(const QString &id)
{
    return entity(u"course-details"_s, id);
}

} // namespace vevuvi
