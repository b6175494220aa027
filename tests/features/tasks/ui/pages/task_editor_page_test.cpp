/*
 * Drives the editor page on a page stack over the bloc fixture, while pickers, permission,
 * settings and messages are answered and recorded by members of the test class. A test scripts
 * those members, opens the page, acts on its widgets or coroutines, lets the event loop run, and
 * then checks the form, the bloc state, the stack or the records. A stack depth of 2 means the
 * editor is open above the root page, and 1 that it has closed. Tasks returned by the page are
 * kept in locals while the loop runs.
 */
#include "features/tasks/ui/pages/task_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// The editor on a page stack over the fixture's TaskBloc, with scripted pickers and settings.
class TaskEditorPageTest : public TaskBlocFixture {
protected:
    void SetUp() override
    {
        TaskBlocFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        stack = new TestPageStack(window.get());
        stack->host()->resize(window->size());
        stack->setRoot(new QWidget);
        window->show();
    }

    void TearDown() override
    {
        // Reduced motion is a static setting that outlives a test. Resetting it here also covers a
        // test that stopped at a failed assertion after turning it on.
        AppMotionPolicy::setPlatformReduceMotion(false);
        // The page holds a raw pointer to the bloc, so the window goes first and the loop runs
        // once more before the fixture takes the bloc down.
        window.reset();
        runLoop();
        TaskBlocFixture::TearDown();
    }

    // The lambdas read the members when they are called, not when the services are built, so a
    // test may change an answer after the page is open.
    TaskEditorServices services()
    {
        TaskEditorServices s;
        s.clock = clock;
        s.pickDate = [this](QWidget *, DateTime, QString title, DateTime,
                            DateTime) -> QCoro::Task<std::optional<DateTime>> {
            pickerTitles << title;
            // An empty nextDay plays a picker that was cancelled; nextTime below works the same
            // way.
            co_return nextDay;
        };
        s.pickTime = [this](QWidget *, TimeOfDay, QString title) -> QCoro::Task<std::optional<TimeOfDay>> {
            pickerTitles << title;
            co_return nextTime;
        };
        s.loadAlarmDraft = [this](std::optional<QString>) -> QCoro::Task<LinkedAlarmDraft> { co_return draft; };
        s.readNotificationPreferences = [this]() -> QCoro::Task<NotificationPreferences> { co_return preferences; };
        s.notificationPermissionStatus = [this]() -> QCoro::Task<AppPermissionStatus> { co_return permission; };
        s.updateNotifications = [this](NotificationPreferences wanted) -> QCoro::Task<void> {
            // The wish is recorded before the refusal, so a refused attempt still counts in
            // updates. The exception is kept in the returned task and reaches the page where it
            // awaits the call.
            updates << wanted;
            if (refuse)
                throw std::runtime_error("refused");
            co_return;
        };
        s.settingsStarted = [this] { ++settingsStarts; };
        s.showMessage = [this](QWidget *, QString message, std::chrono::milliseconds duration) {
            messages << message;
            durations << duration;
        };
        return s;
    }

    // The page is made by the route's builder, which writes it into a local captured by reference.
    // The builder must therefore have run by the time this function returns. Transitions are
    // finished and the loop is run so that tests start from a settled page with its alarm draft
    // loaded.
    TaskEditorPage *open(TaskEditorInputs inputs = {})
    {
        TaskEditorPage *page = nullptr;
        auto route = std::make_unique<AppPageRoute>([&page, inputs, this] {
            page = new TaskEditorPage(inputs, bloc.get(), services());
            return page;
        });
        // The push task is kept in a member, so it lives on after open() returns; a later open()
        // replaces it.
        pushed = stack->push(std::move(route));
        stack->finishTransitions();
        runLoop();
        return page;
    }

    // QLineEdit::setText() sends textChanged but not textEdited, so whatever hangs on the edit
    // signal does not happen here.
    void typeTitle(TaskEditorPage *page, const QString &title) { page->titleField()->lineEdit()->setText(title); }
    // As typing does: the field's edit signal goes out with the text.
    void typeTitleAsEdited(TaskEditorPage *page, const QString &title)
    {
        QLineEdit *edit = page->titleField()->lineEdit();
        edit->setText(title);
        Q_EMIT edit->textEdited(title);
    }

