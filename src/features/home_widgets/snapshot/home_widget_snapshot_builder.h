#pragma once

#include "features/home_widgets/domain/home_widget_snapshot.h"
#include "features/home_widgets/snapshot/home_widget_core_sections.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace vevuvi {

// What one build reads the time from: the clock is read once, at its start.
struct HomeWidgetBuildFrame {
    QString userId;
    DateTime now;
    // Today's local midnight up to the next one (23 or 25 hours across a clock change).
    DayBoundary today;
    // Today's focus figures as this build read them, for the sections that show them again;
    // none when unread.
    std::optional<HomeWidgetFocusToday> focusToday;
};

// Thrown by a feature section's builder to keep its section out of this snapshot altogether
// (a lock on the feature's data), where a failure would write it not ready.
struct HomeWidgetSectionWithheld {};

// A section read by its own builder. A core section that fails is written as `whenUnread`;
// a feature section that fails as {"dataReady": false} alone.
struct HomeWidgetSectionSource {
    QString name;
    // The registry feature that switches a feature section on; blank for a core section.
    QString featureId;
    // The section's entries; a feature section's without "dataReady".
    std::function<QCoro::Task<ValueMap>(HomeWidgetBuildFrame)> build;
    ValueMap whenUnread;
    // A device setting may keep an enabled feature's section out of the snapshot.
    std::function<bool()> allowed;
};

// Where a build reads from. Every read but the enabled features is isolated: its failure
// marks its section not ready and leaves the others as they are.
struct HomeWidgetSnapshotSources {
    std::function<DateTime()> now;
    // The ids of the switched-on features, in registry order; its failure fails the build.
    std::function<QCoro::Task<QStringList>()> enabledFeatures;
    // Every task of the account.
    std::function<QCoro::Task<QList<Task>>()> tasks;
    // The unarchived habits.
    std::function<QCoro::Task<QList<Habit>>()> habits;
    // One habit's completions within the day.
    std::function<QCoro::Task<QList<HabitCompletion>>(QString habitId, DayBoundary day)> completions;
    // Today's focus figures, read once a build; the other core sections find them in the frame.
    std::function<QCoro::Task<HomeWidgetFocusToday>(DayBoundary day)> focusToday;
    // "calendar", "focus", "goals" and "notes", in that order.
    QList<HomeWidgetSectionSource> otherCoreSections;
    // The feature sections in the document's order.
    QList<HomeWidgetSectionSource> featureSections;
};

// Turns one account's records into its widget snapshot. Holds nothing between builds.
class HomeWidgetSnapshotBuilder {
public:
    explicit HomeWidgetSnapshotBuilder(HomeWidgetSnapshotSources sources);
    virtual ~HomeWidgetSnapshotBuilder() = default;

    // Throws only when the enabled features cannot be read.
    virtual QCoro::Task<HomeWidgetSnapshot> build(QString userId);

    // The loader's result, or none when it throws.
    template <typename T>
    static QCoro::Task<std::optional<T>> _attemptValue(QCoro::Task<T> loading)
    {
        try {
            co_return co_await std::move(loading);
        } catch (...) {
            co_return std::nullopt;
        }
    }
    // The section with "dataReady" true first, or {"dataReady": false} alone when it throws.
    static QCoro::Task<ValueMap> _attemptSection(QCoro::Task<ValueMap> building);
    // As _attemptSection, but none when the builder withholds its section.
    static QCoro::Task<std::optional<ValueMap>> _attemptFeatureSection(QCoro::Task<ValueMap> building);

private:
    QCoro::Task<ValueMap> coreSection(const HomeWidgetSectionSource &source, HomeWidgetBuildFrame frame) const;

    HomeWidgetSnapshotSources _sources;
};

} // namespace vevuvi
