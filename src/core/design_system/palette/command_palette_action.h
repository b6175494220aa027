#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace vevuvi {

// One command of the palette. The palette only shows it and runs its action.
struct CommandPaletteAction {
    QString title;
    QString subtitle;
    // A hint such as "F1", shown left to right on a chip.
    std::optional<QString> shortcutLabel;
    // An icon name of AppIcons.
    QString icon;
    std::function<void()> action;
    // Further words the search matches.
    QStringList keywords;
};

// The palette's search: plain containment, no ranking. Zero-width non-joiners are left out on
// both sides, so "بازکردن" typed without one still finds a title written with one.
struct CommandPaletteSearch {
    CommandPaletteSearch() = delete;

    // The query as it is matched: trimmed at both ends and in lower case.
    static QString normalizedQuery(const QString &query);
    // Whether "title subtitle keywords…" (lower case, single spaces) contains the query.
    static bool matches(const CommandPaletteAction &command, const QString &query);
    // Positions of the matching commands in their given order; all of them for a blank query.
    static QList<int> filter(const QList<CommandPaletteAction> &commands, const QString &query);
    // The first occurrence of the query in the title, as (start, length) in the title's own
    // characters; none for a blank query or when the title does not contain it.
    static std::optional<std::pair<int, int>> highlightRange(const QString &title, const QString &query);
};

} // namespace vevuvi
