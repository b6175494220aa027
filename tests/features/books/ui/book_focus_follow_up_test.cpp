// What follows a focus session on a book: the quick progress sheet and the page it records, and
// the setup of a session from a book's id.
#include "features/books/ui/book_focus_follow_up.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "features/books/domain/book_repository.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/register_books_pages.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"

#include "support/book_repository_stub.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/page_registry_fixture.h"
#include "support/pending_answer.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PendingAnswer;

// Knows a single book, b1 on page 40, and answers any other id with nothing. The coroutine never
// suspends and QCoro tasks start at once, so the answer is ready when the call returns and the
// tests need no event loop.
class FakeBooks final : public testing::BookRepositoryStub {
public:
    QCoro::Task<std::optional<Book>> getBookById(QString id) override
    {
        asked.push_back(id);
        if (id == book.id) {
            const Book found = book;
            co_return found;
        }
        co_return std::nullopt;
    }
    Book book{.id = u"b1"_s, .title = u"Dune"_s, .currentPage = 40};
    QStringList asked;
};

class FakeRecordProgress final : public RecordBookProgress {
public:
    struct Call {
        QString bookId;
        int page;
        BookProgressRecordMode mode;
    };
    QCoro::Task<Book> operator()(QString bookId, int page, BookProgressRecordMode mode) override
    {
        // The call is noted before the failure, so calls counts attempts and not successes. The
        // exception stays in the task and reaches whoever awaits it.
        calls.push_back({bookId, page, mode});
        if (fail)
            throw std::runtime_error("store failed");
        co_return Book{.id = bookId, .currentPage = page};
    }
    std::vector<Call> calls;
    bool fail = false;
};

// The follow-up stays suspended on the sheet until a test completes pending.answer, which leaves
// room to change things while the sheet is open, such as destroying the page.
class FakeBookSheet final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        return pending.wait();
    }
    PendingAnswer<std::optional<BookQuickProgressResult>> pending;
};

class BookFocusFollowUpTest : public ::testing::Test {
protected:
    BookFocusFollowUpTest()
    {
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        // The controller is installed globally, so the destructor has to take it out again or
        // later tests would share it.
        AppFeedback::setController(feedback);
        services.books = books;
        services.recordProgress = record;
        services.progressSheet = sheet;
    }
    ~BookFocusFollowUpTest() override
    {
        // Ends a follow-up still waiting on the sheet while the fixture's members exist. Ten
        // seconds then go by on the fake timers, more than the four a message stays, before the
        // controller is removed.
        sheet->pending.answer.complete(std::nullopt);
        timers->advance(10s);
        AppFeedback::setController(nullptr);
    }

    // Passes a plain pointer to the page, which the fixture goes on owning, so a test can destroy
    // the page while the returned task is still running.
    QCoro::Task<void> finish(FocusSession session)
    {
        return handleBookFocusFinished(page.get(), std::move(session), services);
    }

    static FocusSession bookSession(QString bookId)
    {
        FocusSession session;
        session.id = u"f1"_s;
        session.sourceType = u"book"_s;
        session.sourceId = std::move(bookId);
        session.actualDuration = 25min;
        session.status = FocusSessionStatus::completed;
        return session;
    }

    // Gives an empty text when no message is on screen, so a missing message fails a comparison
    // instead of dereferencing nothing.
    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2024, 3, 20, 9, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<FakeBooks> books = std::make_shared<FakeBooks>();
    std::shared_ptr<FakeRecordProgress> record = std::make_shared<FakeRecordProgress>();
    std::shared_ptr<FakeBookSheet> sheet = std::make_shared<FakeBookSheet>();
    BookFocusServices services;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
};

TEST_F(BookFocusFollowUpTest, ABlankBookIdDoesNothing)
{
    for (const QString &id : {QString(), u"   "_s}) {
        QCoro::Task<void> flow = finish(bookSession(id));
        // A blank id ends the flow immediately. Three spaces count as blank, and neither the
        // repository nor the sheet is reached.
        EXPECT_TRUE(flow.isReady());
    }
    EXPECT_TRUE(books->asked.isEmpty());
    EXPECT_EQ(sheet->pending.shown, 0);
}

