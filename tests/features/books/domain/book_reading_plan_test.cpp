/*
 * Checks the rules for reading goals, the daily plan, the choice of today's book, saving goals and
 * scheduling, and the reading statistics. The calculators get the time, books, entries and
 * sessions as arguments, so their tests work on fixed dates without a library or clock. Only the
 * use case test needs the memory library, a fake clock and a planner that records its calls. Most
 * tables pair a value just inside a bound with one just outside it, or a moment on each side of
 * midnight.
 */
#include "features/books/domain/book_reading_plan.h"

#include "core/errors/app_exception.h"
#include "features/books/domain/book_memory_library.h"
#include "features/books/domain/book_reading_statistics.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Mid-morning leaves room on the same day: 00:01 is already past and still counts as today, which
// the cases around finish dates rely on.
const DateTime now = DateTime::local(2025, 6, 15, 10);

// Always has the id b1, which the goals, entries and sessions below refer to; a test with several
// books has to set other ids. Passing an empty total gives a book of unknown length.
Book onPage(int page, std::optional<int> total = 300)
{
    Book book;
    book.id = u"b1"_s;
    book.title = u"T"_s;
    book.status = BookStatus::reading;
    book.totalPages = total;
    book.currentPage = page;
    book.addedAt = DateTime::local(2025, 1, 1);
    return book;
}

// Turns a refusal into its message and an accepted call into a default string, so a case whose
// message is {} means that the goal must pass. Other exception types are not caught and fail the
// test.
QString refusal(const std::function<void()> &run)
{
    try {
        run();
        return {};
    } catch (const ValidationException &error) {
        return error.message();
    }
}

