#pragma once

#include "core/shared/coalescing_runner.h"
#include "features/calendar/presentation/partner/calendar_partner_state.h"
#include "features/partner/presentation/partner_feature_cubit.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PartnerSharingRepository;
class TimerSource;

// How a shared-event change ended: whether it ran at all (it is refused while loading or
// saving) and, when its server call failed, the Persian error text.
using CalendarPartnerOutcome = PartnerChangeOutcome;

// The partner side of the calendar for the shown range: shared events, one's own calendar items
// with their decisions and the partner's shared calendar items. One load at a time; a range
// asked for during a load is remembered (the latest one) and loaded once after it. Changes run
// as saving, the server call, a silent reload after any running load, then ready with a
// one-shot notice or error. Nothing here throws server or network failures.
class CalendarPartnerCubit final : public PartnerFeatureCubit<CalendarPartnerState> {
    Q_OBJECT

public:
    CalendarPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                         std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                         std::shared_ptr<PartnerSharingRepository> sharing,
                         std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers);
    ~CalendarPartnerCubit() override;

    // From `start` (inclusive) to `end` (exclusive). Silent: no loading state, and a failure
    // while ready keeps what is shown.
    QCoro::Task<void> loadRange(DateTime start, DateTime end, bool silent = false);
    // Creates the live refresh on the first call; every call (re)starts it.
    void startAutoRefresh();

    QCoro::Task<CalendarPartnerOutcome> createSharedEvent(QString title, QString description, DateTime startsAt,
                                                          DateTime endsAt, bool isAllDay,
                                                          std::optional<QString> location);
    QCoro::Task<CalendarPartnerOutcome> updateSharedEvent(PartnerSharedEvent event, QString title, QString description,
                                                          DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                          std::optional<QString> location);
    QCoro::Task<CalendarPartnerOutcome> deleteSharedEvent(PartnerSharedEvent event);

    // The Persian text of a failure.
    static QString errorMessageOf(const std::exception_ptr &error);

protected:
    void onClose() override;

private:
    struct PendingRange {
        DateTime start;
        DateTime end;
        bool silent = true;
    };

    QCoro::Task<void> runLoad(DateTime start, DateTime end, bool silent);
    // Waits for a running load (and its follow-up), then loads the range silently once more.
    QCoro::Task<void> reloadAfterChange() override;
    static QCoro::Task<void> refreshUnlessBusy(QPointer<CalendarPartnerCubit> self);

    std::shared_ptr<PartnerRepository> _partners;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<PartnerSharingRepository> _sharing;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
    // One load at a time; the latest range asked for during a load is loaded after it, and the
    // running load counts as ending after that.
    CoalescingRunner<PendingRange> _loads;
};

} // namespace vevuvi
