/*
 * Exercises the back button, the settings shortcut, an editor that opens as a side panel or a
 * page, and the social footer with its address check. The stack fixture keeps reduced motion on,
 * so pushes and closes need no stepping of animations; one test turns motion on to look at the
 * entrance. Tasks go through track, which awaits them and leaves the result in a shared slot that
 * is read after processEvents. The footer tests use the feedback fixture instead, reading the
 * message with shown and moving time with advance.
 */
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/feedback_fixture.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/navigation/app_settings_shortcut.h"
#include "core/design_system/navigation/vevuvi_social_footer.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/core_error.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"
#include <QVariantAnimation>

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::TestPageStack;

// Filling the slot marks completion. The std::any inside may still be empty, which is how a
// dismissed editor differs from a saved one. The parameters are by value because the coroutine can
// outlive the caller's frame.
QCoro::Task<> keepResult(QCoro::Task<std::any> task, std::shared_ptr<std::optional<std::any>> out)
{
    std::any value = co_await task;
    out->emplace(std::move(value));
}

// A window of the given size holding a page stack, animations off.
class StackWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // Set before any route is made, because a route fixes its length when it is constructed.
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
        stack = new TestPageStack(window.get());
        root = new QWidget;
        stack->setRoot(root);
        // Comes after the stack is made, because resize also sizes the stack's host.
        resize(1100, 800);
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    void resize(int width, int height)
    {
        window->resize(width, height);
        // This fixture puts no layout between window and host, so the host is given the same size
        // by hand. The event loop then runs so that a test measures settled geometry.
        stack->host()->setGeometry(0, 0, width, height);
        QApplication::processEvents();
    }

    std::shared_ptr<std::optional<std::any>> track(QCoro::Task<std::any> task)
    {
        auto out = std::make_shared<std::optional<std::any>>();
        keepResult(std::move(task), out);
        return out;
    }

    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
    QWidget *root = nullptr;
};

using BackButtonTest = StackWindowTest;

