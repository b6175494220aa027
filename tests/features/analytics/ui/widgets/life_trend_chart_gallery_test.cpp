/*
 * Checks how days become chart series, and how the gallery, its cards and the sparkline strip
 * present them. Free and static functions are tested with plain tables, while the gallery tests
 * pass days, a period and an optional connection id to setData, then read the cards of the current
 * section. The connection id chooses the section, and cards are found by index and cast to their
 * expected type. The platform motion setting is shared by the whole process: the fixture turns it
 * on and back off, and the fade test depends on finding it off.
 */
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"
#include "support/animation_time.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsEffect>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The week runs from Saturday 14 to Friday 20 June 2025. The quarterly test needs the seven days
// to fall in a single week bucket, so moving the start date could split them in two.
QList<LifeDailySnapshot> galleryWeek()
{
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < 7; ++i)
        days.append(LifeDailySnapshot::empty(DateTime::local(2025, 6, 14 + i)));
    return days;
}

TEST(LifeTrendChartGallery, SectionFor_ConnectionIds)
{
    struct Case {
        std::optional<QString> id;
        LifeChartSection section;
    };
    // A missing id and an unknown one both fall back to work, so a new connection id without a
    // mapping opens there too. The streamed id names the failing row.
    for (const Case &c : {Case{std::nullopt, LifeChartSection::work}, Case{u"unknown"_s, LifeChartSection::work},
                          Case{u"budget"_s, LifeChartSection::work}, Case{u"nightly"_s, LifeChartSection::wellbeing},
                          Case{u"cycle"_s, LifeChartSection::wellbeing}, Case{u"travel"_s, LifeChartSection::movement},
                          Case{u"steps"_s, LifeChartSection::movement}, Case{u"weight"_s, LifeChartSection::body}})
        EXPECT_EQ(lifeChartSectionFor(c.id), c.section) << c.id.value_or(u"none"_s).toStdString();
}

TEST(LifeTrendChartGallery, MovingAverage_FollowsTheLastThreeRecordedBuckets)
{
    // The window counts recorded buckets and reaches across gaps. At index 3 it is (2 + 4 + 6) / 3
    // = 4; a window of three plain buckets would skip the gap and give (4 + 6) / 2 = 5. The gap
    // itself stays absent with value 0.
    const LifeTrendSeries average = lifeMovingAverage({2, 0, 4, 6, 8}, {true, false, true, true, true});
    EXPECT_EQ(average.values, (QList<double>{2, 0, 3, 4, 6}));
    EXPECT_EQ(average.present, (QList<bool>{true, false, true, true, true}));
    EXPECT_TRUE(lifeMovingAverage({}, {}).values.isEmpty());
}

TEST(LifeSparklineStrip, ColumnsByTheGivenWidth)
{
    struct Case {
        int width;
        int count;
        int columns;
    };
    // Both the width and the number of cards decide the columns. Ten cards get five columns from
    // 1320 but four at 1319, and three cards at 1500 get only three, as there is never a column
    // without a card.
    for (const Case &c : {Case{1100, 4, 4}, Case{700, 4, 2}, Case{300, 4, 1}, Case{1320, 10, 5}, Case{1319, 10, 4},
                          Case{720, 10, 3}, Case{330, 10, 2}, Case{1500, 3, 3}})
        EXPECT_EQ(LifeSparklineStrip::columnsFor(c.width, c.count), c.columns) << c.width << " " << c.count;
}

