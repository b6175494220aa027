// Medications in the running program: the configured container, a store in a temporary folder
// and a signed-in account. The life hub's tile opens the real page; one dose log is what the
// page, the widget action and the cycle tracker read; a dose marked before a termination signal
// is there at the next start; a sign-out leaves no medication reminder pending.
#include "life_hub_row.h"
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/medications/domain/local_medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/domain/toggle_medication_performer.h"
#include "features/medications/presentation/medications_cubit.h"
#include "features/medications/ui/medications_page.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::wait;

// Takes a medication plan from the page to the store and reads the result back through the other
// parts that use it: the widget action, the cycle tracker's port, the account hook and a second
// page. SetUp initializes notifications and activates the account before a test opens a page. The
// restart scenario is split over two processes: the child test marks a dose in the folder named by
// this environment variable, and the parent test then opens the same folder and looks for the
// dose.
const char *const kFolderVariable = "VEVUVI_MEDICATIONS_PROGRAM_FOLDER";

class MedicationsInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Both steps are waited for, in this order, so a reminder planned by a test meets an
        // initialized notification service and an active account.
        wait(container.get<NotificationService>()->initialize());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }

    void TearDown() override
    {
        shell.reset();
        // Only the tile test sets navigation. TearDown also runs when the child test has skipped
        // in its SetUp, and there it is null too.
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    DateTime today() const
    {
        // Converted to local time before the date is taken, because the two dates can differ: at
        // UTC+03:30 an instant of 22:30 UTC already belongs to the next day, 02:00. The result is
        // local midnight of the clock's day.
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day());
    }

    // The page of the route, its machine loaded.
    MedicationsPage *openPage()
    {
        auto *page = findIn<MedicationsPage>(open(u"/life/medications"_s));
        if (page) {
            // The result of the wait is not returned: null from openPage means that the route
            // showed no medications page, while a page whose loading timed out is still handed
            // back.
            testing::pumpUntil([&] { return page->cubit()->state().status == MedicationsStatus::ready; });
        }
        return page;
    }

    // "Vitamin D" every day at 09:00 from today, saved through the page's machine.
    static void addDaily(MedicationsCubit &cubit, const DateTime &start, MedicationReminderMode mode)
    {
        MedicationDraft draft{.name = u"Vitamin D"_s,
                              .form = MedicationForm::tablet,
                              .doseUnit = u"قرص"_s,
                              .startDate = start,
                              .times = {{9, 0}}};
        // A fatal assertion leaves only the function it stands in, so after a failed save the
        // calling test goes on to its own next check.
        ASSERT_TRUE(wait(cubit.saveDraft(draft, std::nullopt, mode)));
    }

    QList<NotificationPayload> pendingMedicationReminders() const
    {
        // Other features may schedule notifications too, so entries are kept by the entity type in
        // their payload. An entry whose payload does not decode is passed over.
        QList<NotificationPayload> found;
        for (const auto &entry : notifications->scheduled) {
            const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
            if (payload && payload->entityType() == LocalMedicationReminderCoordinator::entityType)
                found.append(*payload);
        }
        return found;
    }

    const AccountHook &medicationsHook()
    {
        for (const AccountHook &hook : AccountHooks::of(container)->hooks()) {
            if (hook.featureId == u"medications"_s)
                return hook;
        }
        // The function returns a reference and so has no null to give back. The exception makes
        // the test fail with a clear message.
        throw std::logic_error("no medications hook");
    }

    // Stays null in the tests that do not navigate.
    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
};

