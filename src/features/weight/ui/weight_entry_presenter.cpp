/*
 * Provides two interchangeable ways to ask for a weight, one backed by the real entry sheet and
 * one by a placeholder that answers none. Callers reach either through the factory functions at
 * the end and see the shared interface alone.
 */
#include "features/weight/ui/weight_entry_presenter.h"

#include "core/shared/clock_service.h"
#include "core/shell_contracts/placeholder_sheet.h"
#include "features/weight/ui/sheets/weight_sheets.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class PlaceholderWeightEntry final : public WeightEntryPresenter {
public:
    QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit) override
    {
        QCoro::Task<void> shown = showPlaceholderSheet(context, u"ثبت وزن"_s, u"بستن"_s);
        // Waits for the placeholder's task to finish, so the none is returned after it and not
        // while it is still running.
        co_await shown;
        co_return std::nullopt;
    }
};

class WeightEntrySheetPresenter final : public WeightEntryPresenter {
public:
    explicit WeightEntrySheetPresenter(std::shared_ptr<ClockService> clock) : _clock(std::move(clock)) {}

    QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit unit) override
    {
        // No existing entry is passed, so the sheet starts a new weigh-in. The clock is read on
        // each call, not when the presenter is made.
        QCoro::Task<std::optional<WeightEntryDraft>> shown =
            WeightEntrySheet::show(context, unit, std::nullopt, _clock->now());
        co_return co_await std::move(shown);
    }

private:
    std::shared_ptr<ClockService> _clock;
};

} // namespace

std::shared_ptr<WeightEntryPresenter> makeWeightEntrySheetPresenter(std::shared_ptr<ClockService> clock)
{
    return std::make_shared<WeightEntrySheetPresenter>(std::move(clock));
}

std::shared_ptr<WeightEntryPresenter> makePlaceholderWeightEntryPresenter()
{
    return std::make_shared<PlaceholderWeightEntry>();
}

} // namespace vevuvi
