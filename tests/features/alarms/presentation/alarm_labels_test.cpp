/*
 * Pins the texts that alarm cards and mission rows show, from an alarm's one-line summary down to
 * single mission hints. Each check builds plain values and compares the finished text, so wording,
 * separators and order are all part of the contract.
 */
#include "features/alarms/presentation/alarm_labels.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(AlarmLabels, SummaryReadsTypeRepeatSnoozeThenTheExtras)
{
    AlarmEntry a;
    EXPECT_PERSIAN_EQ(AlarmLabels::summary(a), u"بیدارباش · یکبار · چرت ۵ دقیقه · صدای تدریجی"_s);
    // Hard waking takes the snooze part out of the line, and a steady volume removes the gradual
    // sound part.
    a.hardWake = true;
    a.gradualVolume = false;
    a.wakeVerification = true;
    a.missions = {AlarmMission{}, AlarmMission{}};
    a.repeatMode = AlarmRepeatMode::monthly;
    EXPECT_PERSIAN_EQ(AlarmLabels::summary(a), u"بیدارباش · ماهانه · شمسی · بیدارباش سخت · ۲ ماموریت · تأیید بیداری"_s);
    // For a linked alarm the source's name replaces the kind at the start.
    a.sourceType = AlarmSourceType::habit;
    a.repeatMode = AlarmRepeatMode::weekly;
    a.weekdays = {1, 6};
    EXPECT_TRUE(AlarmLabels::summary(a).startsWith(u"عادت · ش  د · "_s));
    // Days are numbered from Monday as 1 to Sunday as 7 but read from Saturday: 6, 7, 1, 5 here,
    // with two spaces between them.
    EXPECT_EQ(AlarmLabels::weekdaysText({5, 7, 1, 6}), u"ش  ی  د  ج"_s);
    EXPECT_EQ(AlarmLabels::weekdaysText({}), QString());
}

TEST(AlarmLabels, MissionTextsUsePersianDigitsButTheHintKeepsAscii)
{
    EXPECT_PERSIAN_EQ(
        AlarmLabels::missionDescription({AlarmMissionType::memory, AlarmMissionDifficulty::medium, 6, {}}),
        u"متوسط · ۶ رقم"_s);
    // A typing mission names neither its difficulty nor its count.
    EXPECT_PERSIAN_EQ(
        AlarmLabels::missionDescription({AlarmMissionType::typing, AlarmMissionDifficulty::medium, 1, {}}),
        u"تایپ جمله"_s);
    EXPECT_PERSIAN_EQ(AlarmLabels::missionTargetHint(AlarmMissionType::memory, 6),
                      u"یک دنباله ۶ رقمی را به خاطر بسپار."_s);
    EXPECT_PERSIAN_EQ(AlarmLabels::missionTargetHint(AlarmMissionType::steps, 20), u"۲۰ قدم راه برو."_s);
    // Not every type has a hint, so callers have to cope with empty text.
    EXPECT_TRUE(AlarmLabels::missionTargetHint(AlarmMissionType::math, 3).isEmpty());
}

} // namespace
} // namespace vevuvi
