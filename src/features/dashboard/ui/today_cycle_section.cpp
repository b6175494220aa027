/*
 * Keeps a widget's inputs in a separately allocated struct, created before the constructor body
 * moves the first value in; setInputs() later replaces that value whole.
 */
#include "features/dashboard/ui/today_cycle_section.h"

namespace vevuvi {

struct TodayCycleSection::Private {
    TodayCycleSectionInputs inputs;
};

TodayCycleSection::TodayCycleSection(TodayCycleSectionInputs inputs, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->inputs = std::move(inputs);
}
TodayCycleSection::~TodayCycleSection() = default;

void TodayCycleSection::setInputs(TodayCycleSectionInputs inputs)
{
    d->inputs = std::move(inputs);
}

} // namespace vevuvi
