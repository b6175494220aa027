// The today section's overview: what a day shows in each mode, the buttons of a past, present
// and future day, the ring and the strip, the summary's chips, and the events its taps send.
#include "features/cycle_tracker/ui/cycle_overview_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_labels.h"
#include "features/cycle_tracker/ui/cycle_overview_cards.h"
#include "features/cycle_tracker/ui/cycle_ring.h"
#include "features/cycle_tracker/ui/cycle_week_strip.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Checks the overview page together with the parts it is made of: ring, week strip, chips,
// banners, forecast and notices. This date is the common today: the pages get it as their clock,
// and the sample cycles and logs are placed around it. Page tests go through the fixture, which
// supplies a scripted machine, counts the handler calls and owns the parent widget. They set a
// state, build the page, push further states into the living page and read the events its taps
// sent. The other tests call the painter, the helpers and the card makers directly.
const DateTime overviewToday = DateTime::local(2025, 6, 15);

// Builds a cycle from its start and status. The id uses only the day of the month, so two cycles
// in one state need different day numbers.
MenstrualCycle overviewCycle(const DateTime &start, PeriodEndStatus status,
                             CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    MenstrualCycle::Fields f;
    f.id = u"c-"_s + QString::number(start.day());
    f.userId = u"u1"_s;
    f.startDate = start;
    f.periodEndStatus = status;
    // Only an ended period gets an end date. The start counts as the first day, so adding 4 makes
    // five days: 1 June would end on 5 June.
    if (status == PeriodEndStatus::ended)
        f.periodEndDate = addCalendarDays(start, 4);
    f.bleedingContext = context;
    f.createdAt = start;
    f.updatedAt = start;
    return MenstrualCycle(f);
}

// Builds a day's log. As with the cycles, the id comes from the day of the month, so the logs in
// one list need different day numbers.
CycleDayLog overviewLog(const DateTime &date, CycleDayObservations seen)
{
    CycleDayLog::Fields f;
    f.id = u"l-"_s + QString::number(date.day());
    f.userId = u"u1"_s;
    f.date = date;
    f.observations = std::move(seen);
    f.createdAt = date;
    f.updatedAt = date;
    return CycleDayLog(f);
}

void releaseOnTile(QWidget *tile)
{
    // Gives the tile a size that holds the point (5, 5), since these tests do not show the page
    // and so cannot count on a laid-out tile.
    tile->resize(40, 60);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers at once, so an event on the stack is fine here. The release comes without
    // a press before it.
    QApplication::sendEvent(tile, &release);
}

// Holds what a page needs to live: the machine, the parent widget and the counters its handlers
// raise. A page from page() must be gone before the host is replaced or destroyed, because a Qt
// parent deletes its children and the unique_ptr would then delete the page again.
class CycleOverviewTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members go, so work still queued is handled while
    // the machine and the host exist.
    ~CycleOverviewTest() override { testing::pumpTurns(3, 3); }

    // Makes a page on a new host. Calling it again replaces the host, so the earlier page has to
    // be destroyed first; tests that loop keep the page local to one pass.
    std::unique_ptr<CycleOverviewPage> page()
    {
        CycleOverviewPage::Inputs in;
        in.machine = machine;
        in.openQuickLog = [this](const CycleTrackingState &) { ++quickLogs; };
        in.openPastPeriod = [this](const CycleTrackingState &) { ++pastPeriods; };
        in.openFullLog = [this] { ++fullLogs; };
        in.now = [] { return overviewToday; };
        host = std::make_unique<QWidget>();
        return std::make_unique<CycleOverviewPage>(in, host.get());
    }

    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::unique_ptr<QWidget> host;
    int quickLogs = 0;
    int pastPeriods = 0;
    int fullLogs = 0;
};

