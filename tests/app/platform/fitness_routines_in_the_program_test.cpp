// The routines in the running program: with the reminders turned on in the fitness settings, the
// activity page's "برنامه من" leads to the routines, where a routine for Saturdays at 18:00 with
// two exercises is typed and saved; its reminder waits 30 minutes before the next Saturday and
// opens the routines; an edit left open comes back after leaving the screen and after a restart;
// "شروع این جلسه" replaces the screen with the workout.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/routines/fitness_routines_page.h"
#include "features/fitness/ui/routines/routine_card.h"
#include "features/fitness/ui/routines/routine_editor_view.h"
#include "features/fitness/ui/routines/routine_schedule_editor.h"
#include "features/fitness/ui/settings/fitness_settings_page.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// What a person types: the text, and the edit signal the field listens to.
void typeText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

class FitnessRoutinesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }
    void TearDown() override
    {
        window.reset();
        runLoop(5);
        navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }
    void restart()
    {
        TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        navigator.calls.clear();
        SetUp();
    }
    template <typename Predicate>
    bool settleUntil(Predicate done)
    {
        for (int i = 0; i < 500 && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
        return done();
    }
    // Shows the route's page in a window of its own, over an overlay host.
    template <typename Page>
    Page *show(const QString &path)
    {
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        window->resize(1100, 900);
        window->setAttribute(Qt::WA_DontShowOnScreen);
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(1100, 900);
        QWidget *routed = open(path);
        EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr) << path.toStdString();
        auto *page = findIn<Page>(routed);
        pages.back().release();
        stack->setRoot(routed);
        window->show();
        return page;
    }
    // Adds the picker's first listed exercise through the editor's button.
    void pickFirstExercise(RoutineEditorView *editor)
    {
        editor->addExerciseButton()->click();
        ExercisePickerView *picker = nullptr;
        // The open one: a closed picker may linger until its surface goes.
        ASSERT_TRUE(settleUntil([&] {
            for (ExercisePickerView *view : stack->host()->findChildren<ExercisePickerView *>()) {
                const OverlaySurface *surface = OverlaySurface::of(view);
                if (surface && !surface->isClosed())
                    picker = view;
            }
            return picker != nullptr;
        }));
        ASSERT_FALSE(picker->listed().isEmpty());
        const int before = editor->cards().size();
        picker->pick(picker->listed().size() > before ? before : 0);
        ASSERT_TRUE(settleUntil([&] { return editor->cards().size() == before + 1; }));
    }
    QString lastPath() const { return navigator.calls.empty() ? QString() : navigator.calls.back().path; }

    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
};

