// Renders the education section (loading, a first load that failed, the onboarding and its three
// steps, the home empty and over a year of records, the courses, the progress page empty and
// full, the agenda page under each filter and empty, the agenda editor with a class's errors, an
// exam and the delete question, and the course picker) in the light and the dark theme at 390,
// 1023, 1024 and 1280 points, one PNG per scene, theme and width, for a person to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     education_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/course/education_course_detail_page.h"
#include "features/education/ui/course/education_course_tasks.h"
#include "features/education/ui/editors/education_chapter_editor.h"
#include "features/education/ui/editors/education_course_editor.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/pages/education_agenda_page.h"
#include "features/education/ui/pages/education_courses_page.h"
#include "features/education/ui/pages/education_home_page.h"
#include "features/education/ui/pages/education_onboarding_page.h"
#include "features/education/ui/pages/education_page.h"
#include "features/education/ui/sheets/education_study_result_sheet.h"
#include "features/education/ui/workspace/education_course_activity_page.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The one source of time for the records, the clock and the pages' own now function, so ages and
// due dates come out the same on every run. Moving it moves every record made with dayAt.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Local day `offset` days from the gallery's day, at the hour and minute, in UTC.
DateTime dayAt(int offset, int hour, int minute = 0)
{
    const DateTime n = galleryNow();
    // Needs DateTime::local to carry days outside the month: offset 20 asks for 35 June and means
    // 5 July, and offset -365 asks for day -350 and means 15 June 2024. The hour is local, so with
    // TZ=Asia/Tehran dayAt(0, 18) is 14:30 UTC.
    return DateTime::local(n.year(), n.month(), n.day() + offset, hour, minute).toUtc();
}

// Both readings come from galleryNow, so they name the same instant and time never advances while
// a scene settles.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return galleryNow().toUtc(); }
};

std::shared_ptr<ClockService> galleryClock()
{
    // Made on the first call and shared by the scenes that ask for it; the clock holds no state,
    // so sharing cannot let one scene affect another.
    static const auto clock = std::make_shared<GalleryClock>();
    return clock;
}

// A load that gives the setup it holds, or fails.
class FixedSetup final : public GetEducationSetup {
public:
    explicit FixedSetup(std::optional<EducationSetup> setup) : _setup(std::move(setup)) {}
    // The flag is ignored, so a repeated load gives the same answer as the first.
    QCoro::Task<EducationSetup> operator()(bool) override
    {
        // Thrown inside a coroutine, so the exception is kept in the task and comes out where the
        // task is awaited, not at the call.
        if (!_setup)
            throw CacheException(u"خواندن داده‌های تحصیل انجام نشد."_s);
        // Gives out a copy and keeps the held setup for a later load.
        co_return *_setup;
    }

private:
    std::optional<EducationSetup> _setup;
};

// Three cases come from the arguments: a setup loads, nullopt makes the load fail, and `start`
// false never asks for the load, which leaves the machine in its first state for the loading
// scene.
std::shared_ptr<EducationBloc> machineOver(std::optional<EducationSetup> setup, bool start = true)
{
    EducationBloc::Dependencies d;
    // Only the load is supplied and the other dependencies keep their defaults, so look at what an
    // event needs before letting a new scene send it.
    d.getSetup = std::make_shared<FixedSetup>(std::move(setup));
    auto bloc = std::make_shared<EducationBloc>(std::move(d));
    if (start)
        bloc->add(EducationStarted{});
    return bloc;
}

EducationProfile profile()
{
    return EducationProfile{.id = u"profile"_s,
                            .track = EducationTrack::university,
                            .studyField = u"مهندسی کامپیوتر"_s,
                            .stage = u"ترم ۴"_s,
                            .createdAt = dayAt(-365, 9),
                            .updatedAt = dayAt(-365, 9)};
}

// Empty of records, not of everything: it has a profile and one course, `c0`. The onboarding
// scenes use a plain EducationSetup{} instead, and the courses_empty scene clears the course
// itself.
EducationSetup emptySetup()
{
    EducationSetup setup;
    setup.profile = profile();
    setup.courses = {EducationCourse{.id = u"c0"_s,
                                     .title = u"ریاضی عمومی ۲"_s,
                                     .colorValue = 0xFF2E7D6B,
                                     .createdAt = dayAt(-2, 9),
                                     .updatedAt = dayAt(-2, 9)}};
    return setup;
}

