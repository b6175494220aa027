// The cycle tracker's screens on the configured container of the running program over a
// temporary store, signed in: quick add's "پریود" opens the real entry page, the owner card
// the home behind the tracker's gate (or its lock screen), the visit's machine stores a period
// start and takes it back, and an account switch during a held medication step writes nothing.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/design_system/buttons/app_button.h"
#include "features/cycle_tracker/domain/cycle_labels.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/cycle_tracker/ui/cycle_overview_cards.h"
#include "features/cycle_tracker/ui/cycle_overview_page.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_ring.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "support/quick_add_recorder.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The medications side, with its catalogue step held until the test lets it go.
class HeldCycleMedications final : public CycleMedicationSyncPort {
public:
    // Apart from ensureCatalogEntries(), the methods finish at once with a fixed or empty answer,
    // so the catalogue step is the one place where a save can be held up.
    QCoro::Task<CyclePillMedicationSyncResult> syncContraceptivePill(CycleContraceptivePillPlan) override
    {
        co_return CyclePillMedicationSyncResult{u"pill"_s, true};
    }
    QCoro::Task<void> stopContraceptivePill(QString) override { co_return; }
    QCoro::Task<std::optional<CyclePillDoseSnapshot>> loadContraceptivePillDose(DateTime, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> setContraceptivePillDoseStatus(DateTime, QString, CyclePillDoseStatus) override { co_return; }
    QCoro::Task<bool> snoozeContraceptivePillDose(DateTime, QString, int) override { co_return false; }
    QCoro::Task<QList<CycleMedicationOption>> loadActiveMedications() override
    {
        co_return QList<CycleMedicationOption>{};
    }
    QCoro::Task<void> ensureCatalogEntries(QStringList, DateTime) override
    {
        // Counted before the suspension, so a test can see that the save has reached this step
        // while it is still held there.
        ++held;
        // The coroutine awaits a local copy, which shares its state with the member: completing
        // release resumes it.
        const SharedFuture<void> wait = release;
        co_await wait;
    }

    SharedFuture<void> release;
    int held = 0;
};

class CycleScreensInTheProgramTest : public testing::ProgramFixture {
protected:
    // The fixture's start, over this test's authenticator and medications side.
    void SetUp() override
    {
        // Registered before configureDependencies(), so the container already holds this port
        // while everything else is configured over it.
        container.registerSingleton<CycleMedicationSyncPort>(medications);
        // ProgramFixture::SetUp is not called, so its start is repeated here with the test's own
        // authenticator. TearDown does call the base, so what is built here has to be what the
        // base expects to take down.
        ShellPlatform p = testing::fakePlatform(clock, timers, secrets, engine, dir.path());
        p.notificationFacility = notifications;
        p.authenticator = authenticator;
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1"_s, u"api.vevuvi.example"_s), container, p));
        registerApplicationPages(container);
        // The session belongs to a complete, active profile and is put into the state before the
        // scope is built from it, so the pages find a signed-in user from the start.
        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-u1"_s;
        session.user.id = u"u1"_s;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
        // Uses the same user id as the session above. No role is stored for the account, so the
        // entry page begins with its choice.
        wait(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }
    void TearDown() override
    {
        // Lets go of a save that a test may have left suspended, then gives it time to finish
        // while the container still exists. In the account switch test this is the second
        // completion of the same future.
        medications->release.complete();
        testing::runLoop(20);
        ProgramFixture::TearDown();
    }

    // Polls for up to 400 rounds of at most about 5 ms, some two seconds in all, and answers
    // whether the condition held at the end. The condition must bear being evaluated again after
    // it has come true.
    static bool until(const std::function<bool()> &condition)
    {
        for (int i = 0; i < 400 && !condition(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }

    // The tracker through quick add, the owner card chosen.
    CyclePrivacyGate *openAsOwner()
    {
        // The recorder only collects the pushed path, so the page is opened separately on that
        // same route. The expectations here are not fatal: a mismatch is reported and the helper
        // carries on.
        testing::QuickAddRecorder quickAdd;
        EXPECT_TRUE(quickAdd.run(container, u"cycle"_s));
        EXPECT_EQ(quickAdd.pushes, std::vector<QString>{u"/life/cycle"_s});
        QWidget *page = open(u"/life/cycle"_s);
        auto *entry = testing::findIn<PeriodEntryPage>(page);
        if (!entry || !until([&] { return entry->face() == PeriodEntryPage::Face::choice; }))
            return nullptr;
        // The face changes some time after the choice, so it is waited for. The gate returned is
        // not necessarily open yet; callers wait for it to open or to lock, whichever their test
        // is about.
        entry->select(PeriodExperienceRole::owner);
        if (!until([&] { return entry->face() == PeriodEntryPage::Face::owner; }))
            return nullptr;
        return testing::findIn<CyclePrivacyGate>(entry->current());
    }

    // Drops the time of day, so 14:35 on the 9th becomes the 9th.
    DateTime today() const
    {
        const DateTime now = clock->now();
        return DateTime::local(now.year(), now.month(), now.day());
    }

    std::shared_ptr<testing::FakeLocalAuthenticator> authenticator =
        std::make_shared<testing::FakeLocalAuthenticator>();
    std::shared_ptr<HeldCycleMedications> medications = std::make_shared<HeldCycleMedications>();
};

TEST_F(CycleScreensInTheProgramTest, QuickAddOpensTheEntryPage_TheOwnerCardTheHome_WhoseMachineStoresAndUndoes)
{
    CyclePrivacyGate *gate = openAsOwner();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(until([&] { return gate->isOpen(); }));
    auto *home = testing::findIn<CycleOwnerHomePage>(gate->child());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selected(), CycleSection::today);
    // A section is built when it is first needed, so the calendar must not exist while today is
    // the one selected.
    EXPECT_FALSE(home->isBuilt(CycleSection::calendar));
    // The lock is off in default settings, so the gate must open without asking the authenticator.
    EXPECT_EQ(authenticator->prompts, 0);

    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    ASSERT_TRUE(until([&] { return machine->state().status == CycleTrackingStatus::ready; }));
    machine->add(CyclePeriodStartRequested{today()});
    // Also waits for the machine to be idle, so the repository is read after the write and not
    // during it.
    ASSERT_TRUE(until([&] { return machine->state().cycles.size() == 1 && !machine->state().isBusy(); }));
    EXPECT_TRUE(machine->state().undoSnapshot.has_value());
    // Machine and repository are compared at both stages, since an undo that cleared the shown
    // state alone would leave the period in the store.
    EXPECT_EQ(wait(container.get<CycleRepository>()->getCycles(u"u1"_s)).size(), 1);

    machine->add(CycleTrackingUndoRequested{});
    ASSERT_TRUE(until([&] { return machine->state().cycles.isEmpty() && !machine->state().isBusy(); }));
    EXPECT_TRUE(wait(container.get<CycleRepository>()->getCycles(u"u1"_s)).isEmpty());

    // The next visit goes straight to the owner's screens.
    auto *again = testing::findIn<PeriodEntryPage>(open(u"/life/cycle"_s));
    // The choice made in openAsOwner() was stored, so this new page needs no selection before it
    // shows the owner's face.
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(until([&] { return again->face() == PeriodEntryPage::Face::owner; }));
}

TEST_F(CycleScreensInTheProgramTest, TheOverviewStartsAPeriodOnTheRing_UndoesIt_AndSummarisesASavedDay)
{
    CyclePrivacyGate *gate = openAsOwner();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(until([&] { return gate->isOpen(); }));
    auto *home = testing::findIn<CycleOwnerHomePage>(gate->child());
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    ASSERT_TRUE(until([&] { return machine->state().status == CycleTrackingStatus::ready; }));
    auto *section = qobject_cast<CycleSectionPage *>(home->sectionPage(CycleSection::today));
    ASSERT_NE(section, nullptr);
    CycleOverviewPage *overview = section->overview();
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(overview->ring(), nullptr);
    // With no period recorded there is no cycle day to count, and the ring shows a dash in place
    // of a number.
    EXPECT_EQ(overview->ring()->numberText(), u"—"_s);

    ASSERT_NE(overview->quickActions()->periodButton(), nullptr);
    EXPECT_EQ(overview->quickActions()->periodButton()->label(), u"پریودم شروع شد"_s);
    overview->quickActions()->periodButton()->click();
    ASSERT_TRUE(until([&] { return machine->state().cycles.size() == 1 && !machine->state().isBusy(); }));
    // A Persian one: the period was started today, and its first day counts as day 1 and not as 0.
    EXPECT_EQ(overview->ring()->numberText(), u"۱"_s);
    EXPECT_TRUE(overview->ring()->showsBleedingLabel());
    // The same button now offers the opposite step, which shows that the overview redraws from the
    // machine's new state.
    EXPECT_EQ(overview->quickActions()->periodButton()->label(), u"پریودم تمام شد"_s);

    machine->add(CycleTrackingUndoRequested{});
    ASSERT_TRUE(until([&] { return machine->state().cycles.isEmpty() && !machine->state().isBusy(); }));
    // The undo went to the machine and not through the page, yet the ring has to return to its
    // dash.
    EXPECT_EQ(overview->ring()->numberText(), u"—"_s);

    // A saved day with a note shows its chips; the note's text is not one of them.
    CycleDayObservations seen;
    seen.moodTags = {CycleMoodTag::calm};
    seen.note = u"یادداشت خصوصی من"_s;
    machine->add(CycleDayTrackingSubmitted{CycleDayInput(seen)});
    ASSERT_TRUE(until([&] { return machine->state().dayLog.has_value() && !machine->state().isBusy(); }));
    // The whole list is compared, so the note may add its label and nothing more. A chip holding
    // the note's text would make the lists differ.
    EXPECT_EQ(cycleSummaryChipsOf(*machine->state().dayLog),
              (QStringList{u"خلق: "_s + CycleLabels::mood(CycleMoodTag::calm), u"یادداشت"_s}));
    EXPECT_TRUE(overview->shownItems().contains(u"cycle-today-summary"_s));
    ASSERT_TRUE(overview->fullLogButton()->isEnabled());
}

TEST_F(CycleScreensInTheProgramTest, AStoredRoleOtherThanItsExactName_ShowsTheChoice)
{
    // Written straight into the preferences box, past the page that normally stores the role. The
    // name differs from the accepted one only in its capital letter, so this checks that the
    // comparison is exact.
    container.get<AppDatabase>()->put(QString::fromUtf16(DatabaseBoxes::preferences),
                                      Value(u"period_experience_role_v1:u1"_s), Value(u"Owner"_s), true);
    auto *entry = testing::findIn<PeriodEntryPage>(open(u"/life/cycle"_s));
    ASSERT_NE(entry, nullptr);
    // The face is judged after loading has ended, when the stored value has been read.
    ASSERT_TRUE(until([&] { return !entry->isLoading(); }));
    EXPECT_EQ(entry->face(), PeriodEntryPage::Face::choice);
    // An unknown role counts as no role at all: the user is asked again and sees no error.
    EXPECT_FALSE(entry->hasError());
}

TEST_F(CycleScreensInTheProgramTest, WithTheTrackersLockOn_TheOwnerCardShowsTheLockScreen)
{
    CycleSettings settings = wait(container.get<GetCycleSettings>()->call(u"u1"_s));
    settings = settings.copyWith({.biometricLockEnabled = true});
    // The lock is stored before the tracker is first opened, so the gate meets it on this visit.
    wait(container.get<SaveCycleSettings>()->call(settings));
    // The system prompt is answered with a refusal, so the gate must stay shut.
    authenticator->answer = false;

    CyclePrivacyGate *gate = openAsOwner();
    ASSERT_NE(gate, nullptr);
    // One prompt without any tap: the gate asks by itself when it appears. The face alone would
    // not show that, since it is locked before the answer too.
    ASSERT_TRUE(until([&] { return gate->face() == CyclePrivacyGate::Face::locked && authenticator->prompts == 1; }));
    // The refusal still has to come back. The result is ignored because this merely lets the
    // attempt finish before the face is checked again.
    until([&] { return !gate->isAuthenticating(); });
    EXPECT_EQ(gate->face(), CyclePrivacyGate::Face::locked);
    // The home must not even be built behind the lock, so there is nothing of the tracker's
    // content to reach.
    EXPECT_EQ(gate->child(), nullptr);
    // No biometric is enrolled here: the system's password prompt.
    EXPECT_FALSE(authenticator->lastBiometricOnly);
}

TEST_F(CycleScreensInTheProgramTest, AnAccountSwitchDuringAHeldMedicationStep_WritesNothing)
{
    CyclePrivacyGate *gate = openAsOwner();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(until([&] { return gate->isOpen(); }));
    const std::shared_ptr<CycleTrackingMachine> machine = testing::findIn<CycleOwnerHomePage>(gate->child())->machine();
    ASSERT_TRUE(until([&] { return machine->state().status == CycleTrackingStatus::ready; }));

    CycleDayObservations observations;
    // A medication in the log is what leads the save through the catalogue step, where it can be
    // held.
    observations.medications = {u"ibuprofen-test"_s};
    machine->add(CycleDayTrackingSubmitted{CycleDayInput(observations)});
    // From here the save is suspended in the medications port, with its day log not yet written.
    ASSERT_TRUE(until([&] { return medications->held == 1; }));

    // Switches the account while the save is still waiting. The activation has to close the first
    // account's machine by the time it completes.
    wait(container.get<AccountDataIsolationManager>()->activateAccount(u"u2"_s));
    EXPECT_TRUE(machine->isClosed());
    // Resumes the old save after the switch; the loop then gives it the chance to write, without
    // which the empty results below would prove nothing.
    medications->release.complete();
    testing::runLoop(20);
    // Both accounts are checked: the resumed save may neither write for the user who left nor put
    // her log under the new one.
    EXPECT_TRUE(wait(container.get<CycleRepository>()->getDayLogs(u"u1"_s)).isEmpty());
    EXPECT_TRUE(wait(container.get<CycleRepository>()->getDayLogs(u"u2"_s)).isEmpty());
}

} // namespace
} // namespace vevuvi
