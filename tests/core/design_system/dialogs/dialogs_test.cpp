/*
 * Opens dialogs, sheets and quick surfaces on an overlay host and checks where they are placed,
 * how they close and what result each way of closing hands back. The result of an open call goes
 * through track into an Outcome, which is dereferenced once done() is true. While a surface is
 * open, its widgets are reached through the host's top surface. Layout that needs the event loop
 * is awaited with pumpUntil before it is measured. The wrapping row tests at the end use no host
 * and place the row by hand in a bare window.
 */
#include "../overlay/overlay_fixture.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::Outcome;
using testing::track;

class DialogsTest : public testing::OverlayTest {
protected:
    // The Outcome is still pending when this returns: the caller closes the dialog in some way and
    // then reads true or false from it.
    Outcome<bool> openConfirmation(bool barrierDismissible = true)
    {
        return track(ConfirmationDialog::show(host, u"حذف کار"_s, u"این کار حذف شود؟"_s, u"حذف"_s, u"انصراف"_s,
                                              barrierDismissible));
    }

    // Searches the topmost surface alone, so a widget of the same name in a surface below is not
    // picked up. A surface must be open, and a missing name or a wrong type W gives nullptr.
    template <typename W = QWidget>
    W *inTop(const QString &name)
    {
        return host->topSurface()->findChild<W *>(name);
    }

    // A content taller than any window.
    static QWidget *tall()
    {
        auto *content = new QWidget;
        content->setMinimumHeight(2000);
        content->setMinimumWidth(900);
        return content;
    }
};

enum class CloseBy { confirm, cancel, barrier, escape };

// The pair holds the way of closing and the result expected from it.
class ConfirmationCloses : public DialogsTest, public ::testing::WithParamInterface<std::pair<CloseBy, bool>> {};

TEST_P(ConfirmationCloses, OnlyTheConfirmButtonGivesTrue)
{
    Outcome<bool> outcome = openConfirmation();
    ASSERT_TRUE(host->hasModal());
    switch (GetParam().first) {
    case CloseBy::confirm:
        testing::clickWidget(inTop("confirmationConfirm"));
        break;
    case CloseBy::cancel:
        testing::clickWidget(inTop("confirmationCancel"));
        break;
    case CloseBy::barrier:
        // A point in the barrier's corner, well away from the centred panel, so the click lands on
        // the barrier and not on the dialog.
        testing::clickWidget(host->topSurface()->barrier(), QPoint(3, 3));
        break;
    case CloseBy::escape:
        // The key goes to the widget that has the focus, not to the surface, so this way also
        // depends on where opening the dialog leaves the focus.
        testing::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    }
    // An assertion rather than an expectation, because the next line dereferences the outcome,
    // which needs a result to be there.
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(*outcome, GetParam().second);
    EXPECT_FALSE(host->hasModal());
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfirmationCloses,
                         ::testing::Values(std::pair{CloseBy::confirm, true}, std::pair{CloseBy::cancel, false},
                                           std::pair{CloseBy::barrier, false}, std::pair{CloseBy::escape, false}));

TEST_F(DialogsTest, ConfirmationWithAnInertBarrierStaysOpenAndDrawsTheConfirmInErrorColours)
{
    // With false the barrier click and Escape must both be ignored; the outcome stays pending
    // after the two of them.
    Outcome<bool> outcome = openConfirmation(false);
    testing::clickWidget(host->topSurface()->barrier(), QPoint(3, 3));
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(outcome.done());
    auto *confirm = inTop<AppButton>("confirmationConfirm");
    // The scheme is read from the theme the button itself lives in, so the colour checks hold
    // whichever scheme is active.
    const AppColorScheme &c = AppTheme::of(confirm).colorScheme;
    EXPECT_EQ(confirm->fillColor(), c.error);
    EXPECT_EQ(confirm->foregroundColor(), c.onError);
    auto *cancel = inTop<AppButton>("confirmationCancel");
    // Cancel first, so in right-to-left the confirm ends the row on the left.
    EXPECT_LT(confirm->mapTo(host, QPoint()).x(), cancel->mapTo(host, QPoint()).x());
    // The host can still take down a dialog that ignores its barrier, and the waiting caller then
    // gets false, as for a cancel.
    host->dismissAll();
    ASSERT_TRUE(outcome.done());
    EXPECT_FALSE(*outcome);
}

