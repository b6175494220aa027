// Books in the running program: the configured container, a store in a temporary folder and a
// signed-in account. Each books route shows its real page; the life hub's tile and Today's
// reading card open the library; a book typed into the editor is listed in the library and is
// still there after the program starts again over the same store. Progress recorded from the
// quick sheet and after a focus run moves the book's page; a quote written from the book's notes
// page is listed there; the library, the details and Today's card follow a change made
// elsewhere; and progress recorded before a termination signal is there at the next start.
#include "life_hub_row.h"
#include "program_fixture.h"
#include "program_page_stack.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/today_sections.h"
#include "features/books/domain/book_repository.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/pages/book_details_page.h"
#include "features/books/ui/pages/book_editor_page.h"
#include "features/books/ui/pages/book_library_card.h"
#include "features/books/ui/pages/book_notes_page.h"
#include "features/books/ui/pages/book_reading_plan_card.h"
#include "features/books/ui/pages/book_statistics_page.h"
#include "features/books/ui/pages/books_page.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/books/ui/today_books_card.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"
#include "features/focus_timer/ui/pages/focus_setup_page.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::wait;
using namespace std::chrono_literals;

// The name is shared by both sides of the restart test: the parent passes the store's folder under
// it and the child reads it in SetUp.
constexpr const char *kFolderVariable = "VEVUVI_BOOKS_CHILD_STORE";

