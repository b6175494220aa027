/*
 * Tests the page frames by measuring real widgets after layout: the compact bar, the plain
 * scaffold, the desktop form and its sections. Most tests build one widget, let fill() stretch it
 * over the fixture's window and then compare geometry with sums of the known sizes. Others place a
 * widget by hand, to give it a width other than the window's, or use a page stack to see how a bar
 * reacts to being pushed. Motion is reduced during each test, and positions are read after the
 * event loop has turned.
 */
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "support/test_page_stack.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Returns a widget of a fixed size without a parent, so whoever receives it has to take ownership.
QWidget *sized(int w, int h)
{
    auto *widget = new QWidget;
    widget->setFixedSize(w, h);
    return widget;
}

class ScaffoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
    }

    // The window goes first, while motion is still reduced, and the switch is put back once
    // pending events have run.
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Shows `content` filling a window of the given size.
    template <typename W>
    W *fill(W *content, int width, int height)
    {
        // Installs the layout on the window itself. A widget can have just one layout, so this may
        // be called once per test.
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        window->resize(width, height);
        window->show();
        // Lets the pending layout run, so that callers can read final geometry.
        QApplication::processEvents();
        return content;
    }

    // Owns the widgets placed in it through Qt's parent tree, so resetting it deletes them too.
    std::unique_ptr<QWidget> window;
};

// Builds a page and also hands its bar back through the pointer, since the caller needs the bar
// and the scaffold is what goes on the stack.
AppScaffold *pageWithBar(CompactPageAppBar **bar)
{
    *bar = new CompactPageAppBar(u"کارها"_s);
    return new AppScaffold(new QWidget, {.topBar = *bar});
}

TEST_F(ScaffoldTest, CompactBar_BackButtonOnlyOnPushedPage)
{
    auto *stack = new testing::TestPageStack(window.get());
    window->resize(390, 700);
    stack->host()->setGeometry(0, 0, 390, 700);
    CompactPageAppBar *first = nullptr;
    stack->setRoot(pageWithBar(&first));
    window->show();
    QApplication::processEvents();
    EXPECT_FALSE(first->showsBackButton());
    EXPECT_EQ(first->height(), 62);

    CompactPageAppBar *second = nullptr;
    // The route calls this builder to make its page, and second is set as a side effect. It is
    // captured by reference and must stay alive until then.
    stack->push(std::make_unique<AppPageRoute>([&second] { return pageWithBar(&second); }));
    QApplication::processEvents();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->showsBackButton());
    EXPECT_EQ(second->backButton()->toolTip(), u"بازگشت"_s);
    EXPECT_EQ(second->backButton()->layoutDirection(), Qt::RightToLeft);
    second->backButton()->click();
    // The click has taken the pushed page off, so from here on second must not be used.
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(first->showsBackButton());
}

TEST_F(ScaffoldTest, CompactBar_ActionsThenHelpAtTheEnd_LongTitlesOneLine)
{
    auto *a = new AppIconButton(u"add_rounded"_s, u"a"_s);
    auto *b = new AppIconButton(u"check_rounded"_s, u"b"_s);
    const QString longTitle =
        u"عنوانی بسیار بلند که در یک خط جا نمی‌شود و باید با سه نقطه کوتاه شود"_s;
    auto *bar = new CompactPageAppBar(
        longTitle,
        {.subtitle = longTitle, .icon = u"flag_outlined"_s, .actions = {a, b}, .helpTopicId = u"topic.alarms"_s});
    fill(bar, 390, 62);
    // Holds the two actions in the order given, followed by the help action that comes from the
    // topic id.
    const QList<QWidget *> trailing = bar->trailingWidgets();
    ASSERT_EQ(trailing.size(), 3);
    EXPECT_EQ(trailing[0], a);
    EXPECT_EQ(trailing[1], b);
    EXPECT_EQ(trailing[2], bar->helpAction());
    EXPECT_PERSIAN_EQ(bar->helpAction()->toolTip(), u"راهنمای این صفحه"_s);
    // Holds as long as no other help factory is set, which is why the test that sets one clears it
    // again.
    auto *help = qobject_cast<AppContextHelpAction *>(bar->helpAction());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topicId(), u"topic.alarms"_s);
    // Under right-to-left the end is the left: a, then b, then help, leftwards.
    EXPECT_GT(a->x(), b->x());
    EXPECT_GT(b->x(), bar->helpAction()->x());
    ASSERT_NE(bar->iconBadge(), nullptr);
    EXPECT_EQ(bar->iconBadge()->size(), QSize(32, 32));
    EXPECT_GT(bar->iconBadge()->x(), bar->titleText()->x()); // badge before the title
    // Both texts are too long for the bar. They must stay on one line and narrower than the window
    // instead of wrapping or pushing the bar wider.
    for (AppText *text : {bar->titleText(), bar->subtitleText()}) {
        EXPECT_EQ(text->lineCount(), 1);
        EXPECT_LT(text->width(), 390);
    }
    EXPECT_EQ(bar->titleText()->effectiveStyle().weight, 700);
    EXPECT_EQ(bar->subtitleText()->effectiveStyle().size, AppTheme::of(bar).textTheme.style(TypeRole::bodySmall).size);
}

