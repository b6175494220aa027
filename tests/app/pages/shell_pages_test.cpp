#include "app/pages/shell_pages.h"

#include "core/security/privacy_manager.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include "support/widget_events.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(StartupPageTest, Tip_FollowsTheClockAtCreation)
{
    struct Case {
        DateTime at;
    } cases[] = {{DateTime::utc(2024, 3, 20, 8, 30)}, {DateTime::utc(2024, 3, 21, 8, 30, 0, 0, 1)},
                 {DateTime::utc(2024, 12, 31, 23, 59, 59)}};
    for (const Case &c : cases) {
        testing::FakeClockService clock(c.at);
        StartupPage page(clock, true);
        const DateTime local = clock.now();
        EXPECT_EQ(page.tipIndex(), int((local.microsecondsSinceEpoch() + local.day()) % 6));
        bool shown = false;
        for (QLabel *label : page.findChildren<QLabel *>())
            shown = shown || label->text() == startupTip(page.tipIndex());
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(startupTipIndex(-7, 1), 0);
    testing::FakeClockService clock;
    StartupPage noTip(clock, false);
    for (QLabel *label : noTip.findChildren<QLabel *>())
        EXPECT_NE(label->text(), startupTip(noTip.tipIndex()));
}

TEST(FailurePageTest, WithoutMessageShowsTheDefaultAndRetryRuns)
{
    int retries = 0;
    FailurePage page(std::nullopt, [&] { ++retries; }, nullptr);
    EXPECT_PERSIAN_EQ(page.message(), u"راهاندازی برنامه ناموفق بود."_s);
    testing::clickWidget(page.retryButton());
    EXPECT_EQ(retries, 1);
}

TEST(LockedPageTest, UnlockingDisablesTheButton)
{
    int unlocks = 0;
    LockedPage idle(false, std::nullopt, [&] { ++unlocks; });
    testing::clickWidget(idle.unlockButton());
    EXPECT_EQ(unlocks, 1);
    LockedPage busy(true, u"تأیید هویت در حال حاضر در دسترس نیست."_s, [&] { ++unlocks; });
    EXPECT_FALSE(busy.unlockButton()->isEnabled());
    EXPECT_PERSIAN_EQ(busy.unlockButton()->text(), u"در حال بررسی…"_s);
}

TEST(PrivacyBoundaryTest, CoverShowsOnlyWithPrivacyModeOnOutOfTheForeground)
{
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    auto manager = std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    testing::waitFor(manager->start());
    PrivacyBoundary boundary(manager, new QLabel(u"content"_s));
    boundary.resize(400, 300);
    boundary.show();
    lifecycle->change(AppLifecycleState::inactive);
    EXPECT_FALSE(boundary.cover()->isVisible());
    testing::waitFor(manager->setPrivacyModeEnabled(true));
    EXPECT_TRUE(boundary.cover()->isVisible());
    lifecycle->change(AppLifecycleState::resumed);
    EXPECT_FALSE(boundary.cover()->isVisible());
}

// Pictures for a person to look at, in the build tree.
TEST(ShellPagesScreenshots, SavesEachPageAtEachWidth)
{
    const QString folder = QDir::current().filePath(u"shell_pages"_s);
    QDir().mkpath(folder);
    testing::FakeClockService clock;
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    storage->entries.insert(u"privacy_mode_enabled"_s, u"true"_s);
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    auto manager = std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    testing::waitFor(manager->start());
    lifecycle->change(AppLifecycleState::inactive);
    for (const int width : {390, 800, 1100, 1300, 1500}) {
        const auto save = [&](QWidget &page, const QString &name) {
            page.setLayoutDirection(Qt::RightToLeft);
            page.resize(width, 760);
            page.show();
            QCoreApplication::processEvents();
            const QString path = folder + u"/%1_%2.png"_s.arg(name).arg(width);
            EXPECT_TRUE(page.grab().save(path)) << path.toStdString();
        };
        StartupPage startup(clock, true);
        save(startup, u"startup"_s);
        FailurePage failure(std::nullopt, {}, nullptr);
        save(failure, u"failure"_s);
        LockedPage idle(false, std::nullopt, {});
        save(idle, u"lock_idle"_s);
        LockedPage unlocking(true, std::nullopt, {});
        save(unlocking, u"lock_unlocking"_s);
        LockedPage message(false, u"تأیید هویت در حال حاضر در دسترس نیست."_s, {});
        save(message, u"lock_message"_s);
        PrivacyBoundary cover(manager, new StartupPage(clock, true));
        save(cover, u"privacy_cover"_s);
    }
}

} // namespace
} // namespace vevuvi
