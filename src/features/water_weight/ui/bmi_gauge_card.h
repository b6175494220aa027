#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppAnimatedDouble;
class AppIconButton;
class AppText;

// One segment of the body-mass scale.
struct BmiRange {
    QString label;
    QString rangeText;
    double lower = 0;
    double upper = 0;
    // Its part of the bar: round((upper − lower) × 10).
    int share = 0;
};

namespace bmi_gauge {

// Below, within (18.5 counts) and above (from 25) the general range; the scale runs 15 … 40.
const QList<BmiRange> &ranges();
QString statusText(double bmi);
// (index clamped to 15 … 40 − 15) ÷ 25.
double fraction(double bmi);
// The marker's centre on a gauge of the width: fraction × width within 9 … width − 9.
double markerCentre(double bmi, double width);
// "شاخص توده بدنی 22.5. در محدوده عمومی" with ASCII digits.
QString semanticLabel(double bmi);
// The range text under a band as shown: Persian digits and the Persian decimal separator.
QString shownRangeText(const BmiRange &range);

} // namespace bmi_gauge

// The scale's bar, its marker (sliding over 330 ms) and the label row under each segment.
class BmiRangeGauge final : public QWidget {
    Q_OBJECT

public:
    explicit BmiRangeGauge(QWidget *parent = nullptr);
    void setIndex(double bmi);
    // Where the marker stands now, as the painting puts it.
    double shownCentre() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> segmentColors() const;

    AppAnimatedDouble *_fraction;
    bool _shownBefore = false;
};

// The body-mass index on its scale, or a prompt for the height while there is none.
class BmiGaugeCard final : public QWidget {
    Q_OBJECT

public:
    explicit BmiGaugeCard(std::function<void()> setHeight, QWidget *parent = nullptr);

    void setBmi(std::optional<double> bmi);
    bool showsPrompt() const;
    AppIconButton *heightButton() const noexcept { return _heightButton; }
    AppText *valueText() const noexcept { return _value; }
    AppText *statusLabel() const noexcept { return _status; }
    BmiRangeGauge *gauge() const noexcept { return _gauge; }

private:
    QWidget *_prompt;
    QWidget *_content;
    AppIconButton *_heightButton;
    AppText *_value;
    AppText *_status;
    BmiRangeGauge *_gauge;
    AppAnimatedDouble *_shown;
    bool _shownBefore = false;
};

} // namespace vevuvi
