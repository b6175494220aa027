// Travel in the running program: the configured container, a store in a temporary folder and a
// signed-in account. Each travel route shows its real page; the life hub's tile and Today's
// travel card open the trip list; the list's buttons open the editor and a trip; a trip typed
// into the editor is listed; a trip saved before a termination signal is there at the next start.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/today_sections.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/notes/ui/note_editor_arguments.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/ui/pages/travel_notes_page.h"
#include "features/travel/ui/pages/travel_page.h"
#include "features/travel/ui/pages/trip_editor_page.h"
#include "features/travel/ui/pages/trip_list_card.h"
#include "features/travel/ui/today_travel_section.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::wait;

constexpr const char *kFolderVariable = "VEVUVI_TRAVEL_CHILD_STORE";

void typeInto(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

class TravelInTheProgramTest : public testing::ProgramFixture {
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

    TravelPage *openList()
    {
        auto *page = findIn<TravelPage>(open(u"/life/travel"_s));
        if (page)
            testing::pumpUntil([&] { return page->view() != TravelPage::View::loading; });
        return page;
    }

    // Types a destination into the new-trip editor and saves it; the editor pops itself.
    void createThroughTheEditor(const QString &destination)
    {
        // The list's add button pushes the editor; the editor pops itself after its save.
        spawnReported(navigation->pushNamed(u"/life/travel/new"_s));
        QWidget *page = open(u"/life/travel/new"_s);
        page->resize(390, 844);
        page->show();
        auto *editor = findIn<TripEditorPage>(page);
        ASSERT_NE(editor, nullptr);
        typeInto(editor->destinationField()->lineEdit(), destination);
        testing::clickWidget(editor->submitButton());
        ASSERT_TRUE(testing::pumpUntil(
            [&] { return !navigator.calls.empty() && navigator.calls.back().operation == u"pop"_s; }));
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
};

TEST_F(TravelInTheProgramTest, EachTravelRouteShowsItsRealPage)
{
    struct Case {
        QString path;
        std::function<bool(QWidget *)> shows;
    };
    const Case cases[] = {
        {u"/life/travel"_s, [](QWidget *w) { return findIn<TravelPage>(w) != nullptr; }},
        {u"/life/travel/new"_s, [](QWidget *w) { return findIn<TripEditorPage>(w) != nullptr; }},
        {u"/life/travel/t%201/edit"_s, [](QWidget *w) { return findIn<TripEditorPage>(w) != nullptr; }},
        {u"/life/travel/t%201"_s, [](QWidget *w) { return w->findChild<QWidget *>(u"tripHubPage"_s) != nullptr; }},
    };
    for (const Case &c : cases) {
        QWidget *page = open(c.path);
        EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr) << c.path.toStdString();
        EXPECT_TRUE(c.shows(page)) << c.path.toStdString();
    }
    // An unknown trip's editor says it could not be loaded.
    auto *editor = findIn<TripEditorPage>(open(u"/life/travel/t%201/edit"_s));
    EXPECT_TRUE(testing::pumpUntil([&] { return editor->view() == TripEditorPage::View::loadFailed; }));
}

TEST_F(TravelInTheProgramTest, TheLifeHubsTileAndTodaysTravelCardOpenTheList)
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
    features->add(FeatureToggleRequested{.featureId = u"travel"_s, .enabled = true});
    main->_select(u"life"_s);
    QWidget *tile = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        auto *hub = findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
        if (!hub)
            return false;
        for (LifeDomainPanel *panel : hub->panels()) {
            if ((tile = panel->rowFor(u"travel"_s)))
                return true;
        }
        return false;
    }));
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/travel"_s);
    QWidget *list = open(navigator.calls.back().path);
    EXPECT_EQ(findIn<PlaceholderPage>(list), nullptr);
    EXPECT_NE(findIn<TravelPage>(list), nullptr);

    // A trip tomorrow puts Today's card up; its buttons open the list and the trip.
    createThroughTheEditor(u"شیراز"_s);
    const QList<Trip> saved = wait(container.get<TravelRepository>()->getTrips());
    ASSERT_EQ(saved.size(), 1);
    Trip tomorrow = saved.front();
    const DateTime now = container.get<ClockService>()->now();
    tomorrow.startDate = DateTime::local(now.year(), now.month(), now.day() + 1);
    tomorrow.endDate = DateTime::local(now.year(), now.month(), now.day() + 3);
    wait(container.get<TravelRepository>()->saveTrip(tomorrow));

    QStringList opened;
    QStringList openedTrips;
    TodayContext today;
    today.page = context;
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    today.open = [&opened](const QString &path) { opened.append(path); };
    today.moves.insert(u"trip"_s, [&openedTrips](const QString &id) { openedTrips.append(id); });
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.id == u"today-travel"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    today.started = section->start(today);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *travel = findIn<TodayTravelSection>(card.get());
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return travel->chosenTripId() == tomorrow.id; }));
    EXPECT_FALSE(travel->isHidden());
    auto *all = travel->findChild<QAbstractButton *>(u"todayTravelAll"_s);
    ASSERT_NE(all, nullptr);
    testing::clickWidget(all);
    ASSERT_EQ(opened, QStringList{u"/life/travel"_s});
    EXPECT_NE(findIn<TravelPage>(open(opened.front())), nullptr);
    auto *review = travel->findChild<QAbstractButton *>(u"todayTravelReview"_s);
    ASSERT_NE(review, nullptr);
    testing::clickWidget(review);
    EXPECT_EQ(openedTrips, QStringList{tomorrow.id});
}

