// The book editor on a scripted library machine: what it sends, what it refuses, and when it closes.
#include "features/books/ui/pages/book_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/books/ui/book_cover.h"

#include "support/clipboard_paste.h"
#include "support/event_pump.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Field = BookEditorPage::Field;

// Stands in for the library machine. Events from the page are only appended to a list, so nothing
// answers a save until the test calls show with the next state.
class ScriptedBooks final : public BooksBlocPort {
public:
    void add(BooksBlocEvent event) override { events.push_back(std::move(event)); }
    void show(BooksState state) { emitState(std::move(state)); }
    std::vector<BooksBlocEvent> events;
};

// The message matters as much as the status: the tests below expect a ready state without one to
// leave a waiting editor open, and a ready state with one to close it.
BooksState withStatus(BooksStatus status, QList<Book> books = {}, std::optional<QString> message = std::nullopt)
{
    BooksState state;
    state.status = status;
    state.books = std::move(books);
    state.message = std::move(message);
    return state;
}

// Its values are awkward on purpose for an edit that must leave them alone: title and publisher
// carry stray spaces, and the single author holds a comma, which splitAuthors would turn into two
// names. finishedAt is set although the status is reading, so a test can tell a kept finish from a
// cleared one.
Book stored()
{
    Book b;
    b.id = u"b1"_s;
    b.title = u"  بوف کور "_s;
    b.authors = {u"Hedayat, Sadegh"_s};
    b.status = BookStatus::reading;
    b.totalPages = 300;
    b.currentPage = 40;
    b.addedAt = DateTime::local(2025, 1, 2, 9, 0);
    b.startedAt = DateTime::local(2025, 1, 3, 9, 0);
    b.finishedAt = DateTime::local(2025, 2, 3, 9, 0);
    b.publisher = u" نشر  "_s;
    b.publishedYear = 1315;
    b.description = u"داستان"_s;
    b.isbn10 = u"0802131808"_s;
    b.isbn13 = u"9780802131805"_s;
    b.externalId = u"ext-7"_s;
    b.metadataSource = u"manual"_s;
    b.coverUrl = u"https://covers.example/b1.jpg"_s;
    b.rating = 4;
    b.coverSeed = 36912027;
    return b;
}

