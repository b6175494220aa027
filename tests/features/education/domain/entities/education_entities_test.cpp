// Copies of the education records: the clear flags win, the fixed fields stay.
#include "features/education/domain/education_setup.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Duration, weekdays, note and completed time are all filled in, so that a copy which loses or
// clears one of them can be told from one that keeps it.
EducationAgendaItem weeklyClass()
{
    EducationAgendaItem item;
    item.id = u"a1"_s;
    item.courseId = u"c1"_s;
    item.kind = EducationAgendaKind::classSession;
    item.title = u"کلاس"_s;
    item.scheduledAt = DateTime::utc(2024, 3, 4, 10, 0);
    item.durationMinutes = 90;
    item.recurrence = EducationAgendaRecurrence::weekly;
    item.weekdays = {1, 3};
    item.note = u"یادداشت"_s;
    item.completedAt = DateTime::utc(2024, 3, 5);
    item.createdAt = DateTime::utc(2024, 3, 1);
    return item;
}

TEST(EducationEntitiesTest, AgendaCopyClearFlagsWinOverGivenValues)
{
    const DateTime later = DateTime::utc(2024, 4, 1);
    // The check is a function because each case looks at different fields; what holds for every
    // copy is checked once in the loop below.
    struct Case {
        const char *name;
        EducationAgendaItem::Changes changes;
        std::function<void(const EducationAgendaItem &)> check;
    };
    // The first two cases give a value and its clear flag together, which would be ambiguous
    // without a rule: the flag wins. Designated initializers must name the fields in the order
    // Changes declares them, so a new field has to be put in its place.
    const std::vector<Case> cases = {
        {"weekdays cleared though given",
         {.updatedAt = later, .weekdays = QList<int>{2, 4}, .clearWeekdays = true},
         [](const EducationAgendaItem &i) { EXPECT_TRUE(i.weekdays.isEmpty()); }},
        {"completed time cleared though given",
         {.updatedAt = later, .completedAt = DateTime::utc(2024, 3, 9), .clearCompletedAt = true},
         [](const EducationAgendaItem &i) { EXPECT_FALSE(i.completedAt.has_value()); }},
        {"duration and note cleared",
         {.updatedAt = later, .durationMinutes = 30, .clearDuration = true, .clearNote = true},
         [](const EducationAgendaItem &i) {
             EXPECT_FALSE(i.durationMinutes.has_value());
             // No new note was given here: the flag alone is enough to remove the old one.
             EXPECT_FALSE(i.note.has_value());
         }},
        {"fields not given stay",
         {.updatedAt = later, .title = u"کلاس تازه"_s},
         [](const EducationAgendaItem &i) {
             EXPECT_EQ(i.title, u"کلاس تازه"_s);
             EXPECT_EQ(i.weekdays, (QList<int>{1, 3}));
             EXPECT_EQ(i.durationMinutes, 90);
             EXPECT_EQ(i.note, u"یادداشت"_s);
             // The completed time set by weeklyClass() survives, since neither a new time nor the
             // flag was given.
             EXPECT_TRUE(i.isCompleted());
         }},
    };
    for (const Case &c : cases) {
        // The checks run inside lambdas shared by this loop, so without the trace a failure would
        // not say which case it belongs to.
        SCOPED_TRACE(c.name);
        const EducationAgendaItem copy = weeklyClass().copyWith(c.changes);
        EXPECT_EQ(copy.id, u"a1"_s);
        EXPECT_EQ(copy.courseId, u"c1"_s);
        EXPECT_EQ(copy.createdAt, DateTime::utc(2024, 3, 1));
        // The update time follows the change in each case, also when the change only clears
        // something, while the creation time above stays at 1 March.
        EXPECT_EQ(copy.updatedAt, later);
        c.check(copy);
    }
}

