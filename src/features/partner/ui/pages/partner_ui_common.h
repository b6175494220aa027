#pragma once

#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppText;
enum class TypeRole;

namespace partner_ui {

// A whole number in Persian digits.
QString digits(qint64 value);
// The space's partner name, trimmed, or "همراهت".
QString partnerName(const std::optional<QString> &displayName);
// The first character of the trimmed name, `fallback` for an empty one.
QString initialOf(const QString &name, const QString &fallback);
// The first of "progress", "progressPercent", "completionPercent", "percentage" that gives a
// whole number: a number rounded half away from zero, or a text spelling a whole number.
std::optional<int> itemProgress(const PartnerShareItem &item);
// The projection's status as a Persian label, none for an unknown one.
std::optional<QString> itemStatusLabel(const PartnerShareItem &item);
// Feature ids that are not blank.
bool isShownFeature(const QString &featureId);

// Cards in `columns` equal columns, card i in column i % columns (first at the start side), each
// column a top-aligned stack; a box layout keeps the cards' height-for-width.
QWidget *cardColumns(const QList<QWidget *> &cards, int columns, int hgap, int vgap);

// A scroll area over `content` narrowed to `maxWidth` inside `padding` (the page margins when
// none), whose height follows the content's height for its width. Both scroll columns keep the
// bottom of the content's layout clear of the feedback pill.
QScrollArea *scrollColumn(QWidget *content, double maxWidth, std::optional<QMargins> padding = std::nullopt);
// A transparent scroll area over `content` that takes the content's height for its width.
QScrollArea *plainScrollColumn(QWidget *content);

AppText *boldText(const QString &text, TypeRole role, QWidget *parent = nullptr);
AppText *mutedText(const QString &text, QWidget *parent = nullptr);

// An icon in a rounded square (or a circle) tinted by a colour.
class IconSquare final : public QWidget {
public:
    IconSquare(QString icon, QColor tint, int side, bool round = false, QWidget *parent = nullptr);
    const QString &iconName() const noexcept { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QColor _tint;
    bool _round;
};

// A tinted circle holding a letter.
class InitialCircle final : public QWidget {
public:
    InitialCircle(QString text, QColor tint, int side, QWidget *parent = nullptr);
    const QString &text() const noexcept { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QColor _tint;
};

// A page background painted with the palette's gradient.
class GradientPage : public QWidget {
public:
    explicit GradientPage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A bar 6 high with rounded ends, filled to `value` (clamped to 0..1).
class RoundedBar final : public QWidget {
public:
    RoundedBar(double value, QColor color, QWidget *parent = nullptr);
    double value() const noexcept { return _value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _value;
    QColor _color;
};

} // namespace partner_ui
} // namespace vevuvi
