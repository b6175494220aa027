// The rating, notes and history cards, the reading plan card and its two sheets.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/books/ui/pages/book_details_cards.h"
#include "features/books/ui/pages/book_reading_plan_card.h"
#include "features/books/ui/sheets/book_reading_plan_sheets.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/pending_answer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Keeps the card's events in order for the tests to inspect. It never answers them, so a state
// such as saving appears only when a test shows it.
class ScriptedPlan final : public BookReadingPlanBlocPort {
public:
    void add(BookReadingPlanBlocEvent event) override { events.push_back(std::move(event)); }
    void show(BookReadingPlanState state) { emitState(std::move(state)); }
    std::vector<BookReadingPlanBlocEvent> events;
};

// Events are dropped because the history card is tested only on how it draws a state.
class ScriptedInsights final : public BookInsightsBlocPort {
public:
    void add(BookInsightsBlocEvent) override {}
    void show(BookInsightsState state) { emitState(std::move(state)); }
};

Book bookWith(std::optional<int> total, std::optional<int> rating = std::nullopt)
{
    Book book;
    book.id = u"b"_s;
    book.title = u"کتاب"_s;
    book.totalPages = total;
    book.currentPage = 40;
    book.rating = rating;
    return book;
}

// Builds the summary by hand. The required pace is passed in and not derived from the book and the
// date, so a test can set it against any target.
BookReadingPlanSummary summaryOf(std::optional<int> pages, std::optional<int> minutes, bool finish, int pagesToday,
                                 std::optional<int> required, int minutesToday = 0)
{
    BookReadingPlanSummary summary;
    summary.book = bookWith(300);
    // The goal stays empty unless at least one target or the day is given. That is the difference
    // between a card with a goal and one that invites the reader to set one.
    if (pages || minutes || finish) {
        BookReadingGoal goal;
        goal.bookId = u"b"_s;
        goal.dailyPageTarget = pages;
        goal.dailyMinuteTarget = minutes;
        if (finish)
            goal.finishBy = DateTime::utc(2025, 6, 18);
        summary.goal = goal;
    }
    summary.pagesToday = pagesToday;
    summary.minutesToday = minutesToday;
    summary.requiredDailyPages = required;
    return summary;
}

BookReadingPlanState planState(BookReadingPlanStatus status, std::optional<BookReadingPlanSummary> summary,
                               std::optional<QString> message = std::nullopt)
{
    BookReadingPlanState state;
    state.status = status;
    state.bookId = u"b"_s;
    state.summary = std::move(summary);
    state.message = std::move(message);
    return state;
}

// A negative page count stands for a correction to a lower page, and an empty one for an entry
// without a count. The id comes from the day alone, so use each day once per list.
BookReadingHistoryItem progressItem(int day, std::optional<int> pages, std::optional<int> toPage = std::nullopt)
{
    BookReadingHistoryItem item;
    item.id = u"p"_s + QString::number(day);
    item.kind = BookReadingHistoryKind::progress;
    item.occurredAt = DateTime::local(2025, 6, day, 10);
    item.pagesRead = pages;
    item.toPage = toPage;
    return item;
}

// Sets a duration and no pages, so the item can add to the time total only.
BookReadingHistoryItem focusItem(int day, int minutes)
{
    BookReadingHistoryItem item;
    item.id = u"f"_s + QString::number(day);
    item.kind = BookReadingHistoryKind::focus;
    item.occurredAt = DateTime::local(2025, 6, day, 9);
    item.duration = std::chrono::minutes(minutes);
    return item;
}