TEST_F(DialogsTest, NeutralConfirmationKeepsThePrimaryColours)
{
    Outcome<bool> outcome = track(ConfirmationDialog::show(host, u"تأیید"_s, u"ادامه می‌دهی؟"_s,
                                                           u"ادامه"_s, u"انصراف"_s, true, ConfirmationTone::neutral));
    auto *confirm = inTop<AppButton>("confirmationConfirm");
    // findChild gives nullptr when the name is not there, and the lines below dereference the
    // button.
    ASSERT_NE(confirm, nullptr);
    const AppColorScheme &c = AppTheme::of(confirm).colorScheme;
    EXPECT_NE(confirm->fillColor(), c.error);
    testing::clickWidget(confirm);
    ASSERT_TRUE(outcome.done());
    EXPECT_TRUE(*outcome);
}

TEST_F(DialogsTest, SheetContainerIsACentredSurfaceFrom1024AndABottomSheetBelow)
{
    // The two widths on either side of the breakpoint: 1024 is the first to get the centred form,
    // 1023 the last to get the bottom sheet.
    for (int width : {1024, 1023}) {
        SCOPED_TRACE(width);
        resizeWindow(width, 800);
        // The body is 2000 high, so the panel's height limit decides its size in both forms.
        Outcome<std::optional<int>> outcome = track(BottomSheetContainer::show<int>(host, u"عنوان"_s, &tall));
        OverlaySurface *surface = host->topSurface();
        ASSERT_NE(surface, nullptr);
        auto *container = surface->findChild<BottomSheetContainer *>();
        ASSERT_NE(container, nullptr);
        const QRect panel = surface->panelGeometry();
        if (width >= 1024) {
            EXPECT_LE(panel.width(), 640);
            // For a window 800 high this is min(760, 752) = 752: the margin of 48 is the tighter
            // limit here, not the cap of 760.
            EXPECT_LE(panel.height(), std::min(760, 800 - 48));
            // QRect::center() rounds to whole pixels, hence the tolerance of 1.
            EXPECT_NEAR(panel.center().y(), 400, 1);
            EXPECT_NEAR(panel.center().x(), width / 2, 1);
            EXPECT_FALSE(container->showsHandle());
        } else {
            // 0.92 * 800 = 736 is the ceiling; the floor of 600 on the next line shows that tall
            // content really fills the sheet.
            EXPECT_LE(panel.height(), int(0.92 * 800));
            EXPECT_GT(panel.height(), 600);
            // QRect::bottom() is top + height - 1, so a panel that touches the lower edge of an
            // 800 high window reports 799.
            EXPECT_EQ(panel.bottom(), 799);
            EXPECT_TRUE(container->showsHandle());
        }
        // The surface is found from a widget inside it, as a sheet's body would do it, and the
        // value given to close travels back as the caller's optional. An empty optional would not
        // equal 7.
        OverlaySurface::of(container->child())->close(7);
        ASSERT_TRUE(outcome.done());
        EXPECT_EQ(*outcome, 7);
    }
}

// A sheet whose body carries its own heading has no title: the body starts at the top, with no
// empty band where a title would be.
TEST_F(DialogsTest, ASheetWithoutATitleStartsItsBodyAtTheTop)
{
    // One width for each form of the container, since the space above the body differs between
    // them.
    for (int width : {1100, 390}) {
        SCOPED_TRACE(width);
        resizeWindow(width, 800);
        // Index 0 holds the body's top with a title, index 1 without one.
        int top[2] = {0, 0};
        for (const bool titled : {true, false}) {
            QWidget *body = nullptr;
            // The builder leaves the body's address in the captured variable, which is how the
            // test gets hold of a widget created inside show.
            std::function<QWidget *()> builder = [&] {
                body = new QWidget;
                body->setFixedHeight(120);
                return body;
            };
            Outcome<std::optional<int>> outcome =
                track(BottomSheetContainer::show<int>(host, titled ? u"عنوان"_s : QString(), builder));
            ASSERT_NE(body, nullptr);
            auto *container = host->topSurface()->findChild<BottomSheetContainer *>();
            ASSERT_NE(container, nullptr);
            // The position is read after the body has become visible; before its layout has run,
            // mapTo could still give a place it does not keep.
            testing::pumpUntil([&] { return body->isVisible(); });
            top[titled ? 0 : 1] = body->mapTo(container, QPoint()).y();
            host->dismissAll();
            ASSERT_TRUE(outcome.done());
        }
        // The space above the content padding: 16 where the sheet shows its handle, 8 in the
        // centred form.
        const int handle = width < 1024 ? 16 : 8;
        EXPECT_EQ(top[1], handle + BottomSheetContainer::contentPadding);
        EXPECT_GT(top[0], top[1] + 20) << "a title still has its row";
    }
}

