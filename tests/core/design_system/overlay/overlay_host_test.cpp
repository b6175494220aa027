/*
 * Checks what an overlay surface guarantees: the focus stays in the top surface, pointer input
 * stops at the barrier, and a close by value, barrier, Escape, dismissAll or deletion of the host
 * completes the task behind it. The fixture puts a focused field and a click-counting button under
 * the host, so a test can see whether focus or clicks get through. Tests that need the result call
 * open, which returns a task; those that need the surface call push.
 */
#include "core/design_system/overlay/overlay_host.h"
#include "overlay_fixture.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::Outcome;
using testing::track;

// A panel with `count` focusable fields.
QWidget *panelWith(int count, QList<QLineEdit *> *fields = nullptr)
{
    // The fields are made in layout order, which is also the Tab order the tests expect. The panel
    // has no parent until it is handed to the host.
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    for (int i = 0; i < count; ++i) {
        auto *field = new QLineEdit(panel);
        column->addWidget(field);
        if (fields)
            fields->append(field);
    }
    return panel;
}

OverlaySurfaceOptions centred(bool dismissible = true)
{
    OverlaySurfaceOptions options;
    options.dismissible = dismissible;
    // The value a task completes with when its surface is dismissed. It is stored as a QString,
    // the type textOf casts to.
    options.dismissedResult = u"dismissed"_s;
    options.barrierLabel = u"بستن"_s;
    // In an area of 1024 by 800 at the origin the centre is (511, 399), so the panel starts at
    // (361, 299). That leaves the point (5, 5) to the barrier.
    options.placement = [](const QRect &area, QWidget *) {
        return QRect(area.center() - QPoint(150, 100), QSize(300, 200));
    };
    return options;
}

QString textOf(const Outcome<std::any> &outcome)
{
    // Throws std::bad_any_cast if the result is not a QString, and may be called only after done()
    // is true.
    return std::any_cast<QString>(*outcome);
}

class OverlayHostTest : public testing::OverlayTest {
protected:
    void SetUp() override
    {
        // The base makes the window and the host that the rest of this method uses.
        OverlayTest::SetUp();
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        contentField = new QLineEdit(content);
        contentButton = new QPushButton(u"زیر"_s, content);
        QObject::connect(contentButton, &QPushButton::clicked, [this] { ++contentClicks; });
        column->addWidget(contentField);
        column->addWidget(contentButton);
        host->setContent(content);
        QApplication::processEvents();
        // Comes last, once the field is in the shown window. This is the widget that gets the
        // focus back when the lowest surface closes.
        contentField->setFocus();
    }

    QWidget *content = nullptr;
    QLineEdit *contentField = nullptr;
    QPushButton *contentButton = nullptr;
    int contentClicks = 0;
};

TEST_F(OverlayHostTest, TabCyclesInsideTheTopSurfaceAndFocusReturnsOnClose)
{
    ASSERT_EQ(QApplication::focusWidget(), contentField);
    QList<QLineEdit *> lower;
    QList<QLineEdit *> upper;
    host->push(panelWith(2, &lower), centred());
    EXPECT_EQ(QApplication::focusWidget(), lower.at(0));
    // Moves off the first field before the next surface opens, so the check after closing can tell
    // a restored focus from a fresh start at the first field.
    lower.at(1)->setFocus();
    OverlaySurface *top = host->push(panelWith(3, &upper), centred());
    ASSERT_EQ(host->surfaceCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), upper.at(0));

    QList<QWidget *> seen;
    // Seven presses over three fields go round twice and end on the second field, so the Backtab
    // below must land on the first.
    for (int i = 0; i < 7; ++i) {
        testing::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(QApplication::focusWidget());
    }
    const QList<QWidget *> expected{upper[1], upper[2], upper[0], upper[1], upper[2], upper[0], upper[1]};
    EXPECT_EQ(seen, expected);
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), upper.at(0));

    // Focus moved below by code is pulled back into the top surface.
    contentField->setFocus();
    EXPECT_TRUE(top->isAncestorOf(QApplication::focusWidget()));
    lower.at(0)->setFocus();
    EXPECT_TRUE(top->isAncestorOf(QApplication::focusWidget()));

    top->close(u"done"_s);
    // The focus returns to the widget that had it when the closed surface opened, not to the
    // fields that code tried to focus in between.
    EXPECT_EQ(QApplication::focusWidget(), lower.at(1));
    host->topSurface()->dismiss();
    EXPECT_EQ(QApplication::focusWidget(), contentField);
}

