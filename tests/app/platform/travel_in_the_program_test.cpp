// Travel in the running program: the configured container, a store in a temporary folder and a
// signed-in account. Each travel route shows its real page; the life hub's tile and Today's
// travel card open the trip list; the list's buttons open the editor and a trip's details; the
// details' tools add an itinerary item (its task and event follow its edit and deletion), a packed
// item, an expense and a note; a trip saved before a termination signal is there at the next start.
#include "life_hub_row.h"
#include "program_fixture.h"
#include "program_page_stack.h"

#include "app/config/app_config.h"
#include "app/root/account_scoped_shell.h"
#include "app/root/app_root_window.h"
#include "app/router/app_page_stack.h"
#include "app/router/app_router.h"
#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/security/privacy_manager.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/today_sections.h"
#include "core/theme/theme_cubit.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/ui/note_editor_arguments.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/ui/pages/travel_notes_page.h"
#include "features/travel/ui/pages/travel_page.h"
#include "features/travel/ui/pages/trip_editor_page.h"
#include "features/travel/ui/pages/trip_list_card.h"
#include "features/travel/ui/today_travel_section.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_reservations_page.h"
#include "features/travel/ui/trip_details_page.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::wait;

// Walks the travel feature at three depths. Some tests open single routes and let a recording
// navigator note what the buttons push; one runs a real page stack, so that pushes and pops change
// the page on top; one shows the whole account window and sends pointer events through its
// platform window. What the screens do is checked against the repositories, mostly by waiting, as
// saves end some loop turns after the click. The restart test runs the child test in a second
// process and then opens the folder it left; this variable carries the folder's path.
constexpr const char *kFolderVariable = "VEVUVI_TRAVEL_CHILD_STORE";

// Sends one key press per character with the text alone and no key code, so "یزد" makes three
// presses. The text goes in at the cursor and replaces nothing, so a field that already holds text
// has to be cleared first.
void typeInto(QWidget *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// Every text shown under `root`.
QStringList textsOfPage(const QWidget *root)
{
    // The search goes through all levels below `root` and takes hidden texts too, but not `root`
    // itself.
    QStringList texts;
    for (const AppText *text : root->findChildren<AppText *>())
        texts.append(text->text());
    return texts;
}

// The sheet of that type open over `context`'s window.
template <typename Sheet>
Sheet *sheetOver(QWidget *context)
{
    Sheet *sheet = nullptr;
    // A sheet may open some turns after the click, so it is waited for. Only the topmost surface
    // is searched; if it never holds a `Sheet`, the result is null and the caller has to check it.
    testing::pumpUntil([&] {
        OverlaySurface *surface = OverlayHost::of(context, true)->topSurface();
        return surface && (sheet = surface->findChild<Sheet *>());
    });
    return sheet;
}

// Base of the tests here, the child and restart tests included. A test picks one way to navigate:
// `attachNavigator()` for recorded paths, or a real page stack of its own.
class TravelInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Needs the container that the base class has just made, and comes before any test touches
        // the repositories, so that they work on the data of account `u1`.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }

    void TearDown() override
    {
        // The order matters: the shell goes while the container and the navigator its widgets may
        // use still exist, and the base class ends last. `navigation` is null in a test that never
        // attached the recorder, and also when `SetUp` was skipped, since this still runs then.
        shell.reset();
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    void attachNavigator()
    {
        navigation = container.get<NavigationService>();
        // The key keeps a pointer to the member `navigator`, which `TearDown` takes away again
        // before the fixture is destroyed.
        navigation->navigatorKey()->attach(&navigator);
    }

    // Null when the route shows no travel page. A wait that runs out is not reported here, so
    // callers go on to wait for the trip ids they expect.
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
        // The recorder opens nothing, so the editor behind the pushed path is built here by hand.
        // It gets a phone's size and is shown so that the click has a laid-out button to land on.
        QWidget *page = open(u"/life/travel/new"_s);
        page->resize(390, 844);
        page->show();
        auto *editor = findIn<TripEditorPage>(page);
        // A failed assertion leaves only this helper, and the calling test runs on; callers
        // therefore check the stored or listed trips themselves.
        ASSERT_NE(editor, nullptr);
        typeInto(editor->destinationField()->lineEdit(), destination);
        testing::clickWidget(editor->submitButton());
        // The push above may already stand in `calls`, so a non-empty list proves nothing. The
        // editor is done when the last entry is a pop.
        ASSERT_TRUE(testing::pumpUntil(
            [&] { return !navigator.calls.empty() && navigator.calls.back().operation == u"pop"_s; }));
    }

    // Null until `attachNavigator()` has run.
    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    // Keeps the tasks that pushes on the real stack return until the fixture goes, instead of
    // dropping each at the end of its statement.
    std::vector<QCoro::Task<std::any>> pushed;
    std::unique_ptr<QWidget> shell;
};

