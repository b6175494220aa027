// Renders the trip list (each filter, a search without results, empty), both Today travel cards,
// the trip editor (new, with errors, editing, its date picker), a trip's notes, and the trip's details
// with its itinerary, reservations, expenses and packing screens and their sheets in the light and the dark theme
// at 390, 619, 620 and 1300 points, one PNG per scene, theme and width, for a person to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     travel_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/notes/domain/note.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/ui/pages/travel_notes_page.h"
#include "features/travel/ui/pages/travel_page.h"
#include "features/travel/ui/pages/trip_editor_page.h"
#include "features/travel/ui/today_travel_section.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"
#include "tools/travel_gallery/trip_screen_scenes.h"

#include <QApplication>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using gallery::FixedTravel;

// Takes the time from the shared gallery support, so the scenes here and the trip screens appended
// in main agree on it.
DateTime galleryNow()
{
    return gallery::travelGalleryNow();
}

// Trips and packing lists that stay as they are; the other lists are empty.
class FixedTravelRepository final : public TravelRepository {
public:
    // Fill both lists before handing the repository to a section: watchTrips sends the trips as
    // they are at the call, and later changes to the list are not sent.
    QList<Trip> trips;
    QList<TravelChecklistItem> checklist;

    QCoro::Task<QList<Trip>> getTrips() override { co_return trips; }
    std::shared_ptr<TravelTripsStream> watchTrips() override
    {
        auto stream = std::make_shared<TravelTripsStream>();
        // The list is put into the stream before the caller can listen, and nothing is added
        // afterwards. Each call makes a new stream, so two sections don't share one.
        stream->add(trips);
        return stream;
    }
    QCoro::Task<std::optional<Trip>> getTripById(QString) override { co_return std::nullopt; }
    // Saves and deletions finish successfully without touching the lists, so nothing done in one
    // picture shows up in another.
    QCoro::Task<void> saveTrip(Trip) override { co_return; }
    QCoro::Task<void> deleteTrip(QString) override { co_return; }
    QCoro::Task<QList<TravelItineraryItem>> getItineraryItems(QString) override { co_return {}; }
    QCoro::Task<QList<TravelReservation>> getReservations(QString) override { co_return {}; }
    QCoro::Task<QList<TravelExpense>> getExpenses(QString) override { co_return {}; }
    QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString) override { co_return checklist; }
    QCoro::Task<std::optional<TravelItineraryItem>> getItineraryItemById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelReservation>> getReservationById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelExpense>> getExpenseById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveItineraryItem(TravelItineraryItem) override { co_return; }
    QCoro::Task<void> saveReservation(TravelReservation) override { co_return; }
    QCoro::Task<void> saveExpense(TravelExpense) override { co_return; }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem) override { co_return; }
    QCoro::Task<void> deleteItineraryItem(QString) override { co_return; }
    QCoro::Task<void> deleteReservation(QString) override { co_return; }
    QCoro::Task<void> deleteExpense(QString) override { co_return; }
    QCoro::Task<void> deleteChecklistItem(QString) override { co_return; }
    WatchHandle watchItineraryItems(QString, TravelListListener<TravelItineraryItem> onData,
                                    TravelWatchErrorListener) override
    {
        // Answers before the watch returns, so the listener runs while the caller has no handle
        // yet. The handle is empty because no further answers follow.
        onData({});
        return {};
    }
    WatchHandle watchReservations(QString, TravelListListener<TravelReservation> onData,
                                  TravelWatchErrorListener) override
    {
        onData({});
        return {};
    }
    WatchHandle watchExpenses(QString, TravelListListener<TravelExpense> onData, TravelWatchErrorListener) override
    {
        onData({});
        return {};
    }
    WatchHandle watchChecklistItems(QString tripId, TravelListListener<TravelChecklistItem> onData,
                                    TravelWatchErrorListener) override
    {
        QList<TravelChecklistItem> rows;
        for (const TravelChecklistItem &item : checklist) {
            // Only the asked trip's rows are passed on. In todayCards the trip `soon` gets three
            // rows and `now` gets an empty list.
            if (item.tripId == tripId)
                rows.append(item);
        }
        onData(rows);
        return {};
    }
};

// Makes a trip from offsets to June 15, so seeds read as "in five days, for four days". `days`
// counts both the first and the last day.
Trip tripOf(const QString &id, const QString &title, const QString &destination, int startOffset, int days,
            TripStatus status = TripStatus::planning, int companions = 0, double budget = 0)
{
    const DateTime today = DateTime::local(2025, 6, 15);
    Trip t;
    t.id = id;
    t.title = title;
    t.destination = destination;
    // The day may fall outside June, which relies on DateTime::local carrying it into the next or
    // previous month: offset 30 gives day 45, July 15, and offset -40 gives day -25, May 6.
    t.startDate = DateTime::local(today.year(), today.month(), today.day() + startOffset);
    // One is taken off because the first day counts: offset 5 with 4 days runs from June 20 to
    // June 23.
    t.endDate = DateTime::local(today.year(), today.month(), today.day() + startOffset + days - 1);
    t.status = status;
    t.createdAt = DateTime::local(2025, 5, 1, 9);
    t.companionCount = companions;
    t.budgetAmount = budget;
    return t;
}