// Types the text into the line as the keyboard would.
void typeInto(QWidget *edit, const QString &text)
{
    // Sends one key press per UTF-16 unit straight to the widget, with the character as the
    // event's text and no key code. Unlike setting the text, this goes through the widget's own
    // key handling, which is what the Persian digit cases need. sendEvent is synchronous, so the
    // text has been handled when the function returns.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// Holds what the books tests share: a seeded book, ways to open or push its pages, the quick sheet
// as a user fills it in, and a navigator that records calls where no page stack is wanted.
class BooksInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The account is activated before any test stores or opens a book, so the books belong to
        // u1.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }

    void TearDown() override
    {
        // The shell was built from the container, so it goes before the base fixture is torn down.
        shell.reset();
        // Navigation is set only in tests that attached the navigator. The recording navigator is
        // a member of this fixture, so the key must let go of it before the fixture is destroyed.
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // From here on navigation is recorded in navigator.calls and builds no page, so a test that
    // wants the page opens the recorded path itself. Tests using a real page stack don't call
    // this.
    void attachNavigator()
    {
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }

    // The library page of the route, shown and its machine loaded.
    BooksPage *openLibrary()
    {
        QWidget *routed = open(u"/life/books"_s);
        routed->resize(1300, 900);
        routed->show();
        auto *page = findIn<BooksPage>(routed);
        // The result of the wait isn't checked, so a page can come back still loading; callers
        // wait for the ids they expect. Null means that the route showed no library page.
        if (page)
            testing::pumpUntil([&] { return page->body() != BooksPage::Body::loading; });
        return page;
    }

    // A book being read, page 40 of 300, as the editor stores it.
    Book seedBook()
    {
        // The figures in the tests build on these: 12 more pages give 52, 15 more give 55, and
        // percentages are taken of 300.
        Book b;
        b.id = u"b1"_s;
        b.title = u"سووشون"_s;
        b.authors = {u"سیمین دانشور"_s};
        b.status = BookStatus::reading;
        b.currentPage = 40;
        b.totalPages = 300;
        b.addedAt = DateTime::local(2025, 6, 1, 9);
        b.startedAt = DateTime::local(2025, 6, 1, 9);
        b.coverSeed = 7;
        // Waits for the save, so the book is in the store before a page is opened on it.
        wait(container.get<BookRepository>()->saveBook(b));
        return b;
    }

    // Reads the repository afresh at each call, which is why tests can poll it while a save is
    // under way. It is empty for an unknown id.
    std::optional<Book> stored(const QString &id) { return wait(container.get<BookRepository>()->getBookById(id)); }
    QList<ReadingProgressEntry> entriesOf(const QString &id)
    {
        return wait(container.get<BookRepository>()->getProgressEntries(id));
    }

    // The book's details, pushed onto the program's page stack and loaded.
    BookDetailsPage *pushDetails(AppPageStack &stack, const QString &id)
    {
        // The push goes through the navigation service, so the stack has to be on the navigator
        // key already; the tests create it with shellStack first. The task is kept, as the page
        // stays open.
        pushed.push_back(container.get<AppRouter>()->navigationService()->pushNamed(u"/life/books/"_s + id));
        BookDetailsPage *details = nullptr;
        // The top page is looked up again on each turn, since the details may not be there right
        // after the push. Waiting for the book body keeps tests from clicking a page that is still
        // loading.
        const bool loaded = testing::pumpUntil([&] {
            details = findIn<BookDetailsPage>(stack.topPage());
            return details && details->body() == BookDetailsPage::Body::book;
        });
        return loaded ? details : nullptr;
    }

    // The quick progress sheet open over `context`'s window.
    static BookQuickProgressSheet *openSheet(QWidget *context)
    {
        BookQuickProgressSheet *sheet = nullptr;
        testing::pumpUntil([&] {
            // The assignment inside the condition both keeps the sheet and tells whether it was
            // found. If the wait runs out, sheet is still null and the caller has to check it.
            OverlaySurface *surface = OverlayHost::of(context, true)->topSurface();
            return surface && (sheet = surface->findChild<BookQuickProgressSheet *>());
        });
        return sheet;
    }

    // Today's pages read, typed into the details page's quick sheet as a user would.
    void recordToday(BookDetailsPage *details, const QString &typed)
    {
        // A fatal assertion returns from this helper only, not from the test, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(details, nullptr);
        testing::clickWidget(details->recordButton());
        BookQuickProgressSheet *sheet = openSheet(details);
        ASSERT_NE(sheet, nullptr);
        // The sheet opens on pages read today, so the number typed is added to the current page
        // and isn't the page reached.
        EXPECT_EQ(sheet->kind(), BookQuickProgressKind::today);
        typeInto(sheet->field()->lineEdit(), typed);
        sheet->submit();
        // No error means that the sheet accepted the input. The callers still wait until the
        // stored book shows the new page.
        ASSERT_EQ(sheet->error(), std::nullopt);
    }

    // Null until attachNavigator, and TearDown takes null to mean that there is nothing to detach.
    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
    // Tasks of the details pages pushed by pushDetails, held until the fixture goes and not
    // awaited.
    std::vector<QCoro::Task<std::any>> pushed;
};

TEST_F(BooksInTheProgramTest, EachBooksRouteShowsItsRealPage)
{
    ASSERT_NE(openLibrary(), nullptr);
    struct Case {
        QString path;
        std::function<bool(QWidget *)> shows;
    };
    // The %20 in a path stands for a space, so the id is "b 1" and has to survive the encoding.
    // The fixed words "new" and "insights" sit where an id could, and must lead to their own
    // pages.
    const Case cases[] = {
        {u"/life/books/new"_s, [](QWidget *w) { return findIn<BookEditorPage>(w) != nullptr; }},
        {u"/life/books/b%201/edit"_s, [](QWidget *w) { return findIn<BookEditorPage>(w) != nullptr; }},
        {u"/life/books/b%201/notes"_s, [](QWidget *w) { return findIn<BookNotesRoutePage>(w) != nullptr; }},
        {u"/life/books/insights"_s, [](QWidget *w) { return findIn<BookStatisticsPage>(w) != nullptr; }},
        {u"/life/books"_s, [](QWidget *w) { return findIn<BooksPage>(w) != nullptr; }},
    };
    for (const Case &c : cases) {
        QWidget *page = open(c.path);
        // A route without a page of its own would show the placeholder, so its absence is checked
        // as well as the expected type.
        EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr) << c.path.toStdString();
        EXPECT_TRUE(c.shows(page)) << c.path.toStdString();
    }
    // The unknown book's editor and notes say so once the library has loaded.
    auto *editor = findIn<BookEditorPage>(open(u"/life/books/b%201/edit"_s));
    // A missing book can be told from one not read yet only after loading, so the view is waited
    // for.
    ASSERT_TRUE(testing::pumpUntil([&] { return editor->view() == BookEditorPage::View::missing; }));
    auto *notes = findIn<BookNotesRoutePage>(open(u"/life/books/b%201/notes"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return notes->view() == BookNotesRoutePage::View::notFound; }));
    auto *statistics = findIn<BookStatisticsPage>(open(u"/life/books/insights"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return statistics->view() == BookStatisticsPage::View::content; }));
    // No book has been stored in this test, so the line reads 0 pages and 0 minutes, in Persian
    // digits.
    EXPECT_EQ(statistics->heroLines().at(1), u"۰ صفحه • ۰ دقیقه"_s);
}

