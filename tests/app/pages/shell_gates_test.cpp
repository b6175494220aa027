/*
 * Checks the gate that covers the app while the installed build is no longer supported. The first
 * test drives it through a scripted controller, where each change of state notifies the gate and
 * the gate reads the new state back. The last one uses the real controller over a repository with
 * a settable status, so a click on the recheck button runs the whole path from check to feedback
 * message. Clicks start asynchronous work, so the event loop must be pumped before a result is
 * read.
 */
#include "app/pages/required_update_gate.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/shared/browser_launcher.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/domain/app_update_installer.h"
#include "features/app_updates/domain/app_update_repository.h"
#include "features/app_updates/ui/app_update_download_buttons.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An update check the test answers.
class ScriptedUpdates final : public AppUpdateController {
public:
    std::optional<RequiredAppUpdate> required;
    bool checking = false;
    // Counts the calls of check(), which neither changes required nor notifies, so a recheck alone
    // leaves the gate as it is.
    int checks = 0;
    std::optional<RequiredAppUpdate> requiredUpdate() const override { return required; }
    bool isChecking() const override { return checking; }
    QCoro::Task<std::optional<AppUpdateInfo>> check() override
    {
        ++checks;
        co_return std::nullopt;
    }
    void answer(std::optional<RequiredAppUpdate> next)
    {
        // Stored before the notification, because listeners read requiredUpdate() while they are
        // being notified.
        required = std::move(next);
        notifyListeners();
    }
    void setChecking(bool on)
    {
        checking = on;
        notifyListeners();
    }
};

TEST(RequiredUpdateGateTest, CoversTheChildOnlyWhileRequired_KeepingItUnderneath)
{
    auto updates = std::make_shared<ScriptedUpdates>();
    auto *child = new QWidget;
    // The gate takes the child over. A QPointer turns null when its widget is deleted, so it can
    // show at the end that the same child survived the blocking.
    QPointer<QWidget> watched(child);
    RequiredUpdateGate gate(updates, child);
    gate.resize(800, 600);
    gate.show();
    EXPECT_FALSE(gate.isBlocking());
    EXPECT_TRUE(child->isEnabled());

    // The message is blank but not missing, and there are six notes, two more than the screen
    // shows: e and f are cut.
    updates->answer(RequiredAppUpdate{u"2.4.0"_s, u"  "_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s}});
    ASSERT_TRUE(gate.isBlocking());
    ASSERT_NE(gate.screen(), nullptr);
    EXPECT_TRUE(gate.screen()->isVisible());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(gate.screen()->geometry(), gate.rect());
    // A blank forced message gives the standard one; four notes at most.
    EXPECT_PERSIAN_EQ(
        gate.screen()->message(),
        u"نسخه فعلی دیگر پشتیبانی نمی‌شود. برای استفاده از برنامه، نسخه ۲.۴.۰ را نصب کن."_s);
    EXPECT_EQ(gate.screen()->notes(), (QStringList{u"• a"_s, u"• b"_s, u"• c"_s, u"• d"_s}));

    // Back is refused: the key stays with the screen.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A plain QWidget ignores a key it has no use for, and Qt then offers the key to the parent.
    // The event still being accepted shows that the screen kept it.
    QCoreApplication::sendEvent(gate.screen(), &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_TRUE(gate.isBlocking());

    updates->setChecking(true);
    EXPECT_PERSIAN_EQ(gate.screen()->recheckButton()->label(), u"در حال بررسی…"_s);
    // The button loses its action during a check, so a second one cannot be started from here. The
    // click below comes after the check has ended for that reason.
    EXPECT_FALSE(gate.screen()->recheckButton()->hasAction());
    updates->setChecking(false);
    gate.screen()->recheckButton()->click();
    testing::pumpTurns(5);
    EXPECT_EQ(updates->checks, 1);
    // Feedback is static state shared by the tests of this program, so what the recheck raised is
    // taken away here.
    AppFeedback::dismiss();

    updates->answer(std::nullopt);
    // Lifting the block hides the screen but does not delete it: screen() is still used on the
    // next line.
    EXPECT_FALSE(gate.isBlocking());
    EXPECT_FALSE(gate.screen()->isVisible());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_TRUE(watched); // never rebuilt or discarded
    EXPECT_EQ(gate.child(), child);
}

