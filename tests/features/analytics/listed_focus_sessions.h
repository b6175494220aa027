/*
 * Answers reads of focus sessions from a public list, so a test decides exactly what a report or a
 * machine sees. add() appends a session, and getSessions() filters and sorts a fresh copy on each
 * call. Once failure is set, getSessions() throws it until it is cleared. Adding does not tell the
 * watchers: they hear of a change when the test calls announce(), which hands them the whole list,
 * unsorted.
 */
#pragma once

#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <QMap>

#include <stdexcept>

namespace vevuvi::testing {

// Focus sessions from a list, read as the focus store reads them: by start within the bounds,
// newest first. Writing is not part of it.
class ListedFocusSessions final : public FocusRepository {
public:
    QList<FocusSession> getSessions(const std::optional<DateTime> &from = std::nullopt,
                                    const std::optional<DateTime> &to = std::nullopt) const override
    {
        // Counted before the failure check, so reads that throw count too.
        ++reads;
        if (failure)
            std::rethrow_exception(failure);
        QList<FocusSession> found;
        for (const FocusSession &session : sessions) {
            // Both bounds are inclusive: a session that starts exactly at from or to is returned.
            if ((from && session.startedAt.isBefore(*from)) || (to && session.startedAt.isAfter(*to)))
                continue;
            found.append(session);
        }
        // The swapped arguments put the newest first, and the stable sort keeps sessions with
        // equal starts in the order they were added.
        std::stable_sort(found.begin(), found.end(), [](const FocusSession &a, const FocusSession &b) {
            return b.startedAt.isBefore(a.startedAt);
        });
        return found;
    }
    // Kept until the handle goes; called only by announce().
    WatchHandle watchSessions(FocusSessionsListener onData, FocusErrorListener) override
    {
        // Keys only count up, so a handle released late cannot remove a newer listener.
        const int key = ++_nextListener;
        _listeners.insert(key, std::move(onData));
        return WatchHandle([this, key] { _listeners.remove(key); });
    }
    // Tells the watchers that the sessions changed.
    void announce()
    {
        // A copy, since a listener may drop its handle or start another watch while being called,
        // which changes the map.
        const QList<FocusSessionsListener> listeners = _listeners.values();
        for (const FocusSessionsListener &listener : listeners)
            listener(sessions);
    }
    qsizetype watcherCount() const { return _listeners.size(); }
    std::optional<FocusSession> getSession(const QString &) const override { return std::nullopt; }
    std::optional<FocusSession> getActiveSession() const override { return std::nullopt; }
    QCoro::Task<FocusSession> saveSession(FocusSession) override { throw std::logic_error("not written here"); }
    FocusStatistics getStatistics(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        return {};
    }

    void add(const DateTime &startedAt, Duration actual, FocusSessionStatus status = FocusSessionStatus::completed)
    {
        FocusSession session;
        // Numbered by list size, s1 then s2, so ids stay unique as long as nothing is taken out of
        // the list.
        session.id = QStringLiteral("s%1").arg(sessions.size() + 1);
        session.startedAt = startedAt;
        session.actualDuration = actual;
        session.status = status;
        sessions.append(session);
    }

    QList<FocusSession> sessions;
    std::exception_ptr failure;
    mutable int reads = 0;

private:
    QMap<int, FocusSessionsListener> _listeners;
    int _nextListener = 0;
};

} // namespace vevuvi::testing
