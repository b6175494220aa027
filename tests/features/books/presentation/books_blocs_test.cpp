/*
 * Drives the books, plan and insights machines with events and checks the sequence of states they
 * emit. The books tests collect each emitted state in a list and wait for that list to grow,
 * because the work behind an event finishes on later turns of the event loop. A wrapper around the
 * memory library lets a test push a change or an error into the watch by hand. In all three
 * machines a failure has to carry a message while the data loaded before it stays in the state.
 */
#include "features/books/presentation/books_blocs.h"

#include "core/errors/app_exception.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_memory_library.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The memory library whose watches can be told a change or a failure.
class WatchedLibrary final : public BookRepository {
public:
    // Shared so that the fixture can also use the same object as the goal repository, and so that
    // tests can alter the store without the watch noticing.
    std::shared_ptr<testing::MemoryLibrary> inner = std::make_shared<testing::MemoryLibrary>();
    BooksListener booksListener;
    BookWatchErrorListener booksError;
    // Counts calls to watchBooks, which is how the tests tell a restart that subscribes again from
    // one that does not.
    int subscriptions = 0;

    QCoro::Task<QList<Book>> getBooks() override { return inner->getBooks(); }
    QCoro::Task<std::optional<Book>> getBookById(QString id) override { return inner->getBookById(id); }
    QCoro::Task<void> saveBook(Book book) override { return inner->saveBook(book); }
    QCoro::Task<void> deleteBook(QString id) override { return inner->deleteBook(id); }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString> id) override
    {
        return inner->getProgressEntries(id);
    }
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry entry) override { return inner->saveProgressEntry(entry); }
    // Keeps both listeners so that a test can fire them later. Cancelling the handle clears the
    // data listener, and the handle holds a bare pointer to this object, so the library has to
    // outlive it.
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener onError) override
    {
        ++subscriptions;
        booksListener = onData;
        booksError = onError;
        // The first answer comes during the subscription itself and is empty whatever the store
        // holds.
        onData({});
        return WatchHandle([this] { booksListener = {}; });
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
        onData({});
        return {};
    }
};

