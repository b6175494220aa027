/*
 * Drives the intro slides and the gate that puts them in front of the sign-in page. The gate reads
 * the stored marker to choose its first page; finishing or skipping the intro writes the marker
 * and then switches to sign-in, even when that write fails. A fake store counts the writes and
 * holds each one open briefly, so repeated starts can overlap. Reduced motion is on throughout,
 * which lets the tests read slide positions without waiting for animations. The trend line's
 * geometry is checked on its own, without widgets.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "features/product_intro/domain/product_intro_preference_store.h"
#include "features/product_intro/ui/pages/product_intro_page.h"
#include "features/product_intro/ui/product_intro_gate.h"
#include "features/product_intro/ui/register_product_intro_pages.h"
#include "features/product_intro/ui/widgets/intro_trend_geometry.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A marker that can fail either way and whose write can be held open.
class FakeIntroStore final : public ProductIntroPreferenceStore {
public:
    bool hasSeenCurrentVersion() const override
    {
        if (readFails)
            throw std::runtime_error("read failed");
        return seen;
    }
    QCoro::Task<void> markCurrentVersionSeen() override
    {
        // Counted before the wait, so a second call made while the first is still open shows up in
        // the count.
        ++writes;
        QTimer timer;
        timer.start(10);
        co_await timer;
        // Thrown after the suspension, so the failure reaches whoever awaits the task and not the
        // code that merely started it. seen stays false in that case.
        if (writeFails)
            throw std::runtime_error("write failed");
        seen = true;
    }

    bool seen = false;
    bool readFails = false;
    bool writeFails = false;
    int writes = 0;
};

class ProductIntroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Following the application state is turned off first, so that focus or activation in the
        // test run doesn't affect motion.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // The widget goes while reduced motion is still on, so no animation can start on its way
        // out.
        widget.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    ProductIntroPage *shownPage(Qt::LayoutDirection direction = Qt::RightToLeft)
    {
        // This finish callback only counts and completes at once; the gate tests use the fake
        // store's slow write instead.
        auto *page = new ProductIntroPage([this]() -> QCoro::Task<void> {
            ++finishes;
            co_return;
        });
        show(page, direction);
        return page;
    }

    void show(QWidget *w, Qt::LayoutDirection direction = Qt::RightToLeft)
    {
        // Takes ownership and deletes the widget shown before, so pointers from an earlier call
        // are dead once this one returns.
        widget.reset(w);
        w->setLayoutDirection(direction);
        w->resize(900, 800);
        w->show();
        QApplication::processEvents();
    }

    static void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event goes straight to the target, so the result does not depend on which widget has
        // focus.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }

    std::shared_ptr<FakeIntroStore> store = std::make_shared<FakeIntroStore>();
    std::unique_ptr<QWidget> widget;
    int finishes = 0;
};

TEST_F(ProductIntroTest, NextMovesOneSlideAndTheLastSlideStartsWithoutSkip)
{
    ProductIntroPage *page = shownPage();
    EXPECT_TRUE(page->hasFocus());
    // There are four slides, 0 to 3. The loop leaves each of the first three through the next
    // button, and the whole-number position shows that the move has ended.
    for (int slide = 0; slide < 3; ++slide) {
        EXPECT_EQ(page->currentIndex(), slide);
        EXPECT_EQ(page->nextButton()->label(), u"بعدی"_s);
        EXPECT_TRUE(page->skipButton()->isVisible());
        page->nextButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(page->currentIndex(), slide + 1);
        EXPECT_DOUBLE_EQ(page->position(), slide + 1.0);
    }
    EXPECT_EQ(page->nextButton()->label(), u"شروع"_s);
    EXPECT_FALSE(page->skipButton()->isVisible());
    EXPECT_EQ(finishes, 0);
    // On the last slide the same button finishes instead of moving, so the index stays at 3.
    page->nextButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return finishes == 1; }));
    EXPECT_EQ(page->currentIndex(), 3);
}

TEST_F(ProductIntroTest, KeysFollowTheTextDirectionAndBackStopsAtTheFirstSlide)
{
    ProductIntroPage *page = shownPage(Qt::RightToLeft);
    // On the first slide, each way of going back is ignored and does not count as finishing.
    // Alt+Left must also not be taken for a plain Left, which would move forward in a
    // right-to-left layout.
    press(page, Qt::Key_Escape);
    press(page, Qt::Key_Back);
    press(page, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(finishes, 0);

    // Right to left, Left goes forward and Right goes back, while Return is always forward and
    // Escape back. The index runs 0, 1, 2, 1, 0.
    press(page, Qt::Key_Left);
    EXPECT_EQ(page->currentIndex(), 1);
    press(page, Qt::Key_Return);
    EXPECT_EQ(page->currentIndex(), 2);
    press(page, Qt::Key_Right);
    EXPECT_EQ(page->currentIndex(), 1);
    press(page, Qt::Key_Escape);
    EXPECT_EQ(page->currentIndex(), 0);
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(10, 10), page->mapToGlobal(QPointF(10, 10)), Qt::BackButton,
                     Qt::BackButton, Qt::NoModifier);
    // Moves to slide 1 first, so that the mouse's back button has a slide to return from.
    press(page, Qt::Key_Left);
    QApplication::sendEvent(page, &back);
    EXPECT_EQ(page->currentIndex(), 0);

    // Showing this page deletes the right-to-left one, so page must not be used from here on.
    ProductIntroPage *ltr = shownPage(Qt::LeftToRight);
    press(ltr, Qt::Key_Right);
    EXPECT_EQ(ltr->currentIndex(), 1);
    press(ltr, Qt::Key_Left);
    EXPECT_EQ(ltr->currentIndex(), 0);
}

TEST_F(ProductIntroTest, TheDotsGrowWithTheirSlidesVisibility)
{
    ProductIntroPage *page = shownPage();
    EXPECT_DOUBLE_EQ(page->visibilityOf(0), 1.0);
    EXPECT_DOUBLE_EQ(page->visibilityOf(1), 0.0);
    // No events are run after this call: with reduced motion the two visibilities swap at once.
    page->next();
    EXPECT_DOUBLE_EQ(page->visibilityOf(0), 0.0);
    EXPECT_DOUBLE_EQ(page->visibilityOf(1), 1.0);
}

// The marker's read decides once whether the gate shows the intro.
struct GateCase {
    const char *name;
    bool seen;
    bool readFails;
    bool intro;
};

class ProductIntroGateTest : public ProductIntroTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ProductIntroGateTest, TheMarkerDecidesTheFirstPage)
{
    store->seen = GetParam().seen;
    store->readFails = GetParam().readFails;
    auto *signIn = new QWidget;
    auto *gate = new ProductIntroGate(store, signIn);
    show(gate);
    EXPECT_EQ(gate->showsIntro(), GetParam().intro);
    EXPECT_EQ(signIn->isVisible(), !GetParam().intro);
}

// A read that fails is treated like a seen marker, so a broken store leads to sign-in and can't
// trap the user in the intro.
INSTANTIATE_TEST_SUITE_P(Markers, ProductIntroGateTest,
                         ::testing::Values(GateCase{"notSeen", false, false, true},
                                           GateCase{"seen", true, false, false},
                                           GateCase{"failingRead", false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Mapping the page's origin into the gate and comparing sizes catches any margin the gate's layout
// might add.
TEST_F(ProductIntroTest, TheGatesIntroCoversTheWholeWindow)
{
    auto *gate = new ProductIntroGate(store, new QWidget);
    show(gate);
    ProductIntroPage *page = gate->introPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mapTo(gate, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(page->size(), gate->size());
}

TEST_F(ProductIntroTest, TheSignInPageCoversTheWholeWindowOnceTheIntroWasSeen)
{
    store->seen = true;
    auto *signIn = new QWidget;
    auto *column = new QVBoxLayout(signIn);
    // The label gives the sign-in page a small size hint of its own, which must not keep it from
    // filling the gate.
    column->addWidget(new QLabel(u"ورود"_s));
    auto *gate = new ProductIntroGate(store, signIn);
    show(gate);
    ASSERT_TRUE(testing::pumpUntil([&] { return signIn->isVisible(); }));
    EXPECT_EQ(signIn->mapTo(gate, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(signIn->size(), gate->size());
}

TEST_F(ProductIntroTest, TwoQuickStartsWriteOnceAndSwitchOnce)
{
    auto *signIn = new QWidget;
    auto *gate = new ProductIntroGate(store, signIn);
    show(gate);
    ProductIntroPage *page = gate->introPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i)
        page->next();
    // The click, finish() and Return all ask to finish while the first write is held open for 10
    // ms. Only the first may write, and the disabled button shows that the page is already
    // finishing.
    page->nextButton()->click();
    page->finish();
    press(page, Qt::Key_Return);
    EXPECT_FALSE(page->nextButton()->isEnabled());
    ASSERT_TRUE(testing::pumpUntil([&] { return signIn->isVisible(); }));
    EXPECT_EQ(store->writes, 1);
    EXPECT_TRUE(store->seen);
    EXPECT_FALSE(gate->showsIntro());
}

TEST_F(ProductIntroTest, AFailedWriteStillDismissesTheIntro)
{
    store->writeFails = true;
    auto *signIn = new QWidget;
    auto *gate = new ProductIntroGate(store, signIn);
    show(gate);
    gate->introPage()->skipButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return signIn->isVisible(); }));
    EXPECT_EQ(store->writes, 1);
    // The marker remains unset, so a new gate on this store would show the intro again.
    EXPECT_FALSE(store->seen);
}

TEST_F(ProductIntroTest, TheRegisteredWrapperGatesTheSignInPageWhenTheStoreIsThere)
{
    ServiceLocator container;
    PageRegistry registry;
    registerProductIntroPages(container, registry);
    // With no store registered, the wrapper hands back the same widget, which the test still owns
    // and deletes.
    auto *alone = new QWidget;
    EXPECT_EQ(registry.wrapSignIn(alone), alone);
    delete alone;

    // The store is registered after the pages, so the wrapper must look it up when it wraps and
    // not when it is registered.
    container.registerSingleton<ProductIntroPreferenceStore>(store);
    auto *signIn = new QWidget;
    std::unique_ptr<QWidget> wrapped(registry.wrapSignIn(signIn));
    auto *gate = qobject_cast<ProductIntroGate *>(wrapped.get());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->child(), signIn);
}

TEST(IntroTrendGeometryTest, TheLineGrowsThroughTheFivePoints)
{
    const QSizeF canvas(330, 214);
    const IntroTrendGeometry start = introTrendGeometry(canvas, 0);
    EXPECT_EQ(start.dots.size(), 1);
    EXPECT_TRUE(start.area.isEmpty());
    // The drawing area is 330 less 24 on either side, which is 282 wide, and 160 high starting 18
    // from the top. The first point therefore lies at (46.56, 133.2).
    EXPECT_EQ(start.points.first(), QPointF(0.08 * 282 + 24, 0.72 * 160 + 18));

    const IntroTrendGeometry end = introTrendGeometry(canvas, 1);
    EXPECT_EQ(end.dots, end.points);
    EXPECT_EQ(end.line, end.points);
    EXPECT_FALSE(end.area.isEmpty());

    // Half way: points 0..2, then a line half way to point 3, which gets its dot.
    const IntroTrendGeometry half = introTrendGeometry(canvas, 0.625);
    // Five points make four segments, and 0.625 * 4 = 2.5: two whole segments and half of the
    // third.
    EXPECT_EQ(half.line.size(), 4);
    EXPECT_EQ(half.line.last(), (half.points[2] + half.points[3]) / 2);
    EXPECT_EQ(half.dots.size(), 4);
}

} // namespace
} // namespace vevuvi
