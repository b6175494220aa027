// The nutrition page and its parts over a real nutrition machine on a food log in memory: the
// hero's ring and pill, the quick actions' two layouts, the meal cards and their rows, the
// manual sheet's refusal, the search sheet's results and serving form, and the page's cards.
#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/events/event_bus.h"
#include "core/shared/spawn.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/presentation/bloc/nutrition_messages.h"
#include "features/nutrition/ui/nutrition_view_rules.h"
#include "features/nutrition/ui/pages/nutrition_page.h"
#include "features/nutrition/ui/sheets/food_search_sheet.h"
#include "features/nutrition/ui/sheets/manual_food_sheet.h"
#include "features/nutrition/ui/widgets/nutrition_meal_card.h"
#include "features/nutrition/ui/widgets/nutrition_summary_views.h"
#include "features/weight/domain/weight_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/nutrition_repository_stub.h"
#include "support/persian_text.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The time is turned to local before the calendar date is read, so two instants count as one day
// when their local dates agree, whatever the hour. An entry at 8:00 and a query at 13:00 on 3
// April 2025 both give 2025-04-03, which is how getEntriesForDay matches them.
QDate localDateOf(const DateTime &t)
{
    const DateTime l = t.toLocal();
    return QDate(l.year(), l.month(), l.day());
}

// The food log in memory; a search answers with a food named as the query, with servings.
class PageFoodLog final : public testing::NutritionRepositoryStub {
public:
    // Tests seed this list and read it back directly, without going through the machine. It stands
    // in the order of saving, with the latest save last.
    QList<FoodEntry> stored;
    // The answer for whichever food is asked about, so a test must fill it before it chooses a
    // search result.
    QList<FoodServing> servings;
    // While true, saveEntry throws before it touches the stored list, so a failed save leaves the
    // log as it was. Adds and restores both go through it, and a test clears it to let a retry
    // succeed.
    bool failSaves = false;
    bool failSearches = false;

    // Prepending turns the saving order round: a and then b saved on one day come back as b, a,
    // the latest save first.
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) override
    {
        QList<FoodEntry> found;
        for (const FoodEntry &e : stored)
            if (localDateOf(e.consumedAt) == localDateOf(day))
                found.prepend(e);
        co_return found;
    }
    QCoro::Task<void> saveEntry(FoodEntry entry) override
    {
        if (failSaves)
            throw StateError(u"store closed"_s);
        // Dropping the old copy first makes a save with a known id a replacement, so restoring or
        // saving an entry twice cannot leave two rows with one id. The saved entry moves to the
        // end of the list.
        drop(entry.id);
        stored.append(entry);
        co_return;
    }
    QCoro::Task<void> deleteEntry(QString id) override
    {
        drop(id);
        co_return;
    }
    // Keeps every entry but the one with this id; an unknown id leaves the same entries in the
    // same order.
    void drop(const QString &id)
    {
        QList<FoodEntry> kept;
        for (const FoodEntry &e : stored)
            if (e.id != id)
                kept.append(e);
        stored = kept;
    }
    // Echoing the query as id and name lets a test tell which query's answer is on display. The
    // 150 kcal per 100 g are the base of the calories expected later: 200 g make 300 and 50 g make
    // 75.
    QCoro::Task<QList<FoodItem>> searchFoods(QString query) override
    {
        if (failSearches)
            throw StateError(u"no database"_s);
        co_return QList<FoodItem>{FoodItem{.id = query, .name = query, .caloriesPer100g = 150}};
    }
    QCoro::Task<QList<FoodServing>> getFoodServings(QString) override { co_return QList<FoodServing>(servings); }
};

// The coordinator needs a weight log to be built. This one drops what is saved and reads back
// empty with default settings, so no weigh-in plays a part in the nutrition tests.
class NoWeighIns final : public WeightRepository {
public:
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>{}; }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return QList<WeightEntry>{}; }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

// The day is fixed to the one the fixture's clock stands on, so these entries belong to the day
// the page opens with. The macros stay unset, which is a different thing from 0: a test that needs
// them sets them on the result.
FoodEntry logged(const QString &id, const QString &name, double calories, MealType meal, int hour = 12)
{
    FoodEntry entry;
    entry.id = id;
    entry.name = name;
    entry.calories = calories;
    entry.mealType = meal;
    entry.consumedAt = DateTime::local(2025, 4, 3, hour, 0);
    return entry;
}

