// The education store over a temporary store: the profile's two keys, damaged records, the
// course filter and cascade, ids, list orders kept per changed record, and the events.
#include "features/education/data/repositories/education_repository_impl.h"

#include "boxstore/backend_manager.h"
#include "core/errors/app_exception.h"
#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/education/data/education_mapper.h"
#include "support/event_pump.h"
#include "support/failing_file_layer.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace boxes = education_boxes;
using testing::wait;

// One creation time shared by the records below. Fixed times keep the expected list orders the
// same on each run.
const DateTime created = DateTime::utc(2024, 3, 1, 8, 0);

// Tests that need a second profile change the id on their copy, as the failed onboarding test does
// with pr0.
EducationProfile profile()
{
    return EducationProfile{.id = u"pr1"_s,
                            .track = EducationTrack::university,
                            .studyField = u"ریاضی"_s,
                            .createdAt = created,
                            .updatedAt = created};
}

// minutesLater moves only createdAt, the time that decides the order in the course list: a course
// at +10 comes before one at +20, whatever their ids are.
EducationCourse course(const QString &id, int minutesLater = 0)
{
    return EducationCourse{.id = id,
                           .title = u"درس "_s + id,
                           .colorValue = 0xFF3366CC,
                           .createdAt = created.add(std::chrono::minutes(minutesLater)),
                           .updatedAt = created};
}

// The hour sets the start on 2 March and with it the place in the session list, which runs from
// newest to oldest. The length fits the fields: 1500 seconds are the 25 planned minutes.
EducationStudySession study(const QString &id, const QString &courseId, int hour)
{
    return EducationStudySession{.id = id,
                                 .courseId = courseId,
                                 .plannedMinutes = 25,
                                 .actualSeconds = 1500,
                                 .startedAt = DateTime::utc(2024, 3, 2, hour, 0),
                                 .endedAt = DateTime::utc(2024, 3, 2, hour, 25),
                                 .completed = true};
}

EducationChapter chapter(const QString &id, const QString &courseId, int order)
{
    return EducationChapter{
        .id = id, .courseId = courseId, .title = id, .order = order, .createdAt = created, .updatedAt = created};
}

// The day of March sets scheduledAt, and agenda items are listed from the earliest on.
EducationAgendaItem exam(const QString &id, const QString &courseId, int day)
{
    return EducationAgendaItem{.id = id,
                               .courseId = courseId,
                               .kind = EducationAgendaKind::exam,
                               .title = id,
                               .scheduledAt = DateTime::utc(2024, 3, day, 9, 0),
                               .createdAt = created,
                               .updatedAt = created};
}

// Keeps the order of the records, so comparing the result with a list of ids checks the sorting as
// well as the content.
template <typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids << record.id;
    return ids;
}

class EducationRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    // initialize() has to come first because open() hands the database to the data source. The
    // listener turns each event into one line of type, entity id and course id, with "-" for an
    // event that carries no course, so tests can compare plain texts.
    void SetUp() override
    {
        initialize();
        open();
        events = bus->on<EducationDataChangedEvent>().listen([this](const EducationDataChangedEvent &event) {
            published.append(event.changeType() + u' ' + event.entityId() + u' ' + event.courseId().value_or(u"-"_s));
        });
    }

    // A fresh data source and repository over the same store (a restart of the feature).
    void open()
    {
        local = std::make_shared<VorrelEducationLocalDataSource>(database);
        // The new repository gets the same bus as the one before, so the listener from SetUp goes
        // on hearing events after a reopen.
        repository = std::make_shared<EducationRepositoryImpl>(local, bus);
    }

    // Puts a value straight into the database, past the repository's id checks and its events.
    // Tests use it to plant damaged records and to act as another writer.
    void store(const QString &box, const QString &key, const Value &value)
    {
        database->put(box, Value(key), value, true);
    }

    // Sorted by text, so expected lists have to be given in that order and say nothing about the
    // order in the store.
    QStringList keys(const QString &box) const
    {
        QStringList list;
        for (const Value &key : database->keys(box))
            list << key.toString();
        list.sort();
        return list;
    }

    // Tests call this before they read published, and also before they clear it, so that events of
    // the preparation don't arrive later among the ones under test.
    void pumpEvents() { testing::pumpTurns(); }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<VorrelEducationLocalDataSource> local;
    std::shared_ptr<EducationRepositoryImpl> repository;
    Subscription events;
    QStringList published;
};

