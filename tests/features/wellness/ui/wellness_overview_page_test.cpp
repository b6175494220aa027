// The wellness overview page over states the test sets: which view each state shows, what the
// switched-off domains leave out, the columns by width, the links and the digits.
#include "features/wellness/ui/pages/wellness_overview_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/pill_window.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Counts the watches it is asked for and never answers.
class SilentTrend final : public WellnessTrendCoordinator {
public:
    int watches = 0;
    SilentTrend() : WellnessTrendCoordinator(Sources{}) {}
    WatchHandle watchPeriodSummary(DateTime, DateTime, SummaryListener, ErrorListener) override
    {
        ++watches;
        // With neither listener called, a load begun here never finishes. A test can therefore
        // count the starts without a late answer overwriting the state it has set.
        return {};
    }
};

// An overview machine whose state the test sets.
class SettableOverview final : public WellnessOverviewCubit {
public:
    using WellnessOverviewCubit::WellnessOverviewCubit;
    // Puts a state in place without any load, so the number of watches stays as it was.
    void set(WellnessOverviewState state) { emitState(std::move(state)); }
};

// Builds the seven days from 9 to 15 June 2025. Food lands on index 2 (11 June) and water on index
// 3 (12 June), so with both flags there are two recorded days, each with one domain. The goals are
// set in either case.
WellnessPeriodSummary pageWeek(bool food, bool water)
{
    WellnessPeriodSummary s;
    s.from = DateTime::local(2025, 6, 9);
    s.to = DateTime::local(2025, 6, 15);
    s.calorieGoal = 2000;
    s.waterGoalMl = 2500;
    for (int i = 0; i < 7; ++i) {
        WellnessDaySummary day;
        day.date = DateTime::local(2025, 6, 9 + i);
        s.days.append(day);
    }
    if (food) {
        s.days[2].foodEntryCount = 3;
        s.days[2].calories = 1700;
    }
    if (water) {
        s.days[3].waterEntryCount = 2;
        s.days[3].waterMl = 1800;
    }
    return s;
}

// Wraps a summary in a ready state with every goal set and three insights. Their texts hold ASCII
// digits on purpose, so a test can see the page convert them, and the first one is the coverage
// insight that the page leaves out.
WellnessOverviewState readyState(WellnessPeriodSummary summary)
{
    WellnessOverviewState state;
    state.status = WellnessOverviewStatus::ready;
    state.summary = std::move(summary);
    state.goals = WellnessGoalOverview{1900, 2400, 8000, 60, 65.5};
    state.insights = {
        {u"coverage"_s, WellnessInsightKind::consistency, u"ثبت 3 روز از 7 روز"_s, u"بدنه 3"_s, 1},
        {u"water"_s, WellnessInsightKind::hydration, u"آب در 1 روز"_s, u"میانگین 1.8 لیتر"_s, 2},
        {u"nutrition"_s, WellnessInsightKind::nutrition, u"تغذیه 1 روز"_s, u"1700 کالری"_s, 3},
    };
    return state;
}

// The clock stands at 10:00 on 15 June, the last day of pageWeek(), so the summary counts as
// today's until a test moves the clock. The cubit is not started here: watches stays 0 until the
// page or a test action asks for a load.
class WellnessOverviewPageTest : public ::testing::Test {
protected:
    std::shared_ptr<SilentTrend> trend = std::make_shared<SilentTrend>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    // Its initializer reads trend, clock and timers, and members are initialized in the order of
    // declaration, so those three have to stay above it.
    std::shared_ptr<SettableOverview> cubit =
        std::make_shared<SettableOverview>(WellnessOverviewCubit::Dependencies{trend, nullptr, nullptr, clock, timers});
    QStringList opened;
    std::unique_ptr<WellnessOverviewPage> page;

    ~WellnessOverviewPageTest() override
    {
        // The page goes first, while the cubit it shows is still open. The turns pumped at the end
        // let work that is still queued run before the other members are destroyed.
        page.reset();
        cubit->close();
        testing::pumpTurns(3);
    }