// Builds a fresh log, clock, feedback controller and machine for each test. The order of the
// members matters: feedback is made from the clock and the timers above it, and the machine is
// made in the constructor's body, once its parts exist.
class NutritionPageTest : public ::testing::Test {
protected:
    NutritionPageTest()
    {
        // Motion is reduced by default, so widgets stand at their end state at once and tests need
        // not wait for animations. A test about motion lifts this with MotionAllowed.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // This setting and the one above are static and outlive the fixture, so the destructor has
        // to put both back or the next test would start with this one's.
        AppFeedback::setController(feedback);
        // The coordinator and the machine get the same food log object, so what either writes, the
        // other reads.
        bloc = std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
            .repository = food,
            .coordinator = std::make_shared<HealthNutritionCoordinator>(food, std::make_shared<NoWeighIns>(), bus),
            .clock = clock,
            .uuids = std::make_shared<testing::FakeUuidService>(),
        });
        window.setLayoutDirection(Qt::RightToLeft);
        // Wider than the 1024 at which the page puts its columns side by side, so pages open in
        // the wide layout unless a test resizes the window.
        window.resize(1300, 900);
        // With this attribute show() still runs layout and sets visibility, but no window appears
        // on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
    }
    ~NutritionPageTest() override
    {
        // The order is that of the dependencies: open surfaces go first, then the events still
        // queued are handled while the machine is open, then the machine closes. The static
        // settings are put back last.
        window.dismissAll();
        settle();
        bloc->close();
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    // Waits until the machine has no pending events, then runs the Qt event loop once more so that
    // widget work queued by the last state is done too. A timeout is a fatal failure here, but a
    // gtest assertion returns from this helper alone and the calling test goes on.
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        QCoreApplication::processEvents();
    }
    // Puts a new page into the window and lets its first events run. The caller borrows the
    // pointer and must not delete it. Tests that need the loaded day still wait for the ready
    // status or for the entries.
    NutritionPage *openPage()
    {
        auto *page = new NutritionPage(bloc, clock);
        window.setContent(page);
        window.show();
        settle();
        return page;
    }

    std::shared_ptr<PageFoodLog> food = std::make_shared<PageFoodLog>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // Time stands at 13:00 on 3 April 2025 unless a test moves it. The day first shown and the
    // limits of the date picker are expected from this instant.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 4, 3, 13, 0));
    // Feedback is timed by this source, so a message does not run out by itself while a test pumps
    // events; time passes when a test calls advance.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback = std::make_shared<AppFeedbackController>(clock, timers);
    std::shared_ptr<NutritionBloc> bloc;
    // Declared last and so destroyed first, while the machine, the clock and the feedback its
    // widgets work with still exist.
    OverlayHost window;
};

TEST_F(NutritionPageTest, TheHeroStopsTheRingAtTheGoalAndTurnsToTheErrorTone)
{
    NutritionDailyHero hero({});
    hero.resize(600, 300);
    // 2600 of 2000 is 130 percent, but the ring stops at 100. The excess is told by the status
    // text, 2600 - 2000 = 600, and by the tone.
    hero.setData(DailyCalorieSummary(2000, {logged(u"a"_s, u"کباب"_s, 2600, MealType::lunch)}), u"امروز"_s, 1);
    EXPECT_EQ(hero.ring()->percentText(), u"۱۰۰٪"_s);
    EXPECT_EQ(hero.tone(), schemeOf(&hero).error);
    EXPECT_EQ(hero.statusText()->text(), u"۶۰۰ کالری بالاتر از هدف"_s);
    EXPECT_EQ(hero.consumedText()->text(), u"۲۶۰۰ / ۲۰۰۰"_s);
    EXPECT_EQ(hero.entriesText()->text(), u"۱ ثبت غذایی امروز"_s);
    // A goal of 0 has no ratio to show. It must read as 0 percent in the normal tone, neither as a
    // full ring nor as over the goal.
    hero.setData(DailyCalorieSummary(0, {}), u"امروز"_s, 0);
    EXPECT_EQ(hero.ring()->percentText(), u"۰٪"_s);
    EXPECT_EQ(hero.tone(), schemeOf(&hero).primary);
}

// Motion that one test lets run: one-shot motion follows only the reduce-motion switch here.
class MotionAllowed {
public:
    explicit MotionAllowed(bool reduced)
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
    }
    // Puts back reduced motion, the fixture's own setting, and not the value found at
    // construction, so this guard belongs inside a NutritionPageTest. Declare it before the widget
    // under test: the widget is then destroyed first, while the setting still holds.
    ~MotionAllowed()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppMotionPolicy::setFollowApplicationState(true);
    }
};

bool between(const QColor &c, const QColor &a, const QColor &b)
{
    const auto inside = [](float v, float x, float y) { return v > std::min(x, y) && v < std::max(x, y); };
    // A channel that is equal in both ends has no value strictly between them, so it is left out
    // and the remaining channels decide.
    return (a.redF() == b.redF() || inside(c.redF(), a.redF(), b.redF()))
           && (a.greenF() == b.greenF() || inside(c.greenF(), a.greenF(), b.greenF()))
           && (a.blueF() == b.blueF() || inside(c.blueF(), a.blueF(), b.blueF())) && c != a && c != b;
}

// Going over the goal turns the status pill's fill from the primary to the error tone over
// 260 ms and back; under reduced motion it is the new tone at once.
TEST_F(NutritionPageTest, TheStatusPillGlidesToANewToneAtOnceUnderReducedMotion)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        MotionAllowed motion(reduced);
        NutritionDailyHero hero({});
        hero.resize(600, 300);
        hero.show();
        const QColor primary = schemeOf(&hero).primary;
        const QColor error = schemeOf(&hero).error;
        hero.setData(DailyCalorieSummary(2000, {logged(u"a"_s, u"نان"_s, 500, MealType::lunch)}), u"امروز"_s, 1);
        // The first data has no earlier tone to glide from, so no time is advanced before this
        // check.
        EXPECT_EQ(hero.statusFillTone(), primary) << "the first tone stands at once";
        hero.setData(DailyCalorieSummary(2000, {logged(u"a"_s, u"کباب"_s, 2600, MealType::lunch)}), u"امروز"_s, 1);
        EXPECT_EQ(hero.tone(), error);
        if (reduced) {
            EXPECT_EQ(hero.statusFillTone(), error);
            continue;
        }
        // 100 ms in steps of 10 land inside the 260 ms glide. The 200 ms that follow bring the
        // total to 300, past its end, so the fill must then equal the target exactly.
        testing::advanceAnimations(100ms, 10ms);
        EXPECT_TRUE(between(hero.statusFillTone(), primary, error));
        testing::advanceAnimations(200ms);
        EXPECT_EQ(hero.statusFillTone(), error);
        // An empty day is 0 of 2000, under the goal again, so the glide runs the other way.
        hero.setData(DailyCalorieSummary(2000, {}), u"امروز"_s, 0);
        testing::advanceAnimations(100ms, 10ms);
        EXPECT_TRUE(between(hero.statusFillTone(), error, primary));
        testing::advanceAnimations(200ms);
        EXPECT_EQ(hero.statusFillTone(), primary);
    }
}

