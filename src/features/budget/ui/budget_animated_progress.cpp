/*
 * Holds one animated number per position. setTargets() drops surplus numbers, retargets the
 * existing ones and creates those that are new, while their separate change signals are merged
 * into changed(), after which shown() gives the values to draw.
 */
#include "features/budget/ui/budget_animated_progress.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"

#include <chrono>

namespace vevuvi {

BudgetAnimatedValues::BudgetAnimatedValues(QWidget *context) : QObject(context), _context(context) {}

BudgetAnimatedValues::~BudgetAnimatedValues() = default;

void BudgetAnimatedValues::setTargets(const QList<double> &targets)
{
    while (_values.size() > targets.size())
        delete _values.takeLast();
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (i < _values.size()) {
            _values.at(i)->setTarget(targets.at(i));
            continue;
        }
        auto *value =
            new AppAnimatedDouble(targets.at(i), std::chrono::milliseconds(BudgetAnimatedProgress::durationMs),
                                  AppMotionCurves::standard(), _context);
        // Owned by this object from here on, so it is deleted with it even if the constructor set
        // another parent.
        value->setParent(this);
        connect(value, &AppAnimatedDouble::valueChanged, this, &BudgetAnimatedValues::changed);
        _values << value;
    }
    // Sent on every call, because dropping or adding a position alters shown() without any
    // valueChanged.
    Q_EMIT changed();
}

QList<double> BudgetAnimatedValues::targets() const
{
    QList<double> all;
    for (const AppAnimatedDouble *value : _values)
        all << value->target();
    return all;
}

QList<double> BudgetAnimatedValues::shown() const
{
    QList<double> all;
    for (const AppAnimatedDouble *value : _values)
        all << value->value();
    return all;
}

} // namespace vevuvi