TEST_F(BookFocusFollowUpTest, TheChosenPageIsRecordedUnlessItIsTheBooksCurrentPage)
{
    // The spaces around the id are cut before the lookup, as the recorded question shows.
    QCoro::Task<void> same = finish(bookSession(u" b1 "_s));
    EXPECT_EQ(books->asked, QStringList{u"b1"_s});
    // The book is on page 40 and the answer is 40, so there is no progress to record.
    sheet->pending.answer.complete(BookQuickProgressResult{40, BookProgressRecordMode::reading});
    EXPECT_TRUE(same.isReady());
    EXPECT_TRUE(record->calls.empty());

    // The first answer has been used up, so the second session needs a fresh one to wait on.
    sheet->pending = {};
    QCoro::Task<void> moved = finish(bookSession(u"b1"_s));
    // Page 58 differs from 40 and is recorded, with the sheet's mode handed through unchanged.
    sheet->pending.answer.complete(BookQuickProgressResult{58, BookProgressRecordMode::baseline});
    EXPECT_TRUE(moved.isReady());
    ASSERT_EQ(record->calls.size(), 1u);
    EXPECT_EQ(record->calls[0].bookId, u"b1"_s);
    EXPECT_EQ(record->calls[0].page, 58);
    EXPECT_EQ(record->calls[0].mode, BookProgressRecordMode::baseline);
    // Success is silent; only a failed record brings up a message.
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(BookFocusFollowUpTest, AMissingBookOrAClosedSheetEndsTheFollowUp)
{
    QCoro::Task<void> missing = finish(bookSession(u"gone"_s));
    EXPECT_TRUE(missing.isReady());
    // Without a book there is nothing to ask about, so the sheet is not opened at all.
    EXPECT_EQ(sheet->pending.shown, 0);

    QCoro::Task<void> closed = finish(bookSession(u"b1"_s));
    sheet->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(closed.isReady());
    EXPECT_TRUE(record->calls.empty());
}

TEST_F(BookFocusFollowUpTest, AFailedProgressRecordShowsItsMessageForFourSeconds)
{
    // An earlier message is on screen so that the failure text has to replace it, which adds the
    // morph to the timing below.
    feedback->show(u"پیام قبلی"_s);
    record->fail = true;
    QCoro::Task<void> flow = finish(bookSession(u"b1"_s));
    sheet->pending.answer.complete(BookQuickProgressResult{41, BookProgressRecordMode::reading});
    EXPECT_TRUE(flow.isReady());
    EXPECT_PERSIAN_EQ(feedbackText(), u"جلسه ثبت شد، اما پیشرفت صفحه ذخیره نشد."_s);
    // The full stay is the morph length plus 4000 ms. At the morph plus 3999 ms the message is
    // still up, and one more millisecond removes it.
    timers->advance(3999ms + AppFeedbackController::morphLength);
    EXPECT_TRUE(feedback->currentItem().has_value());
    timers->advance(1ms);
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(BookFocusFollowUpTest, ATimerPageGoneDuringTheSheetRecordsNothing)
{
    QCoro::Task<void> flow = finish(bookSession(u"b1"_s));
    // The page goes while the flow is suspended on the sheet. Page 90 would otherwise be recorded,
    // since it differs from 40, and the flow must still run to its end.
    page.reset();
    sheet->pending.answer.complete(BookQuickProgressResult{90, BookProgressRecordMode::reading});
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(record->calls.empty());
}

// The books registration adds its follow-up and setup to the container's list; both use the
// container's services when they run.
class BookFocusSourceTest : public testing::PageRegistryFixture {
protected:
    // This runs before a test has put its fakes into the container, so the registration must not
    // look up those services yet.
    BookFocusSourceTest() { registerBooksPages(container, *registry); }
};

TEST_F(BookFocusSourceTest, TheBookSetupIsATwentyFiveMinuteSessionOnAKnownBook)
{
    auto books = std::make_shared<FakeBooks>();
    container.registerSingleton<BookRepository>(books);
    const std::shared_ptr<FocusFollowUps> sources = FocusFollowUps::of(container);
    // A book that cannot be found gives no setup at all instead of one with an empty label.
    EXPECT_FALSE(testing::waitFor(sources->setupFor(u"book"_s, u"gone"_s)).has_value());
    const std::optional<FocusSetupArguments> setup = testing::waitFor(sources->setupFor(u"book"_s, u"b1"_s));
    ASSERT_TRUE(setup.has_value());
    // The whole value is compared, so fields not set here must keep their defaults. The label is
    // the book's title, and the session waits for the user to start it.
    FocusSetupArguments expected;
    expected.sourceType = u"book"_s;
    expected.sourceId = u"b1"_s;
    expected.sourceLabel = u"Dune"_s;
    expected.minutesPerSession = 25;
    expected.startImmediately = false;
    EXPECT_EQ(*setup, expected);
    EXPECT_EQ(books->asked, (QStringList{u"gone"_s, u"b1"_s}));
}

TEST_F(BookFocusSourceTest, TheRegisteredFollowUpAsksTheContainersSheet)
{
    auto books = std::make_shared<FakeBooks>();
    auto sheet = std::make_shared<FakeBookSheet>();
    container.registerSingleton<BookRepository>(books);
    container.registerSingleton<RecordBookProgress>(std::make_shared<FakeRecordProgress>());
    container.registerSingleton<BookQuickProgressPresenter>(sheet);
    QWidget timerPage;
    // Only the source type and id are filled in; the follow-up needs nothing more from the session
    // to reach the sheet.
    FocusSession session;
    session.sourceType = u"book"_s;
    session.sourceId = u"b1"_s;
    QCoro::Task<void> flow = FocusFollowUps::of(container)->run(&timerPage, session);
    EXPECT_EQ(books->asked, QStringList{u"b1"_s});
    EXPECT_EQ(sheet->pending.shown, 1);
    // This fixture does not finish open sheets by itself, so the test answers it and checks that
    // the flow ends while timerPage still exists.
    sheet->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(flow.isReady());
}

} // namespace
} // namespace vevuvi
