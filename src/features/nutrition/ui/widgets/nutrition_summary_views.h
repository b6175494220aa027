#pragma once

#include "features/nutrition/domain/daily_calorie_summary.h"
#include "features/nutrition/domain/food_entry.h"
#include "features/wellness/domain/nutrition_macro_targets.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppAnimatedBar;
class AppAnimatedDouble;
class AppButton;
class AppCard;
class AppText;

// The day's progress ring: a tinted disc, a ring filled to the progress in the tone colour,
// a flame, the percent and "از هدف روزانه". The fill glides to each new value.
class CalorieRing final : public QWidget {
    Q_OBJECT

public:
    explicit CalorieRing(QWidget *parent = nullptr);

    // Kept between 0 and 1.
    void setValues(double progress, QColor tone);
    double progress() const;
    double shownProgress() const;
    QColor tone() const noexcept { return _tone; }
    QString percentText() const;
    void setDiameter(int diameter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppAnimatedDouble *_value;
    QColor _tone;
};

// The day's calories against the goal: the title with the date and "ویرایش هدف", the ring,
// the consumed number over the goal, the status pill and the number of entries.
class NutritionDailyHero final : public QWidget {
    Q_OBJECT

public:
    explicit NutritionDailyHero(std::function<void()> editGoal, QWidget *parent = nullptr);

    void setData(const DailyCalorieSummary &summary, const QString &dateLabel, int entryCount);

    CalorieRing *ring() const noexcept { return _ring; }
    AppText *dateText() const noexcept { return _date; }
    AppText *consumedText() const noexcept { return _consumed; }
    AppText *statusText() const noexcept { return _status; }
    AppText *entriesText() const noexcept { return _entries; }
    AppButton *editGoalButton() const noexcept { return _edit; }
    // The tone: the error colour when over the goal, else the primary.
    QColor tone() const noexcept { return _tone; }
    // The tone the status pill's fill shows now; it glides to a new tone over 260 ms.
    QColor statusFillTone() const;
    bool isWide() const noexcept { return _wide; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange(int width);
    void restyle();
    void showConsumed(double consumed);

    AppCard *_card;
    CalorieRing *_ring;
    AppText *_date;
    AppText *_consumed;
    AppText *_status;
    QWidget *_pill;
    AppText *_entries;
    AppButton *_edit;
    QWidget *_gap;
    AppAnimatedDouble *_consumedValue;
    double _goal = 0;
    bool _over = false;
    QColor _tone;
    bool _wide = false;
};

// One macro: icon and label, "value / target گرم", a bar and its caption.
class NutritionMacroCard final : public QWidget {
    Q_OBJECT

public:
    NutritionMacroCard(const QString &label, const QString &icon, QWidget *parent = nullptr);

    void setValues(double value, double target, QColor color);
    AppText *numbersText() const noexcept { return _numbers; }
    AppText *captionText() const noexcept { return _caption; }
    AppAnimatedBar *bar() const noexcept { return _bar; }
    bool isOver() const noexcept { return _over; }
    double fraction() const noexcept { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class IconSlot;
    IconSlot *_icon;
    AppText *_numbers;
    AppAnimatedBar *_bar;
    AppText *_caption;
    QColor _color;
    bool _over = false;
    double _fraction = 0;
};

// The day's protein, carbohydrate and fat against the targets, and the note on their basis.
class NutritionMacroOverview final : public QWidget {
    Q_OBJECT

public:
    explicit NutritionMacroOverview(QWidget *parent = nullptr);

    void setData(const QList<FoodEntry> &entries, const NutritionMacroTargets &targets);
    const QList<NutritionMacroCard *> &cards() const noexcept { return _cards; }
    AppText *basisText() const noexcept { return _basis; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void recolour();

    QList<NutritionMacroCard *> _cards;
    AppText *_basis;
    QList<FoodEntry> _entries;
    NutritionMacroTargets _targets;
};

// "ثبت سریع وعده" with the search and the manual entry buttons; one line from 430 wide.
class NutritionQuickActions final : public QWidget {
    Q_OBJECT

public:
    NutritionQuickActions(std::function<void()> search, std::function<void()> manual, QWidget *parent = nullptr);

    AppButton *searchButton() const noexcept { return _search; }
    AppButton *manualButton() const noexcept { return _manual; }
    bool isStacked() const noexcept { return _stacked; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    AppCard *_card;
    QWidget *_body;
    QWidget *_icon;
    AppText *_title;
    AppButton *_search;
    AppButton *_manual;
    bool _stacked = false;
    bool _arranged = false;
};

} // namespace vevuvi