// A year of studies over seven courses.
EducationSetup yearSetup()
{
    // Built afresh on each call from fixed arithmetic, without random values. Scenes rely on this:
    // they call it again when opening an editor and expect the same ids and records as those the
    // page behind was built on.
    EducationSetup setup;
    setup.profile = profile();
    const QStringList titles{u"ریاضی عمومی ۲"_s, u"ساختمان داده"_s,    u"فیزیک ۲"_s,      u"زبان تخصصی"_s,
                             u"مدار منطقی"_s,    u"اندیشه اسلامی ۱"_s, u"آمار و احتمال"_s};
    // Matched to `titles` by index, so both lists must keep the same length. The values are 64-bit
    // because 0xFF2E7D6B does not fit a signed 32-bit integer.
    const QList<qint64> colours{0xFF2E7D6B, 0xFF3F6FB5, 0xFFB5653F, 0xFF8E5BB5, 0xFFB53F6A, 0xFF6B8E23, 0xFF2F8FA8};
    for (int i = 0; i < titles.size(); ++i) {
        setup.courses.append(EducationCourse{.id = u"c"_s + QString::number(i),
                                             .title = titles[i],
                                             .instructorName = u"دکتر رضایی"_s,
                                             .colorValue = colours[i],
                                             .createdAt = dayAt(-365 + i, 9),
                                             .updatedAt = dayAt(-365 + i, 9)});
    }
    // Deals records out over the seven courses in turn: 9 gives `c2`. The 7 must follow the number
    // of titles, or records would name a course that does not exist or leave one without any.
    const auto course = [](int i) { return u"c"_s + QString::number(i % 7); };
    // Four chapters for each course. Index 8 becomes `h8` of `c1`, titled with number 2, order 1,
    // stage 0. As 7 and 4 share no factor, each course gets all four stages: `c1` owns h1, h8, h15
    // and h22, at stages 1, 0, 3 and 2.
    for (int i = 0; i < 28; ++i) {
        setup.chapters.append(EducationChapter{.id = u"h"_s + QString::number(i),
                                               .courseId = course(i),
                                               .title = u"فصل "_s + QString::number(i / 7 + 1),
                                               .order = i / 7,
                                               .stage = EducationChapterStage(i % 4),
                                               .createdAt = dayAt(-300, 9),
                                               .updatedAt = dayAt(-300, 9)});
    }
    // Weekly classes, an exam in three days, an assignment due yesterday and one later today.
    setup.agendaItems = {
        EducationAgendaItem{.id = u"a-class-0"_s,
                            .courseId = u"c0"_s,
                            .kind = EducationAgendaKind::classSession,
                            .title = u"کلاس ریاضی"_s,
                            .scheduledAt = dayAt(-90, 8, 30),
                            .durationMinutes = 90,
                            .recurrence = EducationAgendaRecurrence::weekly,
                            .weekdays = {6, 1},
                            .createdAt = dayAt(-90, 8),
                            .updatedAt = dayAt(-90, 8)},
        EducationAgendaItem{.id = u"a-class-1"_s,
                            .courseId = u"c1"_s,
                            .kind = EducationAgendaKind::classSession,
                            .title = u"کلاس ساختمان داده"_s,
                            .scheduledAt = dayAt(-90, 13),
                            .durationMinutes = 90,
                            .recurrence = EducationAgendaRecurrence::weekly,
                            .weekdays = {7, 2},
                            .createdAt = dayAt(-90, 8),
                            .updatedAt = dayAt(-90, 8)},
        EducationAgendaItem{.id = u"a-hw-0"_s,
                            .courseId = u"c1"_s,
                            .kind = EducationAgendaKind::assignment,
                            .title = u"تمرین درخت‌های دودویی"_s,
                            .scheduledAt = dayAt(-1, 23),
                            .createdAt = dayAt(-10, 8),
                            .updatedAt = dayAt(-10, 8)},
        EducationAgendaItem{.id = u"a-hw-1"_s,
                            .courseId = u"c3"_s,
                            .kind = EducationAgendaKind::assignment,
                            .title = u"ترجمه مقاله"_s,
                            .scheduledAt = dayAt(0, 18),
                            .createdAt = dayAt(-5, 8),
                            .updatedAt = dayAt(-5, 8)},
        EducationAgendaItem{.id = u"a-exam-0"_s,
                            .courseId = u"c2"_s,
                            .kind = EducationAgendaKind::exam,
                            .title = u"میان‌ترم فیزیک"_s,
                            .scheduledAt = dayAt(3, 9),
                            .durationMinutes = 120,
                            .createdAt = dayAt(-20, 8),
                            .updatedAt = dayAt(-20, 8)},
    };
    // Tied to the exam by its id, on the same course and with the exam's day as target. Change the
    // exam's date, course or id and this entry must follow; the plan_builder_edit scene looks for
    // the active plan of `c2`.
    setup.studyPlans = {EducationStudyPlan{.id = u"plan-0"_s,
                                           .courseId = u"c2"_s,
                                           .title = u"آمادگی میان‌ترم"_s,
                                           .startsOn = dayAt(-10, 0),
                                           .targetDate = dayAt(3, 0),
                                           .minutesPerSession = 45,
                                           .weekdays = {6, 1, 3},
                                           .targetAgendaItemId = u"a-exam-0"_s,
                                           .createdAt = dayAt(-10, 8),
                                           .updatedAt = dayAt(-10, 8)}};
    // Newest first: a study most days of the year, a test every third day.
    for (int day = 0; day < 365; ++day) {
        // Leaves out days 4, 9, 14 and so on, 73 of 365, so 292 studies remain. Ids are taken from
        // the day and have gaps, but stay unique.
        if (day % 5 == 4)
            continue;
        const int i = day;
        // Runs from 20 to 89 minutes without a visible pattern: day 0 gives 20, day 1 gives 57,
        // and day 2 gives 20 + 74 % 70 = 24.
        const qint64 seconds = (20 + (day * 37) % 70) * 60;
        // Chapter and course agree because 28 is a multiple of 7: day 30 gives `h2` and `c2`.
        // Mastery runs from 1 to 4, as the days that would give 5 are skipped. Only day 2 belongs
        // to the plan. Reviews are still open for days 0, 1, 2, 3 and 5; those of day 5, due two
        // days ago, and day 3, due today at 9:00, have already fallen due at 10:00.
        setup.studySessions.append(EducationStudySession{
            .id = u"s"_s + QString::number(i),
            .courseId = course(i),
            .chapterId = u"h"_s + QString::number(i % 28),
            .topic = u"مرور فصل"_s,
            .plannedMinutes = 45,
            .actualSeconds = seconds,
            .startedAt = dayAt(-day, 8),
            .endedAt = dayAt(-day, 9),
            .completed = true,
            .mastery = 1 + i % 5,
            .studyPlanId = i < 8 && i % 7 == 2 ? std::optional<QString>(u"plan-0"_s) : std::nullopt,
            .reviewDueAt = dayAt(-day + 3, 9),
            .reviewCompletedAt = day > 5 ? std::optional<DateTime>(dayAt(-day + 3, 10)) : std::nullopt});
        // The skip at the top of the loop holds for tests too: day 9 is a multiple of three but
        // gets none, so 98 tests remain.
        if (day % 3 == 0) {
            setup.testSessions.append(EducationTestSession{.id = u"t"_s + QString::number(i),
                                                           .courseId = course(i),
                                                           .chapterId = u"h"_s + QString::number(i % 28),
                                                           .totalQuestions = 20,
                                                           .correct = 11 + day % 7,
                                                           .wrong = 4,
                                                           .unanswered = 5 - day % 5,
                                                           .durationSeconds = 1200,
                                                           .startedAt = dayAt(-day, 16),
                                                           .endedAt = dayAt(-day, 17)});
        }
    }
    // Sessions of today start before now.
    setup.studySessions.front().startedAt = dayAt(0, 7);
    setup.studySessions.front().endedAt = dayAt(0, 8);
    return setup;
}

