#include "features/weight/ui/weight_entry_presenter.h"

#include "core/shell_contracts/placeholder_sheet.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class PlaceholderWeightEntry final : public WeightEntryPresenter {
public:
    QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit) override
    {
        QCoro::Task<void> shown = showPlaceholderSheet(context, u"ثبت وزن"_s, u"بستن"_s);
        co_await shown;
        co_return std::nullopt;
    }
};

} // namespace

std::shared_ptr<WeightEntryPresenter> makePlaceholderWeightEntryPresenter()
{
    return std::make_shared<PlaceholderWeightEntry>();
}

} // namespace vevuvi
