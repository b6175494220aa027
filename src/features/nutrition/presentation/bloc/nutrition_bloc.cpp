/*
 * Turns the nutrition screens' events into repository and coordinator calls and publishes each
 * result as a copy of the current state with some fields changed. onEvent dispatches by event
 * type, and handlers may overlap, so search, suggestions and servings compare the state with their
 * own request after the await before they publish. Setting the goal, logging, deleting and
 * restoring go through mutation, which emits saving, runs the handler's step and turns an
 * exception into a failure state. Steps that change the food log write first, then call reloadDay,
 * then emit saved, because reloadDay clears the message and sets its own status.
 */
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/nutrition/domain/manual_food_rules.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/nutrition/presentation/bloc/nutrition_messages.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"

#include <QDate>
#include <QDebug>

#include <cmath>

namespace vevuvi {

namespace {

namespace msg = nutrition_messages;

// A log change drops the offer to restore the last deleted food.
void clearsUndo(NutritionState &s)
{
    s.undoableDeletedEntry.reset();
}

DateTime localMidnight(const DateTime &instant)
{
    const DateTime local = instant.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Rethrows to get at the exception's type, which an exception_ptr does not expose. The pointer
// must not be null; both callers test it first.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        return e.toString() + u'\n' + e.stackTrace().toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// An empty list gives 0, so a day without food still takes its place in the weekly series.
double sumCalories(const QList<FoodEntry> &entries)
{
    double sum = 0;
    for (const FoodEntry &entry : entries)
        sum += entry.calories;
    return sum;
}

// A serving value arrives already scaled by the quantity and is returned as it is, even when it is
// 0. Otherwise the food's value is applied to the weight: 20 g of protein per 100 g and 150 g
// eaten give 20 * 150 / 100 = 30. With either part absent the result is empty, which keeps
// "unknown" apart from zero.
std::optional<double> per100(const std::optional<double> &servingValue, const std::optional<double> &foodPer100,
                             const std::optional<double> &grams)
{
    if (servingValue)
        return servingValue;
    if (foodPer100 && grams)
        return *foodPer100 * *grams / 100;
    return std::nullopt;
}

} // namespace

NutritionBloc::NutritionBloc(Dependencies dependencies)
    : Bloc(NutritionState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    if (_d.coordinator) {
        // The callback captures this, so it must not fire once the object is gone; onClose cancels
        // the subscription. It queues an event rather than reading the targets here, so the work
        // runs through onEvent like any other request. Changes of another kind than weight are
        // ignored.
        _wellnessSubscription = _d.coordinator->changes().listen([this](const WellnessDataChangedEvent &event) {
            if (event.kind() == WellnessDataKind::weight && !isClosed())
                add(NutritionWellnessContextChanged{});
        });
    }
}

NutritionBloc::~NutritionBloc() = default;

void NutritionBloc::onClose()
{
    _wellnessSubscription.cancel();
}

// Without a clock service the system time is used.
DateTime NutritionBloc::now() const
{
    return _d.clock ? _d.clock->now() : DateTime::now();
}

// The selected day, or the current instant until a day has been selected. The result may carry a
// time of day.
DateTime NutritionBloc::day() const
{
    return state().selectedDate.value_or(now());
}

// Joins the calendar date of the shown day with the current wall-clock time, both local, and drops
// the seconds. Logging at 14:25:40 while 3 May is shown gives 3 May 14:25, so food added to a past
// day lands on that day and not on today.
DateTime NutritionBloc::consumedAtOn(const DateTime &day) const
{
    const DateTime date = day.toLocal();
    const DateTime clock = now().toLocal();
    return DateTime::local(date.year(), date.month(), date.day(), clock.hour(), clock.minute());
}

// The event is taken by value and so lives in this coroutine's frame; the get_if pointers into it
// stay valid while a handler is awaited.
QCoro::Task<> NutritionBloc::onEvent(NutritionEvent event)
{
    if (std::holds_alternative<NutritionStarted>(event)) {
        co_await onStarted();
    } else if (auto *date = std::get_if<NutritionDateChanged>(&event)) {
        co_await reloadDay(date->date);
    } else if (auto *goal = std::get_if<NutritionGoalChanged>(&event)) {
        co_await onGoalChanged(goal->calories);
    } else if (std::holds_alternative<NutritionWellnessContextChanged>(event)) {
        co_await onWellnessContextChanged();
    } else if (auto *search = std::get_if<NutritionFoodSearchChanged>(&event)) {
        co_await onSearchChanged(search->query);
    } else if (auto *selected = std::get_if<NutritionFoodSelected>(&event)) {
        co_await onFoodSelected(selected->food);
    } else if (std::holds_alternative<NutritionFoodSelectionCleared>(event)) {
        // Resetting selectedFood also makes a servings answer still under way fail the check in
        // onFoodSelected, so it cannot bring the food back.
        emitWith([](NutritionState &s) {
            s.status = NutritionStatus::ready;
            s.selectedFood.reset();
            s.servings.clear();
        });
    } else if (auto *food = std::get_if<NutritionDatabaseFoodAdded>(&event)) {
        co_await onDatabaseFoodAdded(std::move(*food));
    } else if (auto *manual = std::get_if<NutritionManualFoodAdded>(&event)) {
        co_await onManualFoodAdded(std::move(*manual));
    } else if (auto *deleted = std::get_if<NutritionFoodDeleted>(&event)) {
        co_await onFoodDeleted(std::move(deleted->entry));
    } else if (auto *restore = std::get_if<NutritionFoodRestoreRequested>(&event)) {
        co_await onFoodRestoreRequested(std::move(restore->entry));
    }
}

QCoro::Task<> NutritionBloc::reloadDay(DateTime day)
{
    // The date is published before the first await, so handlers that run meanwhile already get the
    // new day from day().
    emitWith([&day](NutritionState &s) {
        s.status = NutritionStatus::loading;
        s.selectedDate = day;
        s.message.reset();
    });
    // The reads run one after another and nothing is published until all have succeeded. An
    // exception in any of them changes just the status and the message, and is not passed on to
    // the caller.
    try {
        QCoro::Task<double> goalRead = _d.repository->getDailyCalorieGoal();
        const double goal = co_await std::move(goalRead);
        QCoro::Task<NutritionMacroTargets> targetsRead = _d.coordinator->getNutritionMacroTargets(day);
        const NutritionMacroTargets targets = co_await std::move(targetsRead);
        QCoro::Task<QList<FoodEntry>> entriesRead = _d.repository->getEntriesForDay(day);
        const QList<FoodEntry> entries = co_await std::move(entriesRead);
        // Today and the six civil days before it, whichever day is shown.
        const DateTime today = now().toLocal();
        // Calendar arithmetic on QDate crosses month ends: with today 3 April the series starts on
        // 28 March. The time of day is left out, so each read asks for a local midnight.
        const QDate first = QDate(today.year(), today.month(), today.day()).addDays(-6);
        QList<double> weekly;
        for (int i = 0; i < 7; ++i) {
            const QDate date = first.addDays(i);
            QCoro::Task<QList<FoodEntry>> dayRead =
                _d.repository->getEntriesForDay(DateTime::local(date.year(), date.month(), date.day()));
            weekly.append(sumCalories(co_await std::move(dayRead)));
        }
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::ready;
            s.selectedDate = day;
            s.targetCalories = goal;
            s.macroTargets = targets;
            s.entries = entries;
            s.weeklyCalories = weekly;
        });
    } catch (...) {
        emitWith([](NutritionState &s) {
            s.status = NutritionStatus::failure;
            s.message = msg::loadFailed;
        });
    }
}

