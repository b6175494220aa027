// The section's layout numbers and the progress page's texts and order.
#include "features/education/ui/education_look.h"
#include "features/education/ui/pages/education_progress_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the section's sizing rules and Persian labels as plain function calls, then builds the
// compact navigation, the progress page and the gliding bars as real widgets. The widget tests
// pump the event loop so that layout can settle, and step animation time by hand instead of
// waiting. The page tests pass in a fixed now. AppMotionPolicy is shared by the whole process, so
// the tests that switch reduced motion on and off put its settings back at the end, and later
// tests depend on that.
TEST(EducationDesignTokensTest, ContentWidthFollowsTheWindow)
{
    // Content is the viewport less its side padding: 390 - 2 × 16 = 358 and 800 - 2 × 22 = 756.
    // Wide windows first lose 232, so 1280 leaves 1048, and 1048 - 2 × 30 = 988. For 1800 the same
    // sum gives 1508, which is held at 1180.
    const std::pair<double, double> cases[] = {{390, 358}, {800, 756}, {1024, 748}, {1280, 988}, {1800, 1180}};
    for (const auto &[window, content] : cases)
        EXPECT_DOUBLE_EQ(EducationDesignTokens::contentWidth(window), content) << window;
    // A narrow window gives nothing away, so its viewport is its full width.
    EXPECT_DOUBLE_EQ(EducationDesignTokens::viewportWidth(100), 100);
    // Padding taken from a zero width would go negative; the result stops at zero.
    EXPECT_DOUBLE_EQ(EducationDesignTokens::contentWidth(0), 0);
    // A desktop window's padding follows its viewport: 1100 leaves 868, padded 22 at the sides.
    EXPECT_DOUBLE_EQ(EducationDesignTokens::viewportWidth(1100), 868);
    EXPECT_DOUBLE_EQ(EducationDesignTokens::contentWidth(1100), 824);
}

TEST(EducationDesignTokensTest, PagePaddingByWidthClass)
{
    // The widths stand on both sides of each limit: 600 is the first to get 22 and 1024 the first
    // to get 30.
    const std::pair<double, double> cases[] = {{599.9, 16}, {600, 22}, {1023.9, 22}, {1024, 30}};
    for (const auto &[width, side] : cases) {
        const EducationPagePadding p = EducationDesignTokens::pagePadding(width);
        // Only the sides change with the width; top and bottom stay at 8 and 32. The extra
        // parentheses are needed because the macro would otherwise split its arguments at the
        // commas inside the braces.
        EXPECT_EQ(p, (EducationPagePadding{side, 8, side, 32})) << width;
    }
}