TEST_F(CycleOverviewTest, PregnancyShowsOnlyTheBannerNoticesStripAndPartnerCards)
{
    CycleTrackingState state = loadedCycleState(false);
    CycleProfile::Fields profile;
    profile.id = u"u1"_s;
    profile.userId = u"u1"_s;
    profile.mode = CycleTrackingMode::pregnancy;
    // A due date without a start: no date line.
    profile.estimatedDueDate = DateTime::local(2026, 2, 1);
    profile.createdAt = overviewToday;
    profile.updatedAt = overviewToday;
    state.profile = CycleProfile(profile);
    state.healthNotices = {{u"t"_s, u"m"_s}};
    machine->set(state);
    auto overview = page();
    // Compares the full list in order, so an additional card, such as the ring or a prediction,
    // fails as surely as a missing one.
    EXPECT_EQ(overview->shownItems(),
              (QStringList{u"cycle-mode-banner"_s, u"cycle-health-notices"_s, u"cycle-week-card"_s,
                           u"cycle-partner-sharing"_s, u"cycle-partner-support"_s}));
    EXPECT_EQ(overview->floatingButton(), nullptr);
    EXPECT_EQ(overview->body()->findChild<QWidget *>(u"cycle-banner-due-date"_s), nullptr);
    EXPECT_EQ(overview->body()->findChild<QWidget *>(u"cycle-banner-base-date"_s), nullptr);
}

TEST_F(CycleOverviewTest, AnActivePillDayShowsThePillCardInsteadOfTheRingAndPredictions)
{
    CycleTrackingState state = loadedCycleState(false);
    CycleContraceptivePillPlan::Fields plan;
    plan.displayName = u"یاز"_s;
    // The plan starts on 10 June, so today, 15 June, is its sixth day and falls within the plan.
    plan.startedOn = DateTime::local(2025, 6, 10);
    // Works on a copy of the fields and builds new settings from it, which keeps the other loaded
    // settings as they were.
    CycleSettings::Fields fields = state.settings->fields();
    fields.contraceptionMethod = CycleContraceptionMethod::combinedPill;
    fields.pillPlan = CycleContraceptivePillPlan(plan);
    // Switched on so that the missing fertility card below is owed to the pill and not to a
    // setting that hides it.
    fields.showEstimatedFertileWindow = true;
    state.settings = CycleSettings(fields);
    machine->set(state);
    auto overview = page();
    const QStringList items = overview->shownItems();
    EXPECT_FALSE(items.contains(u"cycle-ring-card"_s));
    EXPECT_FALSE(items.contains(u"cycle-prediction-card"_s));
    EXPECT_FALSE(items.contains(u"cycle-fertility-card"_s));
    EXPECT_TRUE(items.contains(u"cycle-pill-today"_s));
    // Under a pill the button speaks of bleeding instead of a period.
    EXPECT_EQ(overview->quickActions()->periodButton()->label(), u"خونریزی شروع شد"_s);
    // The pill card must come directly after the week card.
    EXPECT_EQ(items.indexOf(u"cycle-week-card"_s) + 1, items.indexOf(u"cycle-pill-today"_s));
}

