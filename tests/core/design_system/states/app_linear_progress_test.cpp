/*
 * Checks the progress bar's stored value, its busy form and its painted colours. A share is given
 * as a fraction and read back through the ordinary progress bar range, while the tint is judged
 * from pixels of a grabbed image.
 */
#include "core/design_system/states/app_linear_progress.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vevuvi {
namespace {

TEST(AppLinearProgress, Share_IsClampedAndKeptInThousandths)
{
    AppLinearProgress bar(6);
    EXPECT_EQ(bar.height(), 6);
    EXPECT_FALSE(bar.isTextVisible());
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), AppLinearProgress::steps);
    // Out-of-range shares stop at the ends. Others are rounded to the nearest thousandth: 0.3336
    // becomes 333.6 and then 334, while 0.0004 becomes 0.4 and then 0.
    const struct {
        double share;
        int value;
    } cases[] = {{0.0, 0}, {0.25, 250}, {0.3336, 334}, {1.0, 1000}, {1.7, 1000}, {-0.2, 0}, {0.0004, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.share);
        bar.setProgress(c.share);
        EXPECT_EQ(bar.value(), c.value);
    }
}

TEST(AppLinearProgress, Indeterminate_HasNoShare)
{
    std::unique_ptr<AppLinearProgress> bar(AppLinearProgress::indeterminate(3));
    EXPECT_EQ(bar->minimum(), 0);
    // A range from 0 to 0 is how a QProgressBar is told to show a busy state.
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->height(), 3);
    EXPECT_FALSE(bar->isTextVisible());
}

// The tinted bar fills from the start side (the right in a right-to-left window) in the tint and
// leaves the rest in the lighter track.
TEST(AppLinearProgress, Tint_FillsTheShareFromTheStartSide)
{
    const QColor tint(200, 30, 30);
    AppLinearProgress bar(6);
    bar.setLayoutDirection(Qt::RightToLeft);
    bar.setTint(tint);
    bar.setProgress(0.5);
    bar.resize(200, 6);
    bar.show();
    QApplication::processEvents();
    const QImage image = bar.grab().toImage();
    const int y = image.height() / 2;
    // Positions come from the grabbed image's own size, which may differ from the widget's on a
    // scaled display. At one half, the right half is filled, so three quarters lies in the fill
    // and one quarter in the track.
    const QColor start = image.pixelColor(int(image.width() * 0.75), y);
    const QColor end = image.pixelColor(int(image.width() * 0.25), y);
    EXPECT_EQ(start.rgb(), tint.rgb());
    EXPECT_EQ(end.rgb(), tint.lighter(170).rgb());
}

} // namespace
} // namespace vevuvi