TEST(EducationEntitiesTest, CopiesKeepTheFieldsTheyCannotChange)
{
    EducationStudyPlan plan;
    plan.id = u"p1"_s;
    plan.archivedAt = DateTime::utc(2024, 2, 1);
    plan.targetAgendaItemId = u"a1"_s;
    // Target id and flag are given together, so both the old a1 and the new a2 must be gone. The
    // archive time is not touched by this and has to come through unchanged.
    const EducationStudyPlan planCopy = plan.copyWith({.targetAgendaItemId = u"a2"_s, .clearTargetAgendaItemId = true});
    EXPECT_EQ(planCopy.archivedAt, DateTime::utc(2024, 2, 1));
    EXPECT_FALSE(planCopy.targetAgendaItemId.has_value());

    EducationChapter chapter;
    chapter.order = 4;
    chapter.manualProgressPercent = 40;
    // Stage and manual percent are replaced side by side: the 80 is taken as given, whatever the
    // new stage is. The position 4 is not part of the change and stays.
    const EducationChapter chapterCopy =
        chapter.copyWith({.stage = EducationChapterStage::mastered, .manualProgressPercent = 80});
    EXPECT_EQ(chapterCopy.order, 4);
    EXPECT_EQ(chapterCopy.manualProgressPercent, 80);
    EXPECT_EQ(chapterCopy.stage, EducationChapterStage::mastered);

    EducationStudySession session;
    session.reviewCompletedAt = DateTime::utc(2024, 2, 2);
    session.mastery = 3;
    // Only the topic is given, so the rating and the time of the completed review must both be
    // carried over.
    const EducationStudySession sessionCopy = session.copyWith({.topic = u"مشتق"_s});
    EXPECT_EQ(sessionCopy.reviewCompletedAt, DateTime::utc(2024, 2, 2)) << "cannot be cleared";
    EXPECT_EQ(sessionCopy.mastery, 3);

    EducationCourse course;
    course.instructorName = u"استاد"_s;
    // The name is an optional and is read as a bool here, so the check passes only if no name is
    // held at all. An empty name would fail it.
    EXPECT_FALSE(course.copyWith({.instructorName = u"دیگری"_s, .clearInstructorName = true}).instructorName);
}

TEST(EducationEntitiesTest, SetupCopyReplacesOnlyTheGivenLists)
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"pr"_s};
    setup.chapters = {EducationChapter{.id = u"ch1"_s}};
    setup.studySessions = {EducationStudySession{.id = u"s1"_s}};
    // A list that is not given means keep, a given one replaces the old list as a whole. That
    // differs from giving an empty list, which is why the chapters and sessions are counted below.
    const EducationSetup copy = setup.copyWith({.courses = QList<EducationCourse>{{.id = u"c2"_s}}});
    // Stops the test before the profile is read through the optional; the size check further down
    // does the same for the first course.
    ASSERT_TRUE(copy.profile.has_value());
    EXPECT_EQ(copy.profile->id, u"pr"_s);
    ASSERT_EQ(copy.courses.size(), 1);
    EXPECT_EQ(copy.courses[0].id, u"c2"_s);
    EXPECT_EQ(copy.chapters.size(), 1);
    EXPECT_EQ(copy.studySessions.size(), 1);
    EXPECT_TRUE(EducationSetup{}.isEmpty());
    EXPECT_FALSE(copy.isEmpty());
}

TEST(EducationEntitiesTest, EnumerationsKeepTheirOrderAndDiagnosticNames)
{
    // The numbers pin the position of these values: putting a new one in front of them would shift
    // them and fail here. New values can go at the end without changing these.
    EXPECT_EQ(int(EducationStudySessionSource::focus), 0);
    EXPECT_EQ(int(EducationTestSessionSource::manual), 0);
    EXPECT_EQ(int(EducationStudyActivityType::classSession), 3);
    // Two spellings to keep apart: enumName gives the bare value, diagnosticName puts the type and
    // a dot in front of it.
    EXPECT_EQ(enumName(EducationAgendaKind::classSession), u"classSession"_s);
    EXPECT_EQ(diagnosticName(EducationAgendaKind::exam), u"EducationAgendaKind.exam"_s);
    EXPECT_EQ(diagnosticName(EducationTrack::entranceExam), u"EducationTrack.entranceExam"_s);
}

} // namespace
} // namespace vevuvi