// Types into a field as a person would (the field's change listener runs).
void type(AppTextField *field, const QString &text)
{
    // A field with a multi-line editor takes the whole text in one step; the key presses below are
    // for single-line editors.
    if (field->textEdit()) {
        field->textEdit()->setPlainText(text);
        return;
    }
    QLineEdit *edit = field->lineEdit();
    // The old content goes first because a field can open filled: the current page opens at ۰, and
    // typing 12 on top of it would leave both. With an empty text the loop below does nothing, so
    // the field ends up blank.
    edit->selectAll();
    edit->del();
    for (const QChar c : text) {
        // The key code can be 0 because a line edit inserts the text carried by the event.
        // sendEvent delivers at once, so the field holds the character before the next one is
        // sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// GoogleTest builds a new fixture for each test, so closed starts at zero and the events list
// starts empty. Within one test both carry over from page to page.
class BookEditorPageTest : public ::testing::Test {
protected:
    // No id opens the editor for a new book. Any id, even an empty string, opens it for editing,
    // which is why the parameter is an optional and not a plain string. A page from an earlier
    // call is destroyed once its replacement has been built.
    BookEditorPage *open(std::optional<QString> bookId = std::nullopt)
    {
        page = std::make_unique<BookEditorPage>(books, std::move(bookId), [this] { ++closed; });
        page->resize(390, 900);
        page->show();
        // Gives work queued while the page was built and shown a chance to run before the test
        // reads it.
        testing::pumpTurns(3);
        return page.get();
    }

    // Reads the newest event. The list must not be empty, so tests assert its size first; an event
    // of another kind makes std::get throw.
    const CreateBookInput &sentInput() const { return std::get<BookCreated>(books->events.back()).input; }
    const Book &sentBook() const { return std::get<BookUpdated>(books->events.back()).book; }

    std::shared_ptr<ScriptedBooks> books = std::make_shared<ScriptedBooks>();
    std::unique_ptr<BookEditorPage> page;
    int closed = 0;
};

TEST(BookEditorRules, PreviewSeedAuthorsAndNumbers)
{
    // 17 × 37 + '|'; then the same over "a|"; then a Persian title past 31 bits.
    EXPECT_EQ(BookEditorPage::previewSeed(QString()), 753);
    // 17 × 37 + 97 for the letter gives 726, and 726 × 37 + 124 for the bar gives 26986.
    EXPECT_EQ(BookEditorPage::previewSeed(u"a"_s), 26986);
    // The sixteen characters and the bar multiply by 37 seventeen times, far beyond an int, yet
    // the expected seed is still a positive number below 2147483648.
    EXPECT_EQ(BookEditorPage::previewSeed(u"کتاب من، جلد دوم"_s), 1107466485);

    // The five separators here, Persian comma, Latin comma and line break, make six pieces. Each
    // is trimmed and the two blank ones at the end are dropped, which leaves four names in their
    // typed order.
    EXPECT_EQ(BookEditorPage::splitAuthors(u" علی ، Sara, Nima\n Leila \n ,"_s),
              (QStringList{u"علی"_s, u"Sara"_s, u"Nima"_s, u"Leila"_s}));
    // Separators alone give an empty list, not a list holding an empty name.
    EXPECT_TRUE(BookEditorPage::splitAuthors(u" ، ,\n"_s).isEmpty());
    // Only the separators split: not a space, not a digit; the Unicode line and paragraph breaks do.
    EXPECT_EQ(BookEditorPage::splitAuthors(u"صادق هدایت\u2028Agent 28\u2029Room 8"_s),
              (QStringList{u"صادق هدایت"_s, u"Agent 28"_s, u"Room 8"_s}));

    struct Case {
        QString text;
        std::optional<int> value;
    };
    // Latin, Persian and Arabic digits are read alike, and spaces around them are ignored. Parsing
    // is all or nothing: "12a" gives no value instead of 12, and an empty text gives no value
    // instead of 0, so callers can tell blank from zero.
    const Case numbers[] = {{u"120"_s, 120}, {u"۱۲۰"_s, 120}, {u"١٢٣"_s, 123},
                            {u" 7 "_s, 7},   {QString(), {}}, {u"12a"_s, {}}};
    for (const Case &c : numbers)
        EXPECT_EQ(BookEditorPage::number(c.text), c.value) << c.text.toStdString();
}

TEST_F(BookEditorPageTest, Create_SendsWhatWasTyped_WithTheStatusRulesApplied)
{
    // The status chosen on the page and the one sent are separate columns because the page number
    // can change the status on the way. An empty current stands for a field that was not touched.
    struct Case {
        const char *name;
        QString title, authors, total, current;
        BookStatus status;
        std::optional<int> sentTotal;
        int sentCurrent;
        BookStatus sentStatus;
        QStringList sentAuthors;
    };
    // Two rules bend what was entered. Page 12 with want to read goes out as reading, since a book
    // with pages read has been started. Completed with page 5 of 300 goes out at page 300. The
    // paused case shows that other combinations pass unchanged, with ۲۰۰ and ۱۰ read as 200 and
    // 10.
    const Case cases[] = {
        {"title only", u" سمفونی مردگان "_s, {}, {}, {}, BookStatus::wantToRead, {}, 0, BookStatus::wantToRead, {}},
        {"a current page starts the reading",
         u"T"_s,
         {},
         {},
         u"12"_s,
         BookStatus::wantToRead,
         {},
         12,
         BookStatus::reading,
         {}},
        {"completed takes the total",
         u"T"_s,
         {},
         u"300"_s,
         u"5"_s,
         BookStatus::completed,
         300,
         300,
         BookStatus::completed,
         {}},
        {"Persian digits and three authors",
         u"T"_s,
         u"الف، ب,ج\n "_s,
         u"۲۰۰"_s,
         u"۱۰"_s,
         BookStatus::paused,
         200,
         10,
         BookStatus::paused,
         {u"الف"_s, u"ب"_s, u"ج"_s}},
        {"names with spaces and digits stay whole",
         u"T"_s,
         u"صادق هدایت، Studio 28, R2 D8"_s,
         {},
         {},
         BookStatus::wantToRead,
         {},
         0,
         BookStatus::wantToRead,
         {u"صادق هدایت"_s, u"Studio 28"_s, u"R2 D8"_s}},
    };
    for (const Case &c : cases) {
        // The machine is shared by all rounds, so events from the last case would spoil the count
        // of one below.
        books->events.clear();
        open();
        ASSERT_EQ(page->view(), BookEditorPage::View::form) << c.name;
        // Saving is possible even on a blank form; a missing title is refused by save itself and
        // not by a disabled button.
        EXPECT_TRUE(page->saveButton()->isEnabled()) << c.name;
        EXPECT_FALSE(page->detailsExpanded()) << c.name;
        EXPECT_EQ(page->field(Field::currentPage)->text(), u"۰"_s) << c.name;
        type(page->field(Field::title), c.title);
        type(page->field(Field::authors), c.authors);
        type(page->field(Field::totalPages), c.total);
        // Typing an empty text would clear the opening ۰, and save refuses a blank current page,
        // so untouched has to mean not typed at all.
        if (!c.current.isEmpty())
            type(page->field(Field::currentPage), c.current);
        page->selectStatus(c.status);
        page->save();
        ASSERT_EQ(books->events.size(), 1u) << c.name;
        const CreateBookInput &input = sentInput();
        EXPECT_EQ(input.title, c.title.trimmed()) << c.name;
        EXPECT_EQ(input.authors, c.sentAuthors) << c.name;
        // A blank total is sent as no value, which keeps a book of unknown length apart from one
        // with zero pages.
        EXPECT_EQ(input.totalPages, c.sentTotal) << c.name;
        EXPECT_EQ(input.currentPage, c.sentCurrent) << c.name;
        EXPECT_EQ(input.status, c.sentStatus) << c.name;
        // Details nobody filled in must go out as absent values, not as empty strings.
        EXPECT_EQ(input.description, std::nullopt) << c.name;
        EXPECT_EQ(input.publisher, std::nullopt) << c.name;
        EXPECT_EQ(input.publishedYear, std::nullopt) << c.name;
    }
}

TEST_F(BookEditorPageTest, Refusals_ShowInPlace_AndSendNothing)
{
    // fieldError and feedback are both compared in each case, so an empty column demands that no
    // message appears in that place.
    struct Case {
        const char *name;
        QString title, total, current;
        Field errorField;
        std::optional<QString> fieldError;
        std::optional<QString> feedback;
    };
    // A value that is wrong by itself is reported on its own field. Page 150 of 100 is a conflict
    // between two valid numbers, so it goes to the page's feedback and the total field stays
    // without an error.
    const Case cases[] = {
        {"blank title", u"   "_s, {}, {}, Field::title, u"نام کتاب را وارد کن."_s, {}},
        {"no pages", u"T"_s, u"0"_s, {}, Field::totalPages, u"عدد معتبر"_s, {}},
        {"empty current page", u"T"_s, {}, u""_s, Field::currentPage, u"عدد معتبر"_s, {}},
        {"current above total",
         u"T"_s,
         u"100"_s,
         u"150"_s,
         Field::totalPages,
         {},
         u"صفحه فعلی نمی‌تواند از تعداد کل صفحات بیشتر باشد."_s},
    };
    for (const Case &c : cases) {
        books->events.clear();
        open();
        type(page->field(Field::title), c.title);
        type(page->field(Field::totalPages), c.total);
        // Unlike the create test, this always types, so an empty value clears the opening zero.
        // The blank title and zero pages cases therefore have a bad current page as well; only the
        // error on errorField is compared.
        type(page->field(Field::currentPage), c.current);
        page->save();
        EXPECT_TRUE(books->events.empty()) << c.name;
        EXPECT_EQ(page->field(c.errorField)->errorText(), c.fieldError) << c.name;
        EXPECT_EQ(page->feedback(), c.feedback) << c.name;
        // A refused save must not leave the page waiting, because no answer will come to release
        // it.
        EXPECT_FALSE(page->isSaving()) << c.name;
    }
}

TEST_F(BookEditorPageTest, AHundredThousandCharacterPaste_IsCutToTheBooksLimitWithAWordAndSentAsShown)
{
    const QString pasted = testing::longPastedText(u"سووشون "_s, 100'000);
    // Each row names the field, its limit in characters and how to read that field from the sent
    // input. The title is wrapped in an optional so that it fits the same signature as the other
    // two.
    const struct {
        const char *name;
        Field field;
        int limit;
        std::function<std::optional<QString>(const CreateBookInput &)> sent;
    } cases[] = {
        {"title", Field::title, 180, [](const CreateBookInput &in) { return std::optional(in.title); }},
        {"publisher", Field::publisher, 160, [](const CreateBookInput &in) { return in.publisher; }},
        {"description", Field::description, 4000, [](const CreateBookInput &in) { return in.description; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        books->events.clear();
        open();
        // A new book opens with its details folded, so they are unfolded before the paste goes to
        // an editor among them.
        page->setDetailsExpanded(true);
        // A save needs a title, so the other cases type a short one. The title case leaves the
        // field empty, so that the kept text is exactly the first 180 characters of the paste.
        if (c.field != Field::title)
            type(page->field(Field::title), u"T"_s);
        AppTextField *field = page->field(c.field);
        testing::pasteInto(field->editor(), pasted);
        EXPECT_EQ(field->text(), pasted.left(c.limit));
        // Stops the test here if there is no notice, since the next line dereferences it.
        ASSERT_TRUE(field->cutNotice());
        EXPECT_EQ(*field->cutNotice(), AppTextField::cutNoticeText(c.limit));
        page->save();
        ASSERT_EQ(books->events.size(), 1u) << "the cut text was refused";
        // The field keeps the cut text as it is while the sent text is trimmed, so a cut that
        // lands right after a space has to be trimmed here too.
        EXPECT_EQ(c.sent(sentInput()), field->text().trimmed());
    }
}

TEST_F(BookEditorPageTest, ClosesOnlyOnItsOwnSuccess_AFailureKeepsEverythingForASecondSave)
{
    open();
    type(page->field(Field::title), u"کلیدر"_s);
    type(page->field(Field::publisher), u"نشر چشمه"_s);
    page->save();
    ASSERT_EQ(books->events.size(), 1u);
    // While the save is unanswered the button is off, so a second press cannot send the same book
    // again.
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // A reload of the library that the save did not cause leaves the editor open.
    books->show(withStatus(BooksStatus::saving));
    // Ready without a message is not taken as the answer to this save, so the page goes on
    // waiting.
    books->show(withStatus(BooksStatus::ready));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(page->isSaving());

    // A failure ends the wait and passes the machine's message on to the page, but what was typed
    // has to survive it.
    books->show(withStatus(BooksStatus::failure, {}, u"این کتاب قبلاً در کتابخانه ثبت شده است."_s));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(page->isSaving());
    EXPECT_EQ(page->feedback(), u"این کتاب قبلاً در کتابخانه ثبت شده است."_s);
    EXPECT_EQ(page->field(Field::title)->text(), u"کلیدر"_s);
    EXPECT_EQ(page->field(Field::publisher)->text(), u"نشر چشمه"_s);
    EXPECT_TRUE(page->saveButton()->isEnabled());

    // Nothing is typed again before this save. The events were not cleared, so the count goes from
    // 1 to 2.
    page->save();
    ASSERT_EQ(books->events.size(), 2u);
    // A failure that brings no message makes the page fall back on its own general text.
    books->show(withStatus(BooksStatus::failure));
    EXPECT_EQ(page->feedback(), u"ذخیره کتاب انجام نشد."_s);
    page->save();
    books->show(withStatus(BooksStatus::ready, {}, u"کتاب به کتابخانه اضافه شد."_s));
    // Exactly one call over the whole test: neither of the failures nor the silent reload closed
    // the page.
    EXPECT_EQ(closed, 1);
}

TEST_F(BookEditorPageTest, Edit_KeepsWhatWasNotTouched_AndAppliesTheStatusRules)
{
    struct Case {
        const char *name;
        BookStatus storedStatus;
        BookStatus chosen;
        BookStatus sentStatus;
        bool keepsFinishedAt;
    };
    // The finish is cleared only when a completed book is moved back to reading. The stored book
    // is on page 40, so choosing want to read turns into reading here just as it does for a new
    // book, and the finish it already had stays.
    const Case cases[] = {
        {"completed to reading clears the finish", BookStatus::completed, BookStatus::reading, BookStatus::reading,
         false},
        {"reading keeps the finish as stored", BookStatus::reading, BookStatus::reading, BookStatus::reading, true},
        {"want to read at page 40 is reading", BookStatus::paused, BookStatus::wantToRead, BookStatus::reading, true},
    };
    for (const Case &c : cases) {
        books->events.clear();
        Book b = stored();
        b.status = c.storedStatus;
        // The book must be in the machine's state before the page opens, so that the form is there
        // at once instead of the loading view.
        books->show(withStatus(BooksStatus::ready, {b}));
        open(b.id);
        ASSERT_EQ(page->view(), BookEditorPage::View::form) << c.name;
        EXPECT_EQ(page->appBarTitle()->text(), u"ویرایش کتاب"_s);
        EXPECT_TRUE(page->detailsExpanded()) << c.name;
        EXPECT_EQ(page->field(Field::authors)->text(), u"Hedayat, Sadegh"_s) << c.name;
        // When editing, the current page can be seen but not typed over, unlike in the form for a
        // new book.
        EXPECT_TRUE(page->field(Field::currentPage)->lineEdit()->isReadOnly()) << c.name;
        // Stored numbers open in Persian digits.
        EXPECT_EQ(page->field(Field::currentPage)->text(), StringX::toPersianDigits(QString::number(b.currentPage)))
            << c.name;
        EXPECT_EQ(page->seed(), b.coverSeed) << c.name;
        type(page->field(Field::description), u"  روایتی تازه "_s);
        // Typing a description leaves the stored cover seed alone; the next test shows that typing
        // a title replaces it.
        EXPECT_EQ(page->seed(), b.coverSeed) << c.name;
        page->selectStatus(c.chosen);
        page->save();
        ASSERT_EQ(books->events.size(), 1u) << c.name;
        // The expectation starts as a full copy of the stored book and changes only what this edit
        // may change. Comparing whole books thus catches an untouched title that got trimmed or an
        // author that got split at the comma.
        Book expected = b;
        expected.status = c.sentStatus;
        expected.description = u"روایتی تازه"_s;
        if (!c.keepsFinishedAt)
            expected.finishedAt.reset();
        EXPECT_EQ(sentBook(), expected) << c.name;
    }
}

TEST_F(BookEditorPageTest, Edit_ATypedTitleIsTrimmedAndMovesThePreview_ACompletedBookTakesItsTotal)
{
    Book b = stored();
    books->show(withStatus(BooksStatus::ready, {b}));
    open(b.id);
    // The typed title has one space on each side. Preview and seed follow the raw text at once,
    // spaces included, and trimming waits until the save.
    type(page->field(Field::title), u" بوف کور "_s);
    EXPECT_EQ(page->seed(), BookEditorPage::previewSeed(u" بوف کور "_s));
    EXPECT_EQ(page->preview()->spec().title, u" بوف کور "_s);
    page->selectStatus(BookStatus::completed);
    page->save();
    ASSERT_EQ(books->events.size(), 1u);
    EXPECT_EQ(sentBook().title, u"بوف کور"_s);
    // The stored page 40 gives way to the stored total of 300, although neither number was typed.
    EXPECT_EQ(sentBook().currentPage, 300);
    // The book keeps the seed the preview showed, computed from the untrimmed text, so the saved
    // cover looks like the previewed one.
    EXPECT_EQ(sentBook().coverSeed, page->seed());
    books->show(withStatus(BooksStatus::ready, {b}, u"اطلاعات کتاب ذخیره شد."_s));
    EXPECT_EQ(closed, 1);
}

TEST_F(BookEditorPageTest, Edit_AnUnknownOrEmptyIdShowsTheMissingBookOnceTheLibraryHasAnswered)
{
    for (const QString &id : {u"nope"_s, QString()}) {
        // The previous round left the machine in the ready state, so loading has to be shown again
        // before the next page opens.
        books->show(withStatus(BooksStatus::loading));
        open(id);
        EXPECT_EQ(page->view(), BookEditorPage::View::loading);
        books->show(withStatus(BooksStatus::ready, {stored()}));
        // Missing is decided only after the library has answered; before that an unknown id is
        // indistinguishable from a book still to come.
        EXPECT_EQ(page->view(), BookEditorPage::View::missing);
    }
    books->show(withStatus(BooksStatus::loading));
    open(u"b1"_s);
    books->show(withStatus(BooksStatus::failure, {}, u"کتابخانه بارگذاری نشد."_s));
    // A failed load also counts as an answer, but not a final one: when the book arrives in a
    // later state, the page moves on to the form.
    EXPECT_EQ(page->view(), BookEditorPage::View::missing);
    books->show(withStatus(BooksStatus::ready, {stored()}));
    ASSERT_EQ(page->view(), BookEditorPage::View::form);
    books->show(withStatus(BooksStatus::ready, {}));
    // Once the form is open, a library without the book does not take it away, so text being typed
    // is not lost to a reload.
    EXPECT_EQ(page->view(), BookEditorPage::View::form);
}

} // namespace
} // namespace vevuvi
