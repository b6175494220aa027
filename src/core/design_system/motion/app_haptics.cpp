/*
 * Passes haptic requests to one process-wide player function, which starts out empty, so play()
 * does nothing until setPlayer() installs one.
 */
#include "core/design_system/motion/app_haptics.h"

namespace vevuvi {

namespace {

AppHaptics::Player &player()
{
    static AppHaptics::Player instance;
    return instance;
}

} // namespace

void AppHaptics::play(AppHapticKind kind)
{
    if (const Player &p = player())
        p(kind);
}

void AppHaptics::play(AppHapticFeedback feedback)
{
    if (feedback == AppHapticFeedback::selection)
        play(AppHapticKind::selection);
}

void AppHaptics::setPlayer(Player next)
{
    player() = std::move(next);
}

} // namespace vevuvi
