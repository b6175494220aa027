/*
 * Turns a made-up trip into gallery pictures of its pages and sheets. tripScreenPictures()
 * describes the pictures as a list of scenes and wraps each in a callback that takes a width. No
 * page exists until such a callback runs render(), which builds the page, shows it in a window,
 * opens a sheet if the scene asks for one and grabs the result. The data comes from small builders
 * that fill a TravelState, and a FixedTravel hands that state to the page. Pages are given one
 * fixed clock, so their idea of now does not depend on the day of the run.
 */
#include "tools/travel_gallery/trip_screen_scenes.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_reservations_page.h"
#include "features/travel/ui/trip_details_page.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {

// Falls on the second day of the trip from shiraz(), which runs from 14 to 18 June. Plans i1 and
// i2 on 14 June are therefore over, while i3, starting on 15 June at 23:00, is still to come.
// Moving this moment can change which side of now they fall on.
DateTime travelGalleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

namespace {

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return travelGalleryNow(); }
    // Derived from the same instant as now(), so the two agree. In Tehran, 3:30 ahead of UTC,
    // 10:00 becomes 06:30 UTC.
    DateTime utcNow() const override { return travelGalleryNow().toUtc(); }
};

DateTime galleryNow()
{
    return travelGalleryNow();
}

std::shared_ptr<ClockService> clock()
{
    return travelGalleryClock();
}

// The id t1 is written again in the builders below and in the page constructors that take a trip
// id, so it has to change in those places together. A budget of 0 serves the empty state and the
// sheets.
Trip shiraz(double budget)
{
    Trip trip;
    trip.id = u"t1"_s;
    trip.title = u"سفر بهاری شیراز"_s;
    trip.destination = u"شیراز، فارس"_s;
    trip.startDate = DateTime::local(2025, 6, 14);
    trip.endDate = DateTime::local(2025, 6, 18);
    trip.createdAt = DateTime::local(2025, 6, 1);
    trip.companionCount = 3;
    trip.budgetAmount = budget;
    trip.description = u"دیدن حافظیه و باغ ارم، خرید سوغاتی از بازار وکیل و یک شب در کنار دروازه قرآن."_s;
    return trip;
}

// Links are derived from the item id: i1, with both flags set, gets task-i1 and event-i1. A false
// flag leaves its link field at the default, and a place left out is a null string, as for i3.
TravelItineraryItem plan(const QString &id, const QString &title, DateTime start, DateTime end, bool done, bool task,
                         bool event, QString place = {})
{
    TravelItineraryItem item;
    item.id = id;
    item.tripId = u"t1"_s;
    item.title = title;
    item.startAt = start;
    item.endAt = end;
    item.isCompleted = done;
    item.location = std::move(place);
    if (task)
        item.linkedTaskId = u"task-"_s + id;
    if (event)
        item.linkedCalendarEventId = u"event-"_s + id;
    return item;
}

TravelChecklistItem packing(const QString &id, const QString &title, TravelChecklistCategory category, bool packed,
                            bool required)
{
    TravelChecklistItem item;
    item.id = id;
    item.tripId = u"t1"_s;
    item.title = title;
    item.category = category;
    item.isPacked = packed;
    item.isRequired = required;
    return item;
}

// The day counts within June 2025 and the time is noon, so 14 gives 14 June 12:00.
TravelExpense spent(const QString &id, const QString &title, double amount, TravelExpenseCategory category, int day)
{
    TravelExpense expense;
    expense.id = id;
    expense.tripId = u"t1"_s;
    expense.title = title;
    expense.amount = amount;
    expense.category = category;
    expense.occurredAt = DateTime::local(2025, 6, day, 12);
    return expense;
}

// Provider, code and start may be empty; r3 is such a reservation.
TravelReservation booking(const QString &id, const QString &title, TravelReservationType type, QString provider,
                          QString code, std::optional<DateTime> start)
{
    TravelReservation reservation;
    reservation.id = id;
    reservation.tripId = u"t1"_s;
    reservation.title = title;
    reservation.type = type;
    reservation.provider = std::move(provider);
    reservation.confirmationCode = std::move(code);
    reservation.startAt = start;
    return reservation;
}

