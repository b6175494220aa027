/*
 * Gives calendar tests a repository over a started store, with the Google and Outlook adapters as
 * its ports, and a counting port for tests that build a repository of their own. Accounts are put
 * into the store directly.
 */
#pragma once

#include "features/calendar/calendar_samples.h"
#include "features/calendar/data/adapters/google_calendar_adapter.h"
#include "features/calendar/data/adapters/outlook_calendar_adapter.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "support/store_scope_fixture.h"

#include <memory>

namespace vevuvi::testing {

// A port that counts its calls and fails like the unconfigured ones.
class CountingPort final : public ExternalCalendarPort {
public:
    explicit CountingPort(ExternalCalendarProvider provider) : _provider(provider) {}
    int calls = 0;
    ExternalCalendarProvider provider() const override { return _provider; }
    QCoro::Task<CalendarSyncResult> sync(ExternalCalendarAccount) override
    {
        // The account is not looked at. The count tells which port was reached, and the one
        // imported event shows that its result came back.
        ++calls;
        co_return CalendarSyncResult{.importedEvents = 1};
    }

private:
    ExternalCalendarProvider _provider;
};

// The calendar repository over a started store in a temporary folder.
class CalendarFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Time stands still unless a test moves it, so events placed by the clock have predictable
        // times.
        clock->setAutoAdvance(Duration(0));
        local = std::make_shared<VorrelCalendarLocalDataSource>(database);
        repository = std::make_shared<CalendarRepositoryImpl>(
            local,
            std::vector<std::shared_ptr<ExternalCalendarPort>>{std::make_shared<GoogleCalendarAdapter>(),
                                                               std::make_shared<OutlookCalendarAdapter>()},
            clock);
    }

    // The record goes straight to the box under its own id. It holds just the id and the provider,
    // so the mapper's defaults fill the other fields.
    void putAccount(const QString &id, const QString &provider)
    {
        database->put(u"vevuvi_external_calendar_accounts"_s, Value(id),
                      Value(ValueMap{{Value(u"id"_s), Value(id)}, {Value(u"provider"_s), Value(provider)}}));
    }

    // Kept apart from the repository so that a test can build a second repository over the same
    // data.
    std::shared_ptr<VorrelCalendarLocalDataSource> local;
    std::shared_ptr<CalendarRepositoryImpl> repository;
};

} // namespace vevuvi::testing
