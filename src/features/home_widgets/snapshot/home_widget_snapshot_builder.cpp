/*
 * Builds one snapshot from a single clock reading and the list of enabled features. Each read is
 * wrapped so that its failure becomes an empty optional or a section marked not ready, and the
 * remaining reads go on. The focus figures come first among the awaited reads because the other
 * core sections and the feature sections receive them in the frame. Tasks for the sections are
 * started as a group and then awaited in list order, which keeps the result independent of which
 * one ends first.
 */
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"

#include <stdexcept>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Stands in for a source that is not set, so that it takes the same path as one that fails. The
// `co_return` is never reached but makes this a coroutine: the exception is kept in the task and
// thrown at the `co_await`, inside the wrapper's `try`, not at the call.
template <typename T>
QCoro::Task<T> unread()
{
    throw std::runtime_error("no source");
    co_return T{};
}

} // namespace

HomeWidgetSnapshotBuilder::HomeWidgetSnapshotBuilder(HomeWidgetSnapshotSources sources) : _sources(std::move(sources))
{
}

QCoro::Task<std::optional<ValueMap>> HomeWidgetSnapshotBuilder::_attemptFeatureSection(QCoro::Task<ValueMap> building)
{
    try {
        const ValueMap entries = co_await std::move(building);
        ValueMap section{{u"dataReady"_s, true}};
        for (const auto &entry : entries) {
            // The flag set above wins: an entry of that name from the builder is dropped.
            if (entry.key != Value(u"dataReady"_s))
                section.insert(entry.key, entry.value);
        }
        co_return section;
    } catch (const HomeWidgetSectionWithheld &) {
        // An empty result leaves the section out of the snapshot, unlike a failure. This handler
        // must stand before the general one, which would otherwise take the exception.
        co_return std::nullopt;
    } catch (...) {
        co_return ValueMap{{u"dataReady"_s, false}};
    }
}

// For callers that always need a section: a withheld one is turned into the same not-ready map as
// a failed one.
QCoro::Task<ValueMap> HomeWidgetSnapshotBuilder::_attemptSection(QCoro::Task<ValueMap> building)
{
    QCoro::Task<std::optional<ValueMap>> attempt = _attemptFeatureSection(std::move(building));
    const std::optional<ValueMap> section = co_await std::move(attempt);
    co_return section ? *section : ValueMap{{u"dataReady"_s, false}};
}

QCoro::Task<ValueMap> HomeWidgetSnapshotBuilder::coreSection(const HomeWidgetSectionSource &source,
                                                             HomeWidgetBuildFrame frame) const
{
    // Copied before the first suspension, because `source` is a reference and the coroutine may
    // outlast it. The copied `build` matters too: if it is a coroutine lambda, its captures live
    // in the function object and must exist until it ends.
    ValueMap whenUnread = source.whenUnread;
    std::function<QCoro::Task<ValueMap>(HomeWidgetBuildFrame)> build = source.build;
    QCoro::Task<ValueMap> building = build ? build(std::move(frame)) : unread<ValueMap>();
    QCoro::Task<std::optional<ValueMap>> attempt = _attemptValue(std::move(building));
    std::optional<ValueMap> read = co_await std::move(attempt);
    co_return read ? *read : whenUnread;
}

