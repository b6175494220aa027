#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace vevuvi {

class AppCard;
class AppText;
class LifeColumnFlowLayout;
class LifeSparkPainter;

namespace life_chart {
class ChartHeader;
}

// One metric of the sparkline strip.
struct LifeSparkMetric {
    QString label;
    QString icon;
    QList<double> values;
    QList<bool> present;
    std::function<QString(double)> valueFormatter;
    QColor color;
    // Opens the metric's details; none makes the card inert.
    std::function<void()> onTap;
    bool startAtZero = false;
};

// A small card: the last recorded value, a sparkline over the buckets and how recent the value is.
class LifeSparkMetricCard : public QWidget {
    Q_OBJECT
public:
    explicit LifeSparkMetricCard(QWidget *parent = nullptr);
    void setMetric(LifeSparkMetric metric);
    const LifeSparkMetric &metric() const noexcept { return _metric; }

    QString valueText() const;
    QColor valueColor() const;
    QString caption() const;
    bool isTappable() const;
    std::optional<QString> semanticsLabel() const;
    // Runs the card's tap as a click would.
    void tap();
    LifeSparkPainter *painter() const noexcept { return _painter; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    LifeSparkMetric _metric;
    AppCard *_card;
    class Badge;
    Badge *_badge;
    AppText *_label;
    AppText *_value;
    LifeSparkPainter *_painter;
    AppText *_caption;
    QWidget *_open;
    AppText *_openText;
    QWidget *_chevron;
};

// The metrics as a row of cards that wraps: up to 5 columns from 1320 pixels of the given width,
// 4 from 1040, 3 from 720, 2 from 330, else 1.
class LifeSparklineStrip : public QWidget {
    Q_OBJECT
public:
    explicit LifeSparklineStrip(QWidget *parent = nullptr);
    void setMetrics(QList<LifeSparkMetric> metrics);
    QList<LifeSparkMetricCard *> cards() const { return _cards; }
    static int columnsFor(int width, int count);
    int columnsAt(int width) const;

private:
    LifeColumnFlowLayout *_flow;
    QList<LifeSparkMetricCard *> _cards;
};

// How the recorded protein, fat and carbohydrate of a range split the food energy.
class LifeMacroCompositionCard : public QWidget {
    Q_OBJECT
public:
    explicit LifeMacroCompositionCard(QWidget *parent = nullptr);
    void setData(double proteinGrams, double fatGrams, double carbohydrateGrams, bool hasData);

    // Protein, fat and carbohydrate: each share × 1000, rounded, at least 1.
    static std::array<int, 3> weights(double proteinGrams, double fatGrams, double carbohydrateGrams);
    std::array<int, 3> weights() const { return weights(_protein, _fat, _carbohydrate); }
    life_chart::ChartHeader *header() const noexcept { return _header; }
    QStringList legendTexts() const;
    // The opacity each legend moves to.
    QList<double> legendOpacities() const;
    QList<QColor> segmentColors() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    double _protein = 0;
    double _fat = 0;
    double _carbohydrate = 0;
    bool _hasData = false;
    life_chart::ChartHeader *_header;
    class Bar;
    Bar *_bar;
    class Legend;
    QList<Legend *> _legends;
};

} // namespace vevuvi