TEST(EducationMinutesTest, ShortAndLongFormats)
{
    struct Case {
        int minutes;
        QString shortText;
        QString longText;
    };
    // The two formats differ only when hours and minutes are both present, as in 135. Full hours
    // drop the minutes in both, and under an hour the texts are the same.
    const Case cases[] = {
        {135, u"۲ س و ۱۵ د"_s, u"۲ ساعت و ۱۵ دقیقه"_s},
        {120, u"۲ ساعت"_s, u"۲ ساعت"_s},
        {0, u"۰ دقیقه"_s, u"۰ دقیقه"_s},
        {45, u"۴۵ دقیقه"_s, u"۴۵ دقیقه"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(education_ui::shortMinutes(c.minutes), c.shortText) << c.minutes;
        EXPECT_EQ(education_ui::longMinutes(c.minutes), c.longText) << c.minutes;
    }
    EXPECT_EQ(education_ui::percentText(2.0 / 3.0), u"۶۷٪"_s);
    // Half a percent rounds up to 1, so a small share does not read as zero.
    EXPECT_EQ(education_ui::percentText(0.005), u"۱٪"_s);
}

TEST(EducationProgressTextsTest, WeekChangeLabels)
{
    using namespace education_progress;
    // The arguments are this week's minutes, then last week's, so 0 against 90 reads as an hour
    // and a half less.
    EXPECT_PERSIAN_EQ(weekDeltaLabel(0, 90), u"۱ س و ۳۰ د کمتر از هفته قبل"_s);
    EXPECT_PERSIAN_EQ(chartDeltaLabel(0, 90), u"۱ ساعت و ۳۰ دقیقه کمتر از هفته قبل"_s);
    EXPECT_PERSIAN_EQ(weekDeltaLabel(40, 40), u"تقریباً هم‌اندازه هفته قبل"_s);
    EXPECT_PERSIAN_EQ(chartDeltaLabel(40, 40), u"تقریباً هم‌اندازه هفته قبل."_s);
    // Two empty weeks are equal as well, yet they get their own text, so that case has to be
    // decided before the equal one.
    EXPECT_PERSIAN_EQ(chartDeltaLabel(0, 0),
                      u"اولین جلسه مطالعه، این نمودار را زنده می‌کند."_s);
    // With nothing last week there is no base to compare with, so the text greets the start
    // instead of giving a 20-minute gain.
    EXPECT_PERSIAN_EQ(chartDeltaLabel(20, 0), u"شروع خوبی برای ثبت روند مطالعه است."_s);
    EXPECT_PERSIAN_EQ(weekDeltaLabel(80, 20), u"۱ ساعت بیشتر از هفته قبل"_s);
}

TEST(EducationProgressTextsTest, LastStudyCountsCalendarDays)
{
    using education_progress::lastStudyLabel;
    // Now is 30 seconds past midnight, so a study at 23:59 was only 90 seconds ago and still
    // counts as yesterday.
    const DateTime now = DateTime::local(2025, 6, 15, 0, 0, 30);
    EXPECT_PERSIAN_EQ(lastStudyLabel(DateTime::local(2025, 6, 14, 23, 59), now), u"آخرین مطالعه: دیروز"_s);
    EXPECT_PERSIAN_EQ(lastStudyLabel(DateTime::local(2025, 6, 15, 0, 0), now), u"آخرین مطالعه: امروز"_s);
    // Noon on June 8 is about six and a half days back, but seven dates lie between, and the label
    // counts dates.
    EXPECT_PERSIAN_EQ(lastStudyLabel(DateTime::local(2025, 6, 8, 12, 0), now), u"آخرین مطالعه: ۷ روز پیش"_s);
    EXPECT_PERSIAN_EQ(lastStudyLabel(std::nullopt, now), u"هنوز مطالعه‌ای ثبت نشده"_s);
}

TEST(EducationProgressLayoutTest, ColumnsAndBars)
{
    using namespace education_progress;
    // The widths sit right at the limits: the third metric column needs 780, the second course
    // column needs 760, and at 519 both are down to one.
    const std::tuple<double, int, int> cases[] = {{780, 3, 2}, {779, 2, 2}, {760, 2, 2}, {759, 2, 1}, {519, 1, 1}};
    for (const auto &[width, metrics, courses] : cases) {
        EXPECT_EQ(metricColumns(width), metrics) << width;
        EXPECT_EQ(courseColumns(width), courses) << width;
    }
    const QList<EducationDailyStudyMetric> days{{DateTime::local(2025, 6, 14), 12}, {DateTime::local(2025, 6, 15), 0}};
    // The busiest day has 12 minutes, yet the scale is 30, so a quiet week does not fill the
    // chart's full height.
    EXPECT_EQ(chartScale(days), 30);
    EXPECT_NEAR(barHeight(12, 30), 42.4, 1e-9);
    // A day without study still gets a bar 6 high instead of vanishing from the chart.
    EXPECT_DOUBLE_EQ(barHeight(0, 30), 6);
}

TEST(EducationProgressOrderTest, OpenItemsThenMinutesThenTheRecentStudy)
{
    const auto progress = [](const QString &id, int overdue, int minutes, std::optional<DateTime> last) {
        EducationCourseProgress p;
        p.courseId = id;
        p.overdueAssignments = overdue;
        p.weekMinutes = minutes;
        p.lastStudiedAt = last;
        return p;
    };
    // The input is the exact reverse of the expected order, so returning it unchanged would fail.
    // One overdue assignment outranks 50 minutes of study, minutes outrank a recent date, and a
    // course never studied comes last.
    const QList<EducationCourseProgress> sorted = education_progress::sortedCourses(
        {progress(u"never"_s, 0, 0, std::nullopt), progress(u"week-ago"_s, 0, 0, DateTime::local(2025, 6, 8)),
         progress(u"yesterday"_s, 0, 0, DateTime::local(2025, 6, 14)), progress(u"busy"_s, 0, 50, std::nullopt),
         progress(u"late"_s, 1, 0, std::nullopt)});
    QStringList ids;
    for (const EducationCourseProgress &p : sorted)
        ids.append(p.courseId);
    EXPECT_EQ(ids, (QStringList{u"late"_s, u"busy"_s, u"yesterday"_s, u"week-ago"_s, u"never"_s}));
}

TEST(EducationCompactNavigationTest, TheSelectionGlidesOver200MsAndChangesAtOnceUnderReducedMotion)
{
    // Stops the policy from following the running application and reports it as active, so the
    // outcome does not depend on whether the test's window has focus.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    for (const bool reduced : {false, true}) {
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // Built anew in each pass, after the motion setting is in place, so nothing is carried
        // over from the other mode.
        EducationCompactNavigation bar(EducationDestination::home, {});
        bar.resize(390, 60);
        bar.show();
        testing::pumpTurns(5, 5);
        EducationNavigationButton *home = bar.button(EducationDestination::home);
        EducationNavigationButton *progress = bar.button(EducationDestination::progress);
        ASSERT_NE(home, nullptr);
        ASSERT_NE(progress, nullptr);
        // The first selection stands at full strength at once; only a later change glides.
        EXPECT_DOUBLE_EQ(home->selection(), 1.0);
        EXPECT_DOUBLE_EQ(progress->selection(), 0.0);

        bar.setDestination(EducationDestination::progress);
        // No animation time has passed here, so with reduced motion both values must already be
        // final when setDestination returns.
        if (reduced) {
            EXPECT_DOUBLE_EQ(progress->selection(), 1.0);
            EXPECT_DOUBLE_EQ(home->selection(), 0.0);
        } else {
            // Halfway through the 200 ms both buttons are partly selected, the old one fading
            // while the new one grows.
            testing::advanceAnimations(std::chrono::milliseconds(100));
            EXPECT_GT(progress->selection(), 0.0);
            EXPECT_LT(progress->selection(), 1.0);
            EXPECT_GT(home->selection(), 0.0);
            // Brings the total to 220 ms, just past the end of the glide.
            testing::advanceAnimations(std::chrono::milliseconds(120));
            EXPECT_DOUBLE_EQ(progress->selection(), 1.0);
            EXPECT_DOUBLE_EQ(home->selection(), 0.0);
        }
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(EducationProgressPageTest, ACoursesAssignmentBarMovesFromItsShownValueAndShowsTheFirstAtOnce)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10);
    const DateTime created = DateTime::utc(2025, 1, 1);
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s, .createdAt = created, .updatedAt = created};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"آمار"_s, .createdAt = created, .updatedAt = created}};
    // Both assignments are due in five hours, so they are open but not overdue. Completing one of
    // the two below moves the share from 0 to 1/2.
    for (const QString &id : {u"a1"_s, u"a2"_s}) {
        setup.agendaItems.append(EducationAgendaItem{.id = id,
                                                     .courseId = u"c1"_s,
                                                     .kind = EducationAgendaKind::assignment,
                                                     .title = u"تمرین"_s,
                                                     .scheduledAt = now.add(std::chrono::hours(5)).toUtc(),
                                                     .createdAt = created,
                                                     .updatedAt = created});
    }
    const QString key = u"education-assignments-c1"_s;
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    for (const bool reduced : {false, true}) {
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // The clock callback holds its own copy of now, so each rebuild of the page sees the same
        // date.
        EducationProgressPage page({}, [now] { return now; });
        page.resize(1280, 900);
        page.setUp(setup);
        page.show();
        testing::pumpTurns(5, 5);
        // Checked first because value() gives 0.0 for a missing key as well, which would let the
        // next line pass without any bar.
        ASSERT_TRUE(page.shownValues().contains(key));
        EXPECT_DOUBLE_EQ(page.shownValues().value(key), 0.0);

        EducationSetup done = setup;
        done.agendaItems[0].completedAt = now.toUtc();
        page.setUp(done);
        testing::pumpTurns(5, 5);
        if (reduced) {
            EXPECT_DOUBLE_EQ(page.shownValues().value(key), 0.5);
        } else {
            // The bar has been given its new target but has not had time to reach it. A bar that
            // jumped would already stand at 0.5.
            EXPECT_LT(page.shownValues().value(key), 0.5);
            testing::advanceAnimations(std::chrono::milliseconds(300));
            EXPECT_DOUBLE_EQ(page.shownValues().value(key), 0.5);
        }
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(EducationProgressPageTest, SectionsEnterInPageOrder_EachLaterThanTheOneAbove)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10);
    const DateTime created = DateTime::utc(2025, 1, 1);
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s, .createdAt = created, .updatedAt = created};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"آمار"_s, .createdAt = created, .updatedAt = created},
                     EducationCourse{.id = u"c2"_s, .title = u"شیمی"_s, .createdAt = created, .updatedAt = created}};
    // Two overdue assignments give two attention cards.
    for (const QString &id : {u"a1"_s, u"a2"_s}) {
        // Scheduled 30 hours before now and not completed, which makes both overdue.
        setup.agendaItems.append(EducationAgendaItem{.id = id,
                                                     .courseId = u"c1"_s,
                                                     .kind = EducationAgendaKind::assignment,
                                                     .title = u"تمرین "_s + id,
                                                     .scheduledAt = now.add(-std::chrono::hours(30)).toUtc(),
                                                     .createdAt = created,
                                                     .updatedAt = created});
    }
    EducationProgressPage page({}, [now] { return now; });
    page.resize(1280, 900);
    page.setUp(setup);
    const qsizetype attention = page.attentionTitles().size();
    // The page may add attention cards of its own, so the expected list below is built from the
    // real count, with two as the least that shows the stagger.
    ASSERT_GE(attention, 2);
    const auto delays = [&page] {
        QList<std::pair<QString, qint64>> shown;
        // Follows the order of the widget tree, so the comparison pins the order of the sections
        // as well as their delays.
        for (const EducationAnimatedReveal *reveal : page.findChildren<EducationAnimatedReveal *>()) {
            // The page has not been shown yet, so isVisible() would be false for every child.
            // isVisibleTo() asks whether the widget would be visible once the page is.
            if (reveal->isVisibleTo(&page))
                shown.append({reveal->contextKey(), qint64(reveal->options().delay.count())});
        }
        return shown;
    };
    QList<std::pair<QString, qint64>> expected = {{u"education:progress-metrics"_s, 0},
                                                  {u"education:progress-week"_s, 70},
                                                  {u"education:progress-attention"_s, 120}};
    // The cards follow the attention section at steps of 35 ms. With two of them that gives 145
    // and 180, both ahead of the courses at 185.
    for (qsizetype i = 0; i < attention; ++i)
        expected.append({u"education:progress-attention-"_s + QString::number(i), 145 + 35 * i});
    expected.append({u"education:progress-courses"_s, 185});
    // Then each course card, 30 ms after the one before it.
    expected.append({u"education:progress-course-0"_s, 215});
    expected.append({u"education:progress-course-1"_s, 245});
    expected.append({u"education:progress-closing"_s, 280});
    EXPECT_EQ(delays(), expected);

    // Seen once, a refresh builds the sections at rest.
    page.show();
    testing::pumpTurns(3, 5);
    // One assignment fewer makes this a refresh with changed data instead of the same setup given
    // twice.
    setup.agendaItems.removeLast();
    page.setUp(setup);
    testing::pumpTurns(3, 5);
    // At rest means that no visible reveal is left on the page at all, not that reveals remain
    // with a delay of zero.
    EXPECT_TRUE(delays().isEmpty());
}

