#include "features/fitness/presentation/fitness_activity_ui.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString FitnessActivityUi::typeLabel(FitnessActivityType type, const std::optional<QString> &customLabel)
{
    using T = FitnessActivityType;
    switch (type) {
    case T::walking:
        return u"پیاده‌روی"_s;
    case T::running:
        return u"دویدن"_s;
    case T::cycling:
        return u"دوچرخه‌سواری"_s;
    case T::swimming:
        return u"شنا"_s;
    case T::hiking:
        return u"کوهنوردی"_s;
    case T::yoga:
        return u"یوگا"_s;
    case T::pilates:
        return u"پیلاتس"_s;
    case T::football:
        return u"فوتبال"_s;
    case T::basketball:
        return u"بسکتبال"_s;
    case T::volleyball:
        return u"والیبال"_s;
    case T::tennis:
        return u"تنیس"_s;
    case T::badminton:
        return u"بدمینتون"_s;
    case T::padel:
        return u"پدل"_s;
    case T::dance:
        return u"رقص"_s;
    case T::rowing:
        return u"قایقرانی"_s;
    case T::skiing:
        return u"اسکی"_s;
    case T::strengthTraining:
        return u"تمرین قدرتی"_s;
    case T::hiit:
        return u"HIIT"_s;
    case T::mobility:
        return u"حرکات کششی و تحرک"_s;
    case T::teamSport:
        return u"ورزش تیمی"_s;
    case T::other:
        break;
    }
    const QString custom = customLabel ? customLabel->trimmed() : QString();
    return custom.isEmpty() ? u"سایر"_s : custom;
}

} // namespace vevuvi
