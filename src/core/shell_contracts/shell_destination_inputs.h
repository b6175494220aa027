#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

// One feature's switch and placements in the feature registry, as the shell's pages read them.
struct ShellFeatureSwitch {
    QString id;
    bool enabled = false;
    bool showInToday = false;
    bool showInQuickAdd = false;
    bool showInLife = false;
    bool pinnedInLife = false;

    friend bool operator==(const ShellFeatureSwitch &, const ShellFeatureSwitch &) = default;
};

// The feature registry's switches in its order. A feature it does not list is off everywhere.
struct ShellFeatureSwitches {
    QList<ShellFeatureSwitch> features;

    // The first switch of that id, or null.
    const ShellFeatureSwitch *find(const QString &id) const
    {
        for (const ShellFeatureSwitch &feature : features) {
            if (feature.id == id)
                return &feature;
        }
        return nullptr;
    }
    bool isEnabled(const QString &id) const
    {
        const ShellFeatureSwitch *feature = find(id);
        return feature && feature->enabled;
    }
    // Only for a listed, enabled feature set to show there.
    bool showInToday(const QString &id) const
    {
        const ShellFeatureSwitch *feature = find(id);
        return feature && feature->enabled && feature->showInToday;
    }
    bool showInQuickAdd(const QString &id) const
    {
        const ShellFeatureSwitch *feature = find(id);
        return feature && feature->enabled && feature->showInQuickAdd;
    }

    friend bool operator==(const ShellFeatureSwitches &, const ShellFeatureSwitches &) = default;
};

// What the main shell builds the page of one of its destinations with: its page context, who is
// signed in, the feature switches, the program hub's sub-tab and the shell's own moves. A move
// the shell does not offer is empty.
struct ShellDestinationInputs {
    PageContext context;
    // The destination the page is built for ("dashboard", "program", "analytics", "life",
    // "settings").
    QString destinationId;
    // The session user's display name, empty for a guest.
    QString displayName;
    ShellFeatureSwitches features;

    // The program hub's sub-tab when the page is built: 0 schedule, 1 tasks, 2 habits.
    int programTab = 0;
    // The page hands the shell a listener here; the shell calls it with the sub-tab whenever the
    // shell changes it (the calendar shortcut, the today page's links, a guided tour).
    std::function<void(std::function<void(int tab)> listener)> watchProgramTab;
    // The page reports the sub-tab the user picked.
    std::function<void(int tab)> programTabSelected;
    // Shows the program destination at a sub-tab.
    std::function<void(int tab)> openProgramTab;

    OpenAction openQuickAdd;
    // The shell's create actions: the editors in the shell's surface.
    OpenAction createTask;
    OpenAction createHabit;
    // The account's settings: the settings destination, or its route in a narrow window.
    OpenAction openAccountSettings;
    // The help of this destination (at the program hub's sub-tab).
    OpenAction openContextHelp;
    // Opens what the shell itself makes of a settings section key (the help centre, the trend
    // page); false for a key the shell leaves to the page.
    std::function<bool(const QString &key)> openShellSection;
};

} // namespace vevuvi