QCoro::Task<> NutritionBloc::onStarted()
{
    co_await reloadDay(day());
    // The machine may have been closed while the day loaded. Results already present, from a
    // search or an earlier start, are kept.
    if (!isClosed() && state().searchResults.isEmpty())
        co_await loadSuggestions();
}

// A refused goal sets only the message and leaves the status as it was. NaN is refused too, since
// it fails both comparisons in acceptsGoal.
QCoro::Task<> NutritionBloc::onGoalChanged(double calories)
{
    if (!acceptsGoal(calories)) {
        emitWith([](NutritionState &s) { s.message = msg::goalOutOfRange; });
        co_return;
    }
    const auto step = [this, calories]() -> QCoro::Task<void> {
        QCoro::Task<void> stored = _d.repository->setDailyCalorieGoal(calories);
        co_await std::move(stored);
        // Read only after the write has finished, so the targets are asked for with the new goal
        // already stored.
        QCoro::Task<NutritionMacroTargets> targetsRead = _d.coordinator->getNutritionMacroTargets(day());
        const NutritionMacroTargets targets = co_await std::move(targetsRead);
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::saved;
            s.targetCalories = calories;
            s.macroTargets = targets;
            s.message = msg::goalSaved;
        });
    };
    co_await mutation(step, msg::goalSaveFailed);
}

