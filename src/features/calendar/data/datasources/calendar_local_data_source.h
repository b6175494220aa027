#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/watch_handle.h"
#include "features/calendar/data/models/calendar_model.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The calendar's event and external-account records of the active data scope. Errors of
// the store pass through.
class CalendarLocalDataSource {
public:
    using ModelsListener = std::function<void(const QList<CalendarModel> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~CalendarLocalDataSource() = default;

    // Every stored map of the events box, in the store's order; other values are passed over.
    virtual QList<CalendarModel> getEvents() const = 0;
    // getEvents() at once, inside this call, and after each change of the box, until the
    // watch is cancelled; a failing read goes to `onError` and ends the watch.
    [[nodiscard]] virtual WatchHandle watchEvents(ModelsListener onData, ErrorListener onError = {}) = 0;
    // watchEvents() for a reader that reads what it needs itself: `onChange` alone, so a
    // change costs no list of every event.
    [[nodiscard]] virtual WatchHandle watchEventChanges(std::function<void()> onChange, ErrorListener onError = {})
    {
        return watchEvents([onChange = std::move(onChange)](const QList<CalendarModel> &) { onChange(); },
                           std::move(onError));
    }
    // One event record changed: the key and the record it holds now, or nullptr when the key
    // holds none any more.
    using EventChangeListener = std::function<void(const QString &key, const CalendarModel *model)>;
    // watchEventChanges() for a reader that keeps the records it read: `onReset` at once and
    // whenever everything must be read again (a clear, a scope switch, a change this source
    // cannot name), `onChange` alone for a change of one record. By default every change is
    // a reset.
    [[nodiscard]] virtual WatchHandle watchEventEdits(std::function<void()> onReset, EventChangeListener onChange,
                                                      ErrorListener onError = {})
    {
        (void)onChange;
        return watchEventChanges(std::move(onReset), std::move(onError));
    }
    // getEventsNear() one record at a time with its key, without a list; `visit` must not
    // write.
    virtual void
    forEachEventNear(const DateTime &from, const DateTime &to,
                     const std::function<void(const QString &key, const CalendarModel &model)> &visit) const
    {
        for (const CalendarModel &model : getEventsNear(from, to))
            visit(model.id(), model);
    }
    // The event records that may overlap [from, to), in the store's order: at least every
    // one whose time span does, and every one whose span depends on the clock or that maps
    // to no event. Every event record by default.
    virtual QList<CalendarModel> getEventsNear(const DateTime &from, const DateTime &to) const
    {
        (void)from;
        (void)to;
        return getEvents();
    }
    // None when absent or not a map.
    virtual std::optional<CalendarModel> getEvent(const QString &id) const = 0;
    virtual void putEvent(const CalendarModel &model) = 0;
    virtual void deleteEvent(const QString &id) = 0;
    virtual QList<CalendarModel> getAccounts() const = 0;
    virtual void deleteAccount(const QString &id) = 0;
};

} // namespace vevuvi
