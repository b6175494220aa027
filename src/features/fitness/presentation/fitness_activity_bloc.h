#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class DeleteActivity;
class GetActivities;
class SaveActivity;
class UuidService;

enum class FitnessActivityStatus { initial, loading, ready, saving, failure };
enum class FitnessActivityLastAction { none, created, updated, deleted, undone };
enum class FitnessActivityUndoKind { removeCreated, restorePrevious, restoreDeleted };

// The change the undo action reverses: a create is deleted, an update or delete saved back.
struct FitnessActivityUndo {
    FitnessActivityUndoKind kind = FitnessActivityUndoKind::removeCreated;
    FitnessActivity activity;
    friend bool operator==(const FitnessActivityUndo &, const FitnessActivityUndo &) = default;
};

struct FitnessActivityState {
    FitnessActivityStatus status = FitnessActivityStatus::initial;
    QString userId;
    // Newest start first.
    QList<FitnessActivity> activities;
    FitnessActivityLastAction lastAction = FitnessActivityLastAction::none;
    std::optional<FitnessActivityUndo> undo;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    // Raised with each message to show once.
    int messageToken = 0;
    // The editor's request that last succeeded (it closes on it) or failed (it stays open).
    std::optional<QString> completedRequestId;
    std::optional<QString> failedRequestId;

    // The activities of the day's own calendar fields, in list order.
    QList<FitnessActivity> activitiesForDay(const DateTime &day) const;
    // Durations of the activities starting in [start, end).
    Duration durationInRange(const DateTime &start, const DateTime &end) const;
    // Distinct calendar days among the starts in [start, end).
    int activeDaysInRange(const DateTime &start, const DateTime &end) const;
    bool busy() const { return status == FitnessActivityStatus::loading || status == FitnessActivityStatus::saving; }

    friend bool operator==(const FitnessActivityState &, const FitnessActivityState &) = default;
};

// What the editor sends; title, label and note are trimmed by the machine.
struct FitnessActivityInput {
    FitnessActivityType type = FitnessActivityType::walking;
    std::optional<QString> title;
    std::optional<QString> customTypeLabel;
    DateTime startedAt;
    Duration duration{0};
    std::optional<double> distanceMeters;
    FitnessActivityIntensity intensity = FitnessActivityIntensity::notTracked;
    QString note;
};

struct FitnessActivityCreateRequested {
    FitnessActivityInput input;
    // The editor's own id, given back in completedRequestId or failedRequestId.
    QString requestId;
};
struct FitnessActivityUpdateRequested {
    QString id;
    FitnessActivityInput input;
    QString requestId;
};
struct FitnessActivityDeleteRequested {
    QString id;
};
struct FitnessActivityUndoRequested {};
struct FitnessActivityMessageConsumed {};

using FitnessActivityEvent =
    std::variant<FitnessActivityStarted, FitnessActivityCreateRequested, FitnessActivityUpdateRequested,
                 FitnessActivityDeleteRequested, FitnessActivityUndoRequested, FitnessActivityMessageConsumed>;

// The manual activity log: loads the user's activities, creates, edits and deletes them, keeps
// a one-step undo of the last successful change and one-shot messages. Handlers run side by side
// and read the state after each wait. A start during a save reloads the list and keeps the
// save's status, message and undo.
class FitnessActivityBloc final : public Bloc<FitnessActivityState, FitnessActivityEvent> {
    Q_OBJECT

public:
    using Event = FitnessActivityEvent;

    struct Dependencies {
        std::shared_ptr<GetActivities> getActivities;
        std::shared_ptr<SaveActivity> saveActivity;
        std::shared_ptr<DeleteActivity> deleteActivity;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<ClockService> clock;
    };
    explicit FitnessActivityBloc(Dependencies dependencies);

    // Throws ArgumentError naming duration (not above zero or beyond 24 hours), startedAt (more
    // than five minutes ahead) or distanceMeters (not finite or negative).
    static void validate(const FitnessActivityInput &input, const DateTime &now);

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> started(QString userId);
    QCoro::Task<> create(FitnessActivityCreateRequested request);
    QCoro::Task<> update(FitnessActivityUpdateRequested request);
    QCoro::Task<> remove(QString id);
    QCoro::Task<> undo();
    void emitSaving(bool clearUndo);
    // Reads the list again and shows it with the message.
    struct ReloadOutcome {
        FitnessActivityLastAction action;
        QString message;
        std::optional<FitnessActivityUndo> undo;
        std::optional<QString> requestId;
    };
    QCoro::Task<> reload(ReloadOutcome outcome);
    // Moves only the changed activity in the kept list: its stored form (none when `removed`)
    // takes the place a fresh read gives it; `listed` is the form the list may hold (none for
    // a new activity). Reads the whole list again when the user changed meanwhile or the
    // record cannot be read back.
    QCoro::Task<> patch(ReloadOutcome outcome, QString userId, QString id, bool removed,
                        std::optional<FitnessActivity> listed);
    // Shows the outcome on `state`; a new message token makes every outcome a new state.
    static void showDone(FitnessActivityState &state, ReloadOutcome outcome);
    void fail(const QString &message, std::optional<QString> requestId = std::nullopt);
    std::optional<FitnessActivity> find(const QString &id) const;

    Dependencies _d;
};

} // namespace vevuvi
