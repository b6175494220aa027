#pragma once

#include "features/weight/domain/weight_entry_draft.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// The weight entry sheet quick add opens, from the container; without one registered the
// placeholder sheet stands in.
class WeightEntryPresenter {
public:
    virtual ~WeightEntryPresenter() = default;
    // The entered weight, or none when the sheet is closed.
    virtual QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit unit) = 0;
};

// The stand-in: a placeholder sheet ("ثبت وزن") that closes with nothing.
std::shared_ptr<WeightEntryPresenter> makePlaceholderWeightEntryPresenter();
class ClockService;
// The weight entry sheet, starting at the clock's time.
std::shared_ptr<WeightEntryPresenter> makeWeightEntrySheetPresenter(std::shared_ptr<ClockService> clock);

} // namespace vevuvi