    void save(TaskEditorPage *page)
    {
        // The task lives only as long as this helper, so the loop runs before it goes out of scope
        // and callers can check the outcome straight away.
        QCoro::Task<void> saving = page->save();
        runLoop(20);
    }

    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
    std::optional<QCoro::Task<std::any>> pushed;
    std::optional<DateTime> nextDay;
    std::optional<TimeOfDay> nextTime;
    LinkedAlarmDraft draft;
    NotificationPreferences preferences;
    AppPermissionStatus permission = AppPermissionStatus::granted;
    bool refuse = false;
    QList<NotificationPreferences> updates;
    int settingsStarts = 0;
    QStringList pickerTitles;
    QStringList messages;
    QList<std::chrono::milliseconds> durations;
};

TEST_F(TaskEditorPageTest, BlankTitleIsRefusedAndNothingIsSent)
{
    TaskEditorPage *page = open();
    // Spaces alone make the text non-empty but still blank, which has to count as no title.
    typeTitle(page, u"   "_s);
    save(page);
    ASSERT_TRUE(page->titleField()->errorText());
    EXPECT_PERSIAN_EQ(*page->titleField()->errorText(), u"عنوان را وارد کن."_s);
    EXPECT_FALSE(log.contains(u"create"_s));
    EXPECT_EQ(stack->depth(), 2);

    // The message follows the typing: gone once a title is typed, and the length limit is
    // told before saving.
    QLineEdit *title = page->titleField()->lineEdit();
    title->clear();
    QTest::keyClicks(title, u"W"_s);
    EXPECT_FALSE(page->titleField()->errorText());
    // With the "W" already there this makes 121 characters, one too many; the single Backspace
    // below brings it back to the permitted 120.
    QTest::keyClicks(title, QString(120, u'a'));
    ASSERT_TRUE(page->titleField()->errorText());
    EXPECT_PERSIAN_EQ(*page->titleField()->errorText(), u"عنوان نباید بیشتر از ۱۲۰ نویسه باشد."_s);
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_FALSE(page->titleField()->errorText());
}

TEST_F(TaskEditorPageTest, CreateIsSentAsTypedAndThePageClosesOnItsReady)
{
    TaskEditorPage *page = open();
    EXPECT_PERSIAN_EQ(page->saveButton()->label(), u"افزودن کار"_s);
    typeTitle(page, u"  New  "_s);
    save(page);
    EXPECT_TRUE(log.contains(u"create"_s));
    EXPECT_EQ(bloc->state().status, TaskViewStatus::ready);
    // Closing is a transition, so it is driven to its end before the depth is read.
    stack->finishTransitions();
    runLoop();
    EXPECT_EQ(stack->depth(), 1);
    const QList<Task> all = testing::waitFor(repository->getTasks());
    ASSERT_EQ(all.size(), 1);
    // The comparison trims because the form sends the title with its spaces; the test leaves open
    // whether the store keeps them.
    EXPECT_EQ(all[0].title().trimmed(), u"New"_s);
}

// The limit and its message agree: a title of 120 characters as a person counts them (Persian
// words with their ZWNJs here) is saved; one more shows "not more than 120" and is refused.
TEST_F(TaskEditorPageTest, ATitleOf120Characters_IsSaved_121AreRefusedWithTheMessage)
{
    // One repeat is five UTF-16 units, but the ZWNJ joins the letter before it, so a reader counts
    // four characters. Thirty repeats give 150 units and 120 characters: a limit checked with
    // QString::size() would refuse this title.
    const QString title120 = (u"می\u200Cرو"_s).repeated(30);
    TaskEditorPage *longer = open();
    typeTitleAsEdited(longer, title120 + u"ن"_s);
    ASSERT_TRUE(longer->titleField()->errorText().has_value());
    EXPECT_PERSIAN_EQ(*longer->titleField()->errorText(), u"عنوان نباید بیشتر از ۱۲۰ نویسه باشد."_s);
    save(longer);
    EXPECT_TRUE(testing::waitFor(repository->getTasks()).isEmpty());

    // The same page is used again after the refusal, which shows that a refused save neither
    // blocks the next one nor leaves its message behind.
    typeTitleAsEdited(longer, title120);
    EXPECT_FALSE(longer->titleField()->errorText().has_value());
    save(longer);
    stack->finishTransitions();
    runLoop();
    const QList<Task> all = testing::waitFor(repository->getTasks());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].title(), title120);
}

