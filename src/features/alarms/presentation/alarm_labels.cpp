/*
 * Turns alarm enums and records into the Persian texts shown on screen. Small functions each name
 * one setting, and the longer descriptions and the card summary are built by joining their results
 * with a dot separator. The functions keep no state and depend only on their arguments. Enum
 * switches mostly have no default, so a compiler can warn when a new enumerator lacks a text; the
 * empty string after them covers values outside the enum.
 */
#include "features/alarms/presentation/alarm_labels.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vevuvi::AlarmLabels {

namespace {
const QString dot = u" · "_s;
} // namespace

QString kind(AlarmKind kind)
{
    switch (kind) {
    case AlarmKind::wakeUp:
        return u"بیدارباش"_s;
    case AlarmKind::reminder:
        return u"یادآوری"_s;
    case AlarmKind::focus:
        return u"تمرکز"_s;
    case AlarmKind::personal:
        return u"شخصی"_s;
    }
    return {};
}

QString theme(AlarmVisualTheme theme)
{
    switch (theme) {
    case AlarmVisualTheme::dawn:
        return u"سپیده"_s;
    case AlarmVisualTheme::night:
        return u"شب"_s;
    case AlarmVisualTheme::mist:
        return u"مه"_s;
    case AlarmVisualTheme::focus:
        return u"تمرکز"_s;
    }
    return {};
}

QString missionType(AlarmMissionType type)
{
    switch (type) {
    case AlarmMissionType::math:
        return u"ریاضی"_s;
    case AlarmMissionType::memory:
        return u"حافظه"_s;
    case AlarmMissionType::shake:
        return u"تکان دادن"_s;
    case AlarmMissionType::steps:
        return u"چند قدم"_s;
    case AlarmMissionType::typing:
        return u"تایپ جمله"_s;
    }
    return {};
}

QString missionUnit(AlarmMissionType type)
{
    // The units begin with a space because callers append them directly to the number.
    switch (type) {
    case AlarmMissionType::math:
        return u" سؤال"_s;
    case AlarmMissionType::memory:
        return u" رقم"_s;
    case AlarmMissionType::shake:
        return u" تکان"_s;
    case AlarmMissionType::steps:
        return u" قدم"_s;
    case AlarmMissionType::typing:
        return {};
    }
    return {};
}

QString repeatMode(AlarmRepeatMode mode)
{
    switch (mode) {
    case AlarmRepeatMode::once:
        return u"یکبار"_s;
    case AlarmRepeatMode::daily:
        return u"هر روز"_s;
    case AlarmRepeatMode::weekly:
        return u"هفتگی"_s;
    case AlarmRepeatMode::monthly:
        return u"ماهانه"_s;
    }
    return {};
}

QString difficulty(AlarmMissionDifficulty difficulty)
{
    switch (difficulty) {
    case AlarmMissionDifficulty::easy:
        return u"آسان"_s;
    case AlarmMissionDifficulty::medium:
        return u"متوسط"_s;
    case AlarmMissionDifficulty::hard:
        return u"سخت"_s;
    }
    return {};
}

QString vibration(AlarmVibrationPattern pattern)
{
    switch (pattern) {
    case AlarmVibrationPattern::gentle:
        return u"ملایم"_s;
    case AlarmVibrationPattern::standard:
        return u"معمولی"_s;
    case AlarmVibrationPattern::strong:
        return u"قوی"_s;
    }
    return {};
}

QString volumeButton(AlarmVolumeButtonBehavior behavior)
{
    // Any value other than ignore reads as snooze, so a third behavior would need its own branch
    // here.
    return behavior == AlarmVolumeButtonBehavior::ignore ? u"بی‌اثر"_s : u"چرت"_s;
}

QString sourceName(AlarmSourceType type)
{
    switch (type) {
    case AlarmSourceType::task:
        return u"کار"_s;
    case AlarmSourceType::habit:
        return u"عادت"_s;
    case AlarmSourceType::medication:
        return u"دارو"_s;
    case AlarmSourceType::personal:
        return u"آلارم"_s;
    }
    return {};
}