// The second tag carries the course, as `education:course:c2` for `c2`, so `courseId` has to be an
// id from the setup the task is shown with. Without `due` the task has no due date.
Task taskOf(const QString &id, const QString &title, const QString &courseId, std::optional<DateTime> due,
            TaskPriority priority)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.priority = priority;
    f.dueAt = due;
    f.estimatedDuration = std::chrono::minutes(45);
    f.tags = QStringList{u"source:education"_s, u"education:course:"_s + courseId};
    f.createdAt = dayAt(-3, 9);
    f.updatedAt = dayAt(-3, 9);
    return Task(f);
}

// One task due later today, one in two days and one without a date. Their courses are from
// yearSetup, so pair this state with that setup.
TaskState yearTasks()
{
    TaskState state;
    state.status = TaskViewStatus::ready;
    state.tasks = {
        taskOf(u"k1"_s, u"خلاصه فصل ۳ فیزیک"_s, u"c2"_s, dayAt(0, 16), TaskPriority::high),
        taskOf(u"k2"_s, u"حل تمرین‌های سری ۵"_s, u"c0"_s, dayAt(2, 12), TaskPriority::medium),
        taskOf(u"k3"_s, u"مرور واژه‌های درس ۶"_s, u"c3"_s, std::nullopt, TaskPriority::low)};
    return state;
}

// One picture's recipe, kept as functions because the same scene is rendered again for each width
// and theme.
struct Scene {
    QString name;
    int height = 900;
    // Must give a new widget on every call; the one from the render before has gone with its
    // window.
    std::function<QWidget *()> build;
    // Runs once the content is shown and settled, with the very widget `build` returned. Left
    // empty, the scene is pictured as built.
    std::function<void(QWidget *content, OverlayHost *host)> open;
};

// Holds machines until the program ends, so none is destroyed before a page that uses it. The
// order counts as well: editorScene takes the last entry as the machine of the page just built.
QList<std::shared_ptr<EducationBloc>> &keptMachines()
{
    static QList<std::shared_ptr<EducationBloc>> machines;
    return machines;
}

// Without `tasks` the page is never given a task state, which the home_full and course_picker
// scenes avoid by passing yearTasks.
EducationPage *pageOver(std::shared_ptr<EducationBloc> bloc, std::optional<TaskState> tasks = std::nullopt)
{
    auto *page = new EducationPage(bloc, nullptr, {}, [] { return galleryNow(); });
    if (tasks)
        page->setTaskState(*tasks);
    // Closed after the picture, and kept to the end: a machine must not go while its page does.
    QObject::connect(page, &QObject::destroyed, [weak = std::weak_ptr<EducationBloc>(bloc)] {
        // The connection holds the machine weakly, so it does not extend the machine's life by
        // itself; the lock fails harmlessly if the machine has gone.
        if (auto machine = weak.lock())
            machine->close();
    });
    // Moved from last: the page and the weak pointer above need `bloc` first, and it is empty
    // after this line.
    keptMachines().append(std::move(bloc));
    return page;
}

