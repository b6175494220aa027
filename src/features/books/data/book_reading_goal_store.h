#pragma once

#include "core/shared/value.h"
#include "features/books/domain/book_reading_goal.h"

#include <QList>

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// A goal's stored map; fromMap() throws FormatError without ids or readable times. Every time
// is written as UTC.
struct BookReadingGoalModel {
    static BookReadingGoal fromMap(const ValueMap &map);
    static ValueMap toMap(const BookReadingGoal &goal);
};

// The goals box through a kept model box, one goal under each trimmed book id.
class VorrelBookReadingGoalLocalDataSource {
public:
    static const QString goalsBox;

    explicit VorrelBookReadingGoalLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelBookReadingGoalLocalDataSource();

    QList<BookReadingGoal> getAll() const;
    // CacheException for a stored value that is no goal map or a damaged one.
    std::optional<BookReadingGoal> getForBook(const QString &bookId) const;
    // ValidationException for a blank book id.
    void put(const BookReadingGoal &goal);
    void deleteForBook(const QString &bookId);
    [[nodiscard]] WatchHandle watchAll(BookReadingGoalsListener onData,
                                       std::function<void(std::exception_ptr)> onError);

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<BookReadingGoal>> _goals;
};

class BookReadingGoalRepositoryImpl final : public BookReadingGoalRepository {
public:
    explicit BookReadingGoalRepositoryImpl(std::shared_ptr<VorrelBookReadingGoalLocalDataSource> local);

    QCoro::Task<std::optional<BookReadingGoal>> getForBook(QString bookId) override;
    QCoro::Task<void> save(BookReadingGoal goal) override;
    QCoro::Task<void> deleteForBook(QString bookId) override;
    WatchHandle watchAll(BookReadingGoalsListener onData, std::function<void(std::exception_ptr)> onError) override;

private:
    std::shared_ptr<VorrelBookReadingGoalLocalDataSource> _local;
};

} // namespace vevuvi