// The outer blanks and the line break go, so "  Update now \n" becomes "Update now". With an empty
// version label the standard text says "new" in place of a number. A gate without a controller
// never blocks and makes no screen.
TEST(RequiredUpdateGateTest, AForcedMessageIsShownTrimmed_AMissingLabelReadsNew)
{
    EXPECT_EQ(RequiredUpdateScreen::messageFor({u"3"_s, u"  Update now \n"_s, {}}), u"Update now"_s);
    EXPECT_PERSIAN_EQ(
        RequiredUpdateScreen::messageFor({QString(), std::nullopt, {}}),
        u"نسخه فعلی دیگر پشتیبانی نمی‌شود. برای استفاده از برنامه، نسخه جدید را نصب کن."_s);
    QWidget child;
    RequiredUpdateGate withoutController(nullptr, new QWidget);
    EXPECT_FALSE(withoutController.isBlocking());
    EXPECT_EQ(withoutController.screen(), nullptr);
}

// Answers each update check with the status set last.
class SetStatusUpdateRepository final : public AppUpdateRepository {
public:
    // Read when check() runs, so a test sets it just before the click that should see it.
    AppUpdateStatus status = AppUpdateStatus::requiredUpdate;
    QCoro::Task<AppUpdateInfo> check(QString, int, QString) override
    {
        AppUpdateInfo info;
        info.status = status;
        // One above the client build 41 used in the test below.
        info.latestBuild = 42;
        info.downloadSources = {AppUpdateDownloadSource{u"direct"_s, u"https://get.example.test/linux"_s, 0}};
        co_return info;
    }
};

class GateNotingBrowser final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        // Reports success without opening anything; the test reads the noted addresses instead.
        return true;
    }
    QList<QUrl> opened;
};

TEST(RequiredUpdateGateTest, TheScreenOpensTheDirectSource_AndARecheckThatClearsLiftsIt)
{
    // Cleared before and after the test, so no item of another test is taken for one of this
    // test's.
    AppFeedback::setController(nullptr);
    auto repository = std::make_shared<SetStatusUpdateRepository>();
    auto browser = std::make_shared<GateNotingBrowser>();
    auto updates =
        std::make_shared<AppUpdateController>(repository, AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s}, nullptr);
    updates->setInstaller(std::make_shared<BrowserAppUpdateInstaller>(browser));
    RequiredUpdateGate gate(updates, new QWidget);
    gate.resize(800, 600);
    gate.show();
    testing::waitFor(updates->check());
    ASSERT_TRUE(gate.isBlocking());
    ASSERT_NE(gate.screen()->downloadButtons(), nullptr);
    AppButton *download = gate.screen()->downloadButtons()->buttons().first();
    EXPECT_TRUE(download->isEnabled());
    download->click();
    EXPECT_EQ(browser->opened, (QList<QUrl>{QUrl(u"https://get.example.test/linux"_s)}));

    // The first recheck leaves the status unchanged: the gate has to stay and say that the build
    // is still unsupported. Only the next one clears it.
    repository->status = AppUpdateStatus::requiredUpdate;
    gate.screen()->recheckButton()->click();
    testing::pumpTurns(5);
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message,
                      u"نسخه نصب‌شده هنوز پشتیبانی نمی‌شود."_s);

    repository->status = AppUpdateStatus::upToDate;
    gate.screen()->recheckButton()->click();
    testing::pumpTurns(5);
    EXPECT_FALSE(gate.isBlocking());
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message,
                      u"نسخه نصب‌شده تأیید شد."_s);
    // The number in the key is the installed build, 41, not the latest build, 42.
    EXPECT_EQ(AppFeedback::controller()->currentItem()->feedbackKey, u"app-update-required-cleared:41"_s);
    AppFeedback::setController(nullptr);
}

} // namespace
} // namespace vevuvi
