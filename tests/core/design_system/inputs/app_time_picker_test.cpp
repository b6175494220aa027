/*
 * Opens a time picker in an overlay and drives it by typing, keys, buttons, the wheel and quick
 * picks. The draft is checked along the way and the result once the picker has closed. An invalid
 * draft shows an error and blocks confirming, while the last valid time is kept as the base for
 * the next step. The same picker is seen with text fields in a desktop layout and with wheels
 * after the window is resized to 800 by 800.
 */
#include "../overlay/overlay_fixture.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/typography/app_text.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::Outcome;
using testing::track;

// Replaces the text one key press at a time, so the picker sees each text on the way: "24" passes
// through "2", a valid hour of its own. For an empty text there is no character to send, so
// Backspace deletes the selection.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        testing::pressKey(edit, Qt::Key_Backspace);
        return;
    }
    for (const QChar ch : text) {
        // The key code can be 0 because a line edit inserts the text the event carries, which
        // serves Latin and Persian digits alike.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

class TimePickerTest : public testing::OverlayTest {
protected:
    // Shows the picker without waiting for its result, which track() leaves in `outcome` while the
    // test works on the surface. A second call replaces the earlier outcome. EXPECT_NE does not
    // stop the test, so a surface that was not found is returned as null.
    AppTimePickerSurface *open(TimeOfDay initial)
    {
        outcome = track(AppTimePicker::show(host, initial, u"ساعت یادآوری"_s, u"برای امروز"_s));
        auto *surface = host->topSurface()->findChild<AppTimePickerSurface *>();
        EXPECT_NE(surface, nullptr);
        return surface;
    }

    // Done only after the picker has closed. The first `*` reads the finished result, the second
    // the time inside it, which is absent when nothing was chosen.
    Outcome<std::optional<TimeOfDay>> outcome;
};

TEST_F(TimePickerTest, AnHourOf24ShowsTheErrorDisablesConfirmAndEnterDoesNotClose)
{
    AppTimePickerSurface *picker = open({7, 5});
    // The line edits used below belong to the desktop layout, so the test cannot go on without it.
    ASSERT_TRUE(picker->isDesktopLayout());
    EXPECT_FALSE(picker->isErrorShown());
    typeInto(picker->hourField()->lineEdit(), u"24"_s);
    EXPECT_FALSE(picker->isDraftValid());
    EXPECT_TRUE(picker->isErrorShown());
    EXPECT_PERSIAN_EQ(picker->findChild<AppText *>("timeError")->text(),
                      u"ساعت باید بین ۰۰ تا ۲۳ و دقیقه بین ۰۰ تا ۵۹ باشه."_s);
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    // The read-out keeps the last valid time (the "2" typed on the way).
    EXPECT_EQ(picker->readout(), u"۰۲:۰۵"_s);
    testing::pressKey(picker->hourField()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(outcome.done());

    // Latin and Persian digits are both read, with or without a leading zero: "9" and "۰۹" each
    // give 9.
    typeInto(picker->hourField()->lineEdit(), u"9"_s);
    typeInto(picker->minuteField()->lineEdit(), u"۰۹"_s);
    EXPECT_TRUE(picker->isDraftValid());
    EXPECT_EQ(picker->selected(), (TimeOfDay{9, 9}));
    EXPECT_EQ(picker->hourField()->lineEdit()->text(), u"9"_s); // kept as typed
    testing::pressKey(picker->minuteField()->lineEdit(), Qt::Key_Enter);
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(**outcome, (TimeOfDay{9, 9}));
}

TEST_F(TimePickerTest, StepsWrapAndStartFromTheLastValidTime)
{
    AppTimePickerSurface *picker = open({0, 0});
    // A step moves the whole time and not just one field. A minute down from 00:00 gives 23:59, an
    // hour up from there wraps to 00:59, and a minute up then carries into the hour, giving 01:00.
    testing::pressKey(picker->minuteField()->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(picker->selected(), (TimeOfDay{23, 59}));
    EXPECT_EQ(picker->minuteField()->lineEdit()->text(), u"۵۹"_s);
    testing::clickWidget(picker->hourField()->plusButton());
    EXPECT_EQ(picker->selected(), (TimeOfDay{0, 59}));
    testing::pressKey(picker->minuteField()->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(picker->selected(), (TimeOfDay{1, 0}));

    // A held key does not repeat the step.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picker->minuteField()->lineEdit(), &repeat);
    EXPECT_EQ(picker->selected(), (TimeOfDay{1, 0}));

    // The wheel turned up one notch is one step up.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker->hourField()->lineEdit(), &up);
    EXPECT_EQ(picker->selected(), (TimeOfDay{2, 0}));

    // An empty hour makes the draft invalid but leaves 02:00 as the last valid time. The minute
    // step starts from there, reaches 02:01 and writes the hour back into its field.
    typeInto(picker->hourField()->lineEdit(), QString());
    EXPECT_FALSE(picker->isDraftValid());
    testing::clickWidget(picker->minuteField()->plusButton());
    EXPECT_TRUE(picker->isDraftValid());
    EXPECT_EQ(picker->selected(), (TimeOfDay{2, 1}));
    EXPECT_EQ(picker->hourField()->lineEdit()->text(), u"۰۲"_s);
}

TEST_F(TimePickerTest, TheErrorSurvivesAWindowClassChangeUntilAQuickPickSetsATime)
{
    AppTimePickerSurface *picker = open({10, 20});
    // Typing passes through "7", so the last valid time becomes 10:07 before the "5" spoils the
    // draft.
    typeInto(picker->minuteField()->lineEdit(), u"75"_s);
    ASSERT_FALSE(picker->isDraftValid());
    resizeWindow(800, 800);
    // The error belongs to the draft, not to the fields: it must still stand when wheels have
    // taken the place of the line edit that held the wrong text.
    picker->refreshLayout();
    EXPECT_FALSE(picker->isDesktopLayout());
    ASSERT_NE(picker->hourWheel(), nullptr);
    EXPECT_TRUE(picker->isErrorShown());
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    // The minute already chosen (the "7" typed on the way) changes nothing.
    picker->quickPick(7);
    EXPECT_FALSE(picker->isDraftValid());
    // 45 differs from the kept minute 7, so this pick does set a time, joining the kept hour 10
    // with the new minute and ending the error.
    testing::clickWidget(picker->findChild<AppSelectionChip *>("quick45"));
    EXPECT_TRUE(picker->isDraftValid());
    EXPECT_EQ(picker->selected(), (TimeOfDay{10, 45}));
    EXPECT_EQ(picker->minuteWheel()->value(), 45);
    EXPECT_TRUE(picker->findChild<AppSelectionChip *>("quick45")->isSelected());
    picker->hourWheel()->step(3);
    EXPECT_EQ(picker->selected(), (TimeOfDay{13, 45}));
    testing::clickWidget(picker->confirmButton());
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(**outcome, (TimeOfDay{13, 45}));
}

TEST_F(TimePickerTest, EscapeAndCancelGiveNothing)
{
    open({8, 0});
    // The key goes to whichever widget has the focus, so this relies on one having it once the
    // picker is open.
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(outcome.done());
    EXPECT_FALSE(*outcome);
    open({8, 0});
    testing::clickWidget(host->topSurface()->findChild<QWidget *>("timeCancel"));
    ASSERT_TRUE(outcome.done());
    EXPECT_FALSE(*outcome);
    EXPECT_FALSE(host->hasModal());
}

// Both parts are padded with a zero, so {7, 5} gives a text as long as {23, 59} does.
TEST(AppTimePickerFormat, TwoPersianDigitsEach)
{
    EXPECT_EQ(AppTimePicker::format({7, 5}), u"۰۷:۰۵"_s);
    EXPECT_EQ(AppTimePicker::format({0, 0}), u"۰۰:۰۰"_s);
    EXPECT_EQ(AppTimePicker::format({23, 59}), u"۲۳:۵۹"_s);
}

} // namespace
} // namespace vevuvi
