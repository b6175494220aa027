#pragma once

#include <QString>

class QWidget;

namespace vevuvi {

// The frame every step page shares: the optional app bar, then the progress header and the
// content in a column at most `maxWidth` wide, padded 14 × 10, revealed the first time its key
// is shown in the motion session.
QWidget *onboardingPageFrame(QWidget *header, QWidget *content, double maxWidth, const QString &revealKey,
                             QWidget *topBar = nullptr);

} // namespace vevuvi
