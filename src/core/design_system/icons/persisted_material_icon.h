#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace vevuvi {

// An icon a record may store: its frozen number and its name. The numbers are ours and never
// change; a record holds the number, the name is only how the icon is drawn.
struct PersistedIcon {
    qint64 id;
    std::u16string_view name;

    QString iconName() const
    {
        return QString::fromRawData(reinterpret_cast<const QChar *>(name.data()), qsizetype(name.size()));
    }
    friend constexpr bool operator==(const PersistedIcon &, const PersistedIcon &) = default;
};

// The icons goals and habits may store, in their fixed order. Never renumber an entry: stored
// records hold these numbers.
inline constexpr std::array<PersistedIcon, 26> persistedIcons{{
    {1, u"flag_outlined"},
    {2, u"school_outlined"},
    {3, u"work_outline_rounded"},
    {4, u"favorite_border_rounded"},
    {5, u"savings_outlined"},
    {6, u"auto_graph_rounded"},
    {7, u"rocket_launch_outlined"},
    {8, u"self_improvement_outlined"},
    {9, u"menu_book_outlined"},
    {10, u"fitness_center_outlined"},
    {11, u"home_work_outlined"},
    {12, u"lightbulb_outline_rounded"},
    {13, u"person_outline_rounded"},
    {14, u"account_balance_wallet_outlined"},
    {15, u"self_improvement_rounded"},
    {16, u"menu_book_rounded"},
    {17, u"water_drop_rounded"},
    {18, u"directions_walk_rounded"},
    {19, u"fitness_center_rounded"},
    {20, u"bedtime_rounded"},
    {21, u"restaurant_rounded"},
    {22, u"edit_note_rounded"},
    {23, u"language_rounded"},
    {24, u"music_note_rounded"},
    {25, u"savings_rounded"},
    {26, u"cleaning_services_rounded"},
}};

struct PersistedMaterialIcon {
    // The allowed icon with that number, or the first entry (flag_outlined) for any other.
    static constexpr PersistedIcon resolve(qint64 storedId) noexcept
    {
        for (const PersistedIcon &icon : persistedIcons) {
            if (icon.id == storedId)
                return icon;
        }
        return persistedIcons.front();
    }
    // The number to store for an icon name, or none for an icon that may not be stored.
    static std::optional<qint64> idOf(QStringView iconName) noexcept
    {
        for (const PersistedIcon &icon : persistedIcons) {
            if (QStringView(icon.name) == iconName)
                return icon.id;
        }
        return std::nullopt;
    }
};

} // namespace vevuvi
