// The advanced settings page: the mode chips, the pregnancy dates kept on the page until sent,
// the contraception change carrying the page's two dates, the pill branch's buttons and notes,
// and the wearable card that never reacts.
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/ui/cycle_entry_row.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroFuture>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Expected in every pill case below, and always as the last note, after any note about the plan
// itself.
const QString kGeneralPillNote =
    u"تارنل برنامه‌ای را که خودت ثبت می‌کنی دنبال می‌کند و درباره تغییر دوز یا جبران قرص فراموش‌شده توصیه پزشکی نمی‌دهد."_s;
// Expected only for a plan whose end date has passed. A plan that was stopped early does not show
// it.
const QString kEndedPillNote = u"این برنامه پایان یافته و تاریخچه آن حفظ شده است."_s;

// A plan that is running on the tests' day, 15 June 2025. The change is applied after the
// defaults, so a test can override any of them.
CycleContraceptivePillPlan advancedPlan(const std::function<void(CycleContraceptivePillPlan::Fields &)> &change = {})
{
    CycleContraceptivePillPlan::Fields fields;
    fields.displayName = u"LD"_s;
    fields.startedOn = DateTime::local(2025, 6, 1);
    fields.reminderHour = 21;
    // Calling an empty std::function throws, so the default argument has to be skipped.
    if (change)
        change(fields);
    return CycleContraceptivePillPlan(fields);
}

class CycleAdvancedSettingsPageTest : public ::testing::Test {
protected:
    // Lets work still queued by a page run before the members go. The machine is destroyed only
    // after this body, so that work can still reach it.
    ~CycleAdvancedSettingsPageTest() override { testing::pumpTurns(5, 5); }

    // Edits a copy of the loaded state's settings and leaves the rest alone. The profile is
    // replaced only when a mode is given; otherwise the one from the loaded state stays.
    CycleTrackingState stateWith(const std::function<void(CycleSettings::Fields &)> &change,
                                 std::optional<CycleTrackingMode> mode = std::nullopt)
    {
        CycleTrackingState state = loadedCycleState(false);
        CycleSettings::Fields fields = state.settings->fields();
        if (change)
            change(fields);
        state.settings = CycleSettings(fields);
        if (mode)
            state.profile = CycleProfile({.id = u"u1"_s, .userId = u"u1"_s, .mode = *mode});
        return state;
    }
    // Waits for an event and returns the newest one as type E; std::get throws if it is of another
    // type. The wait ends as soon as the list is not empty, so a test must clear the events before
    // waiting for a second one. The reference points into that list and is invalid after clearing.
    template <typename E>
    const E &sentLast()
    {
        testing::pumpUntil([&] { return !machine->events.empty(); });
        return std::get<E>(machine->events.back());
    }

    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
};

TEST_F(CycleAdvancedSettingsPageTest, PregnancyChip_FillsTodayAndSendsNothing_TheButtonSends)
{
    machine->set(stateWith({}));
    CycleAdvancedSettingsPage page(machine);
    // Without a start date there is nothing to send, so the button is disabled. The way back to
    // tracking does not exist outside pregnancy mode.
    EXPECT_FALSE(page.pregnancyButton()->isEnabled());
    EXPECT_EQ(page.pregnancyButton()->label(), u"فعال‌کردن حالت بارداری"_s);
    EXPECT_EQ(page.backToTrackingButton(), nullptr);
    // The start offers no day after today, the due date none before it.
    EXPECT_EQ(page.pregnancyStartPicker()->value(), std::nullopt);

    // The chip only fills the start picker with today. Pumping the event loop before the check
    // gives an unwanted event time to show up.
    page.modeChip(CycleTrackingMode::pregnancy)->click();
    testing::pumpTurns(5, 5);
    EXPECT_TRUE(machine->events.empty());
    ASSERT_TRUE(page.pregnancyStartPicker()->value().has_value());
    EXPECT_EQ(*page.pregnancyStartPicker()->value(), DateTime::local(2025, 6, 15));
    ASSERT_TRUE(page.pregnancyButton()->isEnabled());

    // Only the button sends the dates. The due date was never chosen, so it goes out empty instead
    // of being worked out from the start.
    page.pregnancyButton()->click();
    const auto &sent = sentLast<CyclePregnancyDatesChanged>();
    EXPECT_EQ(sent.pregnancyStartedOn, DateTime::local(2025, 6, 15));
    EXPECT_EQ(sent.estimatedDueDate, std::nullopt);

    // The events are cleared so that the next sentLast() waits for the new one. The page stays
    // open and must change its label and add the back button from the new state alone.
    machine->events.clear();
    machine->set(stateWith({}, CycleTrackingMode::pregnancy));
    EXPECT_EQ(page.pregnancyButton()->label(), u"ذخیره اطلاعات بارداری"_s);
    ASSERT_NE(page.backToTrackingButton(), nullptr);
    page.backToTrackingButton()->click();
    EXPECT_EQ(sentLast<CycleModeChanged>().mode, CycleTrackingMode::cycleTracking);
}

