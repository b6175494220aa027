/*
 * Turns an activity's type, title, duration, distance and intensity into the Persian text shown to
 * the user. The functions keep no state and can be called in any order. An activity's title falls
 * back to its type's label, and that label falls back to a generic word, so a row is not left
 * without a name.
 */
#include "features/fitness/presentation/fitness_activity_ui.h"

#include "core/extensions/string_x.h"
#include "features/fitness/domain/entities/fitness_activity.h"

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString FitnessActivityUi::typeLabel(FitnessActivityType type, const std::optional<QString> &customLabel)
{
    using T = FitnessActivityType;
    // There is no default branch, so a compiler that checks enum switches can point out a new type
    // without a label. Only other leaves the switch, so a custom label given with another type is
    // ignored.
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
    // A label of spaces trims to empty and counts as missing, the same as no label at all.
    const QString custom = customLabel ? customLabel->trimmed() : QString();
    return custom.isEmpty() ? u"سایر"_s : custom;
}

QString FitnessActivityUi::activityTitle(const FitnessActivity &activity)
{
    const QString title = activity.title ? activity.title->trimmed() : QString();
    return title.isEmpty() ? typeLabel(activity.type, activity.customTypeLabel) : title;
}

bool FitnessActivityUi::supportsDistance(FitnessActivityType type)
{
    using T = FitnessActivityType;
    // A type added to the enum takes the default and has no distance until it is listed here.
    switch (type) {
    case T::walking:
    case T::running:
    case T::cycling:
    case T::swimming:
    case T::hiking:
    case T::rowing:
    case T::skiing:
        return true;
    default:
        return false;
    }
}

QString FitnessActivityUi::durationLabel(Duration duration)
{
    // The cast cuts off seconds instead of rounding: 59 min 50 s gives 59 and stays in the minutes
    // form, while 95 minutes gives 1 hour and a rest of 35.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (minutes < 60)
        return StringX::persianNumber(minutes) + u" دقیقه"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return StringX::persianNumber(hours) + u" ساعت"_s;
    return StringX::persianNumber(hours) + u" ساعت و "_s + StringX::persianNumber(rest) + u" دقیقه"_s;
}

QString FitnessActivityUi::distanceLabel(double meters)
{
    // The unit is chosen from the unrounded metres, and rounding comes after.
    if (meters < 1000)
        return StringX::persianNumber(qint64(std::round(meters))) + u" متر"_s;
    const double km = meters / 1000;
    // The mark keeps the number before its Latin unit inside right-to-left text. 2500 m gives 2.50
    // and 12500 m gives 12.5, with the digits then made Persian.
    return u"\u200E"_s + StringX::toPersianNumberText(QString::number(km, 'f', km >= 10 ? 1 : 2)) + u" km"_s;
}

QString FitnessActivityUi::intensityLabel(FitnessActivityIntensity intensity)
{
    using I = FitnessActivityIntensity;
    switch (intensity) {
    case I::light:
        return u"سبک"_s;
    case I::moderate:
        return u"متوسط"_s;
    case I::vigorous:
        return u"زیاد"_s;
    case I::notTracked:
        break;
    }
    // Reached by notTracked, and it also gives a value outside the enum a label.
    return u"ثبت نشود"_s;
}

} // namespace vevuvi