// Typing goes to the title at once: a space typed right after opening is text, not a press of
// the back button that would close the editor.
TEST_F(TaskEditorPageTest, OpensWithTheFocusInTheTitle)
{
    TaskEditorPage *page = open();
    QLineEdit *title = page->titleField()->lineEdit();
    // The window's own focusWidget() is asked because it tells the focused child even when the
    // window is not the active one.
    ASSERT_EQ(window->focusWidget(), title);
    QTest::keyClicks(window->focusWidget(), u"a b"_s);
    EXPECT_EQ(title->text(), u"a b"_s);
    EXPECT_EQ(stack->depth(), 2);
}

// A new task's editor that goes without saving (the shell replaces its pages) keeps what was
// typed for the next new task; a saved one leaves nothing behind.
TEST_F(TaskEditorPageTest, NewTaskClosedUnsaved_KeepsItsTypingForTheNextOne)
{
    TaskEditorPage *first = open();
    QTest::keyClicks(first->titleField()->lineEdit(), u"Call the bank"_s);
    QPointer<TaskEditorPage> closed(first);
    // Replacing the root removes the editor without a cancel or a save, which is the case where
    // the typing has to be kept.
    stack->setRoot(new QWidget);
    runLoop();
    // Deletions queued with deleteLater() are not certain to happen in a nested loop run, so they
    // are flushed by hand. The first page must be gone before the second opens; otherwise the text
    // would not prove that it was kept apart from the page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(closed);

    TaskEditorPage *second = open();
    EXPECT_EQ(second->titleField()->text(), u"Call the bank"_s);
    save(second);
    stack->finishTransitions();
    runLoop();
    // The third editor opens after a save, so it must start empty.
    EXPECT_TRUE(open()->titleField()->text().isEmpty());
}

// Cancel with unsaved changes asks as the note editor does: "ادامه ویرایش" keeps the editor
// and its text, "خروج بدون ذخیره" leaves and keeps nothing; unchanged, cancel leaves at once.
TEST_F(TaskEditorPageTest, CancelWithUnsavedChanges_AsksBeforeDiscarding)
{
    // Looks in the topmost overlay surface alone and returns null when no dialog is open or no
    // label matches, so each use asserts the button before clicking it.
    const auto dialogButton = [this](const QString &label) -> AppButton * {
        OverlaySurface *top = stack->host()->topSurface();
        if (!top)
            return nullptr;
        for (AppButton *button : top->findChildren<AppButton *>()) {
            if (samePersianText(button->label(), label))
                return button;
        }
        return nullptr;
    };
    TaskEditorPage *clean = open();
    clean->cancelButton()->click();
    stack->finishTransitions();
    runLoop();
    // An untouched form raises no dialog, and cancel closes the page directly.
    EXPECT_EQ(stack->host()->topSurface(), nullptr);
    EXPECT_EQ(stack->depth(), 1);

    TaskEditorPage *page = open();
    // At 2000 characters the title is far over the limit. The question must come up for text that
    // could not be saved too, and staying must give it back uncut.
    const QString longTitle(2000, u'س');
    typeTitleAsEdited(page, longTitle);
    EXPECT_TRUE(page->hasUnsavedChanges());
    page->cancelButton()->click();
    pumpTurns(10, 3);
    ASSERT_NE(dialogButton(u"ادامه ویرایش"_s), nullptr);
    EXPECT_EQ(stack->depth(), 2);
    dialogButton(u"ادامه ویرایش"_s)->click();
    pumpTurns(10, 3);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(page->titleField()->text(), longTitle);

    QPointer<TaskEditorPage> asked(page);
    // Cancel asks afresh after an earlier "stay"; the first answer is not remembered.
    page->cancelButton()->click();
    pumpTurns(10, 3);
    ASSERT_NE(dialogButton(u"خروج بدون ذخیره"_s), nullptr);
    dialogButton(u"خروج بدون ذخیره"_s)->click();
    // Leaving takes several steps after the click, so the depth is awaited, with a bound of 2000,
    // instead of being read at once.
    pumpUntil([&] { return stack->depth() == 1; }, 2000);
    stack->finishTransitions();
    runLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(asked);
    // Unlike an editor replaced by the shell, one that was discarded on purpose hands no typing to
    // the next.
    EXPECT_TRUE(open()->titleField()->text().isEmpty());
}