QCoro::Task<> NutritionBloc::onWellnessContextChanged()
{
    // Nobody asked for this refresh, so a failure is silent: the previous macro targets stay and
    // no message appears.
    try {
        QCoro::Task<NutritionMacroTargets> targetsRead = _d.coordinator->getNutritionMacroTargets(day());
        const NutritionMacroTargets targets = co_await std::move(targetsRead);
        emitWith([&](NutritionState &s) { s.macroTargets = targets; });
    } catch (...) {
    }
}

QCoro::Task<> NutritionBloc::onSearchChanged(QString query)
{
    const QString trimmed = query.trimmed();
    // Storing the trimmed query first is what marks this request as the current one; the check
    // after the await compares against it. A selected food and its servings are dropped because a
    // new search replaces them.
    emitWith([&](NutritionState &s) {
        s.status = NutritionStatus::ready;
        s.searchQuery = trimmed;
        s.selectedFood.reset();
        s.servings.clear();
        s.message.reset();
    });
    if (trimmed.isEmpty()) {
        co_await loadSuggestions();
        co_return;
    }
    emitWith([](NutritionState &s) { s.searchStatus = FoodSearchStatus::searching; });
    // The exception is kept instead of handled in the catch block, so that success and failure
    // both pass the check for an outdated query below.
    std::exception_ptr failure;
    QList<FoodItem> results;
    try {
        QCoro::Task<QList<FoodItem>> search = _d.repository->searchFoods(trimmed);
        results = co_await std::move(search);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        qDebug().noquote() << "Food search failed:" << describe(failure);
    // The query changed while this search ran. If "ri" is answered after "rice" was typed, the
    // answer, or its error, is dropped and the newer search sets the results.
    if (state().searchQuery != trimmed)
        co_return;
    emitWith([&](NutritionState &s) {
        if (failure) {
            s.searchStatus = FoodSearchStatus::failure;
            s.searchResults.clear();
            s.message = msg::searchFailed;
        } else {
            s.searchStatus = FoodSearchStatus::ready;
            s.searchResults = results;
        }
    });
}

QCoro::Task<> NutritionBloc::loadSuggestions()
{
    emitWith([](NutritionState &s) { s.searchStatus = FoodSearchStatus::searching; });
    bool failed = false;
    QList<FoodItem> suggestions;
    try {
        QCoro::Task<QList<FoodItem>> read = _d.repository->getFoodSuggestions();
        suggestions = co_await std::move(read);
    } catch (...) {
        failed = true;
    }
    // Suggestions belong to an empty query only. If the person began typing during the read, the
    // search owns the status and the results, so nothing is published.
    if (!state().searchQuery.isEmpty())
        co_return;
    emitWith([&](NutritionState &s) {
        // A failure keeps the results already shown and sets no message, unlike a failed search,
        // which clears them.
        if (failed) {
            s.searchStatus = FoodSearchStatus::failure;
        } else {
            s.searchStatus = FoodSearchStatus::ready;
            s.searchResults = suggestions;
        }
    });
}

QCoro::Task<> NutritionBloc::onFoodSelected(FoodItem food)
{
    // The food is shown as selected at once, with the previous food's servings removed, so
    // servings of one food are never listed under another while the read runs.
    emitWith([&](NutritionState &s) {
        s.status = NutritionStatus::ready;
        s.selectedFood = food;
        s.searchStatus = FoodSearchStatus::searching;
        s.servings.clear();
    });
    bool failed = false;
    QList<FoodServing> servings;
    try {
        QCoro::Task<QList<FoodServing>> read = _d.repository->getFoodServings(food.id);
        servings = co_await std::move(read);
    } catch (...) {
        failed = true;
    }
    const std::optional<FoodItem> &current = state().selectedFood;
    // Another food was picked, or the selection was cleared, during the read. Foods are compared
    // by id.
    if (!current || current->id != food.id)
        co_return;
    emitWith([&](NutritionState &s) {
        if (failed) {
            s.searchStatus = FoodSearchStatus::failure;
            s.message = msg::servingsFailed;
        } else {
            s.selectedFood = food;
            s.searchStatus = FoodSearchStatus::ready;
            s.servings = servings;
        }
    });
}

QCoro::Task<> NutritionBloc::onDatabaseFoodAdded(NutritionDatabaseFoodAdded event)
{
    // Written as a negation so that NaN is turned away along with zero and negative quantities.
    // The event is then dropped without a message.
    if (!(event.quantity > 0))
        co_return;
    const FoodItem &food = event.food;
    const FoodServing scaled = event.serving.scaled(event.quantity);
    // The serving's own calories take precedence. Without them they come from the weight: two
    // servings of 60 g weigh 120 g, and at 150 kcal per 100 g that gives 150 * 120 / 100 = 180.
    std::optional<double> calories = scaled.calories;
    if (!calories && food.caloriesPer100g && scaled.weightGrams)
        calories = *food.caloriesPer100g * *scaled.weightGrams / 100;
    // Unknown, zero, negative and NaN calories all end here, before an entry is built.
    if (!calories || !(*calories > 0)) {
        emitWith([](NutritionState &s) { s.message = msg::noCalorieData; });
        co_return;
    }
    if (const std::optional<QString> refusal = foodCaloriesRefusal(*calories)) {
        emitWith([&](NutritionState &s) { s.message = *refusal; });
        co_return;
    }
    // Fixed before the first await, so the entry's date and the reload refer to the same day even
    // if another date is selected while the save runs.
    const DateTime shown = day();
    FoodEntry entry{
        .id = _d.uuids->generate(),
        .name = food.name,
        .calories = *calories,
        .mealType = event.mealType,
        .consumedAt = consumedAtOn(shown),
        .foodId = food.id,
        .source = food.source,
        .amountDescription = event.serving.quantityDescription(event.quantity),
        .grams = scaled.weightGrams,
        .protein = per100(scaled.protein, food.proteinPer100g, scaled.weightGrams),
        .fat = per100(scaled.fat, food.fatPer100g, scaled.weightGrams),
        .carbohydrate = per100(scaled.carbohydrate, food.carbohydratePer100g, scaled.weightGrams),
        .fiber = per100(scaled.fiber, food.fiberPer100g, scaled.weightGrams),
        .sugar = per100(scaled.sugar, food.sugarPer100g, scaled.weightGrams),
    };
    // The captures are copies because the step runs across awaits. The lambda object itself must
    // outlive the coroutine it starts, since the captures live in it; mutation holds a copy until
    // the step is done.
    const auto step = [this, entry, shown, name = food.name]() -> QCoro::Task<void> {
        QCoro::Task<void> saved = _d.repository->saveEntry(entry);
        co_await std::move(saved);
        co_await reloadDay(shown);
        // Must follow reloadDay, which clears the message and leaves the status ready. The
        // selection is closed only after the save, so a failed save leaves the chosen food and its
        // servings in place for another try.
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::saved;
            s.selectedFood.reset();
            s.servings.clear();
            s.message = msg::logged(name);
        });
    };
    co_await mutation(step, msg::logFailed, clearsUndo);
}

