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
        // Records keep their order: each mostly stands where it stood, shifted by the ones
        // added or removed before it. Each is looked for there first; the kept ones are
        // hashed only when one is found nowhere near.
        const auto keptAt = [&](qsizetype at) {
            return at >= 0 && at < _records.size() ? identityOf(_records.at(at)) : nullptr;
        };
        QHash<const void *, qsizetype> previous;
        bool hashed = false;
        QList<T> mapped;
        mapped.reserve(records.size());
        try {
            qsizetype shift = 0;
            for (qsizetype i = 0; i < records.size(); ++i) {
                const Record &record = records.at(i);
                const void *identity = identityOf(record);
                const qsizetype near = i + shift;
                qsizetype at = -1;
                if (identity && keptAt(near) == identity) {
                    at = near;
                } else if (identity && keptAt(near + 1) == identity) {
                    at = near + 1; // the one before it went
                } else {
                    const void *next = i + 1 < records.size() ? identityOf(records.at(i + 1)) : nullptr;
                    if (!next || keptAt(near + 1) == next) {
                        // Changed in place, or a new last one (unless the kept ones are
                        // hashed already).
                        if (hashed && identity)
                            at = previous.value(identity, -1);
                    } else if (keptAt(near) == next) {
                        --shift; // added before the one that stood here
                    } else if (identity) {
                        if (!hashed) {
                            previous.reserve(_records.size());
                            for (qsizetype k = 0; k < _records.size(); ++k)
                                previous.insert(identityOf(_records.at(k)), k);
                            hashed = true;
                        }
                        at = previous.value(identity, -1);
                    }
                }
                if (at >= 0) {
                    mapped.append(_mapped.at(at));
                    shift = at - i;
                } else {
                    mapped.append(mapper(record));
                }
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
    // The data a map shares with its copies: a copy has the same, a map changed while another
    // holder keeps it has its own. Read from the record itself, not from its data: a list of
    // records is checked without a miss per record.
    static const void *identityOf(const Record &record) noexcept
    {
        if constexpr (std::is_same_v<Record, ValueMap>)
            return record.identity();
        else
            return record.map().identity();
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