// A sheet's body as the feature sheets build it: a row of chips that wraps (as wide as the body's
// own hint when on one row), captions, segments and, last, the button that closes it.
class ChoiceSheetBody final : public QWidget {
public:
    // Each of the rows adds a caption and a segmented control, so the count sets how tall the body
    // is.
    explicit ChoiceSheetBody(int rows)
    {
        auto *column = new QVBoxLayout(this);
        column->setSpacing(10);
        auto *chips = new WrappingRow(6);
        for (const QString &label : {u"ریاضی"_s, u"حافظه"_s, u"تکان دادن"_s, u"چند قدم"_s, u"تایپ جمله"_s})
            chips->addWidget(new AppSelectionChip(label, false, {}));
        column->addWidget(chips);
        for (int i = 0; i < rows; ++i) {
            column->addWidget(new AppText(u"سختی"_s, TypeRole::titleSmall));
            column->addWidget(new AppSegmentedControl({{u"a"_s, u"آسان"_s, std::nullopt},
                                                       {u"b"_s, u"متوسط"_s, std::nullopt},
                                                       {u"c"_s, u"سخت"_s, std::nullopt}},
                                                      u"b"_s, {}));
        }
        // Placed below everything visible at first, so if this button shows whole, the content
        // above it has had its room too.
        last = new PrimaryButton(u"ثبت"_s);
        column->addWidget(last);
        // Added to the layout but hidden: a QVBoxLayout gives a hidden widget no room, so showing
        // it later makes the body taller while the sheet is open.
        extra = new AppText(u"توضیح بیشتر که بعداً می‌آید"_s, TypeRole::bodyMedium);
        extra->setWordWrap(true);
        extra->hide();
        column->addWidget(extra);
    }

    // Both pointers are for the test to measure and show; the widgets belong to the body through
    // its layout and go with it.
    PrimaryButton *last;
    AppText *extra;
};

class SheetFits : public DialogsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SheetFits, AllOfTheContentShowsWithTheLastButtonWhole)
{
    // The narrow width gets a tall phone-like window, the two wide ones a height of 900.
    resizeWindow(GetParam(), GetParam() == 390 ? 844 : 900);
    ChoiceSheetBody *body = nullptr;
    std::function<QWidget *()> builder = [&] { return body = new ChoiceSheetBody(2); };
    Outcome<std::optional<int>> outcome = track(BottomSheetContainer::show<int>(host, u"ماموریت جدید"_s, builder));
    ASSERT_NE(body, nullptr);
    auto *scroll = host->topSurface()->findChild<FittingScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // Takes the button's rectangle into the viewport's coordinates and asks for all of it inside;
    // a button cut by a single pixel counts as not shown.
    const auto lastShown = [&] {
        const QRect button(body->last->mapTo(scroll->viewport(), QPoint()), body->last->size());
        return scroll->viewport()->rect().contains(button);
    };
    // The wait reports nothing by itself, so the condition is evaluated once more below, where a
    // failure is recorded.
    testing::pumpUntil(lastShown);
    EXPECT_TRUE(lastShown());
    // No scroll bar means the sheet grew to its content; a button that was visible after scrolling
    // would not be enough.
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

    // Content that grows while open: the surface grows with it.
    const int before = host->topSurface()->panelGeometry().height();
    body->extra->show();
    testing::pumpUntil([&] { return host->topSurface()->panelGeometry().height() > before; });
    EXPECT_GT(host->topSurface()->panelGeometry().height(), before);
    const QRect extra(body->extra->mapTo(scroll->viewport(), QPoint()), body->extra->size());
    // Growing by some amount is not enough: the new text has to be whole within the viewport as
    // well.
    EXPECT_TRUE(scroll->viewport()->rect().contains(extra));
    host->dismissAll();
    EXPECT_TRUE(outcome.done());
}

INSTANTIATE_TEST_SUITE_P(Widths, SheetFits, ::testing::Values(390, 1100, 1500));

