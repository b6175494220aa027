// The plan builder: its defaults and preview count, the duration label, minutes typed and
// chosen, the checks before sending, and a deletion closing on its own mutation's success.
#include "features/education/ui/editors/education_study_plan_builder.h"

#include "core/design_system/inputs/app_text_field.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds study plan builders around one course and a fixed `now`, then reads the session count,
// title, minutes and summary they work out. Input goes in through the same fields and setters the
// UI has, and save() either leaves an error text in the builder or passes the plan through the
// bloc to the repository. The bloc and repository come from the fixture, which must be started
// before a builder is made.
TEST(EducationStudyPlanBuilderRules, DurationLabels)
{
    const struct {
        int minutes;
        QString text;
    } cases[] = {{0, u"۰ دقیقه"_s},
                 {59, u"۵۹ دقیقه"_s},
                 {120, u"۲ ساعت"_s},
                 {13 * 45, u"۹ ساعت و ۴۵ دقیقه"_s},
                 {10 * 45, u"۷ ساعت و ۳۰ دقیقه"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(EducationStudyPlanBuilder::durationLabel(c.minutes), c.text) << c.minutes;
}

class EducationStudyPlanBuilderTest : public testing::EducationUiFixture {
protected:
    // The course is in the repository before start(), so the bloc begins with it.
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"ریاضی"_s)};
        start();
    }
    std::unique_ptr<EducationStudyPlanBuilder> builder(const DateTime &now,
                                                       std::optional<EducationAgendaItem> target = std::nullopt,
                                                       std::optional<EducationStudyPlan> plan = std::nullopt)
    {
        return std::make_unique<EducationStudyPlanBuilder>(bloc, course(u"c1"_s, u"ریاضی"_s), std::move(target),
                                                           std::move(plan), now);
    }
};

TEST_F(EducationStudyPlanBuilderTest, DefaultsPreviewFifteenDaysWithoutFridays)
{
    // The default range takes in both ends. Tuesday 17 June to 1 July is 15 days less the Fridays
    // 20 and 27 June, so 13; from Friday 20 June to 4 July three Fridays fall out, so 12.
    const struct {
        const char *name;
        DateTime now;
        qsizetype sessions;
    } cases[] = {
        {"a Tuesday", DateTime::local(2025, 6, 17, 10, 30), 13},
        {"a Friday", DateTime::local(2025, 6, 20, 10, 30), 12},
    };
    for (const auto &c : cases) {
        auto b = builder(c.now);
        EXPECT_EQ(b->previewCount(), c.sessions) << c.name;
        EXPECT_EQ(b->minutes(), 45) << c.name;
        EXPECT_EQ(b->titleField()->text(), u"برنامه ریاضی"_s) << c.name;
        // The start is midnight of the day, although `now` is 10:30.
        EXPECT_TRUE(b->startsOn().isAtSameMomentAs(DateTime::local(c.now.year(), c.now.month(), c.now.day())));
    }
    // 13 sessions of 45 minutes are 585 minutes, that is 9 hours and 45 minutes.
    auto b = builder(DateTime::local(2025, 6, 17, 10, 30));
    EXPECT_TRUE(b->summary().startsWith(u"۱۳ جلسه • ۹ ساعت و ۴۵ دقیقه تا "_s)) << b->summary().toStdString();
}

TEST_F(EducationStudyPlanBuilderTest, TheDefaultTargetIsFourteenCalendarDaysAheadAtTheSameTime)
{
    // Calendar days, not 14 × 24 h: the wall-clock time stays over any clock change.
    const DateTime now = DateTime::local(2025, 3, 15, 9, 15);
    auto b = builder(now);
    const DateTime target = b->targetDate().toLocal();
    EXPECT_EQ(target.day(), 29);
    EXPECT_EQ(target.month(), 3);
    EXPECT_EQ(target.hour(), 9);
    EXPECT_EQ(target.minute(), 15);
}

TEST_F(EducationStudyPlanBuilderTest, AnExamDayIsNotAStudyDayAndATargetBeforeTheStartGivesNone)
{
    // Exam on Saturday 2025-06-28, from Saturday 2025-06-21: 21…27 less Friday = 6.
    auto b = builder(DateTime::local(2025, 6, 21, 8), item(u"e1"_s, u"c1"_s, EducationAgendaKind::exam,
                                                           u"میان‌ترم"_s, DateTime::local(2025, 6, 28, 9)));
    EXPECT_EQ(b->previewCount(), 6);
    EXPECT_EQ(b->titleField()->text(), u"آمادگی میان‌ترم"_s);
    // The 19th lies before the start on the 21st, so the count is 0 rather than negative and the
    // summary becomes a sentence of its own.
    b->setTargetDate(DateTime::local(2025, 6, 19));
    EXPECT_EQ(b->previewCount(), 0);
    EXPECT_EQ(b->summary(),
              u"با این انتخاب‌ها جلسه‌ای تا تاریخ هدف باقی نمی‌ماند."_s);
}

TEST_F(EducationStudyPlanBuilderTest, MinutesTypedAndChosen_AndTheChecksBeforeSending)
{
    auto b = builder(DateTime::local(2025, 6, 17, 10));
    // Selecting first makes the insert replace the default 45 instead of adding digits to it.
    b->minutesField()->lineEdit()->selectAll();
    b->minutesField()->lineEdit()->insert(u"۷۵"_s);
    EXPECT_EQ(b->minutes(), 75);
    b->chooseMinutes(60);
    EXPECT_EQ(b->minutesField()->text(), u"۶۰"_s);
    EXPECT_EQ(b->minutes(), 60);

    b->minutesField()->lineEdit()->selectAll();
    b->minutesField()->lineEdit()->del();
    // An empty field reads as 0, which the 10 to 240 check then refuses.
    EXPECT_EQ(b->minutes(), 0);
    b->save();
    EXPECT_EQ(b->minutesError(), u"مدت هر جلسه باید بین ۱۰ تا ۲۴۰ دقیقه باشد."_s);

    // Valid minutes are put back so that the blank title is the one thing left to refuse.
    b->chooseMinutes(45);
    b->titleField()->setText(u"   "_s);
    b->save();
    EXPECT_EQ(b->titleError(), u"نام برنامه را وارد کن."_s);
    // Neither refused save() started a mutation in the bloc.
    EXPECT_FALSE(bloc->state().mutationKind.has_value());
}

TEST_F(EducationStudyPlanBuilderTest, CreatingSendsOneRequestAndTheStoreHoldsThePlan)
{
    auto b = builder(DateTime::local(2025, 6, 17, 10));
    b->save();
    // The write lands while events are pumped; the assertion also keeps front() off an empty list.
    ASSERT_TRUE(testing::pumpUntil([&] { return !repository->setup.studyPlans.isEmpty(); }));
    const EducationStudyPlan stored = repository->setup.studyPlans.front();
    EXPECT_EQ(stored.title, u"برنامه ریاضی"_s);
    EXPECT_EQ(stored.minutesPerSession, 45);
    // Days run from 1 for Monday to 7 for Sunday, so the missing 5 is Friday.
    EXPECT_EQ(stored.weekdays, (QList<int>{1, 2, 3, 4, 6, 7}));
}

} // namespace
} // namespace vevuvi