QString persianNumber(int n)
{
    return StringX::toPersianDigits(QString::number(n));
}

QString missionDescription(const AlarmMission &mission)
{
    // Typing shows its phrase and leaves out difficulty and target. Only an absent phrase falls
    // back to the general text; an empty one is returned as it is. A medium math mission with
    // target 3 gives "متوسط · ۳ سؤال".
    if (mission.type == AlarmMissionType::typing)
        return mission.phrase.value_or(u"تایپ جمله"_s);
    return difficulty(mission.difficulty) + dot + persianNumber(mission.target) + missionUnit(mission.type);
}

QString missionTargetHint(AlarmMissionType type, int target)
{
    const QString n = StringX::toPersianDigits(QString::number(target));
    switch (type) {
    case AlarmMissionType::memory:
        return u"یک دنباله "_s + n + u" رقمی را به خاطر بسپار."_s;
    case AlarmMissionType::shake:
        return u"گوشی را "_s + n + u" بار تکان بده."_s;
    case AlarmMissionType::steps:
        return n + u" قدم راه برو."_s;
    // Takes in math and typing. Because of this default, a mission type added later gets an empty
    // hint with no compiler warning.
    default:
        return {};
    }
}

QString weekdaysText(const std::set<int> &weekdays)
{
    // Day numbers start at Monday = 1 but the week is shown from Saturday, so the table, not the
    // set's ascending order, fixes the sequence. The set {1, 6} gives Saturday's letter first,
    // then Monday's. Numbers outside 1 to 7 are ignored, and an empty set gives an empty text.
    static const std::pair<int, const char16_t *> order[] = {{6, u"ش"}, {7, u"ی"}, {1, u"د"}, {2, u"س"},
                                                             {3, u"چ"}, {4, u"پ"}, {5, u"ج"}};
    QStringList letters;
    for (const auto &[day, letter] : order) {
        if (weekdays.contains(day))
            letters << QString::fromUtf16(letter);
    }
    return letters.join(u"  "_s);
}

QString summary(const AlarmEntry &alarm)
{
    // Personal alarms are named by their kind; linked ones by what they are linked to, so their
    // kind is not shown.
    const QString type =
        alarm.sourceType == AlarmSourceType::personal ? kind(alarm.alarmKind) : sourceName(alarm.sourceType);
    QString repeat;
    switch (alarm.repeatMode) {
    case AlarmRepeatMode::once:
        // A dated one-shot shows its day in place of the word for "once".
        repeat = alarm.date ? DateFormatter::format(*alarm.date, AppDateFormatStyle::compact) : u"یکبار"_s;
        break;
    case AlarmRepeatMode::daily:
        repeat = u"هر روز"_s;
        break;
    case AlarmRepeatMode::weekly:
        repeat = weekdaysText(alarm.weekdays);
        break;
    case AlarmRepeatMode::monthly:
        // The chosen days are not listed, only that the repeat is monthly in the solar calendar.
        repeat = u"ماهانه · شمسی"_s;
        break;
    }
    // Hard wake replaces the snooze text entirely. The plus signs bind tighter than the
    // conditional, so the number and the minutes word belong to the snooze branch alone.
    const QString snooze =
        alarm.hardWake ? u"بیدارباش سخت"_s : u"چرت "_s + persianNumber(alarm.snoozeMinutes) + u" دقیقه"_s;
    // These three parts are present for each alarm; the rest are added only when they apply. A
    // daily wake-up alarm with a 5-minute snooze and gradual volume reads "بیدارباش · هر روز · چرت
    // ۵ دقیقه · صدای تدریجی".
    QString text = type + dot + repeat + dot + snooze;
    if (!alarm.missions.isEmpty())
        text += dot + persianNumber(int(alarm.missions.size())) + u" ماموریت"_s;
    if (alarm.wakeVerification)
        text += u" · تأیید بیداری"_s;
    if (alarm.gradualVolume)
        text += u" · صدای تدریجی"_s;
    return text;
}

} // namespace vevuvi::AlarmLabels
