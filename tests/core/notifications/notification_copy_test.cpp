/*
 * Pins the Persian reminder texts that NotificationCopy builds for tasks and habits. A body comes
 * from two choices: the condition (time set or not, minutes left, size of the target) settles the
 * row or prefix, and the id picks one wording. The expected strings therefore belong to their ids,
 * and changing an id in a case may call for another string.
 */
#include "core/notifications/notification_copy.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct TaskBodyCase {
    bool hasTime;
    int offsetMinutes;
    QString taskId;
    QString expected;
};

class NotificationCopyTaskBodyTest : public ::testing::TestWithParam<TaskBodyCase> {};

// Each row names the set by its condition and the variant by the key's hash.
TEST_P(NotificationCopyTaskBodyTest, PicksRowAndVariantByKey)
{
    const TaskBodyCase &c = GetParam();
    EXPECT_PERSIAN_EQ(NotificationCopy::taskBody(c.hasTime, c.offsetMinutes, c.taskId), c.expected);
}

// Without a time the offset plays no part. Offsets of 0 and -5 both read as due. Larger ones use
// the biggest unit that divides evenly: 60 reads as 1 hour, 90 stays 90 minutes, 1440 is 1 day and
// 1500 stays in minutes.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotificationCopyTaskBodyTest,
    ::testing::ValuesIn(std::vector<TaskBodyCase>{
        {false, 30, u"t1"_s, u"این یکی توی برنامه امروزته؛ آروم شروعش کن، ادامهش راحتتر می\u200cشه ✨"_s},
        {false, 0, u"t4"_s, u"یه یادآوری دوستانه برای امروز؛ لازم نیست همه\u200cچیز رو یکجا انجام بدی."_s},
        {true, 0, u"t2"_s, u"این کار رسید به زمانش؛ حتی یه شروع دو دقیقهای هم حسابه."_s},
        {true, -5, u"t4"_s, u"یه تلنگر دوستانه: وقت این کار رسیده."_s},
        {true, 59, u"t1"_s, u"۵۹ دقیقه تا شروع؛ یه یادآوری کوچیک که غافلگیر نشی ✨"_s},
        {true, 60, u"t3"_s, u"این کار ۱ ساعت دیگه توی برنامهته؛ وقتی رسید، آماده باش 🌿"_s},
        {true, 90, u"t1"_s, u"۹۰ دقیقه تا این کار مونده؛ یه یادآوری کوچیک برای اینکه غافلگیر نشی."_s},
        {true, 1439, u"t2"_s, u"حدود ۱۴۳۹ دقیقه دیگه وقتشه؛ آروم آمادهش کن 🌿"_s},
        {true, 1440, u"t1"_s, u"۱ روز تا این کار مونده؛ یه یادآوری زودهنگام برای برنامهریزی بهتر."_s},
        {true, 1500, u"t3"_s, u"یه تلنگر دوستانه: ۱۵۰۰ دقیقه دیگه نوبت این کاره ✨"_s},
        {true, 180, u"t3"_s, u"۳ ساعت دیگه وقتشه؛ فعلاً فقط یادت باشه توی برنامهست."_s},
        {true, 4320, u"t4"_s, u"یه نگاه به جلو: ۳ روز تا این کار مونده ✨"_s}}));

TEST(NotificationCopy_TaskBody, SameKeyKeepsWordingAndTextsCarryNonJoiners)
{
    EXPECT_EQ(NotificationCopy::taskBody(true, 30, u"t9"_s), NotificationCopy::taskBody(true, 30, u"t9"_s));
    // Spelled by code point because U+200C is invisible in source and its loss would be easy to
    // miss.
    EXPECT_TRUE(
        NotificationCopy::taskBody(false, 0, u"t4"_s).contains(u"\u0647\u0645\u0647\u200c\u0686\u06cc\u0632"_s));
}

TEST(NotificationCopy_HabitBody, VariantByKeyWithTargetPrefix)
{
    // Targets of 1 and 0 add no prefix, 2.5 and 8 do. The wording for h1 is the same either way,
    // so the target does not influence the variant.
    EXPECT_PERSIAN_EQ(NotificationCopy::habitBody(u"h1"_s, u"آب"_s, u"لیوان"_s, 1),
                      u"اگه الان وقت مناسبیه، این عادت رو جمع کنیم؟"_s);
    EXPECT_PERSIAN_EQ(NotificationCopy::habitBody(u"h2"_s, u"آب"_s, u"لیوان"_s, 0),
                      u"یه یادآوری آروم برای «آب»؛ فقط همون قدم امروز."_s);
    EXPECT_PERSIAN_EQ(NotificationCopy::habitBody(u"h3"_s, u"آب"_s, u"لیوان"_s, 2.5),
                      u"هدف امروز: ۲٫۵ لیوان. وقت یه قدم کوچیک برای خودته 🌿"_s);
    EXPECT_PERSIAN_EQ(NotificationCopy::habitBody(u"h1"_s, u"آب"_s, u"لیوان"_s, 8),
                      u"هدف امروز: ۸ لیوان. اگه الان وقت مناسبیه، این عادت رو جمع کنیم؟"_s);
}

TEST(NotificationCopy_FormatNumber, WholeOrOneDecimalRoundingHalvesAway)
{
    // Whole values get no decimal and no grouping (1234). Wholeness is judged before rounding, so
    // 2.96 keeps its decimal and reads 3.0.
    const std::pair<double, QString> cases[] = {
        {3.0, u"۳"_s},    {2.5, u"۲٫۵"_s},  {2.25, u"۲٫۳"_s},    {2.24, u"۲٫۲"_s}, {-2.25, u"-۲٫۳"_s},
        {0.05, u"۰٫۱"_s}, {2.96, u"۳٫۰"_s}, {1234.0, u"۱۲۳۴"_s}, {0.0, u"۰"_s},    {12.75, u"۱۲٫۸"_s},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(NotificationCopy::formatNumber(value), expected) << value;
}

TEST(NotificationCopy_Pick, EmptyListGivesEmptyText)
{
    // The empty list needs its own answer, as a remainder by a size of zero is undefined.
    EXPECT_EQ(NotificationCopy::pick(u"anything", {}), QString());
    EXPECT_EQ(NotificationCopy::pick(u"", {u"a"_s, u"b"_s}), u"b"_s); // 17 % 2
}

} // namespace
} // namespace vevuvi
