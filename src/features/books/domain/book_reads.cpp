#include "features/books/domain/book_today_sources.h"

namespace vevuvi {

QCoro::Task<QList<BookReadingSession>> BookReadingActivityRepository::getAllSessions()
{
    co_return QList<BookReadingSession>{};
}

} // namespace vevuvi
