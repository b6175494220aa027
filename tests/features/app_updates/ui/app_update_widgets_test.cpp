// The update banner, details sheet, download control and settings row over a controller whose
// answer the test sets.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/errors/network_exception.h"
#include "core/shared/browser_launcher.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/domain/app_update_installer.h"
#include "features/app_updates/domain/app_update_repository.h"
#include "features/app_updates/ui/app_update_banner.h"
#include "features/app_updates/ui/app_update_details_sheet.h"
#include "features/app_updates/ui/app_update_download_buttons.h"
#include "features/app_updates/ui/app_update_settings_tile.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// A browser that only notes the addresses it was asked to open.
class NotingBrowser final : public BrowserLauncher {
public:
    // Reports success to the caller, so a false result from an installer over this browser comes
    // from the installer's own refusal.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// A controller whose answer the test sets; checks give the answer set for them.
class SetAnswerUpdates final : public AppUpdateController {
public:
    // The installer is set in the body because browser is a member of this class and does not
    // exist yet while the base constructor runs. The base gets just the client build: 41, named
    // 1.0.0.
    SetAnswerUpdates() : AppUpdateController(AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s})
    {
        setInstaller(std::make_shared<BrowserAppUpdateInstaller>(browser));
    }
    void answer(std::optional<AppUpdateInfo> info) { setLatest(std::move(info)); }
    // Stands in for the server round trip and finishes without suspending. With nextCheck empty it
    // returns nullopt and leaves the latest answer as it was, like a failed check, but records no
    // failure reason.
    QCoro::Task<std::optional<AppUpdateInfo>> check() override
    {
        ++checks;
        if (nextCheck)
            setLatest(nextCheck);
        std::optional<AppUpdateInfo> result = nextCheck;
        co_return result;
    }
    std::shared_ptr<NotingBrowser> browser = std::make_shared<NotingBrowser>();
    std::optional<AppUpdateInfo> nextCheck;
    int checks = 0;
};

// Fills in status, build and notes; a test that needs a title, a version name or download sources
// sets them on the result.
AppUpdateInfo updateInfo(AppUpdateStatus status, std::optional<qint64> build, QStringList notes = {})
{
    AppUpdateInfo info;
    info.status = status;
    info.latestBuild = build;
    info.releaseNotes = std::move(notes);
    return info;
}

// Takes the priority before the address, while the struct is filled with the address first. Keep
// the swap in mind when adding sources.
AppUpdateDownloadSource downloadSource(const QString &type, qint64 priority, const QString &url)
{
    return AppUpdateDownloadSource{type, url, priority};
}