TEST_F(TravelInTheProgramTest, EachTravelRouteShowsItsRealPage)
{
    // Pairs a path with the test for its page. `%20` is an encoded space, so the id in `t%201` is
    // "t 1": the routes have to match an encoded id, and to tell a trip's editor from its details
    // by the last segment.
    struct Case {
        QString path;
        std::function<bool(QWidget *)> shows;
    };
    const Case cases[] = {
        {u"/life/travel"_s, [](QWidget *w) { return findIn<TravelPage>(w) != nullptr; }},
        {u"/life/travel/new"_s, [](QWidget *w) { return findIn<TripEditorPage>(w) != nullptr; }},
        {u"/life/travel/t%201/edit"_s, [](QWidget *w) { return findIn<TripEditorPage>(w) != nullptr; }},
        {u"/life/travel/t%201"_s, [](QWidget *w) { return findIn<TripDetailsPage>(w) != nullptr; }},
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
    // Has to come first: the context below copies `navigation`, which is still null before this
    // call.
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
    // The feature is switched on before its row is looked for in the life hub.
    features->add(FeatureToggleRequested{.featureId = u"travel"_s, .enabled = true});
    QWidget *tile = testing::lifeHubRow(main, u"travel"_s);
    ASSERT_NE(tile, nullptr);
    testing::clickWidget(tile);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/travel"_s);
    // The click has only recorded a path. Opening that very path shows that the tile leads to a
    // real page and not merely to a well-formed address.
    QWidget *list = open(navigator.calls.back().path);
    EXPECT_EQ(findIn<PlaceholderPage>(list), nullptr);
    EXPECT_NE(findIn<TravelPage>(list), nullptr);

    // A trip tomorrow puts Today's card up; its buttons open the list and the trip.
    createThroughTheEditor(u"شیراز"_s);
    const QList<Trip> saved = wait(container.get<TravelRepository>()->getTrips());
    ASSERT_EQ(saved.size(), 1);
    // The trip was saved with the editor's own dates, so it is moved to start tomorrow and end two
    // days later. Days are added to the day number: on the 31st this asks for day 32 and relies on
    // `DateTime::local` to carry it into the next month.
    Trip tomorrow = saved.front();
    const DateTime now = container.get<ClockService>()->now();
    tomorrow.startDate = DateTime::local(now.year(), now.month(), now.day() + 1);
    tomorrow.endDate = DateTime::local(now.year(), now.month(), now.day() + 3);
    wait(container.get<TravelRepository>()->saveTrip(tomorrow));

    QStringList opened;
    QStringList openedTrips;
    // Filled by hand as the today page would fill it. `open` and the `trip` move write into the
    // two lists above, so the card's buttons show up there and not in the recorder. The lists are
    // captured by reference and are declared before the card, so they outlive it.
    TodayContext today;
    today.page = context;
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    today.open = [&opened](const QString &path) { opened.append(path); };
    today.moves.insert(u"trip"_s, [&openedTrips](const QString &id) { openedTrips.append(id); });
    // Stays null when the section is not registered, which the assertion after the loop catches
    // before it is used.
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.id == u"today-travel"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    // `start` runs before `build`, and its result is put in the context because `build` receives
    // that same context.
    today.started = section->start(today);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *travel = findIn<TodayTravelSection>(card.get());
    ASSERT_NE(travel, nullptr);
    // The card picks its trip only after its data has come; until then, whether it is hidden says
    // nothing.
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
    // The review button hands over the trip's id, not a path, so it is looked for in the second
    // list.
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
    // Only the destination was typed. The title is expected to take the same word, and the
    // untouched dates to span three days.
    EXPECT_EQ(trip->title, u"یزد"_s);
    EXPECT_EQ(trip->destination, u"یزد"_s);
    EXPECT_EQ(trip->durationDays(), 3);

    // Drops the push and pop left by the editor, so that the first entry seen below can only come
    // from the click on the card.
    navigator.calls.clear();
    list->window()->resize(390, 844);
    list->window()->show();
    // Lets the window lay out its cards before one is looked up and clicked.
    testing::pumpTurns();
    TripListCard *card = list->card(id);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->card()->tactileSurface(), nullptr);
    testing::clickWidget(card->card()->tactileSurface());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/life/travel/"_s + id);
    spawnReported(list->create());
    // `calls` already holds the card's push, so the wait is for the last path to change and not
    // for an entry to appear.
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.back().path == u"/life/travel/new"_s; }));

    // The trip's route shows its details.
    auto *details = findIn<TripDetailsPage>(open(u"/life/travel/"_s + id));
    ASSERT_NE(details, nullptr);
    // The page exists before its trip is loaded, and its texts are read only once the trip is its
    // body.
    ASSERT_TRUE(testing::pumpUntil([&] { return details->body() == TripDetailsPage::Body::trip; }));
    EXPECT_TRUE(textsOfPage(details).contains(u"یزد"_s));
}

