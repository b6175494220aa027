#pragma once

#include "core/datetime/date_time.h"
#include "features/water/presentation/water_bloc_port.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;

namespace vevuvi {

class AppAnimatedDouble;
class AppButton;
class AppIconButton;
class AppText;
class AppCard;

// The water tracker's figures, as pure functions of what it is given.
namespace water_tracker {

inline constexpr double glassMl = 250;
inline constexpr int maxQuickAddButtons = 6;

// Whole number with "٬" between groups of three, in Persian digits: 2500 → "۲٬۵۰۰".
QString formatNumber(double value);
// 8 without a goal above zero, else goal ÷ glass rounded up, within 1 … 16.
int glassTotal(double goalMl, double glass = glassMl);
// consumed ÷ glass rounded down, within 0 … total.
int glassesFilled(double consumedMl, int total, double glass = glassMl);
// (consumed − index × glass) ÷ glass, within 0 … 1.
double glassFill(double consumedMl, int index, double glass = glassMl);
// The first six one-tap amounts, or 250, 500 and 1000 without any.
QList<double> quickAddAmounts(const HydrationSettings &settings);
// When the next gentle reminder is due ("۱۲:۱۵"), "کامل", "خاموش" or "—".
QString nextDrinkText(const WaterMachineState &state, const DateTime &now);
// |Y × 372 + M × 31 + D| mod 7 of the date's Gregorian fields.
int tipIndex(const DateTime &date);
QString tip(int index);

} // namespace water_tracker

// The tank with the big number: fill and millilitres glide to new values over 330 ms.
class AnimatedWaterReservoir final : public QWidget {
    Q_OBJECT

public:
    explicit AnimatedWaterReservoir(QWidget *parent = nullptr);
    void setValues(double progress, double consumedMl, double goalMl);
    void setTankHeight(int height);
    double shownFill() const;
    AppText *amountText() const noexcept { return _amount; }
    AppText *unitText() const noexcept { return _unit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Dark ink on the light water of the dark theme once the water covers the amount.
    void followInk();

    AppAnimatedDouble *_fill;
    AppAnimatedDouble *_ml;
    AppText *_amount;
    AppText *_unit;
    std::optional<QColor> _ink;
};

// A small glass card: icon, value, label and caption.
class WaterMetricCard final : public QWidget {
    Q_OBJECT

public:
    WaterMetricCard(const QString &icon, const QString &label, const QString &caption, QWidget *parent = nullptr);
    void setValue(const QString &value);
    AppText *valueText() const noexcept { return _value; }

private:
    AppText *_value;
};

// The top card: the reservoir, the glasses drunk, the next drink and the share of the goal.
class HydrationHero final : public QWidget {
    Q_OBJECT

public:
    explicit HydrationHero(QWidget *parent = nullptr);
    void setState(const WaterMachineState &state, const DateTime &now);

    AnimatedWaterReservoir *reservoir() const noexcept { return _reservoir; }
    WaterMetricCard *glassesCard() const noexcept { return _glasses; }
    WaterMetricCard *nextDrinkCard() const noexcept { return _next; }
    AppText *goalText() const noexcept { return _goal; }
    AppText *percentText() const noexcept { return _percent; }
    // Whether the reservoir stands between the two cards (500 wide or more).
    bool isWide() const noexcept { return _wide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);

    AnimatedWaterReservoir *_reservoir;
    WaterMetricCard *_glasses;
    WaterMetricCard *_next;
    AppText *_glassesCaption;
    AppText *_nextCaption;
    AppText *_goal;
    AppText *_percent;
    QWidget *_pill;
    QGridLayout *_grid;
    QWidget *_gridHost;
    bool _wide = false;
    bool _arranged = false;
};

// One glass of the strip; its fill glides over 260 ms.
class MiniWaterGlass final : public QWidget {
    Q_OBJECT

public:
    explicit MiniWaterGlass(double fill, QWidget *parent = nullptr);
    void setFill(double fill);
    double fill() const noexcept { return _target; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _target;
    AppAnimatedDouble *_shown;
};

// The day's glasses: "n از total" and a scrolling row of glasses.
class WaterGlassesStrip final : public QWidget {
    Q_OBJECT

public:
    explicit WaterGlassesStrip(QWidget *parent = nullptr);
    void setValues(double consumedMl, double goalMl, double glass = water_tracker::glassMl);
    AppText *countText() const noexcept { return _count; }
    const QList<MiniWaterGlass *> &glasses() const noexcept { return _glasses; }
    const QList<AppText *> &numbers() const noexcept { return _numbers; }

private:
    AppText *_count;
    QWidget *_row;
    QHBoxLayout *_rowLayout;
    QList<MiniWaterGlass *> _glasses;
    QList<AppText *> _numbers;
};

// The one-tap amounts, "مقدار دیگر" and the edit of the amounts.
class WaterQuickAddPanel final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(double amountMl)> add;
        std::function<void()> custom;
        std::function<void()> editAmounts;
    };
    explicit WaterQuickAddPanel(Actions actions, QWidget *parent = nullptr);
    void setAmounts(const QList<double> &amountsMl);
    void setBusy(bool busy);
    const QList<AppCard *> &buttons() const noexcept { return _buttons; }
    AppIconButton *editButton() const noexcept { return _edit; }
    AppButton *customButton() const noexcept { return _custom; }
    // Buttons in one row: 2 below 390 wide, else 3.
    int columns() const noexcept { return _columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    Actions _actions;
    QList<double> _amounts;
    bool _busy = false;
    int _columns = 3;
    AppIconButton *_edit;
    AppButton *_custom;
    QWidget *_grid;
    QList<AppCard *> _buttons;
};

// The newest three intakes and "همه". The row widgets are built once and kept; a new list sets
// their texts again (a text as it was changes nothing).
class WaterRecentHistoryCard final : public QWidget {
    Q_OBJECT

public:
    explicit WaterRecentHistoryCard(std::function<void()> viewAll, QWidget *parent = nullptr);
    void setIntakes(const QList<WaterIntake> &intakes);
    AppButton *viewAllButton() const noexcept { return _all; }
    // The rows' amounts, newest first; empty while the empty text shows.
    QStringList rowTexts() const;
    // The row widgets built so far (at most three; kept while the card lives).
    int rowsBuilt() const noexcept { return int(_rowViews.size()); }

private:
    struct Row {
        QWidget *widget;
        AppText *amount;
        AppText *when;
    };
    Row &row(qsizetype index);

    AppButton *_all;
    QWidget *_rows;
    AppText *_empty;
    QList<Row> _rowViews;
    qsizetype _shownRows = -1;
};

// The tip of the day, beside a leaf emblem.
class DailyHydrationTip final : public QWidget {
    Q_OBJECT

public:
    explicit DailyHydrationTip(QWidget *parent = nullptr);
    void setDate(const DateTime &date);
    AppText *tipText() const noexcept { return _tip; }

private:
    AppText *_tip;
};

} // namespace vevuvi