TEST(EducationProgressPageTest, AttentionAndCourseCardsOpenTheirCourse)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10);
    const DateTime created = DateTime::utc(2025, 1, 1);
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s, .createdAt = created, .updatedAt = created};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"آمار"_s, .createdAt = created, .updatedAt = created},
                     EducationCourse{.id = u"c2"_s, .title = u"فیزیک"_s, .createdAt = created, .updatedAt = created}};
    // The overdue assignment belongs to the second course, so an attention card that simply opened
    // the first course would be caught.
    setup.agendaItems.append(EducationAgendaItem{.id = u"a1"_s,
                                                 .courseId = u"c2"_s,
                                                 .kind = EducationAgendaKind::assignment,
                                                 .title = u"تمرین"_s,
                                                 .scheduledAt = now.add(-std::chrono::hours(30)).toUtc(),
                                                 .createdAt = created,
                                                 .updatedAt = created});
    EducationProgressPage page({}, [now] { return now; });
    QStringList opened;
    page.setOnOpenCourse([&opened](const QString &id) { opened.append(id); });
    page.resize(1280, 900);
    page.setUp(setup);
    const QList<EducationAttentionCard *> attention = page.findChildren<EducationAttentionCard *>();
    ASSERT_FALSE(attention.isEmpty());
    QList<AppCard *> cards{attention.front()};
    // Course cards are found by object name. findChild gives null when no such card exists, which
    // is why the pointer is tested before it is used below.
    for (const QString &id : {u"c1"_s, u"c2"_s})
        cards.append(page.findChild<AppCard *>(u"educationCourseProgress:"_s + id));
    for (AppCard *card : cards) {
        ASSERT_TRUE(card && card->tactileSurface());
        // Activates the card through its own surface, so the test needs no mouse position and no
        // shown window.
        card->tactileSurface()->activate();
    }
    // The attention card comes first and opens c2, then the two course cards open c1 and c2.
    EXPECT_EQ(opened, (QStringList{u"c2"_s, u"c1"_s, u"c2"_s}));
}