TEST(LifeSparklineStrip, LaysTheCardsOutInTheColumnsOfItsOwnWidth)
{
    struct Case {
        int width;
        int columns;
    };
    for (const Case &c : {Case{1100, 4}, Case{700, 2}, Case{300, 1}}) {
        LifeSparklineStrip strip;
        strip.setMetrics(QList<LifeSparkMetric>(4, LifeSparkMetric{.label = u"آب"_s}));
        // The strip lays itself out from its own width, so it is sized and shown and pending
        // events are run before geometry is read.
        strip.resize(c.width, 600);
        strip.show();
        QApplication::processEvents();
        const QList<LifeSparkMetricCard *> cards = strip.cards();
        // Cards in one column share a left edge, so the number of distinct left edges is the
        // number of columns.
        QSet<int> lefts;
        for (LifeSparkMetricCard *card : cards)
            lefts.insert(card->geometry().left());
        EXPECT_EQ(lefts.size(), c.columns) << c.width;
        // Gaps of 10 lie between columns only, and the division drops the remainder: at 1100 with
        // four columns, (1100 - 30) / 4 = 267.5 gives 267.
        EXPECT_EQ(cards[0]->geometry().width(), (c.width - (c.columns - 1) * 10) / c.columns) << c.width;
        // The first card stands at the right.
        EXPECT_GE(cards[0]->geometry().left(), cards.last()->geometry().left()) << c.width;
    }
}

TEST(LifeSparklineStrip, CardValueAndCaptionFollowTheLastRecordedBucket)
{
    struct Case {
        QList<double> values;
        QList<bool> present;
        QString value;
        QString caption;
    };
    // In the second row the last bucket holds 0 but is not recorded, so the card shows 2.0 from
    // the bucket before and a caption saying so. Unrecorded buckets and no buckets at all share
    // the dash but have different captions.
    const QList<Case> cases{
        {{1, 2, 3}, {true, true, true}, u"3.0"_s, u"آخرین مقدار ثبت‌شده"_s},
        {{1, 2, 0}, {true, true, false}, u"2.0"_s, u"آخرین مقدار واقعی • پیش از انتهای بازه"_s},
        {{0, 0}, {false, false}, u"—"_s, u"در این بازه ثبت نشده"_s},
        {{}, {}, u"—"_s, u"هنوز بازه‌ای برای نمایش نیست"_s},
    };
    for (const Case &c : cases) {
        LifeSparkMetricCard card;
        card.setMetric({.label = u"خلق"_s,
                        .values = c.values,
                        .present = c.present,
                        .valueFormatter = [](double v) { return QString::number(v, 'f', 1); },
                        .color = QColor(10, 20, 200)});
        EXPECT_EQ(card.valueText(), c.value);
        EXPECT_PERSIAN_EQ(card.caption(), c.caption);
        // The metric colour is used only when there is a value; the dash must be drawn in another
        // colour.
        EXPECT_EQ(card.valueColor() == QColor(10, 20, 200), c.value != u"—"_s);
        // Without onTap the card neither reacts to taps nor offers an accessible label that would
        // promise an action.
        EXPECT_FALSE(card.isTappable());
        EXPECT_FALSE(card.semanticsLabel());
    }
    int taps = 0;
    LifeSparkMetricCard tappable;
    tappable.setMetric({.label = u"آب"_s, .onTap = [&] { ++taps; }});
    EXPECT_EQ(tappable.semanticsLabel(), u"باز کردن روند آب"_s);
    tappable.tap();
    EXPECT_EQ(taps, 1);
}

