/*
 * Declares a form widget that gathers one booking and a page that shows the bookings of a single
 * trip. A draft is the value passed between them: the form gives back an optional draft, and the
 * page has a helper that combines a draft with an existing reservation. Opening the form and
 * asking for confirmation are callables in the page's options, so either can be replaced without
 * touching the page. Adding, editing and removing are coroutines, since each may have to wait for
 * a person to answer.
 */
#pragma once

#include "features/travel/presentation/travel_bloc_port.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Forward declarations are enough here because the header only holds pointers to these types; code
// that calls into them needs their full headers.
class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class ClockService;
class DateTimePicker;
template <typename T>
class AppDropdown;
template <typename T, typename Key>
class AppMotionEntityList;

// The reservation sheet: title, type, provider, code, place, the two optional times and a note.
class TravelReservationSheet final : public QWidget {
    Q_OBJECT

public:
    explicit TravelReservationSheet(std::optional<TravelReservation> reservation, QWidget *parent = nullptr);

    static std::optional<QString> check(const QString &title, const std::optional<DateTime> &start,
                                        const std::optional<DateTime> &end);

    bool isEditing() const noexcept { return _editing; }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *providerField() const noexcept { return _provider; }
    AppTextField *codeField() const noexcept { return _code; }
    AppTextField *locationField() const noexcept { return _location; }
    AppTextField *noteField() const noexcept { return _note; }
    AppDropdown<TravelReservationType> *typeField() const noexcept { return _typeField; }
    DateTimePicker *startPicker() const noexcept { return _startPicker; }
    DateTimePicker *endPicker() const noexcept { return _endPicker; }
    TravelReservationType type() const noexcept { return _type; }
    // The three accessors returning references expose the sheet's own members, so a result must be
    // copied if it has to outlive the sheet.
    const std::optional<DateTime> &startAt() const noexcept { return _startAt; }
    const std::optional<DateTime> &endAt() const noexcept { return _endAt; }
    const std::optional<QString> &error() const noexcept { return _error; }

    void setType(TravelReservationType type);
    void setStart(std::optional<DateTime> start);
    void setEnd(std::optional<DateTime> end);
    std::optional<TravelReservationDraft> submit();

private:
    bool _editing;
    // A sheet starts from hotel unless the type is set to something else.
    TravelReservationType _type = TravelReservationType::hotel;
    std::optional<DateTime> _startAt;
    std::optional<DateTime> _endAt;
    std::optional<QString> _error;
    AppTextField *_title;
    AppDropdown<TravelReservationType> *_typeField;
    AppTextField *_provider;
    AppTextField *_code;
    AppTextField *_location;
    DateTimePicker *_startPicker;
    DateTimePicker *_endPicker;
    AppTextField *_note;
    AppText *_errorText;
};

// An empty optional means there is no draft to apply. Leaving out the reservation passes nullopt,
// which is the case of a new booking.
QCoro::Task<std::optional<TravelReservationDraft>>
showTravelReservationSheet(QWidget *context, std::optional<TravelReservation> reservation = std::nullopt);

// The bookings of the hub's trip on its machine: a summary with the next one, and each booking's
// card with its menu.
class TravelReservationsPage final : public QWidget {
    Q_OBJECT

public:
    using Sheet =
        std::function<QCoro::Task<std::optional<TravelReservationDraft>>(QWidget *, std::optional<TravelReservation>)>;
    // Default options hold a null clock and empty callables. The helpers nowFrom and confirmWith
    // accept a null clock and an empty Confirm, but calling an empty std::function directly
    // throws.
    struct Options {
        std::shared_ptr<ClockService> clock;
        // Has the same shape as showTravelReservationSheet, but a std::function carries no default
        // argument, so a caller must pass nullopt explicitly for a new booking.
        Sheet sheet;
        travel_screens::Confirm confirm;
    };

    TravelReservationsPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options = {},
                           QWidget *parent = nullptr);

    static int withCode(const QList<TravelReservation> &reservations);
    // The first booking that starts at or after now.
    static std::optional<TravelReservation> nextOf(const QList<TravelReservation> &reservations, const DateTime &now);
    static QString nextLine(const TravelReservation &reservation);
    // Takes the reservation by value, so the caller's object stays unchanged and the result is a
    // separate copy.
    static TravelReservation applied(TravelReservation reservation, const TravelReservationDraft &draft);

    bool showsEmpty() const;
    AppButton *addButton() const noexcept { return _add; }
    QWidget *emptyView() const noexcept { return _empty; }
    QWidget *summary() const noexcept { return _summary; }
    QWidget *cardOf(const QString &reservationId) const;

    QCoro::Task<void> add();
    // The reservation is a by-value parameter so that the coroutine keeps its own copy while
    // suspended, even if the list it came from is replaced meanwhile.
    QCoro::Task<void> edit(TravelReservation reservation);
    QCoro::Task<void> remove(TravelReservation reservation);

private:
    void render();
    void fillSummary(const QList<TravelReservation> &reservations);
    QWidget *buildCard(const TravelReservation &reservation);

    QString _tripId;
    std::shared_ptr<TravelBlocPort> _travel;
    Options _options;
    // Remembers the last message and error seen, so the same object has to persist across state
    // changes.
    travel_screens::StateMessages _messages;
    QStackedWidget *_stack;
    QWidget *_emptyHolder;
    // Null until an empty view exists, so emptyView() can return null; the same holds for the
    // summary below.
    QWidget *_empty = nullptr;
    bool _emptyBusy = false;
    QWidget *_listHolder;
    QWidget *_summary = nullptr;
    AppMotionEntityList<TravelReservation, QString> *_list = nullptr;
    AppButton *_add;
    travel_screens::DimLayer *_dim;
};

} // namespace vevuvi
