/*
 * Packs enumerators into the bits of one quint32, so membership, size and equality are single
 * integer operations usable in constant expressions. A set changes only by assignment; with()
 * returns an enlarged copy.
 */
#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <type_traits>

namespace vevuvi {

// A read-only set of values of a small enumeration (at most 32 values), as a bit mask.
template <typename E>
class EnumSet {
    static_assert(std::is_enum_v<E>);

public:
    constexpr EnumSet() noexcept = default;
    constexpr EnumSet(std::initializer_list<E> values) noexcept
    {
        for (E value : values)
            _bits |= bit(value);
    }

    constexpr bool contains(E value) const noexcept { return (_bits & bit(value)) != 0; }
    constexpr bool isEmpty() const noexcept { return _bits == 0; }
    constexpr int size() const noexcept { return __builtin_popcount(_bits); }
    constexpr EnumSet with(E value) const noexcept
    {
        EnumSet copy = *this;
        copy._bits |= bit(value);
        return copy;
    }

    constexpr bool operator==(const EnumSet &other) const noexcept = default;

private:
    // Enumerator values must lie in 0..31, since a wider shift is undefined. TaskStatus::completed
    // is 4, so its bit is 16.
    static constexpr quint32 bit(E value) noexcept { return quint32(1) << static_cast<int>(value); }
    quint32 _bits = 0;
};

} // namespace vevuvi