TEST_F(NutritionPageTest, QuickActionsStackBelow430)
{
    int taps = 0;
    NutritionQuickActions actions([&] { ++taps; }, [&] { ++taps; });
    actions.show();
    // 429 and 430 pin the exact edge: the actions stack below 430, and 430 itself is already a
    // row. The events are processed after each resize so that the new layout is in place before it
    // is read.
    for (const auto &[width, stacked] : {std::pair{429, true}, std::pair{430, false}, std::pair{800, false}}) {
        actions.resize(width, 200);
        QCoreApplication::processEvents();
        EXPECT_EQ(actions.isStacked(), stacked) << width;
        EXPECT_TRUE(actions.searchButton()->isEnabled());
        EXPECT_TRUE(actions.manualButton()->isEnabled());
    }
}

// The second entry carries no macros and must add nothing to the sums, so the protein stays at 130
// and the carbohydrate at 9.96.
TEST_F(NutritionPageTest, MacroCardsCountMissingValuesAsZeroAndFlagWhatIsOver)
{
    NutritionMacroOverview overview;
    FoodEntry rich = logged(u"a"_s, u"مرغ"_s, 500, MealType::lunch);
    rich.protein = 130;
    rich.carbohydrate = 9.96;
    // The fat target alone is set here; the 125 and 225 expected below are the defaults of
    // NutritionMacroTargets.
    overview.setData({rich, logged(u"b"_s, u"چای"_s, 5, MealType::snack)}, NutritionMacroTargets{.fatGrams = 0});
    EXPECT_EQ(overview.cards()[0]->numbersText()->text(), u"۱۳۰ / ۱۲۵"_s);
    EXPECT_TRUE(overview.cards()[0]->isOver());
    EXPECT_EQ(overview.cards()[0]->captionText()->text(), u"بالاتر از هدف"_s);
    // 9.96 is rounded to one decimal and the zero is kept, giving 10.0 and not 10.
    EXPECT_EQ(overview.cards()[1]->numbersText()->text(), u"۱۰٫۰ / ۲۲۵"_s);
    // The unit stands after the figures, left to right.
    overview.resize(600, 200);
    overview.show();
    QCoreApplication::processEvents();
    AppText *unit = nullptr;
    for (AppText *text : overview.cards()[1]->findChildren<AppText *>())
        if (text->text() == u"گرم"_s)
            unit = text;
    ASSERT_NE(unit, nullptr);
    const AppText *figures = overview.cards()[1]->numbersText();
    // Both positions are mapped to the overview first, because x values relative to different
    // parents cannot be compared.
    EXPECT_GT(unit->mapTo(&overview, QPoint()).x(), figures->mapTo(&overview, QPoint()).x());
    EXPECT_EQ(figures->layoutDirection(), Qt::LeftToRight);
    // A target of 0: an empty bar, never over.
    EXPECT_EQ(overview.cards()[2]->numbersText()->text(), u"۰٫۰ / ۰٫۰"_s);
    EXPECT_FALSE(overview.cards()[2]->isOver());
    EXPECT_EQ(overview.cards()[2]->fraction(), 0);
    EXPECT_EQ(overview.cards()[2]->captionText()->text(), u"از هدف روزانه"_s);
}

TEST_F(NutritionPageTest, AnEmptyMealCardAddsFromItsHeader)
{
    int adds = 0;
    // With no entries there is nothing to open, so a tap on the header calls the add callback and
    // the card stays closed. The delete callback may be empty, as there are no rows to call it.
    NutritionMealCard card(MealType::dinner, {}, [&] { ++adds; }, {});
    EXPECT_FALSE(card.totalPill()->isVisibleTo(&card));
    EXPECT_FALSE(card.chevron()->isVisibleTo(&card));
    EXPECT_EQ(card.namesText()->text(), u"هنوز چیزی برای این وعده ثبت نشده"_s);
    EXPECT_EQ(card.addButton()->toolTip(), u"افزودن به شام"_s);
    card.tapHeader();
    EXPECT_EQ(adds, 1);
    EXPECT_FALSE(card.isExpanded());
}

