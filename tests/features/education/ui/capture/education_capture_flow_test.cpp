// The capture sheets' numbers and preview, and the capture flow over a listed focus store and a
// fake focus route: what it records, what it leaves, and a study kept when its page goes.
#include "features/education/ui/capture/education_capture_flow.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/analytics/listed_focus_sessions.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/editors/education_performed_at_field.h"
#include "features/education/ui/education_ui_fixture.h"
#include "features/focus_timer/domain/focus_session.h"
#include "support/fake_timer_source.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(EducationCaptureNumbers, DigitsOfEverySetAndTheLivePreview)
{
    using namespace education_capture;
    // The same number in Persian digits, in Arabic-Indic digits and in ASCII digits with spaces
    // around it: all three must give 40.
    EXPECT_EQ(parseCount(u"۴۰"_s), 40);
    EXPECT_EQ(parseCount(u"٤٠"_s), 40);
    EXPECT_EQ(parseCount(u" 40 "_s), 40);
    // A fraction is refused, not cut down to 4, and an empty text gives no value instead of 0, so
    // a blank field stays distinct from a typed zero.
    EXPECT_EQ(parseCount(u"4.5"_s), std::nullopt);
    EXPECT_EQ(parseCount(QString()), std::nullopt);

    // Unanswered left blank resolves to the rest; a rest below zero does not resolve.
    EXPECT_EQ(resolvedUnanswered(40, 30, 6, QString()), 4);
    EXPECT_EQ(resolvedUnanswered(10, 7, 2, QString()), 1);
    EXPECT_EQ(resolvedUnanswered(5, 4, 3, QString()), std::nullopt);
    // A typed value is taken as it stands even though 4 + 3 + 2 is more than 5. Whether the counts
    // add up is checked on submit, not here.
    EXPECT_EQ(resolvedUnanswered(5, 4, 3, u"۲"_s), 2);

    // In the first row three wrong answers cancel one correct: (30 − 6 / 3) / 40 is 70%, accuracy
    // is 30 / 36 or 83.3%, and 60 minutes over 40 questions is 90 seconds, shown as 1:30. Missing
    // parts drop out together with their separator. 59.6 seconds is shown as 60 seconds, while
    // 119.6 becomes 2:00 and not 1:60.
    const struct {
        std::optional<double> percent;
        std::optional<double> accuracy;
        std::optional<double> seconds;
        QString text;
    } previews[] = {
        {livePercent(40, 30, 6, 4, true, 3), liveAccuracy(30, 6), liveAverageSeconds(40, std::nullopt, 60),
         u"درصد آزمونی ۷۰٫۰٪ • دقت ۸۳٫۳٪ • میانگین هر تست ۱:۳۰"_s},
        {livePercent(10, 7, 2, 1, true, 3), std::nullopt, std::nullopt, u"درصد آزمونی ۶۳٫۳٪"_s},
        {livePercent(10, 0, 0, 10, true, 3), liveAccuracy(0, 0), std::nullopt, u"درصد آزمونی ۰٫۰٪ • دقت ۰٫۰٪"_s},
        {70, std::nullopt, 59.6, u"درصد آزمونی ۷۰٫۰٪ • میانگین هر تست ۶۰ ثانیه"_s},
        {70, std::nullopt, 119.6, u"درصد آزمونی ۷۰٫۰٪ • میانگین هر تست ۲:۰۰"_s},
        {livePercent(0, 0, 0, 0, false, 3), std::nullopt, std::nullopt, QString()},
    };
    for (const auto &p : previews)
        EXPECT_EQ(previewText(p.percent, p.accuracy, p.seconds), p.text);
    // 1500 seconds are 25 full minutes, so the seconds part is left out; 1530 adds the remaining
    // 30.
    EXPECT_EQ(focusedDurationText(1500), u"۲۵ دقیقه"_s);
    EXPECT_EQ(focusedDurationText(1530), u"۲۵ دقیقه و ۳۰ ثانیه"_s);
}