QCoro::Task<> NutritionBloc::onManualFoodAdded(NutritionManualFoodAdded event)
{
    const ManualFoodInput input{event.name, event.calories, event.protein, event.carbohydrate, event.fat};
    // The input is checked before manualFoodValues turns it into an entry's values, so a refused
    // input writes nothing and only sets the message.
    if (const std::optional<QString> refusal = manualFoodRefusal(input)) {
        emitWith([&](NutritionState &s) { s.message = *refusal; });
        co_return;
    }
    const ManualFoodValues values = manualFoodValues(input);
    const DateTime shown = day();
    // The food id, source and gram weight stay unset, as this entry comes from typed values and
    // not from a food item.
    const FoodEntry entry{
        .id = _d.uuids->generate(),
        .name = values.name,
        .calories = values.calories,
        .mealType = event.mealType,
        .consumedAt = consumedAtOn(shown),
        .amountDescription = event.amountDescription.trimmed(),
        .protein = values.protein,
        .fat = values.fat,
        .carbohydrate = values.carbohydrate,
    };
    const auto step = [this, entry, shown, name = values.name]() -> QCoro::Task<void> {
        QCoro::Task<void> saved = _d.repository->saveEntry(entry);
        co_await std::move(saved);
        co_await reloadDay(shown);
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::saved;
            s.message = msg::logged(name);
        });
    };
    co_await mutation(step, msg::logFailed, clearsUndo);
}