// Opening turns the chevron half a turn over 190 ms and closing turns it back; under reduced
// motion it stands at its end at once.
TEST_F(NutritionPageTest, TheMealCardsChevronTurnsHalfATurnWhileOpen)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        MotionAllowed motion(reduced);
        // Both callbacks are left empty: a card with entries opens and closes on a header tap and
        // does not ask for an add.
        NutritionMealCard card(MealType::lunch, {logged(u"a"_s, u"برنج"_s, 350, MealType::lunch)}, {}, {});
        card.resize(500, 300);
        card.show();
        QCoreApplication::processEvents();
        AppAnimatedDouble *turn = card.chevronTurn();
        EXPECT_DOUBLE_EQ(turn->value(), 0.0);
        EXPECT_EQ(card.chevron()->iconName(), u"expand_more_rounded"_s);
        card.tapHeader();
        // The target moves to 0.5, half a turn, as soon as the header is tapped; the value follows
        // with the animation. Under reduced motion both are there at once.
        EXPECT_DOUBLE_EQ(turn->target(), 0.5);
        if (reduced) {
            EXPECT_DOUBLE_EQ(turn->value(), 0.5);
            card.tapHeader();
            EXPECT_DOUBLE_EQ(turn->value(), 0.0);
            continue;
        }
        EXPECT_EQ(turn->controller()->animation()->duration(), 190);
        // 80 ms fall inside the 190 ms turn, so the value must be strictly between its ends. With
        // the next 200 ms the total is 280 and the turn is over.
        testing::advanceAnimations(80ms, 8ms);
        EXPECT_GT(turn->value(), 0.0);
        EXPECT_LT(turn->value(), 0.5);
        testing::advanceAnimations(200ms);
        EXPECT_DOUBLE_EQ(turn->value(), 0.5);
        EXPECT_EQ(card.chevron()->iconName(), u"expand_more_rounded"_s) << "one glyph, turned";
        card.tapHeader();
        testing::advanceAnimations(250ms);
        EXPECT_DOUBLE_EQ(turn->value(), 0.0);
    }
}

TEST_F(NutritionPageTest, AnOpenMealCardFollowsItsEntriesByIdWithoutADividerUnderTheLast)
{
    QList<FoodEntry> deleted;
    NutritionMealCard card(
        MealType::lunch,
        {logged(u"a"_s, u"برنج"_s, 350, MealType::lunch), logged(u"b"_s, u"ماست"_s, 90, MealType::lunch)}, {},
        [&](const FoodEntry &entry) { deleted << entry; });
    card.resize(500, 400);
    card.show();
    card.tapHeader();
    ASSERT_TRUE(card.isExpanded());
    QCoreApplication::processEvents();
    QList<MealEntryRow *> rows = card.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->hasDivider());
    EXPECT_FALSE(rows[1]->hasDivider());
    EXPECT_EQ(rows[0]->caloriesText()->text(), u"۳۵۰ kcal"_s);
    EXPECT_EQ(card.totalText()->text(), u"۴۴۰ کالری"_s);
    // The callback gets the entry of the row that was pressed, here b, and not the first or the
    // last one touched.
    rows[1]->deleteButton()->click();
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.front().id, u"b"_s);

    // Same id, new calories: the row updates in place; the other leaves.
    MealEntryRow *kept = rows[0];
    card.setEntries({logged(u"a"_s, u"برنج"_s, 400, MealType::lunch)});
    QCoreApplication::processEvents();
    rows = card.rows();
    ASSERT_EQ(rows.size(), 1);
    // Comparing pointers shows that the row was updated and not rebuilt. The list of rows is read
    // again before this, since the row of b has left the card.
    EXPECT_EQ(rows[0], kept);
    EXPECT_EQ(rows[0]->caloriesText()->text(), u"۴۰۰ kcal"_s);
    EXPECT_FALSE(rows[0]->hasDivider());
    EXPECT_EQ(card.totalText()->text(), u"۴۰۰ کالری"_s);

    // Emptied while open: no list, no pill; the entries' return shows it open again.
    card.setEntries({});
    EXPECT_EQ(card.list(), nullptr);
    EXPECT_FALSE(card.totalPill()->isVisibleTo(&card));
    // The returning entry has a new id, so being open is kept by the card itself and does not hang
    // on the entries it held before.
    card.setEntries({logged(u"c"_s, u"سالاد"_s, 80, MealType::lunch)});
    EXPECT_NE(card.list(), nullptr);
    EXPECT_TRUE(card.isExpanded());
}

TEST_F(NutritionPageTest, TheManualSheetKeepsARefusedDraftAndReadsTypedDecimals)
{
    ManualFoodSheet sheet;
    // An untouched sheet already has a meal and an amount. The protein is nullopt and not 0, which
    // keeps "not given" apart from "none".
    const ManualFoodDraft untouched = sheet.draft();
    EXPECT_EQ(untouched.name, QString());
    EXPECT_EQ(untouched.calories, 0);
    EXPECT_EQ(untouched.meal, MealType::lunch);
    EXPECT_EQ(untouched.amountDescription, u"۱ عدد"_s);
    EXPECT_EQ(untouched.protein, std::nullopt);
    // The name is empty and the calories are 0, so there is nothing to send and submit answers
    // nullopt with the reason in the error text.
    EXPECT_EQ(sheet.submit(), std::nullopt);
    EXPECT_PERSIAN_EQ(sheet.errorText()->text(), nutrition_messages::manualFoodIncomplete);

    sheet.nameField()->setText(u"عدسی"_s);
    sheet.amountField()->setText(u"۱٫۵"_s);
    sheet.chooseUnit(u"کاسه"_s);
    // -2 reads as a number but is below 0, so it is refused and named as the reason, although the
    // calories are still at 0. The fields keep their text as typed, Persian digits included.
    sheet.fatField()->setText(u"-2"_s);
    EXPECT_EQ(sheet.submit(), std::nullopt);
    EXPECT_PERSIAN_EQ(sheet.errorText()->text(), nutrition_messages::invalidMacro);
    EXPECT_EQ(sheet.nameField()->text(), u"عدسی"_s);
    EXPECT_EQ(sheet.amountField()->text(), u"۱٫۵"_s);

    sheet.fatField()->setText(u"4"_s);
    // Text that is no number counts as not given: the draft is sent with protein as nullopt. That
    // differs from the negative fat above, which stops the whole draft.
    sheet.proteinField()->setText(u"12x"_s);
    sheet.caloriesField()->setText(u"۳۵۰٫۵"_s);
    const std::optional<ManualFoodDraft> sent = sheet.submit();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->calories, 350.5);
    EXPECT_EQ(sent->fat, 4);
    EXPECT_EQ(sent->protein, std::nullopt);
    EXPECT_EQ(sent->amountDescription, u"۱٫۵ کاسه"_s);
    EXPECT_TRUE(sheet.errorText()->text().isEmpty());

    // More than one food holds is refused in the sheet as well, and the draft stays.
    sheet.caloriesField()->setText(u"۹۹۹۹۹"_s);
    // The draft that was just accepted is refused once the calories are 99999, so the limit is
    // checked again on each submit and does not rest on the earlier success.
    EXPECT_EQ(sheet.submit(), std::nullopt);
    EXPECT_PERSIAN_EQ(sheet.errorText()->text(), nutrition_messages::tooManyCalories);
    EXPECT_EQ(sheet.caloriesField()->text(), u"۹۹۹۹۹"_s);
    EXPECT_EQ(sheet.nameField()->text(), u"عدسی"_s);
}

