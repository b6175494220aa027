/*
 * Opens the context help over a small page and checks which form it takes, what it contains and
 * what its buttons send to the guide command bus. open() starts the help as a coroutine and
 * returns a flag that turns true once the help is over; the fixture counts main tour replays and
 * collects feature requests meanwhile. Closing needs turns of the event loop, so the tests call
 * settle() before they read the flag.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_command_bus.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// Topic and flag are taken by value, so the coroutine's frame holds its own copies after open()
// has returned. The context is a bare pointer and has to stay alive by other means.
QCoro::Task<> runHelp(QWidget *context, QString topicId, std::shared_ptr<bool> done)
{
    co_await showAppContextHelp(context, std::move(topicId));
    *done = true;
}

class ContextHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
        host = new OverlayHost(window.get());
        page = new QWidget;
        host->setContent(page);
        // The bus is reached through static functions and outlives a test, so each test listens
        // with subscriptions of its own.
        commands = AppGuideCommandBus::stream().listen([this](const AppGuideCommand &) { ++mainTourReplays; });
        requests = AppGuideCommandBus::featureStream().listen(
            [this](const AppGuideFeatureRequest &request) { featureRequests.push_back(request); });
    }

    void TearDown() override
    {
        // Destroys the window with the host in it, then gives work still queued two turns before
        // the motion setting is put back.
        window.reset();
        QApplication::processEvents();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // The host is sized by hand because no layout in the window does it. The width decides the
    // form: the tests expect a side panel at 1024 and a sheet at 900.
    void showAt(int width, int height = 800)
    {
        window->resize(width, height);
        host->setGeometry(0, 0, width, height);
        window->show();
        QApplication::processEvents();
    }

    // The returned task is dropped, and the coroutine runs on without it; the flag is the test's
    // only view of its end.
    std::shared_ptr<bool> open(const QString &topicId)
    {
        auto done = std::make_shared<bool>(false);
        runHelp(page, topicId, done);
        QApplication::processEvents();
        return done;
    }

    // Looks in the top surface only and gives null when none is open. A check that something is
    // absent therefore means little unless the test has first made sure that a surface is there.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        OverlaySurface *surface = host->topSurface();
        return surface ? surface->findChild<T *>(name) : nullptr;
    }

    void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
    QWidget *page = nullptr;
    Subscription commands;
    Subscription requests;
    int mainTourReplays = 0;
    std::vector<AppGuideFeatureRequest> featureRequests;
};

TEST_F(ContextHelpTest, Desktop_OpensA390PanelAtTheEndSide)
{
    showAt(1024);
    // In a right-to-left window the end side is the left, hence the panel's left edge at 18 below.
    window->setLayoutDirection(Qt::RightToLeft);
    auto done = open(u"topic.tasks"_s);
    OverlaySurface *surface = host->topSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_PERSIAN_EQ(surface->barrier()->accessibleName(), u"بستن راهنما"_s);
    const QRect panel = surface->panelGeometry();
    EXPECT_EQ(panel.width(), 390);
    EXPECT_EQ(panel.left(), 18);
    // Half of the 800 height, with a tolerance of 1 because QRect::center() works in whole pixels.
    EXPECT_NEAR(panel.center().y(), 400, 1);
    EXPECT_NE(find(u"contextHelpPanel"_s), nullptr);
    EXPECT_PERSIAN_EQ(find<AppText>(u"contextHelpTitle"_s)->text(), u"راهنمای کارها"_s);
    EXPECT_NE(find(u"contextHelpFeatureGuide"_s), nullptr);

    clickWidget(find(u"contextHelpFeatureGuide"_s));
    QApplication::processEvents();
    EXPECT_EQ(host->topSurface(), nullptr);
    settle();
    EXPECT_TRUE(*done);
    ASSERT_EQ(featureRequests.size(), 1u);
    // The request names the guide "tasks", without the "topic." prefix of the help topic.
    EXPECT_EQ(featureRequests[0], (AppGuideFeatureRequest{AppGuideFeatureRequestKind::replay, u"tasks"_s}));
    EXPECT_EQ(mainTourReplays, 0);
}

TEST_F(ContextHelpTest, Compact_OpensASheet_MainTourButtonAlone)
{
    showAt(900);
    auto done = open(u"topic.settings"_s);
    ASSERT_NE(host->topSurface(), nullptr);
    EXPECT_NE(find(u"contextHelpSheet"_s), nullptr);
    EXPECT_NE(find(u"contextHelpHandle"_s), nullptr);
    EXPECT_EQ(find(u"contextHelpPanel"_s), nullptr);
    // The settings topic has no feature guide, so only the main tour button may appear.
    EXPECT_EQ(find(u"contextHelpFeatureGuide"_s), nullptr);
    EXPECT_PERSIAN_EQ(find<AppButton>(u"contextHelpMainTour"_s)->label(), u"نمایش دوباره راهنمای اصلی"_s);

    clickWidget(find(u"contextHelpMainTour"_s));
    settle();
    EXPECT_TRUE(*done);
    EXPECT_EQ(mainTourReplays, 1);
    EXPECT_TRUE(featureRequests.empty());
}

TEST_F(ContextHelpTest, ClosingWithoutAnAction_ReplaysNothing)
{
    showAt(1100);
    auto closed = open(u"topic.today"_s);
    clickWidget(find(u"contextHelpClose"_s));
    settle();
    EXPECT_TRUE(*closed);

    // Opens the same topic again, to close it by the barrier this time; this also shows that the
    // first closing left the host usable.
    auto barrier = open(u"topic.today"_s);
    ASSERT_NE(host->topSurface(), nullptr);
    clickWidget(host->topSurface()->barrier(), QPoint(1000, 10));
    settle();
    EXPECT_TRUE(*barrier);
    EXPECT_EQ(host->topSurface(), nullptr);
    EXPECT_EQ(mainTourReplays, 0);
    EXPECT_TRUE(featureRequests.empty());
}

TEST_F(ContextHelpTest, UnknownTopic_OpensNothing_ActionOpensItsTopic)
{
    showAt(1100);
    // "tasks" is a guide id and not a topic id, so the help ends at once: the flag is already true
    // without settle().
    auto done = open(u"tasks"_s);
    EXPECT_TRUE(*done);
    EXPECT_EQ(host->topSurface(), nullptr);

    auto *action = new AppContextHelpAction(u"topic.habits"_s, page);
    EXPECT_PERSIAN_EQ(action->toolTip(), u"راهنمای این صفحه"_s);
    // A child added to a parent that is already visible stays hidden until it is shown.
    action->show();
    clickWidget(action);
    QApplication::processEvents();
    ASSERT_NE(host->topSurface(), nullptr);
    EXPECT_PERSIAN_EQ(find<AppText>(u"contextHelpTitle"_s)->text(), u"راهنمای عادت‌ها"_s);
    // Ends the help before the test does, so the coroutine is not left waiting on an open surface.
    host->topSurface()->dismiss();
    settle();
}

} // namespace
} // namespace vevuvi::testing