// Asks the page's navigation for the change, as a press would; render settles afterwards so the
// new destination is in the picture. Content of another type is left as it is.
void showProgress(QWidget *content, OverlayHost *)
{
    if (auto *page = qobject_cast<EducationPage *>(content))
        page->navigation()->add(EducationDestinationSelected{EducationDestination::progress});
}

void showCourses(QWidget *content, OverlayHost *)
{
    if (auto *page = qobject_cast<EducationPage *>(content))
        page->navigation()->add(EducationDestinationSelected{EducationDestination::courses});
}

QWidget *agendaOver(EducationSetup setup, std::optional<EducationAgendaKind> filter = std::nullopt)
{
    auto machine = machineOver(std::move(setup));
    // The new machine becomes the last kept one, which is what editorScene passes to the editor
    // opened over this page.
    keptMachines().append(machine);
    auto *page = new EducationAgendaPage(machine, galleryClock());
    page->setFilter(filter);
    return page;
}

// Opens the editor over an agenda page on the year's records for the first course, on `item`
// when given, and runs `step` on it.
Scene editorScene(QString name, std::optional<QString> itemId, EducationAgendaKind kind,
                  std::function<void(EducationAgendaEditor *)> step)
{
    return {std::move(name), 900, [] { return agendaOver(yearSetup()); },
            [itemId, kind, step](QWidget *content, OverlayHost *host) {
                // An equal copy of the records behind the page, so ids found here exist there too.
                const EducationSetup setup = yearSetup();
                std::optional<EducationAgendaItem> item;
                if (itemId)
                    item = setup.agendaItemById(*itemId);
                // An item brings its own course: `a-exam-0` opens on `c2`. Without an item, also
                // when `itemId` matches nothing, the first course is used. The lookup is
                // dereferenced unchecked, so an item's course must be in the setup.
                const EducationCourse course = item ? *setup.courseById(item->courseId) : setup.courses.front();
                // Started without waiting, since the task lasts as long as the editor is open and
                // waiting for it here would hold up the picture.
                spawnReported(
                    showEducationAgendaEditor(content, keptMachines().back(), course, item, kind, galleryClock()));
                // The editor has to be on the host before it can be found below. If it is not
                // found, `step` is left out and the picture shows what is there.
                gallery::settle(host, 20);
                if (OverlaySurface *top = host->topSurface())
                    if (auto *editor = top->findChild<EducationAgendaEditor *>())
                        step(editor);
            }};
}

// The courses destination with `query` typed into its search.
std::function<void(QWidget *, OverlayHost *)> searchCourses(QString query)
{
    // The query is captured by value because the returned function runs long after this call has
    // ended.
    return [query](QWidget *content, OverlayHost *host) {
        showCourses(content, host);
        if (auto *page = qobject_cast<EducationPage *>(content))
            page->coursesPage()->setQuery(query);
    };
}

// The course page of `courseId` on the year's records.
QWidget *courseDetail(const QString &courseId)
{
    // `courseId` need not exist: the course_detail_missing scene passes `gone` to picture the page
    // without its course.
    auto machine = machineOver(yearSetup());
    keptMachines().append(machine);
    EducationCourseDetailActions actions;
    // A focus action that finishes at once. It captures nothing, which matters in a coroutine
    // lambda: captures live in the lambda object, not in the running coroutine.
    actions.openFocus = [](FocusSetupArguments) -> QCoro::Task<void> { co_return; };
    return new EducationCourseDetailPage(machine, courseId, std::move(actions), galleryClock());
}

// The second course's task section alone over the page background: six open tasks (one
// overdue, one with a reminder) and four done, or, with `failed`, a failed first load.
QWidget *courseTasks(bool failed)
{
    const EducationSetup setup = yearSetup();
    TaskState state;
    state.status = failed ? TaskViewStatus::failure : TaskViewStatus::ready;
    if (!failed) {
        const QStringList titles{u"حل تمرین‌های فصل ۲"_s,
                                 u"گزارش آزمایش سقوط آزاد"_s,
                                 u"خلاصه نکته‌های جلسه"_s,
                                 u"پروژه پایانی: طراحی مدار"_s,
                                 u"مرور جزوه استاد"_s,
                                 u"جمع‌بندی فرمول‌ها"_s};
        for (int i = 0; i < titles.size(); ++i) {
            // Due days run from yesterday to three days ahead: task 0 is overdue, task 1 falls due
            // today at 18:00, task 4 in three days, and task 5 has no date.
            Task t = taskOf(u"ct%1"_s.arg(i), titles[i], u"c2"_s,
                            i == 5 ? std::nullopt : std::optional<DateTime>(dayAt(i - 1, 18)), TaskPriority::medium);
            if (i == 1) {
                // A task is changed by taking its fields, editing them and building a new Task
                // from the result.
                TaskFields f = t.fields();
                f.reminder.enabled = true;
                t = Task(f);
            }
            state.tasks.append(t);
        }
        for (int i = 0; i < 4; ++i) {
            // Each was finished the day after it fell due: the first was due two days ago at 12:00
            // and completed yesterday at 20:00.
            TaskFields f = taskOf(u"cd%1"_s.arg(i), u"تمرین سری %1"_s.arg(QString::number(i + 1)), u"c2"_s,
                                  dayAt(-i - 2, 12), TaskPriority::medium)
                               .fields();
            f.status = TaskStatus::completed;
            f.completedAt = dayAt(-i - 1, 20);
            state.completedTasks.append(Task(f));
        }
    }
    // The actions are present but do nothing, so the section has them to offer without any service
    // behind it.
    EducationCourseTaskActions actions;
    actions.add = [] {};
    actions.focus = [](const Task &) {};
    auto *section = new EducationCourseTaskSection(*setup.courseById(u"c2"_s), nullptr, std::move(actions),
                                                   [] { return galleryClock()->now(); });
    // The state is handed over directly; the section was built with a null second argument and
    // gets its tasks from here.
    section->showState(state);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(section);
    // Takes up the spare height, so the section keeps its own height at the top instead of being
    // stretched.
    column->addStretch(1);
    return new EducationAmbientBackground(holder);
}

