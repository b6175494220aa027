/*
 * Carries out the habit use cases as coroutines over a shared repository. Creating and editing
 * check and trim the input before anything is stored; completing looks the habit up first and then
 * builds the record. A broken rule is thrown as ValidationException and an unknown habit as
 * NotFoundException, and the caller meets them when it awaits the task. The minimum version is
 * recorded through CompleteHabit, so both ways of recording share one path to the store.
 */
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/delete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<QString> normalizedHabitId(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    const QString trimmed = id->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

namespace {

bool isValidTarget(double target)
{
    // Infinity is above 0 as well, so only the first test refuses it; NaN fails both.
    return std::isfinite(target) && target > 0.0;
}

} // namespace

QCoro::Task<QList<Habit>> GetHabits::call()
{
    // The local copy keeps the repository alive in the coroutine frame while the call is
    // suspended, even if this object goes away meanwhile.
    const std::shared_ptr<HabitRepository> repository = _repository;
    co_return co_await repository->getHabits(false);
}

QCoro::Task<Habit> CreateHabit::call(CreateHabitInput input)
{
    const std::shared_ptr<HabitRepository> repository = _repository;
    const std::optional<QString> goalId = normalizedHabitId(input.goalId);
    const std::optional<QString> milestoneId = normalizedHabitId(input.milestoneId);
    // Tested on the normalized ids, so a milestone beside a goal of blanks only is refused too.
    if (milestoneId && !goalId)
        throw ValidationException(u"برای انتخاب مرحله، ابتدا هدف را مشخص کن."_s);
    if (input.title.trimmed().isEmpty())
        throw ValidationException(u"عنوان عادت الزامی است."_s, u"validation_error"_s,
                                  FieldErrors{{u"title"_s, u"عنوان را وارد کن."_s}});
    if (!isValidTarget(input.targetValue))
        throw ValidationException(u"هدف باید بیشتر از صفر باشد."_s);
    // Read once, so a new habit starts with equal creation and change times.
    const DateTime now = _clock->utcNow();
    const QString unit = input.unit.trimmed();
    Habit habit(HabitFields{
        .id = _uuid->generateSortable(),
        .title = input.title.trimmed(),
        .description = input.description.trimmed(),
        .schedule = input.schedule,
        .targetValue = input.targetValue,
        .unit = unit.isEmpty() ? u"بار"_s : unit,
        .minimumVersion = input.minimumVersion,
        .colorValue = input.colorValue,
        .iconCodePoint = input.iconCodePoint,
        .isArchived = false,
        .goalId = goalId,
        .milestoneId = milestoneId,
        .createdAt = now,
        .updatedAt = now,
        .revision = 1,
    });
    co_return co_await repository->createHabit(std::move(habit));
}

QCoro::Task<Habit> UpdateHabit::call(Habit habit)
{
    const std::shared_ptr<HabitRepository> repository = _repository;
    if (habit.title().trimmed().isEmpty())
        throw ValidationException(u"عنوان عادت الزامی است."_s);
    if (!isValidTarget(habit.targetValue()))
        throw ValidationException(u"هدف باید بیشتر از صفر باشد."_s);
    // The revision counts up from the habit handed in, not from the stored one: 4 becomes 5.
    Habit edited = habit.copyWith({
        .title = habit.title().trimmed(),
        .description = habit.description().trimmed(),
        .updatedAt = _clock->utcNow(),
        .revision = habit.revision() + 1,
    });
    co_return co_await repository->updateHabit(std::move(edited));
}

QCoro::Task<void> DeleteHabit::call(QString habitId)
{
    const std::shared_ptr<HabitRepository> repository = _repository;
    co_await repository->deleteHabit(std::move(habitId));
}

QCoro::Task<HabitCompletion> CompleteHabit::call(QString habitId, std::optional<DateTime> date, Options options)
{
    // All three services are copied before the first wait; nothing after it touches this object.
    const std::shared_ptr<HabitRepository> repository = _repository;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<Habit> habit = co_await repository->getHabitById(habitId);
    if (!habit)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    const DateTime now = clock->utcNow();
    HabitCompletion completion{
        .id = uuid->generateSortable(),
        .habitId = habitId,
        .date = date ? *date : now.toLocal(),
        .level = options.level,
        .value = options.value,
        .note = options.note.trimmed(),
        .createdAt = now,
    };
    co_return co_await repository->saveCompletion(std::move(completion));
}

QCoro::Task<HabitCompletion> UseMinimumHabitVersion::call(QString habitId)
{
    const std::shared_ptr<HabitRepository> repository = _repository;
    const std::shared_ptr<CompleteHabit> complete = _complete;
    const std::optional<Habit> habit = co_await repository->getHabitById(habitId);
    if (!habit)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    if (!habit->minimumVersion())
        throw ValidationException(u"نسخهٔ حداقلی تعریف نشده است."_s);
    const MinimumHabitVersion minimum = *habit->minimumVersion();
    const HabitDay today = HabitDay::of(_clock->now());
    // Spans the whole of today, so a record made at any hour counts.
    const QList<HabitCompletion> ofDay =
        co_await repository->getCompletions(habitId, today.start(), today.lastMoment());
    const HabitCompletion *best = nullptr;
    for (const HabitCompletion &c : ofDay) {
        // On equal values the record that was not created earlier wins: of 1, 3 and 3 the later 3
        // is kept. The pointer stays valid because ofDay lives in the frame.
        if (!best || c.value > best->value || (c.value == best->value && !c.createdAt.isBefore(best->createdAt)))
            best = &c;
    }
    // Judged by value and not by level: with a minimum of 2, a standard record of 5 is returned
    // and nothing is stored.
    if (best && meetsTarget(best->value, minimum.targetValue))
        co_return *best;
    const CompleteHabit::Options options{
        .level = HabitCompletionLevel::minimum, .note = minimum.title, .value = minimum.targetValue};
    // Reached when today has no record or only ones below the minimum. Without a date
    // CompleteHabit uses the present moment.
    co_return co_await complete->call(habitId, std::nullopt, options);
}

} // namespace vevuvi