// Both records are stored without trouble, yet the setup counts as empty: the profile decides
// whether anything is shown. Other tests onboard first for this reason.
TEST_F(EducationRepositoryImplTest, WithoutAProfileTheSetupIsEmptyWhateverIsStored)
{
    wait(repository->createCourse(course(u"c1"_s)));
    wait(repository->saveStudySession(study(u"s1"_s, u"c1"_s, 8)));
    EXPECT_TRUE(wait(repository->getSetup()).isEmpty());
}

TEST_F(EducationRepositoryImplTest, AProfileOnlyUnderActiveIsCopiedToTheFixedKeyOnce)
{
    // Only the "active" key is filled, so the profile that comes back can have been found nowhere
    // else. Afterwards both keys exist.
    store(boxes::profiles, boxes::activeProfileKey, Value(EducationMapper::toProfileModel(profile()).toMap()));
    const EducationSetup setup = wait(repository->getSetup());
    ASSERT_TRUE(setup.profile.has_value());
    EXPECT_EQ(setup.profile->id, u"pr1"_s);
    EXPECT_EQ(keys(boxes::profiles), (QStringList{boxes::profileKey, boxes::activeProfileKey}));

    // A copy under "active" that differs is written again.
    store(boxes::profiles, boxes::activeProfileKey, Value(u"left alone"_s));
    // The reopened repository reads the store again. The fixed key wins over the "active" one: the
    // text planted there is replaced by the profile map and is not taken as damage.
    open();
    wait(repository->getSetup());
    EXPECT_TRUE(database->get<Value>(boxes::profiles, Value(boxes::activeProfileKey))->isMap())
        << "the copy follows the fixed key when it differs";

    // A fixed key that holds something other than a map stops the whole read with an error. The
    // "active" key holds a proper map again at this point, so the reader doesn't fall back to it.
    // Damaged records in the other boxes are merely skipped, as the next test shows.
    store(boxes::profiles, boxes::profileKey, Value(7));
    open();
    try {
        wait(repository->getSetup());
        ADD_FAILURE() << "read";
    } catch (const CacheException &error) {
        EXPECT_EQ(error.message(), u"فرمت پروفایل تحصیلی معتبر نیست."_s);
    }
}

TEST_F(EducationRepositoryImplTest, ADamagedRecordIsSkippedAndTheRestLoads)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    // Three kinds of damage follow: a course whose colour is no number, a course value that is no
    // map at all, and an agenda item with an unknown recurrence. Each sits beside a healthy record
    // in the same box, which must still load.
    ValueMap red = EducationMapper::toCourseModel(course(u"c2"_s)).toMap();
    red.insert(Value(u"colorValue"_s), Value(u"red"_s));
    store(boxes::courses, u"c2"_s, Value(red));
    store(boxes::courses, u"c3"_s, Value(u"not a record"_s));
    ValueMap badRecurrence = EducationMapper::toAgendaModel(exam(u"a2"_s, u"c1"_s, 5)).toMap();
    badRecurrence.insert(Value(u"recurrence"_s), Value(u"daily"_s));
    store(boxes::agendaItems, u"a2"_s, Value(badRecurrence));
    wait(repository->createAgendaItem(exam(u"a1"_s, u"c1"_s, 4)));
    // Reopened so that the lists are built from the stored values, damaged ones included.
    open();
    const EducationSetup setup = wait(repository->getSetup());
    EXPECT_EQ(idsOf(setup.courses), QStringList{u"c1"_s});
    EXPECT_EQ(idsOf(setup.agendaItems), QStringList{u"a1"_s});
}

TEST_F(EducationRepositoryImplTest, RecordsOfAMissingCourseStayStoredAndShowOnceItExists)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    // Course c2 doesn't exist yet. Saving a chapter or a session for it is accepted; the filter
    // works when the setup is read, not when a record is written.
    wait(repository->saveChapter(chapter(u"ch2"_s, u"c2"_s, 0)));
    wait(repository->saveStudySession(study(u"s2"_s, u"c2"_s, 9)));
    EducationSetup setup = wait(repository->getSetup());
    EXPECT_TRUE(setup.chapters.isEmpty());
    EXPECT_TRUE(setup.studySessions.isEmpty());
    EXPECT_EQ(keys(boxes::chapters), QStringList{u"ch2"_s});

    // Creating the course is enough to bring its records into view, in the same repository and
    // without a reopen, so the hidden ones must not be dropped for good.
    wait(repository->createCourse(course(u"c2"_s, 5)));
    setup = wait(repository->getSetup());
    EXPECT_EQ(idsOf(setup.courses), (QStringList{u"c1"_s, u"c2"_s}));
    EXPECT_EQ(idsOf(setup.chapters), QStringList{u"ch2"_s});
    EXPECT_EQ(idsOf(setup.studySessions), QStringList{u"s2"_s});
}

