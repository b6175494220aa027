// The course page's review, plan and session cards: due labels, plan status and start, and the
// session's minutes and mastery.
#include "features/education/ui/course/education_course_cards.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(EducationCourseCardsTest, ReviewDueLabels)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10, 0);
    EXPECT_EQ(EducationReviewCard::dueLabel(std::nullopt, now), u"آماده"_s);
    // Three samples around the turn of the day: 23:00 today is 13 hours ahead and still reads as
    // today, 23:00 yesterday is only 11 hours old and already overdue.
    EXPECT_EQ(EducationReviewCard::dueLabel(DateTime::local(2025, 6, 18, 23, 0), now), u"امروز"_s);
    EXPECT_EQ(EducationReviewCard::dueLabel(DateTime::local(2025, 6, 17, 23, 0), now), u"عقب‌افتاده"_s);
    // For 08:00 tomorrow the exact wording is left open; the label only has to exist and differ
    // from today's.
    EXPECT_FALSE(EducationReviewCard::dueLabel(DateTime::local(2025, 6, 19, 8, 0), now).isEmpty());
    EXPECT_NE(EducationReviewCard::dueLabel(DateTime::local(2025, 6, 19, 8, 0), now), u"امروز"_s);
}

TEST(EducationCourseCardsTest, SessionMinutesAndMastery)
{
    EducationStudySession s;
    s.startedAt = DateTime::local(2025, 6, 18, 9, 0).toUtc();
    const struct {
        qint64 seconds;
        std::optional<int> mastery;
        QString minutesPart;
        QString badge;
    } cases[] = {
        {45, std::nullopt, u"< ۱ دقیقه"_s, QString()},
        {125, 4, u"۲ دقیقه"_s, u"۴/۵"_s},
    };
    for (const auto &c : cases) {
        s.actualSeconds = c.seconds;
        s.mastery = c.mastery;
        // Only the end of the line is compared, so the text before the minutes is free to change.
        // 45 seconds read as less than a minute, and 125 seconds, 2 minutes and 5 seconds, read as
        // 2.
        EXPECT_TRUE(EducationStudySessionCard::line(s).endsWith(c.minutesPart)) << c.seconds;
        EXPECT_EQ(EducationStudySessionCard::masteryBadge(s), c.badge);
    }
}

// A study without a topic is named by its chapter; only a study of the whole course is "free".
TEST(EducationCourseCardsTest, ASessionIsTitledByItsTopicThenItsChapter)
{
    // A topic made of blanks counts as none, so the second case falls back to the chapter. The
    // review name is checked only where topic and chapter are both absent.
    const struct {
        std::optional<QString> topic;
        std::optional<QString> chapter;
        bool review;
        QString title;
    } cases[] = {
        {u"حل تمرین"_s, u"مشتق"_s, false, u"حل تمرین"_s},
        {u"  "_s, u"مشتق"_s, false, u"مشتق"_s},
        {std::nullopt, std::nullopt, false, u"مطالعه آزاد"_s},
        {std::nullopt, std::nullopt, true, u"مرور"_s},
    };
    for (const auto &c : cases) {
        EducationStudySession s;
        s.topic = c.topic;
        // The explicit optional gives both branches of the conditional one type; a bare QString
        // and nullopt have none in common.
        s.reviewOfSessionId = c.review ? std::optional<QString>(u"r"_s) : std::nullopt;
        EXPECT_EQ(EducationStudySessionCard::title(s, c.chapter), c.title) << c.title.toStdString();
    }
}

TEST(EducationCourseCardsTest, PlanStatusFollowsItsScheduledDays)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10, 0);
    EducationStudyPlan plan;
    plan.id = u"p"_s;
    plan.minutesPerSession = 45;
    plan.weekdays = {3};
    // No scheduled day: the target before the start.
    plan.startsOn = DateTime::local(2025, 6, 20);
    // The target lies ten days before the start, so no Wednesday fits between them and the count
    // is 0 of 0.
    plan.targetDate = DateTime::local(2025, 6, 10);
    EducationStudyPlanCard::Texts t = EducationStudyPlanCard::texts(plan, {}, now);
    EXPECT_EQ(t.status, u"جلسه بعدی مشخص نیست"_s);
    EXPECT_EQ(t.count, u"۰ از ۰ جلسه"_s);
    EXPECT_EQ(t.start, u"مطالعه زودتر از برنامه"_s);
    // Wednesdays from today: the first one is today.
    plan.startsOn = DateTime::local(2025, 6, 18);
    // The Wednesdays are 18 June, 25 June and 2 July, the target day itself; the loop below
    // supplies as many sessions.
    plan.targetDate = DateTime::local(2025, 7, 2);
    t = EducationStudyPlanCard::texts(plan, {}, now);
    EXPECT_EQ(t.status, u"جلسه بعدی آماده است"_s);
    EXPECT_EQ(t.start, u"شروع جلسه برنامه"_s);
    QList<EducationStudySession> done;
    for (int i = 0; i < 3; ++i) {
        EducationStudySession s;
        // The session carries the plan's id, which is what links it to this plan.
        s.studyPlanId = u"p"_s;
        s.actualSeconds = 600;
        done.append(s);
    }
    t = EducationStudyPlanCard::texts(plan, done, now);
    EXPECT_EQ(t.status, u"برنامه کامل شده"_s);
    // A finished plan offers nothing to start, so its start text is empty.
    EXPECT_TRUE(t.start.isEmpty());
    EXPECT_EQ(t.ratio, 1.0);
}

} // namespace
} // namespace vevuvi