class BooksBlocTest : public ::testing::Test {
protected:
    BooksBlocTest()
    {
        // Books and goals are two views of one store: the book side goes through the wrapper, the
        // goal side straight to the inner library.
        auto books = std::shared_ptr<BookRepository>(library);
        auto goals = std::shared_ptr<BookReadingGoalRepository>(library->inner);
        auto validator = std::make_shared<BookValidator>();
        auto seeds = std::make_shared<BookCoverSeedResolver>();
        bloc = std::make_shared<BooksBloc>(BooksBloc::Dependencies{
            std::make_shared<GetBooks>(books), std::make_shared<GetBookLibrarySummary>(books, clock),
            std::make_shared<CreateBook>(books, validator, seeds, uuids, clock),
            std::make_shared<UpdateBook>(books, validator, seeds, clock), std::make_shared<DeleteBook>(books, goals),
            std::make_shared<RecordBookProgressImpl>(books, std::make_shared<BookProgressCalculator>(), validator,
                                                     uuids, clock),
            std::make_shared<ChangeBookStatus>(books, validator, clock),
            std::make_shared<RateBook>(books, validator, clock), books});
        // Stores a copy of the state at each change, so that passing states such as loading and
        // saving can still be checked after the machine has moved on.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }
    // Members are destroyed in reverse order, the state list before the bloc, so the bloc is
    // closed here while the list its handler appends to still exists.
    ~BooksBlocTest() override { bloc->close(); }

    // Adds an event and waits until at least that many further states have arrived. A failed
    // assertion inside this helper ends only the helper, not the test that called it.
    void send(BooksEvent event, qsizetype more)
    {
        // Taken before the event is added, so a state emitted during add still counts towards the
        // target.
        const qsizetype target = states.size() + more;
        bloc->add(std::move(event));
        ASSERT_TRUE(testing::pumpUntil([&] { return states.size() >= target; }));
    }

    std::shared_ptr<WatchedLibrary> library = std::make_shared<WatchedLibrary>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<BooksBloc> bloc;
    QList<BooksState> states;
};

TEST_F(BooksBlocTest, MutationsSaySuccessOrTheUseCasesOwnMessage)
{
    // A start yields two states, loading and then ready.
    send(BooksStarted{}, 2);
    EXPECT_EQ(states[0].status, BooksStatus::loading);
    EXPECT_EQ(states[1].status, BooksStatus::ready);
    send(BookCreated{CreateBookInput{.title = u"T"_s, .totalPages = 300}}, 2);
    EXPECT_EQ(states.back().message, u"کتاب به کتابخانه اضافه شد."_s);
    ASSERT_EQ(states.back().books.size(), 1);
    // The id is generated by the use case, so the test has to read it back from the state.
    const QString id = states.back().books.front().id;

    struct Case {
        BooksEvent event;
        BooksStatus status;
        QString message;
    };
    // The cases run in order on one book and build on each other: page 40 as a baseline, then page
    // 50 as reading, then a cleared rating, then two requests that must be refused.
    const Case cases[] = {
        {BookProgressRecorded{id, 40, BookProgressRecordMode::baseline}, BooksStatus::ready,
         u"صفحه فعلی بدون افزودن به آمار امروز ثبت شد."_s},
        {BookProgressRecorded{id, 50, BookProgressRecordMode::reading}, BooksStatus::ready, u"مطالعه ثبت شد."_s},
        {BookRatingChanged{id, std::nullopt}, BooksStatus::ready, u"امتیاز کتاب پاک شد."_s},
        {BookRatingChanged{id, 9}, BooksStatus::failure, u"امتیاز کتاب باید بین ۱ تا ۵ باشد."_s},
        {BookStatusChanged{u"missing"_s, BookStatus::paused}, BooksStatus::failure, u"کتاب موردنظر پیدا نشد."_s},
    };
    for (const Case &c : cases) {
        send(c.event, 2);
        // Each mutation adds exactly the pair checked here, saving and then the outcome, so the
        // last but one state is the saving one.
        EXPECT_EQ(states[states.size() - 2].status, BooksStatus::saving);
        EXPECT_EQ(states.back().status, c.status);
        EXPECT_EQ(states.back().message, c.message);
        // The list survives the failures too; a refused change must not empty the library on
        // screen.
        EXPECT_EQ(states.back().books.size(), 1);
    }
    // Page 50 from the second case is still there after the later refusals.
    EXPECT_EQ(states.back().books.front().currentPage, 50);
}

TEST_F(BooksBlocTest, AWatchErrorShowsAFailureAndTheNextStartFollowsAgain)
{
    send(BooksStarted{}, 2);
    ASSERT_EQ(library->subscriptions, 1);
    // A second start while watching subscribes no more.
    send(BooksStarted{}, 2);
    EXPECT_EQ(library->subscriptions, 1);

    // A later list reloads the library.
    library->inner->books.insert(u"x"_s, Book{.id = u"x"_s, .title = u"X"_s});
    const qsizetype before = states.size();
    // The pushed list is empty, yet one book is expected afterwards: the bloc takes the signal as
    // a reason to reload and does not use the list it carries.
    library->booksListener({});
    ASSERT_TRUE(testing::pumpUntil([&] { return states.size() > before; }));
    EXPECT_EQ(states.back().books.size(), 1);

    // Checked without pumping, so the bloc has to handle a watch error during the call. The text
    // of the exception does not reach the state, which shows a fixed message.
    library->booksError(std::make_exception_ptr(std::runtime_error("store closed")));
    EXPECT_EQ(states.back().status, BooksStatus::failure);
    EXPECT_EQ(states.back().message, u"کتابخانه به‌روز نشد."_s);
    EXPECT_EQ(states.back().books.size(), 1);
    EXPECT_FALSE(bloc->isWatching());
    // The error ended the watch, so this start has to subscribe anew, taking the count from 1 to
    // 2.
    send(BooksStarted{}, 2);
    EXPECT_EQ(library->subscriptions, 2);
    EXPECT_EQ(states.back().status, BooksStatus::ready);
}

class FailingStatistics final : public BookReadingActivityRepository {
public:
    // Flipped between events, so one repository can serve a good load and then a failing one.
    bool fail = false;
    QCoro::Task<QList<BookReadingSession>> getAllSessions() override
    {
        // Thrown inside a coroutine, so the exception is kept in the task and surfaces where the
        // caller awaits it.
        if (fail)
            throw CacheException(u"آمار خراب است."_s);
        co_return QList<BookReadingSession>{};
    }
};

TEST(BookPlanAndInsightsBlocTest, AnEmptyBookFailsAndIgnoresActions_InsightsKeepTheirDataOnFailure)
{
    auto library = std::make_shared<testing::MemoryLibrary>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    auto uuids = std::make_shared<testing::FakeUuidService>();
    auto calculator = std::make_shared<BookReadingGoalCalculator>();
    auto plan = std::make_shared<BookReadingPlanBloc>(BookReadingPlanBloc::Dependencies{
        std::make_shared<GetBookReadingPlan>(library, library, library, calculator, clock),
        std::make_shared<SaveBookReadingGoal>(library, library, calculator, uuids, clock),
        std::make_shared<DeleteBookReadingGoal>(library), nullptr});
    QList<BookReadingPlanState> plans;
    QObject::connect(plan.get(), &StateMachineBase::changed, [&] { plans.append(plan->state()); });
    // An empty id still passes through loading before it fails, which gives the two states awaited
    // here.
    plan->add(BookReadingPlanOpened{QString()});
    ASSERT_TRUE(testing::pumpUntil([&] { return plans.size() >= 2; }));
    EXPECT_EQ(plans[0].status, BookReadingPlanStatus::loading);
    EXPECT_EQ(plans[1].status, BookReadingPlanStatus::failure);
    EXPECT_EQ(plans[1].message, u"کتاب پیدا نشد."_s);
    plan->add(BookReadingGoalDeleted{});
    plan->add(BookReadingPlanRefreshed{});
    // Nothing is expected to happen, so there is no condition to wait for; the test lets the loop
    // turn and then checks that the count is still 2.
    testing::pumpTurns();
    EXPECT_EQ(plans.size(), 2);

    Book book;
    book.id = u"b1"_s;
    book.title = u"T"_s;
    book.totalPages = 300;
    book.addedAt = DateTime::local(2025, 1, 1);
    library->books.insert(book.id, book);
    plan->add(BookReadingPlanOpened{book.id});
    // Sent without waiting for the opening to finish, so the save has to be applied to the book
    // opened just before it.
    plan->add(BookReadingGoalSaved{10, std::nullopt, std::nullopt});
    ASSERT_TRUE(testing::pumpUntil([&] { return plans.back().message == u"هدف مطالعه ذخیره شد."_s; }));
    EXPECT_EQ(plans.back().status, BookReadingPlanStatus::ready);
    EXPECT_EQ(plans.back().summary->goal->dailyPageTarget, 10);
    // Two minutes is under the five-minute floor that the message names. The goal of 10 pages must
    // still be in the summary after the refusal.
    plan->add(BookReadingGoalSaved{std::nullopt, 2, std::nullopt});
    ASSERT_TRUE(testing::pumpUntil([&] { return plans.back().status == BookReadingPlanStatus::failure; }));
    EXPECT_EQ(plans.back().message, u"هدف روزانه زمان باید بین ۵ دقیقه و ۱۶ ساعت باشد."_s);
    EXPECT_EQ(plans.back().summary->goal->dailyPageTarget, 10);
    // The handler writes to the local list of states, which is destroyed before the machine, so
    // the machine is closed first.
    plan->close();

    auto activity = std::make_shared<FailingStatistics>();
    auto insights = std::make_shared<BookInsightsBloc>(BookInsightsBloc::Dependencies{
        std::make_shared<GetBookReadingStatistics>(library, activity,
                                                   std::make_shared<BookReadingStatisticsCalculator>(), clock),
        std::make_shared<GetBookReadingHistory>(library, activity, std::make_shared<BookReadingHistoryBuilder>())});
    insights->add(BookInsightsOpened{u"b1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return insights->state().status == BookInsightsStatus::ready; }));
    EXPECT_EQ(insights->state().bookId, u"b1"_s);
    // Set only after a successful load, so there are statistics that the failed refresh could
    // lose.
    activity->fail = true;
    insights->add(BookInsightsRefreshed{});
    ASSERT_TRUE(testing::pumpUntil([&] { return insights->state().status == BookInsightsStatus::failure; }));
    // Here the exception's own message is shown, unlike the fixed text for a broken watch in the
    // books test.
    EXPECT_EQ(insights->state().message, u"آمار خراب است."_s);
    EXPECT_TRUE(insights->state().statistics);
    activity->fail = false;
    // Opening with no id drops the earlier book from the state and also recovers from the failure.
    insights->add(BookInsightsOpened{std::nullopt});
    ASSERT_TRUE(testing::pumpUntil([&] { return insights->state().status == BookInsightsStatus::ready; }));
    EXPECT_FALSE(insights->state().bookId);
    EXPECT_TRUE(insights->state().history.isEmpty());
    insights->close();
}

} // namespace
} // namespace vevuvi
