/*
 * A text-free progress bar on top of QProgressBar, which counts in whole numbers, so a fractional
 * share is scaled to steps before it is stored.
 */
#include "core/design_system/states/app_linear_progress.h"

#include <QColor>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppLinearProgress::AppLinearProgress(int thickness, QWidget *parent) : QProgressBar(parent)
{
    setRange(0, steps);
    setTextVisible(false);
    setFixedHeight(thickness);
}

AppLinearProgress *AppLinearProgress::indeterminate(int thickness, QWidget *parent)
{
    auto *bar = new AppLinearProgress(thickness, parent);
    // Replaces the constructor's 0 to 1000 range; Qt shows a bar whose minimum and maximum are
    // both 0 as busy.
    bar->setRange(0, 0);
    return bar;
}

void AppLinearProgress::setProgress(double share)
{
    // A share of 0.1236 becomes 123.6 and is stored as 124; 1.7 is clamped first and gives 1000.
    setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * steps)));
}

void AppLinearProgress::setTint(const QColor &color, int radius)
{
    setStyleSheet(u"QProgressBar { border: none; border-radius: %3px; background: %1; }"
                  u"QProgressBar::chunk { border-radius: %3px; background: %2; }"_s.arg(
                      color.lighter(170).name(QColor::HexArgb), color.name(QColor::HexArgb), QString::number(radius)));
}

} // namespace vevuvi
