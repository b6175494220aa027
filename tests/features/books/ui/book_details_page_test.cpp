// The book details page over the real library, plan and insights machines and a temporary store.
#include "features/books/ui/pages/book_details_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/typography/app_text.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/pages/book_details_cards.h"
#include "features/books/ui/pages/book_reading_plan_card.h"

#include "book_machines_fixture.h"
#include "support/fake_timer_source.h"
#include "support/pending_answer.h"
#include "support/row_lines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Takes the place of the progress sheet. The call stays suspended until the test completes the
// answer, so the page can be examined while the sheet counts as open.
class ScriptedProgress final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        co_return co_await pending.wait();
    }
    testing::PendingAnswer<std::optional<BookQuickProgressResult>> pending;
};

// Page 120 of 300 is the 40 percent that the tests start from, and the start on 2 June is the one
// date that shows in the detail rows.
Book bookOf(const QString &id)
{
    Book b;
    b.id = id;
    b.title = u"بوف کور"_s;
    b.authors = {u"صادق هدایت"_s};
    b.status = BookStatus::reading;
    b.currentPage = 120;
    b.totalPages = 300;
    b.addedAt = DateTime::local(2025, 6, 1, 9);
    b.startedAt = DateTime::local(2025, 6, 2, 9);
    return b;
}

class BookDetailsPageTest : public testing::BookMachinesFixture {
protected:
    // Queues the three opening events and builds the page without waiting for them, so the page is
    // first seen while it is still loading. Tests that need data call ready() afterwards.
    BookDetailsPage *open(const QString &id, int width = 1300)
    {
        books = booksPort();
        plan = planPort();
        insights = insightsPort();
        books->add(BooksStarted{});
        plan->add(BookReadingPlanOpened{id});
        insights->add(BookInsightsOpened{id});
        BookDetailsCallbacks callbacks;
        // Notes the book first and then waits, so a test can see that the editor was opened and
        // decide when it returns.
        callbacks.edit = [this](const Book &book) -> QCoro::Task<void> {
            edited.append(book.id);
            co_await editor.wait();
        };
        callbacks.openNotes = [this](const Book &book) { notesOpened.append(book.id); };
        callbacks.createHabit = [this](const HabitEditorPrefill &prefill) { habits.append(prefill); };
        callbacks.close = [this] { ++closed; };
        callbacks.confirm = [this](QWidget *, const QString &, const QString &message) -> QCoro::Task<bool> {
            asked.append(message);
            // Read when the question is asked, so a test can change the answer between two clicks.
            co_return confirmAnswer;
        };
        page = std::make_unique<BookDetailsPage>(id, books, plan, insights, callbacks, progress, nullptr);
        page->resize(width, 900);
        page->show();
        return page.get();
    }
    // The order matters. Both open answers are completed and given a few turns, so that waiting
    // coroutines finish while the page still exists. The page then goes before the base fixture
    // takes down what lies beneath it.
    void TearDown() override
    {
        progress->pending.answer.complete(std::nullopt);
        editor.answer.complete(true);
        testing::pumpTurns(5);
        page.reset();
        BookMachinesFixture::TearDown();
    }
    // The three machines load independently, so the page is settled only when all of them are
    // ready.
    bool ready()
    {
        return testing::pumpUntil([&] {
            return books->state().status == BooksStatus::ready && plan->state().status == BookReadingPlanStatus::ready
                   && insights->state().status == BookInsightsStatus::ready;
        });
    }

    std::shared_ptr<BooksBlocPort> books;
    std::shared_ptr<BookReadingPlanBlocPort> plan;
    std::shared_ptr<BookInsightsBlocPort> insights;
    std::shared_ptr<ScriptedProgress> progress = std::make_shared<ScriptedProgress>();
    testing::PendingAnswer<bool> editor;
    std::unique_ptr<BookDetailsPage> page;
    QStringList edited;
    QStringList notesOpened;
    QList<HabitEditorPrefill> habits;
    QStringList asked;
    bool confirmAnswer = true;
    int closed = 0;
};

TEST_F(BookDetailsPageTest, AnUnknownIdWaitsForTheLibraryThenSaysItIsMissing)
{
    // Another book is stored so that the library is not empty, and the missing state can come only
    // from the unknown id.
    save(bookOf(u"b1"_s));
    open(u"nope"_s);
    // Checked before the event loop turns: until the library has answered, an unknown id must not
    // be reported as missing.
    EXPECT_EQ(page->body(), BookDetailsPage::Body::loading);
    ASSERT_TRUE(testing::pumpUntil([&] { return books->state().status == BooksStatus::ready; }));
    EXPECT_EQ(page->body(), BookDetailsPage::Body::missing);
}