TEST_F(CycleOverviewTest, ButtonsFollowThePastPresentOrFutureDay)
{
    struct Case {
        const char *name;
        DateTime selected;
        QString logLabel;
        bool logEnabled;
        bool periodButton;
        bool futureNote;
    };
    // Against a today of 15 June, the 12th can be logged but offers no period button, and the 17th
    // has its log buttons disabled and a note in place of the period button.
    const Case cases[] = {
        {"today", overviewToday, u"ثبت امروز"_s, true, true, false},
        {"past", DateTime::local(2025, 6, 12), u"ثبت این روز"_s, true, false, false},
        {"future", DateTime::local(2025, 6, 17), u"ثبت این روز"_s, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CycleTrackingState state = loadedCycleState(false);
        state.selectedDate = c.selected;
        machine->set(state);
        // Built anew for each case and destroyed at the end of the pass, before the next page()
        // call replaces the host.
        auto overview = page();
        ASSERT_NE(overview->quickActions(), nullptr);
        EXPECT_EQ(overview->quickActions()->logButton()->label(), c.logLabel);
        EXPECT_EQ(overview->quickActions()->logButton()->isEnabled(), c.logEnabled);
        EXPECT_EQ(overview->floatingButton()->label(), c.logLabel);
        EXPECT_EQ(overview->floatingButton()->isEnabled(), c.logEnabled);
        EXPECT_EQ(overview->fullLogButton()->isEnabled(), c.logEnabled);
        // The button and the note are left out and not merely hidden, so a caller has to expect
        // null from both getters.
        EXPECT_EQ(overview->quickActions()->periodButton() != nullptr, c.periodButton);
        EXPECT_EQ(overview->quickActions()->futureNoteText() != nullptr, c.futureNote);
        // Entering a past period does not depend on the selected day, so it stays enabled in all
        // three cases.
        EXPECT_TRUE(overview->quickActions()->pastPeriodButton()->isEnabled());
    }
}

TEST_F(CycleOverviewTest, PeriodButtonSpeaksOfTheOngoingPeriodOfTheDaysContext)
{
    CycleTrackingState state = loadedCycleState(false);
    // An ongoing bleeding under a pill does not make a natural period ongoing.
    state.cycles = {
        overviewCycle(DateTime::local(2025, 6, 14), PeriodEndStatus::ongoing, CycleBleedingContext::hormonalRegimen)};
    machine->set(state);
    auto overview = page();
    EXPECT_EQ(overview->quickActions()->periodButton()->label(), u"پریودم شروع شد"_s);
    // With only a hormonal bleeding on record, this click has to ask for a start and not for an
    // end.
    overview->quickActions()->periodButton()->click();

    // Same date and status, but in the default natural context, and now the button offers to end
    // the period.
    state.cycles = {overviewCycle(DateTime::local(2025, 6, 14), PeriodEndStatus::ongoing)};
    machine->set(state);
    EXPECT_EQ(overview->quickActions()->periodButton()->label(), u"پریودم تمام شد"_s);
    overview->quickActions()->periodButton()->click();
    testing::pumpTurns(3, 3);
    // One event of each kind shows that each click followed the label shown at that moment, even
    // though the page stayed the same throughout.
    EXPECT_EQ(machine->sent<CyclePeriodStartRequested>(), 1);
    EXPECT_EQ(machine->sent<CyclePeriodEndRequested>(), 1);

    // A running save locks the period and log buttons, the floating one included.
    state.status = CycleTrackingStatus::saving;
    machine->set(state);
    EXPECT_FALSE(overview->quickActions()->periodButton()->isEnabled());
    EXPECT_FALSE(overview->quickActions()->logButton()->isEnabled());
    EXPECT_FALSE(overview->floatingButton()->isEnabled());
}

TEST_F(CycleOverviewTest, RingShowsTheCycleDayAndTurnsRoseOnBleeding)
{
    CycleTrackingState state = loadedCycleState(false);
    machine->set(state);
    auto overview = page();
    // With no cycle there is no day to count, so the ring shows a dash and the line below asks for
    // the last period's date.
    EXPECT_EQ(overview->ring()->numberText(), u"—"_s);
    EXPECT_EQ(overview->ring()->captionText(), CycleRing::notStartedLabel);
    EXPECT_FALSE(overview->ring()->showsBleedingLabel());
    EXPECT_EQ(overview->body()->findChild<AppText *>(u"cycle-observed-status"_s)->text(),
              u"برای شروع، تاریخ آخرین پریود را ثبت کنید"_s);

    // The start day itself is day 1, not day 0.
    state.cycles = {overviewCycle(overviewToday, PeriodEndStatus::ongoing)};
    CycleDayObservations seen;
    seen.bleeding = BleedingIntensity::medium;
    // The cycle gives the day number; the medium bleeding that the label reports is recorded in
    // this log.
    state.visibleLogs = {overviewLog(overviewToday, seen)};
    machine->set(state);
    EXPECT_EQ(overview->ring()->numberText(), u"۱"_s);
    EXPECT_EQ(overview->ring()->captionText(), CycleRing::cycleDayLabel);
    EXPECT_TRUE(overview->ring()->showsBleedingLabel());
    EXPECT_EQ(overview->ring()->semanticsLabel(), u"روز ۱ سیکل؛ خونریزی ثبت شده است."_s);
    EXPECT_EQ(overview->body()->findChild<AppText *>(u"cycle-ring-explanation"_s)->text(),
              CycleOverviewPage::observedPeriodLine);
}

// The ring card lives on between states: the first bleeding day turns the ring rose (190 ms),
// cross-fades its number (190 ms) and the line below (260 ms) and grows the bleeding label in
// (260 ms); a state that changes none of them starts nothing; reduced motion jumps.
TEST_F(CycleOverviewTest, TheRingAndItsLineAnimateFromTheLastStateUnlessMotionIsReduced)
{
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // Each pass starts again without cycles, so the change to the first bleeding day happens
        // under both motion settings.
        CycleTrackingState state = loadedCycleState(false);
        machine->set(state);
        auto overview = page();
        overview->resize(800, 1800);
        overview->show();
        testing::pumpTurns(5, 3);
        CycleRing *ring = overview->ring();
        ASSERT_NE(ring, nullptr);

        state.cycles = {overviewCycle(overviewToday, PeriodEndStatus::ongoing)};
        CycleDayObservations seen;
        seen.bleeding = BleedingIntensity::medium;
        state.visibleLogs = {overviewLog(overviewToday, seen)};
        machine->set(state);
        // An ASSERT, because the old pointer is used below and would dangle if the page had built
        // a new ring.
        ASSERT_EQ(overview->ring(), ring) << "the same ring carries the change";
        AppCrossFadeStack *number = ring->numberSwitch()->stack();
        AppCrossFadeStack *line = overview->observedStatus()->switcher()->stack();
        EXPECT_EQ(ring->numberText(), u"۱"_s);
        // Both numbers are 1: the cycle started today, and today is also its first day of
        // bleeding.
        EXPECT_EQ(overview->observedStatus()->text(), u"روز ۱ از روند پریود • روز ۱ خونریزی"_s);
        if (reduced) {
            // Under reduced motion the end values must be there right after set(), with no
            // animation time passed.
            EXPECT_DOUBLE_EQ(ring->colour()->progress(), 1.0);
            EXPECT_EQ(number->leavingCount() + line->leavingCount(), 0);
            EXPECT_DOUBLE_EQ(ring->bleedingPresence()->presence(), 1.0);
        } else {
            EXPECT_TRUE(ring->colour()->controller()->isAnimating());
            ASSERT_EQ(number->leavingCount(), 1);
            ASSERT_EQ(line->leavingCount(), 1);
            EXPECT_EQ(number->enteringDriver()->animation()->duration(), 190);
            EXPECT_EQ(line->enteringDriver()->animation()->duration(), 260);
            EXPECT_TRUE(ring->bleedingPresence()->controller()->isAnimating());
            // 300 ms is longer than the 190 ms and the 260 ms animations, so a single step ends
            // the colour change and both fades.
            testing::advanceAnimations(300ms);
            EXPECT_DOUBLE_EQ(ring->colour()->progress(), 1.0);
            EXPECT_EQ(number->leavingCount() + line->leavingCount(), 0);
        }
        // Repeats the state just shown. The ring must stay the same object and neither its colour
        // nor the texts may start again.
        machine->set(state);
        EXPECT_EQ(overview->ring(), ring);
        EXPECT_FALSE(ring->colour()->controller()->isAnimating());
        EXPECT_EQ(number->leavingCount() + line->leavingCount(), 0);
        // Destroys the page while its host is still there, since the next pass replaces that host.
        overview.reset();
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(CycleRingPainterTest, ClosedRingOnTheTrackInTheSquare)
{
    // Half of 238 is 119, and the radius is 18 less than that.
    EXPECT_DOUBLE_EQ(CycleRingPainter::radiusFor({238, 238}), 101);
    const CycleRingPainter a(Qt::red, Qt::gray);
    // Painters with equal colours need no repaint; one different colour is enough to ask for it.
    EXPECT_FALSE(CycleRingPainter(Qt::red, Qt::gray).shouldRepaint(a));
    EXPECT_TRUE(CycleRingPainter(Qt::blue, Qt::gray).shouldRepaint(a));
    // The arc is painted whole: the pixel straight above the centre and the one below are ring.
    QImage image(238, 238, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the check for an empty centre would
    // mean nothing.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        CycleRingPainter(Qt::red, Qt::gray).paint(painter, image.size());
    }
    // The four points lie on the ring's line, 101 from the centre at 119: 119 - 101 = 18 and 119 +
    // 101 = 220. The left and right ones show that the sides are covered too.
    for (const QPoint point : {QPoint(119, 18), QPoint(119, 220), QPoint(18, 119), QPoint(220, 119)})
        EXPECT_EQ(image.pixelColor(point), QColor(Qt::red)) << point.x() << "," << point.y();
    // The middle stays transparent, so the ring is drawn as a stroke and not as a filled disc.
    EXPECT_EQ(image.pixelColor(119, 119).alpha(), 0);
}

TEST(CycleSummaryChipsTest, ChipsInOrderWithoutTheSexualActivityAnswer)
{
    CycleDayObservations seen;
    seen.bleeding = BleedingIntensity::unspecified;
    // An entry with intensity none is an answer too: it gives a chip saying there is no pain.
    seen.pain = {{CyclePainLocation::head, CycleIntensity::none}};
    // Three moods go in, but only the first two get chips.
    seen.moodTags = {CycleMoodTag::calm, CycleMoodTag::sad, CycleMoodTag::anxious};
    // 36.55 is expected with one decimal, as 36.5.
    seen.basalTemperatureCelsius = 36.55;
    // Even a no gives a chip, and the chip names the topic without revealing the answer.
    seen.sexualActivity = false;
    // A note of blanks only counts as no note and adds no chip.
    seen.note = u"  "_s;
    const QStringList chips = cycleSummaryChipsOf(overviewLog(overviewToday, seen));
    EXPECT_EQ(chips, (QStringList{
                         u"خونریزی: ثبت شده"_s, u"درد: ندارم"_s, u"خلق: "_s + CycleLabels::mood(CycleMoodTag::calm),
                         u"خلق: "_s + CycleLabels::mood(CycleMoodTag::sad), u"دمای پایه: ۳۶٫۵°"_s, u"فعالیت جنسی"_s}));
}

TEST(CycleObservedStatusLineTest, ShortAndLongForms)
{
    // The bleeding day is optional: without it the line ends after the cycle day, and with it a
    // second part follows the dot.
    EXPECT_EQ(cycleObservedStatusLine(5, std::nullopt, true).text, u"روز ۵ از روند پریود"_s);
    EXPECT_EQ(cycleObservedStatusLine(12, 3, true).text, u"روز ۱۲ از روند پریود • روز ۳ خونریزی"_s);
    EXPECT_FALSE(cycleObservedStatusLine(5, 2, false).large);
}

// The glyph each card leads with: the modes' banners and the two partner entries.
TEST(CycleOverviewCardIconTest, EachCardShowsItsGlyph)
{
    const auto banner = [](CycleTrackingMode mode) {
        // The inner lambda copies the mode, because the outer one's parameter is gone by the time
        // the card is made.
        return [mode] {
            return makeCycleAdvancedModeBanner(mode, std::nullopt, std::nullopt, DateCalendarSystem::persian);
        };
    };
    // The cases hold functions and not cards, so each card is made in its own pass and owned there
    // by a unique_ptr.
    const std::pair<std::function<AppCard *()>, QString> cases[] = {
        {banner(CycleTrackingMode::tryingToConceive), u"favorite_border_rounded"_s},
        {banner(CycleTrackingMode::pregnancy), u"child_friendly_rounded"_s},
        {banner(CycleTrackingMode::perimenopause), u"waves_rounded"_s},
        {[] { return makeCyclePartnerSharingEntryCard({}); }, u"favorite_rounded"_s},
        {[] { return makeCyclePartnerSupportEntryCard({}); }, u"volunteer_activism_rounded"_s},
    };
    for (const auto &[make, glyph] : cases) {
        SCOPED_TRACE(glyph.toStdString());
        // Checks that the icon set knows the name, so a glyph misspelt both here and in the card
        // would still fail.
        EXPECT_TRUE(AppIcons::exists(glyph));
        const std::unique_ptr<AppCard> card(make());
        ASSERT_NE(card, nullptr);
        QStringList names;
        // Collects the names of all icons in the card, as the glyph may not be the only one.
        for (const AppIconView *icon : card->findChildren<AppIconView *>())
            names << icon->iconName();
        EXPECT_TRUE(names.contains(glyph)) << names.join(u", "_s).toStdString();
    }
}

TEST(CycleForecastCardTest, GeneralSignalsWithoutObservationsShowTheParagraph_OtherwiseAtMostThreeTiles)
{
    CycleBodyMoodForecast general;
    // Five signals, all drawn from the general population. With nothing observed today they come
    // down to one paragraph without tiles.
    for (int i = 0; i < 5; ++i)
        general.signals << CycleForecastSignal{.basis = CycleForecastBasis::populationPrior, .title = u"s"_s};
    const auto quiet = cycleForecastCardView(general);
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(quiet->generalParagraph);
    EXPECT_FALSE(quiet->personalTag);
    EXPECT_TRUE(quiet->tiles.isEmpty());

    // The signals stay the same; one observation today is enough to turn the paragraph into tiles,
    // three of the five.
    general.hasTodayObservation = true;
    EXPECT_EQ(cycleForecastCardView(general)->tiles.size(), 3);
    CycleBodyMoodForecast personal;
    // A single signal based on the user's own repeated pattern is enough for the personal tag,
    // even without an observation today.
    personal.signals = {CycleForecastSignal{.basis = CycleForecastBasis::personalRepeated}};
    EXPECT_TRUE(cycleForecastCardView(personal)->personalTag);
    // A forecast without signals gives no view at all, so the result has to be tested before it is
    // read.
    EXPECT_FALSE(cycleForecastCardView(CycleBodyMoodForecast{}));
}

TEST(CycleHealthNoticesCardTest, ShowsTheFirstTwoNotices)
{
    // Three notices go in. The first two are shown in their order, with a single divider between
    // them.
    std::unique_ptr<AppCard> card(makeCycleHealthNoticesCard({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}}));
    ASSERT_TRUE(card);
    QStringList titles;
    for (AppText *text : card->findChildren<AppText *>(u"cycle-notice-title"_s))
        titles << text->text();
    EXPECT_EQ(titles, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(card->findChildren<QWidget *>(u"cycle-notice-divider"_s).size(), 1);
    // An empty list makes no card, so a caller has to be ready for null.
    EXPECT_EQ(makeCycleHealthNoticesCard({}), nullptr);
}

// Makes a prediction in which only the window of the next period varies. Either end may be
// missing, which lets the strip be tested with half a window.
CyclePrediction windowPrediction(std::optional<DateTime> start, std::optional<DateTime> end)
{
    CyclePredictionDetails details;
    details.nextPeriodWindowStart = start;
    details.nextPeriodWindowEnd = end;
    return CyclePrediction(CyclePredictionBasis::none, PredictionConfidence::low, {}, overviewToday, 1, 1, details);
}

TEST(CycleWeekStripTest, DaysAroundTheSelectedDateWithTheirMarkers)
{
    CycleWeekStrip::Inputs in;
    in.selectedDate = overviewToday;
    in.today = overviewToday;
    // A log that exists but holds no observations, to show that the record dot depends on content
    // and not on the log being there.
    CycleDayObservations empty;
    CycleDayObservations seen;
    seen.note = u"x"_s;
    in.logs = {overviewLog(DateTime::local(2025, 6, 13), empty), overviewLog(DateTime::local(2025, 6, 14), seen)};
    in.prediction = windowPrediction(DateTime::local(2025, 6, 12), DateTime::local(2025, 6, 14));
    const auto days = CycleWeekStrip::daysOf(in);
    ASSERT_EQ(days.size(), 7u);
    // Seven days with the selected one in the middle: 12 to 18 June, so index 3 is the 15th and
    // index 4 the first future day.
    EXPECT_EQ(days.front().day, DateTime::local(2025, 6, 12));
    EXPECT_TRUE(days[3].selected);
    EXPECT_TRUE(days[3].today);
    // Both ends of the window are barred; a log of nothing gives no dot.
    EXPECT_TRUE(days[0].predictedPeriod);
    EXPECT_TRUE(days[2].predictedPeriod);
    EXPECT_FALSE(days[3].predictedPeriod);
    EXPECT_FALSE(days[1].hasRecord);
    EXPECT_TRUE(days[2].hasRecord);
    EXPECT_FALSE(days[3].future);
    EXPECT_TRUE(days[4].future);

    // A window without an end marks no day at all, not even its known start.
    in.prediction = windowPrediction(DateTime::local(2025, 6, 12), std::nullopt);
    for (const auto &day : CycleWeekStrip::daysOf(in))
        EXPECT_FALSE(day.predictedPeriod);
    in.prediction = windowPrediction(DateTime::local(2025, 6, 12), DateTime::local(2025, 6, 14));
    // The window is complete again, so only this switch can take the bars away. The fertility
    // switch is on, yet without predictions the likelihood stays unknown.
    in.showPredictions = false;
    in.showFertility = true;
    for (const auto &day : CycleWeekStrip::daysOf(in)) {
        EXPECT_FALSE(day.predictedPeriod);
        EXPECT_EQ(day.fertility, CycleFertilityLikelihood::unknown);
    }
}

TEST(CycleWeekStripTest, MarkerOrderWithGaps)
{
    using M = CycleWeekMarker;
    CycleWeekDayInfo all{.predictedPeriod = true, .fertility = CycleFertilityLikelihood::higher};
    all.hasRecord = true;
    // Gaps stand only between markers: three markers take two gaps, with none at either end.
    EXPECT_EQ(cycleWeekMarkersOf(all), (std::vector<M>{M::periodBar, M::gap, M::fertilityDot, M::gap, M::recordDot}));
    CycleWeekDayInfo barAndDot{.hasRecord = true, .predictedPeriod = true};
    // When the middle marker is missing its gap goes with it, so one gap is left and not two.
    EXPECT_EQ(cycleWeekMarkersOf(barAndDot), (std::vector<M>{M::periodBar, M::gap, M::recordDot}));
}

TEST_F(CycleOverviewTest, TappingADaySendsItAndAFutureDayIsInert)
{
    machine->set(loadedCycleState(false));
    auto overview = page();
    CycleWeekStrip *strip = overview->weekStrip();
    // Tile 4 is 16 June, one day after today.
    releaseOnTile(strip->tile(4));
    EXPECT_EQ(machine->sent<CycleTrackingDateChanged>(), 0);
    releaseOnTile(strip->tile(1));
    testing::pumpTurns(3, 3);
    // A late event from the future tile would make this two, so the count also confirms that the
    // first tap sent nothing.
    ASSERT_EQ(machine->sent<CycleTrackingDateChanged>(), 1);
    // Tile 1 is 13 June, two days before the selected 15 June at index 3.
    EXPECT_EQ(std::get<CycleTrackingDateChanged>(machine->events.back()).date, DateTime::local(2025, 6, 13));
}

} // namespace
} // namespace vevuvi