TEST_F(CycleAdvancedSettingsPageTest, TheSelectedChipSendsItsModeAgain)
{
    machine->set(stateWith({}, CycleTrackingMode::perimenopause));
    CycleAdvancedSettingsPage page(machine);
    EXPECT_TRUE(page.modeChip(CycleTrackingMode::perimenopause)->isSelected());
    // A click on the chip that is already selected is not swallowed: it sends its mode again, and
    // exactly once.
    page.modeChip(CycleTrackingMode::perimenopause)->click();
    EXPECT_EQ(sentLast<CycleModeChanged>().mode, CycleTrackingMode::perimenopause);
    EXPECT_EQ(machine->events.size(), 1u);
}

TEST_F(CycleAdvancedSettingsPageTest, MethodChange_CarriesTheDatesCopiedAtTheFirstBuild)
{
    const DateTime start = DateTime::local(2025, 1, 10);
    const DateTime next = DateTime::local(2025, 9, 1);
    // The first state has both dates, and the page copies them when it is built. The second state
    // below leaves them out.
    machine->set(stateWith([&](CycleSettings::Fields &f) {
        f.contraceptionMethod = CycleContraceptionMethod::copperIud;
        f.contraceptionStartedOn = start;
        f.nextContraceptionActionDate = next;
        f.contraceptionReminderEnabled = true;
        f.contraceptionReminderHour = 8;
    }));
    CycleAdvancedSettingsPage page(machine);
    // A later state with other dates does not overwrite the page's copies.
    machine->set(stateWith([&](CycleSettings::Fields &f) {
        f.contraceptionMethod = CycleContraceptionMethod::copperIud;
        f.contraceptionReminderEnabled = true;
        f.contraceptionReminderHour = 8;
    }));
    // Setting the index from code does not make a QComboBox emit activated, which stands for a
    // user's choice, so the test emits it by hand.
    auto *combo = page.methodDropdown()->comboBox();
    const int ring = 8; // declared order
    combo->setCurrentIndex(ring);
    Q_EMIT combo->activated(ring);
    // The change carries 10 January and 1 September from the page's copies, although the machine's
    // current state has neither date.
    const auto &sent = sentLast<CycleContraceptionSettingsChanged>();
    EXPECT_EQ(sent.method, CycleContraceptionMethod::ring);
    EXPECT_EQ(sent.startedOn, start);
    EXPECT_EQ(sent.nextActionDate, next);
    EXPECT_TRUE(sent.reminderEnabled);
    EXPECT_EQ(sent.reminderHour, 8);
}

TEST_F(CycleAdvancedSettingsPageTest, ReminderSwitch_OffWithoutANextDate_ClearingDisablesItAgain)
{
    // The reminder needs a next action date to be usable, so the state starts with both. Hour 8
    // and minute 5 check that the time is padded to two digits each.
    machine->set(stateWith([](CycleSettings::Fields &f) {
        f.contraceptionMethod = CycleContraceptionMethod::implant;
        f.contraceptionReminderEnabled = true;
        f.nextContraceptionActionDate = DateTime::local(2025, 8, 1);
        f.contraceptionReminderHour = 8;
        f.contraceptionReminderMinute = 5;
    }));
    CycleAdvancedSettingsPage page(machine);
    ASSERT_NE(page.reminderSwitch(), nullptr);
    EXPECT_TRUE(page.reminderSwitch()->isEnabled());
    // The reminder's time is an entry with the padded time at its end.
    ASSERT_NE(page.reminderTimeEntry(), nullptr);
    ASSERT_NE(page.reminderTimeEntry()->endText(), nullptr);
    EXPECT_EQ(page.reminderTimeEntry()->endText()->text(), u"۰۸:۰۵"_s);
    EXPECT_EQ(page.reminderSubtitle(), u"در تاریخ انتخاب‌شده یادآوری می‌شود."_s);

    ASSERT_NE(page.nextActionPicker()->clearButton(), nullptr);
    // Clearing the date sends the settings at once, with the method kept and the next date empty.
    page.nextActionPicker()->clearButton()->click();
    const auto &sent = sentLast<CycleContraceptionSettingsChanged>();
    EXPECT_EQ(sent.nextActionDate, std::nullopt);
    EXPECT_EQ(sent.method, CycleContraceptionMethod::implant);
    testing::pumpTurns(5, 5);
    // Only the use of the switch is locked. It stays checked, so the reminder choice is not lost
    // with the date, and the subtitle now asks for a date first.
    EXPECT_FALSE(page.reminderSwitch()->isEnabled());
    EXPECT_TRUE(page.reminderSwitch()->isChecked());
    EXPECT_EQ(page.reminderSubtitle(), u"ابتدا تاریخ اقدام بعدی را تعیین کنید."_s);
}

