// Books in the running program: the configured container, a store in a temporary folder and a
// signed-in account. Each books route shows its real page; the life hub's tile and Today's
// reading card open the library; a book typed into the editor is listed in the library and is
// still there after the program starts again over the same store.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/today_sections.h"
#include "features/books/domain/book_repository.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/pages/book_editor_page.h"
#include "features/books/ui/pages/book_notes_page.h"
#include "features/books/ui/pages/book_statistics_page.h"
#include "features/books/ui/pages/books_page.h"
#include "features/books/ui/today_books_card.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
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

// Types the text into the line as the keyboard would.
void typeInto(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

class BooksInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }

    void TearDown() override
    {
        shell.reset();
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    void attachNavigator()
    {
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }

    // The library page of the route, its machine loaded.
    BooksPage *openLibrary()
    {
        auto *page = findIn<BooksPage>(open(u"/life/books"_s));
        if (page)
            testing::pumpUntil([&] { return page->body() != BooksPage::Body::loading; });
        return page;
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
};

TEST_F(BooksInTheProgramTest, EachBooksRouteShowsItsRealPage)
{
    ASSERT_NE(openLibrary(), nullptr);
    struct Case {
        QString path;
        std::function<bool(QWidget *)> shows;
    };
    const Case cases[] = {
        {u"/life/books/new"_s, [](QWidget *w) { return findIn<BookEditorPage>(w) != nullptr; }},
        {u"/life/books/b%201/edit"_s, [](QWidget *w) { return findIn<BookEditorPage>(w) != nullptr; }},
        {u"/life/books/b%201/notes"_s, [](QWidget *w) { return findIn<BookNotesRoutePage>(w) != nullptr; }},
        {u"/life/books/insights"_s, [](QWidget *w) { return findIn<BookStatisticsPage>(w) != nullptr; }},
        {u"/life/books"_s, [](QWidget *w) { return findIn<BooksPage>(w) != nullptr; }},
    };
    for (const Case &c : cases) {
        QWidget *page = open(c.path);
        EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr) << c.path.toStdString();
        EXPECT_TRUE(c.shows(page)) << c.path.toStdString();
    }
    // The unknown book's editor and notes say so once the library has loaded.
    auto *editor = findIn<BookEditorPage>(open(u"/life/books/b%201/edit"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return editor->view() == BookEditorPage::View::missing; }));
    auto *notes = findIn<BookNotesRoutePage>(open(u"/life/books/b%201/notes"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return notes->view() == BookNotesRoutePage::View::notFound; }));
    auto *statistics = findIn<BookStatisticsPage>(open(u"/life/books/insights"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return statistics->view() == BookStatisticsPage::View::content; }));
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
    features->add(FeatureToggleRequested{.featureId = u"books"_s, .enabled = true});
    main->_select(u"life"_s);
    QWidget *tile = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        auto *hub = findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
        if (!hub)
            return false;
        for (LifeDomainPanel *panel : hub->panels()) {
            if ((tile = panel->rowFor(u"books"_s)))
                return true;
        }
        return false;
    }));
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/books"_s);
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
    today.open = [&opened](const QString &path) { opened.append(path); };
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
    auto *editor = findIn<BookEditorPage>(open(u"/life/books/new"_s));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->field(BookEditorPage::Field::title)->lineEdit();
    typeInto(title, u"کلیدر"_s);
    typeInto(editor->field(BookEditorPage::Field::totalPages)->lineEdit(), u"۲۴۰"_s);
    editor->save();
    ASSERT_TRUE(testing::pumpUntil([&] { return !editor->isSaving(); }));
    EXPECT_EQ(editor->feedback(), std::nullopt);
    ASSERT_EQ(navigator.calls.size(), 2u);
    EXPECT_EQ(navigator.calls.back().operation, u"pop"_s) << "the editor closes after its save";

    BooksPage *library = openLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return library->shownIds().size() == 1; }));
    const QString id = library->shownIds().front();
    const std::optional<Book> saved = wait(container.get<BookRepository>()->getBookById(id));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->title, u"کلیدر"_s);
    EXPECT_EQ(saved->totalPages, 240);

    // The program starts again over the same store.
    navigation->navigatorKey()->detach(&navigator);
    navigation.reset();
    ProgramFixture::TearDown();
    engine = std::make_shared<boxstore::VorrelImpl>();
    ProgramFixture::SetUp();
    testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    testing::runLoop(20);
    BooksPage *again = openLibrary();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return again->shownIds() == QStringList{id}; }));
    const std::optional<Book> kept = wait(container.get<BookRepository>()->getBookById(id));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->title, u"کلیدر"_s);
}

} // namespace
} // namespace vevuvi
