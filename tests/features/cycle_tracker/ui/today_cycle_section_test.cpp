// Today's cycle card behind the tracker's lock: only the settings are read and the fixed card is
// shown, whatever the cycle holds (a pregnancy here); with the lock off her state shows again.
#include "features/cycle_tracker/ui/today_cycle_section.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A pregnancy and one open cycle, with the lock as the test sets it; counts each read.
class LockedCycleStore final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        reads.append(u"settings"_s);
        // The lock is read at the time of the call, so flipping lockOn between two reads changes
        // the next answer without rebuilding the store or the section.
        co_return CycleSettings({.userId = userId, .biometricLockEnabled = lockOn});
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override
    {
        reads.append(u"profile"_s);
        // Pregnancy mode gives the card something to leak: if the lock were ignored, its text and
        // icon would differ from the fixed card's.
        co_return CycleProfile({.id = u"p"_s, .userId = u"u1"_s, .mode = CycleTrackingMode::pregnancy});
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override
    {
        reads.append(u"cycles"_s);
        // Four days before the test's clock, which stands at 14 December, and with no end date, so
        // the cycle is still running.
        const DateTime start = DateTime::local(2026, 12, 10);
        co_return QList<MenstrualCycle>{MenstrualCycle(
            {.id = u"c"_s, .userId = u"u1"_s, .startDate = start, .createdAt = start, .updatedAt = start})};
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override
    {
        reads.append(u"logs"_s);
        co_return QList<CycleDayLog>{};
    }
    bool lockOn = true;
    // The name of each read in call order. The test compares the whole list, so an extra or
    // repeated read shows up as well.
    QStringList reads;
};

// Collects the non-empty texts that would be seen if the given widget were shown. isVisibleTo
// skips labels hidden inside it, so a card that was swapped out but not yet deleted does not
// count.
QStringList cycleCardTextsShown(const QWidget *widget)
{
    QStringList texts;
    for (const AppText *text : widget->findChildren<AppText *>()) {
        if (text->isVisibleTo(widget) && !text->text().isEmpty())
            texts.append(text->text());
    }
    return texts;
}

// Matches one label's whole text, compared by samePersianText, and not a part of a longer
// sentence.
bool cycleCardShows(const QWidget *widget, const QString &text)
{
    const QStringList shown = cycleCardTextsShown(widget);
    return std::any_of(shown.begin(), shown.end(), [&](const QString &one) { return samePersianText(one, text); });
}

TEST(TodayCycleSectionLockTest, BehindTheLock_OnlyTheSettingsAreRead_AndTheFixedCardShows_UntilTheLockIsOff)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    auto store = std::make_shared<LockedCycleStore>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2026, 12, 14, 10, 0));
    int opened = 0;
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    // The section is a child of the window on the stack and is destroyed with it. The callback
    // finishes at once, which stands for opening the tracker and coming straight back.
    auto *section = new TodayCycleSection(TodayCycleSectionInputs{.cycleRepository = store,
                                                                  .userId = u"u1"_s,
                                                                  .userGender = u"female"_s,
                                                                  .onOpenCycle = [&]() -> QCoro::Task<void> {
                                                                      ++opened;
                                                                      co_return;
                                                                  },
                                                                  .clock = clock},
                                          &window);
    window.resize(360, 200);
    window.show();

    // The settings arrive through a coroutine, so the card is waited for; the list of reads is
    // checked only once its text is up.
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return cycleCardShows(section, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s); }));
    EXPECT_TRUE(cycleCardShows(section, u"پریود"_s));
    EXPECT_EQ(store->reads, QStringList{u"settings"_s});
    // Looks for the word inside each text, so it would be caught in a longer sentence too.
    for (const QString &shown : cycleCardTextsShown(section))
        EXPECT_FALSE(shown.contains(u"بارداری"_s)) << shown.toStdString();
    QStringList icons;
    // Takes in hidden icons as well as visible ones, so a pregnancy icon that was built but not
    // shown would fail the check below.
    for (const AppIconView *icon : section->findChildren<AppIconView *>())
        icons.append(icon->iconName());
    EXPECT_TRUE(icons.contains(u"autorenew_rounded"_s));
    EXPECT_FALSE(icons.contains(u"child_friendly_rounded"_s));

    // The card still leads to the tracker; back from it, with the lock off, her day shows.
    store->lockOn = false;
    // Stays null when no card can be tapped, which the assertion below turns into a clear failure;
    // with several, the last one found is used.
    AppCard *card = nullptr;
    for (AppCard *candidate : section->findChildren<AppCard *>()) {
        if (candidate->isTappable())
            card = candidate;
    }
    ASSERT_NE(card, nullptr);
    card->tactileSurface()->activate();
    // Her state can appear only after the callback has ended and the store has been read again, so
    // this waits instead of checking right after the tap.
    ASSERT_TRUE(testing::pumpUntil([&] { return cycleCardShows(section, u"حالت بارداری فعال است"_s); }));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(store->reads.contains(u"cycles"_s));
    window.close();
    // Lets work left over from closing run while the section, the store and the clock still exist.
    testing::pumpTurns(5);
}

} // namespace
} // namespace vevuvi