TEST_F(ScaffoldTest, CompactBar_HelpFactoryReplacesDefault)
{
    QString asked;
    // The factory is shared by all bars and refers to a local of this test.
    CompactPageAppBar::setHelpActionFactory([&asked](const QString &topic) {
        asked = topic;
        return new QWidget;
    });
    CompactPageAppBar bar(u"x"_s, {.helpTopicId = u"topic.books"_s});
    // Cleared as soon as the bar is built, so no later bar can call a factory whose captured
    // string is gone. The bar already has its help widget.
    CompactPageAppBar::setHelpActionFactory({});
    EXPECT_EQ(asked, u"topic.books"_s);
    EXPECT_NE(bar.helpAction(), nullptr);
}

// Pairs the width given to the form with the layout it should choose: the title's role, the gap
// under the header and the bottom and side insets.
struct FormCase {
    int given;
    bool desktop;
    TypeRole titleRole;
    int gap;
    int bottom;
    int side;
};

class FormScaffoldTest : public ScaffoldTest, public ::testing::WithParamInterface<FormCase> {};

// The window stays 1100 wide while the form gets its own width. At 900 the form must not be
// desktop, although a choice made from the window would say so.
TEST_P(FormScaffoldTest, DecidesDesktopFromGivenWidth)
{
    const FormCase c = GetParam();
    auto *holder = new QWidget;
    auto *form =
        new DesktopFormScaffold(u"کار تازه"_s, sized(300, 1200), {.subtitle = u"جزئیات"_s, .maxWidth = 980}, holder);
    fill(holder, 1100, 800);
    // The holder has no layout, so nothing overrides this geometry.
    form->setGeometry(0, 0, c.given, 800);
    QApplication::processEvents();
    EXPECT_EQ(form->isDesktop(), c.desktop);
    EXPECT_EQ(form->titleText()->role(), c.titleRole);
    EXPECT_EQ(form->headerGap(), c.gap);
    EXPECT_EQ(form->pageInsets().bottom(), c.bottom);
    EXPECT_EQ(form->pageInsets().left(), c.side);
    // The page is capped at 980: a form of 1100 gives 980, and one of 900 gives 900.
    EXPECT_EQ(form->page()->width(), std::min(c.given, 980));
}

// The 900 and 500 cases share the compact title and gaps but differ in the side inset, 20 against
// 16.
INSTANTIATE_TEST_SUITE_P(Widths, FormScaffoldTest,
                         ::testing::Values(FormCase{900, false, TypeRole::titleLarge, 12, 24, 20},
                                           FormCase{1100, true, TypeRole::headlineSmall, 22, 32, 22},
                                           FormCase{500, false, TypeRole::titleLarge, 12, 24, 16}));

TEST_F(ScaffoldTest, FormScaffold_FooterAndHeaderOutsideScroll)
{
    auto *footer = sized(200, 48);
    auto *form = new DesktopFormScaffold(u"کار"_s, sized(300, 2000), {.footer = footer, .maxWidth = 820});
    fill(form, 1100, 700);
    QScrollArea *scroll = form->scrollArea();
    EXPECT_FALSE(scroll->isAncestorOf(footer));
    EXPECT_FALSE(scroll->isAncestorOf(form->backButton()));
    EXPECT_TRUE(scroll->isAncestorOf(form->body()));
    const int footerBottom = footer->mapTo(form, QPoint(0, footer->height())).y();
    // The footer ends above the bottom inset, which is 32 in the desktop layout.
    EXPECT_EQ(footerBottom, 700 - 32);
    scroll->verticalScrollBar();
    // Scrolls deep into the 2000 high body. The footer is outside the scroll area and must not
    // move with it.
    scroll->ensureVisible(0, 1900);
    EXPECT_EQ(footer->mapTo(form, QPoint(0, footer->height())).y(), footerBottom);
    // The free space between the lower edge of the scroll area and the top of the footer.
    EXPECT_EQ(footer->mapTo(form, QPoint(0, 0)).y() - scroll->mapTo(form, QPoint(0, scroll->height())).y(), 14);
}