TEST_F(BookDetailsPageTest, ShowsTheBookAndItsCards_InTwoColumnsFrom980)
{
    Book b = bookOf(u"b1"_s);
    b.rating = 4;
    save(b);
    // 980 is the narrowest width that still gives two columns; one pixel less, further down, gives
    // one.
    open(u"b1"_s, 980);
    ASSERT_TRUE(ready());
    ASSERT_EQ(page->body(), BookDetailsPage::Body::book);
    testing::pumpTurns(5);
    EXPECT_EQ(page->titleText()->text(), u"بوف کور"_s);
    // 120 of 300 pages is 40 percent, written with Persian digits.
    EXPECT_EQ(page->percentText()->text(), u"۴۰٪"_s);
    EXPECT_TRUE(page->statusChip(BookStatus::reading)->isSelected());
    // The chip of the current status is disabled, so the status the book already has cannot be
    // chosen again.
    EXPECT_FALSE(page->statusChip(BookStatus::reading)->isEnabled());
    EXPECT_EQ(page->ratingCard()->filledStars(), 4);
    EXPECT_EQ(
        page->historyCard()->bodyTexts(),
        QStringList{
            u"با ثبت پیشرفت یا جلسه مطالعه، تاریخچه این‌جا شکل می‌گیرد."_s});
    EXPECT_TRUE(page->showsTwoColumns());
    page->resize(979, 900);
    testing::pumpTurns(3);
    EXPECT_FALSE(page->showsTwoColumns());
}

// The action buttons, the status chips, the history and plan pills read from the start edge, the
// right one in right-to-left, on every line they wrap to.
TEST_F(BookDetailsPageTest, RowsOfButtonsAndChipsReadFromTheRightEdgeOnEveryLine)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s, 360);
    page->setLayoutDirection(Qt::RightToLeft);
    ASSERT_TRUE(ready());
    // The narrow width makes the rows wrap, and the wide one checks the same rows with room to
    // spare.
    for (const int width : {360, 1300}) {
        page->resize(width, 900);
        testing::pumpTurns(5);
        int rows = 0;
        for (const WrappingRow *row : page->findChildren<WrappingRow *>()) {
            const QList<int> gaps = testing::lineStartGaps(row);
            // Hidden rows and rows without lines have nothing to measure. Because they are
            // skipped, the count of at least three below is needed to keep the test from passing
            // with no row checked.
            if (!row->isVisibleTo(page.get()) || gaps.isEmpty())
                continue;
            ++rows;
            EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width << " row " << rows;
        }
        EXPECT_GE(rows, 3);
    }
}

TEST_F(BookDetailsPageTest, ChangesGoToTheLibraryAndShowOnceItReloads)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());

    page->statusChip(BookStatus::paused)->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->statusChip(BookStatus::paused)->isSelected(); }));
    // The chip is awaited first; by the time it shows the new status, the store must already hold
    // it.
    EXPECT_EQ(stored(u"b1"_s)->status, BookStatus::paused);

    page->ratingCard()->star(5)->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->ratingCard()->filledStars() == 5; }));
    EXPECT_EQ(stored(u"b1"_s)->rating, 5);

    // The second click comes while the first sheet is unanswered and must not open another, so the
    // presenter is shown once.
    page->recordButton()->click();
    page->recordButton()->click();
    testing::pumpTurns(3);
    EXPECT_EQ(progress->pending.shown, 1);
    EXPECT_TRUE(page->isRecording());
    // Page 150 of 300 gives 50 percent, and the entry records the difference from page 120, which
    // is 30 pages read.
    progress->pending.answer.complete(BookQuickProgressResult{150, BookProgressRecordMode::reading});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->percentText()->text() == u"۵۰٪"_s; }));
    EXPECT_FALSE(page->isRecording());
    ASSERT_EQ(entriesOf(u"b1"_s).size(), 1);
    EXPECT_EQ(entriesOf(u"b1"_s).front().pagesRead, 30);
    // The history follows the store change.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return page->historyCard()->bodyTexts() == QStringList{u"۳۰ صفحه ثبت شد"_s}; }));
}