    // Each link callback appends its own name to opened, so a test can check both which feature a
    // tap opened and in what order.
    WellnessOverviewPage::Inputs inputsFor(WellnessFeatureAvailability availability)
    {
        WellnessOverviewPage::Inputs inputs;
        inputs.availability = availability;
        auto record = [this](QString name) { return [this, name] { opened.append(name); }; };
        inputs.onNutrition = record(u"nutrition"_s);
        inputs.onWater = record(u"water"_s);
        inputs.onWeight = record(u"weight"_s);
        inputs.onActivity = record(u"activity"_s);
        inputs.onSleepEnergy = record(u"sleep"_s);
        inputs.onNightlyReview = record(u"review"_s);
        inputs.onCycle = record(u"cycle"_s);
        inputs.clock = clock;
        inputs.timers = timers;
        return inputs;
    }
    // Shows a new page over the fixture's one cubit, so the page starts from whatever state that
    // cubit has. Calling it again while a page exists makes the new one before the old one is
    // destroyed; tests that build in a loop reset page first.
    void build(WellnessFeatureAvailability availability, int width = 800, int height = 1400)
    {
        page = std::make_unique<WellnessOverviewPage>(inputsFor(availability), cubit);
        page->resize(width, height);
        page->show();
        testing::pumpTurns(2);
    }
    // Collects the text of AppText children only. Text held elsewhere, such as the tooltips of the
    // coverage cells, has to be checked apart.
    QStringList texts() const
    {
        QStringList all;
        for (const AppText *text : page->findChildren<AppText *>())
            all.append(text->text());
        return all;
    }
    // Compares through samePersianText rather than ==, and needs the whole text of one AppText to
    // match, not a part of it.
    bool showsText(const QString &wanted) const
    {
        const QStringList all = texts();
        return std::any_of(all.begin(), all.end(), [&](const QString &t) { return samePersianText(t, wanted); });
    }
    QWidget *named(const QString &name) const { return page->findChild<QWidget *>(name); }
    QList<AppCard *> cards(const QString &name) const
    {
        QList<AppCard *> found;
        for (AppCard *card : page->findChildren<AppCard *>(name))
            found.append(card);
        return found;
    }
};

TEST_F(WellnessOverviewPageTest, EachStateShowsItsView)
{
    const WellnessFeatureAvailability on{true, true, true, true, true, true};
    const struct {
        const char *name;
        WellnessOverviewStatus status;
        bool summary;
        std::optional<QString> error;
        QString title;   // empty: the content
        QString message; // of the view
    } cases[] = {
        {"initial", WellnessOverviewStatus::initial, false, std::nullopt, u"در حال ساخت نمای سلامت..."_s, {}},
        {"loading", WellnessOverviewStatus::loading, false, std::nullopt, u"در حال ساخت نمای سلامت..."_s, {}},
        {"failure", WellnessOverviewStatus::failure, false, u"دریافت نمای سلامت انجام نشد. دوباره تلاش کن."_s,
         u"نمای سلامت در دسترس نیست"_s, u"دریافت نمای سلامت انجام نشد. دوباره تلاش کن."_s},
        {"failure without a message", WellnessOverviewStatus::failure, false, std::nullopt,
         u"نمای سلامت در دسترس نیست"_s, u"دریافت نمای سلامت انجام نشد."_s},
        {"ready without a summary", WellnessOverviewStatus::ready, false, std::nullopt, u"داده آماده نشد"_s,
         u"داده‌ای برای نمایش آماده نشد."_s},
        {"failure over a summary", WellnessOverviewStatus::failure, true, u"x"_s, {}, {}},
        {"reload over a summary", WellnessOverviewStatus::loading, true, std::nullopt, {}, {}},
    };
    // One page goes through all the cases, so each also checks that the view of the case before it
    // has been taken away.
    build(on);
    for (const auto &c : cases) {
        WellnessOverviewState state = readyState(pageWeek(true, true));
        state.status = c.status;
        state.errorMessage = c.error;
        // readyState() always brings a summary, so the cases without one have to drop it again.
        if (!c.summary)
            state.summary = std::nullopt;
        cubit->set(state);
        testing::pumpTurns(1);
        ErrorState *error = page->findChild<ErrorState *>();
        LoadingState *loading = page->findChild<LoadingState *>();
        // Once there is a summary the content stays, whatever the status. A reload only adds the
        // progress indicator, and a failure leaves its message "x" off the page.
        if (c.title.isEmpty()) {
            EXPECT_FALSE(error) << c.name;
            EXPECT_FALSE(loading) << c.name;
            EXPECT_TRUE(named(u"wellness-content"_s)) << c.name;
            EXPECT_EQ(named(u"wellness-progress"_s) != nullptr, c.status == WellnessOverviewStatus::loading) << c.name;
            EXPECT_FALSE(showsText(u"x"_s)) << c.name;
        } else if (error) {
            EXPECT_PERSIAN_EQ(error->titleText()->text(), c.title) << c.name;
            EXPECT_PERSIAN_EQ(error->messageText()->text(), c.message) << c.name;
            ASSERT_TRUE(error->retryButton());
            // The cases share one trend, so a retry is measured against the count just before the
            // click instead of a fixed number.
            const int before = trend->watches;
            testing::clickWidget(error->retryButton());
            EXPECT_EQ(trend->watches, before + 1) << c.name;
            // The retry has moved the cubit on into a load, so the state of the case is put back.
            cubit->set(state);
        } else {
            ASSERT_TRUE(loading) << c.name;
            EXPECT_PERSIAN_EQ(loading->messageText()->text(), c.title) << c.name;
        }
    }
}

