/*
 * Keeps one message per field in a list searched from the front, so insertion order survives and a
 * lookup takes longer as fields are added. Both inserting methods look for the field before
 * appending, which keeps names unique; operator== relies on that.
 */
#include "core/errors/field_errors.h"

namespace vevuvi {

FieldErrors::FieldErrors(std::initializer_list<Entry> entries)
{
    // A name listed twice keeps its first place and takes the last message: (a, x), (b, y), (a, z)
    // ends as (a, z), (b, y).
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

std::optional<QString> FieldErrors::value(const QString &field) const
{
    const qsizetype index = indexOf(field);
    if (index < 0)
        return std::nullopt;
    return _entries.at(index).second;
}

QStringList FieldErrors::fields() const
{
    QStringList out;
    out.reserve(_entries.size());
    for (const Entry &entry : _entries)
        out.append(entry.first);
    return out;
}

void FieldErrors::insert(const QString &field, const QString &message)
{
    const qsizetype index = indexOf(field);
    if (index >= 0)
        _entries[index].second = message;
    else
        _entries.append({field, message});
}

bool FieldErrors::insertIfAbsent(const QString &field, const QString &message)
{
    if (contains(field))
        return false;
    _entries.append({field, message});
    return true;
}

qsizetype FieldErrors::indexOf(const QString &field) const
{
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        if (_entries.at(i).first == field)
            return i;
    }
    return -1;
}

bool operator==(const FieldErrors &a, const FieldErrors &b)
{
    if (a.size() != b.size())
        return false;
    // With equal sizes and unique names, checking one direction is enough; a field missing from b
    // gives nullopt, which differs from any message.
    for (const FieldErrors::Entry &entry : a._entries) {
        if (b.value(entry.first) != entry.second)
            return false;
    }
    return true;
}

} // namespace vevuvi