TEST(EducationCaptureSheets, TheTestSheetHelpsAndRefusesAsItsCountsSay)
{
    const EducationCourse course{
        u"c1"_s, u"آمار"_s, {}, 0xFF7A8FC4, DateTime::utc(2025, 1, 1), DateTime::utc(2025, 1, 1)};
    // The rows cover a blank rest that resolves (10 − 7 − 2 = 1), one that would be negative, a
    // total of zero, and typed counts that add up to 8 instead of 10. The helper appears when the
    // rest is worked out and stays empty when unanswered was typed.
    const struct {
        QString total, correct, wrong, unanswered;
        QString helper;
        QString error;
    } cases[] = {
        {u"10"_s, u"7"_s, u"2"_s, QString(), u"خودکار: ۱"_s, QString()},
        {u"5"_s, u"4"_s, u"3"_s, QString(), QString(), u"تعداد کل، صحیح، غلط و نزده را کامل وارد کن."_s},
        {u"0"_s, u"0"_s, u"0"_s, QString(), u"خودکار: ۰"_s, u"تعداد تست‌ها معتبر نیست."_s},
        {u"10"_s, u"5"_s, u"2"_s, u"1"_s, QString(), u"جمع صحیح، غلط و نزده باید برابر تعداد کل باشد."_s},
    };
    for (const auto &c : cases) {
        // A new sheet for each row, because insert() adds to the text already in a field and would
        // join the digits of two rows.
        EducationTestCaptureSheet sheet(course, {}, std::nullopt, {}, DateTime::local(2025, 6, 18, 10));
        for (auto [field, text] :
             {std::pair{sheet.totalField(), c.total}, std::pair{sheet.correctField(), c.correct},
              std::pair{sheet.wrongField(), c.wrong}, std::pair{sheet.unansweredField(), c.unanswered}})
            field->lineEdit()->insert(text);
        // Read before submit, so it shows what the typed counts alone produce. In the zero row the
        // helper still says 0 although the submit is then refused.
        EXPECT_EQ(sheet.unansweredHelper(), c.helper) << c.total.toStdString();
        const std::optional<EducationTestCaptureDraft> draft = sheet.submit();
        EXPECT_EQ(sheet.errorText(), c.error) << c.total.toStdString();
        // An error and a draft exclude each other: a refused sheet hands nothing on to be
        // recorded.
        EXPECT_EQ(draft.has_value(), c.error.isEmpty());
    }
    // A focused test asks only for its result and keeps the focused time.
    EducationTestCaptureSheet focused(course, {}, std::nullopt, {}, DateTime::local(2025, 6, 18, 10), 1530);
    // The 1530 passed last is the focused time in seconds. Its presence removes the mode selector
    // and the minutes field, which is null here and must be checked before use in this form.
    EXPECT_FALSE(focused.showsModeSelector());
    EXPECT_EQ(focused.minutesField(), nullptr);
    // Unanswered is left blank and resolves to 20 − 15 − 5 = 0, which is a valid rest, so the
    // submit goes through.
    focused.totalField()->lineEdit()->insert(u"۲۰"_s);
    focused.correctField()->lineEdit()->insert(u"15"_s);
    focused.wrongField()->lineEdit()->insert(u"5"_s);
    const std::optional<EducationTestCaptureDraft> draft = focused.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->durationSeconds, 1530);
    // The draft names no time of its own, although the sheet was given one.
    EXPECT_FALSE(draft->performedAt.has_value());
}

