/*
 * Declares the repository that answers session queries from a local source, using the clock for
 * times a record leaves open, and reports saves through the dispatcher.
 */
#pragma once

#include "features/focus_timer/data/datasources/focus_local_data_source.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <memory>

namespace vevuvi {

// Forward declarations are enough here, as the class only holds shared pointers to them.
class ClockService;
class EventDispatcher;

class FocusRepositoryImpl final : public FocusRepository {
public:
    FocusRepositoryImpl(std::shared_ptr<FocusLocalDataSource> local, std::shared_ptr<FocusRemoteDataSource> remote,
                        std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ClockService> clock);

    QList<FocusSession> getSessions(const std::optional<DateTime> &from = std::nullopt,
                                    const std::optional<DateTime> &to = std::nullopt) const override;
    WatchHandle watchSessions(FocusSessionsListener onData, FocusErrorListener onError = {}) override;
    std::optional<FocusSession> getSession(const QString &id) const override;
    std::optional<FocusSession> getActiveSession() const override;
    // Finishes only after the dispatched events were awaited, though the record is stored before
    // the first of them.
    QCoro::Task<FocusSession> saveSession(FocusSession session) override;
    FocusStatistics getStatistics(const std::optional<DateTime> &from = std::nullopt,
                                  const std::optional<DateTime> &to = std::nullopt) const override;

private:
    std::shared_ptr<FocusLocalDataSource> _local;
    std::shared_ptr<FocusRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
    // Gives the moment for missing starts and open pauses, and today's date for the streak.
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