TEST_F(BackButtonTest, Tap_PopsWhenPushed_NothingOnFirstPage_ActionWins)
{
    // With an empty callback the button goes back in the stack around it. On the first page there
    // is nothing to go back to, so the click changes nothing.
    auto *onRoot = new AppBackButton({}, u"بازگشت"_s, root);
    testing::clickWidget(onRoot);
    EXPECT_EQ(stack->depth(), 1);

    AppBackButton *onPage = nullptr;
    // The builder fills onPage through the reference. It has run by the time push returns, so the
    // pointer can be used right below.
    auto result = track(stack->push(std::make_unique<AppPageRoute>([&onPage] {
        auto *page = new QWidget;
        onPage = new AppBackButton({}, u"بازگشت"_s, page);
        return page;
    })));
    ASSERT_EQ(stack->depth(), 2);
    EXPECT_EQ(onPage->toolTip(), u"بازگشت"_s);
    // The arrow points right under right-to-left.
    EXPECT_EQ(onPage->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(AppDirectionalIcon::pointsRight(Qt::RightToLeft, AppDirectionalIconKind::back));
    EXPECT_EQ(onPage->iconName(), AppDirectionalIcon::resolve(Qt::RightToLeft, AppDirectionalIconKind::back,
                                                              AppDirectionalIconStyle::arrow));
    // The click pops the page that owns this button, so onPage must not be used after it.
    testing::clickWidget(onPage);
    EXPECT_EQ(stack->depth(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(result->has_value());

    int taps = 0;
    // A button with its own callback runs that instead. This one has no parent, so there is no
    // stack it could pop.
    AppBackButton own([&taps] { ++taps; });
    testing::clickWidget(&own);
    EXPECT_EQ(taps, 1);

    int settings = 0;
    AppSettingsShortcut shortcut([&settings] { ++settings; });
    EXPECT_EQ(shortcut.toolTip(), u"تنظیمات"_s);
    EXPECT_EQ(shortcut.iconName(), u"settings_outlined"_s);
    testing::clickWidget(&shortcut);
    EXPECT_EQ(settings, 1);
}

using EditorSurfaceTest = StackWindowTest;

struct EditorCase {
    int windowWidth;
    int maxWidth;
    int panelWidth; // 0: a page
};

class EditorSurfaceWidthTest : public EditorSurfaceTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorSurfaceWidthTest, Open_PanelAtEndEdgeOrPage)
{
    const EditorCase c = GetParam();
    // Sized before the editor opens, so that the choice between panel and page is made at this
    // case's width.
    resize(c.windowWidth, 800);
    QWidget *editor = nullptr;
    auto result = track(showAdaptiveEditorSurfaceAny(
        root,
        [&editor] {
            editor = new QWidget;
            return editor;
        },
        c.maxWidth));
    ASSERT_NE(editor, nullptr);
    OverlayHost *host = stack->overlayHost();
    // As a page the editor itself becomes the top of the stack and no modal surface exists; as a
    // panel the stack is left alone.
    if (c.panelWidth == 0) {
        EXPECT_FALSE(host->hasModal());
        EXPECT_EQ(stack->depth(), 2);
        EXPECT_EQ(stack->topPage(), editor);
        // The same call closes both forms, so an editor needn't know whether it is shown as a page
        // or in a panel.
        closeAdaptiveEditorSurface(editor, std::any(u"saved"_s));
    } else {
        ASSERT_TRUE(host->hasModal());
        OverlaySurface *surface = host->topSurface();
        const QRect panel = surface->panelGeometry();
        EXPECT_EQ(panel.width(), c.panelWidth);
        // A gap of 18 above and 18 below leaves 764 of the 800 height.
        EXPECT_EQ(panel.height(), 800 - 36);
        EXPECT_EQ(panel.x(), 18); // the left edge under right-to-left
        EXPECT_EQ(panel.y(), 18);
        EXPECT_PERSIAN_EQ(surface->barrier()->accessibleName(), u"بستن"_s);
        closeAdaptiveEditorSurface(editor, std::any(u"saved"_s));
    }
    QApplication::processEvents();
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(std::any_cast<QString>(**result), u"saved"_s);
}

// 682 is 62 percent of 1100, and 634 is 62 percent of 1024 rounded down. At 1600 the same share
// would be 992, so the maximum of 780 holds instead. At 900 the editor opens as a page.
INSTANTIATE_TEST_SUITE_P(Widths, EditorSurfaceWidthTest,
                         ::testing::Values(EditorCase{1100, 780, 682}, EditorCase{1600, 780, 780},
                                           EditorCase{1024, 900, 634}, EditorCase{900, 780, 0}));

TEST_F(EditorSurfaceTest, Open_BarrierDismisses_EmptyResult_AndLeftToRightRestsRight)
{
    auto result = track(showAdaptiveEditorSurfaceAny(
        root, [] { return new QWidget; }, 780));
    OverlaySurface *surface = stack->overlayHost()->topSurface();
    ASSERT_NE(surface, nullptr);
    // The panel starts at x 18 and is 682 wide, so it ends at 700 and the point at 900 hits the
    // bare barrier.
    testing::clickWidget(surface->barrier(), QPoint(900, 400));
    QApplication::processEvents();
    ASSERT_TRUE(result->has_value());
    // A dismissal completes the task too, but with an empty std::any, so a caller must check
    // has_value before casting.
    EXPECT_FALSE((*result)->has_value());

    // The same panel mirrored: x is 1100 - 18 - 682 = 400, which leaves the gap of 18 on the
    // right.
    EXPECT_EQ(AdaptiveEditorSurfaceLayout::placement(QRect(0, 0, 1100, 800), 780, Qt::LeftToRight),
              QRect(1100 - 18 - 682, 18, 682, 764));
}

TEST_F(EditorSurfaceTest, BackButtonInPanel_DismissesPanelNotPage)
{
    auto result = track(showAdaptiveEditorSurfaceAny(
        root,
        [] {
            auto *page = new QWidget;
            // The page owns the button. Its callback is empty, so it has to find out for itself
            // what to go back from.
            new AppBackButton({}, u"بازگشت"_s, page);
            return page;
        },
        780));
    OverlaySurface *surface = stack->overlayHost()->topSurface();
    ASSERT_NE(surface, nullptr);
    // The panel is closer to the button than the page stack, so the click dismisses the panel and
    // the depth stays 1.
    testing::clickWidget(surface->panel()->findChild<AppBackButton *>());
    QApplication::processEvents();
    ASSERT_TRUE(result->has_value());
    EXPECT_FALSE((*result)->has_value());
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(EditorSurfaceTest, Open_MaximumBelow620_ArgumentError)
{
    bool built = false;
    // The error leaves the call itself rather than waiting in the returned task, and it comes
    // before the builder runs, so no widget is made and then lost.
    EXPECT_THROW(showAdaptiveEditorSurfaceAny(
                     root,
                     [&built] {
                         built = true;
                         return new QWidget;
                     },
                     619),
                 ArgumentError);
    EXPECT_FALSE(built);
}

TEST_F(EditorSurfaceTest, Open_WithMotion_SlidesFromBeyondTheEdgeAndGrows)
{
    // Switched on before the editor opens, so that the entrance has a running animation to look
    // at.
    AppMotionPolicy::setPlatformReduceMotion(false);
    auto result = track(showAdaptiveEditorSurfaceAny(
        root, [] { return new QWidget; }, 780));
    OverlaySurface *surface = stack->overlayHost()->topSurface();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->entranceController()->isAnimating());
    EXPECT_EQ(surface->entranceController()->animation()->duration(), 330);
    // At the start: 8 % of the panel's width beyond the left edge, at 0.985 about that edge.
    EXPECT_NEAR(surface->motionEffect()->offset().x(), -0.08 * 682, 1e-6);
    EXPECT_NEAR(surface->motionEffect()->scale(), 0.985, 1e-9);
    // An x of 0.0 is the left edge and a y of 0.5 the middle of the height, so the panel grows
    // away from the edge it rests at.
    EXPECT_EQ(surface->motionEffect()->scaleOrigin(), QPointF(0.0, 0.5));
    // Ends the entrance first, so that the dismissal starts from a fully open panel.
    surface->entranceController()->jumpToEnd();
    surface->dismiss();
    AppMotionPolicy::setPlatformReduceMotion(true);
    // The dismissal began with motion on, so the surface still exists here. Its controller is
    // jumped once more so that no running animation is left for TearDown.
    surface->entranceController()->jumpToEnd();
    QApplication::processEvents();
}

// --- The social footer ---

VevuviSocialLinks sampleLinks()
{
    // The domain is a bare host name, and the footer puts https in front of it. The empty YouTube
    // entry gets no button. Tests pick buttons by position, with the website at 0 and Instagram at
    // 1, so the order matters.
    return VevuviSocialLinks{
        .webDomain = u"vevuvi.example"_s,
        .instagram = u"https://instagram.com/vevuvi"_s,
        .telegram = u"https://t.me/vevuvi"_s,
        .x = u"https://x.com/vevuvi"_s,
        .linkedIn = u"https://www.linkedin.com/company/vevuvi"_s,
        .youTube = QString(),
    };
}

struct AddressCase {
    const char *address;
    bool passes;
};

class PlatformAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PlatformAddressTest, Check)
{
    const AddressCase c = GetParam();
    const std::optional<QUrl> url =
        VevuviSocialFooter::verifiedPlatformUrl(QString::fromUtf8(c.address), VevuviSocialFooter::instagramHosts);
    // Prints the address on failure, since a case index alone would not tell which one broke.
    EXPECT_EQ(url.has_value(), c.passes) << c.address;
}

// Outer white space is trimmed and the host's letter case is ignored. The scheme must be https,
// and a written port fails even when it is the default 443, as does any user part. The host must
// match whole: instagram.com.evil.example would pass a prefix test and evilinstagram.com a suffix
// test, yet both fail. Without the two slashes, the text after the scheme is a path and there is
// no host.
INSTANTIATE_TEST_SUITE_P(Addresses, PlatformAddressTest,
                         ::testing::Values(AddressCase{"https://instagram.com/vevuvi", true},
                                           AddressCase{"https://www.instagram.com/vevuvi", true},
                                           AddressCase{"  https://instagram.com/vevuvi \n", true},
                                           AddressCase{"https://INSTAGRAM.com/vevuvi", true},
                                           AddressCase{"http://instagram.com/vevuvi", false},
                                           AddressCase{"https://instagram.com:443/vevuvi", false},
                                           AddressCase{"https://instagram.com:8443/vevuvi", false},
                                           AddressCase{"https://user@instagram.com/vevuvi", false},
                                           AddressCase{"https://user:pw@instagram.com/vevuvi", false},
                                           AddressCase{"https://instagram.com.evil.example/vevuvi", false},
                                           AddressCase{"https://evilinstagram.com/vevuvi", false},
                                           AddressCase{"https:instagram.com/vevuvi", false},
                                           AddressCase{"instagram.com/vevuvi", false}, AddressCase{"", false}));

TEST(PlatformHosts, EachNetworkAcceptsItsOwnHostsOnly)
{
    const auto ok = [](const char *address, const QStringList &hosts) {
        return VevuviSocialFooter::verifiedPlatformUrl(QString::fromUtf8(address), hosts).has_value();
    };
    EXPECT_TRUE(ok("https://telegram.me/vevuvi", VevuviSocialFooter::telegramHosts));
    EXPECT_FALSE(ok("https://www.t.me/vevuvi", VevuviSocialFooter::telegramHosts));
    EXPECT_TRUE(ok("https://www.x.com/vevuvi", VevuviSocialFooter::xHosts));
    EXPECT_FALSE(ok("https://twitter.com/vevuvi", VevuviSocialFooter::xHosts));
    EXPECT_TRUE(ok("https://linkedin.com/company/v", VevuviSocialFooter::linkedInHosts));
    EXPECT_TRUE(ok("https://youtu.be/v", VevuviSocialFooter::youTubeHosts));
    EXPECT_TRUE(ok("https://www.youtube.com/@v", VevuviSocialFooter::youTubeHosts));
    EXPECT_FALSE(ok("https://m.youtube.com/@v", VevuviSocialFooter::youTubeHosts));
    // A valid address of one network fails against the list of another, so the caller must pass
    // the list that belongs to the link.
    EXPECT_FALSE(ok("https://x.com/vevuvi", VevuviSocialFooter::instagramHosts));
}

class SocialFooterTest : public testing::FeedbackTest {
protected:
    void TearDown() override
    {
        // Destroys the footer before the base fixture tears down, so that no footer outlives the
        // feedback set up there.
        window.reset();
        testing::FeedbackTest::TearDown();
    }

    VevuviSocialFooter *show(VevuviSocialLinks links, VevuviSocialFooter::Opener opener)
    {
        // A second call in the same test deletes the earlier window with its footer, so pointers
        // from the earlier call must not be used after it.
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        auto *footer = new VevuviSocialFooter(std::move(links), std::move(opener));
        // The footer is made without a parent; adding it to the window's layout gives it to the
        // window.
        column->addWidget(footer);
        window->resize(390, 300);
        window->show();
        QApplication::processEvents();
        return footer;
    }

    static QStringList names(const VevuviSocialFooter *footer)
    {
        QStringList out;
        for (const AppIconButton *button : footer->linkButtons())
            out << button->objectName();
        return out;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(SocialFooterTest, Links_InOrder_EmptyAndFailingHidden)
{
    VevuviSocialLinks links = sampleLinks();
    links.telegram = u"http://t.me/vevuvi"_s; // not https: left out
    VevuviSocialFooter *footer = show(links, [](const QUrl &) { return true; });
    // Four of the six links remain: Telegram fails the https rule and YouTube is empty. The
    // comparison covers the order as well as the presence.
    const QStringList expected = {u"vevuvi-social-وبسایت تارنل"_s, u"vevuvi-social-اینستاگرام تارنل"_s,
                                  u"vevuvi-social-ایکس تارنل"_s, u"vevuvi-social-لینکدین تارنل"_s};
    EXPECT_EQ(names(footer), expected);
    const QList<AppIconButton *> buttons = footer->linkButtons();
    EXPECT_EQ(footer->addressOf(buttons[0]), QUrl(u"https://vevuvi.example"_s));
    EXPECT_EQ(buttons[0]->toolTip(), u"وبسایت تارنل"_s);
    EXPECT_EQ(buttons[2]->glyphText(), u"𝕏"_s);
    EXPECT_EQ(buttons[3]->glyphText(), u"in"_s);
    EXPECT_DOUBLE_EQ(buttons[3]->glyphSize(), 19);
    // The window has been shown and its events run, so these are laid-out sizes, not size hints.
    for (const AppIconButton *button : buttons) {
        EXPECT_GE(button->width(), 48);
        EXPECT_GE(button->height(), 48);
    }

    // show takes the links by value, so this changes the next footer only.
    links.webDomain.clear();
    VevuviSocialFooter *noSite = show(links, [](const QUrl &) { return true; });
    EXPECT_FALSE(names(noSite).contains(u"vevuvi-social-وبسایت تارنل"_s));
}

TEST_F(SocialFooterTest, Open_HandsAddressToOpener_FailureShowsMessageFor4s)
{
    QList<QUrl> opened;
    bool succeed = true;
    // The opener captures succeed by reference and reads it at each click, so the same button can
    // first work and then fail.
    VevuviSocialFooter *footer = show(sampleLinks(), [&](const QUrl &url) {
        opened << url;
        return succeed;
    });
    AppIconButton *instagram = footer->linkButtons().at(1);
    testing::clickWidget(instagram);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(u"https://instagram.com/vevuvi"_s));
    EXPECT_TRUE(shown().isEmpty());

    succeed = false;
    testing::clickWidget(instagram);
    EXPECT_PERSIAN_EQ(shown(), u"بازکردن لینک انجام نشد."_s);
    // 4 s, plus the pill's morph.
    const int shownFor = 4000 + int(AppFeedbackController::morphLength.count());
    // Tests the limit from both sides. If the morph took 300 ms, the message would still stand at
    // 4299 ms and be gone at 4300.
    advance(shownFor - 1);
    EXPECT_FALSE(shown().isEmpty());
    advance(1);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(SocialFooterTest, Open_OpenerThrows_ShowsMessage)
{
    // The explicit bool is needed because a body that only throws would be deduced as returning
    // void. The footer treats the exception like a false return: it doesn't leave the click, and
    // the same message appears.
    VevuviSocialFooter *footer = show(sampleLinks(), [](const QUrl &) -> bool { throw std::runtime_error("none"); });
    testing::clickWidget(footer->linkButtons().at(0));
    EXPECT_PERSIAN_EQ(shown(), u"بازکردن لینک انجام نشد."_s);
}

} // namespace
} // namespace vevuvi