TEST_F(NutritionPageTest, ADayWithOnlyBreakfastShowsFourCardsAndLaterMealsComeAfter)
{
    food->stored = {logged(u"a"_s, u"نان و پنیر"_s, 320, MealType::breakfast, 8)};
    NutritionPage *page = openPage();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NutritionStatus::ready; }));
    settle();
    ASSERT_EQ(page->body(), NutritionPage::Body::content);
    auto meals = [&] {
        QList<MealType> shown;
        for (NutritionMealCard *card : page->mealCards())
            shown << card->meal();
        return shown;
    };
    using M = MealType;
    // The four main meals have a card even when they are empty, so that food can be added to them.
    // The afternoon snack and the other meal get one once they hold an entry.
    EXPECT_EQ(meals(), (QList<M>{M::breakfast, M::lunch, M::dinner, M::snack}));
    EXPECT_EQ(page->mealsSubtitle()->text(), u"۱ مورد غذایی ثبت شده"_s);
    // Kept to compare after more food arrives: the same pointer shows that the card was reused,
    // and a rebuilt card would lose whether it was open.
    NutritionMealCard *breakfast = page->mealCard(M::breakfast);

    // Added in the opposite order to the one expected below, so the cards must follow the order of
    // the meals and not that of the adds.
    bloc->add(NutritionManualFoodAdded{.name = u"چای"_s, .calories = 30, .mealType = M::other});
    bloc->add(NutritionManualFoodAdded{.name = u"کیک"_s, .calories = 250, .mealType = M::afternoonSnack});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.size() == 3; }));
    settle();
    EXPECT_EQ(meals(), (QList<M>{M::breakfast, M::lunch, M::dinner, M::snack, M::afternoonSnack, M::other}));
    EXPECT_EQ(page->mealCard(M::breakfast), breakfast);
}

TEST_F(NutritionPageTest, TheSearchSheetShowsTheLastQueryAndPreviewsWithTheValuesPer100Grams)
{
    FoodServing cup;
    cup.id = 1;
    cup.foodId = u"برنج"_s;
    cup.amount = 1;
    cup.unit = u"cup"_s;
    cup.weightGrams = 100;
    food->servings = {cup};
    FoodSearchSheet sheet(bloc, MealType::dinner, false, 700);
    sheet.resize(500, 700);
    sheet.show();
    // Typed letter by letter, each answer arriving on its own.
    QLineEdit *edit = sheet.searchField()->lineEdit();
    for (const QString &typed : {u"ب"_s, u"بر"_s, u"برن"_s, u"برنج"_s}) {
        edit->setText(typed);
        // QLineEdit::setText does not emit textEdited, which Qt keeps for edits by the user, so
        // the signal is sent by hand to make the sheet take the text as typed. No wait stands
        // between the letters, so a later query can be sent while an earlier one is still open.
        Q_EMIT edit->textEdited(typed);
    }
    settle();
    ASSERT_EQ(sheet.resultRows().size(), 1);
    // The log names its food after the query, so this name proves that the answer to the full word
    // won and not that to a shorter one.
    EXPECT_EQ(bloc->state().searchResults.front().name, u"برنج"_s);

    sheet.chooseResult(0);
    settle();
    ASSERT_EQ(sheet.body(), FoodSearchSheet::Body::serving);
    // A serving is chosen already when the form opens, so a quantity can be logged without a
    // further tap.
    ASSERT_TRUE(sheet.selectedServing());
    EXPECT_EQ(sheet.quantity(), 1);
    // Two cups of 100 g are 200 g, and at 150 kcal per 100 g the preview reads 300.0. The stored
    // entry is checked against the same figure below.
    sheet.quantityField()->plusButton()->click();
    EXPECT_EQ(sheet.quantity(), 2);
    EXPECT_EQ(sheet.valueTexts().front(), u"۳۰۰٫۰ kcal"_s);
    EXPECT_EQ(sheet.meal(), MealType::dinner);
    sheet.submit();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.size() == 1; }));
    settle();
    EXPECT_EQ(food->stored.front().calories, 300);
    EXPECT_EQ(food->stored.front().mealType, MealType::dinner);
    // The sheet goes back to an empty search and keeps its meal.
    EXPECT_TRUE(sheet.searchField()->text().isEmpty());
    EXPECT_EQ(sheet.body(), FoodSearchSheet::Body::results);
    EXPECT_EQ(sheet.meal(), MealType::dinner);
}

