#pragma once

#include <QProgressBar>

class QColor;

namespace vevuvi {

// A thin bar without text, `thickness` high: a share from 0 to 1 (kept in thousandths), or,
// made indeterminate, a running one with no share.
class AppLinearProgress : public QProgressBar {
    Q_OBJECT

public:
    static constexpr int steps = 1000;

    explicit AppLinearProgress(int thickness, QWidget *parent = nullptr);
    // A bar with no share: it runs until taken away.
    static AppLinearProgress *indeterminate(int thickness, QWidget *parent = nullptr);

    // The share, clamped to 0..1 and rounded to a thousandth.
    void setProgress(double share);
    // The filled part in `color` and the track in a lighter tone of it, ends rounded by `radius`.
    void setTint(const QColor &color, int radius = 3);
};

} // namespace vevuvi