TEST_F(TaskEditorPageTest, AnotherScreensSaveLeavesTheEditorOpen)
{
    const Task other = store(sampleFields(u"other"_s, u"Other"_s));
    send(TaskStarted{});
    TaskEditorPage *page = open();
    TaskPatch patch;
    patch.title = u"Elsewhere"_s;
    // The last value says who asked for the save. The resulting ready state reaches this editor as
    // well, and it must not take it for the end of its own request and close.
    send(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    EXPECT_EQ(bloc->state().status, TaskViewStatus::ready);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_FALSE(page->isSavingBlocked());
}

TEST_F(TaskEditorPageTest, TaskCompletedMeanwhileStaysCompletedAfterATitleEdit)
{
    const Task task = store(sampleFields(u"t1"_s, u"Write"_s));
    send(TaskStarted{});
    TaskEditorInputs inputs;
    inputs.task = task;
    TaskEditorPage *page = open(inputs);
    // The status changes through the bloc while the editor still holds the copy it was opened
    // with. Saving that copy as it stands would undo the completion, so the edit has to be laid
    // over the task as held now.
    send(TaskStatusChangeRequested{task, TaskStatus::completed});
    ASSERT_EQ(stored(u"t1"_s)->status(), TaskStatus::completed);
    typeTitle(page, u"Write more"_s);
    save(page);
    const std::optional<Task> after = stored(u"t1"_s);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->title(), u"Write more"_s);
    EXPECT_EQ(after->status(), TaskStatus::completed);
}

TEST_F(TaskEditorPageTest, PastReminderIsRefusedForFourSeconds)
{
    TaskEditorPage *page = open();
    typeTitle(page, u"Late"_s);
    nextDay = DateTime::local(2024, 3, 20);
    nextTime = TimeOfDay{7, 0};
    // The day comes first, then the time, then the reminder: switching the reminder on without a
    // day would open the day picker itself.
    QCoro::Task<void> day = page->setHasDate(true);
    QCoro::Task<void> time = page->pickTime();
    QCoro::Task<void> reminder = page->setReminderEnabled(true);
    runLoop();
    // A reminder in the past may be switched on; it is refused when saving, since the time or
    // offset can still be changed until then.
    ASSERT_TRUE(page->form().reminderEnabled);
    save(page);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_PERSIAN_EQ(messages[0], u"زمان این یادآوری گذشته است. زمان کار یا فاصله یادآوری را تغییر بده."_s);
    EXPECT_EQ(durations[0], 4000ms);
    EXPECT_FALSE(log.contains(u"create"_s));
}

TEST_F(TaskEditorPageTest, FailureOfItsRequestIsShownAndTheFormStays)
{
    link->refuseWith = u"هدف پیدا نشد."_s;
    TaskEditorInputs inputs;
    // The initial goal gives the create request something to link, which is the step scripted to
    // be refused.
    inputs.initialGoalId = u"g1"_s;
    TaskEditorPage *page = open(inputs);
    typeTitle(page, u"Linked"_s);
    save(page);
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_PERSIAN_EQ(messages[0], u"هدف پیدا نشد."_s);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(page->titleField()->text(), u"Linked"_s);
    // After the failure saving is open again, so the same form can be sent once more.
    EXPECT_FALSE(page->isSavingBlocked());
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(TaskEditorPageTest, EstimateSliderRunsFrom15To960InSteps)
{
    TaskEditorPage *page = open();
    // The slider does not exist until the switch is on, so it has to be fetched afterwards.
    EXPECT_FALSE(page->estimateSlider());
    page->estimateSwitch()->setChecked(true);
    QSlider *slider = page->estimateSlider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->minimum(), 15);
    EXPECT_EQ(slider->maximum(), 960);
    EXPECT_EQ(slider->singleStep(), 15);
    EXPECT_EQ(slider->value(), 30);
    // A QSlider takes 80 as it is, because singleStep does not restrict setValue(). The page
    // brings the value to a step: 80 lies between 75 and 90 and ends at 75.
    slider->setValue(80);
    EXPECT_EQ(page->form().estimateMinutes, 75);
    EXPECT_EQ(page->form().estimateWholeMinutes(), 75);
}

