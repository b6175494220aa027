#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

class NoBooks final : public BookRepository {
public:
    QCoro::Task<std::optional<Book>> getBookById(QString) override { co_return std::nullopt; }
};

TEST(BookReadsTest, LeastFormsListNoProgressAndNoReadingSessions)
{
    NoBooks books;
    EXPECT_TRUE(testing::waitFor(books.getProgressEntries()).isEmpty());
    EXPECT_TRUE(testing::waitFor(books.getProgressEntries(QStringLiteral("b1"))).isEmpty());
    BookReadingActivityRepository reading;
    EXPECT_TRUE(testing::waitFor(reading.getAllSessions()).isEmpty());
}

} // namespace
} // namespace vevuvi