// The first half relies on the fixture starting with reduced motion; the second switches it off
// before opening the same panel again.
TEST_F(DialogsTest, ReducedMotionOpensAtTheFinalPlaceAndMotionStartsBelowIt)
{
    std::function<QWidget *()> builder = [] {
        auto *panel = new QWidget;
        panel->setFixedSize(400, 200);
        return panel;
    };
    track(showAdaptiveQuickSurface<int>(host, builder));
    EXPECT_TRUE(host->topSurface()->motionEffect()->isAtRest());
    // Centred in a window of 1024 by 800: (1024 - 400) / 2 = 312 and (800 - 200) / 2 = 300.
    EXPECT_EQ(host->topSurface()->panelGeometry(), QRect(312, 300, 400, 200));
    host->dismissAll();

    // The policy is static, so it is changed before the next surface opens and not on the surface
    // itself.
    AppMotionPolicy::setPlatformReduceMotion(false);
    track(showAdaptiveQuickSurface<int>(host, builder));
    // Read directly after opening, with no events pumped in between, so this is the first frame of
    // the entrance: slightly small, and lower than its final place, since y grows downwards.
    const AppMotionEffect *effect = host->topSurface()->motionEffect();
    EXPECT_FALSE(effect->isAtRest());
    EXPECT_NEAR(effect->scale(), 0.97, 1e-6);
    EXPECT_GT(effect->offset().y(), 0);
    host->dismissAll();
}

TEST_F(DialogsTest, DeleteSheetConfirmsOnlyWithItsButton)
{
    resizeWindow(390, 844);
    auto open = [this] { return track(showAppDeleteConfirmation(host, u"حذف"_s, u"حذف شود؟"_s, u"حذف کن"_s)); };

    Outcome<bool> confirmed = open();
    testing::clickWidget(inTop("deleteConfirm"));
    ASSERT_TRUE(confirmed.done());
    EXPECT_TRUE(*confirmed);

    Outcome<bool> cancelled = open();
    auto *cancel = inTop<AppButton>("deleteCancel");
    // The test passes no text for cancel, so this label is the one the sheet supplies by default.
    EXPECT_PERSIAN_EQ(cancel->label(), u"بیخیال"_s);
    testing::clickWidget(cancel);
    ASSERT_TRUE(cancelled.done());
    EXPECT_FALSE(*cancelled);

    // A short drag springs back; one past a quarter of the height dismisses.
    Outcome<bool> dragged = open();
    auto *frame = host->topSurface()->findChild<AppSurfaceFrame *>();
    ASSERT_NE(frame, nullptr);
    const int height = frame->height();
    // A fifth of the height stays below the quarter that dismisses, so the sheet stays open and
    // its offset returns to 0. The pointer drag below then starts from zero.
    frame->dragBy(height / 5.0);
    frame->release();
    EXPECT_FALSE(dragged.done());
    EXPECT_EQ(host->topSurface()->dragOffset(), 0);
    // The pointer: pressed on the sheet, moved down past a quarter of its height, released.
    const QPointF at(frame->width() / 2.0, 10);
    // Six pixels past the threshold: on a sheet 200 high the drag is 50 + 6 = 56.
    const QPointF below = at + QPointF(0, height / 4.0 + 6);
    QMouseEvent press(QEvent::MouseButtonPress, at, frame->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    // For a move no button changes, hence NoButton, while the left one is still held down; the
    // release below reports the reverse. sendEvent delivers at once, so the offset can be checked
    // on the next line.
    QMouseEvent move(QEvent::MouseMove, below, frame->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    EXPECT_NEAR(host->topSurface()->dragOffset(), height / 4.0 + 6, 0.5);
    QMouseEvent release(QEvent::MouseButtonRelease, below, frame->mapToGlobal(below), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(frame, &release);
    ASSERT_TRUE(dragged.done());
    EXPECT_FALSE(*dragged);
}

TEST_F(DialogsTest, DialogWithoutActionsHasNoRowAndLongContentScrollsWithin58Percent)
{
    auto *dialog = new AppDialog(u"عنوان"_s, u"info_outline_rounded"_s, tall(), {});
    OverlaySurfaceOptions options;
    // The height limit handed over is the whole area, so the limit on the content checked below
    // comes from the dialog and not from its placement.
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), 16);
    };
    host->push(dialog, options);
    EXPECT_FALSE(dialog->hasActionRow());
    EXPECT_EQ(dialog->findChild<QWidget *>("dialogActions"), nullptr);
    // int(800 * 0.58) = 464, although the content asks for 2000; the floor of 300 rules out an
    // area that has collapsed.
    EXPECT_LE(dialog->contentArea()->height(), int(800 * 0.58));
    EXPECT_GT(dialog->contentArea()->height(), 300);
    // The content's minimum width of 900 must not push the dialog past this.
    EXPECT_LE(dialog->width(), 480);
}