// While the add runs the button reads "در حال ثبت..." beside a small ring and takes no press;
// after a failed save the form stays, with the plus and "افزودن به امروز" again.
TEST_F(NutritionPageTest, TheAddButtonShowsARingBesideItsSavingLabel)
{
    FoodServing hundred{.id = 1, .foodId = u"برنج"_s, .amount = 100, .unit = u"g"_s, .weightGrams = 100};
    food->servings = {hundred};
    // Searching and loading the servings do not save, so the form opens as usual and the failure
    // comes with the add.
    food->failSaves = true;
    FoodSearchSheet sheet(bloc, MealType::lunch, false, 700);
    sheet.resize(500, 700);
    sheet.show();
    QLineEdit *search = sheet.searchField()->lineEdit();
    search->setText(u"برنج"_s);
    Q_EMIT search->textEdited(search->text());
    settle();
    sheet.chooseResult(0);
    settle();
    ASSERT_NE(sheet.addButton(), nullptr);
    AppBusyButton *add = sheet.addButton();
    QWidget *busy = add->busyFace();
    EXPECT_FALSE(busy->isVisibleTo(add));
    // Counts the visits to the saving state. The checks sit inside the slot, so they would pass
    // unseen if that state were never reported; the count of at least 1 below rules this out.
    int savingStates = 0;
    // The saving state can be over by the time the pumping returns, so the button is looked at
    // while the change is being reported. Qt runs directly connected slots in the order of
    // connection, so one the sheet connected earlier has already run. The sheet is the context
    // object, which ends the connection with it.
    QObject::connect(bloc.get(), &StateMachineBase::changed, &sheet, [&] {
        if (bloc->state().status != NutritionStatus::saving)
            return;
        ++savingStates;
        EXPECT_TRUE(busy->isVisibleTo(add));
        EXPECT_TRUE(add->busyRing()->isVisibleTo(add));
        EXPECT_FALSE(add->paintsContent());
        EXPECT_PERSIAN_EQ(add->label(), u"در حال ثبت..."_s);
        EXPECT_FALSE(add->isEnabled());
    });
    add->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NutritionStatus::failure; }));
    settle();
    EXPECT_GE(savingStates, 1);
    // The same pointer after the failure means the button was reset and not replaced, so the busy
    // face held since before the click is still the right one to check.
    ASSERT_EQ(sheet.addButton(), add);
    EXPECT_FALSE(busy->isVisibleTo(add));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(add->paintsContent());
    EXPECT_PERSIAN_EQ(add->label(), u"افزودن به امروز"_s);
}

// A typed quantity that is no amount above 0 is refused in the field and nothing is added; it is
// never taken as the last quantity. An emptied field keeps the last one, as its hint says.
TEST_F(NutritionPageTest, AQuantityOfNothingIsRefusedNotLoggedAsTheLastOne)
{
    FoodServing hundred{.id = 1, .foodId = u"برنج"_s, .amount = 100, .unit = u"g"_s, .weightGrams = 100};
    food->servings = {hundred};
    FoodSearchSheet sheet(bloc, MealType::lunch, false, 700);
    sheet.resize(500, 700);
    sheet.show();
    QLineEdit *search = sheet.searchField()->lineEdit();
    search->setText(u"برنج"_s);
    Q_EMIT search->textEdited(search->text());
    settle();
    sheet.chooseResult(0);
    settle();
    ASSERT_EQ(sheet.body(), FoodSearchSheet::Body::serving);
    ASSERT_NE(sheet.quantityField(), nullptr);
    AppTextField *field = sheet.quantityField()->field();
    QLineEdit *quantity = field->lineEdit();
    const auto type = [&](const QString &text) {
        quantity->setText(text);
        Q_EMIT quantity->textEdited(text);
    };
    // Zero in Latin, Persian and Arabic digits, zero with a decimal or a comma, and a lone
    // separator. None is an amount above 0, so each must give the same message.
    for (const QString &typed : {u"0"_s, u"۰"_s, u"٠٫٠"_s, u"."_s, u"0,0"_s}) {
        type(typed);
        EXPECT_FALSE(sheet.addButton()->isEnabled()) << typed.toStdString();
        ASSERT_TRUE(field->errorText()) << typed.toStdString();
        EXPECT_PERSIAN_EQ(*field->errorText(), u"مقدار باید بیشتر از صفر باشد."_s);
        // Submit is called directly as well, because a disabled button alone would not show that
        // the sheet itself refuses the quantity.
        sheet.submit();
        settle();
        EXPECT_TRUE(food->stored.isEmpty()) << typed.toStdString();
    }
    type(u"۰٫۵"_s);
    EXPECT_TRUE(sheet.addButton()->isEnabled());
    EXPECT_FALSE(field->errorText());
    // Emptying the field after 0.5 leaves 0.5 as the quantity, so the form can be sent and shows
    // no error.
    type(QString());
    EXPECT_TRUE(sheet.addButton()->isEnabled());
    EXPECT_FALSE(field->errorText());
    sheet.addButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return food->stored.size() == 1; }));
    settle();
    // Half of the 100 g serving is 50 g, and 150 * 50 / 100 is 75. A quantity of 1 from the
    // opening would have given 150.
    EXPECT_EQ(food->stored.front().calories, 75);
    EXPECT_EQ(food->stored.front().grams, 50);
}

