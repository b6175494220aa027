#pragma once

#include "core/shared/state_machine.h"
#include "features/nightly_review/presentation/nightly_review_event.h"
#include "features/nightly_review/presentation/nightly_review_state.h"

#include <memory>

namespace vevuvi {

class ClockService;
class GenerateCoachingMessage;
class GetUnfinishedTasks;
class NightlyReviewRepository;
class SubmitNightlyReview;

// The evening review of one day: loads the day's unfinished tasks and stored review, keeps the
// edits, submits and loads the history. Handlers run side by side; every emission starts
// from the state at that moment.
class NightlyReviewBloc final : public Bloc<NightlyReviewState, NightlyReviewEvent> {
    Q_OBJECT

public:
    using Event = NightlyReviewEvent;

    struct Dependencies {
        std::shared_ptr<GetUnfinishedTasks> getUnfinishedTasks;
        std::shared_ptr<SubmitNightlyReview> submitNightlyReview;
        std::shared_ptr<GenerateCoachingMessage> generateCoachingMessage;
        std::shared_ptr<NightlyReviewRepository> repository;
        std::shared_ptr<ClockService> clock;
    };

    explicit NightlyReviewBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(NightlyReviewEvent event) override;

private:
    QCoro::Task<> started(NightlyReviewStarted event);
    QCoro::Task<> submitRequested();
    QCoro::Task<> historyRequested();
    void edit(const std::function<void(NightlyReviewState &)> &change);
    void fail();

    Dependencies _d;
};

} // namespace vevuvi
