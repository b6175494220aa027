// The stored maps of the education records: every key written in order, the lenient and
// strict readers.
#include "features/education/data/education_mapper.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The map is taken by value, so each call edits its own copy and the stored fixtures below stay as
// they were. Calls nest when a test sets two fields at once, as the source and completed pair does
// further down.
ValueMap withField(ValueMap map, const QString &key, const Value &value)
{
    map.insert(Value(key), value);
    return map;
}

// A full agenda item as the store holds it. The blanks around the id are there for the trimming
// check, and recurrence, weekdays and completedAt are left out so that tests see their defaults or
// add them with withField.
ValueMap storedAgenda()
{
    return ValueMap{
        {Value(u"id"_s), Value(u"  a1 "_s)},
        {Value(u"courseId"_s), Value(u"c1"_s)},
        {Value(u"kind"_s), Value(u"classSession"_s)},
        {Value(u"title"_s), Value(u"جبر"_s)},
        {Value(u"scheduledAt"_s), Value(u"2024-03-04T06:30:00.000Z"_s)},
        {Value(u"createdAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
        {Value(u"updatedAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
    };
}

// Leaves out stage and manualProgressPercent, the two lenient fields the chapter checks add one at
// a time.
ValueMap storedChapter()
{
    return ValueMap{
        {Value(u"id"_s), Value(u"ch1"_s)},
        {Value(u"courseId"_s), Value(u"c1"_s)},
        {Value(u"title"_s), Value(u"فصل"_s)},
        {Value(u"order"_s), Value(2)},
        {Value(u"createdAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
        {Value(u"updatedAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
    };
}

// Holds no activityType, source or completed, so reading it as it stands shows what the reader
// puts in their place.
ValueMap storedStudy()
{
    return ValueMap{
        {Value(u"id"_s), Value(u"s1"_s)},
        {Value(u"courseId"_s), Value(u"c1"_s)},
        {Value(u"plannedMinutes"_s), Value(25)},
        {Value(u"actualSeconds"_s), Value(1500)},
        {Value(u"startedAt"_s), Value(u"2024-03-01T08:00:00.000Z"_s)},
        {Value(u"endedAt"_s), Value(u"2024-03-01T08:25:00.000Z"_s)},
    };
}

// The counts add up: 6 correct, 3 wrong and 1 unanswered make the 10 questions. The marking fields
// and the source are missing, so their defaults come into play.
ValueMap storedTest()
{
    return ValueMap{
        {Value(u"id"_s), Value(u"t1"_s)},
        {Value(u"courseId"_s), Value(u"c1"_s)},
        {Value(u"totalQuestions"_s), Value(10)},
        {Value(u"correct"_s), Value(6)},
        {Value(u"wrong"_s), Value(3)},
        {Value(u"unanswered"_s), Value(1)},
        {Value(u"startedAt"_s), Value(u"2024-03-01T08:00:00.000Z"_s)},
        {Value(u"endedAt"_s), Value(u"2024-03-01T08:25:00.000Z"_s)},
    };
}

// The colour needs 64 bits: 0xFF3366CC is 4281558732, above the largest 32-bit signed int,
// 2147483647.
ValueMap storedCourse()
{
    return ValueMap{
        {Value(u"id"_s), Value(u"c1"_s)},
        {Value(u"title"_s), Value(u"ریاضی"_s)},
        {Value(u"colorValue"_s), Value(qint64(0xFF3366CC))},
        {Value(u"createdAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
        {Value(u"updatedAt"_s), Value(u"2024-03-01T00:00:00.000Z"_s)},
    };
}

// Runs both reading steps, map to model and model to entity. An exception from either one reaches
// the caller, so the strict cases below don't depend on which step refuses the field.
EducationAgendaItem agenda(const ValueMap &map)
{
    return EducationMapper::toAgendaEntity(EducationAgendaItemModel::fromMap(map));
}

TEST(EducationMapperTest, WeekdayListsAreCleanedAndSorted)
{
    struct Case {
        const char *name;
        Value stored;
        QList<int> expected;
    };
    // In the first row the second 3 is a repeat, 9 and 0 lie outside the accepted days, the text
    // "5" reads as 5 and 1.0 as 1, which leaves 1, 3, 5 after sorting. 7 is still a valid day, as
    // the second row shows. A value that isn't a list gives an empty list, not an error and not a
    // list of one.
    const std::vector<Case> cases = {
        {"repeats, out of range, text and a whole double",
         Value(ValueList{Value(3), Value(3), Value(9), Value(0), Value(u"5"_s), Value(1.0)}),
         {1, 3, 5}},
        {"an int list", Value::intList({7, 2}), {2, 7}},
        {"a single number", Value(3), {}},
        {"a text", Value(u"1,2"_s), {}},
        {"null", Value(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(agenda(withField(storedAgenda(), u"weekdays"_s, c.stored)).weekdays, c.expected) << c.name;
}

TEST(EducationMapperTest, LenientFieldsFallBackAndClamp)
{
    struct Case {
        const char *name;
        Value stored;
        // An empty optional means the reader gave no value, which is different from a progress of
        // 0.
        std::optional<int> expected;
    };
    // Numbers are held to 0..100, so 150 becomes 100 and -5 becomes 0. A fraction is cut, not
    // rounded: 42.9 gives 42. Text counts only when it holds digits; "half" gives no value instead
    // of 0.
    const std::vector<Case> progress = {
        {"above 100", Value(150), 100},         {"below 0", Value(-5), 0},
        {"digits as text", Value(u"42"_s), 42}, {"words", Value(u"half"_s), std::nullopt},
        {"a fraction", Value(42.9), 42},        {"null", Value(), std::nullopt},
    };
    for (const Case &c : progress) {
        const EducationChapter chapter = EducationMapper::toChapterEntity(
            EducationChapterModel::fromMap(withField(storedChapter(), u"manualProgressPercent"_s, c.stored)));
        EXPECT_EQ(chapter.manualProgressPercent, c.expected) << c.name;
    }

    // An unknown stage falls back to notStarted, while an unknown recurrence or kind of an agenda
    // item refuses the whole record in the strict test.
    const EducationChapter unknownStage = EducationMapper::toChapterEntity(
        EducationChapterModel::fromMap(withField(storedChapter(), u"stage"_s, Value(u"done"_s))));
    EXPECT_EQ(unknownStage.stage, EducationChapterStage::notStarted);

    // Nothing is added to the stored map here, so these three values come from the reader's
    // defaults alone.
    const EducationStudySession bare =
        EducationMapper::toStudySessionEntity(EducationStudySessionModel::fromMap(storedStudy()));
    EXPECT_EQ(bare.activityType, EducationStudyActivityType::study);
    EXPECT_EQ(bare.source, EducationStudySessionSource::focus);
    EXPECT_FALSE(bare.completed);
    // Both values look close to valid ones: "Manual" differs from the stored name only in its
    // capital, and "true" is text. Each must give the default, not the near match.
    const EducationStudySession capital = EducationMapper::toStudySessionEntity(EducationStudySessionModel::fromMap(
        withField(withField(storedStudy(), u"source"_s, Value(u"Manual"_s)), u"completed"_s, Value(u"true"_s))));
    EXPECT_EQ(capital.source, EducationStudySessionSource::focus) << "names match exactly";
    EXPECT_FALSE(capital.completed) << "only the boolean true";

    // With the keys missing, negative marking is on and three wrong answers cancel one correct
    // one, going by the field name and the value 3.
    const EducationTestSession test =
        EducationMapper::toTestSessionEntity(EducationTestSessionModel::fromMap(storedTest()));
    EXPECT_TRUE(test.negativeMarkingEnabled);
    EXPECT_EQ(test.wrongPerCorrectPenalty, 3);
    EXPECT_EQ(test.source, EducationTestSessionSource::manual);
    // The mirror of completed above: that flag needs a real true to be on, this one needs a real
    // false to be off. Text moves neither away from its default.
    const EducationTestSession textFalse = EducationMapper::toTestSessionEntity(
        EducationTestSessionModel::fromMap(withField(storedTest(), u"negativeMarkingEnabled"_s, Value(u"false"_s))));
    EXPECT_TRUE(textFalse.negativeMarkingEnabled) << "only the boolean false turns it off";
}

TEST(EducationMapperTest, StrictFieldsRefuseTheRecord)
{
    struct Case {
        const char *name;
        // The read is kept as a callable so that it runs inside the try block below. Reading while
        // the table is built would throw before the first case is checked.
        std::function<void()> read;
        QString message;
    };
    // Builds one reader per colour. The inner lambda copies the colour because the argument is a
    // temporary that is gone by the time the case runs.
    const auto course = [](const Value &colour) {
        return [colour] {
            EducationMapper::toCourseEntity(
                EducationCourseModel::fromMap(withField(storedCourse(), u"colorValue"_s, colour)));
        };
    };
    // Each message names the field or repeats the refused value, so both parts are checked. A
    // title of blanks and a null time both count as missing, while a time that is present but
    // unreadable gets the date format message.
    const std::vector<Case> cases = {
        {"a colour name", course(Value(u"red"_s)), u"Invalid education integer field: colorValue"_s},
        {"an unknown recurrence", [] { agenda(withField(storedAgenda(), u"recurrence"_s, Value(u"daily"_s))); },
         u"Unknown education recurrence: daily"_s},
        {"an unknown kind", [] { agenda(withField(storedAgenda(), u"kind"_s, Value(u"Exam"_s))); },
         u"Unknown education agenda kind: Exam"_s},
        {"a blank title", [] { agenda(withField(storedAgenda(), u"title"_s, Value(u"   "_s))); },
         u"Missing education field: title"_s},
        {"a null creation time", [] { agenda(withField(storedAgenda(), u"createdAt"_s, Value())); },
         u"Missing education field: createdAt"_s},
        {"an unreadable creation time",
         [] { agenda(withField(storedAgenda(), u"createdAt"_s, Value(u"yesterday"_s))); },
         u"Invalid date format: yesterday"_s},
    };
    for (const Case &c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw. Without this line a reader that had become
            // lenient would pass unnoticed; the failure is not fatal, so the remaining cases still
            // run.
            ADD_FAILURE() << c.name << ": read";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
    }
    // A strict field still takes digits written as text: the same 0xFF3366CC in decimal form reads
    // as the number, where "red" above was refused.
    const EducationCourse textColour = EducationMapper::toCourseEntity(
        EducationCourseModel::fromMap(withField(storedCourse(), u"colorValue"_s, Value(u"4281558732"_s))));
    EXPECT_EQ(textColour.colorValue, 4281558732);
}

TEST(EducationMapperTest, TextsAndTimesReadTrimmedAndInUtc)
{
    // This time has no Z at its end, unlike the other times in the stored map, so the reader has
    // to choose a zone for it.
    const EducationAgendaItem item =
        agenda(withField(storedAgenda(), u"completedAt"_s, Value(u"2024-03-05T10:00:00"_s)));
    EXPECT_EQ(item.id, u"a1"_s);
    EXPECT_EQ(item.recurrence, EducationAgendaRecurrence::none);
    EXPECT_TRUE(item.scheduledAt.isUtc());
    // The expected value is built from local time and then converted, so the check holds in
    // whatever time zone the test runs.
    EXPECT_EQ(item.completedAt, DateTime::local(2024, 3, 5, 10, 0).toUtc()) << "no zone: local time";
    const EducationAgendaItem dateOnly = agenda(withField(storedAgenda(), u"scheduledAt"_s, Value(u"2024-03-09"_s)));
    EXPECT_EQ(dateOnly.scheduledAt, DateTime::local(2024, 3, 9).toUtc()) << "local midnight";
}

TEST(EducationMapperTest, WrittenMapsHoldEveryKeyInOrderAndReadBack)
{
    // Several values are picked for the checks below: a topic with blanks around it, a start with
    // 250 microseconds, an end in local time, and four optional fields left unset.
    EducationStudySession session;
    session.id = u"s1"_s;
    session.courseId = u"c1"_s;
    session.topic = u" مشتق "_s;
    session.plannedMinutes = 25;
    session.actualSeconds = 1530;
    session.startedAt = DateTime::utc(2024, 3, 1, 8, 0, 0, 0, 250);
    session.endedAt = DateTime::local(2024, 3, 1, 12, 0);
    session.completed = true;
    session.activityType = EducationStudyActivityType::classSession;
    session.source = EducationStudySessionSource::manual;
    session.mastery = 4;
    session.reviewDueAt = DateTime::utc(2024, 3, 5, 9, 0);
    const ValueMap map = EducationMapper::toStudySessionModel(session).toMap();

    QStringList keys;
    for (const Value &key : map.keys())
        keys.append(key.toString());
    // The list comparison checks both that no key is missing and that the order is kept. Unset
    // fields such as chapterId and studyPlanId are written too, so the map has 16 keys however few
    // are filled.
    EXPECT_EQ(keys, (QStringList{u"id"_s, u"courseId"_s, u"chapterId"_s, u"topic"_s, u"activityType"_s, u"source"_s,
                                 u"plannedMinutes"_s, u"actualSeconds"_s, u"startedAt"_s, u"endedAt"_s, u"completed"_s,
                                 u"mastery"_s, u"studyPlanId"_s, u"reviewOfSessionId"_s, u"reviewDueAt"_s,
                                 u"reviewCompletedAt"_s}));
    EXPECT_TRUE(map.value(Value(u"chapterId"_s)).isNull());
    // Trimming belongs to the reader: the blanks are still in the written map and are gone only
    // after the read back below.
    EXPECT_EQ(map.value(Value(u"topic"_s)), Value(u" مشتق "_s)) << "written as held";
    EXPECT_EQ(map.value(Value(u"activityType"_s)), Value(u"classSession"_s));
    // The 250 microseconds appear as .000250, six digits, so a start time survives the round trip
    // exactly.
    EXPECT_EQ(map.value(Value(u"startedAt"_s)), Value(u"2024-03-01T08:00:00.000250Z"_s));
    EXPECT_EQ(map.value(Value(u"endedAt"_s)), Value(DateTime::local(2024, 3, 1, 12, 0).toUtc().toIso8601String()));

    const EducationStudySession back = EducationMapper::toStudySessionEntity(EducationStudySessionModel::fromMap(map));
    EXPECT_EQ(back.topic, u"مشتق"_s);
    EXPECT_EQ(back.startedAt, session.startedAt);
    // Times come back in UTC, so the local end time is converted before it is compared.
    EXPECT_EQ(back.endedAt, session.endedAt.toUtc());
    EXPECT_EQ(back.activityType, EducationStudyActivityType::classSession);
    EXPECT_EQ(back.source, EducationStudySessionSource::manual);
    EXPECT_EQ(back.mastery, 4);
    EXPECT_TRUE(back.completed);
    EXPECT_EQ(back.reviewDueAt, session.reviewDueAt);

    // Starts from a stored item, changes two fields and goes through the writer and the reader, so
    // the weekday list is also checked as the writer stores it.
    EducationAgendaItem item = agenda(storedAgenda());
    item.weekdays = {1, 3};
    item.durationMinutes = 90;
    const EducationAgendaItem again = agenda(EducationMapper::toAgendaModel(item).toMap());
    EXPECT_EQ(again.weekdays, (QList<int>{1, 3}));
    EXPECT_EQ(again.durationMinutes, 90);
    EXPECT_EQ(again.kind, EducationAgendaKind::classSession);
}

TEST(EducationMapperTest, RecordsReadTheSameWhateverTheKeyOrder)
{
    // The numbers and texts differ from field to field, so a value read from the wrong position
    // would show up as a wrong field.
    EducationStudySession session;
    session.id = u"s2"_s;
    session.courseId = u"c1"_s;
    session.chapterId = u"ch1"_s;
    session.topic = u"انتگرال"_s;
    session.plannedMinutes = 40;
    session.actualSeconds = 2100;
    session.startedAt = DateTime::utc(2024, 3, 2, 8, 0);
    session.endedAt = DateTime::utc(2024, 3, 2, 8, 35);
    session.completed = true;
    session.activityType = EducationStudyActivityType::practice;
    session.source = EducationStudySessionSource::manual;
    session.mastery = 3;
    const ValueMap written = EducationMapper::toStudySessionModel(session).toMap();
    const QList<Value> keys = written.keys();

    // Another writer's order, and one with the first key gone so every other key moves up.
    ValueMap reversed;
    // The index is signed, which lets it reach -1 and end the loop after the first key was
    // handled.
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        reversed.insert(keys.at(i), written.value(keys.at(i)));
    ValueMap shifted;
    for (qsizetype i = 1; i < keys.size(); ++i)
        shifted.insert(keys.at(i), written.value(keys.at(i)));
    // The first key goes back in at the end, so the record is complete and each key sits in
    // another position than in the written map.
    shifted.insert(keys.at(0), written.value(keys.at(0)));

    for (const ValueMap &map : {written, reversed, shifted}) {
        const EducationStudySession back =
            EducationMapper::toStudySessionEntity(EducationStudySessionModel::fromMap(map));
        EXPECT_EQ(back.id, u"s2"_s);
        EXPECT_EQ(back.courseId, u"c1"_s);
        EXPECT_EQ(back.chapterId, std::optional<QString>(u"ch1"_s));
        EXPECT_EQ(back.topic, std::optional<QString>(u"انتگرال"_s));
        EXPECT_EQ(back.plannedMinutes, 40);
        EXPECT_EQ(back.actualSeconds, 2100);
        EXPECT_EQ(back.startedAt, session.startedAt);
        EXPECT_EQ(back.endedAt, session.endedAt);
        EXPECT_EQ(back.activityType, EducationStudyActivityType::practice);
        EXPECT_EQ(back.mastery, std::optional<int>(3));
    }
}

} // namespace
} // namespace vevuvi