TEST_F(TaskEditorPageTest, NarrowBarFillsTheSaveButtonAt44)
{
    TaskEditorPage *page = open();
    // Just the bar is narrowed while the window stays wide, so the button's layout must follow the
    // bar's own width.
    page->actionBar()->resize(400, 60);
    runLoop();
    EXPECT_EQ(page->saveButton()->height(), 44);
    EXPECT_GT(page->saveButton()->width(), page->cancelButton()->width());
}

TEST_F(TaskEditorPageTest, AddTimeThenCancelKeepsThePressTime)
{
    // The clock is set before anything is pressed, because the time of the press is what the form
    // must end up with.
    clock->setNow(DateTime::local(2024, 3, 20, 10, 25));
    TaskEditorPage *page = open();
    nextDay = DateTime::local(2024, 3, 21);
    QCoro::Task<void> day = page->setHasDate(true);
    runLoop();
    nextTime.reset();
    // The press time goes into the form even though the picker is cancelled: cancelling gives up
    // the change, not the time. The reminder's day picker differs, as its cancel leaves everything
    // off.
    QCoro::Task<void> adding = page->addTime();
    runLoop();
    EXPECT_TRUE(page->form().hasTime);
    EXPECT_EQ(page->form().time, (TimeOfDay{10, 25}));
}