// The four expenses add up to 23,250,000.4, which is 3,250,000.4 above the default budget of
// 20,000,000. Two of the five checklist items are packed, and of the three required ones only p1
// is. Several scenes share this state, so a changed amount or item shows up in more than one
// picture.
TravelState fullState(double budget = 20000000)
{
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.selectedTrip = shiraz(budget);
    state.itinerary = {
        plan(u"i1"_s, u"بازدید از حافظیه"_s, DateTime::local(2025, 6, 14, 9), DateTime::local(2025, 6, 14, 11), true,
             true, true, u"حافظیه"_s),
        plan(u"i2"_s, u"ناهار در بازار وکیل"_s, DateTime::local(2025, 6, 14, 13), DateTime::local(2025, 6, 14, 14, 30),
             false, true, false, u"بازار وکیل"_s),
        plan(u"i3"_s, u"شام و قدم زدن شبانه"_s, DateTime::local(2025, 6, 15, 23), DateTime::local(2025, 6, 16, 1),
             false, false, false),
    };
    state.checklist = {
        packing(u"p1"_s, u"گذرنامه و کارت ملی"_s, TravelChecklistCategory::documents, true, true),
        packing(u"p2"_s, u"شارژر موبایل"_s, TravelChecklistCategory::electronics, false, true),
        packing(u"p3"_s, u"کلاه آفتابی"_s, TravelChecklistCategory::clothing, false, false),
        packing(u"p4"_s, u"مسکن و قرص‌های روزانه"_s, TravelChecklistCategory::medicine, false, true),
        packing(u"p5"_s, u"مسواک"_s, TravelChecklistCategory::hygiene, true, false),
    };
    state.expenses = {
        spent(u"e1"_s, u"هتل دو شب"_s, 14500000, TravelExpenseCategory::stay, 15),
        spent(u"e2"_s, u"تاکسی فرودگاه"_s, 1250000, TravelExpenseCategory::transport, 14),
        spent(u"e3"_s, u"بلیت باغ ارم"_s, 600000, TravelExpenseCategory::activity, 14),
        spent(u"e4"_s, u"ناهار"_s, 6900000.4, TravelExpenseCategory::food, 14),
    };
    state.reservations = {
        booking(u"r1"_s, u"پرواز رفت"_s, TravelReservationType::flight, u"ایران ایر"_s, u"IR-4521"_s,
                DateTime::local(2025, 6, 14, 7, 30)),
        booking(u"r2"_s, u"هتل زندیه"_s, TravelReservationType::hotel, u"هتل زندیه"_s, u"ZN88"_s,
                DateTime::local(2025, 6, 16, 14)),
        booking(u"r3"_s, u"تور شهر"_s, TravelReservationType::activity, QString(), QString(), std::nullopt),
    };
    return state;
}

// Ready with a trip selected but no items, unlike the failure state in tripScreenPictures(), which
// has no trip. selectedTrip has to be assigned before its description is cleared through it.
TravelState emptyState()
{
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.selectedTrip = shiraz(0);
    state.selectedTrip->description.clear();
    return state;
}

// The recipe for one picture: build makes the page, open is optional and acts on the page once it
// is shown, and a height of 0 leaves the choice to render().
struct Scene {
    QString name;
    std::function<QWidget *()> build;
    std::function<void(QWidget *content)> open;
    int height = 0;
};