TEST(BookReadingGoalCalculatorTest, GoalRulesRefuseJustPastTheirBounds)
{
    const BookReadingGoalCalculator calculator;
    const QString minutes = u"هدف روزانه زمان باید بین ۵ دقیقه و ۱۶ ساعت باشد."_s;
    const QString pages = u"هدف روزانه صفحه باید بیشتر از صفر باشد."_s;
    struct Case {
        const char *name;
        Book book;
        std::optional<int> minutes;
        std::optional<int> pages;
        std::optional<DateTime> finishBy;
        QString message;
    };
    // Minutes pass at 5 and 960 and are refused at 4 and 961; for pages, 0 and 10001 get the same
    // message. A finish date is compared by day: 00:01 today passes though it is already ten
    // o'clock, and 23:59 yesterday does not. A finish date also needs a known length, even when a
    // page target of 10 is given with it.
    const Case cases[] = {
        {"nothing", onPage(0), {}, {}, {}, u"حداقل یک هدف مطالعه انتخاب کن."_s},
        {"4 minutes", onPage(0), 4, {}, {}, minutes},
        {"5 minutes", onPage(0), 5, {}, {}, {}},
        {"960 minutes", onPage(0), 960, {}, {}, {}},
        {"961 minutes", onPage(0), 961, {}, {}, minutes},
        {"0 pages", onPage(0), {}, 0, {}, pages},
        {"10001 pages", onPage(0), {}, 10001, {}, pages},
        {"finish today", onPage(0), {}, {}, DateTime::local(2025, 6, 15, 0, 1), {}},
        {"finish yesterday",
         onPage(0),
         {},
         {},
         DateTime::local(2025, 6, 14, 23, 59),
         u"تاریخ پایان نمی‌تواند قبل از امروز باشد."_s},
        {"finish without length",
         onPage(0, std::nullopt),
         {},
         10,
         DateTime::local(2025, 6, 20),
         u"برای هدف پایان کتاب، تعداد کل صفحات باید مشخص باشد."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal([&] { calculator.validateGoal(c.book, c.minutes, c.pages, c.finishBy, now); }), c.message)
            << c.name;
}

TEST(BookReadingGoalCalculatorTest, TheDailyPlanCountsTodayAndCalendarDaysLeft)
{
    const BookReadingGoalCalculator calculator;
    const auto goalBy = [](const DateTime &day) {
        BookReadingGoal goal;
        goal.bookId = u"b1"_s;
        // The finish date is handed over in UTC, so the calculator has to go back to the local day
        // before counting; days counted in UTC could be off by one near midnight.
        goal.finishBy = day.toUtc();
        return goal;
    };
    struct Case {
        const char *name;
        Book book;
        std::optional<BookReadingGoal> goal;
        std::optional<int> required;
    };
    // On page 100 of 300 there are 200 pages left, and 15 to 18 June is four days with today
    // included, so 50 a day. Midnight on the 18th gives the same, because hours do not count. For
    // a day already passed, the whole rest of 90 is due at once. A finished book needs 0, while an
    // unknown length or no finish day gives no number at all.
    const Case cases[] = {
        {"three days ahead", onPage(100), goalBy(DateTime::local(2025, 6, 18, 9)), 50},
        {"three days ahead, late in the day", onPage(100), goalBy(DateTime::local(2025, 6, 18, 0, 0)), 50},
        {"finished book", onPage(300), goalBy(DateTime::local(2025, 6, 18)), 0},
        {"unknown length", onPage(100, std::nullopt), goalBy(DateTime::local(2025, 6, 18)), std::nullopt},
        {"passed day", onPage(210), goalBy(DateTime::local(2025, 6, 1)), 90},
        {"no finish day", onPage(100), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(calculator.buildSummary(c.book, c.goal, now, {}, {}).requiredDailyPages, c.required) << c.name;
    // Across the spring clock change of Europe: still four calendar days.
    EXPECT_EQ(
        calculator
            .buildSummary(onPage(100), goalBy(DateTime::local(2025, 4, 1, 9)), DateTime::local(2025, 3, 29, 23), {}, {})
            .requiredDailyPages,
        50);

    // Today's steps of 20 and -30 add up to -10, which is shown as 0 and not as a negative count.
    // The 5 pages at 23:59 belong to yesterday.
    const QList<ReadingProgressEntry> entries{
        {u"e1"_s, u"b1"_s, 0, 20, 20, DateTime::local(2025, 6, 15, 8)},
        {u"e2"_s, u"b1"_s, 20, -10, -30, DateTime::local(2025, 6, 15, 9)},
        {u"e3"_s, u"b1"_s, 0, 5, 5, DateTime::local(2025, 6, 14, 23, 59)},
    };
    // Each session is cut to whole minutes before adding: 10 and 4 make 14, whereas adding first
    // would give 15 min 58 s and so 15. The half hour of the day before is left out.
    const QList<BookReadingSession> sessions{
        {u"s1"_s, u"b1"_s, DateTime::local(2025, 6, 15, 7), Duration(10min + 59s)},
        {u"s2"_s, u"b1"_s, DateTime::local(2025, 6, 15, 8), Duration(4min + 59s)},
        {u"s3"_s, u"b1"_s, DateTime::local(2025, 6, 14, 8), Duration(30min)},
    };
    // Today's pages and minutes are worked out without a goal too.
    const BookReadingPlanSummary summary = calculator.buildSummary(onPage(100), std::nullopt, now, entries, sessions);
    EXPECT_EQ(summary.pagesToday, 0);
    EXPECT_EQ(summary.minutesToday, 14);
    EXPECT_FALSE(summary.hasGoal());
}

TEST(BookTodaySummaryBuilderTest, AReadingBookComesBeforeAPausedOneReadLater)
{
    Book paused = onPage(10);
    paused.id = u"paused"_s;
    paused.status = BookStatus::paused;
    // The paused book is the more recent one, 14 June against an update on 15 May, so only a rule
    // that puts status first can choose the other.
    paused.lastReadAt = DateTime::local(2025, 6, 14);
    Book reading = onPage(20);
    reading.id = u"reading"_s;
    reading.updatedAt = DateTime::local(2025, 5, 15);
    BookReadingGoal goal;
    goal.bookId = u"reading"_s;
    goal.dailyPageTarget = 10;
    const BookTodaySummaryBuilder builder(std::make_shared<BookReadingGoalCalculator>());
    // The goal is passed in a list and has to be matched to the chosen book by its id, which the
    // check on hasGoal confirms.
    const auto summary = builder.build({paused, reading}, {goal}, now, {}, {});
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->book.id, u"reading"_s);
    EXPECT_TRUE(summary->hasGoal());
    Book done = onPage(300);
    done.status = BookStatus::completed;
    // A completed book is no candidate, so with nothing else to offer the result is empty.
    EXPECT_FALSE(builder.build({done}, {}, now, {}, {}));
}

// Notes the book and title of each call and answers with a fixed task id. It ignores duration and
// start, so any refusal in the test comes from the use case and not from here.
class RecordingPlanner final : public BookStudyPlanner {
public:
    QCoro::Task<QString> schedule(QString bookId, QString title, Duration, DateTime) override
    {
        calls.append(bookId + u"|"_s + title);
        co_return u"task-1"_s;
    }
    QStringList calls;
};

TEST(ReadingUseCasesTest, GoalsReplaceWholeAndScheduledSlotsKeepTheirBounds)
{
    auto library = std::make_shared<testing::MemoryLibrary>();
    library->books.insert(u"b1"_s, onPage(100));
    auto clock = std::make_shared<testing::FakeClockService>(now);
    auto uuids = std::make_shared<testing::FakeUuidService>();
    auto calculator = std::make_shared<BookReadingGoalCalculator>();
    // The same library serves as both repositories, for the books and for the goals.
    SaveBookReadingGoal save(library, library, calculator, uuids, clock);
    const BookReadingGoal first = wait(save.call(u"b1"_s, std::nullopt, 20, std::nullopt));
    // Moves time on so that a creation date set anew by the second save would differ from the
    // first.
    clock->advance(1h);
    // The second save gives only a finish date. The page target of 20 disappears because a goal is
    // replaced and not merged, while id and creation date carry over from the old one. The local
    // date is stored in UTC.
    const BookReadingGoal second = wait(save.call(u"b1"_s, std::nullopt, std::nullopt, DateTime::local(2025, 6, 20)));
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.createdAt, first.createdAt);
    EXPECT_FALSE(second.dailyPageTarget);
    EXPECT_TRUE(second.finishBy->isUtc());
    EXPECT_THROW(wait(save.call(u"missing"_s, 30, std::nullopt, std::nullopt)), NotFoundException);

    auto planner = std::make_shared<RecordingPlanner>();
    ScheduleBookReading schedule(library, planner, clock);
    // Read after the clock was moved, so the starts below are measured from the time the use case
    // sees and not from the constant at the top.
    const DateTime at = clock->peek().toLocal();
    struct Case {
        const char *name;
        Duration duration;
        DateTime start;
        bool accepted;
    };
    // 16 hours is the longest slot and one second more is refused. A start may lie slightly in the
    // past: 30 seconds pass, 2 minutes do not.
    const Case cases[] = {
        {"16 h", Duration(16h), at.add(1h), true},
        {"16 h 1 s", Duration(16h + 1s), at.add(1h), false},
        {"4 min 59 s", Duration(4min + 59s), at.add(1h), false},
        {"30 s ago", Duration(30min), at.subtract(30s), true},
        {"2 min ago", Duration(30min), at.subtract(2min), false},
    };
    for (const Case &c : cases) {
        bool accepted = true;
        try {
            EXPECT_EQ(wait(schedule.call(u"b1"_s, c.duration, c.start)), u"task-1"_s);
        } catch (const ValidationException &) {
            // Only a ValidationException counts as a refusal; a missing book or another error
            // would escape and fail the test.
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.name;
    }
    // The first accepted slot shows that the planner gets the title of the stored book along with
    // the id.
    EXPECT_EQ(planner->calls.front(), u"b1|T"_s);
}

TEST(BookReadingStatisticsTest, WindowsStartOnSaturdayAndOnTheFirstOfThePersianMonth)
{
    const BookReadingStatisticsCalculator calculator;
    // 2025-06-14 is a Saturday; 2025-06-20 a Friday.
    const auto entry = [](const DateTime &at, int pages) {
        return ReadingProgressEntry{at.toString(), u"b1"_s, 0, 0, pages, at};
    };
    const QList<ReadingProgressEntry> entries{entry(DateTime::local(2025, 6, 14, 9), 30),
                                              entry(DateTime::local(2025, 6, 15, 9), -20),
                                              entry(DateTime::local(2025, 6, 13, 23, 59), 15)};
    const QList<BookReadingSession> sessions{{u"s1"_s, u"b1"_s, DateTime::local(2025, 6, 14, 0, 1), Duration(10min)}};
    struct Case {
        DateTime now;
        DateTime weekStart;
    };
    // A Saturday starts its own week, and the Friday six days later still belongs to it. Friday
    // the 13th falls in the week before, which starts on the 7th.
    for (const Case &c : {Case{DateTime::local(2025, 6, 14, 12), DateTime::local(2025, 6, 14)},
                          Case{DateTime::local(2025, 6, 20, 12), DateTime::local(2025, 6, 14)},
                          Case{DateTime::local(2025, 6, 13, 12), DateTime::local(2025, 6, 7)}}) {
        const BookReadingStatistics stats = calculator.calculate({}, c.now, entries, sessions);
        ASSERT_EQ(stats.weekDays.size(), 7);
        EXPECT_EQ(stats.weekDays.front().start, c.weekStart) << c.now.toString().toStdString();
    }
    const BookReadingStatistics stats = calculator.calculate({}, DateTime::local(2025, 6, 15, 12), entries, sessions);
    EXPECT_EQ(stats.weekDays[0].pages, 30);
    // The -20 pages of Sunday show as 0 for the day but still count in the week, which is 30 - 20
    // = 10. The 15 pages of the 13th belong to the week before.
    EXPECT_EQ(stats.weekDays[1].pages, 0);
    EXPECT_EQ(stats.pagesThisWeek, 10);
    // +15 at 23:59 and a run at 00:01 the next day: two days; the -20 alone makes none.
    EXPECT_EQ(stats.activeDaysThisMonth, 2);
    EXPECT_EQ(stats.readingTimeThisWeek, Duration(10min));

    // Farvardin 1404 begins on 2025-03-21: six months reach back to Aban 1403.
    const BookReadingStatistics spring = calculator.calculate({}, DateTime::local(2025, 3, 25, 12), {}, {});
    // Months without any reading are listed too: there are no entries here and still six months,
    // oldest first, with the current one last.
    ASSERT_EQ(spring.recentMonths.size(), 6);
    EXPECT_EQ(spring.recentMonths.front().start, DateTime::local(2024, 10, 22));
    EXPECT_EQ(spring.recentMonths.back().start, DateTime::local(2025, 3, 21));
}

TEST(BookReadingStatisticsTest, RecentlyCompletedAndTheAverage)
{
    QList<Book> books;
    // Finished on 1 to 7 June, all within the same Persian month, so the month counts seven while
    // the list of recent ones stops at five, newest first.
    for (int day = 1; day <= 7; ++day) {
        Book done = onPage(300);
        done.id = QString::number(day);
        done.status = BookStatus::completed;
        done.finishedAt = DateTime::local(2025, 6, day);
        books.append(done);
    }
    // Completed but without a finish time, so it cannot be placed in a month: the count stays at
    // 7.
    Book undated = onPage(300);
    undated.status = BookStatus::completed;
    books.append(undated);
    const BookReadingStatistics stats = BookReadingStatisticsCalculator().calculate(books, now, {}, {});
    ASSERT_EQ(stats.recentlyCompleted.size(), 5);
    EXPECT_EQ(stats.recentlyCompleted.front().id, u"7"_s);
    EXPECT_EQ(stats.booksCompletedThisMonth, 7);
    BookReadingStatistics average;
    average.pagesThisMonth = 25;
    average.activeDaysThisMonth = 2;
    // 25 pages over 2 days is 12.5, which rounds up to 13.
    EXPECT_EQ(average.averagePagesPerActiveDay(), 13);
    // With no active day the average is 0, so nothing is divided by zero.
    average.activeDaysThisMonth = 0;
    EXPECT_EQ(average.averagePagesPerActiveDay(), 0);
}

} // namespace
} // namespace vevuvi