// The activity workspace of `courseId` on the year's records, on its chapters tab when asked.
QWidget *courseActivity(const QString &courseId, bool chapters)
{
    auto machine = machineOver(yearSetup());
    keptMachines().append(machine);
    auto *page = new EducationCourseActivityPage(machine, courseId, {});
    if (chapters)
        page->setTab(EducationCourseActivityPage::Tab::chapters);
    return page;
}

// The workspace's analysis tab of `courseId` on the year's records over `range`.
QWidget *courseAnalysis(const QString &courseId, EducationAnalyticsRange range)
{
    auto machine = machineOver(yearSetup());
    keptMachines().append(machine);
    EducationActivityServices services;
    // The records end around the gallery's day, so a range of recent days has to be counted from
    // the same fixed clock to cover them.
    services.clock = galleryClock();
    auto *page = new EducationCourseActivityPage(machine, courseId, services);
    page->setTab(EducationCourseActivityPage::Tab::analysis);
    page->setAnalysisRange(range);
    return page;
}

// The history of the second course, all of it or its tests of the last 30 days.
QWidget *courseHistory(bool filtered)
{
    auto machine = machineOver(yearSetup());
    keptMachines().append(machine);
    EducationActivityServices services;
    services.clock = galleryClock();
    auto *page = new EducationCourseHistoryPage(machine, u"c1"_s, services);
    // The filtered picture holds a single test: `c1` has tests on days that leave 1 by seven and 0
    // by three, the first being day 15 and the next day 36, which is beyond the 30 days.
    if (filtered) {
        page->setFilter(education_activity::HistoryFilter::test);
        page->setRange(education_activity::HistoryRange::month);
    }
    return page;
}

// The chapter editor over the workspace, on the course's first chapter, then `step` on it.
Scene chapterEditorScene(QString name, std::function<void(EducationChapterEditor *)> step)
{
    return {std::move(name), 900, [] { return courseActivity(u"c1"_s, true); },
            [step](QWidget *content, OverlayHost *host) {
                // Copied out, because the list it comes from is a temporary that ends with this
                // statement. front() needs a course with chapters; `c1` has four.
                const EducationChapter chapter = yearSetup().chaptersForCourse(u"c1"_s).front();
                spawnReported(showEducationChapterEditor(content, chapter, {}));
                gallery::settle(host, 20);
                if (OverlaySurface *top = host->topSurface())
                    if (auto *editor = top->findChild<EducationChapterEditor *>())
                        step(editor);
            }};
}

// The study or test editor over the workspace, on the course's first recorded study or test.
Scene sessionEditorScene(QString name, bool test)
{
    return {std::move(name), 1100, [] { return courseActivity(u"c1"_s, false); },
            [test](QWidget *content, OverlayHost *host) {
                const EducationSetup setup = yearSetup();
                const QList<EducationChapter> chapters = setup.chaptersForCourse(u"c1"_s);
                if (test) {
                    // Iterates by value so that the test can be altered below while the setup
                    // stays const. With the newest record first, the match for `c1` is the test of
                    // day 15.
                    for (EducationTestSession t : setup.testSessions) {
                        if (t.courseId != u"c1"_s)
                            continue;
                        t.negativeMarkingEnabled = true;
                        spawnReported(showEducationTestSessionEditor(content, chapters, t, {}));
                        // Stops at the first match; without it an editor would be opened for every
                        // test of the course.
                        break;
                    }
                } else {
                    // The first match for `c1` is the study of day 1. Were there none, no editor
                    // would open and the workspace alone would be pictured.
                    for (const EducationStudySession &st : setup.studySessions) {
                        if (st.courseId != u"c1"_s)
                            continue;
                        spawnReported(showEducationStudySessionEditor(content, chapters, st, {}));
                        break;
                    }
                }
                gallery::settle(host, 20);
            }};
}