QPixmap render(const Scene &scene, int width)
{
    // A scene's own height wins; otherwise the width decides, so 390 gives 844 and 1300 gives 900.
    const int height = scene.height > 0 ? scene.height : (width >= 900 ? 900 : 844);
    PictureWindow window(width, height);
    QWidget *content = scene.build();
    QPixmap picture;
    {
        window.show(content);
        settle(window.host(), 20);
        // The sheet is opened on a page that is already shown and settled. The window is then
        // settled again, so that the grab does not come straight after the opening.
        if (scene.open) {
            scene.open(content);
            settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    // Handles events still queued after closing while the window object is alive; it is destroyed
    // only when the function returns.
    QApplication::processEvents();
    return picture;
}

// Each details page gets a FixedTravel of its own, which ignores events, so the state stays as
// given while the page is drawn.
QWidget *details(TravelState state)
{
    return new TripDetailsPage(u"t1"_s, std::make_shared<FixedTravel>(std::move(state)), {.clock = clock()});
}

} // namespace

std::shared_ptr<ClockService> travelGalleryClock()
{
    // Created on the first call and then shared by later callers until the program ends.
    static const auto fixed = std::make_shared<FixedClock>();
    return fixed;
}

QList<Picture> tripScreenPictures()
{
    // selectedTrip stays unset, so the page has the status and the message to go by.
    TravelState missing;
    missing.status = TravelViewStatus::failure;
    missing.errorMessage = u"سفر موردنظر پیدا نشد."_s;
    TravelState overBudget = fullState(20000000);
    // Raises the expenses from 23,250,000.4 to 26,250,000.4 and adds the shopping category, which
    // fullState() does not use.
    overBudget.expenses.append(spent(u"e5"_s, u"خرید سوغاتی"_s, 3000000, TravelExpenseCategory::shopping, 16));
    // Calling fullState() or emptyState() inside build gives each render a fresh state. missing
    // and overBudget are locals, so they are captured by copy: the callbacks run after this
    // function has returned. details and details_long differ only in name and height.
    const QList<Scene> scenes{
        {u"details"_s, [] { return details(fullState()); }, {}},
        {u"details_long"_s, [] { return details(fullState()); }, {}, 2200},
        {u"details_empty"_s, [] { return details(emptyState()); }, {}, 1500},
        {u"details_missing"_s, [missing] { return details(missing); }, {}},
        {u"itinerary"_s,
         [] { return new TravelItineraryPage(std::make_shared<FixedTravel>(fullState()), {.clock = clock()}); },
         {}},
        {u"itinerary_empty"_s,
         [] { return new TravelItineraryPage(std::make_shared<FixedTravel>(emptyState()), {.clock = clock()}); },
         {}},
        {u"itinerary_sheet"_s,
         [] { return new TravelItineraryPage(std::make_shared<FixedTravel>(fullState()), {.clock = clock()}); },
         [](QWidget *content) {
             spawnBestEffort(showTravelItineraryItemSheet(content, shiraz(0), std::nullopt, galleryNow()));
         }},
        {u"reservations"_s,
         [] {
             return new TravelReservationsPage(u"t1"_s, std::make_shared<FixedTravel>(fullState()), {.clock = clock()});
         },
         {}},
        {u"reservations_empty"_s,
         [] {
             return new TravelReservationsPage(u"t1"_s, std::make_shared<FixedTravel>(emptyState()),
                                               {.clock = clock()});
         },
         {}},
        {u"reservation_sheet"_s,
         [] {
             return new TravelReservationsPage(u"t1"_s, std::make_shared<FixedTravel>(fullState()), {.clock = clock()});
         },
         [](QWidget *content) { spawnBestEffort(showTravelReservationSheet(content, fullState().reservations[0])); }},
        {u"expenses_over_budget"_s,
         [overBudget] { return new TravelExpensesPage(std::make_shared<FixedTravel>(overBudget), {.clock = clock()}); },
         {}},
        {u"expenses_empty"_s,
         [] { return new TravelExpensesPage(std::make_shared<FixedTravel>(emptyState()), {.clock = clock()}); },
         {}},
        {u"expense_sheet_error"_s,
         [] { return new TravelExpensesPage(std::make_shared<FixedTravel>(fullState()), {.clock = clock()}); },
         [](QWidget *content) {
             spawnBestEffort(showTravelExpenseSheet(content, shiraz(0), std::nullopt, galleryNow()));
             // Gives the spawned sheet a chance to appear before it is looked up. The search
             // covers the whole window, not just the page, and yields null if there is no sheet,
             // in which case the picture is taken without the error.
             QApplication::processEvents();
             if (auto *sheet = content->window()->findChild<TravelExpenseSheet *>()) {
                 // The title is filled in so that the amount is the field at fault: 1.2.3 has two
                 // decimal points and is not a number.
                 sheet->titleField()->setText(u"تاکسی"_s);
                 sheet->amountField()->setText(u"1.2.3"_s);
                 sheet->submit();
             }
         }},
        {u"packing"_s,
         [] {
             return new TravelChecklistPage(u"t1"_s, std::make_shared<FixedTravel>(fullState()), {.clock = clock()});
         },
         {}},
        {u"packing_empty"_s,
         [] {
             return new TravelChecklistPage(u"t1"_s, std::make_shared<FixedTravel>(emptyState()), {.clock = clock()});
         },
         {}},
        {u"packing_sheet"_s,
         [] {
             return new TravelChecklistPage(u"t1"_s, std::make_shared<FixedTravel>(fullState()), {.clock = clock()});
         },
         [](QWidget *content) { spawnBestEffort(showTravelChecklistItemSheet(content)); }},
    };
    QList<Picture> pictures;
    // Each callback keeps its own copy of the scene, since the list is gone once this function
    // returns. The name details becomes trip_details.
    for (const Scene &scene : scenes)
        pictures.append({u"trip_"_s + scene.name, [scene](int width) { return render(scene, width); }});
    return pictures;
}

} // namespace vevuvi::gallery