// Drives the capture flow inside a real window with an overlay host. The use cases write to the
// fixture's in-memory repository, and focus runs are put into a list by hand, so no timer screen
// is needed.
class EducationCaptureFlowTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        // Placed in the store before start(), so that the bloc's setup, which the captures are
        // given, includes the course.
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        start();
        const EducationUseCaseServices s{repository, uuids, clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services.recordStudy = std::make_shared<RecordEducationStudySession>(s);
        // Built on recordStudy, so that one has to be assigned first; otherwise a null pointer
        // would be handed over here.
        services.createManualStudy = std::make_shared<CreateEducationManualStudySession>(s, services.recordStudy);
        services.recordTest = std::make_shared<RecordEducationTestSession>(s);
        services.createChapter = std::make_shared<CreateEducationChapter>(s);
        // The remaining hooks, openFocus, timers and shellContext, are left unset here, and the
        // tests fill in those they need.
        services.repository = repository;
        services.focus = focus;
        services.uuids = uuids;
        services.clock = clock;
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        page = new QWidget;
        host->setContent(page);
        layout->addWidget(host);
        window->resize(390, 844);
        // The window has to be shown, because a Qt widget reports isVisible() as true only when
        // its ancestors are shown as well.
        window->show();
    }
    // Runs a study capture; `onSheet` acts on the sheet as the user would (null closes it).
    std::optional<bool> captureStudy(std::function<void(EducationStudyCaptureSheet *)> onSheet)
    {
        // Shared with the coroutine, so a capture that is still running when this function gives
        // up writes into memory that is still alive.
        auto result = std::make_shared<std::optional<bool>>();
        // Everything the coroutine needs is passed as a parameter and nothing is captured.
        // Parameters are kept in the coroutine's frame, while captures would live in the lambda
        // object, which is gone after this statement.
        spawnReported([](std::shared_ptr<std::optional<bool>> out, QWidget *context, EducationCaptureServices s,
                         EducationCourse c, EducationSetup setup) -> QCoro::Task<> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureStudy(context, std::move(s), std::move(c), std::move(setup));
            *out = co_await std::move(capturing);
        }(result, page, services, course(u"c1"_s, u"آمار"_s), bloc->state().setup));
        EducationStudyCaptureSheet *sheet = nullptr;
        // The sheet opens over later turns of the event loop. The condition also stores the
        // pointer it finds, so sheet is set when the wait succeeds.
        EXPECT_TRUE(testing::pumpUntil([&] {
            OverlaySurface *top = host->topSurface();
            return top && (sheet = top->findChild<EducationStudyCaptureSheet *>());
        }));
        if (!sheet)
            return std::nullopt;
        // An empty function stands for the user closing the sheet: the surface is dismissed
        // without a submit.
        if (onSheet)
            onSheet(sheet);
        else
            host->topSurface()->dismiss();
        // A capture that does not end in time leaves the result empty, so callers comparing with
        // false or true can tell a hang from a capture that recorded nothing.
        EXPECT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
        return *result;
    }
    // Starts a test capture on the page; its result once it ends.
    std::shared_ptr<std::optional<bool>> startTestCapture()
    {
        // Unlike captureStudy, this returns while the capture is still running, because a focused
        // test can ask for a second sheet after the first. The caller polls the shared result.
        auto result = std::make_shared<std::optional<bool>>();
        spawnReported([](std::shared_ptr<std::optional<bool>> out, QWidget *context, EducationCaptureServices s,
                         EducationCourse c, EducationSetup setup) -> QCoro::Task<> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureTest(context, std::move(s), std::move(c), std::move(setup));
            *out = co_await std::move(capturing);
        }(result, page, services, course(u"c1"_s, u"آمار"_s), bloc->state().setup));
        return result;
    }
    // Takes the host as an argument since the second sheet opens on the shell and not on the
    // page's host. Gives null if no sheet turns up, which callers have to assert before use.
    static EducationTestCaptureSheet *testSheetOn(OverlayHost *on)
    {
        EducationTestCaptureSheet *sheet = nullptr;
        testing::pumpUntil([&] {
            OverlaySurface *top = on->topSurface();
            return top && (sheet = top->findChild<EducationTestCaptureSheet *>());
        });
        return sheet;
    }
    // A focus run of the capture the flow opened, as the timer leaves it.
    void runFocus(const FocusSetupArguments &arguments, qint64 milliseconds, FocusSessionStatus status,
                  bool ended = true, bool ownSource = true)
    {
        // Kept so that a test can check what the flow asked of the timer after the capture is
        // over.
        lastArguments = arguments;
        FocusSession session;
        session.id = u"focus-1"_s;
        session.sourceType = arguments.sourceType;
        // The foreign id names the same course c1 but another capture, so a flow that matched on
        // the course or source type alone would wrongly take this run.
        session.sourceId = ownSource ? arguments.sourceId : std::optional<QString>(u"capture=old&course=c1"_s);
        // An ended run spans 28 minutes, from 30 minutes ago to 2 minutes ago, whatever focus time
        // was asked for. A study that took its length from start to end instead of the focused
        // time would show up as 1680 seconds.
        session.startedAt = clock->now().subtract(std::chrono::minutes(30));
        // Dereferenced without a check, so the flow has to pass the chosen minutes on.
        session.plannedDuration = std::chrono::minutes(*arguments.minutesPerSession);
        session.status = status;
        if (session.isFinished()) {
            session.actualDuration = std::chrono::milliseconds(milliseconds);
        } else {
            // Still running: its focus so far lies in the open phase.
            session.currentPhase = FocusTimerPhase::focus;
            session.phaseStartedAt = clock->now().subtract(std::chrono::milliseconds(milliseconds));
        }
        // Independent of the status, which allows a completed run without an end time.
        if (ended)
            session.endedAt = clock->now().subtract(std::chrono::minutes(2));
        focus->sessions.append(session);
    }
    // Chooses 45 minutes, which is the 2700 seconds of the run that goes to the end in the table
    // below.
    static void focusMode(EducationStudyCaptureSheet *sheet)
    {
        sheet->setMode(EducationStudyCaptureMode::focus);
        sheet->chooseMinutes(45);
        sheet->submit();
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // The same object is handed to the flow in services, so a run appended here is what the flow
    // finds after the timer.
    std::shared_ptr<testing::ListedFocusSessions> focus = std::make_shared<testing::ListedFocusSessions>();
    // Not part of the services by default; the test that has to let a day pass hands it in.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    EducationCaptureServices services;
    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
    // Tests delete the page while a capture is running. The QPointer then turns null, so it can be
    // tested before use and deleted again without harm.
    QPointer<QWidget> page;
    FocusSetupArguments lastArguments;
};