TEST_F(TravelInTheProgramTest, ATripsScreensKeepWhatIsAdded_AndAnItinerarysMirrorsFollowIt)
{
    // A real stack in place of the recorder: pushes build pages, and `topPage()` tells which one a
    // person would see.
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    const std::shared_ptr<NavigationService> nav = container.get<NavigationService>();
    // A trip typed into the editor, then opened from the list.
    pushed.push_back(nav->pushNamed(u"/life/travel/new"_s));
    TripEditorPage *editor = nullptr;
    // The assignment inside the condition keeps the page for use after the wait; the same form is
    // used for each screen below.
    ASSERT_TRUE(testing::pumpUntil([&] { return (editor = findIn<TripEditorPage>(stack->topPage())); }));
    typeInto(editor->destinationField()->lineEdit(), u"یزد"_s);
    testing::clickWidget(editor->submitButton());
    // The editor leaves the top only when it pops itself, so this wait stands for the end of the
    // save. Opening the list earlier could show it without the trip.
    ASSERT_TRUE(testing::pumpUntil([&] { return !findIn<TripEditorPage>(stack->topPage()); }));
    pushed.push_back(nav->pushNamed(u"/life/travel"_s));
    TravelPage *list = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        list = findIn<TravelPage>(stack->topPage());
        return list && list->shownTripIds().size() == 1;
    }));
    const QString id = list->shownTripIds().front();
    testing::pumpTurns();
    TripListCard *card = list->card(id);
    ASSERT_NE(card, nullptr);
    testing::clickWidget(card->card()->tactileSurface());
    TripDetailsPage *details = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        details = findIn<TripDetailsPage>(stack->topPage());
        return details && details->body() == TripDetailsPage::Body::trip;
    }));
    // The index is the tile's place in the hub, as used below: 0 itinerary, 1 expenses, 2
    // reservations, 3 packing, 4 notes. A missing tile is passed over, and the wait for the tool's
    // page then fails.
    const auto openTool = [&](int index) {
        QWidget *tile = details->findChild<QWidget *>(u"tripDetailsHubTile:"_s + QString::number(index));
        if (tile)
            testing::clickWidget(tile);
    };
    // Waits for the same details object and not just any details page. The pointer is used again
    // by the next `openTool`, so the page has to have stayed alive under the tool's screen.
    const auto back = [&] {
        nav->pop();
        return testing::pumpUntil([&] { return findIn<TripDetailsPage>(stack->topPage()) == details; });
    };

    // An itinerary item with both mirrors: a task in the tasks tab and an event in the calendar.
    openTool(0);
    TravelItineraryPage *itinerary = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (itinerary = findIn<TravelItineraryPage>(stack->topPage())); }));
    testing::clickWidget(itinerary->addButton());
    auto *itemSheet = sheetOver<TravelItineraryItemSheet>(itinerary);
    ASSERT_NE(itemSheet, nullptr);
    typeInto(itemSheet->titleField()->lineEdit(), u"بازدید از باغ دولت‌آباد"_s);
    // Asks for both mirrors: the planner switch for the task, the calendar switch for the event.
    itemSheet->setPlanner(true);
    itemSheet->setCalendar(true);
    ASSERT_TRUE(itemSheet->submit());
    // Reads the store anew on each call, so a wait built on it sees later writes.
    const auto items = [&] { return wait(container.get<TravelRepository>()->getItineraryItems(id)); };
    // The item can be in the store before its mirrors are linked. Waiting for both ids as well
    // makes it right to dereference them below.
    ASSERT_TRUE(testing::pumpUntil([&] {
        const QList<TravelItineraryItem> now = items();
        return now.size() == 1 && now.front().linkedTaskId && now.front().linkedCalendarEventId;
    }));
    TravelItineraryItem item = items().front();
    // Whether the tasks tab comes to list the task as `listed` says.
    const auto tasksTabLists = [&](const QString &taskId, bool listed) {
        auto *tasksTab = findIn<TaskListPage>(open(u"/tasks"_s));
        if (!tasksTab)
            return false;
        // Serves both directions: with true it waits for the task to turn up, with false for it to
        // be gone. `found` starts again on each turn, so an earlier hit doesn't linger.
        return testing::pumpUntil([&] {
            bool found = false;
            for (const QString &key : tasksTab->listPanel()->listKeys())
                found = found || tasksTab->listPanel()->taskIds(key).contains(taskId);
            return found == listed;
        });
    };
    // The event is kept in the calendar; the month shows the item once, through its task.
    const auto calendarShows = [&](const QString &eventId, const QString &title) {
        // The store is asked first, because the month page alone can't tell whether the event
        // exists: its entry may come from the task.
        const std::optional<CalendarEvent> event = wait(container.get<CalendarRepository>()->getEvent(eventId));
        if (!event || event->title() != title)
            return false;
        auto *calendar = findIn<CalendarMonthPage>(open(u"/calendar"_s));
        if (!calendar)
            return false;
        return testing::pumpUntil([&] {
            // Task and event carry the same title, so showing both would count 2, and a month not
            // yet loaded counts 0. Only exactly 1 passes.
            int shown = 0;
            for (const CalendarDayItem &entry : calendar->items())
                shown += entry.title == title ? 1 : 0;
            return shown == 1;
        });
    };
    EXPECT_TRUE(tasksTabLists(*item.linkedTaskId, true));
    EXPECT_TRUE(calendarShows(*item.linkedCalendarEventId, item.title));

    // Its edit reaches both.
    itinerary->setFocus();
    spawnReported(itinerary->edit(item));
    itemSheet = sheetOver<TravelItineraryItemSheet>(itinerary);
    ASSERT_NE(itemSheet, nullptr);
    // Without this the new title would be typed into the old one.
    itemSheet->titleField()->lineEdit()->clear();
    typeInto(itemSheet->titleField()->lineEdit(), u"شام در بازار"_s);
    ASSERT_TRUE(itemSheet->submit());
    ASSERT_TRUE(testing::pumpUntil([&] { return items().size() == 1 && items().front().title == u"شام در بازار"_s; }));
    // Read again so that the checks and the deletion below work with the edited item and its
    // current links, not with the copy from before the edit.
    item = items().front();
    ASSERT_TRUE(item.linkedTaskId && item.linkedCalendarEventId);
    const std::optional<Task> task = wait(container.get<TaskRepository>()->getTaskById(*item.linkedTaskId));
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->title(), u"شام در بازار"_s);
    EXPECT_TRUE(tasksTabLists(*item.linkedTaskId, true));
    EXPECT_TRUE(calendarShows(*item.linkedCalendarEventId, u"شام در بازار"_s));
    // Two tasks here would mean that the edit had made a new mirror instead of changing the linked
    // one.
    EXPECT_EQ(wait(container.get<TaskRepository>()->getTasks()).size(), 1) << "an edit leaves no second task";

    // Its deletion takes both away.
    spawnReported(itinerary->remove(item));
    QAbstractButton *remove = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (remove = testing::dialogButton(stack.get(), u"حذف"_s)); }));
    testing::clickWidget(remove);
    ASSERT_TRUE(testing::pumpUntil([&] { return items().isEmpty(); }));
    // The mirrors get a wait of their own, as they may go after the item does. `item` is a local
    // copy, so its ids can still be asked for once the stored item is gone.
    EXPECT_TRUE(testing::pumpUntil([&] {
        return !wait(container.get<TaskRepository>()->getTaskById(*item.linkedTaskId))
               && !wait(container.get<CalendarRepository>()->getEvent(*item.linkedCalendarEventId));
    }));
    auto *calendar = findIn<CalendarMonthPage>(open(u"/calendar"_s));
    ASSERT_NE(calendar, nullptr);
    testing::pumpTurns(5);
    EXPECT_TRUE(calendar->items().isEmpty());
    EXPECT_TRUE(tasksTabLists(*item.linkedTaskId, false));
    ASSERT_TRUE(back());

    // A packing item added and packed.
    openTool(3);
    TravelChecklistPage *packing = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (packing = findIn<TravelChecklistPage>(stack->topPage())); }));
    testing::clickWidget(packing->headerAddButton());
    auto *packingSheet = sheetOver<TravelChecklistItemSheet>(packing);
    ASSERT_NE(packingSheet, nullptr);
    typeInto(packingSheet->nameField()->lineEdit(), u"شارژر"_s);
    ASSERT_TRUE(packingSheet->submit());
    // Holds all of the trip's packing items, packed or not; an item's own flag tells which.
    const auto packed = [&] { return wait(container.get<TravelRepository>()->getChecklistItems(id)); };
    // The item must be stored before `front()` may be read for its id.
    ASSERT_TRUE(testing::pumpUntil([&] { return packed().size() == 1; }));
    packing->toggle(packed().front().id);
    ASSERT_TRUE(testing::pumpUntil([&] { return packed().front().isPacked; }));
    // The stored flag and the line on the page are separate results, so both are waited for. The
    // line reads "1 of 1 items ready", in Persian digits.
    EXPECT_TRUE(testing::pumpUntil([&] { return packing->progressText()->text() == u"۱ از ۱ مورد آماده"_s; }));
    ASSERT_TRUE(back());

    // An expense typed in Persian digits.
    openTool(1);
    TravelExpensesPage *expenses = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (expenses = findIn<TravelExpensesPage>(stack->topPage())); }));
    testing::clickWidget(expenses->addButton());
    auto *expenseSheet = sheetOver<TravelExpenseSheet>(expenses);
    ASSERT_NE(expenseSheet, nullptr);
    typeInto(expenseSheet->titleField()->lineEdit(), u"بلیت موزه"_s);
    // Persian digits with the Persian decimal sign, which the field has to read as twelve and a
    // half. 12.5 has an exact binary value, so the plain equality below holds without a tolerance.
    typeInto(expenseSheet->amountField()->lineEdit(), u"۱۲٫۵"_s);
    ASSERT_TRUE(expenseSheet->submit());
    const auto spent = [&] { return wait(container.get<TravelRepository>()->getExpenses(id)); };
    ASSERT_TRUE(testing::pumpUntil([&] { return spent().size() == 1; }));
    EXPECT_EQ(spent().front().amount, 12.5);
    ASSERT_TRUE(back());

    // The reservations tool opens its screen.
    openTool(2);
    ASSERT_TRUE(testing::pumpUntil([&] { return findIn<TravelReservationsPage>(stack->topPage()) != nullptr; }));
    ASSERT_TRUE(back());

    // A note written from the trip's notes is listed there.
    openTool(4);
    TravelNotesPage *notes = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        notes = findIn<TravelNotesPage>(stack->topPage());
        // Empty is the view after loading when there are no notes. Having seen it first, the later
        // change away from it can only come from the note written here.
        return notes && notes->view() == TravelNotesPage::View::empty;
    }));
    auto *write = notes->findChild<QAbstractButton *>(u"travelNotesCreate"_s);
    ASSERT_NE(write, nullptr);
    testing::clickWidget(write);
    NoteEditorPage *noteEditor = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] { return (noteEditor = findIn<NoteEditorPage>(stack->topPage())); }));
    noteEditor->bodyField()->setFocus();
    typeInto(noteEditor->bodyField(), u"ساعت بازدید موزه را بپرس"_s);
    noteEditor->save();
    // Saving closes the editor, so `noteEditor` is not used past this point. The notes page must
    // be the same object as before, as `notes` is read again next.
    ASSERT_TRUE(testing::pumpUntil([&] { return findIn<TravelNotesPage>(stack->topPage()) == notes; }));
    ASSERT_TRUE(testing::pumpUntil([&] { return notes->view() != TravelNotesPage::View::empty; }));
    const QList<Note> all = container.get<NoteRepository>()->getNotes();
    ASSERT_EQ(all.size(), 1);
    // The tag is what ties a note to its trip: the note lives with all other notes and carries the
    // trip's id only there.
    EXPECT_TRUE(all.front().tags().contains(TravelNotesPage::tripTag(id)))
        << all.front().tags().join(u',').toStdString();
}