TEST(BookRatingCard, StarsSubtitleAndClearFollowTheRatingAndTheEnabledFlag)
{
    struct Case {
        std::optional<int> rating;
        bool enabled;
        int filled;
        QString subtitle;
        bool clearShown;
        // The outer optional says whether clicks should report anything. The inner one is the
        // rating that the click on star 3 should send. An empty outer value means a disabled card
        // that stays silent.
        std::optional<std::optional<int>> afterStarThree;
    };
    const Case cases[] = {
        {std::nullopt, true, 0, u"بعد از خواندن، حس خودت را ساده ثبت کن."_s, false, std::optional<int>(3)},
        {4, true, 4, u"۴ از ۵"_s, true, std::optional<int>(3)},
        {4, false, 4, u"۴ از ۵"_s, true, std::nullopt},
    };
    for (const Case &c : cases) {
        std::vector<std::optional<int>> sent;
        BookRatingCard card(
            bookWith(300, c.rating), [&](std::optional<int> r) { sent.push_back(r); }, c.enabled);
        card.show();
        EXPECT_EQ(card.filledStars(), c.filled);
        EXPECT_EQ(card.subtitle()->text(), c.subtitle);
        // isVisibleTo asks about the button's own hidden flag relative to the card, whatever the
        // state of the window around it.
        EXPECT_EQ(card.clearButton()->isVisibleTo(&card), c.clearShown);
        EXPECT_EQ(card.star(2)->toolTip(), u"۲ از ۵"_s);
        card.star(3)->click();
        // click() works on a hidden button but not on a disabled one. So the unrated card also
        // reports an empty rating here, and two calls are expected in both enabled rows, while the
        // disabled row gets none.
        card.clearButton()->click();
        if (c.afterStarThree) {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[0], std::optional<int>(3));
            EXPECT_EQ(sent[1], std::nullopt);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST(BookRatingCard, StarsCrossFadeWhenTheyChange_AndChangeAtOnceUnderReducedMotion)
{
    for (const bool reduced : {false, true}) {
        // This setting is shared by the whole process. The loop ends with it on, which is why it
        // is switched off again after the loop.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        Book b = bookWith(300, 2);
        BookRatingCard card(b, [](std::optional<int>) {});
        card.show();
        testing::pumpTurns(2);
        // A card built with a rating shows it at once; only a later change may animate.
        for (int n = 1; n <= 5; ++n)
            EXPECT_FALSE(card.star(n)->fade()->isAnimating());
        b.rating = 4;
        card.setBook(b);
        EXPECT_EQ(card.filledStars(), 4);
        // Only the stars that turned filled move; the others stay as they were.
        for (int n = 1; n <= 5; ++n) {
            // Going from 2 to 4 stars turns 3 and 4 on. Stars 1 and 2 were already filled, and 5
            // stays empty.
            const bool changed = n == 3 || n == 4;
            EXPECT_EQ(card.star(n)->fade()->isAnimating(), changed && !reduced) << n << " reduced " << reduced;
            // The target jumps to its end value as soon as the book is set, also while the fade is
            // still running, so filledStars can already report 4.
            EXPECT_EQ(card.star(n)->fade()->target(), n <= 4 ? 1.0 : 0.0) << n;
        }
        AppMotionController *fade = card.star(3)->fade();
        if (reduced) {
            EXPECT_DOUBLE_EQ(fade->value(), 1.0);
        } else {
            EXPECT_EQ(fade->animation()->duration(), 160);
            // Setting the time by hand puts the fade at half of its 160 ms without waiting. Only a
            // value strictly between 0 and 1 is asked for, so the test does not depend on the
            // easing curve.
            fade->animation()->setCurrentTime(80);
            EXPECT_GT(fade->value(), 0.0);
            EXPECT_LT(fade->value(), 1.0);
            card.star(3)->grab(); // both stars drawn faded
            fade->animation()->setCurrentTime(160);
            EXPECT_DOUBLE_EQ(fade->value(), 1.0);
        }
        // Clearing fades the filled ones out again.
        b.rating.reset();
        // With the rating gone, star 1 heads for 0, while star 5 was never filled under a rating
        // of 4 and has nothing to animate.
        card.setBook(b);
        EXPECT_EQ(card.filledStars(), 0);
        EXPECT_EQ(card.star(1)->fade()->isAnimating(), !reduced);
        EXPECT_EQ(card.star(1)->fade()->target(), 0.0);
        EXPECT_FALSE(card.star(5)->fade()->isAnimating());
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST(BookNotesEntryCard, ATapOpensTheNotes)
{
    int taps = 0;
    BookNotesEntryCard card([&] { ++taps; });
    card.resize(300, 80);
    card.show();
    // The event is a release of the left button, and the card opens the notes on that alone. The
    // point (20, 20) lies inside the 300 by 80 card.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&card, &press);
    EXPECT_EQ(taps, 1);
}

// Totals and rows are checked separately, since they follow different rules: the totals use the
// whole history, the body shows some of it or a message.
TEST(BookReadingHistoryCard, TotalsRowsAndFailures)
{
    struct Case {
        const char *name;
        BookInsightsStatus status;
        QList<BookReadingHistoryItem> history;
        std::optional<QString> message;
        QString pages;
        QString time;
        QStringList body;
    };
    // The page total runs from the oldest entry and is held at 0 on the way: 30, then 30 - 50
    // becomes 0, then 10 gives 10. Clamping only the final sum would give 0, and running from the
    // newest would give 30. In the second row the sixth entry is not listed but still counts: 5 +
    // 5 + 0 + 5 + 5 = 20. On a failure the message replaces the rows while the totals remain.
    const Case cases[] = {
        {"a lowered page never takes the sum below 0, newest first in the rows",
         BookInsightsStatus::ready,
         {progressItem(3, 10, 20), progressItem(2, -50, 10), progressItem(1, 30, 60)},
         std::nullopt,
         u"۱۰ صفحه"_s,
         u"۰ دقیقه"_s,
         {u"۱۰ صفحه ثبت شد"_s, u"پیشرفت صفحه اصلاح شد"_s, u"۳۰ صفحه ثبت شد"_s}},
        {"focus runs count time only; at most five rows",
         BookInsightsStatus::ready,
         {focusItem(7, 45), progressItem(6, 5), progressItem(5, 5), progressItem(4, std::nullopt), progressItem(3, 5),
          progressItem(2, 5)},
         std::nullopt,
         u"۲۰ صفحه"_s,
         u"۴۵ دقیقه"_s,
         {u"جلسه مطالعه ۴۵ دقیقه"_s, u"۵ صفحه ثبت شد"_s, u"۵ صفحه ثبت شد"_s, u"۰ صفحه ثبت شد"_s, u"۵ صفحه ثبت شد"_s}},
        {"a failure without a message, totals from the list as it is",
         BookInsightsStatus::failure,
         {progressItem(1, 12)},
         std::nullopt,
         u"۱۲ صفحه"_s,
         u"۰ دقیقه"_s,
         {u"تاریخچه بارگذاری نشد."_s}},
        {"a failure with its message",
         BookInsightsStatus::failure,
         {},
         u"خطا"_s,
         u"۰ صفحه"_s,
         u"۰ دقیقه"_s,
         {u"خطا"_s}},
        {"nothing yet",
         BookInsightsStatus::ready,
         {},
         std::nullopt,
         u"۰ صفحه"_s,
         u"۰ دقیقه"_s,
         {u"با ثبت پیشرفت یا جلسه مطالعه، تاریخچه این‌جا شکل می‌گیرد."_s}},
    };
    for (const Case &c : cases) {
        auto insights = std::make_shared<ScriptedInsights>();
        BookReadingHistoryCard card(insights);
        BookInsightsState state;
        state.status = c.status;
        state.history = c.history;
        state.message = c.message;
        // The state comes after the card has been built, so the card has to follow the machine and
        // not just read it once.
        insights->show(state);
        EXPECT_EQ(card.pagesText(), c.pages) << c.name;
        EXPECT_EQ(card.timeText(), c.time) << c.name;
        EXPECT_EQ(card.bodyTexts(), c.body) << c.name;
    }
    // The day is shown in the Persian calendar: 2 June 2025 is 12 Khordad.
    EXPECT_EQ(BookReadingHistoryCard::rowSubtitle(progressItem(2, 10, 120)), u"تا صفحه ۱۲۰ • ۱۲ خرداد"_s);
}

TEST(BookReadingPlanCard, TargetsBarsAndPaceOfTheSummary)
{
    struct Case {
        const char *name;
        BookReadingPlanSummary summary;
        QStringList texts;
        QList<double> shares;
    };
    // The page goal of the day is the larger of the target and the required pace: 5 of 25 is 20%,
    // 10 of 40 is 25%. Reading 30 of 20 keeps its true numbers in the text while the bar stops at
    // 1.0. A required pace of 0 with no target counts as reached, so 0 of 0 gives a full bar and
    // no division by zero. Without a goal there are no bars, even with 12 pages read today.
    const Case cases[] = {
        {"the required pace wins over a smaller target",
         summaryOf(10, std::nullopt, true, 5, 25),
         {u"۵ از ۲۵ صفحه امروز"_s, u"تا ۲۸ خرداد ۱۴۰۴"_s, u"صفحه‌های امروز ۲۰٪"_s,
          u"برای رسیدن به تاریخ هدفت، حدود ۲۵ صفحه در روز کافی است."_s},
         {0.2}},
        {"a larger target wins over the pace",
         summaryOf(40, std::nullopt, true, 10, 25),
         {u"۱۰ از ۴۰ صفحه امروز"_s, u"تا ۲۸ خرداد ۱۴۰۴"_s, u"صفحه‌های امروز ۲۵٪"_s,
          u"برای رسیدن به تاریخ هدفت، حدود ۲۵ صفحه در روز کافی است."_s},
         {0.25}},
        {"more read than the target fills the bar",
         summaryOf(20, 30, false, 30, std::nullopt, 15),
         {u"۳۰ از ۲۰ صفحه امروز"_s, u"۱۵ از ۳۰ دقیقه امروز"_s, u"صفحه‌های امروز ۱۰۰٪"_s,
          u"زمان مطالعه امروز ۵۰٪"_s},
         {1.0, 0.5}},
        {"a finished book with only a day",
         summaryOf(std::nullopt, std::nullopt, true, 0, 0),
         {u"۰ از ۰ صفحه امروز"_s, u"تا ۲۸ خرداد ۱۴۰۴"_s, u"صفحه‌های امروز ۱۰۰٪"_s,
          u"این کتاب از نظر صفحه کامل شده است 🌿"_s},
         {1.0}},
        {"no goal invites one",
         summaryOf(std::nullopt, std::nullopt, false, 12, std::nullopt),
         {u"می‌توانی هدف را بر اساس صفحه، زمان یا تاریخ پایان تعریف کنی؛ تارنل فقط همان هدفی را که خودت تعیین کرده‌ای دنبال می‌کند."_s},
         {}},
    };
    for (const Case &c : cases) {
        auto plan = std::make_shared<ScriptedPlan>();
        BookReadingPlanCard card(plan, {});
        plan->show(planState(BookReadingPlanStatus::ready, c.summary));
        EXPECT_EQ(card.shownTexts(), c.texts) << c.name;
        EXPECT_EQ(card.barShares(), c.shares) << c.name;
        // The card is never shown in this test, so isVisible would be false for each button.
        // isVisibleTo still tells whether the card means to show it.
        EXPECT_EQ(card.deleteButton()->isVisibleTo(&card), c.summary.hasGoal()) << c.name;
        EXPECT_EQ(card.goalButton()->toolTip(), c.summary.hasGoal() ? u"ویرایش هدف"_s : u"ساخت هدف"_s) << c.name;
    }
}

TEST(BookReadingPlanCard, ATargetBarMovesFromItsShownShareOver260Ms_AtOnceUnderReducedMotion)
{
    using namespace std::chrono_literals;
    const QString pages = u"صفحه‌های امروز"_s;
    // Cuts the policy off from the application's state and clears the reported one, so the reduced
    // motion flag set in the loop is what separates the two passes.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // Each pass needs a fresh machine and card, otherwise the second would start from the
        // share where the first one ended.
        auto plan = std::make_shared<ScriptedPlan>();
        BookReadingPlanCard card(plan, {});
        card.resize(420, 600);
        card.show();
        plan->show(planState(BookReadingPlanStatus::ready, summaryOf(20, std::nullopt, false, 5, std::nullopt)));
        testing::pumpTurns(3);
        // 400 ms is longer than the 260 ms of a bar's movement, so anything the first state may
        // have started is over. The bar then stands at 5 / 20 = 0.25.
        testing::advanceAnimations(400ms);
        ASSERT_TRUE(card.shownBarShare(pages).has_value());
        EXPECT_DOUBLE_EQ(*card.shownBarShare(pages), 0.25) << "the first bar stands at its share";

        // The new share is 15 / 20 = 0.75. The same kind of target remains, so the existing bar
        // has to travel from 0.25.
        plan->show(planState(BookReadingPlanStatus::ready, summaryOf(20, std::nullopt, false, 15, std::nullopt)));
        testing::pumpTurns(3);
        if (reduced) {
            // No animation time has been advanced since the change, so under reduced motion the
            // bar must already be at the new share.
            EXPECT_DOUBLE_EQ(*card.shownBarShare(pages), 0.75);
            continue;
        }
        // After 100 of the 260 ms the bar must be under way, strictly between both shares. The
        // further 300 ms take it past the end, where it has to stop exactly on 0.75.
        testing::advanceAnimations(100ms, 10ms);
        EXPECT_GT(*card.shownBarShare(pages), 0.25);
        EXPECT_LT(*card.shownBarShare(pages), 0.75);
        testing::advanceAnimations(300ms);
        EXPECT_DOUBLE_EQ(*card.shownBarShare(pages), 0.75);
    }
    // Both switches are shared by the process and are put back for the tests that follow.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

// Puts the card on a scripted plan and replaces both sheets with answers that stay pending until a
// test completes them, so a test decides how long a sheet is open.
class PlanCardTest : public ::testing::Test {
protected:
    PlanCardTest()
    {
        BookReadingPlanSheets sheets;
        // Records which book the sheet was asked for, then returns a task that waits for the
        // test's answer. The widget and the current goal are not needed here.
        sheets.goal = [this](QWidget *, const Book &book, const std::optional<BookReadingGoal> &) {
            goalShownFor.append(book.id);
            return goal.wait();
        };
        sheets.schedule = [this](QWidget *) { return schedule.wait(); };
        card = std::make_unique<BookReadingPlanCard>(
            plan,
            [this]() -> QCoro::Task<void> {
                // Finishes without suspending, so whatever the card does after a reading session
                // starts follows directly.
                ++started;
                co_return;
            },
            sheets);
        card->show();
    }
    ~PlanCardTest() override
    {
        // Answers what may still be pending, so that no coroutine of the card is left waiting on a
        // sheet. The turns are pumped here because the destructor's body runs before the members
        // go, while the card and the plan still exist.
        goal.answer.complete(std::nullopt);
        schedule.answer.complete(std::nullopt);
        testing::pumpTurns(5);
    }

    // The order of these members matters. They are initialized before the constructor's body
    // builds the card from them, and the card, declared last, is destroyed first, since its
    // callbacks use the others.
    std::shared_ptr<ScriptedPlan> plan = std::make_shared<ScriptedPlan>();
    testing::PendingAnswer<std::optional<BookReadingGoalDraft>> goal;
    testing::PendingAnswer<std::optional<BookReadingScheduleDraft>> schedule;
    QStringList goalShownFor;
    int started = 0;
    std::unique_ptr<BookReadingPlanCard> card;
};

// The two sheets are guarded separately: a second click on the same button is ignored while its
// sheet is pending, but the other sheet may still open.
TEST_F(PlanCardTest, EachSheetOpensOnceAtATime_AndItsResultBecomesOneEvent)
{
    plan->show(planState(BookReadingPlanStatus::ready, summaryOf(std::nullopt, std::nullopt, false, 0, std::nullopt)));
    card->goalButton()->click();
    card->goalButton()->click();
    card->scheduleButton()->click();
    card->scheduleButton()->click();
    testing::pumpTurns(5);
    EXPECT_EQ(goal.shown, 1);
    EXPECT_EQ(schedule.shown, 1);
    EXPECT_EQ(goalShownFor, QStringList{u"b"_s});
    // The goal is answered first, so its event is expected at index 0 and the schedule at index 1.
    goal.answer.complete(BookReadingGoalDraft{20, std::nullopt, std::nullopt});
    const DateTime at = DateTime::local(2025, 6, 16, 18);
    schedule.answer.complete(BookReadingScheduleDraft{at, std::chrono::minutes(45)});
    testing::pumpTurns(5);
    // The size has to be right before the events are indexed. std::get then throws if an event is
    // of another type.
    ASSERT_EQ(plan->events.size(), 2u);
    const auto &saved = std::get<BookReadingGoalSaved>(plan->events[0]);
    EXPECT_EQ(saved.dailyPageTarget, 20);
    EXPECT_EQ(saved.dailyMinuteTarget, std::nullopt);
    const auto &scheduled = std::get<BookReadingScheduled>(plan->events[1]);
    EXPECT_EQ(scheduled.scheduledAt, at);
    EXPECT_EQ(scheduled.duration, std::chrono::minutes(45));

    // Starting a session runs the callback first and then asks the plan to refresh. That adds a
    // third event, so pages or minutes read in between can show up.
    card->startButton()->click();
    testing::pumpTurns(5);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(plan->events.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<BookReadingPlanRefreshed>(plan->events[2]));
}

TEST_F(PlanCardTest, BusyDisablesEveryControl_AndDeletingAsksNothing)
{
    // The summary has a goal because the delete button is shown only with one.
    const auto summary = summaryOf(20, std::nullopt, false, 0, std::nullopt);
    struct Case {
        BookReadingPlanStatus status;
        bool enabled;
    };
    // Loading and saving both block the controls, while a failure leaves them usable for another
    // try. Ready comes last so that the delete click below meets an enabled button; click() on a
    // disabled one does nothing.
    for (const Case &c : {Case{BookReadingPlanStatus::loading, false}, Case{BookReadingPlanStatus::saving, false},
                          Case{BookReadingPlanStatus::failure, true}, Case{BookReadingPlanStatus::ready, true}}) {
        plan->show(planState(c.status, summary));
        for (QWidget *control :
             QList<QWidget *>{card->goalButton(), card->startButton(), card->scheduleButton(), card->deleteButton()})
            EXPECT_EQ(control->isEnabled(), c.enabled) << int(c.status);
    }
    card->deleteButton()->click();
    // The event is there without pumping turns or answering a sheet. The count of 1 also shows
    // that none of the four states made the card send something itself.
    ASSERT_EQ(plan->events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BookReadingGoalDeleted>(plan->events[0]));
}

// With no summary the loading state still takes up room, but a failure shrinks the card to height
// 0, even when it carries a message.
TEST_F(PlanCardTest, WithoutASummaryTheCardShowsOnlyItsLoading)
{
    plan->show(planState(BookReadingPlanStatus::loading, std::nullopt));
    EXPECT_FALSE(card->goalButton()->isVisible());
    EXPECT_GT(card->sizeHint().height(), 0);
    plan->show(planState(BookReadingPlanStatus::failure, std::nullopt, u"خطا"_s));
    EXPECT_FALSE(card->goalButton()->isVisible());
    EXPECT_EQ(card->sizeHint().height(), 0);
}

// Checks the rules on plain text, without a widget: each given number must be a positive whole
// one, and at least one of pages, minutes or day must be set.
TEST(BookReadingGoalSheet, FieldsBecomeADraftOrTheError)
{
    const DateTime finish = DateTime::local(2025, 7, 1);
    struct Case {
        QString pages;
        QString minutes;
        std::optional<DateTime> finishBy;
        std::optional<BookReadingGoalDraft> draft;
        QString error;
    };
    const QString invalid = u"مقدار هدف باید یک عدد مثبت باشد."_s;
    // A blank field means no target and is fine beside another value. Decimals pass only when
    // whole, so 2.5 is refused while 30.0, written with Persian digits and their decimal sign,
    // becomes 30. Spaces around a number are ignored. A bad number is reported before the missing
    // goal, as in the row with blank pages and -3 minutes.
    const Case cases[] = {
        {u"abc"_s, u""_s, std::nullopt, std::nullopt, invalid},
        {u"0"_s, u""_s, std::nullopt, std::nullopt, invalid},
        {u""_s, u"-3"_s, std::nullopt, std::nullopt, invalid},
        {u"2.5"_s, u""_s, std::nullopt, std::nullopt, invalid},
        {u""_s, u""_s, std::nullopt, std::nullopt, u"حداقل یک هدف انتخاب کن."_s},
        {u"۲۰"_s, u""_s, std::nullopt, BookReadingGoalDraft{20, std::nullopt, std::nullopt}, {}},
        {u" ٢٠ "_s, u"۳۰٫۰"_s, std::nullopt, BookReadingGoalDraft{20, 30, std::nullopt}, {}},
        {u""_s, u"3"_s, std::nullopt, BookReadingGoalDraft{std::nullopt, 3, std::nullopt}, {}},
        {u""_s, u""_s, finish, BookReadingGoalDraft{std::nullopt, std::nullopt, finish}, {}},
    };
    for (const Case &c : cases) {
        const auto outcome = BookReadingGoalSheet::evaluate(c.pages, c.minutes, c.finishBy);
        if (c.draft) {
            // Stops before std::get could throw on the wrong alternative. The pages text names the
            // failing row.
            ASSERT_TRUE(std::holds_alternative<BookReadingGoalDraft>(outcome)) << c.pages.toStdString();
            EXPECT_EQ(std::get<BookReadingGoalDraft>(outcome), *c.draft) << c.pages.toStdString();
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(outcome)) << c.pages.toStdString();
            EXPECT_EQ(std::get<QString>(outcome), c.error) << c.pages.toStdString();
        }
    }
}

TEST(BookReadingGoalSheet, StartsFromTheGoal_AndNeedsTheLengthForADay)
{
    BookReadingGoal goal;
    goal.dailyPageTarget = 15;
    goal.dailyMinuteTarget = 40;
    // Given in UTC on purpose: the picker has to hold the same moment in local time.
    goal.finishBy = DateTime::utc(2025, 7, 1, 8);
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    BookReadingGoalSheet known(bookWith(300), goal, now);
    // Known targets are filled in with Persian digits, which evaluate can read back.
    EXPECT_EQ(known.pagesField()->text(), u"۱۵"_s);
    EXPECT_EQ(known.minutesField()->text(), u"۴۰"_s);
    EXPECT_EQ(known.finishPicker()->value(), goal.finishBy->toLocal());
    EXPECT_TRUE(known.finishPicker()->isEnabled());
    EXPECT_FALSE(known.totalPagesNote()->isVisibleTo(&known));

    // A finishing day needs the book's length, so without it the picker is disabled and a note is
    // shown. Page and minute targets stay possible.
    BookReadingGoalSheet unknown(bookWith(std::nullopt), std::nullopt, now);
    EXPECT_EQ(unknown.pagesField()->text(), QString());
    EXPECT_FALSE(unknown.finishPicker()->isEnabled());
    EXPECT_TRUE(unknown.totalPagesNote()->isVisibleTo(&unknown));
    EXPECT_EQ(unknown.submit(), std::nullopt);
    EXPECT_EQ(unknown.error(), u"حداقل یک هدف انتخاب کن."_s);
    // Typing neither clears nor renews the error. "abc" would be an invalid number, but the old
    // text remains until the next submit.
    unknown.pagesField()->setText(u"abc"_s);
    EXPECT_EQ(unknown.error(), u"حداقل یک هدف انتخاب کن."_s);
}

// The duration has a default and the start has none, so a fresh sheet cannot be submitted until a
// time is chosen.
TEST(BookReadingScheduleSheet, StartsAtThirtyMinutesWithoutATime)
{
    BookReadingScheduleSheet sheet(DateTime::local(2025, 6, 15, 10));
    EXPECT_EQ(sheet.minutes(), 30);
    QStringList labels;
    for (AppSelectionChip *chip : sheet.chips()) {
        labels.append(chip->text());
        // Exactly one chip is selected, the second, which matches the default of 30 minutes.
        EXPECT_EQ(chip->isSelected(), chip == sheet.chips()[1]);
    }
    EXPECT_EQ(labels, (QStringList{u"۲۰ دقیقه"_s, u"۳۰ دقیقه"_s, u"۴۵ دقیقه"_s, u"۶۰ دقیقه"_s, u"۹۰ دقیقه"_s}));
    EXPECT_EQ(sheet.submit(), std::nullopt);
    EXPECT_EQ(sheet.error(), u"زمان مطالعه را انتخاب کن."_s);
    // The fifth chip stands for 90 minutes. Choosing it does not set a time, so the start is still
    // needed for the draft.
    sheet.chips()[4]->click();
    // This start lies half an hour before the time the sheet was opened with, and submit hands it
    // back unchanged.
    const DateTime at = DateTime::local(2025, 6, 15, 9, 30);
    sheet.setStart(at);
    EXPECT_EQ(sheet.submit(), (BookReadingScheduleDraft{at, std::chrono::minutes(90)}));
}

} // namespace
} // namespace vevuvi