TEST_F(EducationCaptureFlowTest, AClosedSheetWritesNothing_AManualStudyIsRecordedAtOnce)
{
    services.openFocus = [](FocusSetupArguments) -> QCoro::Task<void> { co_return; };
    // False and not an empty result: the capture ended and reports that nothing was recorded.
    EXPECT_EQ(captureStudy({}), std::optional<bool>(false));
    EXPECT_TRUE(repository->setup.studySessions.isEmpty());

    EXPECT_EQ(captureStudy([](EducationStudyCaptureSheet *sheet) {
                  sheet->setMode(EducationStudyCaptureMode::manual);
                  // Typed in Persian digits, which must be stored as 75.
                  sheet->customMinutesField()->lineEdit()->insert(u"۷۵"_s);
                  sheet->topicField()->setText(u"  حل تمرین  "_s);
                  // Back-dated to the evening before.
                  EXPECT_TRUE(sheet->performedAtField()->isVisible());
                  // Checked before the value is changed: the field starts on today.
                  EXPECT_TRUE(sheet->performedAtField()->subtitle().startsWith(u"امروز"_s));
                  sheet->performedAtField()->setValue(DateTime::local(2025, 6, 17, 20, 0));
                  sheet->submit();
              }),
              std::optional<bool>(true));
    ASSERT_EQ(repository->setup.studySessions.size(), 1);
    const EducationStudySession stored = repository->setup.studySessions.front();
    EXPECT_EQ(stored.plannedMinutes, 75);
    // A manual study has no timer behind it, so the entered 75 minutes count in full as 4500
    // seconds.
    EXPECT_EQ(stored.actualSeconds, 75 * 60);
    EXPECT_EQ(stored.topic, u"حل تمرین"_s);
    EXPECT_EQ(stored.source, EducationStudySessionSource::manual);
    // The chosen moment is stored as the end of the study, not as its beginning.
    EXPECT_TRUE(stored.endedAt.isAtSameMomentAs(DateTime::local(2025, 6, 17, 20, 0)));
}

