#pragma once

#include "core/design_system/typography/typography_tokens.h"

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

// The header of both chart cards: an icon tile, the bold title over a muted subtitle, and a
// badge at the end.
class ChartHeader : public QWidget {
    Q_OBJECT

public:
    struct Style {
        int tileSide = 40;
        double tileRadius = 12;
        double tileFillOpacity = 0.12;
        // How the tile and the badge sit against the texts.
        Qt::Alignment alignment = Qt::AlignTop;
        int textSpacing = 2;
        // At most this many subtitle lines; 1 keeps it on one clipped line.
        int subtitleLines = 2;
    };

    explicit ChartHeader(Style style, QWidget *parent = nullptr);
    // The icon in `color`, the title and the subtitle (hidden when empty); the title's weight
    // is taken again from the current theme.
    void setContent(const QString &icon, const QColor &color, const QString &title, const QString &subtitle);
    // A badge of `text`: bold in `textColor` on `fill`, or regular.
    void setBadge(const QString &text, const QColor &textColor, const QColor &fill, bool bold);
    QString badgeText() const;
    AppText *title() const noexcept { return _title; }
    AppText *subtitle() const noexcept { return _subtitle; }

private:
    IconTile *_tile;
    AppText *_title;
    AppText *_subtitle;
    Badge *_badge;
};

// `role` at weight 700, its colour left to the theme of the moment.
AppTextStyle boldStyle(const QWidget *context, TypeRole role);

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