TEST_F(WellnessOverviewPageTest, EverythingSwitchedOffShowsOnlyTheSummaryTheGoalsAndNoLinks)
{
    // A default availability has every domain off. The summary still holds food and water records,
    // yet the page must say there is no data and count 0 of 0 domains.
    build(WellnessFeatureAvailability{});
    cubit->set(readyState(pageWeek(true, true)));
    EXPECT_TRUE(showsText(u"هنوز برای این بازه ثبت سلامت نداری."_s));
    EXPECT_TRUE(showsText(u"۰ از ۰ حوزه دارای داده"_s));
    EXPECT_TRUE(named(u"wellness-no-data"_s));
    for (const QString &absent : {u"wellness-metrics"_s, u"wellness-coverage-section"_s, u"wellness-insights"_s})
        EXPECT_FALSE(named(absent)) << absent.toStdString();
    // Goals stay listed when their domain is off: all four items remain, dimmed to 0.38 and
    // reading as disabled.
    const QList<QWidget *> items = page->findChildren<QWidget *>(u"wellness-goal-item"_s);
    ASSERT_EQ(items.size(), 4);
    for (QWidget *item : items) {
        EXPECT_DOUBLE_EQ(item->property("wellnessOpacity").toDouble(), 0.38);
        EXPECT_EQ(item->findChild<AppText *>(u"wellness-goal-value"_s)->text(), u"غیرفعال"_s);
    }
    EXPECT_TRUE(showsText(u"بخش سلامت فعالی برای نمایش وجود ندارد."_s));
}

TEST_F(WellnessOverviewPageTest, RecordsOnlyInASwitchedOffDomainCountAsNoData)
{
    // The only record is food, and nutrition is off, so the day count has to be 0 although the
    // summary has a day with three food entries.
    build(WellnessFeatureAvailability{.water = true, .weight = true});
    cubit->set(readyState(pageWeek(true, false)));
    EXPECT_TRUE(showsText(u"هنوز برای این بازه ثبت سلامت نداری."_s));
    EXPECT_TRUE(showsText(u"۰ روز ثبت‌شده"_s));
    EXPECT_TRUE(named(u"wellness-no-data"_s));
    EXPECT_FALSE(named(u"wellness-metrics"_s));
    // One link for each of the two domains that are on; the nightly review link is not among them.
    EXPECT_EQ(cards(u"wellness-link"_s).size(), 2);
}