TEST_F(BookDetailsPageTest, ARefusedSaveSaysWhy_AndLeavesTheBookAsStored)
{
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto feedback = std::make_shared<AppFeedbackController>(clock, timers);
    // The controller is shared by the whole process, so the test takes it out again at its end.
    AppFeedback::setController(feedback);
    Book done = bookOf(u"b1"_s);
    done.status = BookStatus::completed;
    done.currentPage = 300;
    done.finishedAt = DateTime::local(2025, 6, 10, 9);
    save(done);
    open(u"b1"_s);
    ASSERT_TRUE(ready());

    // Page 0 would leave a finished book short of its last page.
    page->recordButton()->click();
    testing::pumpTurns(3);
    // A completed book keeps its status at page 0, as the status rules have it, so the validator
    // then refuses it for not being at its last page.
    progress->pending.answer.complete(BookQuickProgressResult{0, BookProgressRecordMode::baseline});
    ASSERT_TRUE(testing::pumpUntil([&] { return feedback->currentItem().has_value(); }));
    EXPECT_EQ(
        feedback->currentItem()->message,
        u"برای کتاب تمام‌شده، پیشرفت باید به صفحه آخر رسیده باشد."_s);
    // The recording flag has to clear after a refusal as well, or the page would look busy for
    // good.
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(page->body(), BookDetailsPage::Body::book);
    EXPECT_EQ(page->percentText()->text(), u"۱۰۰٪"_s);
    EXPECT_EQ(stored(u"b1"_s)->currentPage, 300);
    // A refused save must leave no history entry behind either.
    EXPECT_TRUE(entriesOf(u"b1"_s).isEmpty());
    // The page is destroyed before the controller is withdrawn; the reset in TearDown then finds
    // an empty pointer and does nothing.
    page.reset();
    AppFeedback::setController(nullptr);
}

TEST_F(BookDetailsPageTest, TheSamePageOrADismissedSheetRecordsNothing)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    // The first answer repeats the page the book is already on, and the second is a sheet closed
    // without a result.
    for (const std::optional<BookQuickProgressResult> &answer :
         {std::optional(BookQuickProgressResult{120, BookProgressRecordMode::reading}),
          std::optional<BookQuickProgressResult>()}) {
        // The previous answer is already complete, so each round needs a new one to hold the sheet
        // open.
        progress->pending = {};
        page->recordButton()->click();
        testing::pumpTurns(2);
        progress->pending.answer.complete(answer);
        testing::pumpTurns(5);
        EXPECT_FALSE(page->isRecording());
    }
    EXPECT_TRUE(entriesOf(u"b1"_s).isEmpty());
    EXPECT_EQ(stored(u"b1"_s)->currentPage, 120);
}

TEST_F(BookDetailsPageTest, ADeleteAsksFirst_AndClosesOnceTheBookHasLeftTheLibrary)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    // Refuses first, so the same page shows that a declined question leaves the book stored and
    // the page open.
    confirmAnswer = false;
    page->deleteButton()->click();
    testing::pumpTurns(5);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(
        asked.front(),
        u"«بوف کور» و تاریخچه پیشرفت آن حذف می‌شود. یادداشت‌ها و نقل‌قول‌های مرتبط در بخش یادداشت‌ها باقی می‌مانند."_s);
    EXPECT_TRUE(stored(u"b1"_s).has_value());
    EXPECT_EQ(closed, 0);

    confirmAnswer = true;
    page->deleteButton()->click();
    // The close callback is the signal to wait for, and by then the book must be gone from the
    // store.
    ASSERT_TRUE(testing::pumpUntil([&] { return closed == 1; }));
    EXPECT_FALSE(stored(u"b1"_s).has_value());
}

TEST_F(BookDetailsPageTest, ABookLeavingTheLibraryOtherwiseShowsMissingAndStays)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    // Deletes behind the page's back. The page learns of it through the library and shows the book
    // as missing, but it does not close, because the deletion was not its own.
    testing::wait(repository->deleteBook(u"b1"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == BookDetailsPage::Body::missing; }));
    EXPECT_EQ(closed, 0);
}

