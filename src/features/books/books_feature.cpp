/*
 * Wires the books feature into the service locator, from storage through repositories, rules and
 * use cases up to the blocs and their ports. Registering builds none of these objects: it stores
 * closures that fetch their dependencies from the same container when they run. The order of the
 * registrations therefore matters little, as long as a service is asked for only once everything
 * beneath it is registered. Storage, rules and use cases are shared lazy singletons, while blocs
 * and ports come from factories. The database, clock, id, focus timer and task services are not
 * registered here and have to come from elsewhere.
 */
#include "features/books/books_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/data/book_cover_loader.h"
#include "features/books/data/book_reading_goal_store.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/focus_book_reading_activity_repository.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "features/books/domain/book_today_sources.h"
#include "features/books/presentation/books_blocs.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/tasks/domain/usecases/create_task.h"

#include <memory>

namespace vevuvi {

void registerBooksFeature(ServiceLocator &container)
{
    // BookRepository stands for the whole set. If it was registered on its own beforehand, none of
    // the services below are added, so a replacement for it has to bring the others along.
    if (container.isRegistered<BookRepository>())
        return;
    // The closures copy this pointer and run long after this function has returned, so the
    // container must stay at the same address for as long as services can be asked of it.
    ServiceLocator *c = &container;
    // AppDatabase is looked up on the first request for the data source, not now, so it may be
    // registered after this call.
    container.registerLazySingleton<BookLocalDataSource>(
        [c] { return std::make_shared<VorrelBookLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<BookRepository>(
        [c] { return std::make_shared<BookRepositoryImpl>(c->get<BookLocalDataSource>()); });
    // Registered under its concrete type, because the goal repository below is built from exactly
    // that class and not from an interface.
    container.registerLazySingleton<VorrelBookReadingGoalLocalDataSource>(
        [c] { return std::make_shared<VorrelBookReadingGoalLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<BookReadingGoalRepository>([c] {
        return std::make_shared<BookReadingGoalRepositoryImpl>(c->get<VorrelBookReadingGoalLocalDataSource>());
    });
    // Reading activity is taken from the focus timer's repository and not from the books' own
    // storage, so FocusRepository must be registered before statistics, history or plans are first
    // used.
    container.registerLazySingleton<BookReadingActivityRepository>(
        [c] { return std::make_shared<FocusBookReadingActivityRepository>(c->get<FocusRepository>()); });
    // Planned reading goes through the tasks feature's CreateTask, the one link from books to
    // tasks.
    container.registerLazySingleton<BookStudyPlanner>(
        [c] { return std::make_shared<TaskBookStudyPlanner>(c->get<CreateTask>()); });
    // One loader serves every screen, so its cached pictures, its list of failed addresses and its
    // two decoding threads are shared. It is a QObject made with default limits and no parent: the
    // shared pointer owns it, and it belongs to the thread that first asks for it.
    container.registerLazySingleton<BookCoverImages>([] { return std::make_shared<BookCoverLoader>(); });
    // The validator and the calculators need nothing from the container, so their closures capture
    // nothing.
    container.registerLazySingleton<BookValidator>([] { return std::make_shared<BookValidator>(); });
    container.registerLazySingleton<BookProgressCalculator>([] { return std::make_shared<BookProgressCalculator>(); });
    container.registerLazySingleton<BookReadingGoalCalculator>(
        [] { return std::make_shared<BookReadingGoalCalculator>(); });
    container.registerLazySingleton<BookReadingHistoryBuilder>(
        [] { return std::make_shared<BookReadingHistoryBuilder>(); });
    container.registerLazySingleton<BookReadingStatisticsCalculator>(
        [] { return std::make_shared<BookReadingStatisticsCalculator>(); });
    container.registerLazySingleton<BookCoverSeedResolver>([] { return std::make_shared<BookCoverSeedResolver>(); });
    // Gets the same calculator instance as the use cases that read and save goals, so a change to
    // its rules reaches the summary as well.
    container.registerLazySingleton<BookTodaySummaryBuilder>(
        [c] { return std::make_shared<BookTodaySummaryBuilder>(c->get<BookReadingGoalCalculator>()); });
    container.registerLazySingleton<GetBooks>([c] { return std::make_shared<GetBooks>(c->get<BookRepository>()); });
    container.registerLazySingleton<GetBook>([c] { return std::make_shared<GetBook>(c->get<BookRepository>()); });
    container.registerLazySingleton<GetBookLibrarySummary>(
        [c] { return std::make_shared<GetBookLibrarySummary>(c->get<BookRepository>(), c->get<ClockService>()); });
    // The id and clock services are passed in, so a test can register fixed ones and get
    // predictable books.
    container.registerLazySingleton<CreateBook>([c] {
        return std::make_shared<CreateBook>(c->get<BookRepository>(), c->get<BookValidator>(),
                                            c->get<BookCoverSeedResolver>(), c->get<UuidService>(),
                                            c->get<ClockService>());
    });
    // Unlike CreateBook this gets no UuidService, so an update has no source of new ids.
    container.registerLazySingleton<UpdateBook>([c] {
        return std::make_shared<UpdateBook>(c->get<BookRepository>(), c->get<BookValidator>(),
                                            c->get<BookCoverSeedResolver>(), c->get<ClockService>());
    });
    // Goals are kept in a store of their own, apart from the books, which is why deleting a book
    // is given both repositories.
    container.registerLazySingleton<DeleteBook>(
        [c] { return std::make_shared<DeleteBook>(c->get<BookRepository>(), c->get<BookReadingGoalRepository>()); });
    // Registered under RecordBookProgress but built as RecordBookProgressImpl. Callers must ask
    // for the former, since the latter is not registered.
    container.registerLazySingleton<RecordBookProgress>([c] {
        return std::make_shared<RecordBookProgressImpl>(c->get<BookRepository>(), c->get<BookProgressCalculator>(),
                                                        c->get<BookValidator>(), c->get<UuidService>(),
                                                        c->get<ClockService>());
    });
    container.registerLazySingleton<ChangeBookStatus>([c] {
        return std::make_shared<ChangeBookStatus>(c->get<BookRepository>(), c->get<BookValidator>(),
                                                  c->get<ClockService>());
    });
    container.registerLazySingleton<RateBook>([c] {
        return std::make_shared<RateBook>(c->get<BookRepository>(), c->get<BookValidator>(), c->get<ClockService>());
    });
    container.registerLazySingleton<GetBookReadingStatistics>([c] {
        return std::make_shared<GetBookReadingStatistics>(
            c->get<BookRepository>(), c->get<BookReadingActivityRepository>(),
            c->get<BookReadingStatisticsCalculator>(), c->get<ClockService>());
    });
    // Takes no clock, unlike the statistics above: the history is built from the two repositories
    // and its builder alone.
    container.registerLazySingleton<GetBookReadingHistory>([c] {
        return std::make_shared<GetBookReadingHistory>(
            c->get<BookRepository>(), c->get<BookReadingActivityRepository>(), c->get<BookReadingHistoryBuilder>());
    });
    // Joins three sources for a plan: the book, its goal and the reading activity. A problem in
    // any of their stores can therefore surface here.
    container.registerLazySingleton<GetBookReadingPlan>([c] {
        return std::make_shared<GetBookReadingPlan>(c->get<BookRepository>(), c->get<BookReadingGoalRepository>(),
                                                    c->get<BookReadingActivityRepository>(),
                                                    c->get<BookReadingGoalCalculator>(), c->get<ClockService>());
    });
    container.registerLazySingleton<SaveBookReadingGoal>([c] {
        return std::make_shared<SaveBookReadingGoal>(c->get<BookRepository>(), c->get<BookReadingGoalRepository>(),
                                                     c->get<BookReadingGoalCalculator>(), c->get<UuidService>(),
                                                     c->get<ClockService>());
    });
    container.registerLazySingleton<DeleteBookReadingGoal>(
        [c] { return std::make_shared<DeleteBookReadingGoal>(c->get<BookReadingGoalRepository>()); });
    container.registerLazySingleton<ScheduleBookReading>([c] {
        return std::make_shared<ScheduleBookReading>(c->get<BookRepository>(), c->get<BookStudyPlanner>(),
                                                     c->get<ClockService>());
    });
    // Each request to a factory runs its closure and makes a new bloc, while the use cases inside
    // remain the shared singletons. Dependencies is filled by position, so these arguments must
    // follow the order of its members.
    container.registerFactory<BookReadingPlanBloc>([c] {
        return std::make_shared<BookReadingPlanBloc>(
            BookReadingPlanBloc::Dependencies{c->get<GetBookReadingPlan>(), c->get<SaveBookReadingGoal>(),
                                              c->get<DeleteBookReadingGoal>(), c->get<ScheduleBookReading>()});
    });
    container.registerFactory<BookInsightsBloc>([c] {
        return std::make_shared<BookInsightsBloc>(
            BookInsightsBloc::Dependencies{c->get<GetBookReadingStatistics>(), c->get<GetBookReadingHistory>()});
    });
    // Besides the use cases this bloc receives the repository itself, so it must be the same
    // shared instance that the use cases write to.
    container.registerFactory<BooksBloc>([c] {
        return std::make_shared<BooksBloc>(
            BooksBloc::Dependencies{c->get<GetBooks>(), c->get<GetBookLibrarySummary>(), c->get<CreateBook>(),
                                    c->get<UpdateBook>(), c->get<DeleteBook>(), c->get<RecordBookProgress>(),
                                    c->get<ChangeBookStatus>(), c->get<RateBook>(), c->get<BookRepository>()});
    });
    // The port wraps a bloc made for it on the spot. Asking the container for BooksBloc and for
    // BooksBlocPort therefore gives two separate blocs with separate state; code that is to share
    // one must pass the port along.
    container.registerFactory<BooksBlocPort>(
        [c] { return std::make_shared<BooksPortOver<BooksBlocPort, BooksBloc>>(c->get<BooksBloc>()); });
    container.registerFactory<BookReadingPlanBlocPort>([c] {
        return std::make_shared<BooksPortOver<BookReadingPlanBlocPort, BookReadingPlanBloc>>(
            c->get<BookReadingPlanBloc>());
    });
    container.registerFactory<BookInsightsBlocPort>([c] {
        return std::make_shared<BooksPortOver<BookInsightsBlocPort, BookInsightsBloc>>(c->get<BookInsightsBloc>());
    });
}

} // namespace vevuvi