TEST_F(EducationRepositoryImplTest, DeletingACourseRemovesItsRecordsAndOnlyThem)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    wait(repository->createCourse(course(u"c2"_s, 1)));
    // Gives both courses one record in each of the five boxes, so that each box has one record to
    // lose and one to keep.
    for (const QString &courseId : {u"c1"_s, u"c2"_s}) {
        wait(repository->saveChapter(chapter(u"ch-"_s + courseId, courseId, 0)));
        wait(repository->createAgendaItem(exam(u"a-"_s + courseId, courseId, 4)));
        wait(repository->saveStudySession(study(u"s-"_s + courseId, courseId, 8)));
        wait(repository->saveTestSession(EducationTestSession{.id = u"t-"_s + courseId,
                                                              .courseId = courseId,
                                                              .totalQuestions = 10,
                                                              .startedAt = created,
                                                              .endedAt = created}));
        wait(repository->saveStudyPlan(EducationStudyPlan{.id = u"p-"_s + courseId,
                                                          .courseId = courseId,
                                                          .title = u"برنامه"_s,
                                                          .startsOn = created,
                                                          .targetDate = created,
                                                          .minutesPerSession = 30,
                                                          .createdAt = created,
                                                          .updatedAt = created}));
    }
    // The setup is read once before the deletion, so the checks below cover lists that were
    // already read and not only a first read.
    wait(repository->getSetup());
    pumpEvents();
    published.clear();
    wait(repository->deleteCourse(u"c1"_s));
    const EducationSetup setup = wait(repository->getSetup());
    EXPECT_EQ(idsOf(setup.courses), QStringList{u"c2"_s});
    EXPECT_EQ(idsOf(setup.chapters), QStringList{u"ch-c2"_s});
    EXPECT_EQ(idsOf(setup.agendaItems), QStringList{u"a-c2"_s});
    EXPECT_EQ(idsOf(setup.studySessions), QStringList{u"s-c2"_s});
    EXPECT_EQ(idsOf(setup.testSessions), QStringList{u"t-c2"_s});
    EXPECT_EQ(idsOf(setup.studyPlans), QStringList{u"p-c2"_s});
    // Looks at the boxes themselves. The setup hides records of a missing course anyway, so its
    // lists alone would look right even if the records of c1 were still stored.
    for (const QString &box :
         {boxes::chapters, boxes::agendaItems, boxes::studySessions, boxes::testSessions, boxes::studyPlans})
        EXPECT_EQ(keys(box).size(), 1) << box.toStdString();
    // The profile is stored under its two keys and belongs to no course, so the deletion leaves
    // both.
    EXPECT_EQ(keys(boxes::profiles).size(), 2);
    pumpEvents();
    // The whole cascade publishes a single event for the course, with none for the records that go
    // with it.
    EXPECT_EQ(published, QStringList{u"course_deleted c1 c1"_s});
}