TEST(AppUpdateBannerTest, OptionalAnswer_ShowsTitleAndReadyLine_CloseHidesIt)
{
    auto updates = std::make_shared<SetAnswerUpdates>();
    AppUpdateBanner banner(updates);
    EXPECT_FALSE(banner.isShowing());
    EXPECT_EQ(banner.maximumHeight(), 0);

    AppUpdateInfo info = updateInfo(AppUpdateStatus::optionalUpdate, 42);
    info.title = u"نسخهٔ تابستان"_s;
    // Nothing is called on the banner itself: it has to follow the controller's change on its own.
    updates->answer(info);
    ASSERT_TRUE(banner.isShowing());
    EXPECT_EQ(banner.title(), u"نسخهٔ تابستان"_s);
    // With no release notes the line joins the version label, here build 42 in Persian digits, to
    // the fixed ready text.
    EXPECT_PERSIAN_EQ(banner.line(), u"نسخه ۴۲ · نسخه جدید برای دانلود آماده است."_s);

    // The first note now replaces the ready text and the second is not shown. Clearing the title
    // brings back the default one.
    info.releaseNotes = {u"همگام‌سازی سریع‌تر"_s, u"دوم"_s};
    info.title = std::nullopt;
    updates->answer(info);
    EXPECT_PERSIAN_EQ(banner.title(), u"نسخه جدید تارنل آماده است"_s);
    EXPECT_PERSIAN_EQ(banner.line(), u"نسخه ۴۲ · همگام‌سازی سریع‌تر"_s);

    auto *close = banner.findChild<AppIconButton *>(u"appUpdateBannerClose"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_PERSIAN_EQ(close->toolTip(), u"فعلاً نمایش نده"_s);
    // Closing goes through the controller's dismissal and does not merely hide the widget, so
    // build 42 is remembered there even though this controller was given no database.
    close->click();
    EXPECT_FALSE(banner.isShowing());
    EXPECT_EQ(updates->dismissedOptionalBuild(), 42);
}

TEST(AppUpdateBannerTest, RequiredOrUpToDate_TakesNoSpace)
{
    auto updates = std::make_shared<SetAnswerUpdates>();
    AppUpdateBanner banner(updates);
    // Both answers carry build 42, so it is the status alone that keeps the banner closed. The
    // height is checked as well, because a hidden banner that kept its height would leave a gap in
    // the layout.
    for (AppUpdateStatus status : {AppUpdateStatus::requiredUpdate, AppUpdateStatus::upToDate}) {
        updates->answer(updateInfo(status, 42));
        EXPECT_FALSE(banner.isShowing());
        EXPECT_EQ(banner.maximumHeight(), 0);
    }
}

TEST(AppUpdateSheetTest, ListsEveryNote_AndTheBuildAsLabel)
{
    // Six notes, to show that the sheet lists them all where the banner takes just the first. The
    // label comes from build 57, as no version name is set.
    const AppUpdateInfo info =
        updateInfo(AppUpdateStatus::requiredUpdate, 57, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    AppUpdateSheet sheet(info, nullptr);
    EXPECT_EQ(sheet.versionText(), u"نسخه ۵۷"_s);
    EXPECT_EQ(sheet.notes().size(), 6);
}

TEST(AppUpdateSheetTest, OpensAsASheetTitledByTheAnswer)
{
    OverlayWindow window(1100);
    window.setContent(new QWidget);
    AppUpdateInfo info = updateInfo(AppUpdateStatus::optionalUpdate, 42);
    // The call stays pending while the sheet is open, so it is held as a running task instead of
    // being waited for; waiting here would block before dismiss() is reached.
    Running<void> shown(showAppUpdateDetails(window.host, info, nullptr));
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    auto *sheet = window.top()->findChild<BottomSheetContainer *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_PERSIAN_EQ(sheet->title(), u"نسخه جدید تارنل آماده است"_s);
    window.top()->dismiss();
    // Lets the closing finish; the pending call is expected to complete once the sheet has been
    // dismissed.
    OverlayWindow::settle();
    EXPECT_TRUE(shown.done());
}

TEST(AppUpdateDownloadButtonsTest, OpensTheLastDirectSourceOnce_InTheBrowser)
{
    // The feedback controller is shared across the whole process. Dropping it before and after the
    // test keeps a message from one test out of the next, and controller() provides a usable one
    // again when it is next asked for.
    AppFeedback::setController(nullptr);
    auto browser = std::make_shared<NotingBrowser>();
    AppUpdateInfo info = updateInfo(AppUpdateStatus::optionalUpdate, 42);
    // Three sources give a single button. The one of the other type is passed over although it has
    // the lowest priority number, and of the two direct ones, with priorities 1 and 5, the one
    // with 5 is opened.
    info.downloadSources = {downloadSource(u"myket"_s, 0, u"https://m.example.test/"_s),
                            downloadSource(u"direct"_s, 1, u"https://one.example.test/"_s),
                            downloadSource(u"direct"_s, 5, u"https://five.example.test/"_s)};
    AppUpdateDownloadButtons control(info, std::make_shared<BrowserAppUpdateInstaller>(browser), true, false);
    ASSERT_EQ(control.buttons().size(), 1);
    AppButton *button = control.buttons().first();
    EXPECT_PERSIAN_EQ(button->label(), u"دریافت نسخه جدید"_s);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // Comparing the whole list also proves that one click opens one page.
    EXPECT_EQ(browser->opened, (QList<QUrl>{QUrl(u"https://five.example.test/"_s)}));
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message, u"صفحهٔ دریافت نسخهٔ جدید در مرورگر باز شد."_s);
    AppFeedback::setController(nullptr);
}

TEST(AppUpdateDownloadButtonsTest, WithoutADirectSource_IsDisabledAndSaysSo)
{
    auto browser = std::make_shared<NotingBrowser>();
    AppUpdateInfo info = updateInfo(AppUpdateStatus::optionalUpdate, 42);
    info.downloadSources = {downloadSource(u"myket"_s, 0, u"https://m.example.test/"_s)};
    // The two flags are swapped compared with the test above, which gives the button its other
    // label.
    AppUpdateDownloadButtons control(info, std::make_shared<BrowserAppUpdateInstaller>(browser), false, true);
    AppButton *button = control.buttons().first();
    EXPECT_PERSIAN_EQ(button->label(), u"بروزرسانی"_s);
    EXPECT_FALSE(button->isEnabled());
    // The tooltip carries the reason, since a disabled button has no click through which to
    // explain itself.
    EXPECT_PERSIAN_EQ(button->toolTip(), u"دریافت نسخه جدید برای این نسخه ثبت نشده است"_s);
    button->click();
    EXPECT_TRUE(browser->opened.isEmpty());
}

TEST(AppUpdateInstallerTest, OnlyHttpsPagesWithAHost_ReachTheBrowser)
{
    auto browser = std::make_shared<NotingBrowser>();
    BrowserAppUpdateInstaller installer(browser);
    // Three addresses fail by their scheme: http, file and javascript. The fourth is https, but
    // its three slashes leave the host empty and make "/nohost" the path. open() has to return
    // false for each of them without calling the browser.
    for (const QString &url :
         {u"http://a.example.test/"_s, u"file:///tmp/x.sh"_s, u"javascript:alert(1)"_s, u"https:///nohost"_s})
        EXPECT_FALSE(installer.open(downloadSource(u"direct"_s, 0, url))) << url.toStdString();
    EXPECT_TRUE(browser->opened.isEmpty());
    EXPECT_TRUE(installer.open(downloadSource(u"direct"_s, 0, u"https://a.example.test/get"_s)));
}

// An empty status means that no answer is given to the controller at all, which differs from an
// answer saying up to date.
struct TileCase {
    const char *name;
    std::optional<AppUpdateStatus> status;
    std::optional<qint64> build;
    std::optional<QString> version;
    QString subtitle;
};

class AppUpdateSettingsTileSubtitleTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(AppUpdateSettingsTileSubtitleTest, NamesTheNewerVersionOnlyWhenThereIsOne)
{
    const TileCase c = GetParam();
    auto updates = std::make_shared<SetAnswerUpdates>();
    // Built before the answer arrives, so the subtitle must be refreshed by the controller's
    // change and not just computed once at construction.
    AppUpdateSettingsTile tile(updates, true);
    if (c.status) {
        AppUpdateInfo info = updateInfo(*c.status, c.build);
        info.latestVersion = c.version;
        updates->answer(info);
    }
    EXPECT_PERSIAN_EQ(tile.subtitle(), c.subtitle);
}

// A newer version is named when the status is an update and there is something to call it. The
// version name wins over the build: 57 with 2.0.0 shows 2.0.0, and 57 alone shows 57. An
// up-to-date answer with build 42, or an optional update with neither value, falls back to the
// manual check text.
INSTANTIATE_TEST_SUITE_P(Cases, AppUpdateSettingsTileSubtitleTest,
                         ::testing::Values(TileCase{"NoAnswer", std::nullopt, std::nullopt, std::nullopt,
                                                    u"نسخه فعلی ۱.۰.۰ · بررسی دستی نسخه جدید"_s},
                                           TileCase{"UpToDate", AppUpdateStatus::upToDate, 42, std::nullopt,
                                                    u"نسخه فعلی ۱.۰.۰ · بررسی دستی نسخه جدید"_s},
                                           TileCase{"NoLabel", AppUpdateStatus::optionalUpdate, std::nullopt,
                                                    std::nullopt, u"نسخه فعلی ۱.۰.۰ · بررسی دستی نسخه جدید"_s},
                                           TileCase{"Build", AppUpdateStatus::optionalUpdate, 57, std::nullopt,
                                                    u"نسخه ۵۷ موجود است · نسخه فعلی ۱.۰.۰"_s},
                                           TileCase{"Version", AppUpdateStatus::requiredUpdate, 57, u"2.0.0"_s,
                                                    u"نسخه ۲.۰.۰ موجود است · نسخه فعلی ۱.۰.۰"_s}),
                         [](const ::testing::TestParamInfo<TileCase> &info) { return std::string(info.param.name); });

// The name becomes part of the test's name, so it must be made of plain letters, digits or
// underscores and be unique within the suite.
struct CheckCase {
    const char *name;
    std::optional<AppUpdateStatus> found;
    // Null: no message.
    std::optional<QString> message;
};

class SettingsCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingsCheckTest, TellsTheOutcome_NothingForARequiredUpdate)
{
    const CheckCase c = GetParam();
    AppFeedback::setController(nullptr);
    auto updates = std::make_shared<SetAnswerUpdates>();
    // Without a found status nextCheck stays empty, so check() returns nullopt and the settings
    // action treats it as a failure.
    if (c.found)
        updates->nextCheck = updateInfo(*c.found, 42);
    QWidget context;
    testing::wait(checkForAppUpdateFromSettings(&context, updates));
    EXPECT_EQ(updates->checks, 1);
    const std::optional<AppFeedbackItem> &shown = AppFeedback::controller()->currentItem();
    if (c.message) {
        ASSERT_TRUE(shown);
        EXPECT_PERSIAN_EQ(shown->message, *c.message);
    } else {
        EXPECT_FALSE(shown);
    }
    AppFeedback::setController(nullptr);
}