// The quantity field writes Persian digits with "٫", and what it shows reads back as the same
// quantity, whether it came from the opening, a button or Enter.
TEST(ServingQuantityFieldTest, TheShownQuantityReadsBackUnchanged)
{
    // Quantities are held to two decimals and shown without trailing zeros: 1.25 keeps both
    // digits, while 2.999 becomes round(299.9) / 100 = 3 and is shown as a bare 3.
    const struct {
        double quantity;
        QString shown;
    } cases[] = {{1, u"۱"_s}, {0.5, u"۰٫۵"_s}, {1.25, u"۱٫۲۵"_s}, {2.999, u"۳"_s}, {12, u"۱۲"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        // Stays empty until the field reports a quantity, so the check at the end of the loop
        // tells a missing call from a wrong value.
        std::optional<double> changed;
        ServingQuantityField opened(c.quantity, [&](double value) { changed = value; });
        EXPECT_EQ(opened.field()->text(), c.shown);
        // Reads the shown text back and writes it again, and must change nothing. This would fail
        // if the Persian digits or the decimal sign the field writes were not understood by its
        // own reading.
        opened.normalizeText();
        EXPECT_EQ(opened.field()->text(), c.shown);
        EXPECT_DOUBLE_EQ(opened.quantity(), std::round(c.quantity * 100) / 100);
        EXPECT_TRUE(opened.acceptsText());
        // The new quantity goes through the same rounding: from 2.999 it is 3.999, which is
        // reported as 4.
        opened.apply(c.quantity + 1);
        EXPECT_EQ(opened.field()->text(), nutrition_view::formatQuantity(c.quantity + 1));
        opened.normalizeText();
        ASSERT_TRUE(changed);
        EXPECT_DOUBLE_EQ(*changed, std::round((c.quantity + 1) * 100) / 100);
    }
    ManualFoodSheet manual;
    EXPECT_EQ(manual.amountField()->text(), u"۱"_s);
}

TEST_F(NutritionPageTest, FeedbackOffersUndoForTheDeletionAndRetryForAFailedRestoreOnly)
{
    namespace msg = nutrition_messages;
    const FoodEntry rice = logged(u"r"_s, u"برنج"_s, 350, MealType::lunch);
    food->stored = {rice};
    NutritionPage *page = openPage();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.size() == 1; }));
    settle();

    // Deleting through the page gives the feedback an undo action, labelled differently from the
    // retry that a failed restore offers further down.
    page->deleteEntry(rice);
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.isEmpty(); }));
    settle();
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, msg::deleted(u"برنج"_s));
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));

    // A refused goal says so without an action, although the deletion is still restorable;
    // the same refusal again shows nothing new.
    feedback->dismiss();
    bloc->add(NutritionGoalChanged{100});
    settle();
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, msg::goalOutOfRange);
    EXPECT_FALSE(feedback->currentItem()->actionLabel);
    feedback->dismiss();
    // The first refusal has been dismissed and time has moved on, so the empty feedback below is
    // not the old message still waiting to end.
    timers->advance(std::chrono::seconds(1));
    bloc->add(NutritionGoalChanged{100});
    settle();
    EXPECT_FALSE(feedback->currentItem());

    // A restore that fails offers a retry of the same entry; the retry brings it back.
    food->failSaves = true;
    bloc->add(NutritionFoodRestoreRequested{rice});
    settle();
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, msg::restoreFailed);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"تلاش دوباره"_s));
    // Cleared before the action runs, because the retry saves the entry again and would fail once
    // more.
    food->failSaves = false;
    // Calls the action as a press on its button would. The entry that returns is compared as a
    // whole, so its id, time and calories must all survive the deletion and the failed restore.
    feedback->currentItem()->onAction();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.size() == 1; }));
    settle();
    EXPECT_EQ(bloc->state().entries.front(), rice);
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, msg::restored(u"برنج"_s));
    EXPECT_FALSE(feedback->currentItem()->actionLabel);
}

TEST_F(NutritionPageTest, TheColumnsStandSideBySideFrom1024)
{
    NutritionPage *page = openPage();
    // 1023 and 1024 pin the edge, with 1024 already side by side. Going on to 390 shows that the
    // columns also stack again after they have stood beside each other.
    for (const auto &[width, side] : {std::pair{1023, false}, std::pair{1024, true}, std::pair{390, false}}) {
        window.resize(width, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->isSideBySide(), side) << width;
    }
}

TEST_F(NutritionPageTest, AFailedSearchOffersARetryWithTheTextInTheField)
{
    food->failSearches = true;
    FoodSearchSheet sheet(bloc, MealType::lunch, false, 700);
    sheet.resize(500, 700);
    sheet.show();
    QLineEdit *edit = sheet.searchField()->lineEdit();
    edit->setText(u"سیب"_s);
    Q_EMIT edit->textEdited(u"سیب"_s);
    settle();
    ASSERT_EQ(sheet.body(), FoodSearchSheet::Body::failure);
    // The field is not touched between the failure and the retry, so the food named below shows
    // that the retry searched for the text still standing there.
    food->failSearches = false;
    sheet.retryButton()->click();
    settle();
    EXPECT_EQ(sheet.body(), FoodSearchSheet::Body::results);
    ASSERT_EQ(sheet.resultRows().size(), 1);
    EXPECT_EQ(bloc->state().searchResults.front().name, u"سیب"_s);
}