// The widget a person's pointer reaches at `at` in `window` (the window itself where no child is).
QWidget *underPointer(QWidget *window, QPoint at)
{
    QWidget *target = window->childAt(at);
    return target ? target : window;
}

// A mouse event handed to the window's platform window, which picks the widget under it, grabs
// and sends enter and leave as it does for a real pointer.
void pointerEvent(QWidget *window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The event carries its place both in the window and on the screen. The window must have been
    // shown, because `windowHandle()` is null before a platform window exists.
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void clickWindowAt(QWidget *window, QPoint at)
{
    // The move comes first, so that the widget below gets its enter event before the press. The
    // last argument is the state after the event: the left button is held at the press, and none
    // is at the release.
    pointerEvent(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    pointerEvent(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    pointerEvent(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Runs an event loop of its own for `ms`, as the program's loop runs between a person's actions
// (what was left to delete later goes, as it does there).
void settle(int ms)
{
    QEventLoop loop;
    // Real time, not the fixture's timers, and always the full `ms`: there is no condition that
    // ends it early.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return u"nothing"_s;
    // The place is given in the window's coordinates, like the points it is printed beside, for
    // example `QWidget 'tripDetailsBack' at 8,12 40x40`.
    const QRect box(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QString::fromLatin1(widget->metaObject()->className()) + u" '"_s + widget->objectName() + u"' at "_s
           + u"%1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// The details page opened from the list's card, as a person opens it, once its transition and
// flights have ended: every part of its top row's back arrow (the top edge as much as the
// centre) is the arrow under the pointer, in a phone's width and a desktop's, and a click on it
// goes back to the list.
TEST_F(TravelInTheProgramTest, TheDetailsBackArrowTakesThePointerOverItsWholeFace_AndGoesBackToTheList)
{
    // The account's window as the program shows it: the main shell at the root of its pages.
    AppRootWindow window(container.get<ThemeCubit>());
    auto *accountShell = new AccountScopedShell(
        AppConfig::fromBuildValues(u"test"_s, u"https://api.vevuvi.example"_s, u"api.vevuvi.example"_s), container,
        state, container.get<AppRouter>(), container.tryGet<PrivacyManager>());
    window.setCentralWidget(accountShell);
    window.resize(1280, 800);
    window.show();
    auto *stack = window.findChild<AppPageStack *>();
    ASSERT_NE(stack, nullptr);
    const std::shared_ptr<NavigationService> nav = container.get<NavigationService>();
    // Saved straight through the repository, since the way through the editor has its own tests.
    // It starts in two days and spans three, with the creation and change times in UTC.
    Trip trip;
    trip.id = u"yazd"_s;
    trip.title = u"یزد"_s;
    trip.destination = u"یزد"_s;
    const DateTime now = container.get<ClockService>()->now();
    trip.startDate = DateTime::local(now.year(), now.month(), now.day() + 2);
    trip.endDate = DateTime::local(now.year(), now.month(), now.day() + 4);
    trip.createdAt = now.toUtc();
    trip.updatedAt = now.toUtc();
    wait(container.get<TravelRepository>()->saveTrip(trip));
    // Switched on in the scope the account shell holds, because that shell is the one on the
    // screen here.
    accountShell->scope().get<FeatureManagerBloc>()->add(
        FeatureToggleRequested{.featureId = u"travel"_s, .enabled = true});

    // Both widths run in one window, one after the other, so each round has to leave the stack as
    // the next one needs it.
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        window.resize(width, 800);
        // Looked up anew in each round, so that no pointer from the other width is used after the
        // resize.
        auto *main = window.findChild<MainNavigationShell *>();
        ASSERT_NE(main, nullptr);
        QWidget *row = testing::lifeHubRow(main, u"travel"_s);
        ASSERT_NE(row, nullptr);
        settle(300);
        testing::clickWidget(row);
        TravelPage *list = nullptr;
        ASSERT_TRUE(testing::pumpUntil([&] {
            list = findIn<TravelPage>(stack->topPage());
            return list && list->shownTripIds().size() == 1;
        }));
        // Kept to be compared after the click on the arrow: going back must bring this very page
        // to the top, not a second list.
        QWidget *listPage = stack->topPage();
        settle(400);
        TripListCard *card = list->card(list->shownTripIds().front());
        ASSERT_NE(card, nullptr);
        QWidget *surface = card->card()->tactileSurface();
        // The card's centre is turned into window coordinates and clicked through the platform
        // window, so anything lying over the card would take the click instead.
        clickWindowAt(&window, surface->mapTo(&window, surface->rect().center()));
        TripDetailsPage *details = nullptr;
        ASSERT_TRUE(testing::pumpUntil([&] {
            details = findIn<TripDetailsPage>(stack->topPage());
            return details && details->body() == TripDetailsPage::Body::trip;
        }));
        // The transition and the flights run out.
        settle(800);
        auto *back = details->findChild<QWidget *>(u"tripDetailsBack"_s);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->isVisible());
        // Measured after the wait and in window coordinates, as both `childAt` and the pointer
        // events need them.
        const QRect face(back->mapTo(&window, QPoint(0, 0)), back->size());
        // The centre and a point 3 pixels in from each edge. `right()` is the last pixel inside:
        // an arrow 40 wide at x 8 has left 8 and right 47, so its side points are at x 11 and 44.
        for (const QPoint at :
             {face.center(), QPoint(face.center().x(), face.top() + 3), QPoint(face.left() + 3, face.center().y()),
              QPoint(face.right() - 3, face.center().y()), QPoint(face.center().x(), face.bottom() - 3)}) {
            QWidget *reached = underPointer(&window, at);
            pointerEvent(&window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            // Two different questions: whether the arrow was given the hover by the delivered
            // move, and whether it or a child of it, such as its icon, is the topmost widget
            // there.
            EXPECT_TRUE(back->underMouse()) << "at " << at.x() << ',' << at.y() << " the arrow takes no hover";
            EXPECT_TRUE(reached == back || back->isAncestorOf(reached))
                << "at " << at.x() << ',' << at.y() << " the pointer reaches " << describe(reached).toStdString()
                << "; the arrow is " << describe(back).toStdString();
        }
        clickWindowAt(&window, face.center());
        EXPECT_TRUE(testing::pumpUntil([&] { return stack->topPage() == listPage; }));
        // Takes off the list, and after a failed click the details too, until only the root page
        // with the shell is left. The next width then starts from the life hub again.
        while (stack->depth() > 1)
            nav->pop();
        settle(600);
    }
}

// Run by the test below in a child process: creates a trip through the editor, adds a packing
// item to it and runs until a termination signal ends it as the program ends.
class TravelChildTest : public TravelInTheProgramTest {
protected:
    void SetUp() override
    {
        // Set before the base `SetUp`, so that the store opens in the parent's folder and what is
        // saved stays there after this process ends.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        // In an ordinary run the variable is empty, and the skip leaves `SetUp` before any
        // container is made; the test body is then not run either.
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
    // Written through the repository with a fixed id. The title and the required flag are what the
    // restart test looks for.
    TravelChecklistItem item;
    item.id = u"charger"_s;
    item.tripId = trips.front().id;
    item.title = u"شارژر"_s;
    item.isRequired = true;
    item.createdAt = container.get<ClockService>()->now().toUtc();
    // Waited for to its end, so the save is finished before the signal can come.
    wait(container.get<TravelRepository>()->saveChecklistItem(item));
    // Hands the trip's id on, which the parent receives in `tripId`; the trip got its id in this
    // process, so the parent could not know it otherwise.
    testing::runUntilTerminated(*secrets, trips.front().id);
}

class TravelRestartTest : public TravelInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child has to have ended before this process opens the same store. If it fails,
        // `SetUp` stops here and the test body does not run on a half-made folder.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"TravelChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &tripId));
        // Again before the base `SetUp`, which then starts on what the child left and not on a new
        // store.
        storeFolder = folder.path();
        TravelInTheProgramTest::SetUp();
    }

    // Owned by the fixture, so it lasts from the child's run to the end of the test;
    // `QTemporaryDir` removes the folder when it is destroyed.
    QTemporaryDir folder;
    QString tripId;
};

TEST_F(TravelRestartTest, ATripAndItsItemSavedBeforeATerminationSignal_AreThereAtTheNextStart)
{
    ASSERT_FALSE(tripId.isEmpty());
    TravelPage *list = openList();
    ASSERT_NE(list, nullptr);
    // The whole list is compared, so a lost trip fails and so does one stored twice.
    ASSERT_TRUE(testing::pumpUntil([&] { return list->shownTripIds() == QStringList{tripId}; }));
    const std::optional<Trip> kept = wait(container.get<TravelRepository>()->getTripById(tripId));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->destination, u"کرمان"_s);
    const QList<TravelChecklistItem> items = wait(container.get<TravelRepository>()->getChecklistItems(tripId));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().title, u"شارژر"_s);
    // Set to true by the child, so the flag has to come through the restart along with the title.
    EXPECT_TRUE(items.front().isRequired);
}

} // namespace
} // namespace vevuvi