// One trip for each case the list has to tell apart: confirmed and ahead, under way (June 14 to
// 16), planned with a long title and no budget, completed, and cancelled though its dates lie
// ahead. The first must stay `t1`, since editorPage takes it by position and the notes are tagged
// with its id.
QList<Trip> seededTrips()
{
    return {
        tripOf(u"t1"_s, u"سفر شیراز"_s, u"شیراز"_s, 5, 4, TripStatus::confirmed, 2, 2750000.4),
        tripOf(u"t2"_s, u"کوه‌نوردی دماوند"_s, u"دماوند"_s, -1, 3, TripStatus::confirmed, 4, 1200000),
        tripOf(u"t3"_s, u"تعطیلات تابستان در گیلان و مازندران"_s, u"رشت"_s, 30, 7, TripStatus::planning, 0, 0),
        tripOf(u"t4"_s, u"سفر کاری اصفهان"_s, u"اصفهان"_s, -40, 2, TripStatus::completed, 1, 500000),
        tripOf(u"t5"_s, u"یزد"_s, u"یزد"_s, 12, 3, TripStatus::cancelled, 3, 800000),
    };
}

std::shared_ptr<ClockService> clock()
{
    return gallery::travelGalleryClock();
}

// Builds the list page over a fixed, already loaded state, so no repository is involved.
QWidget *listPage(QList<Trip> trips, TravelPage::Filter filter, const QString &query = {})
{
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.trips = std::move(trips);
    auto *page = new TravelPage(std::make_shared<FixedTravel>(state), {}, clock());
    page->setFilter(filter);
    if (!query.isEmpty()) {
        // The word goes to the field and to the page separately, so the picture has both the typed
        // text and its result. The word used in main occurs in no seeded title or destination,
        // which leaves the list without matches.
        page->searchField()->setText(query);
        page->setQuery(query);
    }
    return page;
}

QWidget *todayCards(int)
{
    auto repository = std::make_shared<FixedTravelRepository>();
    // One trip starts tomorrow, June 16, and the other has been under way since June 13, so the
    // section has both an approaching and a current trip to draw.
    repository->trips = {
        tripOf(u"soon"_s, u"سفر شیراز"_s, u"شیراز"_s, 1, 4, TripStatus::confirmed, 2, 2000000),
        tripOf(u"now"_s, u"کوه‌نوردی دماوند"_s, u"دماوند"_s, -2, 5, TripStatus::confirmed)};
    for (int i = 0; i < 3; ++i) {
        TravelChecklistItem item;
        item.id = u"c"_s + QString::number(i);
        item.tripId = u"soon"_s;
        item.title = u"وسیله"_s;
        // Items 0 and 1 are required and not packed, item 2 is packed but not required. Two
        // required items are therefore still open, out of three.
        item.isRequired = i < 2;
        item.isPacked = i == 2;
        item.sortOrder = i;
        repository->checklist.append(item);
    }
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    // Both placements are drawn from the same repository, one under the other, so they can be
    // compared in one picture.
    for (const TodayTravelPlacement placement : {TodayTravelPlacement::priority, TodayTravelPlacement::standard}) {
        TodayTravelSectionInputs inputs;
        inputs.trips = repository->watchTrips();
        inputs.travelRepository = repository;
        inputs.placement = placement;
        inputs.clock = clock();
        layout->addWidget(createTodayTravelSection(inputs));
    }
    layout->addStretch(1);
    return column;
}

// Opens the editor for a new trip or for `t1`, and with `errors` also submits bad values.
QWidget *editorPage(bool editing, bool errors)
{
    TravelState state;
    state.status = TravelViewStatus::ready;
    // The selected trip and the id passed to the page below have to name the same trip; both are
    // `t1`.
    if (editing)
        state.selectedTrip = seededTrips()[0];
    auto *page = new TripEditorPage(std::make_shared<FixedTravel>(state),
                                    editing ? std::optional<QString>(u"t1"_s) : std::nullopt, clock(), {});
    if (errors) {
        // The bad values go in before submit(), as the form is judged on what its fields hold at
        // that moment.
        page->companionsField()->setText(u"101"_s);
        page->budgetField()->setText(u"abc"_s);
        page->submit();
    }
    return page;
}

