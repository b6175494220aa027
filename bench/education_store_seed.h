// The education boxes of a benchmark store filled as the program writes them: a profile, then
// courses, chapters, agenda items (the first ones weekly classes), plans, studies and tests
// spread over the year from 2024-09-22.
#pragma once

#include "bench_store.h"
#include "boxstore/box.h"
#include "features/education/data/education_mapper.h"
#include "features/education/data/models/education_record_models.h"

#include <QHash>
#include <QStringList>

namespace vevuvi::bench::education_seed {

using namespace Qt::StringLiterals;

// Builds deterministic education records from loop indices, so equal counts and time zone give
// equal data. Records pass through domain structs and EducationMapper into one in-memory map per
// box name, and only then does seed write each box in a single batch. Courses are linked by index
// through courseOf, dates come from at, and allBoxes decides which boxes get written. Whoever
// opens the boxes must call seed first.
inline const DateTime kYearStart = DateTime::local(2024, 9, 22, 8);
// Day 252 of the seeded year, so with the default counts agenda items fall on both sides of it.
inline const DateTime kNow = DateTime::local(2025, 6, 1, 12);

// Counts days from kYearStart by letting the day of the month run past its end: at(10, 8) asks for
// September 32, meant as October 2. The hour is set in local time before the conversion to UTC, so
// 8 stays 8 on the local clock across a daylight saving change.
inline DateTime at(int day, int hour)
{
    return DateTime::local(kYearStart.year(), kYearStart.month(), kYearStart.day() + day, hour).toUtc();
}

// seed writes just the boxes named here; entries gathered under another name would be dropped
// without an error.
inline const QStringList &allBoxes()
{
    namespace boxes = education_boxes;
    static const QStringList names{boxes::profiles,      boxes::courses,      boxes::chapters,  boxes::agendaItems,
                                   boxes::studySessions, boxes::testSessions, boxes::studyPlans};
    return names;
}

// The year when left as it is.
struct Counts {
    // Must be above zero whenever other records are seeded, since courseOf takes a remainder by
    // it.
    int courses = 8;
    int chapters = 96;
    int agenda = 300;
    // Part of agenda, not added to it: 16 of the 300 items are weekly.
    int weekly = 16;
    int plans = 24;
    int studies = 1800;
    int tests = 900;
};

// Deals records out in turn: with 8 courses, record 9 goes to course-1, and 96 chapters give each
// course 12.
inline QString courseOf(const Counts &n, int i)
{
    return u"course-"_s + QString::number(i % n.courses);
}

inline void seed(BenchStore &store, const Counts &n)
{
    namespace boxes = education_boxes;
    QHash<QString, ValueMap> entries;
    const DateTime created = kYearStart.toUtc();
    const EducationProfile profile{.id = u"profile"_s, .createdAt = created, .updatedAt = created};
    entries[boxes::profiles].insert(Value(boxes::profileKey), Value(EducationMapper::toProfileModel(profile).toMap()));
    // The same profile is stored under a second key, the active one.
    entries[boxes::profiles].insert(Value(boxes::activeProfileKey),
                                    Value(EducationMapper::toProfileModel(profile).toMap()));
    for (int i = 0; i < n.courses; ++i) {
        // Creation times lie a minute apart, so courses have a distinct order by age.
        const EducationCourse c{.id = courseOf(n, i),
                                .title = u"درس "_s + QString::number(i),
                                .colorValue = 0xFF336699,
                                .createdAt = at(0, 8).add(std::chrono::minutes(i)),
                                .updatedAt = created};
        entries[boxes::courses].insert(Value(c.id), Value(EducationMapper::toCourseModel(c).toMap()));
    }
    for (int i = 0; i < n.chapters; ++i) {
        // Dividing by the course count numbers chapters within their course: chapter-9 of 8
        // courses is course-1's second, with order 1.
        const EducationChapter c{.id = u"chapter-"_s + QString::number(i),
                                 .courseId = courseOf(n, i),
                                 .title = u"فصل"_s,
                                 .order = i / n.courses,
                                 .createdAt = created,
                                 .updatedAt = created};
        entries[boxes::chapters].insert(Value(c.id), Value(EducationMapper::toChapterModel(c).toMap()));
    }
    for (int i = 0; i < n.agenda; ++i) {
        const bool weekly = i < n.weekly;
        // Past the weekly ones, one item falls on each day. With an even course count the kind
        // follows the course: odd-numbered courses get assignments, even-numbered ones exams.
        const EducationAgendaItem a{
            .id = u"agenda-"_s + QString::number(i),
            .courseId = courseOf(n, i),
            .kind = weekly ? EducationAgendaKind::classSession
                           : (i % 2 ? EducationAgendaKind::assignment : EducationAgendaKind::exam),
            .title = u"مورد"_s,
            .scheduledAt = weekly ? at(i % 7, 10) : at(i, 10),
            .durationMinutes = 90,
            .recurrence = weekly ? EducationAgendaRecurrence::weekly : EducationAgendaRecurrence::none,
            .weekdays = weekly ? QList<int>{1 + i % 7} : QList<int>{},
            .createdAt = created,
            .updatedAt = created};
        entries[boxes::agendaItems].insert(Value(a.id), Value(EducationMapper::toAgendaModel(a).toMap()));
    }
    for (int i = 0; i < n.plans; ++i) {
        // A plan starts every ten days and lasts thirty, so neighbours overlap: plan-1 runs from
        // day 10 to day 40.
        const EducationStudyPlan p{.id = u"plan-"_s + QString::number(i),
                                   .courseId = courseOf(n, i),
                                   .title = u"برنامه"_s,
                                   .startsOn = at(i * 10, 0),
                                   .targetDate = at(i * 10 + 30, 0),
                                   .minutesPerSession = 45,
                                   .weekdays = {6, 1, 3},
                                   .createdAt = created,
                                   .updatedAt = created};
        entries[boxes::studyPlans].insert(Value(p.id), Value(EducationMapper::toStudyPlanModel(p).toMap()));
    }
    for (int i = 0; i < n.studies; ++i) {
        // Six studies a day, starting hourly from 8: study-8 starts on day 1 at 10, has mastery 4
        // and is due for review on day 5.
        const EducationStudySession s{.id = u"study-"_s + QString::number(i),
                                      .courseId = courseOf(n, i),
                                      .topic = u"مرور فصل"_s,
                                      .plannedMinutes = 25,
                                      .actualSeconds = 1500,
                                      .startedAt = at(i / 6, 8 + i % 6),
                                      .endedAt = at(i / 6, 9 + i % 6),
                                      .completed = true,
                                      .mastery = 1 + i % 5,
                                      .reviewDueAt = at(i / 6 + 4, 9)};
        entries[boxes::studySessions].insert(Value(s.id), Value(EducationMapper::toStudySessionModel(s).toMap()));
    }
    for (int i = 0; i < n.tests; ++i) {
        // Three tests a day share one start time, and 1,800 studies and 900 tests both cover 300
        // days. Correct, wrong and unanswered must add up to totalQuestions.
        const EducationTestSession t{.id = u"test-"_s + QString::number(i),
                                     .courseId = courseOf(n, i),
                                     .totalQuestions = 20,
                                     .correct = 12,
                                     .wrong = 5,
                                     .unanswered = 3,
                                     .startedAt = at(i / 3, 15),
                                     .endedAt = at(i / 3, 16)};
        entries[boxes::testSessions].insert(Value(t.id), Value(EducationMapper::toTestSessionModel(t).toMap()));
    }
    // Boxes without entries are opened fresh too, so a store seeded with no agenda still has that
    // box, empty.
    for (const QString &name : allBoxes()) {
        const auto box = store.openFresh(name);
        box->putAllFromMap(entries.value(name));
        box->flush();
        box->close();
    }
}

} // namespace vevuvi::bench::education_seed