TEST_F(BooksInTheProgramTest, TheLifeHubsTileAndTodaysReadingCardOpenTheLibrary)
{
    attachNavigator();
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    const auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    // The row is looked up by the feature's id, so the feature is switched on before the tile is
    // searched.
    features->add(FeatureToggleRequested{.featureId = u"books"_s, .enabled = true});
    QWidget *tile = testing::lifeHubRow(main, u"books"_s);
    ASSERT_NE(tile, nullptr);
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/books"_s);
    // Opens the path the tile asked for, so the test covers the page behind it and not only the
    // text of the path.
    QWidget *library = open(navigator.calls.back().path);
    EXPECT_EQ(findIn<PlaceholderPage>(library), nullptr);
    EXPECT_NE(findIn<BooksPage>(library), nullptr);

    // Today's reading card, as Today builds it from the program's sections.
    QStringList opened;
    TodayContext today;
    today.page = context;
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    // Stands in for Today's navigation and keeps the path. It refers to the local list, which is
    // declared before the card and so outlives it.
    today.open = [&opened](const QString &path) { opened.append(path); };
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.featureId == u"books"_s)
            section = &s;
    }
    // The search leaves the pointer null when no section carries the books id.
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *reading = findIn<TodayBooksSection>(card.get());
    ASSERT_NE(reading, nullptr);
    // There is no book in the store, so the card settles on its empty state, and opening it must
    // lead to the library all the same.
    ASSERT_TRUE(testing::pumpUntil([&] { return reading->card() == TodayBooksSection::Card::empty; }));
    reading->open();
    ASSERT_EQ(opened, QStringList{u"/life/books"_s});
    EXPECT_NE(findIn<BooksPage>(open(opened.front())), nullptr);
}

TEST_F(BooksInTheProgramTest, ABookTypedIntoTheEditorIsListed_AndIsThereAfterARestart)
{
    attachNavigator();
    // The library's add button pushes the editor; the editor pops itself after its save.
    QCoro::Task<std::any> pushed = navigation->pushNamed(u"/life/books/new"_s);
    // The recording navigator only noted the push, so the editor is built here from the same path.
    auto *editor = findIn<BookEditorPage>(open(u"/life/books/new"_s));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->field(BookEditorPage::Field::title)->lineEdit();
    typeInto(title, u"کلیدر"_s);
    // Typed in Persian digits and expected below as the number 240.
    typeInto(editor->field(BookEditorPage::Field::totalPages)->lineEdit(), u"۲۴۰"_s);
    editor->save();
    ASSERT_TRUE(testing::pumpUntil([&] { return !editor->isSaving(); }));
    EXPECT_EQ(editor->feedback(), std::nullopt);
    // The first call is the push above and the second the editor's own pop. A save that failed to
    // close the editor would leave one.
    ASSERT_EQ(navigator.calls.size(), 2u);
    EXPECT_EQ(navigator.calls.back().operation, u"pop"_s) << "the editor closes after its save";

    BooksPage *library = openLibrary();
    ASSERT_NE(library, nullptr);
    // The editor chose the id of the new book, so it is taken from the library, which must list
    // exactly one.
    ASSERT_TRUE(testing::pumpUntil([&] { return library->shownIds().size() == 1; }));
    const QString id = library->shownIds().front();
    const std::optional<Book> saved = wait(container.get<BookRepository>()->getBookById(id));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->title, u"کلیدر"_s);
    EXPECT_EQ(saved->totalPages, 240);

    // The program starts again over the same store.
    navigation->navigatorKey()->detach(&navigator);
    // Drops the service before its program ends. It also leaves navigation null, so the fixture's
    // TearDown won't detach the navigator a second time.
    navigation.reset();
    // The qualified calls run the base fixture's steps alone. That is why the account is activated
    // again by hand below, as this class's SetUp does at the start.
    ProgramFixture::TearDown();
    // A new engine object takes the place of the first, so the book can't come from anything the
    // old one still held in memory.
    engine = std::make_shared<boxstore::VorrelImpl>();
    ProgramFixture::SetUp();
    testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    testing::runLoop(20);
    BooksPage *again = openLibrary();
    ASSERT_NE(again, nullptr);
    // Compares the id and not just the count, so the listed book must be the same one and not a
    // new entry.
    ASSERT_TRUE(testing::pumpUntil([&] { return again->shownIds() == QStringList{id}; }));
    const std::optional<Book> kept = wait(container.get<BookRepository>()->getBookById(id));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->title, u"کلیدر"_s);
}