// The plan builder over the course page: a new plan for the second course, or its active plan.
Scene planBuilderScene(QString name, bool editing)
{
    return {std::move(name), 1500, [] { return courseDetail(u"c2"_s); },
            [editing](QWidget *content, OverlayHost *host) {
                // findChild looks only at descendants, never at the widget itself. Here `content`
                // is the page, so the cast below is what finds it; the search serves a page
                // wrapped in another widget.
                auto *page = content->findChild<EducationCourseDetailPage *>();
                if (!page)
                    page = qobject_cast<EducationCourseDetailPage *>(content);
                const EducationSetup setup = yearSetup();
                std::optional<EducationStudyPlan> plan;
                // Gives `plan-0`, which started ten days ago and ends on the day of the exam. A
                // new plan leaves the optional empty.
                if (editing)
                    plan = setup.activeStudyPlanForCourse(u"c2"_s);
                if (page) {
                    spawnReported(page->buildStudyPlan(plan));
                    gallery::settle(host, 20);
                }
            }};
}

// A capture sheet over the course page of the second course, then `step` on it.
Scene studySheetScene(QString name, std::function<void(EducationStudyCaptureSheet *)> step)
{
    return {std::move(name), 1100, [] { return courseDetail(u"c1"_s); },
            [step](QWidget *content, OverlayHost *host) {
                const EducationSetup setup = yearSetup();
                // The chapter id has to belong to the course passed with it; `h1` is the first
                // chapter of `c1`.
                spawnReported(showEducationStudyCaptureSheet(content, *setup.courseById(u"c1"_s),
                                                             setup.chaptersForCourse(u"c1"_s), u"h1"_s, {}));
                gallery::settle(host, 20);
                if (OverlaySurface *top = host->topSurface())
                    if (auto *sheet = top->findChild<EducationStudyCaptureSheet *>())
                        step(sheet);
            }};
}

Scene testSheetScene(QString name, std::optional<qint64> focused, std::function<void(EducationTestCaptureSheet *)> step)
{
    // `focused` goes straight to the sheet: nullopt for an ordinary entry, a value for a test
    // recorded after a focus run.
    return {std::move(name), 1300, [] { return courseDetail(u"c1"_s); },
            [focused, step](QWidget *content, OverlayHost *host) {
                const EducationSetup setup = yearSetup();
                spawnReported(showEducationTestCaptureSheet(
                    content, *setup.courseById(u"c1"_s), setup.chaptersForCourse(u"c1"_s), std::nullopt, {}, focused));
                gallery::settle(host, 20);
                if (OverlaySurface *top = host->topSurface())
                    if (auto *sheet = top->findChild<EducationTestCaptureSheet *>())
                        step(sheet);
            }};
}

void typeInto(AppTextField *field, const QString &text)
{
    // insert() replaces a selection or else adds at the cursor, keeping the text already there. A
    // field that may hold a value must have it selected first, as the duration error scene does.
    field->lineEdit()->insert(text);
}

// The course editor over the courses destination, for a new course or the first course, then
// `step` on it.
Scene courseEditorScene(QString name, bool editing, std::function<void(EducationCourseEditor *)> step)
{
    return {std::move(name), 900, [] { return pageOver(machineOver(yearSetup())); },
            [editing, step](QWidget *content, OverlayHost *host) {
                showCourses(content, host);
                // Lets the courses destination come up before the editor is opened over it.
                gallery::settle(host, 10);
                auto *page = qobject_cast<EducationPage *>(content);
                if (!page)
                    return;
                std::optional<EducationCourse> course;
                // Read from the page's own state, not from a fresh setup, so the load must have
                // finished by now; front() on a list still empty would be undefined.
                if (editing)
                    course = page->education()->state().setup.courses.front();
                spawnReported(showEducationCourseEditor(content, page->education(), course));
                gallery::settle(host, 20);
                if (OverlaySurface *top = host->topSurface())
                    if (auto *editor = top->findChild<EducationCourseEditor *>())
                        step(editor);
            }};
}

// The onboarding at its first, second or third step.
QWidget *onboardingAt(int step)
{
    auto machine = machineOver(EducationSetup{});
    keptMachines().append(machine);
    auto *page = new EducationOnboardingPage(machine);
    // The steps add up: 0 leaves the page untouched, 1 chooses a track and goes on once, and 2
    // does the same, goes on again and fills in the course.
    if (step > 0) {
        page->selectTrack(EducationTrack::university);
        page->next();
    }
    if (step > 1) {
        page->next();
        page->courseNameInput()->setText(u"آمار استنباطی"_s);
        page->instructorInput()->setText(u"دکتر رضایی"_s);
        // Takes the second colour, so the list must hold at least two.
        page->chooseColor(EducationOnboardingPage::courseColors()[1]);
    }
    return page;
}

