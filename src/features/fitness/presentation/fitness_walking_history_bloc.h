#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/walking_session.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class DeleteWalkingSession;
class GetWalkingSessions;

enum class FitnessWalkingHistoryStatus { initial, loading, ready, failure };

struct FitnessWalkingHistoryState {
    FitnessWalkingHistoryStatus status = FitnessWalkingHistoryStatus::initial;
    QString userId;
    // Newest start first, as the store gives them.
    QList<WalkingSession> sessions;
    std::optional<QString> deletingSessionId;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    // Raised with every new message or error.
    int messageToken = 0;

    bool holds(const QString &sessionId) const;
};

struct FitnessWalkingHistoryStarted {
    QString userId;
};
struct FitnessWalkingHistoryRefreshRequested {};
struct FitnessWalkingHistoryDeleteRequested {
    QString sessionId;
};
struct FitnessWalkingHistoryMessageConsumed {};

using FitnessWalkingHistoryEvent =
    std::variant<FitnessWalkingHistoryStarted, FitnessWalkingHistoryRefreshRequested,
                 FitnessWalkingHistoryDeleteRequested, FitnessWalkingHistoryMessageConsumed>;

// The user's saved walks: loads, reloads keeping the list, deletes one walk at a time. Every
// failure becomes a Persian message; the shown list is never emptied by one.
class FitnessWalkingHistoryBloc final : public Bloc<FitnessWalkingHistoryState, FitnessWalkingHistoryEvent> {
    Q_OBJECT

public:
    using Event = FitnessWalkingHistoryEvent;

    FitnessWalkingHistoryBloc(std::shared_ptr<DeleteWalkingSession> deleteSession,
                              std::shared_ptr<GetWalkingSessions> getSessions);

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> load(bool keepContent);
    QCoro::Task<> remove(QString sessionId);

    std::shared_ptr<DeleteWalkingSession> _delete;
    std::shared_ptr<GetWalkingSessions> _get;
};

} // namespace vevuvi