TEST_F(EducationCaptureFlowTest, AFocusStudyIsRecordedFromItsOwnRunOnly)
{
    // Two conditions decide whether a run is recorded: its source id must be this capture's, and
    // it must hold at least one whole second, so 900 ms is dropped. A run stopped at 1530 seconds
    // is kept but not marked completed.
    const struct {
        const char *name;
        bool started;
        bool ownSource;
        qint64 milliseconds;
        FocusSessionStatus status;
        bool ended;
        bool recorded;
        bool completed;
    } cases[] = {
        {"setup cancelled", false, true, 0, FocusSessionStatus::cancelled, true, false, false},
        {"an older run continued", true, false, 1500 * 1000, FocusSessionStatus::completed, true, false, false},
        {"under a second", true, true, 900, FocusSessionStatus::completed, true, false, false},
        {"stopped early", true, true, 1530 * 1000, FocusSessionStatus::stopped, true, true, false},
        {"ran to the end", true, true, 2700 * 1000, FocusSessionStatus::completed, true, true, true},
        {"no end time", true, true, 600 * 1000, FocusSessionStatus::completed, false, true, true},
    };
    for (const auto &c : cases) {
        // Both lists are emptied for every row, since the runs share the id focus-1 and the size
        // check expects one study at most.
        focus->sessions.clear();
        repository->setup.studySessions.clear();
        // The row is captured by value, because the function stays in services after the loop has
        // moved on.
        services.openFocus = [this, c](FocusSetupArguments arguments) -> QCoro::Task<void> {
            // With started false the route returns without adding a run, as when the user backs
            // out of the timer's setup.
            if (c.started)
                runFocus(arguments, c.milliseconds, c.status, c.ended, c.ownSource);
            co_return;
        };
        EXPECT_EQ(captureStudy(focusMode), std::optional<bool>(c.recorded)) << c.name;
        ASSERT_EQ(repository->setup.studySessions.size(), c.recorded ? 1 : 0) << c.name;
        if (!c.recorded)
            continue;
        const EducationStudySession stored = repository->setup.studySessions.front();
        // The study takes over the id of its focus run instead of a new one.
        EXPECT_EQ(stored.id, u"focus-1"_s) << c.name;
        EXPECT_EQ(stored.actualSeconds, c.milliseconds / 1000) << c.name;
        EXPECT_EQ(stored.completed, c.completed) << c.name;
        EXPECT_EQ(stored.source, EducationStudySessionSource::focus) << c.name;
        // A run without an end time is dated by the clock's current moment.
        if (!c.ended)
            EXPECT_TRUE(stored.endedAt.isAtSameMomentAs(clock->now())) << c.name;
    }
    // Holds the arguments of the last row that started a run. The link's constant is UTF-16 text
    // and has to be converted for the comparison.
    EXPECT_EQ(lastArguments.sourceType, QString::fromUtf16(EducationFocusLink::studyCaptureSourceType));
    EXPECT_EQ(lastArguments.sourceLabel, u"آمار"_s);
    EXPECT_TRUE(lastArguments.startImmediately);
}

// The timer is left while its session runs on: the page is released at once, and the study is
// recorded when the session ends; a session that never ends is given up a day after its start.
TEST_F(EducationCaptureFlowTest, ATimerLeftWhileItRunsReleasesThePage_TheStudyFollowsWhenItEnds)
{
    services.timers = timers;
    // The route returns while the run it added is still active and has no end, so the flow comes
    // back from the timer with nothing to record yet.
    services.openFocus = [this](FocusSetupArguments arguments) -> QCoro::Task<void> {
        runFocus(arguments, 0, FocusSessionStatus::active, false);
        co_return;
    };
    // The first round lets the run end in time; the second lets the waiting expire before the same
    // ending is announced.
    for (const bool ends : {true, false}) {
        focus->sessions.clear();
        repository->setup.studySessions.clear();
        // False here means that nothing is recorded yet. The study may still follow after the
        // result has been given.
        EXPECT_EQ(captureStudy(focusMode), std::optional<bool>(false)) << ends;
        EXPECT_TRUE(repository->setup.studySessions.isEmpty()) << ends;
        // One watcher remains on the focus store after the capture has returned, and it is what
        // records the study later.
        ASSERT_EQ(focus->watcherCount(), 1) << ends;
        if (!ends) {
            // The run began 30 minutes before the clock's present, so a further 24 hours takes it
            // past a day from its start.
            timers->advance(std::chrono::hours(24));
            ASSERT_TRUE(testing::pumpUntil([&] { return focus->watcherCount() == 0; }));
        }
        // The stored run is changed in place, and all three fields are set before announce(), so a
        // watcher that reacts to it sees the finished run and not a half-changed one.
        FocusSession &run = focus->sessions.front();
        run.status = FocusSessionStatus::completed;
        run.actualDuration = std::chrono::minutes(20);
        run.endedAt = clock->now();
        focus->announce();
        if (!ends) {
            // Nothing is expected to happen, so there is no condition to wait for. The turns give
            // a study recorded by mistake the chance to appear.
            testing::pumpTurns();
            EXPECT_TRUE(repository->setup.studySessions.isEmpty()) << "given up after a day";
            continue;
        }
        ASSERT_TRUE(testing::pumpUntil([&] { return repository->setup.studySessions.size() == 1; }));
        const EducationStudySession stored = repository->setup.studySessions.front();
        EXPECT_EQ(stored.id, u"focus-1"_s);
        EXPECT_EQ(stored.actualSeconds, 20 * 60);
        EXPECT_TRUE(stored.completed);
        // The watcher must let go once the study is stored; the second round also needs this to
        // count its own watcher as the only one.
        EXPECT_TRUE(testing::pumpUntil([&] { return focus->watcherCount() == 0; }));
    }
}