TEST_F(WellnessOverviewPageTest, WithDataShowsEverySectionInPersianDigitsAndTheAllowedInsights)
{
    build(WellnessFeatureAvailability{.nutrition = true, .water = true, .sleepMood = true});
    cubit->set(readyState(pageWeek(true, true)));
    // Food on 11 June and water on 12 June make two recorded days. Of the three domains that are
    // on, sleepMood has nothing, hence 2 of 3.
    EXPECT_TRUE(showsText(u"۲ روز از این بازه ثبت سلامت داری."_s));
    EXPECT_TRUE(showsText(u"۲ از ۳ حوزه دارای داده"_s));
    EXPECT_FALSE(named(u"wellness-no-data"_s));
    // The eight metric cards are all there with only three domains on; a domain that is off keeps
    // its cards.
    EXPECT_EQ(cards(u"wellness-metric"_s).size(), 8);
    EXPECT_EQ(page->findChildren<QWidget *>(u"wellness-coverage-cell"_s).size(), 7);
    // The coverage insight never passes; the others come in their order, digits converted.
    const QList<AppCard *> insights = cards(u"wellness-insight"_s);
    ASSERT_EQ(insights.size(), 2);
    EXPECT_TRUE(showsText(u"آب در ۱ روز"_s));
    EXPECT_FALSE(showsText(u"ثبت ۳ روز از ۷ روز"_s));
    const QRegularExpression ascii(u"[0-9]"_s);
    // Goes through every text on the page, so a label that formats a number without converting it
    // fails here, wherever it stands.
    for (const QString &text : texts())
        EXPECT_FALSE(text.contains(ascii)) << text.toStdString();
    for (const QWidget *cell : page->findChildren<QWidget *>(u"wellness-coverage-cell"_s))
        EXPECT_FALSE(cell->toolTip().contains(ascii)) << cell->toolTip().toStdString();

    // Links of the switched-on domains only; a tap opens its feature.
    const QList<AppCard *> links = cards(u"wellness-link"_s);
    // Three domains give four links, because the nightly review has one of its own at the end.
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(links[3]->semanticsLabel(), u"مرور شبانه"_s);
    // The last link is tapped before the first, so the recorded order can only come from the taps
    // and not from the layout.
    testing::clickWidget(links[3]->tactileSurface());
    testing::clickWidget(links[0]->tactileSurface());
    EXPECT_EQ(opened, (QStringList{u"review"_s, u"nutrition"_s}));
}

// Thirty days with data in a window 720 high, one column and two: the page scrolls to its end,
// each goal and status tile has the height its texts need and the coverage map keeps every day.
TEST_F(WellnessOverviewPageTest, WithDataThePageScrollsAt720AndNothingIsSqueezed)
{
    for (const int width : {800, 1300}) {
        SCOPED_TRACE(width);
        build(WellnessFeatureAvailability{true, true, true, true, true, true}, width, 720);
        WellnessPeriodSummary month = pageWeek(true, true);
        // Only from is moved; to keeps the 15 June of pageWeek(). Counting 17 May as the first
        // day, 15 June is the thirtieth.
        month.from = DateTime::local(2025, 5, 17);
        month.days.clear();
        for (int i = 0; i < 30; ++i) {
            WellnessDaySummary day;
            // For the later days 17 + i runs past 31, up to 46 May, which has to roll over to 15
            // June.
            day.date = DateTime::local(2025, 5, 17 + i);
            // The counts repeat 0, 1, 2, with 0, 900 and 1800 ml, so ten days are empty and twenty
            // have water.
            day.waterEntryCount = i % 3;
            day.waterMl = 900 * (i % 3);
            month.days.append(day);
        }
        WellnessOverviewState state = readyState(month);
        state.period = WellnessOverviewPeriod::thirtyDays;
        cubit->set(state);
        testing::pumpTurns(3);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // The content must be taller than the 720 high window; without a scroll range the checks
        // on the end of the page would prove nothing.
        ASSERT_GT(bar->maximum(), 0);
        // The height a widget asks for at the width it has now. Wrapped text needs more height as
        // it gets narrower, so sizeHint() alone could be too small for a widget that has
        // height-for-width.
        const auto needed = [](const QWidget *w) {
            return w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->sizeHint().height();
        };
        QList<QWidget *> tiles = page->findChildren<QWidget *>(u"wellness-goal-item"_s);
        for (AppCard *metric : cards(u"wellness-metric"_s))
            tiles.append(metric);
        // Four goal items and eight metric cards; a missing tile would otherwise just go
        // unmeasured.
        ASSERT_EQ(tiles.size(), 4 + 8);
        for (QWidget *tile : tiles) {
            EXPECT_GE(tile->height(), needed(tile)) << tile->objectName().toStdString();
            // A tile can be tall enough as a whole and still squeeze one line, so each text inside
            // is measured as well.
            for (AppText *text : tile->findChildren<AppText *>())
                EXPECT_GE(text->height(), text->minimumSizeHint().height()) << text->text().toStdString();
        }
        QWidget *coverage = named(u"wellness-coverage"_s);
        ASSERT_TRUE(coverage);
        const QList<QWidget *> cells = coverage->findChildren<QWidget *>(u"wellness-coverage-cell"_s);
        ASSERT_EQ(cells.size(), 30);
        for (QWidget *cell : cells) {
            // The cell's rectangle is mapped into the coordinates of the coverage card, since its
            // own geometry is relative to its direct parent.
            const QRect inCard(cell->mapTo(coverage, QPoint(0, 0)), cell->size());
            EXPECT_TRUE(coverage->rect().contains(inCard)) << cell->property("wellnessDay").toString().toStdString();
        }
        // Everything lies inside the scrolled content, and its end comes into view.
        QWidget *content = page->scrollArea()->widget();
        EXPECT_GE(content->height(), needed(content));
        const QList<AppCard *> links = cards(u"wellness-link"_s);
        ASSERT_FALSE(links.isEmpty());
        // The last link and the first and last day cells stand for the outer edges of the content.
        for (QWidget *w : QList<QWidget *>{links.last(), cells.last(), cells.first()}) {
            const QRect inContent(w->mapTo(content, QPoint(0, 0)), w->size());
            EXPECT_TRUE(content->rect().contains(inContent)) << w->objectName().toStdString();
        }
        bar->setValue(bar->maximum());
        testing::pumpTurns(1);
        // QRect::bottom() is top + height - 1, so content whose end touches the lower edge of the
        // viewport has its bottom at the viewport height minus 1.
        EXPECT_EQ(content->geometry().bottom(), page->scrollArea()->viewport()->height() - 1);
        // The next width starts without a page, so two pages never listen to the cubit at once.
        page.reset();
    }
}

