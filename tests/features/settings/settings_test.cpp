/*
 * Checks the settings rules from the repository up to the bloc: the starting values, the
 * permission needed to switch notifications on, the reconcile hooks that follow a save, and the
 * first load. The use case tests pass their hooks as plain lambdas and look at three things after
 * a call: the returned record, the stored record and what the hooks noted. Tasks are run to their
 * end with wait(), while the bloc works through events and needs the event loop pumped.
 */
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"

#include "core/errors/app_exception.h"
#include "core/permissions/desktop_permission_platform.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "support/event_pump.h"
#include "support/fake_permission_platform.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

std::shared_ptr<NotificationPermission> permissionFor(std::shared_ptr<PermissionPlatform> platform)
{
    return std::make_shared<NotificationPermission>(std::make_shared<PermissionService>(std::move(platform)));
}

TEST(InMemorySettingsRepository, StartsWithNotificationsAndTaskRemindersOn)
{
    InMemorySettingsRepository repository;
    const AppSettings settings = wait(repository.getSettings());
    EXPECT_TRUE(settings.notificationPreferences.enabled);
    EXPECT_TRUE(settings.notificationPreferences.taskReminders);
    // Only enabled is named here; the other fields of the saved record take their default values.
    wait(repository.saveSettings({.notificationPreferences = {.enabled = false}}));
    EXPECT_FALSE(wait(repository.getSettings()).notificationPreferences.enabled);
}

// One answer of the platform and whether it lets notifications be switched on. The name becomes
// the end of the test's name, so it must be unique and made of letters, digits or underscores.
struct PermissionCase {
    const char *name;
    PlatformPermissionStatus answer;
    bool allowed;
};

class UpdateNotificationsPermissionTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(UpdateNotificationsPermissionTest, SwitchingOnNeedsAnAllowingAnswer)
{
    auto platform = std::make_shared<testing::FakePermissionPlatform>();
    platform->requestStatus = GetParam().answer;
    // Starts switched off, so that the check after a refusal can tell an untouched record from a
    // saved one.
    auto repository =
        std::make_shared<InMemorySettingsRepository>(AppSettings{.notificationPreferences = {.enabled = false}});
    int reconciles = 0;
    UpdateNotifications update(repository, permissionFor(platform), {[&]() -> QCoro::Task<void> {
                                   ++reconciles;
                                   co_return;
                               }});
    const NotificationPreferences on{.enabled = true, .taskReminders = true};
    // An allowing answer must show in the returned record and in the stored one, and run the hook
    // exactly once.
    if (GetParam().allowed) {
        EXPECT_EQ(wait(update.call(on)).notificationPreferences, on);
        EXPECT_EQ(wait(repository->getSettings()).notificationPreferences, on);
        EXPECT_EQ(reconciles, 1);
        return;
    }
    try {
        wait(update.call(on));
        // Reached only if the call did not throw. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE() << "saved without permission";
    } catch (const PermissionException &error) {
        EXPECT_EQ(error.code(), u"notification_permission_denied"_s);
        EXPECT_PERSIAN_EQ(error.message(), u"برای فعالشدن یادآوریها باید مجوز اعلان داده شود."_s);
    }
    // A refusal has to come before the save and before the hooks: the record stays off and the
    // count stays at 0.
    EXPECT_FALSE(wait(repository->getSettings()).notificationPreferences.enabled);
    EXPECT_EQ(reconciles, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateNotificationsPermissionTest,
                         ::testing::Values(PermissionCase{"granted", PlatformPermissionStatus::granted, true},
                                           PermissionCase{"limited", PlatformPermissionStatus::limited, true},
                                           PermissionCase{"provisional", PlatformPermissionStatus::provisional, true},
                                           PermissionCase{"denied", PlatformPermissionStatus::denied, false},
                                           PermissionCase{"restricted", PlatformPermissionStatus::restricted, false},
                                           PermissionCase{"permanentlyDenied",
                                                          PlatformPermissionStatus::permanentlyDenied, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateNotifications, NotRequiredOnTheDesktopAndOffAsksNothing)
{
    auto repository = std::make_shared<InMemorySettingsRepository>();
    UpdateNotifications desktop(repository, permissionFor(std::make_shared<DesktopPermissionPlatform>()));
    EXPECT_TRUE(wait(desktop.call({.enabled = true, .taskReminders = false})).notificationPreferences.enabled);

    auto platform = std::make_shared<testing::FakePermissionPlatform>();
    // The platform would refuse if asked, so switching off can succeed only by not asking;
    // requestCount confirms it.
    platform->requestStatus = PlatformPermissionStatus::denied;
    QStringList order;
    UpdateNotifications off(repository, permissionFor(platform),
                            {[&]() -> QCoro::Task<void> {
                                 order << u"failing"_s;
                                 throw std::runtime_error("reconcile failed");
                                 // Never reached, but it makes the lambda a coroutine. The
                                 // exception then travels inside the task instead of leaving at
                                 // the call.
                                 co_return;
                             },
                             [&]() -> QCoro::Task<void> {
                                 order << u"tasks"_s;
                                 co_return;
                             }});
    // The first hook throws, yet the call returns the saved record and the second hook still runs,
    // in list order.
    const AppSettings saved = wait(off.call({.enabled = false, .taskReminders = true}));
    EXPECT_FALSE(saved.notificationPreferences.enabled);
    EXPECT_EQ(platform->requestCount, 0);
    EXPECT_EQ(order, (QStringList{u"failing"_s, u"tasks"_s}));
}

TEST(SettingsBloc, StartedLoadsTheRecord)
{
    // Task reminders are off here while the repository's own default is on, so the last check
    // passes only if the stored record was really loaded.
    auto repository = std::make_shared<InMemorySettingsRepository>(
        AppSettings{.notificationPreferences = {.enabled = true, .taskReminders = false}});
    auto bloc = std::make_shared<SettingsBloc>(repository);
    EXPECT_EQ(bloc->state().status, SettingsStatus::initial);
    bloc->add(SettingsStarted{});
    // The load is asynchronous: the state stays initial until the added event has been handled.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == SettingsStatus::ready; }));
    EXPECT_FALSE(bloc->state().settings.notificationPreferences.taskReminders);
    bloc->close();
}

} // namespace
} // namespace vevuvi
