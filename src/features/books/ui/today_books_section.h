#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class TodaySections;
class BookReadingActivityRepository;
class BookReadingGoalRepository;
class BookRepository;
class BookTodaySummaryBuilder;

struct TodayBooksSectionInputs {
    std::shared_ptr<BookRepository> bookRepository;
    std::shared_ptr<BookReadingGoalRepository> readingGoalRepository;
    std::shared_ptr<BookReadingActivityRepository> readingActivityRepository;
    std::shared_ptr<BookTodaySummaryBuilder> summaryBuilder;
    // Each takes the book's id.
    OpenById onOpenBook;
    OpenById onStartReadingFocus;
    std::function<void()> onOpenBooks;
};

// The today card of reading; null when there is none to show, so the page leaves the card out.
QWidget *createTodayBooksSection(const TodayBooksSectionInputs &inputs, QWidget *parent = nullptr);

// Adds reading to Today's summaries, shown while books show in today and the container has
// the books, their goals and activity and the day's summary.
void addBooksTodaySection(TodaySections &sections);

} // namespace vevuvi