TEST_F(TaskEditorPageTest, ReminderWithoutADayOpensTheDayPickerAndCancelLeavesItOff)
{
    TaskEditorPage *page = open();
    QCoro::Task<void> reminder = page->setReminderEnabled(true);
    runLoop();
    ASSERT_EQ(pickerTitles, QStringList{u"تاریخ کار"_s});
    EXPECT_FALSE(page->form().reminderEnabled);
    EXPECT_FALSE(page->form().hasDate);
    // No day means the request ends at the picker, before any notification setting is touched.
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(TaskEditorPageTest, NotificationReadiness)
{
    struct Case {
        const char *name;
        NotificationPreferences stored;
        AppPermissionStatus status;
        bool refused;
        bool on;
        int updates;
    };
    // An update is asked for when the stored preferences are off or the permission is denied;
    // granted and notRequired need none. In the "denied" row the permission still reads denied
    // afterwards, yet the reminder goes on, because the accepted update decides. In the "refused"
    // row the update throws and the switch stays off.
    for (const Case &c : {Case{"ready", {true, true}, AppPermissionStatus::granted, false, true, 0},
                          Case{"not required", {true, true}, AppPermissionStatus::notRequired, false, true, 0},
                          Case{"settings off", {false, false}, AppPermissionStatus::granted, false, true, 1},
                          Case{"denied", {true, true}, AppPermissionStatus::denied, false, true, 1},
                          Case{"refused", {false, true}, AppPermissionStatus::denied, true, false, 1}}) {
        SCOPED_TRACE(c.name);
        preferences = c.stored;
        permission = c.status;
        refuse = c.refused;
        // All rows share one fixture, so the records are emptied before each or the counts would
        // add up.
        updates.clear();
        messages.clear();
        settingsStarts = 0;
        // With a day ready the request gets past the day picker and reaches the notification
        // check.
        nextDay = DateTime::local(2024, 3, 21);
        TaskEditorPage *page = open();
        QCoro::Task<void> reminder = page->setReminderEnabled(true);
        runLoop();
        EXPECT_EQ(page->form().reminderEnabled, c.on);
        ASSERT_EQ(updates.size(), c.updates);
        if (c.updates) {
            EXPECT_TRUE(updates[0].enabled);
            EXPECT_TRUE(updates[0].taskReminders);
        }
        // The settings are started after an accepted update, so neither a row without an update
        // nor the refused one counts.
        EXPECT_EQ(settingsStarts, c.updates && !c.refused ? 1 : 0);
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_PERSIAN_EQ(
                messages[0],
                u"برای روشن‌کردن یادآوری، اجازه اعلان را در تنظیمات گوشی فعال کن."_s);
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        // The page is popped so that the next row opens its editor above the root alone.
        stack->pop();
        stack->finishTransitions();
        runLoop();
    }
}

TEST_F(TaskEditorPageTest, AlarmSwitchRefusesWithItsMessage)
{
    TaskEditorPage *page = open();
    nextDay = DateTime::local(2024, 3, 21);
    QCoro::Task<void> alarm = page->setAlarmEnabled(true);
    runLoop();
    // The day picked on the way stays in the form although the alarm itself is refused.
    EXPECT_TRUE(page->form().hasDate);
    EXPECT_FALSE(page->form().alarmEnabled);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_PERSIAN_EQ(messages[0], u"آلارم دقیق فعلاً در نسخه Android فعال است."_s);
    EXPECT_EQ(durations[0], 4000ms);
}

TEST_F(TaskEditorPageTest, LoadedAlarmDraftShowsItsControls)
{
    // The alarm draft comes from its own service and not from the task's fields, and it is loaded
    // as the page opens, so it is scripted before open().
    draft = LinkedAlarmDraft{true, 10, 600, AlarmPrivacyMode::full};
    const Task task = store(sampleFields());
    TaskEditorInputs inputs;
    inputs.task = task;
    TaskEditorPage *page = open(inputs);
    EXPECT_EQ(page->form().linkedAlarmDraft(), draft);
    EXPECT_TRUE(page->alarmGroup()->findChild<QCheckBox *>(u"taskAlarmSwitch"_s)->isChecked());
}

TEST_F(TaskEditorPageTest, SaveButtonShowsTheRingWhileSavingAndTheCheckOtherwise)
{
    const Task other = store(sampleFields(u"other"_s, u"Other"_s));
    send(TaskStarted{});
    TaskEditorPage *page = open();
    ASSERT_TRUE(page->saveButtonFace());
    EXPECT_EQ(page->saveButtonFace()->objectName(), u"taskEditorSaveFace"_s);
    EXPECT_FALSE(page->saveButton()->findChild<AppProgressRing *>());

    // Another screen's save: the ring, disabled; the faces cross-fade.
    SharedFuture<> byId;
    // The gate holds the request inside the repository until byId completes, which keeps the bloc
    // in its saving state long enough to look at the button.
    gated->byIdGate = byId;
    TaskPatch patch;
    patch.title = u"Elsewhere"_s;
    bloc->add(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    runLoop();
    ASSERT_EQ(bloc->state().status, TaskViewStatus::saving);
    EXPECT_FALSE(page->saveButton()->isEnabled());
    ASSERT_TRUE(page->saveButtonFace());
    EXPECT_EQ(page->saveButtonFace()->objectName(), u"taskEditorSaveBusy"_s);
    auto *ring = page->saveButtonFace()->findChild<AppProgressRing *>();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->diameter(), 18);
    // The old face is still fading out, so the stack holds both for a while; saveButtonFace()
    // means the one coming in.
    EXPECT_EQ(page->saveButtonFaces()->leavingCount(), 1);
    EXPECT_TRUE(page->saveButtonFaces()->enteringDriver()->isAnimating());

    // Without one-shot motion the check face comes back at once.
    AppMotionPolicy::setPlatformReduceMotion(true);
    // Reduced motion is turned on only now, after the animated change has been seen. Completing
    // the gate lets the save finish, and the check face returns with nothing left to fade.
    byId.complete();
    runLoop(20);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    ASSERT_TRUE(page->saveButtonFace());
    EXPECT_EQ(page->saveButtonFace()->objectName(), u"taskEditorSaveFace"_s);
    EXPECT_EQ(page->saveButtonFaces()->leavingCount(), 0);
}

TEST_F(TaskEditorPageTest, EstimateBlockGrowsInWhenOnAndIsGoneWhenOff)
{
    TaskEditorPage *page = open();
    page->setDetailsOpen(true);
    runLoop();
    EXPECT_FALSE(page->estimateBlock());
    EXPECT_EQ(page->estimateMotion()->shownSize().height(), 0);
    // The switch's subtitle is shown under it, not only as its tooltip.
    EXPECT_TRUE(page->estimateSubtitle()->isVisible());
    EXPECT_PERSIAN_EQ(page->estimateSubtitle()->text(), u"بدون مدت"_s);

    page->estimateSwitch()->setChecked(true);
    EXPECT_EQ(page->estimateSubtitle()->text(), u"۳۰ دقیقه"_s);
    // The block is there as soon as the switch turns; just its size needs the loop to run and time
    // to grow.
    ASSERT_TRUE(page->estimateBlock());
    EXPECT_TRUE(page->estimateBlock()->isAncestorOf(page->estimateSlider()));
    runLoop();
    EXPECT_GT(page->estimateMotion()->targetSize().height(), 0);
    EXPECT_TRUE(page->estimateMotion()->sizeDriver()->isAnimating());
    // A shown height below the target proves that the block grows in from zero instead of jumping
    // to its full size.
    EXPECT_LT(page->estimateMotion()->shownSize().height(), page->estimateMotion()->targetSize().height());

    // A chip keeps the same block, rebuilt in place.
    QWidget *block = page->estimateBlock();
    page->setEstimateMinutes(90);
    // The same widget must stay, since a new one would start the growing again; 90 minutes then
    // reads as 1.5 hours.
    EXPECT_EQ(page->estimateBlock(), block);
    EXPECT_EQ(page->estimateSubtitle()->text(), u"۱٫۵ ساعت"_s);

    AppMotionPolicy::setPlatformReduceMotion(true);
    page->estimateSwitch()->setChecked(false);
    runLoop();
    EXPECT_FALSE(page->estimateBlock());
    EXPECT_FALSE(page->estimateSlider());
    EXPECT_EQ(page->estimateMotion()->targetSize().height(), 0);
    EXPECT_EQ(page->estimateMotion()->shownSize().height(), 0);
    // Switching off removes the block but not the minutes, so 90 is there when the switch comes
    // back on.
    EXPECT_EQ(page->form().estimateMinutes, 90);

    page->estimateSwitch()->setChecked(true);
    runLoop();
    EXPECT_GT(page->estimateMotion()->shownSize().height(), 0);
    // With reduced motion the shown size equals the target straight away, where the first opening
    // lagged behind.
    EXPECT_EQ(page->estimateMotion()->shownSize(), page->estimateMotion()->targetSize());
}

TEST_F(TaskEditorPageTest, ScheduleGroupIsReplacedWhenTheDayComesOrGoes)
{
    TaskEditorPage *page = open();
    // The groups are held in QPointers because they are replaced during the test and may be
    // deleted once they have faded out.
    QPointer<QWidget> none = page->scheduleGroup();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->findChild<QWidget *>(u"taskAddDate"_s));
    EXPECT_EQ(page->scheduleMotion()->childKey(), u"none"_s);

    nextDay = DateTime::local(2024, 3, 21);
    QCoro::Task<void> day = page->setHasDate(true);
    // The loop is pumped just until the task is ready, so the check below can still find the old
    // group on its way out.
    ASSERT_TRUE(pumpUntil([&] { return day.isReady(); }));
    QPointer<QWidget> withDay = page->scheduleGroup();
    ASSERT_TRUE(withDay);
    // The old group is still held while it fades, so a differing address really means a new
    // widget.
    EXPECT_NE(withDay, none);
    EXPECT_EQ(page->scheduleMotion()->childKey(), u"day"_s);
    EXPECT_TRUE(withDay->findChild<QWidget *>(u"taskDayChip"_s));
    EXPECT_EQ(page->scheduleMotion()->stack()->leavingCount(), 1);

    // A time keeps the group, rebuilt in place.
    nextTime = TimeOfDay{9, 30};
    QCoro::Task<void> time = page->pickTime();
    ASSERT_TRUE(pumpUntil([&] { return time.isReady(); }));
    // The key remains "day" when a time is added, so the group is not exchanged and there is no
    // cross-fade.
    EXPECT_EQ(page->scheduleGroup(), withDay);
    EXPECT_TRUE(withDay->findChild<QWidget *>(u"taskTimeChip"_s));

    // Turning the day off needs no picker, and going back to "none" builds a fresh group.
    QCoro::Task<void> off = page->setHasDate(false);
    ASSERT_TRUE(pumpUntil([&] { return off.isReady(); }));
    ASSERT_TRUE(page->scheduleGroup());
    EXPECT_NE(page->scheduleGroup(), withDay);
    EXPECT_EQ(page->scheduleMotion()->childKey(), u"none"_s);
    EXPECT_TRUE(page->scheduleGroup()->findChild<QWidget *>(u"taskAddDate"_s));
}

} // namespace
} // namespace vevuvi::testing