TEST_F(TravelInTheProgramTest, TheListsButtonsOpenTheEditorAndATripsHubWithItsNotes)
{
    attachNavigator();
    createThroughTheEditor(u"یزد"_s);
    TravelPage *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return list->shownTripIds().size() == 1; }));
    const QString id = list->shownTripIds().front();
    const std::optional<Trip> trip = wait(container.get<TravelRepository>()->getTripById(id));
    ASSERT_TRUE(trip.has_value());
    EXPECT_EQ(trip->title, u"یزد"_s);
    EXPECT_EQ(trip->destination, u"یزد"_s);
    EXPECT_EQ(trip->durationDays(), 3);

    navigator.calls.clear();
    list->window()->resize(390, 844);
    list->window()->show();
    testing::pumpTurns();
    TripListCard *card = list->card(id);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->card()->tactileSurface(), nullptr);
    testing::clickWidget(card->card()->tactileSurface());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/life/travel/"_s + id);
    spawnReported(list->create());
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.back().path == u"/life/travel/new"_s; }));

    // The hub's notes button shows the trip's notes.
    QWidget *hub = open(u"/life/travel/"_s + id);
    hub->show();
    auto *notes = hub->findChild<QAbstractButton *>(u"tripHubNotes"_s);
    ASSERT_NE(notes, nullptr);
    testing::clickWidget(notes);
    auto *notesPage = findIn<TravelNotesPage>(hub);
    ASSERT_NE(notesPage, nullptr);
    EXPECT_TRUE(testing::pumpUntil([&] { return notesPage->view() == TravelNotesPage::View::empty; }));
    // Its button writes a note of the trip.
    auto *write = notesPage->findChild<QAbstractButton *>(u"travelNotesCreate"_s);
    ASSERT_NE(write, nullptr);
    testing::clickWidget(write);
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.back().path == u"/notes/new"_s; }));
    const auto *arguments = std::any_cast<TravelNoteEditorArguments>(&navigator.calls.back().arguments);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->tripId, id);
}

// Run by the test below in a child process: creates a trip through the editor and runs until
// a termination signal ends it as the program ends.
class TravelChildTest : public TravelInTheProgramTest {
protected:
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ATripSavedBeforeATerminationSignal_IsThereAtTheNextStart";
        TravelInTheProgramTest::SetUp();
    }
};

TEST_F(TravelChildTest, Child)
{
    attachNavigator();
    createThroughTheEditor(u"کرمان"_s);
    const QList<Trip> trips = wait(container.get<TravelRepository>()->getTrips());
    ASSERT_EQ(trips.size(), 1);
    testing::runUntilTerminated(*secrets, trips.front().id);
}

class TravelRestartTest : public TravelInTheProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"TravelChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &tripId));
        storeFolder = folder.path();
        TravelInTheProgramTest::SetUp();
    }

    QTemporaryDir folder;
    QString tripId;
};

TEST_F(TravelRestartTest, ATripSavedBeforeATerminationSignal_IsThereAtTheNextStart)
{
    ASSERT_FALSE(tripId.isEmpty());
    TravelPage *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::pumpUntil([&] { return list->shownTripIds() == QStringList{tripId}; }));
    const std::optional<Trip> kept = wait(container.get<TravelRepository>()->getTripById(tripId));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->destination, u"کرمان"_s);
}

} // namespace
} // namespace vevuvi