TEST_F(WellnessOverviewPageTest, TwoColumnsFromAContentWidthOf1024)
{
    build(WellnessFeatureAvailability{.water = true}, 1500);
    cubit->set(readyState(pageWeek(false, true)));
    testing::pumpTurns(2);
    QWidget *content = named(u"wellness-content"_s);
    ASSERT_TRUE(content);
    // The content is resized directly because the limit applies to its own width, not to that of
    // the page around it. The property is read right after the resize, with no turn in between:
    // 1024 gives two columns and 1023 gives one.
    content->resize(1024, 900);
    EXPECT_EQ(content->property("wellnessColumns").toInt(), 2);
    content->resize(1023, 900);
    EXPECT_EQ(content->property("wellnessColumns").toInt(), 1);
    // The sections rebuilt inside those resizes are shown on the next turns.
    testing::pumpTurns(2);
    EXPECT_TRUE(named(u"wellness-goals"_s));
}

// A record that arrives for a shown day: only that day's cell glides to its new shade, over
// 190 ms, and at once under reduced motion; a rebuild for another width glides nothing.
TEST_F(WellnessOverviewPageTest, ACoverageCellWhoseCountChangedGlidesToItsNewLook)
{
    // The motion settings are static and shared by every test in the process, which is why the end
    // of this test sets them again.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        build(WellnessFeatureAvailability{.nutrition = true, .water = true});
        // The first state has food only, so day 3 begins with a count of 0. The next one adds
        // water on that day and leaves the other six as they were.
        cubit->set(readyState(pageWeek(true, false)));
        testing::pumpTurns(2);
        cubit->set(readyState(pageWeek(true, true)));
        testing::pumpTurns(2);
        const QList<QWidget *> cells = page->findChildren<QWidget *>(u"wellness-coverage-cell"_s);
        ASSERT_EQ(cells.size(), 7);
        auto looksOf = [](QWidget *cell) { return cell->findChild<AppLookTransition *>(); };
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(looksOf(cells[i]));
            // Only day 3 may be moving, and only in the first round; under reduced motion it has
            // to reach its new look without an animation.
            EXPECT_EQ(looksOf(cells[i])->driver()->isAnimating(), !reduced && i == 3) << "day " << i;
        }
        AppLookTransition *changed = looksOf(cells[3]);
        // The shade for one domain with data: 0.18 plus 0.08 for each domain, so 0.26.
        const double target = 0.18 + 0.08;
        if (!reduced) {
            EXPECT_EQ(changed->driver()->animation()->duration(), 190);
            // 95 ms is half of the 190 ms glide, so the fill must be on its way but not there yet.
            // The 200 ms that follow carry it past the end.
            testing::advanceAnimations(95ms, 8ms);
            EXPECT_TRUE(changed->driver()->isAnimating());
            EXPECT_NE(changed->shown(0).fill, changed->targetLooks().first().fill) << "on its way";
            testing::advanceAnimations(200ms);
        }
        EXPECT_FALSE(changed->driver()->isAnimating());
        EXPECT_NEAR(changed->shown(0).fill.alphaF(), target, 0.01);

        // The same counts laid out for another width: nothing moves.
        named(u"wellness-content"_s)->resize(1100, 900);
        testing::pumpTurns(2);
        for (QWidget *cell : page->findChildren<QWidget *>(u"wellness-coverage-cell"_s))
            EXPECT_FALSE(looksOf(cell)->driver()->isAnimating());
        page.reset();
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(WellnessOverviewPageTest, ThePeriodSelectorSwitchesAndTheRefreshReloads)
{
    build(WellnessFeatureAvailability{.water = true});
    cubit->set(readyState(pageWeek(false, true)));
    auto *selector = page->findChild<AppSegmentedControl *>(u"wellness-period"_s);
    ASSERT_TRUE(selector);
    selector->segmentButton(u"30"_s)->click();
    EXPECT_EQ(cubit->state().period, WellnessOverviewPeriod::thirtyDays);
    // Setting a state started nothing, so this single watch comes from choosing the other period.
    EXPECT_EQ(trend->watches, 1);
    // Switching drops the week's summary: the full-page loading view.
    EXPECT_TRUE(page->findChild<LoadingState *>());
    auto *refresh = page->findChild<QWidget *>(u"wellness-refresh"_s);
    ASSERT_TRUE(refresh);
    testing::clickWidget(refresh);
    // The button works during a load that has not finished: the trend never answered the first
    // watch, and the click still starts a second.
    EXPECT_EQ(trend->watches, 2);
    // Pull-to-refresh (wheel, drag or F5) starts it too, and ends as soon as the reload has begun.
    testing::waitFor(page->pullToRefresh()->refresh());
    EXPECT_EQ(trend->watches, 3);
    EXPECT_FALSE(page->pullToRefresh()->isRefreshing());
}

