#pragma once

#include "core/shared/watch_handle.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_statistics.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

using FocusSessionsListener = std::function<void(const QList<FocusSession> &)>;
using FocusErrorListener = std::function<void(std::exception_ptr)>;

// The focus sessions of the active data scope. Lists are newest start first.
class FocusRepository {
public:
    virtual ~FocusRepository() = default;

    // The sessions that started within the bounds (both included; an absent one does not limit).
    virtual QList<FocusSession> getSessions(const std::optional<DateTime> &from = std::nullopt,
                                            const std::optional<DateTime> &to = std::nullopt) const = 0;
    // Every session at once, then again after each change of the box.
    virtual WatchHandle watchSessions(FocusSessionsListener onData, FocusErrorListener onError = {}) = 0;
    // CacheException when the stored value is not a record.
    virtual std::optional<FocusSession> getSession(const QString &id) const = 0;
    // The newest unfinished session.
    virtual std::optional<FocusSession> getActiveSession() const = 0;
    // Writes the session, then announces the change and, on its first completion, the completion.
    virtual QCoro::Task<FocusSession> saveSession(FocusSession session) = 0;
    virtual FocusStatistics getStatistics(const std::optional<DateTime> &from = std::nullopt,
                                          const std::optional<DateTime> &to = std::nullopt) const = 0;
};

} // namespace vevuvi
