/*
 * Connects the reading card to the Today page. The registered build function takes the services
 * and navigation callbacks from the page's context, and createTodayBooksSection turns them into
 * the card's sources and actions, or returns null when the card cannot be built.
 */
#include "features/books/ui/today_books_section.h"

#include "core/shell_contracts/today_sections.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/books/ui/today_books_card.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *createTodayBooksSection(const TodayBooksSectionInputs &inputs, QWidget *parent)
{
    // Only these two are required, since the card cannot choose a book without them. Missing goals
    // or activity just mean that the card does not watch them.
    if (!inputs.bookRepository || !inputs.summaryBuilder)
        return nullptr;
    // Filled by position, so the order must follow the members of Sources. The last, empty entry
    // is the clock, which the card replaces with the current time.
    TodayBooksSection::Sources sources{inputs.bookRepository,
                                       inputs.readingGoalRepository,
                                       inputs.readingActivityRepository,
                                       inputs.summaryBuilder,
                                       {}};
    TodayBooksSection::Actions actions;
    // The card hands over a whole Book while the page wants its id. The wrapper itself is never
    // empty, so the card's own check passes and the inner callback has to be tested here.
    actions.openBook = [open = inputs.onOpenBook](const Book &book) {
        if (open)
            open(book.id);
    };
    actions.startReading = [start = inputs.onStartReadingFocus](const Book &book) {
        if (start)
            start(book.id);
    };
    actions.openLibrary = inputs.onOpenBooks;
    return new TodayBooksSection(std::move(sources), std::move(actions), parent);
}

void addBooksTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"books"_s,
                  .order = 70,
                  .id = u"today:books"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayBooksSectionInputs books;
                      books.bookRepository = today.get<BookRepository>();
                      books.readingGoalRepository = today.get<BookReadingGoalRepository>();
                      books.readingActivityRepository = today.get<BookReadingActivityRepository>();
                      books.summaryBuilder = today.get<BookTodaySummaryBuilder>();
                      // Stricter than createTodayBooksSection: on this path all four services must
                      // be present.
                      if (!books.bookRepository || !books.readingGoalRepository || !books.readingActivityRepository
                          || !books.summaryBuilder)
                          return nullptr;
                      books.onOpenBook = today.moves.value(u"book"_s);
                      books.onStartReadingFocus = today.moves.value(u"book.focus"_s);
                      books.onOpenBooks = today.opens(u"/life/books"_s);
                      return createTodayBooksSection(books);
                  }});
}

} // namespace vevuvi
