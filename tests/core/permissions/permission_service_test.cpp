/*
 * Checks how permission answers travel from a platform object through PermissionService to the
 * caller, and through NotificationPermission, which wraps the same service. Notification calls
 * reach the platform and their status is translated; the other permissions are answered without a
 * platform check or request. A counting fake shows which calls got through, and the last test runs
 * the real desktop platform instead.
 */
#include "core/permissions/desktop_permission_platform.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"

#include "support/fake_permission_platform.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// printed type, outside the anonymous one below. Without it a failed comparison would not show the
// status by name.
void PrintTo(AppPermissionStatus status, std::ostream *os)
{
    *os << enumName(status).toStdString();
}

void PrintTo(const PermissionResult &result, std::ostream *os)
{
    PrintTo(result.status, os);
}

namespace {

using testing::FakePermissionPlatform;

// Leaves out notifications, the one permission these tests expect to be passed on to the platform.
constexpr AppPermission nonNotificationPermissions[] = {
    AppPermission::calendarReadWrite,         AppPermission::calendarWriteOnly,   AppPermission::mediaLibrary,
    AppPermission::externalStorageManagement, AppPermission::activityRecognition, AppPermission::locationWhenInUse,
};

struct StatusMapping {
    PlatformPermissionStatus platform;
    AppPermissionStatus expected;
};

const StatusMapping statusMappings[] = {
    {PlatformPermissionStatus::granted, AppPermissionStatus::granted},
    {PlatformPermissionStatus::denied, AppPermissionStatus::denied},
    {PlatformPermissionStatus::permanentlyDenied, AppPermissionStatus::permanentlyDenied},
    {PlatformPermissionStatus::restricted, AppPermissionStatus::restricted},
    {PlatformPermissionStatus::limited, AppPermissionStatus::limited},
    {PlatformPermissionStatus::provisional, AppPermissionStatus::provisional},
};

class PermissionMappingTest : public ::testing::TestWithParam<StatusMapping> {
protected:
    // The order of these members matters: each one is built from the one declared before it.
    std::shared_ptr<FakePermissionPlatform> platform = std::make_shared<FakePermissionPlatform>();
    std::shared_ptr<PermissionService> service = std::make_shared<PermissionService>(platform);
    NotificationPermission notifications{service};
};

TEST_P(PermissionMappingTest, NotificationCheckAndRequest_MapPlatformStatus)
{
    platform->checkStatus = GetParam().platform;
    platform->requestStatus = GetParam().platform;
    const PermissionResult expected{GetParam().expected};

    EXPECT_EQ(QCoro::waitFor(service->check(AppPermission::notifications)), expected);
    EXPECT_EQ(QCoro::waitFor(notifications.check()), expected);
    // The counters also show that the two routes stay apart: two checks here, then two requests
    // that add no further check.
    EXPECT_EQ(platform->requestCount, 0); // checking never asks
    EXPECT_EQ(QCoro::waitFor(service->request(AppPermission::notifications)), expected);
    EXPECT_EQ(QCoro::waitFor(notifications.request()), expected);
    EXPECT_EQ(platform->checkCount, 2);
    EXPECT_EQ(platform->requestCount, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryPlatformStatus, PermissionMappingTest, ::testing::ValuesIn(statusMappings));

// A TEST_F on the parameterized fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(PermissionMappingTest, OtherPermissions_AreNotRequired_WithoutAskingThePlatform)
{
    for (AppPermission permission : nonNotificationPermissions) {
        SCOPED_TRACE(enumName(permission).toStdString());
        EXPECT_EQ(QCoro::waitFor(service->check(permission)).status, AppPermissionStatus::notRequired);
        EXPECT_EQ(QCoro::waitFor(service->request(permission)).status, AppPermissionStatus::notRequired);
    }
    EXPECT_EQ(platform->checkCount, 0);
    EXPECT_EQ(platform->requestCount, 0);
}

TEST_F(PermissionMappingTest, PermissionNeedingMissingRuntimePermission_IsUnsupported)
{
    // One permission is listed as needing a runtime grant. It turns unsupported without a platform
    // request, while activityRecognition, which is not listed, remains notRequired.
    platform->needingRuntime = {AppPermission::locationWhenInUse};
    EXPECT_EQ(QCoro::waitFor(service->request(AppPermission::locationWhenInUse)).status,
              AppPermissionStatus::unsupported);
    EXPECT_EQ(QCoro::waitFor(service->check(AppPermission::activityRecognition)).status,
              AppPermissionStatus::notRequired);
    EXPECT_EQ(platform->requestCount, 0);
}

TEST(DesktopPermissionTest, EveryPermission_IsNotRequired)
{
    auto service = std::make_shared<PermissionService>(std::make_shared<DesktopPermissionPlatform>());
    // Walks the enum by number and stops at locationWhenInUse, so an enumerator placed after that
    // one would not be visited.
    for (int i = 0; i <= int(AppPermission::locationWhenInUse); ++i) {
        SCOPED_TRACE(enumName(AppPermission(i)).toStdString());
        EXPECT_EQ(QCoro::waitFor(service->check(AppPermission(i))).status, AppPermissionStatus::notRequired);
        EXPECT_EQ(QCoro::waitFor(service->request(AppPermission(i))).status, AppPermissionStatus::notRequired);
    }
    const NotificationPermission notifications(service);
    EXPECT_EQ(QCoro::waitFor(notifications.request()).status, AppPermissionStatus::notRequired);
}

} // namespace
} // namespace vevuvi
