#include "features/fitness/presentation/fitness_activity_ui.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString FitnessActivityUi::typeLabel(const QString &type, const std::optional<QString> &customLabel)
{
    if (type == u"other") {
        const QString custom = customLabel ? customLabel->trimmed() : QString();
        return custom.isEmpty() ? u"سایر"_s : custom;
    }
    if (type == u"walking")
        return u"پیاده‌روی"_s;
    if (type == u"running")
        return u"دویدن"_s;
    if (type == u"cycling")
        return u"دوچرخه‌سواری"_s;
    if (type == u"swimming")
        return u"شنا"_s;
    if (type == u"strength")
        return u"تمرین قدرتی"_s;
    if (type == u"yoga")
        return u"یوگا"_s;
    if (type == u"hiit")
        return u"تمرین تناوبی"_s;
    return u"فعالیت بدنی"_s;
}

} // namespace vevuvi
