#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVariantAnimation;

namespace vevuvi {

class AppCard;
class AppIconView;
class AppText;
class LifeBarPainter;
class LifeLinePainter;

// The chrome the chart cards share.
namespace life_chart {

// A filled circle 8 pixels across.
class LegendDot : public QWidget {
    Q_OBJECT
public:
    explicit LegendDot(QColor color, QWidget *parent = nullptr);
    void setColor(QColor color);
    QSize sizeHint() const override { return QSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

// A legend dot and its label in small text.
class ChartLegend : public QWidget {
    Q_OBJECT
public:
    ChartLegend(QColor color, const QString &label, QWidget *parent = nullptr);
    QString label() const;
    void setBoldMuted(bool on);

private:
    AppText *_label;
};

// A 42 × 42 icon badge, the bold title over the muted subtitle, and the summary pill at the end;
// an empty pill is muted and shown at 0.58.
class ChartHeader : public QWidget {
    Q_OBJECT
public:
    explicit ChartHeader(QWidget *parent = nullptr);
    ~ChartHeader() override;
    void setContent(const QString &title, const QString &subtitle, QColor color, const QString &icon);
    void setSummary(const QString &summary, bool isEmpty);
    QString title() const;
    QString summary() const;
    bool isEmpty() const noexcept { return _isEmpty; }
    // The pill's opacity now, and where it moves to.
    double pillOpacity() const;
    double pillTargetOpacity() const noexcept { return _isEmpty ? 0.58 : 1.0; }

private:
    class Pill;
    class IconBadge;
    IconBadge *_badge;
    AppText *_title;
    AppText *_subtitle;
    Pill *_pill;
    QGraphicsOpacityEffect *_pillOpacity;
    QVariantAnimation *_pillFade;
    QColor _color;
    QColor _shownColor;
    bool _isEmpty = false;
    bool _hasSummary = false;
};

// The floating box over a chart: one extra-bold title line and small muted lines.
class ChartHoverTooltip : public QWidget {
    Q_OBJECT
public:
    explicit ChartHoverTooltip(QWidget *parent = nullptr);
    void setContent(const QString &title, const QStringList &lines, QColor accent);
    QString title() const;
    QStringList lines() const;
    QColor accent() const noexcept { return _accent; }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *_title;
    QList<AppText *> _lines;
    QColor _accent;
};

// One row of equal cells, one label each in the reading direction, centred and clipped; at 9
// pixels when there are more than 16.
class ChartLabels : public QWidget {
    Q_OBJECT
public:
    explicit ChartLabels(QWidget *parent = nullptr);
    void setLabels(const QStringList &labels);
    const QStringList &labels() const noexcept { return _labels; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QStringList _labels;
};

class ChartArea;

} // namespace life_chart

// What both chart cards share: header, legend, the chart area with hover and touch inspection
// and the tooltip, the label row and the footer. The selection, hover position and entry
// animation reset only when the bucket contents change.
class LifeChartCardBase : public QWidget {
    Q_OBJECT
public:
    ~LifeChartCardBase() override;

    std::optional<int> selectedIndex() const noexcept { return _selectedIndex; }
    std::optional<QPointF> hoverPosition() const noexcept { return _hoverPosition; }
    bool hasAnimated() const noexcept { return _hasAnimated; }
    double progress() const noexcept { return _progress; }

    life_chart::ChartHeader *header() const noexcept { return _header; }
    QWidget *legendRow() const noexcept { return _legendRow; }
    QWidget *chartArea() const;
    life_chart::ChartHoverTooltip *tooltip() const noexcept { return _tooltip; }
    life_chart::ChartLabels *labelRow() const noexcept { return _labels; }
    QString footerText() const;
    QColor footerColor() const;
    AppCard *card() const noexcept { return _card; }

    // Maps a pointer position in the chart area to a bucket (equal slots over the width).
    void selectFromPosition(QPointF position, bool rightToLeft, double width);
    void clearHover();

protected:
    explicit LifeChartCardBase(QWidget *parent = nullptr);

    // What the subclass knows about its buckets.
    virtual int bucketCount() const = 0;
    virtual void updatePainter() = 0;
    virtual void refreshTexts() = 0;
    virtual QWidget *painterWidget() const = 0;
    virtual double tooltipWidth(double width) const = 0;
    virtual double tooltipTop(double y) const = 0;
    virtual QString tooltipTitle(int index) const = 0;
    virtual QStringList tooltipLinesFor(int index) const = 0;
    virtual QColor tooltipAccent(int index) const = 0;

    // After a data change: the state reset when `contentsChanged`, then everything redrawn.
    void dataChanged(bool contentsChanged, double chartHeight);
    void setFooter(const QString &text, QColor color);
    void placeTooltip();
    bool rightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    QColor tertiaryOrSecondary() const;
    QColor secondaryColor() const;
    QColor mutedTextColor() const;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    QHBoxLayout *_legendLayout = nullptr;

private:
    friend class life_chart::ChartArea;
    void startEntry();

    AppCard *_card;
    life_chart::ChartHeader *_header;
    QWidget *_legendRow;
    life_chart::ChartArea *_area;
    life_chart::ChartHoverTooltip *_tooltip;
    life_chart::ChartLabels *_labels;
    AppText *_footer;
    QGraphicsOpacityEffect *_footerOpacity;
    QVariantAnimation *_footerFade;
    QVariantAnimation *_entry;
    std::optional<int> _selectedIndex;
    std::optional<QPointF> _hoverPosition;
    bool _hasAnimated = false;
    double _progress = 0;
};

using LifeValueFormatter = std::function<QString(double)>;

// One metric per bucket as a smoothed line, with an optional second series.
struct LifeLineChartData {
    QString title;
    QString subtitle;
    QList<double> values;
    QList<bool> present;
    QStringList labels;
    QStringList tooltipLabels;
    LifeValueFormatter valueFormatter;
    QColor color;
    QString summary;
    QString icon;
    std::optional<QList<double>> comparisonValues;
    std::optional<QList<bool>> comparisonPresent;
    std::optional<QString> comparisonLabel;
    std::optional<QColor> comparisonColor;
    bool startAtZero = false;
    double height = 168;
};

class LifeLineChartCard : public LifeChartCardBase {
    Q_OBJECT
public:
    explicit LifeLineChartCard(QWidget *parent = nullptr);
    explicit LifeLineChartCard(LifeLineChartData data, QWidget *parent = nullptr);

    void setData(LifeLineChartData data);
    const LifeLineChartData &data() const noexcept { return _data; }
    bool hasData() const;
    LifeLinePainter *painter() const noexcept { return _painter; }

    QString labelFor(int index) const;
    QStringList tooltipLines(int index) const;
    QString selectedText() const;

protected:
    int bucketCount() const override { return int(_data.values.size()); }
    void updatePainter() override;
    void refreshTexts() override;
    QWidget *painterWidget() const override;
    double tooltipWidth(double width) const override;
    double tooltipTop(double y) const override;
    QString tooltipTitle(int index) const override { return labelFor(index); }
    QStringList tooltipLinesFor(int index) const override { return tooltipLines(index); }
    QColor tooltipAccent(int index) const override;

private:
    QColor comparisonColor() const;
    QString comparisonName() const;
    bool hasComparison() const { return _data.comparisonValues && _data.comparisonPresent; }

    LifeLineChartData _data;
    LifeLinePainter *_painter;
    bool _initialised = false;
};

// One or two bars per bucket from 0, with a legend.
struct LifeBarChartData {
    QString title;
    QString subtitle;
    QStringList labels;
    QStringList tooltipLabels;
    QList<double> values;
    QList<bool> present;
    QString seriesLabel;
    QColor color;
    LifeValueFormatter valueFormatter;
    QString summary;
    QString icon;
    std::optional<QList<double>> comparisonValues;
    std::optional<QList<bool>> comparisonPresent;
    std::optional<QString> comparisonLabel;
    std::optional<QColor> comparisonColor;
    double height = 165;
};

class LifeBarChartCard : public LifeChartCardBase {
    Q_OBJECT
public:
    explicit LifeBarChartCard(QWidget *parent = nullptr);
    explicit LifeBarChartCard(LifeBarChartData data, QWidget *parent = nullptr);

    void setData(LifeBarChartData data);
    const LifeBarChartData &data() const noexcept { return _data; }
    bool hasData() const;
    LifeBarPainter *painter() const noexcept { return _painter; }

    QString labelFor(int index) const;
    QStringList tooltipLines(int index) const;
    QString footerTextFor(bool hasData, double largest) const;
    QStringList legendLabels() const;

protected:
    int bucketCount() const override { return int(_data.values.size()); }
    void updatePainter() override;
    void refreshTexts() override;
    QWidget *painterWidget() const override;
    double tooltipWidth(double width) const override;
    double tooltipTop(double y) const override;
    QString tooltipTitle(int index) const override { return labelFor(index); }
    QStringList tooltipLinesFor(int index) const override { return tooltipLines(index); }
    QColor tooltipAccent(int) const override { return _data.color; }

private:
    QColor comparisonColor() const;
    QString comparisonName() const;
    bool hasComparison() const { return _data.comparisonValues && _data.comparisonPresent; }
    double largestPresent() const;

    LifeBarChartData _data;
    LifeBarPainter *_painter;
    bool _initialised = false;
};

} // namespace vevuvi
