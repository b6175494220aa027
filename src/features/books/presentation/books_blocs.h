#pragma once

#include "core/shared/state_machine.h"
#include "core/shared/watch_handle.h"
#include "features/books/presentation/books_machine_ports.h"

#include <QObject>

#include <memory>

namespace vevuvi {

class BookRepository;
class ChangeBookStatus;
class CreateBook;
class DeleteBook;
class DeleteBookReadingGoal;
class GetBookLibrarySummary;
class GetBookReadingHistory;
class GetBookReadingPlan;
class GetBookReadingStatistics;
class GetBooks;
class RateBook;
class RecordBookProgress;
class SaveBookReadingGoal;
class ScheduleBookReading;
class UpdateBook;

// The library and every change of a book. Events run side by side. The first BooksStarted
// starts following the store: each later burst of changes of the books or their progress
// reloads the library; a failed watch shows a failure and the next BooksStarted follows anew.
class BooksBloc final : public Bloc<BooksState, BooksEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetBooks> getBooks;
        std::shared_ptr<GetBookLibrarySummary> getSummary;
        std::shared_ptr<CreateBook> createBook;
        std::shared_ptr<UpdateBook> updateBook;
        std::shared_ptr<DeleteBook> deleteBook;
        std::shared_ptr<RecordBookProgress> recordProgress;
        std::shared_ptr<ChangeBookStatus> changeStatus;
        std::shared_ptr<RateBook> rateBook;
        std::shared_ptr<BookRepository> repository;
    };

    explicit BooksBloc(Dependencies dependencies);

    bool isWatching() const noexcept { return _watching; }

protected:
    QCoro::Task<> onEvent(BooksEvent event) override;
    void onClose() override;

private:
    void startWatch();
    void watchFailed();
    QCoro::Task<> reload();
    QCoro::Task<> mutate(QCoro::Task<> work, QString success);

    Dependencies _d;
    bool _watching = false;
    WatchHandle _booksWatch;
    WatchHandle _entriesWatch;
};

// One book's reading plan and its three actions. Events run side by side.
class BookReadingPlanBloc final : public Bloc<BookReadingPlanState, BookReadingPlanEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetBookReadingPlan> getPlan;
        std::shared_ptr<SaveBookReadingGoal> saveGoal;
        std::shared_ptr<DeleteBookReadingGoal> deleteGoal;
        std::shared_ptr<ScheduleBookReading> schedule;
    };

    explicit BookReadingPlanBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(BookReadingPlanEvent event) override;

private:
    QCoro::Task<> reload(QString bookId, bool quiet, std::optional<QString> success);
    QCoro::Task<> act(QCoro::Task<> work, QString success, QString fallback);

    Dependencies _d;
};

// The library's reading statistics and, for one book, its history. Events run side by side.
class BookInsightsBloc final : public Bloc<BookInsightsState, BookInsightsEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetBookReadingStatistics> getStatistics;
        std::shared_ptr<GetBookReadingHistory> getHistory;
    };

    explicit BookInsightsBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(BookInsightsEvent event) override;

private:
    QCoro::Task<> load(std::optional<QString> bookId);

    Dependencies _d;
};

// Lets a screen that knows a machine only by its port drive it: the port's events go to the
// machine and the port's state follows the machine's. Closing the port closes the machine.
template <typename Port, typename Machine>
class BooksPortOver final : public Port {
public:
    explicit BooksPortOver(std::shared_ptr<Machine> machine) : _machine(std::move(machine))
    {
        QObject::connect(_machine.get(), &StateMachineBase::changed, this,
                         [this] { this->emitState(_machine->state()); });
    }

    void add(typename Port::Event event) override { _machine->add(std::move(event)); }

    const std::shared_ptr<Machine> &machine() const { return _machine; }

protected:
    void onClose() override { _machine->close(); }

private:
    std::shared_ptr<Machine> _machine;
};

} // namespace vevuvi
