#pragma once

#include "features/books/domain/book_today_sources.h"

#include <memory>

namespace vevuvi {

class FocusRepository;
struct FocusSession;

// The reading sessions picked from the focus store: source "book" with a book id, not
// cancelled, with time spent.
class FocusBookReadingActivityRepository final : public BookReadingActivityRepository {
public:
    explicit FocusBookReadingActivityRepository(std::shared_ptr<FocusRepository> focus);

    QCoro::Task<QList<BookReadingSession>> getAllSessions() override;
    QCoro::Task<QList<BookReadingSession>> getSessionsForBook(QString bookId) override;
    WatchHandle watchAllSessions(BookReadingSessionsListener onData,
                                 std::function<void(std::exception_ptr)> onError = {}) override;

    // Oldest start first.
    static QList<BookReadingSession> readingSessions(const QList<FocusSession> &sessions);

private:
    std::shared_ptr<FocusRepository> _focus;
};

} // namespace vevuvi