// A surface opens with the focus in its first field that takes typing, past buttons (such as
// a back button) before it; without such a field, on its first focusable control.
TEST_F(OverlayHostTest, OpeningFocusesTheFirstTypingField_ElseTheFirstControl)
{
    auto *editor = new QWidget;
    auto *column = new QVBoxLayout(editor);
    auto *back = new QPushButton(u"برگشت"_s, editor);
    auto *readOnly = new QLineEdit(editor);
    // A read-only field can take focus but no typing, so it is passed over like the button and the
    // third control wins.
    readOnly->setReadOnly(true);
    auto *title = new QLineEdit(editor);
    column->addWidget(back);
    column->addWidget(readOnly);
    column->addWidget(title);
    OverlaySurface *surface = host->push(editor, centred());
    EXPECT_EQ(QApplication::focusWidget(), title);
    surface->dismiss();

    auto *buttons = new QWidget;
    auto *row = new QVBoxLayout(buttons);
    auto *first = new QPushButton(u"یک"_s, buttons);
    row->addWidget(first);
    row->addWidget(new QPushButton(u"دو"_s, buttons));
    host->push(buttons, centred());
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(OverlayHostTest, PointerNeverReachesTheContent)
{
    OverlaySurface *surface = host->push(panelWith(1), centred(false));
    const QPoint onButton = contentButton->mapTo(host, contentButton->rect().center());
    // Asks the host which widget lies on top at the button's centre and clicks that one. Clicking
    // the button directly would reach it whatever covers it.
    QWidget *hit = host->childAt(onButton);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, surface->barrier());
    testing::clickWidget(hit, hit->mapFrom(host, onButton));
    EXPECT_EQ(contentClicks, 0);
    // An inert barrier keeps the surface; Escape does the same as the barrier.
    EXPECT_FALSE(surface->isClosed());
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(surface->isClosed());
    EXPECT_PERSIAN_EQ(surface->barrier()->accessibleName(), u"بستن"_s);
}

TEST_F(OverlayHostTest, BarrierAndEscapeCloseADismissibleSurfaceWithItsDismissedResult)
{
    Outcome<std::any> byBarrier = track(host->open(panelWith(1), centred()));
    testing::clickWidget(host->topSurface()->barrier(), QPoint(5, 5));
    ASSERT_TRUE(byBarrier.done());
    EXPECT_EQ(textOf(byBarrier), u"dismissed"_s);

    Outcome<std::any> byEscape = track(host->open(panelWith(1), centred()));
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(byEscape.done());
    EXPECT_EQ(textOf(byEscape), u"dismissed"_s);

    Outcome<std::any> byValue = track(host->open(panelWith(1), centred()));
    QWidget *inside = QApplication::focusWidget();
    // The surface is found from a widget inside it, so panel content can close its own surface
    // without being given a pointer.
    OverlaySurface::of(inside)->close(u"chosen"_s);
    ASSERT_TRUE(byValue.done());
    EXPECT_EQ(textOf(byValue), u"chosen"_s);
    EXPECT_FALSE(host->hasModal());
}

TEST_F(OverlayHostTest, DismissAllClosesTopFirstAndReportsTheModalState)
{
    QList<bool> modal;
    // Connected before the first open. The second surface adds no report and neither does closing
    // it: only the change from none to one, and back to none, is signalled.
    QObject::connect(host, &OverlayHost::hasModalChanged, [&](bool on) { modal.append(on); });
    Outcome<std::any> first = track(host->open(panelWith(1), centred()));
    Outcome<std::any> second = track(host->open(panelWith(1), centred()));
    EXPECT_TRUE(host->hasModal());
    QStringList order;
    QObject::connect(host->surfaces().at(0), &OverlaySurface::closed, [&] { order << u"first"_s; });
    QObject::connect(host->surfaces().at(1), &OverlaySurface::closed, [&] { order << u"second"_s; });

    host->dismissAll();

    EXPECT_EQ(order, (QStringList{u"second"_s, u"first"_s}));
    // No event loop pass is needed here: dismissAll has completed both tasks by the time it
    // returns.
    ASSERT_TRUE(first.done() && second.done());
    EXPECT_EQ(textOf(first), u"dismissed"_s);
    EXPECT_EQ(textOf(second), u"dismissed"_s);
    EXPECT_FALSE(host->hasModal());
    EXPECT_EQ(modal, (QList<bool>{true, false}));
}

TEST_F(OverlayHostTest, DeletedHostCompletesEveryTaskDismissedOnTheNextTurn)
{
    Outcome<std::any> first = track(host->open(panelWith(1), centred()));
    Outcome<std::any> second = track(host->open(panelWith(1), centred()));
    // Deleting the host also completes its tasks, but only on the next pass of the event loop, so
    // awaiting code doesn't resume inside the destructor.
    delete host;
    // Keeps the fixture's pointer from dangling. TearDown resets only the window, which no longer
    // has this child.
    host = nullptr;
    EXPECT_FALSE(first.done());
    QApplication::processEvents();
    ASSERT_TRUE(first.done() && second.done());
    EXPECT_EQ(textOf(first), u"dismissed"_s);
    EXPECT_EQ(textOf(second), u"dismissed"_s);
}

TEST(OverlayHostOf, FindsTheNearestOrOutermostHostAndGivesABareWindowOne)
{
    QWidget window;
    auto *outer = new OverlayHost(&window);
    auto *inner = new OverlayHost;
    outer->setContent(inner);
    auto *leaf = new QWidget;
    inner->setContent(leaf);
    // The plain lookup stops at the closest host above the widget; passing true goes on to the
    // outermost one.
    EXPECT_EQ(OverlayHost::of(leaf), inner);
    EXPECT_EQ(OverlayHost::of(leaf, true), outer);

    QWidget bare;
    auto *child = new QWidget(&bare);
    // There is no host above this widget, so the lookup makes one as a child of the window. Asking
    // again returns that same host rather than stacking up another.
    OverlayHost *made = OverlayHost::of(child);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), &bare);
    EXPECT_EQ(OverlayHost::of(child), made);
    // The new host stays hidden while it holds no surface, so it doesn't lie over the window's own
    // controls.
    EXPECT_FALSE(made->isVisibleTo(&bare));
}

} // namespace
} // namespace vevuvi