// A record of the course that no longer decodes goes with the course too, wherever it is
// kept; another course's damaged record and a value that names no course stay.
TEST_F(EducationRepositoryImplTest, DeletingACourseRemovesItsDamagedRecordsToo)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    wait(repository->createCourse(course(u"c2"_s, 1)));
    wait(repository->saveChapter(chapter(u"ch-c1"_s, u"c1"_s, 0)));
    wait(repository->saveStudySession(study(u"s-c1"_s, u"c1"_s, 8)));
    wait(repository->saveStudySession(study(u"s-c2"_s, u"c2"_s, 9)));
    // Overwrites one time field with text that can't be read as a time. The courseId stays
    // readable, and it is the one thing that still ties the record to its course. The map is a
    // copy, so the caller's stays whole.
    const auto damaged = [](ValueMap map, const QString &field) {
        map.insert(Value(field), Value(u"not a time"_s));
        return Value(map);
    };
    // Each of these records has the id "x" but is stored under another key in the table below. A
    // deletion that went by the record's id would miss it.
    const auto chapterOf = [&](const QString &courseId) {
        return damaged(EducationMapper::toChapterModel(chapter(u"x"_s, courseId, 1)).toMap(), u"createdAt"_s);
    };
    const auto agendaOf = [&](const QString &courseId) {
        return damaged(EducationMapper::toAgendaModel(exam(u"x"_s, courseId, 4)).toMap(), u"scheduledAt"_s);
    };
    const auto studyOf = [&](const QString &courseId) {
        return damaged(EducationMapper::toStudySessionModel(study(u"x"_s, courseId, 8)).toMap(), u"startedAt"_s);
    };
    const auto testOf = [&](const QString &courseId) {
        const EducationTestSession test{
            .id = u"x"_s, .courseId = courseId, .totalQuestions = 10, .startedAt = created, .endedAt = created};
        return damaged(EducationMapper::toTestSessionModel(test).toMap(), u"startedAt"_s);
    };
    const auto planOf = [&](const QString &courseId) {
        const EducationStudyPlan plan{.id = u"x"_s,
                                      .courseId = courseId,
                                      .title = u"برنامه"_s,
                                      .startsOn = created,
                                      .targetDate = created,
                                      .minutesPerSession = 30,
                                      .createdAt = created,
                                      .updatedAt = created};
        return damaged(EducationMapper::toStudyPlanModel(plan).toMap(), u"targetDate"_s);
    };
    struct Stored {
        const char *name;
        QString box;
        QString key;
        Value value;
        // Whether it belongs to the deleted course and must go.
        bool goes;
    };
    // The rows that must stay set the limits of the deletion: another course's damaged record, a
    // value that is no map, and a course id "C1" that differs from "c1" only in case. The study
    // under "elsewhere" shows that the key's form plays no part.
    const Stored stored[] = {
        {"its damaged chapter", boxes::chapters, u"ch-bad"_s, chapterOf(u"c1"_s), true},
        {"another course's damaged chapter", boxes::chapters, u"ch-bad2"_s, chapterOf(u"c2"_s), false},
        {"its damaged agenda item", boxes::agendaItems, u"a-bad"_s, agendaOf(u"c1"_s), true},
        {"an agenda value of no course", boxes::agendaItems, u"text"_s, Value(u"not a record"_s), false},
        {"its damaged study under another key", boxes::studySessions, u"elsewhere"_s, studyOf(u"c1"_s), true},
        {"another course's damaged study", boxes::studySessions, u"s-bad2"_s, studyOf(u"c2"_s), false},
        {"a study of a course written in another case", boxes::studySessions, u"s-C1"_s, studyOf(u"C1"_s), false},
        {"its damaged test", boxes::testSessions, u"t-bad"_s, testOf(u"c1"_s), true},
        {"its damaged plan", boxes::studyPlans, u"p-bad"_s, planOf(u"c1"_s), true},
        {"another course's damaged plan", boxes::studyPlans, u"p-bad2"_s, planOf(u"c2"_s), false},
    };
    for (const Stored &s : stored)
        store(s.box, s.key, s.value);
    // Written past the data source, as a damaged sync or an older version leaves them.
    pumpEvents();
    open();
    // Only the two healthy sessions load, the one at 9 o'clock before the one at 8. This makes
    // sure the repository knows nothing of the damaged records before it is asked to delete them.
    ASSERT_EQ(idsOf(wait(repository->getSetup()).studySessions), (QStringList{u"s-c2"_s, u"s-c1"_s}))
        << "the damaged records are not read";

    wait(repository->deleteCourse(u"c1"_s));

    // Asks the database for each key, since a damaged record wouldn't appear in the setup whether
    // it was deleted or not.
    for (const Stored &s : stored)
        EXPECT_EQ(database->containsKey(s.box, Value(s.key)), !s.goes) << s.name;
    // The healthy records of c1 have to go in the same deletion, while the session of c2 stays.
    EXPECT_FALSE(database->containsKey(boxes::chapters, Value(u"ch-c1"_s)));
    EXPECT_FALSE(database->containsKey(boxes::studySessions, Value(u"s-c1"_s)));
    EXPECT_TRUE(database->containsKey(boxes::studySessions, Value(u"s-c2"_s)));
    open();
    EXPECT_EQ(idsOf(wait(repository->getSetup()).studySessions), QStringList{u"s-c2"_s});
}

