// What Today's reading card shows for the day's plan.
#include "features/books/ui/today_books_card.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Required is the daily page count the plan asks for, separate from the reader's own goal; either
// may be absent.
BookReadingPlanSummary plan(int page, std::optional<int> total, std::optional<BookReadingGoal> goal, int pagesToday,
                            int minutesToday, std::optional<int> required)
{
    BookReadingPlanSummary summary;
    summary.book.id = u"b"_s;
    summary.book.title = u"T"_s;
    summary.book.status = BookStatus::reading;
    summary.book.currentPage = page;
    summary.book.totalPages = total;
    summary.goal = goal;
    summary.pagesToday = pagesToday;
    summary.minutesToday = minutesToday;
    summary.requiredDailyPages = required;
    return summary;
}

BookReadingGoal goal(std::optional<int> pages, std::optional<int> minutes)
{
    BookReadingGoal g;
    g.bookId = u"b"_s;
    g.dailyPageTarget = pages;
    g.dailyMinuteTarget = minutes;
    return g;
}

TEST(TodayBooksTarget, PagesThenMinutesThenTheBook)
{
    struct Case {
        const char *name;
        BookReadingPlanSummary summary;
        double progress;
        QString label;
    };
    // Daily targets come first. Goal 20 and required 25 give 10 / 25 = 0.4, and a minute goal
    // gives 15 / 30 = 0.5. Reading 14 of 10 pages caps the progress at 1.0 while the label keeps
    // the real 14. Without a target the book itself is measured, 120 / 300 = 0.4, and without a
    // total the progress is 0 and the label names just the pages read.
    const Case cases[] = {
        {"the larger of goal and required", plan(40, 300, goal(20, std::nullopt), 10, 0, 25), 0.4, u"۱۰ / ۲۵ صفحه"_s},
        {"required only", plan(40, 300, std::nullopt, 5, 0, 10), 0.5, u"۵ / ۱۰ صفحه"_s},
        {"minutes only", plan(40, 300, goal(std::nullopt, 30), 0, 15, std::nullopt), 0.5, u"۱۵ / ۳۰ دقیقه"_s},
        {"above the target stays full", plan(40, 300, goal(10, std::nullopt), 14, 0, std::nullopt), 1.0,
         u"۱۴ / ۱۰ صفحه"_s},
        {"no goal: the book", plan(120, 300, std::nullopt, 0, 0, std::nullopt), 0.4, u"صفحه ۱۲۰ از ۳۰۰"_s},
        {"no goal, no total", plan(35, std::nullopt, std::nullopt, 0, 0, std::nullopt), 0.0,
         u"۳۵ صفحه خوانده‌شده"_s},
    };
    for (const Case &c : cases) {
        const TodayBooksTarget target = TodayBooksTarget::of(c.summary);
        // Progress and label are checked together because both must come from the same choice of
        // target.
        EXPECT_DOUBLE_EQ(target.progress, c.progress) << c.name;
        EXPECT_EQ(target.label, c.label) << c.name;
    }
}

} // namespace
} // namespace vevuvi
