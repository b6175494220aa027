#pragma once

#include "core/di/service_locator.h"
#include "core/shell_contracts/quick_add_entries.h"

#include <QString>

#include <vector>

namespace vevuvi::testing {

// Runs the container's quick-add entries with a context that records what they ask of the
// shell (routes pushed, editors opened) instead of doing it.
struct QuickAddRecorder {
    std::vector<QString> pushes;
    std::vector<QuickAddEditor> editors;
    int windowWidth = 1300;

    QuickAddContext context(ServiceLocator &container, PageContext page = {}, QWidget *shell = nullptr)
    {
        QuickAddContext made;
        made.shell = shell;
        made.page = std::move(page);
        made.container = &container;
        made.windowWidth = [this] { return windowWidth; };
        made.push = [this](const QString &path) { pushes.push_back(path); };
        made.openEditor = [this](QuickAddEditor editor) { editors.push_back(std::move(editor)); };
        return made;
    }

    // Runs the entry of that id; false when the container's list has none.
    bool run(ServiceLocator &container, const QString &id, PageContext page = {}, QWidget *shell = nullptr)
    {
        const QuickAddEntry *entry = QuickAddEntries::of(container)->find(id);
        if (!entry || !entry->run)
            return false;
        const auto action = entry->run;
        action(context(container, std::move(page), shell));
        return true;
    }
};

} // namespace vevuvi::testing