// The failed case gets the connection text because the set controller gives no failure reason to
// go by. A required update produces no message here.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsCheckTest,
    ::testing::Values(CheckCase{"Failed", std::nullopt, u"بررسی نسخه جدید انجام نشد. اتصال اینترنت را بررسی کن."_s},
                      CheckCase{"UpToDate", AppUpdateStatus::upToDate, u"نسخه ۱.۰.۰ به‌روز است."_s},
                      CheckCase{"Required", AppUpdateStatus::requiredUpdate, std::nullopt}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// A server whose update check fails as the test says.
class FailingUpdateRepository final : public AppUpdateRepository {
public:
    // Must be set before check() is called, since rethrowing a null exception pointer is undefined
    // behaviour.
    std::exception_ptr failure;
    QCoro::Task<AppUpdateInfo> check(QString, int, QString) override
    {
        // The co_return below is not reached, yet it is what makes this function a coroutine. The
        // exception is therefore kept in the task and surfaces when the caller awaits it, not at
        // the call itself.
        std::rethrow_exception(failure);
        co_return AppUpdateInfo{};
    }
};

struct FailedCheckCase {
    const char *name;
    NetworkFailureKind kind;
    QString code;
    QString message;
};

class SettingsFailedCheckTest : public ::testing::TestWithParam<FailedCheckCase> {};

TEST_P(SettingsFailedCheckTest, TellsWhatWentWrong_NotAlwaysTheConnection)
{
    const FailedCheckCase c = GetParam();
    AppFeedback::setController(nullptr);
    auto repository = std::make_shared<FailingUpdateRepository>();
    repository->failure = std::make_exception_ptr(NetworkException(u"x"_s, c.code, c.kind));
    // The real controller is used here, unlike in the tests above, because its own handling of a
    // thrown NetworkException is what matters. It works without a database.
    auto controller =
        std::make_shared<AppUpdateController>(repository, AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s}, nullptr);
    QWidget context;
    testing::wait(checkForAppUpdateFromSettings(&context, controller));
    // The failure must be kept after the check ends, as the message is chosen by what went wrong.
    EXPECT_TRUE(controller->lastCheckFailure());
    EXPECT_FALSE(controller->isChecking()) << "no spinner stays";
    const std::optional<AppFeedbackItem> &shown = AppFeedback::controller()->currentItem();
    ASSERT_TRUE(shown);
    EXPECT_PERSIAN_EQ(shown->message, c.message);
    AppFeedback::setController(nullptr);
}

// The four messages share their first sentence and differ in the second, which follows the kind of
// failure. Just the offline case tells the user to look at the connection; the server case speaks
// of the server even though its code is network_error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsFailedCheckTest,
    ::testing::Values(
        FailedCheckCase{"Malformed", NetworkFailureKind::malformedResponse, u"malformed_response"_s,
                        u"بررسی نسخه جدید انجام نشد. پاسخ سرور قابل خواندن نبود. کمی بعد دوباره تلاش کنید."_s},
        FailedCheckCase{"Server", NetworkFailureKind::server, u"network_error"_s,
                        u"بررسی نسخه جدید انجام نشد. خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s},
        FailedCheckCase{
            "TooManyRequests", NetworkFailureKind::rateLimited, u"rate_limited"_s,
            u"بررسی نسخه جدید انجام نشد. تعداد درخواست‌ها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
        FailedCheckCase{"Offline", NetworkFailureKind::noConnection, u"network_unavailable"_s,
                        u"بررسی نسخه جدید انجام نشد. اتصال اینترنت را بررسی کن."_s}),
    [](const ::testing::TestParamInfo<FailedCheckCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