TEST_F(EducationRepositoryImplTest, IdsAreTrimmedAndABlankIdWritesNothing)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    // The id is trimmed before it becomes the key, so "  s1 " is stored under "s1" and the record
    // read back carries the trimmed id too.
    wait(repository->saveStudySession(study(u"  s1 "_s, u"c1"_s, 8)));
    EXPECT_EQ(keys(boxes::studySessions), QStringList{u"s1"_s});
    EXPECT_EQ(idsOf(wait(repository->getSetup()).studySessions), QStringList{u"s1"_s});

    struct Case {
        const char *name;
        std::function<QCoro::Task<void>()> write;
        QString message;
    };
    // The saving methods give back tasks with a result, the deleting ones Task<void>. This wrapper
    // awaits the task and drops its result so that both kinds fit the one function type in Case.
    // The task is moved into the coroutine, which keeps it alive until it is done.
    const auto ignore = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    // Each kind of record has its own message, and creating and deleting a course share one. Both
    // an empty id and one made of blanks count as blank.
    const std::vector<Case> cases = {
        {"course", [&] { return ignore(repository->createCourse(course(u" "_s))); }, u"شناسه درس معتبر نیست."_s},
        {"chapter", [&] { return ignore(repository->saveChapter(chapter(u""_s, u"c1"_s, 0))); },
         u"شناسه فصل معتبر نیست."_s},
        {"agenda item", [&] { return repository->deleteAgendaItem(u"  "_s); }, u"شناسه برنامه تحصیلی معتبر نیست."_s},
        {"study session", [&] { return ignore(repository->saveStudySession(study(u""_s, u"c1"_s, 8))); },
         u"شناسه جلسه مطالعه معتبر نیست."_s},
        {"test session", [&] { return repository->deleteTestSession(u""_s); }, u"شناسه جلسه تست معتبر نیست."_s},
        {"study plan", [&] { return repository->deleteStudyPlan(u""_s); }, u"شناسه برنامه مطالعه معتبر نیست."_s},
        {"course deletion", [&] { return repository->deleteCourse(u""_s); }, u"شناسه درس معتبر نیست."_s},
    };
    pumpEvents();
    published.clear();
    for (const Case &c : cases) {
        try {
            // The task is built and awaited inside the try block, so the exception is caught
            // whether it comes from the call or from the await.
            wait(c.write());
            ADD_FAILURE() << c.name << ": written";
        } catch (const ValidationException &error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
            EXPECT_EQ(error.code(), u"validation_error"_s) << c.name;
        }
    }
    pumpEvents();
    // A refused write must leave no trace: no event is published, and the course box still holds
    // only the course from the onboarding.
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(keys(boxes::courses), QStringList{u"c1"_s});
}

TEST_F(EducationRepositoryImplTest, ListsStaySortedAsRecordsChangeFromHereAndFromTheStore)
{
    // The ids run against the creation times on purpose: c2 is created at +10 and c1 at +20, so a
    // list sorted by id would give the wrong order.
    wait(repository->completeOnboarding(profile(), course(u"c2"_s, 10)));
    wait(repository->createCourse(course(u"c1"_s, 20)));
    wait(repository->saveStudySession(study(u"s-8"_s, u"c1"_s, 8)));
    wait(repository->saveStudySession(study(u"s-10"_s, u"c1"_s, 10)));
    wait(repository->saveChapter(chapter(u"c2-1"_s, u"c2"_s, 1)));
    wait(repository->saveChapter(chapter(u"c1-0"_s, u"c1"_s, 0)));
    wait(repository->saveChapter(chapter(u"c2-0"_s, u"c2"_s, 0)));
    wait(repository->createAgendaItem(exam(u"a-5"_s, u"c1"_s, 5)));
    wait(repository->createAgendaItem(exam(u"a-3"_s, u"c2"_s, 3)));
    // The records were saved out of order, and each list has its own rule: courses by creation,
    // sessions newest first, agenda items earliest first. The chapter of c1 leads the chapters
    // although c2 leads the courses.
    EducationSetup setup = wait(repository->getSetup());
    EXPECT_EQ(idsOf(setup.courses), (QStringList{u"c2"_s, u"c1"_s}));
    EXPECT_EQ(idsOf(setup.studySessions), (QStringList{u"s-10"_s, u"s-8"_s}));
    EXPECT_EQ(idsOf(setup.chapters), (QStringList{u"c1-0"_s, u"c2-0"_s, u"c2-1"_s}));
    EXPECT_EQ(idsOf(setup.agendaItems), (QStringList{u"a-3"_s, u"a-5"_s}));

    // An update moves its record; a record written by another (a synchronised one) is seen.
    wait(repository->saveStudySession(study(u"s-8"_s, u"c1"_s, 12)));
    store(boxes::studySessions, u"s-9"_s,
          Value(EducationMapper::toStudySessionModel(study(u"s-9"_s, u"c2"_s, 9)).toMap()));
    database->deleteKey(boxes::agendaItems, Value(u"a-3"_s), true);
    // There is no reopen here: the repository in use has to notice both the added session and the
    // deleted agenda item by the next read.
    pumpEvents();
    setup = wait(repository->getSetup());
    EXPECT_EQ(idsOf(setup.studySessions), (QStringList{u"s-8"_s, u"s-10"_s, u"s-9"_s}));
    EXPECT_EQ(idsOf(setup.agendaItems), QStringList{u"a-5"_s});

    // A fresh repository over the same store reads the same lists.
    open();
    // A fresh read sorts everything from the store, so equal lists mean that the changes made one
    // by one ended in the same order.
    const EducationSetup fresh = wait(repository->getSetup());
    EXPECT_EQ(idsOf(fresh.studySessions), idsOf(setup.studySessions));
    EXPECT_EQ(idsOf(fresh.chapters), idsOf(setup.chapters));
}