TEST(WrappingRowTest, PacksAgainstTheEndAndWrapsWhenNarrow)
{
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    auto *row = new WrappingRow(8, &window);
    QList<QWidget *> items;
    for (int i = 0; i < 3; ++i) {
        auto *item = new QWidget;
        item->setFixedSize(100, 40);
        row->addWidget(item);
        items.append(item);
    }
    // The row is in no layout, so the test plays that part: it asks for the height at a width and
    // sets both. Three children need 3 * 100 + 2 * 8 = 316, which fits in 400.
    row->setGeometry(0, 0, 400, row->heightForWidth(400));
    window.show();
    EXPECT_EQ(row->rowCount(), 1);
    EXPECT_EQ(row->heightForWidth(400), 40);
    // Right to left the end edge is the left one: the last child touches it.
    EXPECT_EQ(items[2]->x(), 0);
    // The order still runs from right to left, so an earlier child is further to the right.
    EXPECT_GT(items[0]->x(), items[1]->x());
    // In 220 two children fit (208) and the third does not (316), which gives two rows of 40 with
    // the gap of 8 between them.
    EXPECT_EQ(row->heightForWidth(220), 40 + 8 + 40);
    row->setGeometry(0, 0, 220, row->heightForWidth(220));
    EXPECT_EQ(row->rowCount(), 2);
    // The second row starts below the first and its gap: 40 + 8.
    EXPECT_EQ(items[2]->y(), 48);
    EXPECT_EQ(items[2]->x(), 0);
}

TEST(WrappingRowTest, PackedAtTheStartTheFirstChildTouchesTheStartEdgeInEitherDirection)
{
    // The expected places follow from the width: right to left the first child starts at 400 - 100
    // = 300 and the wrapped one at 220 - 100 = 120; left to right both start at 0.
    struct Case {
        Qt::LayoutDirection direction;
        int firstX;
        int wrappedX;
    };
    // Three children of 100 with 8 between them, in 400 and then in 220.
    for (const Case &c : {Case{Qt::RightToLeft, 300, 120}, Case{Qt::LeftToRight, 0, 0}}) {
        QWidget window;
        window.setLayoutDirection(c.direction);
        auto *row = new WrappingRow(8, &window);
        row->setPackedAtStart(true);
        QList<QWidget *> items;
        for (int i = 0; i < 3; ++i) {
            auto *item = new QWidget;
            item->setFixedSize(100, 40);
            row->addWidget(item);
            items.append(item);
        }
        row->setGeometry(0, 0, 400, row->heightForWidth(400));
        window.show();
        EXPECT_EQ(items[0]->x(), c.firstX) << int(c.direction);
        // The second child lies to the left or to the right of the first depending on the
        // direction, so the distance is compared: 100 + 8.
        EXPECT_EQ(std::abs(items[1]->x() - items[0]->x()), 108);
        row->setGeometry(0, 0, 220, row->heightForWidth(220));
        EXPECT_EQ(items[2]->y(), 48);
        EXPECT_EQ(items[2]->x(), c.wrappedX) << int(c.direction);
    }
}

TEST(WrappingRowTest, CentredEachRowHasEqualRoomOnBothSidesInEitherDirection)
{
    // Left to right the children start at 42 and 42 + 108 = 150. Right to left the first is at 400
    // - 42 - 100 = 258 and the second at 258 - 108 = 150, so the middle child stays put.
    struct Case {
        Qt::LayoutDirection direction;
        int firstX;
        int secondX;
    };
    // Three children of 100 with 8 between them: 316 of 400 leaves 42 each side; in 220 the first row is
    // 208 wide (6 each side) and the wrapped child alone leaves 60 each side.
    for (const Case &c : {Case{Qt::RightToLeft, 258, 150}, Case{Qt::LeftToRight, 42, 150}}) {
        QWidget window;
        window.setLayoutDirection(c.direction);
        auto *row = new WrappingRow(8, &window);
        row->setPacking(WrappingRow::Packing::centre);
        QList<QWidget *> items;
        for (int i = 0; i < 3; ++i) {
            auto *item = new QWidget;
            item->setFixedSize(100, 40);
            row->addWidget(item);
            items.append(item);
        }
        row->setGeometry(0, 0, 400, row->heightForWidth(400));
        window.show();
        EXPECT_EQ(items[0]->x(), c.firstX) << int(c.direction);
        EXPECT_EQ(items[1]->x(), c.secondX) << int(c.direction);
        row->setGeometry(0, 0, 220, row->heightForWidth(220));
        // Which of the two is leftmost depends on the direction, so the smaller x is taken: (220 -
        // 208) / 2 = 6.
        EXPECT_EQ(std::min(items[0]->x(), items[1]->x()), 6) << int(c.direction);
        EXPECT_EQ(items[2]->y(), 48);
        EXPECT_EQ(items[2]->x(), 60) << int(c.direction);
    }
}

} // namespace
} // namespace vevuvi
