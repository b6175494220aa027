/*
 * Lets tests drive the books, reading plan and insights machines through their ports and then look
 * at what reached the store. SetUp sets the clock and runs initialize before it builds both
 * repositories over one database, so ports can be made only after it. Ports made in the same test
 * share those repositories, so a book saved through one can be read by the others. Each port also
 * leaves a closing function behind, which TearDown runs before it lets the event loop settle.
 */
#pragma once

#include "features/books/data/book_reading_goal_store.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "features/books/presentation/books_blocs.h"

#include "features/books/domain/book_memory_library.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

namespace vevuvi::testing {

// Puts reading slots nowhere, remembering them.
class RememberingPlanner final : public BookStudyPlanner {
public:
    // Keeps only the book id and the duration; the other two arguments are dropped. The id is
    // built after the append, so the first slot returns task-1 and the second task-2.
    QCoro::Task<QString> schedule(QString bookId, QString, Duration duration, DateTime) override
    {
        slots.append({bookId, duration});
        co_return u"task-%1"_qs.arg(slots.size());
    }
    QList<QPair<QString, Duration>> slots;
};

// The three book machines over the books and goals of a temporary store; reading runs come from
// memory. The clock stands at 2025-06-15 10:00 local time.
class BookMachinesFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        clock->setNow(DateTime::local(2025, 6, 15, 10));
        initialize();
        repository = std::make_shared<BookRepositoryImpl>(std::make_shared<VorrelBookLocalDataSource>(database));
        goals = std::make_shared<BookReadingGoalRepositoryImpl>(
            std::make_shared<VorrelBookReadingGoalLocalDataSource>(database));
    }
    void TearDown() override
    {
        for (const auto &port : opened)
            port();
        // Work still queued after the ports close gets a few turns to finish while the
        // repositories and the clock are alive.
        pumpTurns(5);
    }

    std::shared_ptr<BooksBlocPort> booksPort()
    {
        auto validator = std::make_shared<BookValidator>();
        auto seeds = std::make_shared<BookCoverSeedResolver>();
        // The dependencies are filled by position, so their order must match the struct. One
        // validator serves creating, updating, progress, status and rating, so a book is judged by
        // the same rules on each path.
        auto bloc = std::make_shared<BooksBloc>(BooksBloc::Dependencies{
            std::make_shared<GetBooks>(repository), std::make_shared<GetBookLibrarySummary>(repository, clock),
            std::make_shared<CreateBook>(repository, validator, seeds, uuids, clock),
            std::make_shared<UpdateBook>(repository, validator, seeds, clock),
            std::make_shared<DeleteBook>(repository, goals),
            std::make_shared<RecordBookProgressImpl>(repository, std::make_shared<BookProgressCalculator>(), validator,
                                                     uuids, clock),
            std::make_shared<ChangeBookStatus>(repository, validator, clock),
            std::make_shared<RateBook>(repository, validator, clock), repository});
        auto port = std::make_shared<BooksPortOver<BooksBlocPort, BooksBloc>>(bloc);
        // The function holds a shared pointer, so the port lives until teardown even if the test
        // lets go of its own copy.
        opened.append([port] { port->close(); });
        return port;
    }

    std::shared_ptr<BookReadingPlanBlocPort> planPort()
    {
        // Reading a plan and saving a goal use the same calculator, so both work from the same
        // arithmetic.
        auto calculator = std::make_shared<BookReadingGoalCalculator>();
        auto bloc = std::make_shared<BookReadingPlanBloc>(BookReadingPlanBloc::Dependencies{
            std::make_shared<GetBookReadingPlan>(repository, goals, activity, calculator, clock),
            std::make_shared<SaveBookReadingGoal>(repository, goals, calculator, uuids, clock),
            std::make_shared<DeleteBookReadingGoal>(goals),
            std::make_shared<ScheduleBookReading>(repository, planner, clock)});
        auto port = std::make_shared<BooksPortOver<BookReadingPlanBlocPort, BookReadingPlanBloc>>(bloc);
        opened.append([port] { port->close(); });
        return port;
    }

    std::shared_ptr<BookInsightsBlocPort> insightsPort()
    {
        // Both use cases read runs from activity, so a test fills that library before asking. Only
        // the statistics depend on the clock.
        auto bloc = std::make_shared<BookInsightsBloc>(BookInsightsBloc::Dependencies{
            std::make_shared<GetBookReadingStatistics>(repository, activity,
                                                       std::make_shared<BookReadingStatisticsCalculator>(), clock),
            std::make_shared<GetBookReadingHistory>(repository, activity,
                                                    std::make_shared<BookReadingHistoryBuilder>())});
        auto port = std::make_shared<BooksPortOver<BookInsightsBlocPort, BookInsightsBloc>>(bloc);
        opened.append([port] { port->close(); });
        return port;
    }

    // These three go straight to the repository and wait for the answer, bypassing the machines. A
    // test can thus prepare books without sending events and check the stored result independently
    // of a port's state.
    void save(const Book &book) { wait(repository->saveBook(book)); }
    std::optional<Book> stored(const QString &id) { return wait(repository->getBookById(id)); }
    QList<ReadingProgressEntry> entriesOf(const QString &id) { return wait(repository->getProgressEntries(id)); }

    std::shared_ptr<BookRepositoryImpl> repository;
    std::shared_ptr<BookReadingGoalRepositoryImpl> goals;
    std::shared_ptr<MemoryLibrary> activity = std::make_shared<MemoryLibrary>();
    std::shared_ptr<RememberingPlanner> planner = std::make_shared<RememberingPlanner>();
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    QList<std::function<void()>> opened;
};

} // namespace vevuvi::testing