TEST_F(MedicationsInTheProgramTest, TheLifeHubsTileOpensTheRealPage)
{
    navigation = container.get<NavigationService>();
    // Attached before the tile is clicked, so the push is recorded. The page itself is opened
    // further down from the recorded path.
    navigation->navigatorKey()->attach(&navigator);
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    // Medications are off for a new account: switched on as a user would.
    const auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    features->add(FeatureToggleRequested{.featureId = u"medications"_s, .enabled = true});
    // The switch reaches the hub through the bloc, so the row may come later than this call. The
    // helper selects the life destination and polls until the row can be clicked.
    QWidget *tile = testing::lifeHubRow(main, u"medications"_s);
    ASSERT_NE(tile, nullptr);
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().operation, u"push"_s);
    ASSERT_EQ(navigator.calls.back().path, u"/life/medications"_s);

    QWidget *opened = open(navigator.calls.back().path);
    EXPECT_EQ(findIn<PlaceholderPage>(opened), nullptr);
    auto *page = findIn<MedicationsPage>(opened);
    ASSERT_NE(page, nullptr);
    // The opened widget may itself be the page, which findChildren does not report, so it is
    // counted separately.
    EXPECT_EQ(opened->findChildren<MedicationsPage *>().size() + (qobject_cast<MedicationsPage *>(opened) ? 1 : 0), 1)
        << "one page on one machine";
    // No plan has been added for this account, so the page must settle on its empty body.
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == MedicationsPage::Body::empty; }));

    // A second visit gets its own machine over the same store.
    auto *second = openPage();
    ASSERT_NE(second, nullptr);
    // The first page is still read here, so it has to stay alive while the second one is open.
    EXPECT_NE(second->cubit(), page->cubit());
}

TEST_F(MedicationsInTheProgramTest, ThePageTheWidgetActionAndTheCycleTrackerReadOneDoseLog)
{
    MedicationsPage *page = openPage();
    ASSERT_NE(page, nullptr);
    // Reminders are off because this test is only about the dose log.
    addDaily(*page->cubit(), today(), MedicationReminderMode::off);
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == MedicationsPage::Body::list; }));
    const MedicationPlan plan = page->cubit()->state().activePlans().first();
    // The id is computed from the schedule, the day and the time, so {9, 0} must equal the time
    // given in addDaily. With another time the row below would not be found.
    const QString occurrenceId = MedicationScheduleResolver::occurrenceIdFor(plan.schedule.id(), today(), {9, 0});

    auto *row = page->findChild<QWidget *>(u"medicationOccurrence:"_s + occurrenceId);
    ASSERT_NE(row, nullptr);
    // Searched from the row and not from the page, so the button belongs to this occurrence even
    // if other rows have one of the same name.
    auto *taken = row->findChild<AppButton *>(u"medicationTaken"_s);
    ASSERT_NE(taken, nullptr);
    taken->click();
    // The click returns before the log is in the cubit's state, so the state is polled.
    ASSERT_TRUE(testing::pumpUntil([&] { return page->cubit()->state().logForOccurrence(occurrenceId).has_value(); }));
    EXPECT_EQ(page->cubit()->state().logForOccurrence(occurrenceId)->status, MedicationDoseStatus::taken);

    const HomeWidgetActionPerformers::Entry *entry =
        homeWidgetActionPerformers(container)->find(u"toggle_medication"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->performer, nullptr);
    // The performer is called directly with the occurrence id the page used. That it refuses is
    // the proof: it can only answer that the dose is already logged if it reads the log the page
    // wrote.
    const HomeWidgetActionResult result = wait(entry->performer->perform(
        HomeWidgetActionPayload{u"toggle_medication"_s, occurrenceId, u"u1"_s, u"medications"_s}, [] { return true; }));
    EXPECT_FALSE(result.performed) << "the widget sees the dose taken";
    EXPECT_EQ(result.message, ToggleMedicationPerformer::alreadyLoggedMessage);
    // Despite its name, the toggle must not take back a dose that is already marked.
    EXPECT_EQ(page->cubit()->state().logForOccurrence(occurrenceId)->status, MedicationDoseStatus::taken);

    // The port is asked by day and medication, not by occurrence id. The plan has one dose a day,
    // so there is just one that the answer can be about.
    const std::optional<CyclePillDoseSnapshot> pill =
        wait(container.get<CycleMedicationSyncPort>()->loadContraceptivePillDose(today(), plan.medication.id));
    ASSERT_TRUE(pill.has_value());
    EXPECT_EQ(pill->status, CyclePillDoseStatus::taken);

    // A fresh visit reads it from the store too.
    MedicationsPage *again = openPage();
    ASSERT_NE(again, nullptr);
    // The log was made through the first page's cubit. A new page can only know it by loading it.
    EXPECT_TRUE(again->cubit()->state().logForOccurrence(occurrenceId).has_value());
}