TEST_F(EducationCaptureFlowTest, TheStudyIsStoredWhenThePageClosesDuringTheTimer)
{
    services.openFocus = [this](FocusSetupArguments arguments) -> QCoro::Task<void> {
        // The page is the widget the capture was started on. Deleting it before the run is added
        // means the flow comes back from the timer with its context already destroyed.
        delete page.data();
        runFocus(arguments, 1500 * 1000, FocusSessionStatus::completed);
        co_return;
    };
    // A focus study needs no further input after the timer, so it is recorded and reported as true
    // even without a page.
    EXPECT_EQ(captureStudy(focusMode), std::optional<bool>(true));
    ASSERT_EQ(repository->setup.studySessions.size(), 1);
    EXPECT_EQ(repository->setup.studySessions.front().actualSeconds, 1500);
}

// The focus run of a test ends after the course page has gone: its counts are asked on the
// shell's navigator and recorded with the run's time; without a shell nothing is asked or kept.
TEST_F(EducationCaptureFlowTest, AFocusTestWhosePageHasGone_AsksItsCountsOnTheShell)
{
    // A second window with its own overlay host, which survives the deletion of the page.
    QWidget shell;
    auto *shellHost = new OverlayHost(&shell);
    shellHost->setContent(new QWidget);
    shell.resize(390, 844);
    shellHost->resize(390, 844);
    shell.show();
    struct Case {
        const char *name;
        bool withShell;
    };
    for (const Case c : {Case{"no shell", false}, Case{"the shell", true}}) {
        // The first round deletes the page and leaves the pointer null. The new one is a child of
        // the same host, so the first sheet opens there again.
        if (!page)
            page = new QWidget(host);
        // An empty function means that there is no shell to ask on.
        services.shellContext =
            c.withShell ? std::function<QWidget *()>([shellHost] { return shellHost; }) : std::function<QWidget *()>();
        services.openFocus = [this](FocusSetupArguments arguments) -> QCoro::Task<void> {
            delete page.data();
            runFocus(arguments, 95 * 1000, FocusSessionStatus::completed);
            co_return;
        };
        const auto result = startTestCapture();
        EducationTestCaptureSheet *first = testSheetOn(host);
        ASSERT_NE(first, nullptr) << c.name;
        first->setMode(EducationTestCaptureMode::focus);
        // The 30 minutes are only the plan. The run below lasts 95 seconds, and that is what must
        // be stored.
        first->setTargetMinutes(30);
        first->findChild<AppButton *>(u"education-test-capture-submit"_s)->click();
        // Without a shell no second sheet is awaited: the capture has to end by itself with false.
        if (c.withShell) {
            EducationTestCaptureSheet *second = testSheetOn(shellHost);
            ASSERT_NE(second, nullptr) << c.name;
            // The counts add up, 15 + 4 + 1 = 20, so the sheet accepts them.
            second->totalField()->lineEdit()->setText(u"۲۰"_s);
            second->correctField()->lineEdit()->setText(u"15"_s);
            second->wrongField()->lineEdit()->setText(u"4"_s);
            second->unansweredField()->lineEdit()->setText(u"1"_s);
            second->findChild<AppButton *>(u"education-test-capture-submit"_s)->click();
        }
        ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); })) << c.name;
        EXPECT_EQ(**result, c.withShell) << c.name;
        // The round without a shell stores nothing, so the single session after the loop comes
        // from the second round.
        ASSERT_EQ(repository->setup.testSessions.size(), c.withShell ? 1 : 0) << c.name;
    }
    const EducationTestSession stored = repository->setup.testSessions.front();
    EXPECT_EQ(stored.id, u"focus-1"_s);
    EXPECT_EQ(stored.source, EducationTestSessionSource::focus);
    // The length comes from the run itself, 95 × 1000 ms, and not from a field of the second
    // sheet.
    EXPECT_EQ(stored.durationSeconds, std::optional<qint64>(95));
    EXPECT_EQ(stored.totalQuestions, 20);
    EXPECT_EQ(stored.correct, 15);
    EXPECT_EQ(lastArguments.sourceType, QString::fromUtf16(EducationFocusLink::testCaptureSourceType));
}

} // namespace
} // namespace vevuvi
