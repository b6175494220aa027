#pragma once

#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"
#include "features/nutrition/domain/food_entry.h"
#include "features/nutrition/presentation/bloc/nutrition_state.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppBusyButton;
class AppButton;
class AppIconButton;
class AppLinearProgress;
class AppText;
class AppTextField;
class NutritionBloc;

template <typename T>
class AppDropdown;

// The quantity of servings: minus, the typed amount (any digit set and decimal mark) and plus.
class ServingQuantityField final : public QWidget {
    Q_OBJECT

public:
    ServingQuantityField(double quantity, std::function<void(double)> onChanged, QWidget *parent = nullptr);

    // A quantity from outside; the text is rewritten only while the field has no focus.
    void setQuantity(double quantity);
    double quantity() const noexcept { return _quantity; }
    // False while the field holds text that is no quantity above 0 ("0", "-", "."): that text is
    // refused with a message, never taken as the last quantity. An empty field keeps the last one.
    bool acceptsText() const noexcept { return _acceptsText; }
    // Called whenever acceptsText changes.
    void setOnAcceptanceChanged(std::function<void(bool)> onChanged) { _onAcceptance = std::move(onChanged); }
    AppTextField *field() const noexcept { return _field; }
    AppIconButton *minusButton() const noexcept { return _minus; }
    AppIconButton *plusButton() const noexcept { return _plus; }
    // What the buttons do: a value not above 0 is ignored.
    void apply(double value);
    // Enter: the typed quantity, else the current one, written back.
    void normalizeText();

private:
    void typed(const QString &text);
    void refreshButtons();
    void accept(bool accepted);

    double _quantity;
    bool _acceptsText = true;
    std::function<void(double)> _onChanged;
    std::function<void(bool)> _onAcceptance;
    AppTextField *_field;
    AppIconButton *_minus;
    AppIconButton *_plus;
};

// Finds a food in the food database, chooses a serving, a quantity and a meal, shows that
// amount's nutrients and adds it to the day shown on the page. Talks to the page's nutrition
// machine only by events and draws its state; it stays open after an add.
class FoodSearchSheet final : public QWidget {
    Q_OBJECT

public:
    enum class Body { results, failure, serving };

    FoodSearchSheet(std::shared_ptr<NutritionBloc> bloc, MealType initialMeal, bool asDialog, int preferredHeight,
                    QWidget *parent = nullptr);
    ~FoodSearchSheet() override;

    Body body() const;
    AppTextField *searchField() const noexcept { return _search; }
    AppIconButton *closeButton() const noexcept { return _close; }
    AppLinearProgress *progressBar() const noexcept { return _progress; }
    // The result rows shown now (tap one to choose it).
    const QList<QWidget *> &resultRows() const noexcept { return _rows; }
    AppText *emptyText() const noexcept { return _empty; }
    AppButton *retryButton() const noexcept { return _retry; }
    // The serving form's parts (null before a food is chosen).
    AppText *noServingsText() const noexcept { return _noServings; }
    AppDropdown<int> *servingBox() const noexcept { return _servingBox; }
    AppDropdown<MealType> *mealBox() const noexcept { return _mealBox; }
    ServingQuantityField *quantityField() const noexcept { return _quantityField; }
    AppBusyButton *addButton() const noexcept { return _add; }
    AppIconButton *backButton() const noexcept { return _back; }
    // The five values shown: calories, weight, protein, carbohydrate, fat.
    QStringList valueTexts() const;

    const std::optional<FoodServing> &selectedServing() const noexcept { return _serving; }
    double quantity() const noexcept { return _quantity; }
    MealType meal() const noexcept { return _meal; }

    // The controls' actions.
    void chooseResult(int index);
    void chooseServing(int index);
    void chooseMeal(MealType meal);
    void changeQuantity(double quantity);
    void goBack();
    void submit();

    QSize sizeHint() const override;
    // As high as it was opened for, whatever its content.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return _preferredHeight; }

    // Sends the empty search, then opens the sheet: a 920-wide dialog from the expanded window
    // class, else a bottom sheet 90 % of the window high. Completes when it closes.
    static QCoro::Task<void> open(QWidget *context, std::shared_ptr<NutritionBloc> bloc, MealType initialMeal);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render(const NutritionState &state);
    void renderResults(const NutritionState &state);
    void renderServingForm(const NutritionState &state);
    // Offered only with a serving, a quantity the field accepts and no save running.
    void refreshAddButton(const NutritionState &state);
    void refreshValues();
    void send(const QString &query);

    std::shared_ptr<NutritionBloc> _bloc;
    MealType _meal;
    bool _asDialog;
    int _preferredHeight;
    std::optional<FoodServing> _serving;
    double _quantity = 1;
    bool _settingText = false;
    std::optional<NutritionStatus> _lastStatus;
    const void *_shownResults = nullptr;
    qsizetype _shownResultCount = -1;
    const void *_shownServings = nullptr;
    qsizetype _shownServingCount = -1;
    QString _shownFoodId;

    AppTextField *_search;
    AppIconButton *_close;
    AppLinearProgress *_progress;
    QStackedWidget *_stack;
    QWidget *_resultsPage;
    QVBoxLayout *_resultsColumn;
    AppText *_empty;
    QList<QWidget *> _rows;
    QWidget *_failurePage;
    AppButton *_retry;
    QWidget *_servingPage;
    QWidget *_servingHolder = nullptr;
    AppText *_noServings = nullptr;
    AppIconButton *_back = nullptr;
    AppDropdown<int> *_servingBox = nullptr;
    AppDropdown<MealType> *_mealBox = nullptr;
    ServingQuantityField *_quantityField = nullptr;
    QList<AppText *> _values;
    AppBusyButton *_add = nullptr;
};

} // namespace vevuvi