QPixmap render(const Scene &scene, int width)
{
    // Lives until the return, so the events run at the end are still handled with the window in
    // existence.
    gallery::PictureWindow window(width, scene.height);
    QWidget *content = scene.build();
    QPixmap picture;
    {
        window.show(content);
        // Gives the load time to finish, so that `open` acts on a page that has its records.
        gallery::settle(window.host(), 20);
        if (scene.open) {
            scene.open(content, window.host());
            // What `open` started, such as a change of destination or an error shown by save,
            // needs its own time before the grab.
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        // Follows the grab, as the content is no longer needed, and the events it queues are run
        // below before the next scene begins.
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Each entry gives the name, window height, builder and opener. Names must differ, as they
    // tell pictures of the same theme and width apart. Entries may only hold functions: no
    // QApplication has been made at this point, so a widget built here would come too early.
    const QList<Scene> scenes{
        {u"loading"_s, 900, [] { return pageOver(machineOver(emptySetup(), false)); }, {}},
        {u"failure"_s, 900, [] { return pageOver(machineOver(std::nullopt)); }, {}},
        {u"onboarding"_s, 900, [] { return pageOver(machineOver(EducationSetup{})); }, {}},
        {u"home_empty"_s, 1500, [] { return pageOver(machineOver(emptySetup())); }, {}},
        {u"home_full"_s, 2100, [] { return pageOver(machineOver(yearSetup()), yearTasks()); }, {}},
        {u"courses"_s, 1100, [] { return pageOver(machineOver(yearSetup())); }, showCourses},
        {u"courses_empty"_s, 900,
         [] {
             EducationSetup setup = emptySetup();
             // Keeps the profile, so the page shows a set-up section without courses and not the
             // onboarding.
             setup.courses.clear();
             return pageOver(machineOver(setup));
         },
         showCourses},
        {u"courses_search"_s, 900, [] { return pageOver(machineOver(yearSetup())); }, searchCourses(u"فیزیک"_s)},
        {u"courses_search_none"_s, 900, [] { return pageOver(machineOver(yearSetup())); }, searchCourses(u"شیمی"_s)},
        {u"course_detail"_s, 2600, [] { return courseDetail(u"c2"_s); }, {}},
        {u"course_detail_reviews"_s, 2600, [] { return courseDetail(u"c0"_s); }, {}},
        {u"course_detail_missing"_s, 900, [] { return courseDetail(u"gone"_s); }, {}},
        {u"course_tasks"_s, 900, [] { return courseTasks(false); }, {}},
        {u"course_tasks_failed"_s, 600, [] { return courseTasks(true); }, {}},
        {u"course_activity"_s, 1700, [] { return courseActivity(u"c1"_s, false); }, {}},
        {u"course_activity_chapters"_s, 1500, [] { return courseActivity(u"c1"_s, true); }, {}},
        {u"course_activity_empty"_s,
         1100,
         [] {
             auto machine = machineOver(emptySetup());
             keptMachines().append(machine);
             return static_cast<QWidget *>(new EducationCourseActivityPage(machine, u"c0"_s, {}));
         },
         {}},
        {u"course_analysis"_s, 2600, [] { return courseAnalysis(u"c1"_s, EducationAnalyticsRange::month); }, {}},
        {u"course_analysis_week"_s, 2600, [] { return courseAnalysis(u"c2"_s, EducationAnalyticsRange::week); }, {}},
        {u"course_analysis_empty"_s,
         1500,
         [] {
             auto machine = machineOver(emptySetup());
             keptMachines().append(machine);
             auto *page = new EducationCourseActivityPage(machine, u"c0"_s, {});
             // The course exists but has no studies or tests, which gives the analysis tab nothing
             // to count.
             page->setTab(EducationCourseActivityPage::Tab::analysis);
             return static_cast<QWidget *>(page);
         },
         {}},
        {u"course_history"_s, 1800, [] { return courseHistory(false); }, {}},
        {u"course_history_filtered"_s, 1500, [] { return courseHistory(true); }, {}},
        {u"chapter_details"_s,
         1800,
         [] {
             auto machine = machineOver(yearSetup());
             keptMachines().append(machine);
             return static_cast<QWidget *>(new EducationChapterDetailsPage(machine, u"c1"_s, u"h1"_s, {}));
         },
         {}},
        chapterEditorScene(u"chapter_editor"_s, [](EducationChapterEditor *) {}),
        sessionEditorScene(u"study_session_editor"_s, false),
        planBuilderScene(u"plan_builder_new"_s, false),
        planBuilderScene(u"plan_builder_edit"_s, true),
        sessionEditorScene(u"test_session_editor"_s, true),
        chapterEditorScene(u"chapter_editor_precise"_s,
                           [](EducationChapterEditor *e) {
                               // Changes the editor only; save is not called, so the chapter
                               // itself stays as it was.
                               e->chooseStage(EducationChapterStage::reviewing);
                               e->setPrecise(true);
                           }),
        studySheetScene(u"capture_study_focus"_s, [](EducationStudyCaptureSheet *) {}),
        studySheetScene(u"capture_study_manual"_s,
                        [](EducationStudyCaptureSheet *sheet) {
                            // The mode is switched first, so the minutes are typed into the manual
                            // form that the picture is to show.
                            sheet->setMode(EducationStudyCaptureMode::manual);
                            typeInto(sheet->customMinutesField(), u"75"_s);
                        }),
        testSheetScene(u"capture_test_record"_s, std::nullopt,
                       [](EducationTestCaptureSheet *sheet) {
                           // 30 correct and 6 wrong out of 40 leave 4 unanswered, so the entered
                           // counts are consistent.
                           typeInto(sheet->totalField(), u"40"_s);
                           typeInto(sheet->correctField(), u"30"_s);
                           typeInto(sheet->wrongField(), u"6"_s);
                           typeInto(sheet->minutesField(), u"60"_s);
                       }),
        testSheetScene(u"capture_test_focus"_s, std::nullopt,
                       [](EducationTestCaptureSheet *sheet) { sheet->setMode(EducationTestCaptureMode::focus); }),
        testSheetScene(u"capture_test_after_focus"_s, 1530,
                       [](EducationTestCaptureSheet *sheet) {
                           // 15 correct and 4 wrong out of 20 leave 1 unanswered. The minutes are
                           // not typed here, since this scene passes a focused value.
                           typeInto(sheet->totalField(), u"20"_s);
                           typeInto(sheet->correctField(), u"15"_s);
                           typeInto(sheet->wrongField(), u"4"_s);
                       }),
        {u"study_result"_s, 900, [] { return courseDetail(u"c2"_s); },
         [](QWidget *content, OverlayHost *host) {
             const EducationSetup setup = yearSetup();
             // A run of 760 seconds is 12 minutes and 40 seconds, so the sheet is given a length
             // that is not a whole number of minutes.
             spawnReported(EducationStudyResultSheet::show(content, std::chrono::seconds(760),
                                                           *setup.courseById(u"c2"_s),
                                                           EducationFocusSource{u"c2"_s, u"فصل ۲: حرکت"_s}));
             gallery::settle(host, 20);
             if (OverlaySurface *top = host->topSurface())
                 if (auto *sheet = top->findChild<EducationStudyResultSheet *>())
                     sheet->choose(4);
         }},
        courseEditorScene(u"course_editor_new"_s, false, [](EducationCourseEditor *) {}),
        courseEditorScene(u"course_editor_title_error"_s, true,
                          [](EducationCourseEditor *e) {
                              // 81 letters, to have save report the title and leave the editor
                              // open for the picture.
                              e->titleField()->setText(QString(81, u'ر'));
                              e->chooseColour(EducationCourseEditor::palette[3]);
                              e->save();
                          }),
        {u"progress_empty"_s, 900, [] { return pageOver(machineOver(emptySetup())); }, showProgress},
        {u"progress_full"_s, 2300, [] { return pageOver(machineOver(yearSetup())); }, showProgress},
        {u"onboarding_step1"_s, 900, [] { return onboardingAt(0); }, {}},
        {u"onboarding_step2"_s, 900, [] { return onboardingAt(1); }, {}},
        {u"onboarding_step3"_s, 900, [] { return onboardingAt(2); }, {}},
        {u"agenda"_s, 1100, [] { return agendaOver(yearSetup()); }, {}},
        {u"agenda_assignments"_s, 900, [] { return agendaOver(yearSetup(), EducationAgendaKind::assignment); }, {}},
        {u"agenda_exams"_s, 900, [] { return agendaOver(yearSetup(), EducationAgendaKind::exam); }, {}},
        {u"agenda_classes"_s, 900, [] { return agendaOver(yearSetup(), EducationAgendaKind::classSession); }, {}},
        {u"agenda_empty"_s, 900, [] { return agendaOver(emptySetup()); }, {}},
        editorScene(u"editor_class_weekday_error"_s, std::nullopt, EducationAgendaKind::classSession,
                    [](EducationAgendaEditor *e) {
                        // The title is filled in and no weekday chosen, so the weekday error is
                        // what the save brings up.
                        e->titleField()->setText(u"کلاس حل تمرین"_s);
                        e->save();
                    }),
        editorScene(u"editor_class_duration_error"_s, std::nullopt, EducationAgendaKind::classSession,
                    [](EducationAgendaEditor *e) {
                        e->titleField()->setText(u"کلاس حل تمرین"_s);
                        // With title and weekdays given, only the duration is left to be refused.
                        e->toggleWeekday(6);
                        e->toggleWeekday(1);
                        // Selected so that the insert replaces the text: a field holding 90 would
                        // otherwise become 905 or similar, not 5.
                        e->durationField()->lineEdit()->selectAll();
                        e->durationField()->lineEdit()->insert(u"5"_s);
                        e->save();
                    }),
        editorScene(u"editor_exam"_s, u"a-exam-0"_s, EducationAgendaKind::exam, [](EducationAgendaEditor *) {}),
        editorScene(u"editor_delete_question"_s, u"a-exam-0"_s, EducationAgendaKind::exam,
                    [](EducationAgendaEditor *e) { e->deleteButton()->click(); }),
        {u"course_picker"_s, 900, [] { return pageOver(machineOver(yearSetup()), yearTasks()); },
         [](QWidget *content, OverlayHost *) {
             // Opens the picker by the home page's own action, so the page must still be at home,
             // where it is without a destination being selected.
             if (auto *page = qobject_cast<EducationPage *>(content))
                 page->homePage()->addEducationTask();
         }},
    };
    // Its result is the exit code of the program. Every scene in the list adds a picture for each
    // width in both themes, eight in all.
    return gallery::runGallery(
        argc, argv, u"education_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            // The inner function copies its scene, since it is called after this loop and the list
            // it walks may be gone by then.
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 1023, 1024, 1280});
}