TEST_F(WellnessOverviewPageTest, ShownOnALaterDayThanItsSummaryStartsAgain)
{
    build(WellnessFeatureAvailability{.water = true});
    cubit->set(readyState(pageWeek(false, true)));
    page->hide();
    page->show();
    // The clock still reads 15 June, the last day of the summary, so hiding and showing the page
    // on the same day loads nothing.
    EXPECT_EQ(trend->watches, 0);
    page->hide();
    // Five minutes past midnight is enough, because the calendar day counts and not the time gone
    // by. The load begins when the page is shown again.
    clock->setNow(DateTime::local(2025, 6, 16, 0, 5));
    page->show();
    EXPECT_EQ(trend->watches, 1);
}

TEST_F(WellnessOverviewPageTest, TheLastRowScrollsClearOfTheStatusPill)
{
    // The state is set before any page exists, so each page below has to draw its content from the
    // state it finds in the cubit.
    cubit->set(readyState(pageWeek(true, true)));
    for (int width : {390, 800, 1500}) {
        SCOPED_TRACE(width);
        // The window is only 560 high, so the content has to scroll at each of the three widths.
        testing::PillWindow shown(width, 560);
        auto *pillPage = new WellnessOverviewPage(inputsFor({true, true, true, true, true, true}), cubit);
        shown.host->setContent(pillPage);
        testing::pumpTurns(3);
        // This section is shown only with data, so the measurement below cannot run against a
        // loading or error view.
        ASSERT_TRUE(pillPage->findChild<QWidget *>(u"wellness-coverage-section"_s));
        auto *scroll = pillPage->findChild<QScrollArea *>(u"wellness-scroll"_s);
        ASSERT_TRUE(scroll);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        // With the pill hidden, the overlap check would pass without testing anything.
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // Measured with the page scrolled to its end. Zero or less means the content stops at or
        // above the pill.
        EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
    }
}

} // namespace
} // namespace vevuvi