TEST_F(CycleAdvancedSettingsPageTest, PillBranch_ButtonsAndNotesByThePlansDay)
{
    const QString ended = u"این برنامه امروز تمام شد"_s;
    const QString stopped = u"مصرف قرص را متوقف کردم"_s;
    // The buttons flag covers the two buttons that finish or stop a plan, which must appear or be
    // missing together. The notes are compared in order.
    struct Case {
        const char *name;
        std::optional<CycleContraceptivePillPlan> plan;
        bool buttons;
        QStringList notes;
    };
    const QString noPlanNote =
        u"برای قرص، برنامه مصرف را یک‌بار ثبت کن. یادآوری روزانه از بخش دارو و آلارم مرکزی تارنل انجام می‌شود تا یادآوری تکراری ساخته نشود."_s;
    // Today is 15 June 2025. The active plan began on 1 June, the future one begins on 1 July, and
    // the other two were stopped or ended on 10 June, so only the active one offers the buttons.
    const std::vector<Case> cases{
        {"no plan", std::nullopt, false, {noPlanNote, kGeneralPillNote}},
        {"active", advancedPlan(), true, {kGeneralPillNote}},
        {"future start",
         advancedPlan([](auto &f) { f.startedOn = DateTime::local(2025, 7, 1); }),
         false,
         {kGeneralPillNote}},
        {"stopped",
         advancedPlan([](auto &f) { f.stoppedOn = DateTime::local(2025, 6, 10); }),
         false,
         {kGeneralPillNote}},
        {"ended",
         advancedPlan([](auto &f) { f.endsOn = DateTime::local(2025, 6, 10); }),
         false,
         {kEndedPillNote, kGeneralPillNote}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The active case leaves a stop event behind, which must not be taken for one sent by a
        // later case.
        machine->events.clear();
        machine->set(stateWith([&](CycleSettings::Fields &f) {
            f.contraceptionMethod = CycleContraceptionMethod::combinedPill;
            f.pillPlan = c.plan;
        }));
        CycleAdvancedSettingsPage page(machine);
        EXPECT_EQ(page.notes(), c.notes);
        // A button is looked up by its label and is null when the page does not show it.
        EXPECT_EQ(page.pillButton(ended) != nullptr, c.buttons);
        EXPECT_EQ(page.pillButton(stopped) != nullptr, c.buttons);
        // This button is there in every case; only its label depends on whether a plan exists.
        EXPECT_NE(page.pillButton(c.plan ? u"ویرایش برنامه قرص"_s : u"تنظیم برنامه قرص"_s), nullptr);
        if (c.buttons) {
            // Stopping asks for no date and sends today.
            page.pillButton(stopped)->click();
            EXPECT_EQ(sentLast<CyclePillStopped>().date, DateTime::local(2025, 6, 15));
        }
    }
}

TEST_F(CycleAdvancedSettingsPageTest, PlanSummary)
{
    // The default plan reads as 21 active days and a 7-day gap, with the reminder at 21:00.
    EXPECT_EQ(CycleAdvancedSettingsPage::planSummary(advancedPlan()), u"۲۱ روز فعال + ۷ روز فاصله • ۲۱:۰۰"_s);
    // With placebo pills the 4 inactive days are named as inactive pills, not as a gap.
    EXPECT_EQ(CycleAdvancedSettingsPage::planSummary(advancedPlan([](auto &f) {
                  f.activeHormoneDays = 24;
                  f.inactiveDays = 4;
                  f.inactiveDayMode = CyclePillInactiveDayMode::placeboPills;
                  f.reminderHour = 8;
                  f.reminderMinute = 5;
              })),
              u"۲۴ روز فعال + ۴ روز قرص غیرفعال • ۰۸:۰۵"_s);
    // A continuous plan shows no day counts, even though 28 active days are set.
    EXPECT_EQ(CycleAdvancedSettingsPage::planSummary(advancedPlan([](auto &f) {
                  f.regimenKind = CyclePillRegimenKind::continuous;
                  f.activeHormoneDays = 28;
                  f.inactiveDays = 0;
              })),
              u"مصرف پیوسته • ۲۱:۰۰"_s);
}

TEST_F(CycleAdvancedSettingsPageTest, PillSetupResultIsSaved_ADismissedOneSendsNothing)
{
    machine->set(
        stateWith([](CycleSettings::Fields &f) { f.contraceptionMethod = CycleContraceptionMethod::combinedPill; }));
    // The setup function captures both by reference, so the test can read the request and change
    // the answer between clicks. They are declared before the page and so outlive it.
    std::optional<CyclePillSetupRequest> asked;
    std::optional<CycleContraceptivePillPlan> answer = advancedPlan();
    // Takes the place of the setup dialog: it records the request and returns the prepared answer,
    // where an empty one means the user dismissed it.
    CycleAdvancedSettingsPage page(
        machine,
        [&](QWidget *, CyclePillSetupRequest request) -> QCoro::Task<std::optional<CycleContraceptivePillPlan>> {
            asked = request;
            co_return answer;
        });
    page.pillButton(u"تنظیم برنامه قرص"_s)->click();
    EXPECT_EQ(sentLast<CyclePillPlanSaved>().plan, advancedPlan());
    ASSERT_TRUE(asked.has_value());
    // The request offers today as the start and passes on the method already chosen in the
    // settings.
    EXPECT_EQ(asked->defaultStart, DateTime::local(2025, 6, 15));
    EXPECT_EQ(asked->method, CycleContraceptionMethod::combinedPill);

    machine->events.clear();
    // The second click gets an empty answer. The events were cleared first, so anything found
    // after pumping would come from the dismissed setup.
    answer.reset();
    page.pillButton(u"تنظیم برنامه قرص"_s)->click();
    testing::pumpTurns(5, 5);
    EXPECT_TRUE(machine->events.empty());
}

TEST_F(CycleAdvancedSettingsPageTest, WearablesNeverReact_BusyKeepsOnlyThePickers)
{
    // The import flags are on in the state, so the controls are shown to be disabled even when
    // wearable import is stored as enabled.
    machine->set(stateWith([](CycleSettings::Fields &f) {
        f.wearableImportEnabled = true;
        f.importWearableSleep = true;
        f.contraceptionMethod = CycleContraceptionMethod::ring;
    }));
    CycleAdvancedSettingsPage page(machine);
    EXPECT_FALSE(page.wearableSwitch()->isEnabled());
    ASSERT_EQ(page.wearableChecks().size(), 2);
    for (QCheckBox *check : page.wearableChecks())
        EXPECT_FALSE(check->isEnabled());
    // The box still shows its stored value while it cannot be changed.
    EXPECT_TRUE(page.wearableChecks()[1]->isChecked());
    page.wearableSwitch()->click();
    testing::pumpTurns(5, 5);
    EXPECT_TRUE(machine->events.empty());

    // Copies the current state and changes only the status, so any control that becomes disabled
    // does so because of the running save.
    CycleTrackingState busy = machine->state();
    busy.status = CycleTrackingStatus::saving;
    machine->set(busy);
    EXPECT_FALSE(page.modeChip(CycleTrackingMode::cycleTracking)->isEnabled());
    EXPECT_FALSE(page.methodDropdown()->isEnabled());
    EXPECT_FALSE(page.pregnancyButton()->isEnabled());
    // Both start pickers stay usable during a save, unlike the chips, the dropdown and the
    // pregnancy button.
    EXPECT_TRUE(page.pregnancyStartPicker()->isEnabled());
    EXPECT_TRUE(page.contraceptionStartPicker()->isEnabled());
    // The time entry is shown for this method even without a next action date, but it is locked
    // during the save.
    ASSERT_NE(page.reminderTimeEntry(), nullptr);
    EXPECT_FALSE(page.reminderTimeEntry()->isEnabled());
}

} // namespace
} // namespace vevuvi