QCoro::Task<> NutritionBloc::onFoodDeleted(FoodEntry entry)
{
    const DateTime shown = day();
    const auto step = [this, entry, shown]() -> QCoro::Task<void> {
        QCoro::Task<void> removed = _d.repository->deleteEntry(entry.id);
        co_await std::move(removed);
        co_await reloadDay(shown);
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::saved;
            // Set after the write and the reload. mutation has cleared any earlier offer by then,
            // so the state holds at most the latest deleted entry, complete enough to be saved
            // again.
            s.undoableDeletedEntry = entry;
            s.message = msg::deleted(entry.name);
        });
    };
    co_await mutation(step, msg::deleteFailed, clearsUndo);
}

QCoro::Task<> NutritionBloc::onFoodRestoreRequested(FoodEntry entry)
{
    // Without a selected day the entry's own day is shown, not today, so the restored food is
    // visible after the reload.
    const DateTime shown = state().selectedDate.value_or(entry.consumedAt);
    const auto step = [this, entry, shown]() -> QCoro::Task<void> {
        // The entry is saved unchanged, with its former id and time.
        QCoro::Task<void> saved = _d.repository->saveEntry(entry);
        co_await std::move(saved);
        co_await reloadDay(shown);
        emitWith([&](NutritionState &s) {
            s.status = NutritionStatus::saved;
            s.message = msg::restored(entry.name);
            s.undoableDeletedEntry.reset();
        });
    };
    // No clearsUndo here: if the restore fails, the offer stays and can be tried again. The step
    // removes it once the entry is saved.
    co_await mutation(step, msg::restoreFailed);
}

QCoro::Task<bool> NutritionBloc::mutation(std::function<QCoro::Task<void>()> step, QString failureMessage,
                                          void (*also)(NutritionState &))
{
    // A message from an earlier action is removed here, so it cannot stand beside the new saving
    // status.
    emitWith([&](NutritionState &s) {
        s.status = NutritionStatus::saving;
        s.message.reset();
        if (also)
            also(s);
    });
    std::exception_ptr failure;
    try {
        // The step is called inside the try block, so an exception from the call or from the
        // awaited task is caught in the same place. The function object is a parameter of this
        // coroutine and thus outlives the running step.
        QCoro::Task<void> running = step();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return true;
    // The detail goes to the debug log only; the screen gets the fixed text passed by the handler.
    qDebug().noquote() << "Nutrition save failed:" << describe(failure);
    emitWith([&](NutritionState &s) {
        s.status = NutritionStatus::failure;
        s.message = std::move(failureMessage);
        // Applied again because another handler may have changed the state while the step was
        // running.
        if (also)
            also(s);
    });
    co_return false;
}

} // namespace vevuvi