TEST_F(BookDetailsPageTest, WhileSavingTheBookControlsWaitButNotesHabitAndPlanStayUsable)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    // Empty until the first saving state has been seen; the handler fills it once and ignores
    // later states.
    std::optional<QList<bool>> whileSaving;
    // Saving is a passing state, so the controls are read from inside the change signal. Qt calls
    // slots in the order they were connected, so this one runs after those the page connected
    // while it was built.
    QObject::connect(books.get(), &StateMachineBase::changed, page.get(), [&] {
        if (books->state().status != BooksStatus::saving || whileSaving)
            return;
        QList<bool> enabled;
        for (QWidget *control : QList<QWidget *>{page->recordButton(), page->editButton(), page->deleteButton(),
                                                 page->statusChip(BookStatus::completed), page->ratingCard()->star(1),
                                                 page->planCard()->startButton()})
            enabled.append(control->isEnabled());
        whileSaving = enabled;
    });
    page->statusChip(BookStatus::completed)->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->statusChip(BookStatus::completed)->isSelected(); }));
    // Same order as the list of controls: record, edit, delete, a status chip and a star are
    // disabled, while the plan's start button stays enabled.
    EXPECT_EQ(whileSaving, (QList<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(page->recordButton()->isEnabled());
    EXPECT_TRUE(page->statusChip(BookStatus::reading)->isEnabled());

    page->openNotes();
    page->openHabit();
    EXPECT_EQ(notesOpened, QStringList{u"b1"_s});
    ASSERT_EQ(habits.size(), 1);
    EXPECT_EQ(habits.front().title, u"مطالعه بوف کور"_s);
}

TEST_F(BookDetailsPageTest, ReturningFromTheEditorShowsTheEditedBook)
{
    save(bookOf(u"b1"_s));
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    page->editButton()->click();
    // The editor is still open at this point, since its answer has not been completed.
    testing::pumpTurns(2);
    EXPECT_EQ(edited, QStringList{u"b1"_s});
    Book renamed = *stored(u"b1"_s);
    renamed.title = u"سووشون"_s;
    save(renamed);
    editor.answer.complete(true);
    ASSERT_TRUE(testing::pumpUntil([&] { return page->titleText()->text() == u"سووشون"_s; }));
}

// Needs no store or window. The suite name differs from the fixture's because googletest does not
// allow TEST and TEST_F to share one.
TEST(BookDetailsPage, DetailRowsAndTheHabitOfABook)
{
    struct Case {
        const char *name;
        std::function<void(Book &)> change;
        QList<QPair<QString, QString>> rows;
    };
    // A row appears only for a field that is set. The dates come out in the Persian calendar, so 2
    // June 2025 reads 12 Khordad and 12 June reads 22 Khordad.
    const Case cases[] = {
        {"nothing set", [](Book &) {}, {}},
        {"only an ISBN-10", [](Book &b) { b.isbn10 = u"0306406152"_s; }, {{u"ISBN"_s, u"0306406152"_s}}},
        {"ISBN-13 wins",
         [](Book &b) {
             // Both numbers are set, and only the longer one is shown; the ISBN-10 gets the row
             // only when there is no ISBN-13.
             b.isbn10 = u"0306406152"_s;
             b.isbn13 = u"9780306406157"_s;
         },
         {{u"ISBN"_s, u"9780306406157"_s}}},
        {"every row in order",
         [](Book &b) {
             b.publisher = u"نشر چشمه"_s;
             // The year is shown as stored, with its digits written in Persian but no conversion
             // between calendars.
             b.publishedYear = 1399;
             b.startedAt = DateTime::local(2025, 6, 2, 9);
             b.finishedAt = DateTime::local(2025, 6, 12, 9);
             b.lastReadAt = DateTime::local(2025, 6, 12, 8);
         },
         {{u"ناشر"_s, u"نشر چشمه"_s},
          {u"سال انتشار"_s, u"۱۳۹۹"_s},
          {u"شروع مطالعه"_s, u"۱۲ خرداد"_s},
          {u"پایان مطالعه"_s, u"۲۲ خرداد"_s},
          {u"آخرین مطالعه"_s, u"۲۲ خرداد"_s}}},
    };
    for (const Case &c : cases) {
        Book b;
        b.title = u"T"_s;
        c.change(b);
        EXPECT_EQ(BookDetailsPage::detailRows(b), c.rows) << c.name;
    }
    Book b;
    b.title = u"سووشون"_s;
    const HabitEditorPrefill prefill = BookDetailsPage::habitPrefill(b);
    EXPECT_EQ(prefill.title, u"مطالعه سووشون"_s);
    EXPECT_EQ(prefill.description, u"مطالعه کتاب «سووشون»"_s);
    EXPECT_EQ(prefill.unit, u"جلسه"_s);
    EXPECT_EQ(prefill.iconCodePoint, 63668);
    EXPECT_EQ(prefill.colorValue, 0xFF4A6FA5);
}

TEST_F(BookDetailsPageTest, NoBarOrPercentWithoutALength_AndNoDescriptionOfSpaces)
{
    Book b = bookOf(u"b1"_s);
    // Without a total there is nothing to divide by, so the bar and the percentage are hidden and
    // not shown as zero.
    b.totalPages.reset();
    // A description of spaces only counts as none, so its card is hidden.
    b.description = u"   "_s;
    save(b);
    open(u"b1"_s);
    ASSERT_TRUE(ready());
    EXPECT_FALSE(page->progressBar()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->percentText()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->descriptionCard()->isVisibleTo(page.get()));
    // The sample book sets a start date but no publisher, year, finish or last reading, which
    // leaves a single row.
    EXPECT_EQ(page->detailTexts(), QStringList{u"شروع مطالعه: ۱۲ خرداد"_s});
}

} // namespace
} // namespace vevuvi
