#pragma once

#include <QHashFunctions>
#include <QString>

#include <utility>

namespace vevuvi {

// A text key that carries its hash. A QHash keyed by it compares the hashes before the texts,
// so a look-up in a large table reads no text but that of the entry it finds.
struct HashedKey {
    QString text;
    size_t hash = 0;

    HashedKey() = default;
    explicit HashedKey(QString key) : text(std::move(key)), hash(qHash(text)) {}

    friend bool operator==(const HashedKey &a, const HashedKey &b) noexcept
    {
        return a.hash == b.hash && a.text == b.text;
    }
};

inline size_t qHash(const HashedKey &key, size_t seed = 0) noexcept
{
    return key.hash ^ seed;
}

} // namespace vevuvi