TEST(LifeMacroCompositionCard, WeightsPillAndEmptyLook)
{
    // Weights are shares of energy out of 1000, not of grams. With 4, 9 and 4 kcal per gram, 10,
    // 10 and 20 g give 40, 90 and 80 of 210 kcal, hence 190, 429 and 381.
    EXPECT_EQ(LifeMacroCompositionCard::weights(10, 10, 20), (std::array<int, 3>{190, 429, 381}));
    // A share that rounds to 0 keeps a sliver.
    EXPECT_EQ(LifeMacroCompositionCard::weights(0, 0.1, 500)[0], 1);
    // Here 0.1 g gives 0.9 of 2000.9 kcal, about 0.45 in 1000, which rounds to 0 and is raised to
    // 1.
    EXPECT_EQ(LifeMacroCompositionCard::weights(0, 0.1, 500)[1], 1);
    // A zero total has no shares to divide by, so the three segments become equal.
    EXPECT_EQ(LifeMacroCompositionCard::weights(0, 0, 0), (std::array<int, 3>{1, 1, 1}));
    LifeMacroCompositionCard card;
    card.setData(10, 10, 20, true);
    EXPECT_PERSIAN_EQ(card.header()->summary(), u"۴۰ گرم"_s);
    EXPECT_EQ(card.legendOpacities(), (QList<double>{1, 1, 1}));
    // With the last argument false, the header replaces the gram total by the nothing-recorded
    // text, the legend is dimmed but still lists its zeros, and the segments share one colour.
    card.setData(0, 0, 0, false);
    EXPECT_PERSIAN_EQ(card.header()->summary(), u"داده‌ای ثبت نشده"_s);
    EXPECT_TRUE(card.header()->isEmpty());
    EXPECT_EQ(card.legendOpacities(), (QList<double>{0.58, 0.58, 0.58}));
    EXPECT_EQ(card.legendTexts()[0], u"پروتئین  ۰ g"_s);
    const QList<QColor> colours = card.segmentColors();
    EXPECT_EQ(colours[0], colours[1]);
    EXPECT_EQ(colours[1], colours[2]);
}

// Holds the gallery for tests that read cards straight after setData, with motion reduced so that
// no section fade is under way. GoogleTest builds the member before SetUp, so the gallery is
// created while motion is still on and only the later calls run with it reduced.
class LifeTrendChartGalleryCards : public ::testing::Test {
protected:
    void SetUp() override { AppMotionPolicy::setPlatformReduceMotion(true); }
    // The setting outlives the fixture, so it must be put back; otherwise the later motion test
    // would find no fade effect.
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    template <typename Card>
    Card *cardAt(int index)
    {
        // Yields null both for an index out of range and for a card of another type, so callers
        // check the result before using it.
        return qobject_cast<Card *>(gallery.sectionCards().value(index));
    }

    LifeTrendChartGallery gallery;
};

TEST_F(LifeTrendChartGalleryCards, EmptyRange_SummariesFromZeroTotalsAndEmptyCards)
{
    gallery.setData({}, TrendReportPeriod::monthly, std::nullopt);
    ASSERT_EQ(gallery.sectionCards().size(), 6);
    auto *planned = cardAt<LifeBarChartCard>(0);
    ASSERT_TRUE(planned);
    // The data keeps a summary computed from zero totals, while the header shows the
    // nothing-recorded text instead. The two are read separately because only the header's text
    // reflects the empty state.
    EXPECT_PERSIAN_EQ(planned->data().summary, u"۰ انجام / ۰ برنامه"_s);
    EXPECT_TRUE(planned->data().values.isEmpty());
    EXPECT_PERSIAN_EQ(planned->header()->summary(), u"داده‌ای ثبت نشده"_s);
    EXPECT_EQ(gallery.periodBadgeText(), u"ماه"_s);
    EXPECT_PERSIAN_EQ(gallery.descriptionText(),
                      u"برنامه، گام‌های کار، تمرکز و عادت‌ها"_s);
}

