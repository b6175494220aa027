#pragma once

#include "features/travel/presentation/travel_bloc_port.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppSwitch;
class AppText;
class AppTextField;
class ClockService;
class DateTimePicker;
class LazyRowColumn;

// One day of the itinerary: its local midnight and the items that start on it, by start.
struct TravelItineraryDay {
    DateTime date;
    QList<TravelItineraryItem> items;
};

// The item sheet: title, place, start and end within the trip's days, a note and the two mirror
// switches (the calendar only with the planner). It returns a draft, never sends anything.
class TravelItineraryItemSheet final : public QWidget {
    Q_OBJECT

public:
    TravelItineraryItemSheet(Trip trip, std::optional<TravelItineraryItem> item, DateTime now,
                             QWidget *parent = nullptr);

    // 09:00 on the first day, unless now lies within the trip (up to 23:59 of its last day): then
    // today at the current hour.
    static DateTime defaultStart(const Trip &trip, const DateTime &now);
    // The first rule broken by the times, or none.
    static std::optional<QString> check(const QString &title, const DateTime &start, const DateTime &end);

    bool isEditing() const noexcept { return _editing; }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *locationField() const noexcept { return _location; }
    AppTextField *descriptionField() const noexcept { return _description; }
    DateTimePicker *startPicker() const noexcept { return _startPicker; }
    DateTimePicker *endPicker() const noexcept { return _endPicker; }
    AppSwitch *plannerSwitch() const noexcept { return _planner; }
    AppSwitch *calendarSwitch() const noexcept { return _calendar; }
    AppButton *submitButton() const noexcept { return _submit; }
    const DateTime &startAt() const noexcept { return _startAt; }
    const DateTime &endAt() const noexcept { return _endAt; }
    const std::optional<QString> &error() const noexcept { return _error; }

    // A new start keeps the length (an hour when it was none); both clear the error.
    void setStart(const DateTime &start);
    void setEnd(const DateTime &end);
    void setPlanner(bool on);
    void setCalendar(bool on);
    // Closes with the draft when the input is fine, else shows the first error.
    std::optional<TravelItineraryDraft> submit();

private:
    void showError(std::optional<QString> error);

    Trip _trip;
    bool _editing;
    DateTime _startAt;
    DateTime _endAt;
    std::optional<QString> _error;
    AppTextField *_title;
    AppTextField *_location;
    AppTextField *_description;
    DateTimePicker *_startPicker;
    DateTimePicker *_endPicker;
    AppSwitch *_planner;
    AppSwitch *_calendar;
    AppText *_errorText;
    AppButton *_submit;
};

// Opens the item sheet; none when it is dismissed.
QCoro::Task<std::optional<TravelItineraryDraft>>
showTravelItineraryItemSheet(QWidget *context, Trip trip, std::optional<TravelItineraryItem> item = std::nullopt,
                             DateTime now = DateTime::now());

// The itinerary of the trip open on the hub, by day, on the hub's own machine: add, edit, tick
// and delete items, each also mirrored as a task and an event when asked.
class TravelItineraryPage final : public QWidget {
    Q_OBJECT

public:
    using ItemSheet = std::function<QCoro::Task<std::optional<TravelItineraryDraft>>(
        QWidget *, Trip, std::optional<TravelItineraryItem>, DateTime)>;
    struct Options {
        std::shared_ptr<ClockService> clock;
        // The real sheet and dialog unless replaced.
        ItemSheet sheet;
        travel_screens::Confirm confirm;
    };

    explicit TravelItineraryPage(std::shared_ptr<TravelBlocPort> travel, Options options = {},
                                 QWidget *parent = nullptr);

    static QList<TravelItineraryDay> groupByDay(const QList<TravelItineraryItem> &items);
    // Day 1 is the trip's first day, in calendar days.
    static int dayNumber(const Trip &trip, const DateTime &date);
    static QString summaryLine(const QList<TravelItineraryItem> &items, const Trip &trip);
    static QString timesText(const TravelItineraryItem &item);
    static QString deleteMessage(const TravelItineraryItem &item);

    enum class Body { loading, empty, list };
    Body body() const;
    AppButton *addButton() const noexcept { return _add; }
    QWidget *emptyView() const noexcept { return _empty; }
    QWidget *listContent() const noexcept { return _list; }
    // The card of an item, built now if needed; null when it is not listed.
    QWidget *cardOf(const QString &itemId);

    QCoro::Task<void> add();
    QCoro::Task<void> edit(TravelItineraryItem item);
    QCoro::Task<void> remove(TravelItineraryItem item);
    void toggle(const QString &itemId);

private:
    void render();
    void fillList(const TravelState &state);
    QWidget *buildSection(int index);
    QWidget *buildCard(const TravelItineraryItem &item);
    ItemSheet sheet() const;
    travel_screens::Confirm confirmer() const;

    std::shared_ptr<TravelBlocPort> _travel;
    Options _options;
    travel_screens::StateMessages _messages;
    QList<TravelItineraryDay> _days;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_emptyHolder;
    QWidget *_empty = nullptr;
    QWidget *_listHolder;
    QWidget *_list = nullptr;
    LazyRowColumn *_rows = nullptr;
    QWidget *_summary = nullptr;
    AppButton *_add;
    travel_screens::DimLayer *_dim;
    bool _emptyBusy = false;
};

} // namespace vevuvi
