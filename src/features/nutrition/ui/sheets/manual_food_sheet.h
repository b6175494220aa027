#pragma once

#include "features/nutrition/domain/food_entry.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

template <typename T>
class AppDropdown;

// What the manual entry sheet hands back: the name as typed, the calories (0 when not given),
// the meal, the amount text and the macros that were given.
struct ManualFoodDraft {
    QString name;
    double calories = 0;
    MealType meal = MealType::lunch;
    QString amountDescription;
    std::optional<double> protein;
    std::optional<double> carbohydrate;
    std::optional<double> fat;
};

// A food typed by hand: name, amount and unit, calories, the three macros and the meal. A draft
// the nutrition machine would refuse keeps the sheet open with every value and shows why.
class ManualFoodSheet final : public QWidget {
    Q_OBJECT

public:
    static inline const QStringList units{QStringLiteral("عدد"),
                                          QStringLiteral("گرم"),
                                          QStringLiteral("میلی‌لیتر"),
                                          QStringLiteral("قاشق غذاخوری"),
                                          QStringLiteral("قاشق چای‌خوری"),
                                          QStringLiteral("پیمانه"),
                                          QStringLiteral("لیوان"),
                                          QStringLiteral("برش"),
                                          QStringLiteral("کاسه")};

    explicit ManualFoodSheet(QWidget *parent = nullptr);

    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *amountField() const noexcept { return _amount; }
    AppTextField *caloriesField() const noexcept { return _calories; }
    AppTextField *proteinField() const noexcept { return _protein; }
    AppTextField *carbohydrateField() const noexcept { return _carbohydrate; }
    AppTextField *fatField() const noexcept { return _fat; }
    AppDropdown<QString> *unitBox() const noexcept { return _unitBox; }
    AppDropdown<MealType> *mealBox() const noexcept { return _mealBox; }
    AppButton *submitButton() const noexcept { return _submit; }
    // The machine's refusal, shown above the button; empty while none.
    AppText *errorText() const noexcept { return _error; }

    const QString &unit() const noexcept { return _unit; }
    MealType meal() const noexcept { return _meal; }
    void chooseUnit(const QString &unit);
    void chooseMeal(MealType meal);

    // The draft of the fields as they stand.
    ManualFoodDraft draft() const;
    // Closes with the draft when the machine would take it; else shows the refusal and keeps
    // the sheet open with its values. The draft that closed it, or none.
    std::optional<ManualFoodDraft> submit();

    // None when dismissed.
    static QCoro::Task<std::optional<ManualFoodDraft>> show(QWidget *context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppTextField *_name;
    AppTextField *_amount;
    AppTextField *_calories;
    AppTextField *_protein;
    AppTextField *_carbohydrate;
    AppTextField *_fat;
    AppDropdown<QString> *_unitBox;
    AppDropdown<MealType> *_mealBox;
    AppText *_error;
    AppButton *_submit;
    QString _unit = QStringLiteral("عدد");
    MealType _meal = MealType::lunch;
};

} // namespace vevuvi