// Searches the widgets at any depth under the root for an exact label and returns the first match,
// or nullptr. Callers must check for null before they click.
AppButton *buttonIn(QWidget *root, const QString &label)
{
    for (AppButton *button : root->findChildren<AppButton *>())
        if (button->label() == label)
            return button;
    return nullptr;
}

TEST_F(NutritionPageTest, ThePickedDayAndATypedGoalReachTheMachine)
{
    NutritionPage *page = openPage();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NutritionStatus::ready; }));
    settle();

    // The Jalali picker from 1 January three years back to tomorrow; the picked day is shown.
    spawnReported(page->pickDate(bloc->state().selectedDate.value_or(clock->now())));
    // pickDate was started without waiting for its end, since it cannot finish before the picker
    // is answered further down. This lets the picker open.
    settle();
    ASSERT_NE(window.topSurface(), nullptr);
    auto *picker = window.topSurface()->findChild<AppCalendarPickerSheet *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->system(), DateCalendarSystem::persian);
    EXPECT_EQ(picker->selectedDate(), QDate(2025, 4, 3));
    // Three years before 2025, on 1 January; the last date is the day after the clock's 3 April.
    EXPECT_EQ(picker->firstDate(), QDate(2022, 1, 1));
    EXPECT_EQ(picker->lastDate(), QDate(2025, 4, 4));
    picker->selectDay(QDate(2025, 4, 1));
    AppButton *confirm = buttonIn(window.topSurface(), u"تأیید تاریخ"_s);
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    // Both conditions are needed: the selected day can change before its entries have loaded, and
    // the status alone could still be that of the day before.
    ASSERT_TRUE(testing::pumpUntil([&] {
        return bloc->state().selectedDate && bloc->state().selectedDate->toLocal().day() == 1
               && bloc->state().status == NutritionStatus::ready;
    }));
    settle();

    // The goal typed in Persian digits is saved; the stored goal typed again sends nothing.
    const struct {
        QString typed;
        double goal;
    } cases[] = {{u"۱۸۰۰"_s, 1800}, {u"1800"_s, 1800}, {u"abc"_s, 1800}, {u"2400.5"_s, 2400.5}};
    // The cases run on one machine, so each starts from the goal the one before left. That is why
    // text that is no number is expected to leave 1800, the goal saved two cases earlier.
    for (const auto &c : cases) {
        spawnReported(page->editGoal(bloc->state().targetCalories));
        settle();
        ASSERT_NE(window.topSurface(), nullptr);
        auto *field = window.topSurface()->findChild<AppTextField *>(u"nutritionGoalField"_s);
        ASSERT_NE(field, nullptr);
        field->setText(c.typed);
        AppButton *save = buttonIn(window.topSurface(), u"ذخیره"_s);
        ASSERT_NE(save, nullptr);
        save->click();
        settle();
        // The dialog closes even when nothing is sent, as for the unchanged goal and the text that
        // is no number. A number out of the range keeps it open, which the next test covers.
        EXPECT_EQ(window.topSurface(), nullptr) << c.typed.toStdString();
        EXPECT_EQ(bloc->state().targetCalories, c.goal) << c.typed.toStdString();
    }
}

// A goal out of the range keeps the dialog with what was typed and says why; the next keystroke
// takes the reason away, and a goal in the range is saved.
TEST_F(NutritionPageTest, ARefusedGoalKeepsTheDialogAndWhatWasTyped)
{
    NutritionPage *page = openPage();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NutritionStatus::ready; }));
    const double before = bloc->state().targetCalories;
    spawnReported(page->editGoal(before));
    settle();
    ASSERT_NE(window.topSurface(), nullptr);
    auto *field = window.topSurface()->findChild<AppTextField *>(u"nutritionGoalField"_s);
    ASSERT_NE(field, nullptr);
    AppButton *save = buttonIn(window.topSurface(), u"ذخیره"_s);
    ASSERT_NE(save, nullptr);
    // Typed key by key over what the field holds, as a keyboard does.
    const auto type = [field](const QString &text) {
        // With everything selected the first key replaces the old text. Real key events go through
        // the line edit's own input handling and emit textEdited, which setText would not do.
        field->lineEdit()->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field->lineEdit(), &press);
        }
    };
    // 499 and 10000.5 lie just outside the range and the other two far outside. Latin and Persian
    // digits are mixed so that the range is seen to hold for both.
    for (const QString &typed : {u"99999"_s, u"۴۹۹"_s, u"10000.5"_s, u"0"_s}) {
        type(typed);
        // From the second case on, the reason shown for the case before stood here until the
        // typing, so this checks that a keystroke clears it without a press on save.
        EXPECT_FALSE(field->errorText());
        save->click();
        settle();
        ASSERT_NE(window.topSurface(), nullptr) << typed.toStdString();
        // The text must come back exactly as typed, not clamped to the range and not rewritten in
        // other digits.
        EXPECT_EQ(field->text(), typed);
        ASSERT_TRUE(field->errorText()) << typed.toStdString();
        EXPECT_PERSIAN_EQ(*field->errorText(), nutrition_messages::goalOutOfRange);
        EXPECT_EQ(bloc->state().targetCalories, before);
    }
    type(u"۱۰۰۰۰"_s);
    EXPECT_FALSE(field->errorText());
    save->click();
    settle();
    // 10000 is the upper limit itself and is accepted, while 10000.5 was refused above. The dialog
    // closes on the accepted goal, and the new target is then awaited in the machine's state.
    EXPECT_EQ(window.topSurface(), nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().targetCalories == 10000; }));
}

} // namespace
} // namespace vevuvi
