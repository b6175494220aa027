/*
 * Holds one set of inputs for a widget behind a private struct; the constructor fills it, and each
 * setInputs() call moves a complete new set over it.
 */
#include "features/dashboard/ui/today_fitness_section.h"

namespace vevuvi {

struct TodayFitnessSection::Private {
    TodayFitnessSectionInputs inputs;
};

TodayFitnessSection::TodayFitnessSection(TodayFitnessSectionInputs inputs, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->inputs = std::move(inputs);
}
TodayFitnessSection::~TodayFitnessSection() = default;

void TodayFitnessSection::setInputs(TodayFitnessSectionInputs inputs)
{
    d->inputs = std::move(inputs);
}

} // namespace vevuvi
