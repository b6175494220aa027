/*
 * Serves the food log from the local data source and food lookups from the food database, all as
 * coroutines. Log reads first turn the given times into local calendar days. Writes store first
 * and publish afterwards, so a store call that throws announces nothing. The data source is called
 * synchronously, whereas the food database hands back tasks that are awaited.
 */
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"

#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/nutrition/data/datasources/nutrition_local_data_source.h"
#include "features/nutrition/data/local/food_database/food_database.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Converts before taking the date, because a UTC time can fall on another local day: 22:30 UTC is
// already tomorrow at +03:30.
DateTime localMidnight(const DateTime &day)
{
    const DateTime local = day.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

NutritionRepositoryImpl::NutritionRepositoryImpl(std::shared_ptr<NutritionLocalDataSource> local,
                                                 std::shared_ptr<EventBus> bus, std::shared_ptr<FoodDatabase> foods)
    : _local(std::move(local)), _bus(std::move(bus)), _foods(std::move(foods))
{
}

void NutritionRepositoryImpl::publish(QString changeType, QString entityId, std::optional<DateTime> effectiveAt)
{
    // The bus is optional; without one, writes are stored and simply not announced.
    if (!_bus)
        return;
    _bus->publish(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::nutrition,
        .effectiveAt = std::move(effectiveAt),
    }));
}

QCoro::Task<QList<FoodEntry>> NutritionRepositoryImpl::getEntriesForDay(DateTime day)
{
    const DateTime local = day.toLocal();
    QList<FoodEntry> entries = _local->getEntriesOn(QDate(local.year(), local.month(), local.day()));
    // The stable sort keeps entries with equal times in the order the data source gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FoodEntry &a, const FoodEntry &b) { return a.consumedAt.isAfter(b.consumedAt); });
    co_return entries;
}

QCoro::Task<QList<FoodEntry>> NutritionRepositoryImpl::getEntriesForRange(DateTime from, DateTime to)
{
    // Calendar days: the end is the next local midnight, 23 or 25 hours away on a clock change.
    const DateTime last = to.toLocal();
    // QDate carries over month and year ends, so 31 March leads to 1 April. With from and to both
    // on 5 May, the range runs from 5 May 00:00 to 6 May 00:00.
    const QDate next = QDate(last.year(), last.month(), last.day()).addDays(1);
    const DateTime end = DateTime::local(next.year(), next.month(), next.day());
    // Nothing is sorted here, so the oldest-first order the interface promises has to come from
    // the data source.
    co_return _local->getEntriesBetween(localMidnight(from), end);
}

QCoro::Task<double> NutritionRepositoryImpl::getDailyCalorieGoal()
{
    co_return _local->getGoal();
}

QCoro::Task<void> NutritionRepositoryImpl::setDailyCalorieGoal(double calories)
{
    _local->setGoal(calories);
    // The goal has no id or time of its own, so the event carries a fixed id and no time.
    publish(u"calorie_goal_updated"_s, u"daily_goal"_s, std::nullopt);
    co_return;
}

QCoro::Task<void> NutritionRepositoryImpl::saveEntry(FoodEntry entry)
{
    _local->saveEntry(entry);
    publish(u"entry_saved"_s, entry.id, entry.consumedAt);
    co_return;
}

QCoro::Task<void> NutritionRepositoryImpl::deleteEntry(QString id)
{
    _local->deleteEntry(id);
    // Only the id is known here, so the event cannot tell which day changed.
    publish(u"entry_deleted"_s, id, std::nullopt);
    co_return;
}

QCoro::Task<QList<FoodItem>> NutritionRepositoryImpl::searchFoods(QString query)
{
    // The local keeps the task alive in this coroutine's frame until the await is done.
    QCoro::Task<QList<FoodItem>> search = _foods->search(std::move(query));
    co_return co_await std::move(search);
}

QCoro::Task<QList<FoodItem>> NutritionRepositoryImpl::getFoodSuggestions()
{
    QCoro::Task<QList<FoodItem>> suggestions = _foods->suggestions();
    co_return co_await std::move(suggestions);
}

QCoro::Task<QList<FoodServing>> NutritionRepositoryImpl::getFoodServings(QString foodId)
{
    QCoro::Task<QList<FoodServing>> servings = _foods->getServings(std::move(foodId));
    co_return co_await std::move(servings);
}

} // namespace vevuvi
