#pragma once

#include "core/datetime/date_time.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_inputs.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace vevuvi {

class ClockService;

// Where a section stands on Today.
enum class TodaySlot {
    // At the head of the day in one column; under the side column's other cards when wide.
    lead,
    // Between the actions and the schedule in one column; under the check-in when wide.
    beside,
    // Among the features' summaries ("امروز در زندگی").
    summary,
};

// What a Today section is built with, each time the page lays itself out.
struct TodayContext {
    PageContext page;
    // Where the section's data comes from; null for none.
    ServiceLocator *container = nullptr;
    // Now, by the page's clock.
    DateTime day;
    std::shared_ptr<ClockService> clock;
    // The signed-in user's id, "local-user" for none.
    QString userId;
    std::optional<QString> gender;
    // What the section's start made for this page; null when it made nothing.
    std::shared_ptr<void> started;
    // Opens one of the app's paths.
    std::function<void(const QString &path)> open;
    // Opens the path and completes when that route closes.
    std::function<QCoro::Task<void>(QString path)> openAwaitingClose;
    // Opens "/focus" with the given argument.
    OpenWithArgument startFocus;
    // The shell's moves that take a record's id, by name ("trip", "book", "book.focus").
    QHash<QString, OpenById> moves;

    // The container's instance of T; null when there is none.
    template <typename T>
    std::shared_ptr<T> get() const
    {
        return container ? container->tryGet<T>() : nullptr;
    }

    template <typename T>
    std::shared_ptr<T> startedAs() const
    {
        return std::static_pointer_cast<T>(started);
    }

    // An action that opens `path`.
    std::function<void()> opens(QString path) const
    {
        return [open = open, path = std::move(path)] {
            if (open)
                open(path);
        };
    }
};

// One section of Today, added by its feature's page registration.
struct TodaySection {
    // The feature whose "show in today" switch the section follows.
    QString featureId;
    // Shows whatever the switches say (a part of the day no switch turns off).
    bool always = false;
    // Place within its slot, lower first; equal places keep the order they were added in.
    int order = 0;
    TodaySlot slot = TodaySlot::summary;
    // The card's name: the summary's key, the object name of a lead or beside card.
    QString id;
    // Runs when the page starts its machines with the section shown, and again whenever the
    // feature is switched on later; the page keeps what it returns (as `started`) until the
    // feature is switched off. Optional.
    std::function<std::shared_ptr<void>(const TodayContext &)> start;
    // The section's card, or null when it has none to show now (its data missing); the page
    // owns it. Without one the section only feeds the page's own parts.
    std::function<QWidget *(const TodayContext &)> build;

    bool showsWith(const QStringList &shownFeatures) const { return always || shownFeatures.contains(featureId); }
};

// Today's sections of every feature. The page walks the list on each layout: a section shows
// while its feature's switch is on and builds its card from the context it is given.
class TodaySections {
public:
    // Adds the section, or replaces the one of the same feature and id added before.
    void add(TodaySection section)
    {
        for (TodaySection &existing : _sections) {
            if (existing.featureId == section.featureId && existing.id == section.id) {
                existing = std::move(section);
                return;
            }
        }
        _sections.push_back(std::move(section));
    }

    // In the order they were added.
    const std::vector<TodaySection> &sections() const noexcept { return _sections; }

    // The sections of a slot, by their order.
    std::vector<const TodaySection *> inSlot(TodaySlot slot) const
    {
        std::vector<const TodaySection *> found;
        for (const TodaySection &section : _sections) {
            if (section.slot == slot)
                found.push_back(&section);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const TodaySection *a, const TodaySection *b) { return a->order < b->order; });
        return found;
    }

    // The features whose sections follow a switch that is on now, each once, in the order the
    // sections were added.
    QStringList shownFeatures(const std::function<bool(const QString &featureId)> &showsInToday) const
    {
        QStringList shown;
        for (const TodaySection &section : _sections) {
            if (!section.always && !shown.contains(section.featureId) && showsInToday
                && showsInToday(section.featureId))
                shown.append(section.featureId);
        }
        return shown;
    }

    // The container's list, registered on first use.
    static std::shared_ptr<TodaySections> of(ServiceLocator &container)
    {
        if (!container.isRegistered<TodaySections>())
            container.registerSingleton(std::make_shared<TodaySections>());
        return container.get<TodaySections>();
    }

private:
    std::vector<TodaySection> _sections;
};

} // namespace vevuvi