TEST_F(BooksInTheProgramTest, ProgressFromTheQuickSheetAndAfterAFocusRunMovesTheBooksPage)
{
    const Book book = seedBook();
    // A real page stack is used here, since the test goes from the details to the focus page and
    // back.
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    BookDetailsPage *details = pushDetails(*stack, book.id);
    ASSERT_NE(details, nullptr);

    // Twelve pages read today, typed in Persian digits.
    ASSERT_NO_FATAL_FAILURE(recordToday(details, u"۱۲"_s));
    // 40 + 12 = 52. The lambda reads the store again on each turn until the save has arrived.
    ASSERT_TRUE(testing::pumpUntil([&] { return stored(book.id)->currentPage == 52; }));
    // 52 of 300 is 17.3 percent, shown as 17. The page was open before the change, so it has to
    // follow it without being opened again.
    ASSERT_TRUE(testing::pumpUntil([&] { return details->percentText()->text() == u"۱۷٪"_s; }));
    ASSERT_EQ(entriesOf(book.id).size(), 1);
    EXPECT_EQ(entriesOf(book.id).front().pagesRead, 12);

    // The plan card's start opens focus on this book.
    testing::clickWidget(details->planCard()->startButton());
    FocusSetupPage *setup = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (setup = findIn<FocusSetupPage>(stack->topPage())); }));
    EXPECT_TRUE(setup->sourceLabel()->text().contains(book.title));
    container.get<AppRouter>()->navigationService()->pop();
    // The same object must be on top again, which shows that the details stayed alive under the
    // focus page; the pointer is used once more at the end.
    ASSERT_TRUE(testing::pumpUntil([&] { return findIn<BookDetailsPage>(stack->topPage()) == details; }));

    // The run ends; its follow-up asks for the page reached and records it.
    FocusSession session;
    // The session is put together by hand instead of running a timer for 25 minutes. Its source
    // type and id are what tie the run to the book.
    session.id = u"focus-b1"_s;
    session.sourceType = u"book"_s;
    session.sourceId = book.id;
    session.sourceLabel = book.title;
    session.status = FocusSessionStatus::completed;
    session.plannedDuration = 25min;
    session.actualDuration = 25min;
    session.startedAt = clock->now().subtract(25min);
    session.endedAt = clock->now();
    QWidget timerPage;
    timerPage.resize(900, 700);
    timerPage.show();
    // The follow-up is started but not awaited yet: it asks through the sheet, so the sheet has to
    // be filled in and submitted before waiting for the task can end.
    QCoro::Task<void> followUp = FocusFollowUps::of(container)->run(&timerPage, session);
    BookQuickProgressSheet *sheet = openSheet(&timerPage);
    ASSERT_NE(sheet, nullptr);
    // With this kind the number is the page reached. Typing 90 moves the book from 52 to 90, which
    // is 38 pages, and not to 142.
    sheet->selectKind(BookQuickProgressKind::currentPage);
    typeInto(sheet->field()->lineEdit(), u"90"_s);
    sheet->submit();
    testing::waitFor(followUp);
    ASSERT_TRUE(testing::pumpUntil([&] { return stored(book.id)->currentPage == 90; }));
    const QList<ReadingProgressEntry> entries = entriesOf(book.id);
    ASSERT_EQ(entries.size(), 2);
    int read = 0;
    for (const ReadingProgressEntry &entry : entries)
        read += entry.pagesRead;
    // 12 from the first entry and 38 from the second make 50, the whole way from page 40 to 90.
    // Had the follow-up counted from the seeded page, the sum would be 62.
    EXPECT_EQ(read, 50);
    EXPECT_TRUE(testing::pumpUntil([&] { return details->percentText()->text() == u"۳۰٪"_s; }));
}