// Dates a note back from the gallery's time, with its creation a day before its last change: for
// daysAgo 3 it was changed on June 12 and created on June 11, both at 10:00.
Note noteOf(const QString &id, const QString &title, const QString &content, bool pinned, int daysAgo)
{
    NoteFields f;
    f.id = id;
    f.title = title;
    f.content = content;
    // The second tag carries the trip's id and has to match the `t1` given to TravelNotesPage.
    f.tags = {u"travel"_s, u"travel:t1"_s};
    f.isPinned = pinned;
    f.createdAt = galleryNow().add(std::chrono::hours(-24 * (daysAgo + 1)));
    f.updatedAt = galleryNow().add(std::chrono::hours(-24 * daysAgo));
    return Note(f);
}

QWidget *notesPage(bool empty)
{
    QList<Note> notes;
    if (!empty) {
        // The third note has a title of spaces and no content, which shows how a note with nothing
        // to read is drawn.
        notes = {noteOf(u"n1"_s, u"آدرس هتل"_s, u"خیابان زند، کوچه ۱۲، هتل پارس"_s, true, 3),
                 noteOf(u"n2"_s, u"جاهای دیدنی"_s, u"باغ ارم، حافظیه، نارنجستان قوام"_s, false, 1),
                 noteOf(u"n3"_s, u"   "_s, QString(), false, 0)};
    }
    // `notes` is captured by value because the page may call this after notesPage has returned.
    // The listener is answered at once, with an empty handle, as the notes don't change.
    auto watch = [notes](NotesListener onData, NotesErrorListener) {
        onData(notes);
        return WatchHandle{};
    };
    return new TravelNotesPage(u"t1"_s, watch, {}, {});
}

// A failed load without any trips, so the message stands in place of the list.
QWidget *failedList()
{
    TravelState state;
    state.status = TravelViewStatus::failure;
    state.errorMessage = u"سفرها خوانده نشدند."_s;
    return new TravelPage(std::make_shared<FixedTravel>(state), {}, clock());
}

struct Scene {
    QString name;
    std::function<QWidget *(int width)> build;
    // Runs on the content after it has been shown and has settled, for surfaces that need a live
    // window. Left empty, the step is skipped.
    std::function<void(QWidget *content)> open = {};
};

// Builds, shows and pictures one scene at one width, with a new window each time so that nothing
// carries over from the picture before.
QPixmap render(const Scene &scene, int width)
{
    // At 1300 the window is 900 high; at 390, 619 and 620 it is 844.
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QWidget *content = scene.build(width);
    QPixmap picture;
    {
        window.show(content);
        gallery::settle(window.host(), 20);
        if (scene.open) {
            // Whatever this opens needs the window's overlay host, so it comes after the first
            // settling; the second lets the opened surface finish before the grab.
            scene.open(content);
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    // Runs the events that closing the window left behind before the next scene starts.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // The picker scene starts pickStartDate without waiting for it, because the task would go on
    // until a date is chosen and the picture has to be taken while the picker is open. Its cast
    // holds because that scene's builder returns a TripEditorPage.
    const QList<Scene> scenes{
        {u"list_upcoming"_s, [](int) { return listPage(seededTrips(), TravelPage::Filter::upcoming); }},
        {u"list_past"_s, [](int) { return listPage(seededTrips(), TravelPage::Filter::past); }},
        {u"list_all"_s, [](int) { return listPage(seededTrips(), TravelPage::Filter::all); }},
        {u"list_no_results"_s, [](int) { return listPage(seededTrips(), TravelPage::Filter::all, u"تبریز"_s); }},
        {u"list_empty"_s, [](int) { return listPage({}, TravelPage::Filter::upcoming); }},
        {u"list_failed"_s, [](int) { return failedList(); }},
        {u"today_cards"_s, todayCards},
        {u"editor_create"_s, [](int) { return editorPage(false, false); }},
        {u"editor_errors"_s, [](int) { return editorPage(false, true); }},
        {u"editor_edit"_s, [](int) { return editorPage(true, false); }},
        {u"editor_start_picker"_s, [](int) { return editorPage(false, false); },
         [](QWidget *content) { spawnBestEffort(static_cast<TripEditorPage *>(content)->pickStartDate()); }},
        {u"notes"_s, [](int) { return notesPage(false); }},
        {u"notes_empty"_s, [](int) { return notesPage(true); }},
    };
    return gallery::runGallery(
        argc, argv, u"travel_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            // Each picture keeps its own copy of the scene, as the loop's reference no longer
            // exists when the picture is rendered.
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            // The trip's detail screens come from their own source and are added last, after the
            // scenes listed above.
            pictures.append(gallery::tripScreenPictures());
            return pictures;
        },
        {390, 619, 620, 1300});
}
