#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/watch_handle.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_readiness.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLayout;
class QVBoxLayout;

namespace vevuvi {

class AppCrossFadeStack;
class ClockService;
class TodaySections;
class TravelRepository;

// Which trips the card is about: `priority` (the dashboard's) a departure today or tomorrow in
// the prominent layout; `standard` the others (under way since an earlier day, or two or more
// days ahead) in the compact layout.
enum class TodayTravelPlacement { priority, standard };

struct TodayTravelSectionInputs {
    std::shared_ptr<TravelTripsStream> trips;
    std::shared_ptr<TravelRepository> travelRepository;
    OpenById onOpenTrip;
    std::function<void()> onOpenTravel;
    TodayTravelPlacement placement = TodayTravelPlacement::priority;
    std::shared_ptr<ClockService> clock;
};

// The travel card of Today: it follows the trips, picks the one that deserves attention and
// shows it with its live readiness and one line of guidance. Hidden while no trip fits.
class TodayTravelSection final : public QWidget {
    Q_OBJECT

public:
    explicit TodayTravelSection(TodayTravelSectionInputs inputs, QWidget *parent = nullptr);
    ~TodayTravelSection() override;

    static std::optional<Trip> selectTrip(const QList<Trip> &trips, TodayTravelPlacement placement,
                                          const DateTime &now);
    static QString priorityHeadline(const Trip &trip, const DateTime &now);
    // "روز ۳ از ۵" while under way, else "۵ روز مانده".
    static QString standardLabel(const Trip &trip, const DateTime &now);
    static QString guidanceLine(int missingEssentials, const std::optional<QString> &guidance, bool loading);

    std::optional<QString> chosenTripId() const;
    // "۴۰٪", or "در حال بررسی…" until the trip's four lists are known.
    QString readinessText() const;
    QString guidanceText() const;
    QString headlineText() const;
    // The guidance line's switcher, fading from the line shown before; null without a line.
    AppCrossFadeStack *guidanceSwitch() const noexcept { return _guidanceSwitch; }

    void setTrips(const QList<Trip> &trips);

private:
    void choose(std::optional<Trip> trip);
    void subscribe();
    void rebuild();
    // The card's parts, top to bottom; `missing` is the count of unpacked essentials, none while loading.
    QLayout *headerRow(const Trip &trip, bool priority, bool active, const std::function<void()> &openList);
    void addReadiness(QVBoxLayout *column, const std::optional<TravelReadiness> &readiness, bool priority);
    void addGuidance(QVBoxLayout *column, const QString &tripId, std::optional<int> missing, bool priority);
    DateTime now() const;
    QWidget *guidanceRow(const QString &text, bool box, bool priority) const;
    bool isLoaded() const { return _checklistLoaded && _itineraryLoaded && _expensesLoaded && _reservationsLoaded; }

    TodayTravelSectionInputs _inputs;
    Subscription _tripsSubscription;
    std::optional<Trip> _trip;
    QList<TravelChecklistItem> _checklist;
    QList<TravelItineraryItem> _itinerary;
    QList<TravelExpense> _expenses;
    QList<TravelReservation> _reservations;
    bool _checklistLoaded = false;
    bool _itineraryLoaded = false;
    bool _expensesLoaded = false;
    bool _reservationsLoaded = false;
    WatchHandle _checklistWatch;
    WatchHandle _itineraryWatch;
    WatchHandle _expensesWatch;
    WatchHandle _reservationsWatch;
    QVBoxLayout *_holder = nullptr;
    QWidget *_card = nullptr;
    QString _readiness;
    QString _guidance;
    QString _headline;
    struct ShownGuidance {
        QString tripId;
        QString key;
        QString text;
        bool box = false;
    };
    std::optional<ShownGuidance> _shownGuidance;
    AppCrossFadeStack *_guidanceSwitch = nullptr;
};

// The today card of the current or next trip; always a widget, hidden while no trip fits.
QWidget *createTodayTravelSection(const TodayTravelSectionInputs &inputs, QWidget *parent = nullptr);

// Adds travel's two parts of Today while travel shows there: the card of the current or next
// trip at the head of the day (over the trips the page watches from its start), and the
// shortcut among the summaries.
void addTravelTodaySections(TodaySections &sections);

} // namespace vevuvi