TEST_F(BooksInTheProgramTest, AQuoteWrittenFromTheBooksNotesIsListedWithTheBook)
{
    const Book book = seedBook();
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    BookDetailsPage *details = pushDetails(*stack, book.id);
    ASSERT_NE(details, nullptr);
    details->openNotes();
    BookNotesRoutePage *notes = nullptr;
    // The route page comes first and its inner notes page only with the notes view, so that view
    // is awaited before notesPage() is used.
    ASSERT_TRUE(testing::pumpUntil([&] {
        notes = findIn<BookNotesRoutePage>(stack->topPage());
        return notes && notes->view() == BookNotesRoutePage::View::notes;
    }));
    // Starts from a list known to be empty, so the single id further down can only be the new
    // quote.
    ASSERT_TRUE(testing::pumpUntil([&] { return notes->notesPage()->view() == BookNotesPage::View::empty; }));

    notes->notesPage()->create(BookNoteKind::quote);
    NoteEditorPage *editor = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (editor = findIn<NoteEditorPage>(stack->topPage())); }));
    // The title is already filled in with the words "quote from" and the title of the book.
    EXPECT_EQ(editor->titleField()->text(), u"نقل‌قول از سووشون"_s);
    editor->bodyField()->setFocus();
    typeInto(editor->bodyField(), u"زندگی ادامه دارد"_s);
    editor->save();
    // The save closes the editor, and the same notes page comes back on top, so the pointer taken
    // earlier can still be used.
    ASSERT_TRUE(testing::pumpUntil([&] { return findIn<BookNotesRoutePage>(stack->topPage()) == notes; }));

    ASSERT_TRUE(testing::pumpUntil([&] { return notes->notesPage()->shownIds().size() == 1; }));
    const QList<Note> all = container.get<NoteRepository>()->getNotes();
    ASSERT_EQ(all.size(), 1);
    // The tag is built from the book's id and links the note to the book.
    EXPECT_TRUE(all.front().tags().contains(u"book:b1"_s));
    EXPECT_TRUE(BookNotesPage::isQuote(all.front()));
    notes->notesPage()->setFilter(BookNotesPage::Filter::quotes);
    EXPECT_EQ(notes->notesPage()->shownIds(), QStringList{all.front().id()});
    // The quotes filter is on while the labels are read, yet they count over the whole list: 1 in
    // all, 0 plain notes, 1 quote.
    EXPECT_EQ(notes->notesPage()->chipLabels(),
              (QStringList{u"همه (۱)"_s, u"یادداشت‌ها (۰)"_s, u"نقل‌قول‌ها (۱)"_s}));
}