QCoro::Task<HomeWidgetSnapshot> HomeWidgetSnapshotBuilder::build(QString userId)
{
    const DateTime now = _sources.now ? _sources.now() : DateTime::now();
    // The day is the local one, so a UTC clock is converted first: 22:30 UTC at an offset of +3
    // hours is 01:30 on the next local day. `now` itself is passed on unconverted.
    HomeWidgetBuildFrame frame{userId, now, DayBoundary::forDate(now.isUtc() ? now.toLocal() : now), std::nullopt};
    const QStringList enabled = co_await _sources.enabledFeatures();

    // The reads start together and are placed by position, whatever order they end in.
    QCoro::Task<QList<Task>> tasksLoading = _sources.tasks ? _sources.tasks() : unread<QList<Task>>();
    QCoro::Task<std::optional<QList<Task>>> tasksRead = _attemptValue(std::move(tasksLoading));
    QCoro::Task<QList<Habit>> habitsLoading = _sources.habits ? _sources.habits() : unread<QList<Habit>>();
    QCoro::Task<std::optional<QList<Habit>>> habitsRead = _attemptValue(std::move(habitsLoading));
    QCoro::Task<HomeWidgetFocusToday> focusLoading =
        _sources.focusToday ? _sources.focusToday(frame.today) : unread<HomeWidgetFocusToday>();
    QCoro::Task<std::optional<HomeWidgetFocusToday>> focusRead = _attemptValue(std::move(focusLoading));
    // The other core sections start once the focus figures are in: the focus section shows them too.
    frame.focusToday = co_await std::move(focusRead);
    std::vector<QCoro::Task<ValueMap>> otherCore;
    // Started in list order and taken by the same index below, so both loops must run over the
    // same list.
    for (const HomeWidgetSectionSource &source : _sources.otherCoreSections)
        otherCore.push_back(coreSection(source, frame));

    HomeWidgetCoreInputs inputs{frame.today};
    inputs.tasksOn = enabled.contains(u"tasks"_s);
    inputs.habitsOn = enabled.contains(u"habits"_s);
    inputs.focusOn = enabled.contains(u"focus"_s);
    inputs.tasks = co_await std::move(tasksRead);
    inputs.focus = frame.focusToday;
    const std::optional<QList<Habit>> habits = co_await std::move(habitsRead);
    if (habits) {
        QList<HomeWidgetDueHabit> due;
        for (const Habit &habit : *habits) {
            // Only habits scheduled for today are due, and completions are read for these alone,
            // one habit after another.
            if (habit.isArchived() || !habit.schedule().isScheduledOn(frame.today.start()))
                continue;
            QCoro::Task<QList<HabitCompletion>> reading =
                _sources.completions ? _sources.completions(habit.id(), frame.today) : unread<QList<HabitCompletion>>();
            QCoro::Task<std::optional<QList<HabitCompletion>>> attempt = _attemptValue(std::move(reading));
            std::optional<QList<HabitCompletion>> completions = co_await std::move(attempt);
            // The last completion gives today's value: entries of 2 and then 5 give 5. An empty
            // list leaves the value unset, which means nothing done yet. A failed read leaves it
            // unset as well, but also lowers the flag for all the habits together.
            HomeWidgetDueHabit each{habit, std::nullopt};
            if (!completions)
                inputs.habitCompletionsRead = false;
            else if (!completions->isEmpty())
                each.todayValue = completions->last().value;
            due.append(std::move(each));
        }
        inputs.dueHabits = std::move(due);
    }

    ValueMap sections{{u"today"_s, homeWidgetTodaySection(inputs)},
                      {u"tasks"_s, homeWidgetTasksSection(inputs)},
                      {u"habits"_s, homeWidgetHabitsSection(inputs)}};
    for (qsizetype i = 0; i < _sources.otherCoreSections.size(); ++i)
        sections.insert(_sources.otherCoreSections.at(i).name, co_await std::move(otherCore[i]));

    std::vector<std::pair<QString, QCoro::Task<std::optional<ValueMap>>>> features;
    for (const HomeWidgetSectionSource &source : _sources.featureSections) {
        // A feature that is switched off or not allowed is never read and gets no entry, not even
        // a not-ready one.
        if (!enabled.contains(source.featureId) || (source.allowed && !source.allowed()))
            continue;
        QCoro::Task<ValueMap> building = source.build ? source.build(frame) : unread<ValueMap>();
        features.emplace_back(source.name, _attemptFeatureSection(std::move(building)));
    }
    for (auto &[name, building] : features) {
        std::optional<ValueMap> section = co_await std::move(building);
        if (section)
            sections.insert(name, std::move(*section));
    }

    co_return HomeWidgetSnapshot(userId, now, enabled, std::move(sections));
}

} // namespace vevuvi
