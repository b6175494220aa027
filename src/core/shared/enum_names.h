#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Names of enum values, for storage and logs.
//
// An enum gets its names from one constexpr function found by argument-dependent lookup,
// declared next to the enum (a `friend` inside a class for a nested enum). The names are
// given in the order of the enum's values, which must run 0, 1, 2, …:
//
//     enum class Priority { low, medium, high };
//     constexpr auto enumNameTable(Priority) { return vevuvi::enumNames(u"low", u"medium", u"high"); }
//
// Then `enumName(Priority::high)` is "high" and `enumFromName<Priority>(u"low")` is
// Priority::low; an unknown name gives nullopt, a value outside the table an empty text.

namespace vevuvi {

template <typename... Names>
constexpr std::array<std::u16string_view, sizeof...(Names)> enumNames(const Names &...names) noexcept
{
    return {std::u16string_view(names)...};
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e)
{
    {enumNameTable(e)};
};

// The name as a view of static text (empty when the value is outside the table).
template <NamedEnum E>
constexpr std::u16string_view enumNameView(E value) noexcept
{
    constexpr auto table = enumNameTable(E{});
    const auto index = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
    return index < table.size() ? table[index] : std::u16string_view{};
}

template <NamedEnum E>
QString enumName(E value)
{
    const std::u16string_view name = enumNameView(value);
    // The tables are static: no copy of the characters is needed.
    return QString::fromRawData(reinterpret_cast<const QChar *>(name.data()), qsizetype(name.size()));
}

template <NamedEnum E>
std::optional<E> enumFromName(QStringView text) noexcept
{
    constexpr auto table = enumNameTable(E{});
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (QStringView(table[i]) == text)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The name, or the fallback for an unknown one.
template <NamedEnum E>
E enumFromName(QStringView text, E fallback) noexcept
{
    return enumFromName<E>(text).value_or(fallback);
}

} // namespace vevuvi