TEST_F(BooksInTheProgramTest, TheLibraryTheDetailsAndTodaysCardFollowAChangeMadeElsewhere)
{
    const Book book = seedBook();
    BooksPage *library = openLibrary();
    ASSERT_NE(library, nullptr);
    // The library, the details and the card are each waited for in their first state before the
    // change. Otherwise a late first load could show the new figures and pass for an update.
    ASSERT_TRUE(testing::pumpUntil([&] { return library->shownIds() == QStringList{book.id}; }));
    auto *details = findIn<BookDetailsPage>(open(u"/life/books/b1"_s));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return details->body() == BookDetailsPage::Body::book; }));

    attachNavigator();
    TodayContext today;
    today.page.scope = scope;
    today.page.state = std::make_shared<AppState>(state);
    today.page.userKey = u"u1"_s;
    today.page.navigation = navigation;
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.featureId == u"books"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *reading = findIn<TodayBooksSection>(card.get());
    ASSERT_NE(reading, nullptr);
    // The label reads "page 40 of 300", the seeded figures.
    ASSERT_TRUE(testing::pumpUntil([&] { return reading->shownLabel() == u"صفحه ۴۰ از ۳۰۰"_s; }));

    // Progress recorded by another screen, through the program's own use case.
    wait((*container.get<RecordBookProgress>())(book.id, 120, BookProgressRecordMode::reading));
    // The card is looked up again on each turn and may be null, so the check also holds if the
    // library replaces its cards when the book changes.
    EXPECT_TRUE(testing::pumpUntil([&] {
        BookLibraryCard *shown = library->card(book.id);
        return shown && shown->book().currentPage == 120;
    }));
    // 120 of 300 is 40 percent.
    EXPECT_TRUE(testing::pumpUntil([&] { return details->percentText()->text() == u"۴۰٪"_s; }));
    EXPECT_TRUE(testing::pumpUntil([&] { return reading->shownLabel() == u"صفحه ۱۲۰ از ۳۰۰"_s; }));
}

// Run by the test below in a child process: records today's reading through the details page's
// quick sheet and runs until a termination signal ends it as it ends the program.
class BooksChildTest : public BooksInTheProgramTest {
protected:
    void SetUp() override
    {
        // The folder is set before the base SetUp, so that the program starts on the store the
        // parent named.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        // In an ordinary run the variable is unset and the test is skipped. The skip returns
        // before the program is started; googletest still calls TearDown, where shell and
        // navigation are null.
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ProgressRecordedBeforeATerminationSignal_IsThereAtTheNextStart";
        BooksInTheProgramTest::SetUp();
    }
};

TEST_F(BooksChildTest, Child)
{
    const Book book = seedBook();
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    BookDetailsPage *details = pushDetails(*stack, book.id);
    ASSERT_NO_FATAL_FAILURE(recordToday(details, u"15"_s));
    // 40 + 15 = 55. Only once the store returns this may the child report that it is ready, or the
    // signal could come before the progress was recorded.
    ASSERT_TRUE(testing::pumpUntil([&] { return stored(book.id)->currentPage == 55; }));
    // Passes on the id of the book, which the parent receives in bookId, and keeps running until
    // the signal ends the process.
    testing::runUntilTerminated(*secrets, book.id);
}

// Runs the child to its end first and then starts the program in this process on the folder the
// child left behind.
class BooksRestartTest : public BooksInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child has ended when this returns, so the two processes don't work on the store at
        // the same time. A failure there ends SetUp before the program starts.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"BooksChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &bookId));
        storeFolder = folder.path();
        BooksInTheProgramTest::SetUp();
    }

    // Created by this process and removed with the fixture, so it lasts through both the child's
    // run and the second start.
    QTemporaryDir folder;
    QString bookId;
};

TEST_F(BooksRestartTest, ProgressRecordedBeforeATerminationSignal_IsThereAtTheNextStart)
{
    // Shows that the child got as far as reporting its book; without that the checks below would
    // say nothing about the restart.
    ASSERT_EQ(bookId, u"b1"_s);
    BooksPage *library = openLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return library->shownIds() == QStringList{bookId}; }));
    // The list of ids and the card are awaited separately, since the card is used through its
    // pointer on the next line.
    ASSERT_TRUE(testing::pumpUntil([&] { return library->card(bookId) != nullptr; }));
    EXPECT_EQ(library->card(bookId)->book().currentPage, 55);
    const QList<ReadingProgressEntry> entries = entriesOf(bookId);
    ASSERT_EQ(entries.size(), 1);
    // Both halves of the record have to survive the signal: the page on the book, 55, and the
    // entry with the 15 pages read.
    EXPECT_EQ(entries.front().pagesRead, 15);
}

} // namespace
} // namespace vevuvi
