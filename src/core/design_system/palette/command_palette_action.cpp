/*
 * Finds the commands that fit a typed query and the part of a title to draw highlighted. Both
 * paths clean the query alike, but matches searches title, subtitle and keywords while
 * highlightRange looks at the title alone. A command can therefore be a result and still have no
 * highlight.
 */
#include "core/design_system/palette/command_palette_action.h"

#include "core/extensions/text_helpers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString CommandPaletteSearch::normalizedQuery(const QString &query)
{
    return query.trimmed().toLower();
}

bool CommandPaletteSearch::matches(const CommandPaletteAction &command, const QString &query)
{
    const QString q = withoutNonJoiners(normalizedQuery(query));
    if (q.isEmpty())
        return true;
    QStringList parts{command.title, command.subtitle};
    parts.append(command.keywords);
    return withoutNonJoiners(parts.join(u' ')).toLower().contains(q);
}

QList<int> CommandPaletteSearch::filter(const QList<CommandPaletteAction> &commands, const QString &query)
{
    QList<int> result;
    for (int i = 0; i < commands.size(); ++i) {
        if (matches(commands.at(i), query))
            result.append(i);
    }
    return result;
}

std::optional<std::pair<int, int>> CommandPaletteSearch::highlightRange(const QString &title, const QString &query)
{
    const QString q = withoutNonJoiners(normalizedQuery(query));
    if (q.isEmpty())
        return std::nullopt;
    // The title without its non-joiners, and where each kept character stands in the title.
    QString bare;
    QList<int> origin;
    bare.reserve(title.size());
    for (int i = 0; i < title.size(); ++i) {
        if (title.at(i) == QChar(0x200C))
            continue;
        bare.append(title.at(i));
        origin.append(i);
    }
    const qsizetype at = bare.indexOf(q, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // Maps the match back to the title's own positions. For a title of a, b, a non-joiner and c,
    // origin is 0, 1, 3; the query "bc" is found at 1, so start is 1, end is 3 + 1 = 4, and the
    // length of 3 takes in the non-joiner.
    const int start = origin.at(at);
    const int end = origin.at(at + q.size() - 1) + 1;
    return std::pair{start, end - start};
}

} // namespace vevuvi