TEST_F(EducationRepositoryImplTest, PatchedSessionsAndLookupsMatchAFreshReadAfterEachChange)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    wait(repository->createCourse(course(u"c2"_s, 1)));
    const DateTime day = DateTime::utc(2024, 3, 2);
    // Places a session by minutes from midnight of 2 March, finer than the hours study() takes. A
    // negative minute falls on the evening before, so -5 is 23:55 on 1 March.
    const auto at = [&day](const QString &id, const QString &courseId, int minute) {
        EducationStudySession session = study(id, courseId, 0);
        session.startedAt = day.add(std::chrono::minutes(minute));
        session.endedAt = session.startedAt.add(std::chrono::minutes(25));
        return session;
    };
    // Fills the list with s0 at minute 0 up to s23 at minute 230, ten minutes apart. Even numbers
    // belong to c2 and odd ones to c1.
    for (int i = 0; i < 24; ++i)
        wait(repository->saveStudySession(at(u"s"_s + QString::number(i), i % 2 ? u"c1"_s : u"c2"_s, 10 * i)));
    // This copy is kept through all the changes below and checked at the end: it must still have
    // its 24 sessions, although the repository's own list has changed.
    EducationSetup held = wait(repository->getSetup());

    struct Case {
        QString what;
        QString id;
        // Also picks the action: with a minute the session is saved, as a new one or over the old
        // one with the same id.
        std::optional<int> minute; // none: deleted
        QString courseId = u"c1"_s;
        QString topic = {};
    };
    // The cases build on each other in this order. Minute 205 falls between s20 at 200 and s21 at
    // 210, and 15 between s1 and s2. a0 at 100 ties with s10. n1 starts as the newest at 1000,
    // becomes the oldest at -10, below n2 at -5, and then the newest again at 2000.
    const Case cases[] = {
        {u"a new newest"_s, u"n1"_s, 1000},
        {u"a new oldest"_s, u"n2"_s, -5},
        {u"a new one near the front"_s, u"n3"_s, 205},
        {u"a new one near the back"_s, u"n4"_s, 15},
        {u"a tie with a kept one"_s, u"a0"_s, 100},
        {u"the newest moved to the back"_s, u"n1"_s, -10},
        {u"the oldest moved to the front"_s, u"n1"_s, 2000},
        {u"an edit that keeps its place"_s, u"s7"_s, 70, u"c1"_s, u"مرور"_s},
        {u"a deletion near the front"_s, u"s22"_s, std::nullopt},
        {u"a deletion near the back"_s, u"s1"_s, std::nullopt},
        {u"a move to an unknown course"_s, u"s9"_s, 90, u"gone"_s},
        {u"a deletion of what was never stored"_s, u"none"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        if (!c.minute) {
            wait(repository->deleteStudySession(c.id));
        } else {
            EducationStudySession session = at(c.id, c.courseId, *c.minute);
            // The topic is set only when a case gives one, so the other sessions keep it unset and
            // not as an empty text.
            if (!c.topic.isEmpty())
                session.topic = c.topic;
            wait(repository->saveStudySession(session));
        }
        pumpEvents();
        const EducationSetup patched = wait(repository->getSetup());
        // Built anew for each case with its own data source, so it has no list from an earlier
        // step and reads everything from the store. It gets no bus because it is only used for
        // reading.
        EducationRepositoryImpl fresh(std::make_shared<VorrelEducationLocalDataSource>(database), nullptr);
        const EducationSetup read = wait(fresh.getSetup());
        // The order must match exactly, ties included: a0 and s10 start at the same moment and
        // have to stand the same way round in both lists.
        EXPECT_EQ(idsOf(patched.studySessions), idsOf(read.studySessions)) << qPrintable(c.what);
        // Looks up each remaining session by id in the changed repository. A lookup that still
        // pointed at an old position or an old copy would give a wrong start or topic here.
        for (const EducationStudySession &session : read.studySessions) {
            const std::optional<EducationStudySession> found = wait(repository->findStudySession(session.id));
            // Fatal on purpose, because the next lines read through the optional.
            ASSERT_TRUE(found.has_value()) << qPrintable(c.what + u' ' + session.id);
            EXPECT_TRUE(found->startedAt.isAtSameMomentAs(session.startedAt)) << qPrintable(c.what);
            EXPECT_EQ(found->topic, session.topic) << qPrintable(c.what);
        }
        const std::optional<EducationStudySession> changed = wait(repository->findStudySession(c.id));
        // The changed session can be found only if it was saved and its course exists. After a
        // deletion, and for s9 once it has moved to the unknown course "gone", the lookup must
        // give nothing, although s9 is still stored.
        EXPECT_EQ(changed.has_value(), c.minute && c.courseId != u"gone"_s) << qPrintable(c.what);
    }
    EXPECT_EQ(held.studySessions.size(), 24) << "a reader's copy is never patched";
}

