#pragma once

#include "core/shared/enum_names.h"

#include <functional>

namespace vevuvi {

enum class AppHapticKind { selection, success, warning };

constexpr auto enumNameTable(AppHapticKind)
{
    return enumNames(u"selection", u"success", u"warning");
}

// The haptic a tactile surface asks for on tap.
enum class AppHapticFeedback { none, selection };

constexpr auto enumNameTable(AppHapticFeedback)
{
    return enumNames(u"none", u"selection");
}

// The one way screens ask for a haptic. A desktop has no haptic engine, so play() does
// nothing unless a player is installed (a platform that has one, or a test that listens).
class AppHaptics {
public:
    using Player = std::function<void(AppHapticKind)>;

    AppHaptics() = delete;

    // Returns at once; never fails.
    static void play(AppHapticKind kind);
    // What a surface's feedback setting asks for: nothing, or play(selection).
    static void play(AppHapticFeedback feedback);

    // Replaces the player; an empty one restores the silent default.
    static void setPlayer(Player player);
};

} // namespace vevuvi