TEST_F(ScaffoldTest, Scaffold_SafeAreaOffNoMaxWidth_BodyEdgeToEdge)
{
    auto *body = new QWidget;
    auto *scaffold = new AppScaffold(body, {.safeArea = false});
    fill(scaffold, 600, 500);
    // With no safe area and no width limit the body is placed as it is, without a widget around
    // it.
    EXPECT_EQ(scaffold->placedBody(), body);
    EXPECT_EQ(QRect(body->mapTo(scaffold, QPoint(0, 0)), body->size()), QRect(0, 0, 600, 500));
}

TEST_F(ScaffoldTest, Scaffold_BarsBodyAndFloatingButton)
{
    auto *body = new QWidget;
    auto *bar = new CompactPageAppBar(u"x"_s);
    auto *bottom = new QWidget;
    bottom->setFixedHeight(68);
    auto *fab = sized(56, 56);
    auto *scaffold =
        new AppScaffold(body, {.topBar = bar, .bottomBar = bottom, .floatingButton = fab, .maxContentWidth = 640});
    fill(scaffold, 1100, 800);
    ASSERT_EQ(scaffold->size(), QSize(1100, 800)) << window->width() << "x" << window->height();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 1100, 62));
    EXPECT_EQ(bottom->geometry(), QRect(0, 800 - 68, 1100, 68));
    // The body may sit inside another widget, so its place is mapped to the scaffold rather than
    // read from geometry().
    const QRect placed(body->mapTo(scaffold, QPoint(0, 0)), body->size());
    EXPECT_EQ(placed.top(), 62);
    // QRect::bottom() is the last row inside, hence the + 1. The body fills the rows from 62 to
    // 731.
    EXPECT_EQ(placed.bottom() + 1, 800 - 68);
    EXPECT_EQ(placed.width(), 640);
    // (1100 - 640) / 2 leaves 230 on each side.
    EXPECT_EQ(placed.left(), (1100 - 640) / 2);
    // Bottom left under right-to-left, above the bottom bar.
    EXPECT_EQ(fab->geometry(), QRect(16, 800 - 68 - 16 - 56, 56, 56));

    // Centred across a width of 400, the button starts at (400 - 56) / 2 = 172. There is no bottom
    // bar, so just its 16 margin lies below it.
    auto *centred = sized(56, 56);
    auto *other = new AppScaffold(new QWidget, {.floatingButton = centred,
                                                .floatingButtonPlacement = AppFloatingButtonPlacement::centerFloat,
                                                .extendBody = true});
    other->setParent(window.get());
    other->setGeometry(0, 0, 400, 600);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    other->show();
    QApplication::processEvents();
    EXPECT_EQ(centred->geometry(), QRect(172, 600 - 16 - 56, 56, 56));
}

// A sheet opened over a page whose scaffold is the window: laying the page out again (the button
// changes size while the sheet is open) leaves the button under the sheet's barrier.
TEST_F(ScaffoldTest, Scaffold_FloatingButtonStaysUnderAnOpenOverlay)
{
    auto *fab = sized(56, 56);
    auto scaffold = std::make_unique<AppScaffold>(new QWidget, AppScaffoldOptions{.floatingButton = fab});
    scaffold->resize(400, 600);
    scaffold->show();
    QApplication::processEvents();
    OverlayHost *host = OverlayHost::of(scaffold.get());
    // The host and the button must be siblings, or comparing their places in children() below
    // would mean nothing.
    ASSERT_EQ(host->parentWidget(), scaffold.get());
    host->show();
    // Stands in for an open sheet: the host is visible and on top before the page is laid out
    // again.
    host->raise();
    fab->setFixedSize(120, 56);
    // Both the button and the window change size, so the scaffold has to place the button anew.
    scaffold->resize(420, 600);
    QApplication::processEvents();
    const QObjectList &order = scaffold->children();
    // Raising the button while placing it would move it to the end of the list, above the host.
    EXPECT_GT(order.indexOf(host), order.indexOf(fab));
}

TEST_F(ScaffoldTest, Sections_TitleSubtitleThenContent)
{
    auto *content = sized(100, 40);
    auto *section = new DesktopFormSection(u"زمان‌بندی"_s, content, u"کی انجام شود"_s, 14);
    fill(section, 500, 200);
    // The last constructor argument is the padding, so the title starts 14 down.
    EXPECT_EQ(section->titleText()->y(), 14);
    EXPECT_GT(section->subtitleText()->y(), section->titleText()->geometry().bottom());
    // bottom() is the last row of the subtitle, so one is added to measure the true gap of 12.
    EXPECT_EQ(content->y() - (section->subtitleText()->geometry().bottom() + 1), 12);
    // Built without a padding argument, which shows that the default is 16 on all sides.
    DesktopPageSection page(sized(50, 50));
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins(16, 16, 16, 16));
}

} // namespace
} // namespace vevuvi