// A course card's facts are written in Persian digits, the mastery's scale included.
TEST(EducationProgressPageTest, ACourseCardsFactsReadInPersianDigits)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10);
    const DateTime created = DateTime::utc(2025, 1, 1);
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s, .createdAt = created, .updatedAt = created};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"آمار"_s, .createdAt = created, .updatedAt = created}};
    // The session runs from 08:00 to 09:00 on the same day as now, so it falls within the current
    // week.
    const DateTime start = now.subtract(std::chrono::hours(2));
    setup.studySessions = {EducationStudySession{.id = u"s1"_s,
                                                 .courseId = u"c1"_s,
                                                 .plannedMinutes = 60,
                                                 .actualSeconds = 3600,
                                                 .startedAt = start.toUtc(),
                                                 .endedAt = start.add(std::chrono::hours(1)).toUtc(),
                                                 .completed = true,
                                                 .mastery = 3}};
    EducationProgressPage page({}, [now] { return now; });
    page.resize(1280, 900);
    page.setUp(setup);
    AppCard *card = page.findChild<AppCard *>(u"educationCourseProgress:c1"_s);
    ASSERT_NE(card, nullptr);
    QStringList facts;
    // The facts are read from accessible names. Widgets without one, and those that only repeat
    // the card's own name, are left out.
    for (const QWidget *chip : card->findChildren<QWidget *>())
        if (!chip->accessibleName().isEmpty() && chip->accessibleName() != card->accessibleName())
            facts.append(chip->accessibleName());
    // A mastery of 3 is written with one decimal, even though it comes from a single whole rating.
    EXPECT_TRUE(facts.contains(u"تسلط ۳٫۰ از ۵"_s)) << facts.join(u" | "_s).toStdString();
    EXPECT_TRUE(facts.contains(u"۱ ساعت این هفته"_s)) << facts.join(u" | "_s).toStdString();
    // The pattern matches ASCII digits only, so Persian ones pass. An empty list would pass too,
    // which the two checks above rule out.
    for (const QString &fact : facts)
        EXPECT_FALSE(fact.contains(QRegularExpression(u"[0-9]"_s))) << fact.toStdString();
}

