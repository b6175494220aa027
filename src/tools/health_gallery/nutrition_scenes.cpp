/*
 * Builds the nutrition scenes by running the real page and its bloc over food and weight data held
 * in memory. Each scene makes its own bloc and food log, puts the page on the host and opens the
 * lunch card. The sheet scenes then start a page action as a task, let the host settle, find the
 * sheet among the host's children and drive it as a user would. Settling between the steps
 * matters, since each step works on widgets or results that the one before brings about.
 */
#include "tools/health_gallery/nutrition_scenes.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/ui/pages/nutrition_page.h"
#include "features/nutrition/ui/sheets/food_search_sheet.h"
#include "features/nutrition/ui/sheets/manual_food_sheet.h"
#include "features/nutrition/ui/widgets/nutrition_meal_card.h"
#include "features/weight/domain/weight_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Twenty past one, because entry() sets the minute to 10 and the lunch rows are logged at 13:10.
// With an earlier clock they would lie in the future.
DateTime nutritionNow()
{
    return DateTime::local(2025, 6, 15, 13, 20);
}

class NutritionClock final : public ClockService {
public:
    DateTime now() const override { return nutritionNow(); }
    DateTime utcNow() const override { return nutritionNow().toUtc(); }
};

// Converts to local time before taking the date, as the same instant can fall on another day in
// UTC. In Tehran 01:00 on 15 June is 21:30 UTC on 14 June.
QDate dayOf(const DateTime &t)
{
    const DateTime l = t.toLocal();
    return QDate(l.year(), l.month(), l.day());
}

// dayBack is taken straight off the 15th, so it has to stay between 0 and 14 to name a day in
// June.
FoodEntry entry(const QString &id, const QString &name, double kcal, MealType meal, int dayBack, int hour,
                const QString &amount, double protein, double carbohydrate, double fat)
{
    FoodEntry e;
    e.id = id;
    e.name = name;
    e.calories = kcal;
    e.mealType = meal;
    e.consumedAt = DateTime::local(2025, 6, 15 - dayBack, hour, 10);
    e.amountDescription = amount;
    e.protein = protein;
    e.carbohydrate = carbohydrate;
    e.fat = fat;
    return e;
}

// The nutrients are scaled from the calories, to give every food plausible figures without a
// table. At 130 kcal that makes 3.25 g protein, about 1.4 g fat and 21.7 g carbohydrate.
FoodItem food(const QString &id, const QString &name, const QString &english, const QString &category, double kcal)
{
    return FoodItem{.id = id,
                    .source = u"bundled"_s,
                    .name = name,
                    .persianName = name,
                    .englishName = english,
                    .persianCategory = category,
                    .caloriesPer100g = kcal,
                    .proteinPer100g = kcal / 40,
                    .fatPer100g = kcal / 90,
                    .carbohydratePer100g = kcal / 6};
}

// The gallery's food log: a week of meals and a few foods, answered at once.
class GalleryFoodLog final : public NutritionRepository {
public:
    // These five add up to 1180 kcal against the goal of 2000, with 385 for breakfast, 715 for
    // lunch and 80 for the snack. Dinner is left without entries. Each log object has its own
    // copy, so what one scene saves does not show in another.
    QList<FoodEntry> stored{
        entry(u"a"_s, u"نان سنگک و پنیر"_s, 340, MealType::breakfast, 0, 8, u"۲ برش"_s, 14, 42, 12),
        entry(u"b"_s, u"چای شیرین"_s, 45, MealType::breakfast, 0, 8, u"۱ لیوان"_s, 0, 11, 0),
        entry(u"c"_s, u"چلو خورش قورمه‌سبزی"_s, 620, MealType::lunch, 0, 13, u"۱ بشقاب"_s, 24, 78,
              22),
        entry(u"d"_s, u"ماست"_s, 95, MealType::lunch, 0, 13, u"۱ کاسه"_s, 6, 7, 5),
        entry(u"e"_s, u"سیب"_s, 80, MealType::snack, 0, 11, u"۱ عدد"_s, 0.4, 21, 0.2),
    };
    // The first two names share the word for rice, which the search scenes type, so a search gives
    // two results and not one or all five.
    QList<FoodItem> foods{
        food(u"f1"_s, u"برنج سفید پخته"_s, u"Rice, white, cooked"_s, u"غلات"_s, 130),
        food(u"f2"_s, u"برنج قهوه‌ای پخته"_s, u"Rice, brown, cooked"_s, u"غلات"_s, 112),
        food(u"f3"_s, u"مرغ کبابی"_s, u"Chicken, grilled"_s, u"گوشت و مرغ"_s, 165),
        food(u"f4"_s, u"سیب"_s, u"Apple"_s, u"میوه"_s, 52),
        food(u"f5"_s, u"عدسی"_s, u"Lentil soup"_s, u"غذای ایرانی"_s, 116)};

    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) override
    {
        QList<FoodEntry> found;
        // Compares local calendar days, so the time of day in the argument does not matter.
        // Prepending turns the stored order round, and the entry saved last comes first.
        for (const FoodEntry &e : stored)
            if (dayOf(e.consumedAt) == dayOf(day))
                found.prepend(e);
        co_return found;
    }
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime, DateTime) override
    {
        // The range is ignored and the whole log is returned, whatever dates are asked for.
        co_return QList<FoodEntry>(stored);
    }
    QCoro::Task<double> getDailyCalorieGoal() override { co_return 2000.0; }
    // The new goal is dropped, so getDailyCalorieGoal goes on answering 2000.
    QCoro::Task<void> setDailyCalorieGoal(double) override { co_return; }
    QCoro::Task<void> saveEntry(FoodEntry e) override
    {
        // Kept in memory, so later reads of the same log include the entry.
        stored.append(e);
        co_return;
    }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<QList<FoodItem>> searchFoods(QString query) override
    {
        QList<FoodItem> found;
        // Looks for the query anywhere in the Persian name. The English name is not searched, so
        // "Rice" finds nothing, while an empty query matches all the foods.
        for (const FoodItem &f : foods)
            if (f.name.contains(query))
                found << f;
        co_return found;
    }
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override { co_return QList<FoodItem>(foods); }
    QCoro::Task<QList<FoodServing>> getFoodServings(QString foodId) override
    {
        // Every food gets the same two servings, 100 g and a plate of 250 g. For white rice at 130
        // kcal per 100 g a plate comes to 325 kcal.
        FoodServing grams;
        grams.id = 1;
        grams.foodId = foodId;
        grams.amount = 100;
        grams.unit = u"g"_s;
        grams.weightGrams = 100;
        FoodServing plate;
        plate.id = 2;
        plate.foodId = foodId;
        plate.persianLabel = u"بشقاب"_s;
        plate.amount = 1;
        plate.unit = u"plate"_s;
        plate.weightGrams = 250;
        co_return QList<FoodServing>{grams, plate};
    }
};

