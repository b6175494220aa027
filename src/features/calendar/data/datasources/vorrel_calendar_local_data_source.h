#pragma once

#include "features/calendar/data/datasources/calendar_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Events in vevuvi_calendar_events and accounts in vevuvi_external_calendar_accounts,
// through the store facade. Holds nothing else.
class VorrelCalendarLocalDataSource final : public CalendarLocalDataSource {
public:
    explicit VorrelCalendarLocalDataSource(std::shared_ptr<AppDatabase> database);

    QList<CalendarModel> getEvents() const override;
    WatchHandle watchEvents(ModelsListener onData, ErrorListener onError = {}) override;
    std::optional<CalendarModel> getEvent(const QString &id) const override;
    void putEvent(const CalendarModel &model) override;
    void deleteEvent(const QString &id) override;
    QList<CalendarModel> getAccounts() const override;
    void deleteAccount(const QString &id) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