TEST_F(LifeTrendChartGalleryCards, Body_WeightIsTheLaterDayAndMacrosNeedAMacro)
{
    auto days = galleryWeek();
    days[1].weightKg = 70;
    days[1].hasWeightData = true;
    days[2].weightKg = 71.4;
    days[2].hasWeightData = true;
    days[3].hasNutritionData = true;
    days[3].calories = 500;
    // The quarterly period groups days by week, which puts the weighings of the second and third
    // day into the same bucket.
    gallery.setData(days, TrendReportPeriod::quarterly, u"weight"_s);
    ASSERT_EQ(gallery.section(), LifeChartSection::body);
    auto *weightCard = cardAt<LifeLineChartCard>(2);
    ASSERT_TRUE(weightCard);
    // One calendar week holds both weighings: the later one stands.
    ASSERT_EQ(weightCard->data().values.size(), 1);
    EXPECT_DOUBLE_EQ(weightCard->data().values[0], 71.4);
    EXPECT_EQ(weightCard->data().summary, u"\u2066۷۱٫۴ kg\u2069"_s);
    EXPECT_FALSE(weightCard->data().startAtZero);
    auto *macros = qobject_cast<LifeMacroCompositionCard *>(gallery.sectionCards().value(3));
    ASSERT_TRUE(macros);
    // Calories alone do not fill the macro card: nutrition is recorded with 500 kcal, but without
    // any macro amounts there is nothing to divide.
    EXPECT_TRUE(macros->header()->isEmpty());
}

TEST_F(LifeTrendChartGalleryCards, Wellbeing_FallbacksAndSleepQualityAlone)
{
    auto days = galleryWeek();
    // The first day has only a review mood, which is used as a fallback. The second has both, and
    // the direct score 8 must win over the review's 2.
    days[0].reviewMoodScore = 6;
    days[1].moodScore = 8;
    days[1].reviewMoodScore = 2;
    // An anxiety score from the review is enough to mark the stress bucket as recorded, while the
    // days around it stay absent.
    days[2].reviewAnxietyScore = 4;
    // Sleep quality without a duration still counts as a recorded day, with 0 minutes. That pulls
    // the average down to 240 minutes, or 4.0 hours, instead of 8.
    days[3].sleepQuality = 7;
    days[4].sleepMinutes = 480;
    gallery.setData(days, TrendReportPeriod::weekly, u"nightly"_s);
    ASSERT_EQ(gallery.section(), LifeChartSection::wellbeing);
    auto *moodCard = cardAt<LifeLineChartCard>(0);
    ASSERT_TRUE(moodCard);
    EXPECT_EQ(moodCard->data().values.mid(0, 2), (QList<double>{6, 8}));
    auto *stressCard = cardAt<LifeLineChartCard>(1);
    EXPECT_EQ(stressCard->data().present.mid(0, 4), (QList<bool>{false, false, true, false}));
    auto *sleepCard = cardAt<LifeLineChartCard>(2);
    EXPECT_TRUE(sleepCard->data().present[3]);
    EXPECT_DOUBLE_EQ(sleepCard->data().values[3], 0);
    // (0 + 480) / 2 minutes.
    EXPECT_PERSIAN_EQ(sleepCard->data().summary, u"۴٫۰ ساعت میانگین"_s);
}

TEST_F(LifeTrendChartGalleryCards, Movement_CalorieFlagsOnlyWithAnEstimate)
{
    auto days = galleryWeek();
    // Activity without a calorie estimate must be left out of the calorie line, not drawn as zero;
    // only the second day is present, and 120.4 is shown as ۱۲۰.
    days[0].hasActivityData = true;
    days[0].activityMinutes = 30;
    days[1].hasActivityData = true;
    days[1].hasActivityCalories = true;
    days[1].activityCalories = 120.4;
    gallery.setData(days, TrendReportPeriod::weekly, u"fitness"_s);
    auto *calories = cardAt<LifeLineChartCard>(2);
    ASSERT_TRUE(calories);
    EXPECT_EQ(calories->data().present.mid(0, 2), (QList<bool>{false, true}));
    EXPECT_EQ(calories->data().summary, u"≈ \u2066۱۲۰ kcal\u2069"_s);
}

