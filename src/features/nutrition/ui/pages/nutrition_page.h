#pragma once

#include "features/nutrition/domain/food_entry.h"
#include "features/nutrition/presentation/bloc/nutrition_state.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;
class QBoxLayout;

namespace vevuvi {

class AppGuideScope;
class AppIconButton;
class AppText;
class ClockService;
class NutritionBloc;
class NutritionDailyHero;
class NutritionMacroOverview;
class NutritionMealCard;
class NutritionQuickActions;
class ProfessionalWeeklyLineChart;
class ResponsiveGrid;

struct NutritionPageCallbacks {
    // The guided tour's scope of the anchors (none outside the main shell).
    AppGuideScope *guideScope = nullptr;
};

// "/nutrition": one day of the food log against the calorie goal: the day's hero, macros,
// quick actions and seven-day trend beside the meal cards. It reads the scope's nutrition
// machine and sends it events only; it never creates or closes it.
class NutritionPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = NutritionPageCallbacks;

    NutritionPage(std::shared_ptr<NutritionBloc> bloc, std::shared_ptr<ClockService> clock, Callbacks callbacks = {},
                  QWidget *parent = nullptr);
    ~NutritionPage() override;

    enum class Body { loading, failure, content };
    Body body() const;

    AppIconButton *dateButton() const noexcept { return _dateButton; }
    AppIconButton *goalButton() const noexcept { return _goalButton; }
    NutritionDailyHero *hero() const noexcept { return _hero; }
    NutritionMacroOverview *macroOverview() const noexcept { return _macros; }
    NutritionQuickActions *quickActions() const noexcept { return _quick; }
    ProfessionalWeeklyLineChart *weeklyChart() const noexcept { return _chart; }
    AppText *mealsSubtitle() const noexcept { return _mealsSubtitle; }
    AppText *noteText() const noexcept { return _note; }
    // The meal cards in the order shown.
    QList<NutritionMealCard *> mealCards() const;
    NutritionMealCard *mealCard(MealType meal) const { return _cards.value(meal, nullptr); }
    bool isSideBySide() const noexcept { return _sideBySide; }

    // The page's actions, as its controls run them.
    QCoro::Task<void> pickDate(DateTime initial);
    QCoro::Task<void> editGoal(double currentGoal);
    QCoro::Task<void> openFoodSearch(MealType initialMeal = MealType::lunch);
    QCoro::Task<void> addManualFood();
    void deleteEntry(const FoodEntry &entry);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    void render(const NutritionState &state);
    void renderContent(const NutritionState &state);
    void listen(const NutritionState &state);
    void arrange(int width);
    void placeMealCards(const QList<MealType> &meals);
    DateTime now() const;

    std::shared_ptr<NutritionBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    std::optional<QString> _lastMessage;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_failure = nullptr;
    QWidget *_content = nullptr;
    AppIconButton *_dateButton;
    AppIconButton *_goalButton;
    QWidget *_frame = nullptr;
    QWidget *_summary = nullptr;
    QWidget *_meals = nullptr;
    QBoxLayout *_columns = nullptr;
    NutritionDailyHero *_hero = nullptr;
    NutritionMacroOverview *_macros = nullptr;
    NutritionQuickActions *_quick = nullptr;
    ProfessionalWeeklyLineChart *_chart = nullptr;
    AppText *_mealsSubtitle = nullptr;
    ResponsiveGrid *_grid = nullptr;
    QMap<MealType, NutritionMealCard *> _cards;
    QList<MealType> _placed;
    AppText *_note = nullptr;
    bool _sideBySide = false;
    bool _arranged = false;
};

} // namespace vevuvi
