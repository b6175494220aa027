#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppIconView;
class AppText;

// Pieces the two chart cards share.
namespace chart_parts {

// A rounded square with the icon in `color` on `color` at `fillOpacity`.
class IconTile : public QWidget {
    Q_OBJECT

public:
    IconTile(int side, double radius, double fillOpacity, QWidget *parent = nullptr);
    void setIcon(const QString &name, const QColor &color);
    QSize sizeHint() const override { return QSize(_side, _side); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _side;
    double _radius;
    double _fillOpacity;
    QColor _color;
    AppIconView *_icon;
};

// A pill with one bold line of text.
class Badge : public QWidget {
    Q_OBJECT

public:
    explicit Badge(QWidget *parent = nullptr);
    void setContent(const QString &text, const QColor &textColor, const QColor &fill, bool bold);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *_text;
    QColor _fill;
};

// A row of texts, each centred in an equal share of the width, laid out left to right so
// that every label stays under its point.
class LabelRow : public QWidget {
    Q_OBJECT

public:
    explicit LabelRow(QWidget *parent = nullptr);
    void setLabels(const QStringList &labels);
    QStringList labels() const;
    int count() const;

private:
    QList<AppText *> _texts;
};

// The weekly line painter.
class WeeklyLinePlot : public QWidget {
    Q_OBJECT

public:
    explicit WeeklyLinePlot(QWidget *parent = nullptr);
    // Repaints only when `values` is another list or the colour differs.
    void setSeries(const QList<double> &values, const QColor &color);
    const QList<double> &values() const noexcept { return _values; }
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _values;
    QColor _color;
    int _paints = 0;
};

// The sparkline painter, with the labels drawn in the band under its baseline.
class SparklinePlot : public QWidget {
    Q_OBJECT

public:
    explicit SparklinePlot(QWidget *parent = nullptr);
    // `normalised` holds values within 0 … 1.
    void setSeries(const QList<double> &normalised, const QColor &color, const QStringList &labels);
    const QList<double> &values() const noexcept { return _values; }
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _values;
    QColor _color;
    QStringList _labels;
    int _paints = 0;
};

} // namespace chart_parts
} // namespace vevuvi