// The coordinator takes a weight repository as well, and this one answers with no entries and
// default settings.
class NoWeights final : public WeightRepository {
public:
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>{}; }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return QList<WeightEntry>{}; }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

// One machine per scene, closed with the host's window.
std::shared_ptr<NutritionBloc> sceneBloc(OverlayHost *host)
{
    // The bloc and the coordinator must share this one log; with two, an entry saved through one
    // would be missing from the other.
    auto log = std::make_shared<GalleryFoodLog>();
    auto bloc = std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
        .repository = log,
        .coordinator = std::make_shared<HealthNutritionCoordinator>(log, std::make_shared<NoWeights>(),
                                                                    std::make_shared<EventBus>()),
        .clock = std::make_shared<NutritionClock>(),
        .uuids = std::make_shared<DefaultUuidService>(),
    });
    // The lambda's copy of the pointer keeps the bloc alive as long as the host. The check avoids
    // closing it a second time if something else has closed it already.
    QObject::connect(host, &QObject::destroyed, [bloc] {
        if (!bloc->isClosed())
            bloc->close();
    });
    return bloc;
}

NutritionPage *showNutritionPage(OverlayHost *host)
{
    std::shared_ptr<NutritionBloc> bloc = sceneBloc(host);
    auto *page = new NutritionPage(bloc, std::make_shared<NutritionClock>());
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    host->setContent(page);
    // Gives the page time to load its entries and build its cards before the lunch card is asked
    // for.
    gallery::settle(host, 20);
    // The lunch card open, to show its rows.
    if (NutritionMealCard *lunch = page->mealCard(MealType::lunch))
        lunch->tapHeader();
    return page;
}

// setText alone sends textChanged but not textEdited, which Qt keeps for typing by the user.
// Sending it by hand makes the sheet see a typed query.
void typeSearch(FoodSearchSheet *sheet, const QString &text)
{
    QLineEdit *edit = sheet->searchField()->lineEdit();
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

} // namespace

QList<NutritionScene> nutritionScenes()
{
    return {
        {u"nutrition_page"_s, [](OverlayHost *host) { showNutritionPage(host); }},
        {u"nutrition_search_results"_s,
         [](OverlayHost *host) {
             NutritionPage *page = showNutritionPage(host);
             spawnBestEffort(page->openFoodSearch(MealType::lunch));
             gallery::settle(host, 20);
             if (auto *sheet = host->findChild<FoodSearchSheet *>()) {
                 // The scene ends without settling again; render() settles once more before it
                 // takes the picture, which leaves time for the results.
                 typeSearch(sheet, u"برنج"_s);
             }
         }},
        {u"nutrition_search_serving"_s,
         [](OverlayHost *host) {
             NutritionPage *page = showNutritionPage(host);
             spawnBestEffort(page->openFoodSearch(MealType::dinner));
             gallery::settle(host, 20);
             if (auto *sheet = host->findChild<FoodSearchSheet *>()) {
                 typeSearch(sheet, u"برنج"_s);
                 // chooseResult needs the results to be in the list. The log returns white rice
                 // first, so index 0 is meant to pick that food.
                 gallery::settle(host, 20);
                 sheet->chooseResult(0);
                 gallery::settle(host, 20);
                 // Gives the amount to the sheet and then to the visible field, so that the two
                 // agree. One and a half plates of white rice would be 375 g, or 487.5 kcal.
                 sheet->changeQuantity(1.5);
                 if (sheet->quantityField())
                     sheet->quantityField()->setQuantity(1.5);
             }
         }},
        {u"nutrition_manual_refused"_s,
         [](OverlayHost *host) {
             NutritionPage *page = showNutritionPage(host);
             spawnBestEffort(page->addManualFood());
             gallery::settle(host, 20);
             if (auto *sheet = host->findChild<ManualFoodSheet *>()) {
                 sheet->nameField()->setText(u"سالاد فصل"_s);
                 sheet->amountField()->setText(u"۱٫۵"_s);
                 sheet->chooseUnit(u"کاسه"_s);
                 // The name, amount and unit are filled in sensibly, so the negative fat stands
                 // out as the bad value when the sheet is submitted.
                 sheet->fatField()->setText(u"-3"_s);
                 sheet->submit();
             }
         }},
    };
}

} // namespace vevuvi