TEST_F(MedicationsInTheProgramTest, ASignOutLeavesNoMedicationReminderPending)
{
    MedicationsPage *page = openPage();
    ASSERT_NE(page, nullptr);
    addDaily(*page->cubit(), today(), MedicationReminderMode::notification);
    EXPECT_EQ(page->cubit()->state().reminderSettingsFor(page->cubit()->state().plans.first().medication.id).mode,
              MedicationReminderMode::notification);
    // Checked first because an empty list after the hook would prove nothing if no reminder had
    // ever been planned. There is no further wait, so the reminders must be scheduled by the time
    // saveDraft completes.
    ASSERT_FALSE(pendingMedicationReminders().isEmpty()) << "the save planned the reminders";

    // Runs this feature's hook alone and not a whole sign-out, so it must be this hook that clears
    // the reminders.
    wait(medicationsHook().deactivate());
    EXPECT_TRUE(pendingMedicationReminders().isEmpty());
}

// Run by the test below in a child process: marks today's dose through the page and runs until
// a termination signal ends it as the program ends.
class MedicationsChildTest : public MedicationsInTheProgramTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the program starts on the parent's folder.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        // An unset variable reads as empty. The skip returns at once, so in an ordinary run of the
        // suite no program is started for this test.
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ADoseMarkedBeforeATerminationSignal_IsThereAtTheNextStart";
        MedicationsInTheProgramTest::SetUp();
    }
};

TEST_F(MedicationsChildTest, Child)
{
    MedicationsPage *page = openPage();
    ASSERT_NE(page, nullptr);
    addDaily(*page->cubit(), today(), MedicationReminderMode::off);
    const MedicationDoseOccurrence dose = page->cubit()->state().occurrences.first();
    // Waited for before the parent is told to go on, so the child is not ended in the middle of
    // marking the dose.
    ASSERT_TRUE(wait(page->cubit()->setDoseStatus(dose, MedicationDoseStatus::taken)));
    // The id depends on a schedule created in this process, so it is handed to the parent, which
    // could not work it out beforehand.
    testing::runUntilTerminated(*secrets, dose.id);
}

// Derives from the common fixture and not from the child's, whose SetUp would skip this test as
// well.
class MedicationsRestartTest : public MedicationsInTheProgramTest {
protected:
    void SetUp() override
    {
        // The name must match the child's class and test exactly, so renaming either means
        // changing it here. The child has ended before this process opens the folder, so the two
        // do not use the store at once. secrets is used ahead of the base SetUp and therefore has
        // to exist from the fixture's construction.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"MedicationsChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &occurrenceId));
        storeFolder = folder.path();
        MedicationsInTheProgramTest::SetUp();
    }

    // Removed from disk when the fixture is destroyed, which is after TearDown has run.
    QTemporaryDir folder;
    QString occurrenceId;
};

TEST_F(MedicationsRestartTest, ADoseMarkedBeforeATerminationSignal_IsThereAtTheNextStart)
{
    // An empty id would mean that the child handed nothing over, and the lookup below would then
    // fail for a misleading reason.
    ASSERT_FALSE(occurrenceId.isEmpty());
    MedicationsPage *page = openPage();
    ASSERT_NE(page, nullptr);
    const std::optional<MedicationDoseLog> log = page->cubit()->state().logForOccurrence(occurrenceId);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->status, MedicationDoseStatus::taken);
    // The child saved one plan, and the restart must neither lose nor duplicate it.
    EXPECT_EQ(page->cubit()->state().plans.size(), 1);
}

} // namespace
} // namespace vevuvi
