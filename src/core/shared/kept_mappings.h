#pragma once

#include "core/shared/value.h"

#include <QHash>
#include <QList>

#include <type_traits>
#include <utility>

namespace vevuvi {

// What a reader mapped from the stored records of a box, kept between reads so that a read
// maps only what changed. Each read hands in the box's current records in the box's order:
// a record that is the very map an entry was made from keeps that entry (stored maps are
// shared, never copied, so an unchanged record is the same object), any other is mapped
// anew. The kept records hold their maps, so an address is never reused while it is kept.
// A mapping that throws leaves nothing kept and the read throws, as mapping afresh would.
//
// `Record` is a ValueMap or a model with `map()`. Use on one thread.
template <typename Record, typename T>
class KeptMappings {
public:
    // The mapped form of every record, in their order; valid until the next call or drop().
    template <typename Mapper>
    const QList<T> &map(const QList<Record> &records, Mapper &&mapper)
    {
        if (isUnchanged(records))
            return _mapped;
        QHash<const void *, qsizetype> previous;
        previous.reserve(_records.size());
        for (qsizetype i = 0; i < _records.size(); ++i)
            previous.insert(identityOf(_records.at(i)), i);
        QList<T> mapped;
        mapped.reserve(records.size());
        try {
            for (const Record &record : records) {
                const auto found = previous.constFind(identityOf(record));
                if (found != previous.cend())
                    mapped.append(_mapped.at(*found));
                else
                    mapped.append(mapper(record));
            }
        } catch (...) {
            drop();
            throw;
        }
        _records = records;
        _mapped = std::move(mapped);
        return _mapped;
    }

    // Forgets everything (another account's records are coming, or memory is wanted back).
    void drop()
    {
        _records = {};
        _mapped = {};
    }

    qsizetype size() const noexcept { return _mapped.size(); }

private:
    // The entries a map shares with its copies: a copy has the same ones, a map changed while
    // another holder keeps it has its own.
    static const void *identityOf(const Record &record) noexcept
    {
        const ValueMap *map = nullptr;
        if constexpr (std::is_same_v<Record, ValueMap>)
            map = &record;
        else
            map = &record.map();
        return map->isEmpty() ? nullptr : map->begin();
    }

    bool isUnchanged(const QList<Record> &records) const noexcept
    {
        if (records.size() != _records.size() || records.isEmpty())
            return false;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (identityOf(records.at(i)) != identityOf(_records.at(i)))
                return false;
        }
        return true;
    }

    QList<Record> _records;
    QList<T> _mapped;
};

} // namespace vevuvi
