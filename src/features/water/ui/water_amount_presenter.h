#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// The water amount sheet quick add opens, from the container; without one registered the
// placeholder sheet stands in.
class WaterAmountPresenter {
public:
    virtual ~WaterAmountPresenter() = default;
    // Millilitres, or none when the sheet is closed.
    virtual QCoro::Task<std::optional<double>> show(QWidget *context) = 0;
};

// The stand-in: a placeholder sheet ("ثبت آب") that closes with nothing.
std::shared_ptr<WaterAmountPresenter> makePlaceholderWaterAmountPresenter();
// The water amount sheet.
std::shared_ptr<WaterAmountPresenter> makeWaterAmountSheetPresenter();

} // namespace vevuvi
