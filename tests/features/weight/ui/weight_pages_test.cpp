// The weight tracker and history pages over a weight machine the test sets: the start, the
// bodies by state, the figures in kilograms and in pounds, the add through the entry sheet and
// its wait while saving, the messages, the columns, and the history's order, cards, edits and
// deletions.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/ltr_measurement.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/animated_weight_hero.h"
#include "features/water_weight/ui/weight_recent_history_card.h"
#include "features/water_weight/ui/weight_statistics_card.h"
#include "features/water_weight/ui/weight_summary_strip.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/pages/weight_tracker_page.h"
#include "features/weight/ui/sheets/weight_sheets.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Holds the state the test sets and records every event.
class SetWeightMachine final : public WeightBlocPort {
public:
    // Recording is all this does: no event changes the state. A test has to play the machine's
    // part itself and send the next state through set().
    void add(WeightEvent event) override { events.push_back(std::move(event)); }
    void set(WeightMachineState next) { emitState(std::move(next)); }
    std::vector<WeightEvent> events;
};

// The fake clock starts at this moment, and the newest entry made by readyWeights() gets the same
// time, so that entry counts as today's.
const DateTime weightPagesNow = DateTime::local(2025, 6, 15, 11, 0);

// Builds a ready state from weights given oldest first. Ids follow the position in the list (w0,
// w1, ...), so the highest id is the newest entry.
WeightMachineState readyWeights(const QList<double> &kgs, WeightUnit unit = WeightUnit::kilogram)
{
    WeightMachineState state;
    state.status = WeightStatus::ready;
    state.selectedDate = weightPagesNow;
    state.weightSettings.unit = unit;
    // The target range is part of the expected figures: the summary strip shows 65.0–70.0 in
    // kilograms and 143.3–154.3 in pounds.
    state.weightSettings.targetMinKg = 65;
    state.weightSettings.targetMaxKg = 70;
    const qsizetype n = kgs.size();
    // Entries stand one day apart and end at now. With three weights the offsets are 48, 24 and 0
    // hours, so w0 is two days old and w2 is today's. An empty list skips the loop and leaves a
    // ready state without entries.
    for (qsizetype i = 0; i < n; ++i)
        state.weightEntries.append(WeightEntry{u"w"_s + QString::number(i), kgs[i],
                                               weightPagesNow.subtract(std::chrono::hours(24 * (n - 1 - i))),
                                               HealthRecordSource::manual, std::nullopt});
    return state;
}

// Expected texts go through the same helper that lays out a measurement, so a comparison covers
// the whole string and not just the digits.
QString measured(const QString &digits, const QString &unit)
{
    return ltrMeasurement(digits, unit);
}

class WeightPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Motion is switched off before a page is built, so checks made right after a state change
        // see the final look. The fade test turns it on again for one of its rounds.
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
    }
    void TearDown() override
    {
        // Both settings are static and outlive the fixture. Without this reset the next test would
        // start with this test's controller and motion setting.
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    // Each call builds a new page without a parent over the one shared machine, and the caller
    // owns it. Pages from earlier calls that are still alive see later states too.
    std::unique_ptr<WeightTrackerPage> tracker(int width = 390)
    {
        auto page = std::make_unique<WeightTrackerPage>(machine, clock);
        page->setLayoutDirection(Qt::RightToLeft);
        page->resize(width, 900);
        page->show();
        testing::pumpTurns();
        return page;
    }
    // The root page in a page stack with overlays, for the sheets and dialogs.
    template <typename Page>
    Page *inStack(Page *page)
    {
        // The window is shown only after the root page is in place. The returned pointer is
        // borrowed for use in the test and must not be used after closeStack().
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        window->resize(800, 900);
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(800, 900);
        stack->setRoot(page);
        window->show();
        testing::pumpTurns();
        return page;
    }
    void closeStack()
    {
        // Overlays are dismissed first and the event turns run before the window goes, so a flow
        // still waiting on a sheet or dialog can end while its page exists. The stack pointer is
        // cleared last, which makes a second call harmless.
        if (stack)
            stack->host()->dismissAll();
        testing::pumpTurns();
        window.reset();
        stack = nullptr;
    }
    // Gives null both when the count is not exactly one and when the single event has another
    // type, so one null check covers both. The pointer leads into the events vector: clearing the
    // vector or adding to it makes the pointer invalid.
    template <typename Event>
    const Event *onlyEvent() const
    {
        return machine->events.size() == 1 ? std::get_if<Event>(&machine->events.front()) : nullptr;
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(weightPagesNow);
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<SetWeightMachine> machine = std::make_shared<SetWeightMachine>();
    // Declared after the clock, the machine and the feedback, so it is destroyed before them when
    // a failed ASSERT leaves a test without closeStack().
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
};

TEST_F(WeightPagesTest, TrackerStartsAnUnstartedMachineOnlyAndShowsItsBodyByState)
{
    auto page = tracker();
    // The machine still has its default state here, and building the page is what sends the start
    // event.
    ASSERT_NE(onlyEvent<WeightStarted>(), nullptr);
    EXPECT_EQ(page->body(), WeightTrackerPage::Body::loading);

    // This failure has no entries to fall back on, so the failure body takes the page. The last
    // part of the test repeats the status with one entry and gets the content instead.
    WeightMachineState failed;
    failed.status = WeightStatus::failure;
    failed.message = u"اطلاعات وزن بارگذاری نشد."_s;
    machine->set(failed);
    EXPECT_EQ(page->body(), WeightTrackerPage::Body::failure);

    machine->set(readyWeights({70}));
    EXPECT_EQ(page->body(), WeightTrackerPage::Body::content);
    // The second page meets a machine that is already ready. The count stays at the one event from
    // the first page, so opening a page again does not start a second load.
    auto again = tracker();
    EXPECT_EQ(machine->events.size(), 1u);

    // A failure with entries keeps the content.
    WeightMachineState failedWithEntries = readyWeights({70});
    failedWithEntries.status = WeightStatus::failure;
    machine->set(failedWithEntries);
    EXPECT_EQ(page->body(), WeightTrackerPage::Body::content);
}

// One list of weights is read in both units. In pounds 72 kg gives 158.7 and 70.5 kg gives 155.4.
// The average is (72 + 71.2 + 70.5) / 3 = 71.23 kg, shown as 71.2 kg or 157.0 lb.
TEST_F(WeightPagesTest, TheSamePageInKilogramsAndInPounds)
{
    struct Case {
        WeightUnit unit;
        QStringList strip;
        QString unitName;
        QString latest;
        QString average;
    };
    for (const Case &c : {Case{WeightUnit::kilogram,
                               {u"۷۲٫۰"_s, u"۷۰٫۵"_s, u"۶۵٫۰–۷۰٫۰"_s},
                               u"کیلوگرم"_s,
                               measured(u"۷۰٫۵"_s, u"kg"_s),
                               measured(u"۷۱٫۲"_s, u"kg"_s)},
                          Case{WeightUnit::pound,
                               {u"۱۵۸٫۷"_s, u"۱۵۵٫۴"_s, u"۱۴۳٫۳–۱۵۴٫۳"_s},
                               u"پوند"_s,
                               measured(u"۱۵۵٫۴"_s, u"lb"_s),
                               measured(u"۱۵۷٫۰"_s, u"lb"_s)}}) {
        // The state is set before the page is built, so each round checks what a new page takes
        // from the machine, not how an open page reacts to a change of unit.
        machine->set(readyWeights({72.0, 71.2, 70.5}, c.unit));
        auto page = tracker();
        EXPECT_EQ(page->summaryStrip()->values(), c.strip);
        EXPECT_EQ(page->summaryStrip()->captions().front(), c.unitName);
        EXPECT_EQ(page->hero()->number()->unitText()->text(), c.unitName);
        EXPECT_EQ(page->recentHistory()->rowTexts().front(), c.latest);
        EXPECT_EQ(page->statisticsCard()->averageText()->text(), c.average);
        EXPECT_TRUE(page->firstEntryHint()->isHidden());
    }
    // An empty but ready state is no failure: the page shows the hint for a first entry and the
    // recent list has no rows.
    machine->set(readyWeights({}));
    auto empty = tracker();
    EXPECT_FALSE(empty->firstEntryHint()->isHidden());
    EXPECT_TRUE(empty->recentHistory()->rowTexts().isEmpty());
}

TEST_F(WeightPagesTest, ColumnsStandSideBySideFrom1024)
{
    machine->set(readyWeights({70}));
    // 1023 and 1024 lie on the two sides of the breakpoint, so a shift by a single pixel fails one
    // of the checks. Each temporary page lives until its statement ends.
    EXPECT_FALSE(tracker(1023)->isSideBySide());
    EXPECT_TRUE(tracker(1024)->isSideBySide());
}

TEST_F(WeightPagesTest, AddSendsTheSheetsKilogramsAndWaitsWhileSaving)
{
    WeightMachineState state = readyWeights({70}, WeightUnit::pound);
    // Reminders are on only so that the button's tooltip has its active wording to check.
    state.weightSettings.remindersEnabled = true;
    machine->set(state);
    machine->events.clear();
    auto *page = inStack(new WeightTrackerPage(machine, clock));
    EXPECT_EQ(page->reminderButton()->toolTip(), u"یادآوری وزن فعال است"_s);
    // The press starts a flow that opens the sheet, so the event turns have to run before the
    // sheet can be found under the overlay host.
    page->addButton()->press();
    testing::pumpTurns();
    auto *sheet = stack->host()->findChild<WeightEntrySheet *>();
    ASSERT_NE(sheet, nullptr);
    // Typed in Persian digits and meant as pounds, because the settings use pounds. The event must
    // still carry kilograms: 160 lb is about 72.57 kg.
    sheet->weightField()->setText(u"۱۶۰"_s);
    ASSERT_TRUE(sheet->submit());
    testing::pumpTurns();
    const auto *added = onlyEvent<WeightEntryAdded>();
    ASSERT_NE(added, nullptr);
    // The tight tolerance shows that the converted weight is sent without rounding to the one
    // decimal used for display.
    EXPECT_NEAR(added->weightKg, unitToKilograms(160, WeightUnit::pound), 1e-9);
    EXPECT_EQ(added->source, HealthRecordSource::manual);

    // While a save runs the press opens nothing.
    state.status = WeightStatus::saving;
    machine->set(state);
    EXPECT_TRUE(page->addButton()->isSaving());
    // The submitted sheet may still exist as an object while it closes, so the count is compared
    // with the one taken before the press. It may fall but must not grow.
    const qsizetype sheets = stack->host()->findChildren<WeightEntrySheet *>().size();
    page->addButton()->press();
    testing::pumpTurns();
    EXPECT_LE(stack->host()->findChildren<WeightEntrySheet *>().size(), sheets);
    EXPECT_EQ(machine->events.size(), 1u);
    closeStack();
}

// Saving dims the add button to 72 %: over 150 ms, or at once without motion.
TEST_F(WeightPagesTest, TheAddButtonFadesWhileSavingThroughTheMotionPolicy)
{
    WeightMachineState state = readyWeights({70});
    machine->set(state);
    auto page = tracker();
    // A button without an opacity effect counts as fully opaque, so the checks hold whether the
    // effect is absent or set to 1.0.
    const auto shownOpacity = [&page] {
        const auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->addButton()->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    // The policy's lifecycle is pinned to active, so the fade does not depend on whether the test
    // application is really in the foreground.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    // Each round ends back at ready with full opacity, which is the starting point the next round
    // needs.
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        state.status = WeightStatus::saving;
        machine->set(state);
        // No animation time has passed yet. Without motion the dimmed value is already there,
        // while with motion the fade still stands at its start.
        EXPECT_DOUBLE_EQ(shownOpacity(), reduced ? 0.72 : 1.0);
        testing::advanceAnimations(std::chrono::milliseconds(100));
        // Halfway the fade is under way, unless there is no motion.
        if (!reduced) {
            EXPECT_GT(shownOpacity(), 0.72);
            EXPECT_LT(shownOpacity(), 1.0);
        }
        // Together with the first step this makes 200 ms, past the 150 ms of the fade, so both
        // rounds must now rest at exactly 0.72.
        testing::advanceAnimations(std::chrono::milliseconds(100));
        EXPECT_DOUBLE_EQ(shownOpacity(), 0.72);
        state.status = WeightStatus::ready;
        machine->set(state);
        testing::advanceAnimations(std::chrono::milliseconds(200));
        EXPECT_DOUBLE_EQ(shownOpacity(), 1.0);
    }
    // TearDown() restores only the reduced motion setting. The pinned lifecycle is static as well
    // and has to be released here.
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(WeightPagesTest, AMessageIsShownOnceAndNotWhenRepeated)
{
    // The page is built on a state without a message, so the message reaches it later as a change.
    machine->set(readyWeights({70}));
    auto page = tracker();
    WeightMachineState state = readyWeights({70, 71});
    state.message = u"وزن ثبت شد."_s;
    machine->set(state);
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_EQ(feedback->currentItem()->message, u"وزن ثبت شد."_s);
    feedback->dismiss();
    testing::pumpTurns();
    // The same state is sent again after the dismissal. If the page showed a message on every
    // state it receives, the dismissed one would come back here.
    machine->set(state);
    EXPECT_FALSE(feedback->currentItem());
}

// The weights go in oldest first as 72, 71, 70 and must come out as 70, 71, 72, which is 154.3,
// 156.5 and 158.7 lb.
TEST_F(WeightPagesTest, HistoryListsNewestFirstWithNotesOnlyWhereGivenAndInTheUnit)
{
    WeightMachineState state = readyWeights({72, 71, 70}, WeightUnit::pound);
    state.weightEntries[1].note = u"بعد از سفر\nکمی خسته"_s;
    machine->set(state);
    WeightHistoryPage page(machine, clock);
    // 759 is the last width with the narrow side inset of 16. One pixel more, further down, gives
    // 28.
    page.resize(759, 900);
    page.show();
    testing::pumpTurns();
    EXPECT_EQ(page.sideInset(), 16);
    ASSERT_EQ(page.entryList()->rowCount(), 3);
    QStringList values;
    QList<qsizetype> notes;
    for (int row = 0; row < 3; ++row) {
        QWidget *card = page.entryList()->row(row);
        values << card->findChild<AppText *>(u"weightHistoryValue"_s)->text();
        // Counting the note widgets shows that a card without a note has none at all, which a
        // check for empty text would not tell apart.
        notes << card->findChildren<AppText *>(u"weightHistoryNote"_s).size();
    }
    EXPECT_EQ(values, (QStringList{measured(u"۱۵۴٫۳"_s, u"lb"_s), measured(u"۱۵۶٫۵"_s, u"lb"_s),
                                   measured(u"۱۵۸٫۷"_s, u"lb"_s)}));
    EXPECT_EQ(notes, (QList<qsizetype>{0, 1, 0}));
    EXPECT_EQ(page.entryList()->row(1)->findChild<AppText *>(u"weightHistoryNote"_s)->text(),
              u"بعد از سفر\nکمی خسته"_s);
    page.resize(760, 900);
    testing::pumpTurns();
    EXPECT_EQ(page.sideInset(), 28);

    // An entry moved to an older day moves down; the last deletion leaves the empty view.
    state.weightEntries[2].recordedAt = weightPagesNow.subtract(std::chrono::hours(24 * 10));
    machine->set(state);
    EXPECT_EQ(page.entries().front().id, u"w1"_s);
    EXPECT_EQ(page.entries().back().id, u"w2"_s);
    machine->set(readyWeights({}));
    EXPECT_TRUE(page.showsEmpty());
}

// The row count covers the whole year, while the number of built cards has to stay near what fits
// in a view 844 high.
TEST_F(WeightPagesTest, HistoryOfAYearBuildsOnlyTheCardsInView)
{
    QList<double> year;
    for (int i = 0; i < 365; ++i)
        year.append(80 - i * 0.02);
    machine->set(readyWeights(year));
    WeightHistoryPage page(machine, clock);
    page.resize(390, 844);
    page.show();
    testing::pumpTurns();
    ASSERT_EQ(page.entryList()->rowCount(), 365);
    EXPECT_GE(page.entryList()->builtCount(), 1);
    EXPECT_LT(page.entryList()->builtCount(), 20);

    // One entry fewer removes one card and builds nothing else afresh.
    WeightMachineState fewer = readyWeights(year);
    // Index 200 counts from the oldest entry. In the newest-first list it is row 364 - 200 = 164,
    // far below the cards in view.
    fewer.weightEntries.removeAt(200);
    machine->set(fewer);
    EXPECT_EQ(page.entryList()->rowCount(), 364);
    EXPECT_LT(page.entryList()->builtCount(), 20);
}

TEST_F(WeightPagesTest, HistoryEditKeepsTheSourceAndDeleteAsksFirst)
{
    WeightMachineState state = readyWeights({70, 71});
    // A source other than manual is needed here: an edit that fell back to the value used for new
    // entries would otherwise go unnoticed.
    state.weightEntries[1].source = HealthRecordSource::healthConnect;
    machine->set(state);
    auto *page = inStack(new WeightHistoryPage(machine, clock));
    // A copy, so it stays valid for the edit and both deletions whatever happens to the page's
    // list.
    const WeightEntry imported = page->entries().front();
    ASSERT_EQ(imported.id, u"w1"_s);

    // The edit is a task that ends only when its sheet closes. It is spawned instead of awaited,
    // so the test can go on and act as the user.
    spawnReported(page->editEntry(imported));
    testing::pumpTurns();
    auto *sheet = stack->host()->findChild<WeightEntrySheet *>();
    ASSERT_NE(sheet, nullptr);
    sheet->weightField()->setText(u"71.5"_s);
    ASSERT_TRUE(sheet->submit());
    testing::pumpTurns();
    const auto *updated = onlyEvent<WeightEntryUpdated>();
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->id, u"w1"_s);
    EXPECT_DOUBLE_EQ(updated->weightKg, 71.5);
    EXPECT_EQ(updated->source, HealthRecordSource::healthConnect);

    // Runs one deletion up to the dialog and presses the button with the given label. Clearing the
    // events first lets each answer be judged alone, and it ends the use of the pointer taken from
    // the edit above.
    const auto answer = [&](const QString &label) {
        machine->events.clear();
        spawnReported(page->deleteEntry(imported));
        testing::pumpTurns();
        // The search starts at the top surface, not at the host, so it cannot pick up an overlay
        // from an earlier step. A failed ASSERT in here leaves only the lambda, and the test
        // itself goes on.
        OverlaySurface *top = stack->host()->topSurface();
        ASSERT_NE(top, nullptr);
        auto *dialog = top->findChild<AppDialog *>();
        ASSERT_NE(dialog, nullptr);
        AppButton *chosen = nullptr;
        for (AppButton *button : dialog->findChildren<AppButton *>())
            if (button->label() == label)
                chosen = button;
        ASSERT_NE(chosen, nullptr) << label.toStdString();
        chosen->click();
        testing::pumpTurns();
    };
    // Cancelling must send nothing. The same entry can then be asked about again, and only the
    // confirming answer sends the deletion with its id.
    answer(u"انصراف"_s);
    EXPECT_TRUE(machine->events.empty());
    answer(u"حذف"_s);
    const auto *deleted = onlyEvent<WeightEntryDeleted>();
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->id, u"w1"_s);
    closeStack();
}

} // namespace
} // namespace vevuvi