TEST_F(FitnessRoutinesInTheProgramTest, ASaturdayRoutineIsSavedRemindedKeptAsADraftAcrossARestartAndStarted)
{
    // The reminders on, in the fitness settings.
    auto *settings = show<FitnessSettingsPage>(u"/life/fitness/settings"_s);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settleUntil([&] { return settings->body() == FitnessSettingsPage::Body::content; }));
    settings->reminderSwitch()->click();
    ASSERT_TRUE(settleUntil([&] { return settings->minutesRow()->isVisibleTo(settings); }));

    // "برنامه من" on the activity page.
    auto *activity = show<FitnessActivityPage>(u"/life/fitness"_s);
    ASSERT_NE(activity, nullptr);
    ASSERT_TRUE(settleUntil([&] { return activity->actionButton(u"برنامه من"_s) != nullptr; }));
    activity->actionButton(u"برنامه من"_s)->click();
    ASSERT_TRUE(settleUntil([&] { return lastPath() == u"/life/fitness/routines"_s; }));

    auto *page = show<FitnessRoutinesPage>(lastPath());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::empty; }));
    page->emptyState()->actionButton()->click();
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::editor; }));
    RoutineEditorView *editor = page->editor();
    typeText(editor->titleField()->lineEdit(), u"بالاتنه"_s);
    pickFirstExercise(editor);
    pickFirstExercise(editor);
    ASSERT_EQ(editor->cards().size(), 2);
    // Twelve repetitions typed in Persian digits into the first set.
    typeText(editor->cards()[0]->setRows()[0]->minRepsField(), u"۱۲"_s);
    // Saturdays at 18:00 (the default time), not today's Sunday.
    editor->scheduleEditor()->setScheduled(true);
    editor->scheduleEditor()->toggleDay(RoutineWeekday::saturday, true);
    editor->scheduleEditor()->toggleDay(RoutineWeekday::sunday, false);
    runLoop(5);
    editor->saveButton()->click();
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::list; }));
    page->list()->buildVisibleRows();
    auto *card = findIn<RoutineCard>(page->list()->builtRow(0));
    ASSERT_NE(card, nullptr);
    const Routine saved = card->routine();
    EXPECT_EQ(saved.title, u"بالاتنه"_s);
    ASSERT_EQ(saved.exercises.size(), 2);
    EXPECT_EQ(saved.exercises[0].sets[0].minReps, 12);
    ASSERT_TRUE(saved.schedule);
    EXPECT_EQ(saved.schedule->weekdays, QList<RoutineWeekday>{RoutineWeekday::saturday});
    EXPECT_PERSIAN_EQ(card->scheduleText(), u"نوبت بعد: ۳۱ خرداد • ۱۸:۰۰"_s);

    // The reminder waits for 17:30 on Saturday 21 June.
    const int id = NotificationScheduler::notificationId(u"fitness:u1:"_s + saved.id);
    ASSERT_TRUE(settleUntil([&] { return notifications->findScheduled(id) != nullptr; }));
    EXPECT_TRUE(notifications->findScheduled(id)->at.isAtSameMomentAs(DateTime::local(2025, 6, 21, 17, 30)));
    // Its payload, as a tap hands it to the navigation, opens the routines.
    const std::optional<NotificationPayload> payload =
        NotificationPayload::tryDecode(notifications->findScheduled(id)->notification.payload);
    ASSERT_TRUE(payload);
    navigator.calls.clear();
    testing::waitFor(container.get<NotificationNavigationHandler>()->handle(*payload));
    EXPECT_EQ(lastPath(), u"/life/fitness/routines"_s);

    // An edit left open comes back when the screen opens again, and after a restart.
    card->menu()->actions().first()->trigger();
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::editor; }));
    typeText(page->editor()->titleField()->lineEdit(), u"بالاتنه B"_s);
    runLoop(5);
    page = show<FitnessRoutinesPage>(u"/life/fitness/routines"_s);
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::editor; }));
    EXPECT_EQ(page->editor()->titleField()->text(), u"بالاتنه B"_s);
    restart();
    page = show<FitnessRoutinesPage>(u"/life/fitness/routines"_s);
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::editor; }));
    EXPECT_EQ(page->editor()->titleField()->text(), u"بالاتنه B"_s);
    EXPECT_EQ(page->editor()->saveButton()->label(), u"ذخیره تغییرات"_s);

    // Back to the list without the edit; the card's start replaces the screen with the workout.
    page->cancelButton()->click();
    ASSERT_TRUE(settleUntil([&] { return page->body() == FitnessRoutinesPage::Body::list; }));
    page->list()->buildVisibleRows();
    card = findIn<RoutineCard>(page->list()->builtRow(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->routine().title, u"بالاتنه"_s);
    card->startButton()->click();
    ASSERT_TRUE(settleUntil([&] { return lastPath() == u"/life/fitness/workout"_s; }));
    EXPECT_EQ(navigator.calls.back().operation, u"replace"_s);
    // Whose route shows the real workout screen.
    EXPECT_EQ(findIn<PlaceholderPage>(open(u"/life/fitness/workout"_s)), nullptr);
}

} // namespace
} // namespace vevuvi