TEST(EducationGlidingBarsTest, ARebuiltBarGlidesFromTheShownShare_AtOnceUnderReducedMotion)
{
    using namespace std::chrono_literals;
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // Remembers the share shown for each key from one build to the next, so each pass starts
        // with a new one. Declared before the page, it also outlives the bars that the page owns.
        EducationGlidingBars bars;
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        page.resize(300, 100);
        page.show();
        // A page's build: the old bar stays until the new one is placed.
        QPointer<AppAnimatedBar> shown;
        const auto build = [&](double share) {
            AppAnimatedBar *bar = bars.bar(u"chapter:h1"_s, share, 7);
            column->addWidget(bar);
            // On the first build the pointer is null and the delete does nothing. Later it removes
            // the bar that the new one has just replaced.
            delete shown;
            shown = bar;
            testing::pumpTurns(2, 2);
        };
        build(0.4);
        EXPECT_DOUBLE_EQ(shown->shownValue(), 0.4) << "the first bar of a key stands at its share";
        build(0.8);
        // value() is the target and changes at once, while shownValue() is what is drawn and
        // trails behind it.
        EXPECT_DOUBLE_EQ(shown->value(), 0.8);
        if (reduced) {
            EXPECT_DOUBLE_EQ(shown->shownValue(), 0.8);
            continue;
        }
        testing::advanceAnimations(80ms, 8ms);
        EXPECT_GT(shown->shownValue(), 0.4);
        EXPECT_LT(shown->shownValue(), 0.8);
        // Built again halfway: the next bar goes on from where this one stands.
        const double halfway = shown->shownValue();
        build(0.2);
        // build() pumps the event loop, so the new bar may already have moved a little, hence the
        // tolerance. A restart from 0.8 or a jump to 0.2 would fall well outside it.
        EXPECT_NEAR(shown->shownValue(), halfway, 0.02);
        testing::advanceAnimations(300ms);
        EXPECT_DOUBLE_EQ(shown->shownValue(), 0.2);
        // Another key starts on its own share.
        AppAnimatedBar *other = bars.bar(u"chapter:h2"_s, 0.6, 7);
        EXPECT_DOUBLE_EQ(other->shownValue(), 0.6);
        // This bar was never added to the page's layout, so the page does not delete it.
        delete other;
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(EducationAmbientBackgroundTest, PaintsThePageBackgroundBehindItsChild)
{
    // The background becomes the child's parent and so deletes it; the test must not.
    auto *child = new QWidget;
    child->setFixedSize(20, 20);
    EducationAmbientBackground background(child);
    background.resize(120, 80);
    EXPECT_EQ(child->parentWidget(), &background);
    const QImage picture = background.grab().toImage();
    // The corner is taken from the picture's own size, since on a scaled screen a grab has more
    // pixels than the widget's 120 by 80. Comparing rgb() leaves the alpha out.
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2).rgb(), background.colour().rgb());
}

} // namespace
} // namespace vevuvi
