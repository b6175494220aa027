#pragma once

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_context.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vevuvi {

class TimerSource;

// The sheet's groups, in the order it shows them.
enum class QuickAddGroup { create, quickLog, more };

// An editor a create entry opens: in the adaptive editor surface at most `width` wide on desktop
// windows, else by pushing `path`. `build` makes the editor for the surface; a null editor shows
// the route's placeholder page.
struct QuickAddEditor {
    int width = 780;
    QString path;
    std::function<QWidget *()> build;
};

// What an entry's action gets from the shell that runs it.
struct QuickAddContext {
    // Windows at least this wide are desktop windows.
    static constexpr int desktopMinWidth = 1024;

    // Where the action opens its sheets and shows its feedback. An action that waits holds it in
    // a QPointer and stops silently once it is gone.
    QWidget *shell = nullptr;
    // The shell's page context: the account scope's machines, the navigation service, the user key.
    PageContext page;
    // The program's container, for the services and presenters of the action.
    ServiceLocator *container = nullptr;
    std::shared_ptr<TimerSource> timers;
    // The window's logical width at the time of the call.
    std::function<int()> windowWidth;
    // Pushes the route at `path` without arguments.
    std::function<void(const QString &path)> push;
    // Opens `editor` (a dialog on desktop windows, its route otherwise) without waiting for it.
    std::function<void(QuickAddEditor editor)> openEditor;

    bool isDesktop() const { return windowWidth && windowWidth() >= desktopMinWidth; }
};

// One entry of the quick-add sheet, added by its feature's registration.
struct QuickAddEntry {
    QuickAddGroup group = QuickAddGroup::create;
    // Unique in the list ("task", "water").
    QString id;
    QString label;
    QString subtitle;
    QString icon;
    // The feature registry's id whose "show in quick add" switch shows the entry ("notes"); an
    // entry without one is always shown.
    QString featureId;
    // Runs when the entry is chosen, after the sheet has closed.
    std::function<void(const QuickAddContext &context)> run;
    // Its place in its group: lower first; equal places keep the order they were added in.
    int order = 0;
    // Drawn stronger than the rest of its group.
    bool emphasised = false;
};

// The quick-add sheet's entries, each added by its feature's registration, kept in the sheet's
// order: by group, then by place.
class QuickAddEntries {
public:
    // Adds the entry, or replaces the one with the same id.
    void add(QuickAddEntry entry)
    {
        std::erase_if(_entries, [&entry](const QuickAddEntry &existing) { return existing.id == entry.id; });
        const auto after = std::upper_bound(_entries.begin(), _entries.end(), entry,
                                            [](const QuickAddEntry &a, const QuickAddEntry &b) {
                                                if (a.group != b.group)
                                                    return a.group < b.group;
                                                return a.order < b.order;
                                            });
        _entries.insert(after, std::move(entry));
    }

    const std::vector<QuickAddEntry> &entries() const noexcept { return _entries; }
    const QuickAddEntry *find(const QString &id) const
    {
        for (const QuickAddEntry &entry : _entries) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

    // The container's list, registered on first use.
    static std::shared_ptr<QuickAddEntries> of(ServiceLocator &container)
    {
        if (!container.isRegistered<QuickAddEntries>())
            container.registerSingleton(std::make_shared<QuickAddEntries>());
        return container.get<QuickAddEntries>();
    }

private:
    std::vector<QuickAddEntry> _entries;
};

} // namespace vevuvi
