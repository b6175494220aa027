/*
 * Builds each entity path with one call of join: a fixed prefix, the id, and for some a fixed
 * suffix. The id goes in exactly as passed, so a raw slash in it would add a path segment.
 */
#include "core/shell_contracts/route_constants.h"

namespace vevuvi::RouteConstants {
namespace {

// An empty id is not refused: taskEdit then gives "/tasks//edit".
QString join(QStringView prefix, QStringView encodedId, QStringView suffix = {})
{
    QString path;
    // The summed length is reserved first so the appends need not grow the buffer: "/tasks/", "42"
    // and "/edit" take 7 + 2 + 5 = 14.
    path.reserve(prefix.size() + encodedId.size() + suffix.size());
    path.append(prefix).append(encodedId).append(suffix);
    return path;
}

} // namespace

QString taskDetails(QStringView encodedId)
{
    return join(u"/tasks/", encodedId);
}

QString taskEdit(QStringView encodedId)
{
    return join(u"/tasks/", encodedId, u"/edit");
}

QString habitDetails(QStringView encodedId)
{
    return join(u"/habits/", encodedId);
}

QString goalDetails(QStringView encodedId)
{
    return join(u"/goals/", encodedId);
}

QString goalEdit(QStringView encodedId)
{
    return join(u"/goals/", encodedId, u"/edit");
}

QString noteDetails(QStringView encodedId)
{
    return join(u"/notes/", encodedId);
}

QString bookDetails(QStringView encodedId)
{
    return join(u"/life/books/", encodedId);
}

QString bookEdit(QStringView encodedId)
{
    return join(u"/life/books/", encodedId, u"/edit");
}

QString bookNotes(QStringView encodedId)
{
    return join(u"/life/books/", encodedId, u"/notes");
}

QString tripDetails(QStringView encodedId)
{
    return join(u"/life/travel/", encodedId);
}

QString tripEdit(QStringView encodedId)
{
    return join(u"/life/travel/", encodedId, u"/edit");
}

} // namespace vevuvi::RouteConstants
