#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/analytics/fitness_history.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <memory>
#include <optional>

namespace vevuvi {

enum class FitnessHistoryStatus { initial, loading, ready, failure };

struct FitnessHistoryState {
    FitnessHistoryStatus status = FitnessHistoryStatus::initial;
    QString userId;
    FitnessTimeRange range = FitnessTimeRange::ninetyDays;
    // Newest day first.
    QList<FitnessHistoryDay> days;
    std::optional<QString> errorMessage;
    friend bool operator==(const FitnessHistoryState &, const FitnessHistoryState &) = default;
};

// Moves the timeline to another range; ignored for the range shown or without a user.
struct FitnessHistoryRangeChanged {
    FitnessTimeRange range;
};

using FitnessHistoryEvent = std::variant<FitnessHistoryStarted, FitnessHistoryRangeChanged, FitnessHistoryRefreshed>;

// The fitness timeline of a range. A range change empties the days while it loads, a refresh
// keeps them (and keeps them after a failure). A load started later supersedes an earlier one,
// whose result is dropped.
class FitnessHistoryBloc final : public Bloc<FitnessHistoryState, FitnessHistoryEvent> {
    Q_OBJECT

public:
    using Event = FitnessHistoryEvent;
    explicit FitnessHistoryBloc(std::shared_ptr<GetFitnessHistory> getHistory);

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> load(bool keepData);

    std::shared_ptr<GetFitnessHistory> _getHistory;
    quint64 _generation = 0;
};

} // namespace vevuvi
