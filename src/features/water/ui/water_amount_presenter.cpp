/*
 * Offers two interchangeable ways to ask for a water amount behind one interface, so a caller can
 * await show() without knowing which it holds. One forwards to the real sheet, the other never
 * yields an amount.
 */
#include "features/water/ui/water_amount_presenter.h"

#include "core/shell_contracts/placeholder_sheet.h"
#include "features/water/ui/sheets/water_sheets.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class PlaceholderWaterAmount final : public WaterAmountPresenter {
public:
    QCoro::Task<std::optional<double>> show(QWidget *context) override
    {
        QCoro::Task<void> shown = showPlaceholderSheet(context, u"ثبت آب"_s, u"بستن ثبت آب"_s);
        // Awaited first, so the caller resumes only when the placeholder's task has ended.
        co_await shown;
        // To the caller this looks the same as a dismissed sheet.
        co_return std::nullopt;
    }
};

class WaterAmountSheetPresenter final : public WaterAmountPresenter {
public:
    QCoro::Task<std::optional<double>> show(QWidget *context) override
    {
        QCoro::Task<std::optional<double>> shown = WaterAmountSheet::show(context);
        co_return co_await std::move(shown);
    }
};

} // namespace

std::shared_ptr<WaterAmountPresenter> makeWaterAmountSheetPresenter()
{
    return std::make_shared<WaterAmountSheetPresenter>();
}

std::shared_ptr<WaterAmountPresenter> makePlaceholderWaterAmountPresenter()
{
    return std::make_shared<PlaceholderWaterAmount>();
}

} // namespace vevuvi
