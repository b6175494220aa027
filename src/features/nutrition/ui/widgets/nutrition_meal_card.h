#pragma once

#include "features/nutrition/domain/food_entry.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppAnimatedDouble;
class AppIconButton;
class AppIconView;
class AppMotionSize;
class AppText;
class MealChevron;
class MealEntryList;

// One logged food in a meal card: the name, the amount, the calories and a delete button;
// a divider under it unless it is the last.
class MealEntryRow final : public QWidget {
    Q_OBJECT

public:
    MealEntryRow(const FoodEntry &entry, std::function<void(const FoodEntry &)> onDelete, QWidget *parent = nullptr);

    const FoodEntry &entry() const noexcept { return _entry; }
    void setEntry(const FoodEntry &entry);
    void setDivider(bool on);
    bool hasDivider() const noexcept { return _divider; }
    // A leaving row takes no delete.
    void setLeaving();
    AppIconButton *deleteButton() const noexcept { return _delete; }
    AppText *nameText() const noexcept { return _name; }
    AppText *amountText() const noexcept { return _amount; }
    AppText *caloriesText() const noexcept { return _calories; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FoodEntry _entry;
    std::function<void(const FoodEntry &)> _onDelete;
    AppText *_name;
    AppText *_amount;
    AppText *_calories;
    AppIconButton *_delete;
    bool _divider = false;
};

// The meal's icon for the meal screens, and its accent colour in the widget's theme.
QString mealIcon(MealType meal);
QColor mealAccent(MealType meal, const QWidget *context);

// One meal of the day: the badge, the name with the calorie total, the first two names, the
// add button and, while open and holding entries, the entries animated in and out by id.
// Every card starts closed; the header opens it when the meal has entries, else it adds.
class NutritionMealCard final : public QWidget {
    Q_OBJECT

public:
    NutritionMealCard(MealType meal, QList<FoodEntry> entries, std::function<void()> onAdd,
                      std::function<void(const FoodEntry &)> onDelete, QWidget *parent = nullptr);
    ~NutritionMealCard() override;

    MealType meal() const noexcept { return _meal; }
    // The day's entries of this meal; rows that left or came animate, changed ones update.
    void setEntries(QList<FoodEntry> entries);
    const QList<FoodEntry> &entries() const noexcept { return _entries; }
    // What the header's tap does: flip open and closed with entries, else add.
    void tapHeader();
    bool isExpanded() const noexcept { return _expanded; }

    AppText *nameText() const noexcept { return _name; }
    AppText *namesText() const noexcept { return _names; }
    // Hidden without entries.
    AppText *totalText() const noexcept { return _total; }
    QWidget *totalPill() const noexcept { return _pill; }
    // Turned by half a turn while open.
    AppIconView *chevron() const noexcept;
    // The chevron's turn: 0.5 while open, 0 while closed; it glides over 190 ms.
    AppAnimatedDouble *chevronTurn() const;
    AppIconButton *addButton() const noexcept { return _add; }
    QWidget *header() const noexcept { return _header; }
    // The animated list while open with entries, else null.
    MealEntryList *list() const noexcept { return _list; }
    // The rows built now, leaving ones included, in column order.
    QList<MealEntryRow *> rows() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshHeader();
    void refreshBody();
    void refreshRows();
    void showTotal(double value);

    MealType _meal;
    QList<FoodEntry> _entries;
    std::function<void()> _onAdd;
    std::function<void(const FoodEntry &)> _onDelete;
    bool _expanded = false;
    QWidget *_header;
    QWidget *_badge;
    AppText *_name;
    AppText *_names;
    QWidget *_pill;
    AppText *_total;
    AppIconButton *_add;
    MealChevron *_chevron;
    AppMotionSize *_body;
    MealEntryList *_list = nullptr;
    AppAnimatedDouble *_totalValue;
};

} // namespace vevuvi
