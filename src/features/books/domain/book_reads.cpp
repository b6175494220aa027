#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

namespace vevuvi {

QCoro::Task<QList<ReadingProgressEntry>> BookRepository::getProgressEntries(std::optional<QString>)
{
    co_return QList<ReadingProgressEntry>{};
}

QCoro::Task<QList<BookReadingSession>> BookReadingActivityRepository::getAllSessions()
{
    co_return QList<BookReadingSession>{};
}

} // namespace vevuvi