TEST_F(LifeTrendChartGalleryCards, Section_ResetsOnlyForAnotherConnection)
{
    auto days = galleryWeek();
    gallery.setData(days, TrendReportPeriod::weekly, u"tasks"_s);
    // Chips are indexed by the enum's value, so their order has to match LifeChartSection.
    gallery.chips()[int(LifeChartSection::body)]->click();
    EXPECT_EQ(gallery.section(), LifeChartSection::body);
    days[0].steps = 100;
    days[0].hasStepData = true;
    // New days and a new period with the same connection id keep the section the user picked by
    // hand. Only the changed id in the next call moves the gallery away from body.
    gallery.setData(days, TrendReportPeriod::monthly, u"tasks"_s);
    EXPECT_EQ(gallery.section(), LifeChartSection::body);
    gallery.setData(days, TrendReportPeriod::monthly, u"steps"_s);
    EXPECT_EQ(gallery.section(), LifeChartSection::movement);
    // The movement section, built only now, shows the current days.
    auto *steps = cardAt<LifeLineChartCard>(0);
    ASSERT_TRUE(steps);
    EXPECT_DOUBLE_EQ(steps->data().values[0], 100);
}

TEST_F(LifeTrendChartGalleryCards, EqualDays_KeepTheCardsAndTheirHover)
{
    gallery.resize(800, 1400);
    gallery.show();
    auto days = galleryWeek();
    days[2].hasFocusData = true;
    days[2].focusMinutes = 25;
    gallery.setData(days, TrendReportPeriod::weekly, std::nullopt);
    QApplication::processEvents();
    auto *focus = cardAt<LifeLineChartCard>(3);
    ASSERT_TRUE(focus);
    // A selection stands in for the hover and shows whether setData refreshed the card or left it
    // alone.
    focus->selectFromPosition(QPointF(10, 10), true, 300);
    ASSERT_TRUE(focus->selectedIndex());
    // The focus day is gone, so these days differ and the selection is cleared, yet the same card
    // object is still used. It is selected again for the next step.
    gallery.setData(galleryWeek() /* other days */, TrendReportPeriod::weekly, std::nullopt);
    EXPECT_FALSE(focus->selectedIndex());
    focus->selectFromPosition(QPointF(10, 10), true, 300);
    // This list is a separate object with equal contents, so the comparison must be by value.
    // Equal input has to leave both the card and its selection untouched.
    gallery.setData(galleryWeek(), TrendReportPeriod::weekly, std::nullopt);
    EXPECT_EQ(cardAt<LifeLineChartCard>(3), focus);
    EXPECT_TRUE(focus->selectedIndex());
}

// Runs outside the fixture because it needs motion switched on. The gallery is shown first, and a
// section change then puts a graphics effect on the section widget while it fades in.
TEST(LifeTrendChartGalleryMotion, ASectionChangeFadesInAndLeavesNoEffectBehind)
{
    LifeTrendChartGallery gallery;
    gallery.resize(800, 1200);
    gallery.show();
    QApplication::processEvents();
    gallery.setSection(LifeChartSection::movement);
    ASSERT_NE(gallery.sectionWidget()->graphicsEffect(), nullptr);
    // Moves the animations forward by 300 ms, by which time the fade must be over. The effect has
    // to be gone then, as Qt would otherwise keep rendering the section through it.
    testing::advanceAnimations(std::chrono::milliseconds(300));
    QApplication::processEvents();
    EXPECT_EQ(gallery.sectionWidget()->graphicsEffect(), nullptr);
    // Choosing the chosen section again replays nothing.
    gallery.setSection(LifeChartSection::movement);
    EXPECT_EQ(gallery.sectionWidget()->graphicsEffect(), nullptr);
}

TEST(LifeTrendChartGalleryHeader, BadgeBesideTheTextsFrom560)
{
    LifeTrendChartGallery gallery;
    gallery.show();
    // The badge sits beside the texts from 560 and moves at 559. Pending events are run after each
    // resize so that the position is read from the finished layout.
    gallery.resize(560, 600);
    QApplication::processEvents();
    EXPECT_TRUE(gallery.badgeBesideTexts());
    gallery.resize(559, 600);
    QApplication::processEvents();
    EXPECT_FALSE(gallery.badgeBesideTexts());
}

} // namespace
} // namespace vevuvi
