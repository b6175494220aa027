#pragma once

#include "core/database/model_box.h"
#include "features/calendar/data/datasources/calendar_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Events in vevuvi_calendar_events and accounts in vevuvi_external_calendar_accounts,
// through kept model boxes whose watchers hear of every store event of the box. Events
// of up to a day are kept by start for range reads; the others apart.
class VorrelCalendarLocalDataSource final : public CalendarLocalDataSource {
public:
    explicit VorrelCalendarLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelCalendarLocalDataSource() override;

    QList<CalendarModel> getEvents() const override;
    QList<CalendarModel> getEventsNear(const DateTime &from, const DateTime &to) const override;
    WatchHandle watchEvents(ModelsListener onData, ErrorListener onError = {}) override;
    WatchHandle watchEventChanges(std::function<void()> onChange, ErrorListener onError = {}) override;
    WatchHandle watchEventEdits(std::function<void()> onReset, EventChangeListener onChange,
                                ErrorListener onError = {}) override;
    // In key order.
    void
    forEachEventNear(const DateTime &from, const DateTime &to,
                     const std::function<void(const QString &key, const CalendarModel &model)> &visit) const override;
    std::optional<CalendarModel> getEvent(const QString &id) const override;
    void putEvent(const CalendarModel &model) override;
    void deleteEvent(const QString &id) override;
    QList<CalendarModel> getAccounts() const override;
    void deleteAccount(const QString &id) override;

private:
    std::unique_ptr<ModelBox<CalendarModel>> _events;
    std::unique_ptr<ModelBox<CalendarModel>> _accounts;
    int _byStart = 0;
    int _unplaced = 0;
};

} // namespace vevuvi
