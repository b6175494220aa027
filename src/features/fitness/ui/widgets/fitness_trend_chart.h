#pragma once

#include <QColor>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppText;

enum class FitnessTrendChartStyle { line, bars };

// The series a chart draws, shared so that an owner handing the same list again repaints nothing.
using FitnessTrendValues = QSharedPointer<const QList<double>>;

struct FitnessTrendChartData {
    QString title;
    QString subtitle;
    FitnessTrendValues values;
    QStringList labels;
    std::function<QString(double)> formatValue;
    QColor color;
    QString icon;
    std::optional<QString> summary;
    FitnessTrendChartStyle style = FitnessTrendChartStyle::line;
};

// The drawing area of a trend chart: grid, bars or a smoothed line, time left to right. It
// repaints only when the values list, the colour or the style changes.
class FitnessTrendCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit FitnessTrendCanvas(QWidget *parent = nullptr);
    // Whether the new values, colour or style differ from the drawn ones (and then repaints).
    bool setSeries(FitnessTrendValues values, QColor color, FitnessTrendChartStyle style);
    void setLabels(QStringList labels);
    const QStringList &labels() const noexcept { return _labels; }
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FitnessTrendValues _values;
    QColor _color;
    FitnessTrendChartStyle _style = FitnessTrendChartStyle::line;
    QStringList _labels;
    int _paints = 0;
};

// A card with the series' icon, title, subtitle and headline value above its chart.
class FitnessTrendChart final : public QWidget {
    Q_OBJECT

public:
    explicit FitnessTrendChart(FitnessTrendChartData data, QWidget *parent = nullptr);
    void setData(FitnessTrendChartData data);
    QString headline() const;
    FitnessTrendCanvas *canvas() const noexcept { return _canvas; }

private:
    FitnessTrendChartData _data;
    QWidget *_tileHolder;
    QWidget *_tile = nullptr;
    AppText *_title;
    AppText *_subtitle;
    AppText *_headline;
    FitnessTrendCanvas *_canvas;
};

} // namespace vevuvi