// The store's files go through a layer that can refuse to write them, as a full disk does.
class EducationOnboardingFaultTest : public EducationRepositoryImplTest {
protected:
    // The engine function has to be in place before the base SetUp runs, since that is where the
    // store is initialized. Set afterwards, the store would already be running without the file
    // layer that can refuse writes.
    void SetUp() override
    {
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
        };
        EducationRepositoryImplTest::SetUp();
    }

    // Created with the test object, so it exists when SetUp hands it to the backend. The test
    // keeps its own pointer to switch the fault on and off while the store is open.
    std::shared_ptr<testing::FailingFileLayer> files = std::make_shared<testing::FailingFileLayer>();
};

TEST_F(EducationOnboardingFaultTest, AFailedOnboardingLeavesTheStoreAsItWas)
{
    struct Case {
        const char *what;
        // The one box whose writes fail. Onboarding writes a profile and a course, so refusing
        // each in turn checks that the other one isn't left behind.
        QString refusedBox;
        bool onboardedBefore;
    };
    const Case cases[] = {
        {"the course refused, first onboarding", boxes::courses, false},
        {"the profile refused, first onboarding", boxes::profiles, false},
        {"the course refused, onboarded before", boxes::courses, true},
        {"the profile refused, onboarded before", boxes::profiles, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one store, so both boxes are emptied and the repository reopened before
        // each. Otherwise the course of one case would be counted in the next.
        for (const QString &box : {boxes::profiles, boxes::courses})
            database->clear(box);
        open();
        // The earlier profile is pr0 and the one in the failing call pr1, so the id tells later
        // which of the two the store holds.
        EducationProfile before = profile();
        before.id = u"pr0"_s;
        if (c.onboardedBefore)
            wait(repository->completeOnboarding(before, course(u"c0"_s)));
        const QStringList expectedCourses = c.onboardedBefore ? QStringList{u"c0"_s} : QStringList{};
        // Reads the setup before the fault, so the repository already has lists that the failed
        // write could have changed.
        EXPECT_EQ(idsOf(wait(repository->getSetup()).courses), expectedCourses);
        pumpEvents();
        published.clear();

        // Only the onboarding call runs under the fault. Writes are allowed again straight after
        // it, so the checks below see its result and don't meet new refusals.
        files->refuse(testing::FailingFileLayer::Fault::noSpace, c.refusedBox);
        EXPECT_ANY_THROW(wait(repository->completeOnboarding(profile(), course(u"c1"_s, 5))));
        files->allow();
        pumpEvents();
        EXPECT_TRUE(published.isEmpty()) << "a failed write publishes nothing";

        // As this repository keeps it and as a fresh one reads it.
        for (int fresh = 0; fresh < 2; ++fresh) {
            // The first pass asks the repository that saw the failure, the second a reopened one.
            // They could differ if the failure was undone in memory but not in the store, or the
            // other way round.
            if (fresh)
                open();
            const EducationSetup setup = wait(repository->getSetup());
            EXPECT_EQ(setup.profile.has_value(), c.onboardedBefore) << fresh;
            if (setup.profile)
                EXPECT_EQ(setup.profile->id, u"pr0"_s) << fresh;
            EXPECT_EQ(idsOf(setup.courses), expectedCourses) << fresh;
        }
        // Checked on the box itself: with no profile the setup is empty whatever is stored, so on
        // a first onboarding a leftover course wouldn't show in the lists.
        EXPECT_FALSE(keys(boxes::courses).contains(u"c1"_s));

        // Once the disk takes writes again the same onboarding goes through once.
        wait(repository->completeOnboarding(profile(), course(u"c1"_s, 5)));
        const EducationSetup retried = wait(repository->getSetup());
        ASSERT_TRUE(retried.profile.has_value());
        EXPECT_EQ(retried.profile->id, u"pr1"_s);
        EXPECT_EQ(idsOf(retried.courses), expectedCourses + QStringList{u"c1"_s});
    }
    // Proves that the file layer really refused writes, so the exceptions above don't stem from
    // some other cause alone.
    EXPECT_GT(files->refusals(), 0);
}

TEST_F(EducationRepositoryImplTest, AScopeSwitchBuildsTheListsAnewFromTheOtherScope)
{
    wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    wait(repository->saveStudySession(study(u"s1"_s, u"c1"_s, 8)));
    wait(repository->saveChapter(chapter(u"h1"_s, u"c1"_s, 0)));
    // Makes sure the session list is filled in the first scope, so that there is something to
    // carry over by mistake.
    ASSERT_EQ(idsOf(wait(repository->getSetup()).studySessions), QStringList{u"s1"_s});

    // The same repository is used across the switch, with no reopen. It must let go of the
    // profile, the lists and the lookup by id, each of which is checked in the new scope.
    wait(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    pumpEvents();
    EXPECT_FALSE(wait(repository->getSetup()).profile.has_value()) << "the account has no profile";
    EXPECT_FALSE(wait(repository->findStudySession(u"s1"_s)).has_value());
    // Writes different ids in the account scope, so that records of one scope turning up in the
    // other are easy to tell apart.
    wait(repository->completeOnboarding(profile(), course(u"c2"_s)));
    wait(repository->saveStudySession(study(u"s2"_s, u"c2"_s, 9)));
    EducationSetup account = wait(repository->getSetup());
    EXPECT_EQ(idsOf(account.courses), QStringList{u"c2"_s});
    EXPECT_EQ(idsOf(account.studySessions), QStringList{u"s2"_s});
    EXPECT_TRUE(account.chapters.isEmpty());

    // Going back must bring the first scope's records as they were left, with nothing of c2 or s2
    // among them. The chapter h1, absent in the account, is there again.
    wait(initializer->switchScope(DatabaseScopeDescriptor::guest()));
    pumpEvents();
    const EducationSetup guest = wait(repository->getSetup());
    EXPECT_EQ(idsOf(guest.courses), QStringList{u"c1"_s});
    EXPECT_EQ(idsOf(guest.studySessions), QStringList{u"s1"_s});
    EXPECT_EQ(idsOf(guest.chapters), QStringList{u"h1"_s});
    EXPECT_TRUE(wait(repository->findStudySession(u"s1"_s)).has_value());
    EXPECT_FALSE(wait(repository->findStudySession(u"s2"_s)).has_value());
}

TEST_F(EducationRepositoryImplTest, EachWritePublishesItsChange)
{
    // Onboarding publishes one event of its own, which carries both the profile and the course,
    // with no separate course_created for c1.
    const EducationSetup onboarded = wait(repository->completeOnboarding(profile(), course(u"c1"_s)));
    wait(repository->createCourse(course(u"c2"_s, 1)));
    // Checked after c2 was created: the setup that onboarding returned is a copy and still shows
    // only c1, while a new read shows both.
    EXPECT_EQ(idsOf(onboarded.courses), QStringList{u"c1"_s});
    EXPECT_EQ(idsOf(wait(repository->getSetup()).courses), (QStringList{u"c1"_s, u"c2"_s}));
    wait(repository->updateCourse(course(u"c2"_s, 1)));
    wait(repository->saveChapter(chapter(u"ch1"_s, u"c2"_s, 0)));
    wait(repository->deleteChapter(u"ch1"_s));
    // Neither a1 nor the session deleted next was stored before. Both calls go through and publish
    // their event all the same, so a listener can't conclude from an event that the record
    // existed.
    wait(repository->updateAgendaItem(exam(u"a1"_s, u"c1"_s, 4)));
    wait(repository->deleteStudySession(u"never-stored"_s));
    pumpEvents();
    // The whole list is compared, so the order of the events and the absence of extra ones count
    // too. Deletions of a chapter or a session carry only the id, hence the "-" in place of the
    // course.
    EXPECT_EQ(published, (QStringList{u"onboarding_completed pr1 c1"_s, u"course_created c2 c2"_s,
                                      u"course_updated c2 c2"_s, u"chapter_saved ch1 c2"_s, u"chapter_deleted ch1 -"_s,
                                      u"agenda_updated a1 c1"_s, u"study_session_deleted never-stored -"_s}));
}

} // namespace
} // namespace vevuvi
