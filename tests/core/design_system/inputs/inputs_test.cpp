/*
 * Drives the design system's text field, slider, selection chip and dropdown as a user would and
 * checks what they show and what they report. Events go straight to the inner Qt editor or
 * control, and the widget's callback writes into a local variable that the test then compares, so
 * the order and number of reports count as much as the final state. Sending is synchronous, which
 * lets most checks follow the event at once; tests that read geometry or pixels show the window
 * and run pending events first. The haptic player is shared by the process, so the test that
 * replaces it also resets it.
 */
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/theme/app_theme.h"
#include "support/clipboard_paste.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Sends one key press for each UTF-16 unit, with key code 0, so the editor has to take the
// character from the event's text. The event goes to the widget itself, so keyboard focus is not
// needed, and the effect can be checked as soon as this returns. A character outside the basic
// plane would arrive as two presses.
void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

TEST(AppTextFieldTest, ClearButtonFollowsTheTextAndReportsTheEmptyText)
{
    QWidget window;
    auto *field = new AppTextField(QString(), &window);
    field->setShowClearButton(true);
    // Collects the reports in order, so a missing, doubled or swapped one fails the comparison at
    // the end.
    QStringList changes;
    field->setOnChanged([&](const QString &text) { changes << text; });
    window.show();
    EXPECT_FALSE(field->isClearButtonVisible());
    type(field->lineEdit(), u"ا"_s);
    EXPECT_TRUE(field->isClearButtonVisible());
    EXPECT_PERSIAN_EQ(field->clearAction()->toolTip(), u"پاککردن"_s);
    field->clearAction()->trigger();
    EXPECT_FALSE(field->isClearButtonVisible());
    // Exactly two reports: the typed letter, then the empty text from the clear action. Clearing
    // therefore reaches the owner the same way as typing does.
    EXPECT_EQ(changes, (QStringList{u"ا"_s, QString()}));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST(AppTextFieldTest, DisabledNeverShowsClearAndTheErrorMarksTheOutline)
{
    QWidget window;
    auto *field = new AppTextField(u"متن آغازین"_s, &window);
    EXPECT_EQ(field->text(), u"متن آغازین"_s);
    field->setShowClearButton(true);
    window.show();
    EXPECT_TRUE(field->isClearButtonVisible());
    // The text stays in the field here, so the button goes because of the disabled state alone,
    // and enabling the field again must not need a new text.
    field->setEnabled(false);
    EXPECT_FALSE(field->isClearButtonVisible());
    field->setEnabled(true);
    field->setValidator([](const QString &text) -> std::optional<QString> {
        // The starting text has 10 characters and fails this minimum of 20; the one set below has
        // well over 20 and passes.
        if (text.size() < 20)
            return u"کوتاه است"_s;
        return std::nullopt;
    });
    EXPECT_FALSE(field->validate());
    // The outline follows a dynamic property on the inner editor, so the mark is read there and
    // not on the field.
    EXPECT_TRUE(field->lineEdit()->property("error").toBool());
    field->setText(u"متنی بلندتر از بیست نویسه برای آزمون"_s);
    EXPECT_TRUE(field->validate());
    EXPECT_FALSE(field->lineEdit()->property("error").toBool());
}

TEST(AppTextFieldTest, AShownErrorIsCheckedAgainAtEachEdit_AFieldNotYetCheckedShowsNone)
{
    // One line and several lines use different editor widgets, so the same steps run on both
    // through editor().
    for (const int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        QWidget window;
        auto *field = new AppTextField(QString(), &window);
        field->setMaxLines(lines);
        field->setValidator([](const QString &text) -> std::optional<QString> {
            if (text.trimmed().isEmpty())
                return u"الزامی"_s;
            return std::nullopt;
        });
        window.show();
        field->setShowClearButton(true);
        // A lone space already breaks the rule, but validate() has not run yet, so no error may
        // show while the user is still starting to type.
        type(field->editor(), u" "_s);
        EXPECT_FALSE(field->errorText());

        EXPECT_FALSE(field->validate());
        // The text is now a space and a letter, which is not empty once trimmed. The edit itself
        // takes the error away, with no second call of validate().
        type(field->editor(), u"ب"_s);
        EXPECT_FALSE(field->errorText());
        EXPECT_FALSE(field->editor()->property("error").toBool());

        // Emptied again after a failed check: the error comes back.
        field->setText(QString());
        EXPECT_FALSE(field->validate());
        // The error is showing again at this point, and the new text is still blank after
        // trimming, so the check made at this edit has to keep the message.
        type(field->editor(), u" "_s);
        EXPECT_EQ(field->errorText(), u"الزامی"_s);
    }
}

TEST(AppTextFieldTest, MultiLineModeWrapsKeepsTheTextAndIsAsTallAsItsLines)
{
    QWidget window;
    auto *field = new AppTextField(u"سطر یک"_s, &window);
    field->setLabel(u"یادداشت"_s);
    field->setShowClearButton(true);
    field->setMaxLength(12);
    QStringList changes;
    field->setOnChanged([&](const QString &text) { changes << text; });
    int submitted = 0;
    field->setOnSubmitted([&](const QString &) { ++submitted; });
    window.show();
    // Measured before the switch, while the one-line editor is still the one in use, to compare
    // with the taller editor later.
    const int singleHeight = field->lineEdit()->sizeHint().height();

    // Switching the mode changes the editor but has to carry over the text, the label as
    // accessible name and the callbacks set earlier.
    field->setMaxLines(3);
    QApplication::processEvents();
    QPlainTextEdit *edit = field->textEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(field->editor(), edit);
    EXPECT_FALSE(field->lineEdit()->isVisibleTo(&window));
    EXPECT_TRUE(edit->isVisibleTo(&window));
    EXPECT_EQ(field->text(), u"سطر یک"_s);
    EXPECT_EQ(edit->accessibleName(), u"یادداشت"_s);
    // The clear button was asked for and the text is not empty, yet it stays hidden in multi-line
    // mode.
    EXPECT_FALSE(field->isClearButtonVisible());
    // Tab has to leave the box for the next control instead of being typed into the note.
    EXPECT_TRUE(edit->tabChangesFocus());
    // Three lines of text fit without a scroll bar; taller than the single line.
    const int lines = edit->fontMetrics().lineSpacing() * 3;
    EXPECT_GE(edit->height(), lines + 2 * int(edit->document()->documentMargin()));
    EXPECT_GT(edit->height(), singleHeight);

    // Return breaks the line, submits nothing and reports the text; the length limit holds.
    edit->moveCursor(QTextCursor::End);
    // Return needs its real key code and text here, because type() sends key code 0.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(edit, &enter);
    type(edit, u"دو و سه"_s);
    EXPECT_EQ(submitted, 0);
    // The limit of 12 cuts in the middle of the typing: 6 characters of the first line, 1 for the
    // break and 5 of the 7 typed ones. The last two letters are refused.
    EXPECT_EQ(field->text(), u"سطر یک\nدو و سه"_s.left(12));
    EXPECT_EQ(changes.last(), field->text());

    // Errors mark the outline of the editor in use.
    field->setErrorText(u"خطا"_s);
    EXPECT_TRUE(edit->property("error").toBool());
    field->setErrorText(std::nullopt);
    EXPECT_FALSE(edit->property("error").toBool());

    // Back to one line: the breaks become spaces.
    changes.clear();
    // The multi-line editor is no longer available after this, so the pointer taken above must not
    // be used again.
    field->setMaxLines(1);
    EXPECT_EQ(field->textEdit(), nullptr);
    EXPECT_EQ(field->text(), u"سطر یک دو و سه"_s.left(12));
    EXPECT_TRUE(changes.isEmpty());
}

// The lines of a multi-line field start at its leading edge: Persian notes at the right under
// right to left, as the one-line editor has them, and at the left under left to right.
TEST(AppTextFieldTest, MultiLineTextStartsAtTheLeadingEdge)
{
    // Both directions run, since text that hugs one side in both would pass a test of a single
    // direction.
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(int(direction));
        QWidget window;
        window.setLayoutDirection(direction);
        window.resize(360, 200);
        auto *field = new AppTextField(u"یادداشت امروز"_s, &window);
        field->setMaxLines(3);
        field->setGeometry(0, 0, 360, 150);
        window.show();
        QApplication::processEvents();
        QPlainTextEdit *edit = field->textEdit();
        ASSERT_NE(edit, nullptr);
        // The line exists only once the block has been laid out, which is why the window is shown
        // and events are run before this.
        const QTextLine line = edit->document()->firstBlock().layout()->lineAt(0);
        ASSERT_TRUE(line.isValid());
        // The natural rectangle covers just the text, not the full width of the line, so its edges
        // tell at which side the words stand.
        const QRectF text = line.naturalTextRect();
        const double middle = edit->viewport()->width() / 2.0;
        if (direction == Qt::RightToLeft)
            EXPECT_GT(text.left(), middle);
        else
            EXPECT_LT(text.right(), middle);
    }
}

// The columns of the editor's viewport that carry ink (anything far from the background).
std::pair<int, int> inkSpan(QPlainTextEdit *edit)
{
    // Converted to one known 32-bit format, so that the pixels can be read the same way whatever
    // format the grab gave.
    const QImage picture = edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background is sampled at the middle of the second row from the bottom, so the box must
    // have no text there. The callers' short texts in a box of four lines leave that spot free.
    const QRgb background = picture.pixel(picture.width() / 2, picture.height() - 2);
    // Starting values for an empty picture: with no ink the result is {width, -1}, and a caller
    // can tell this by the negative last column.
    int first = picture.width();
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                                 + std::abs(qBlue(p) - qBlue(background));
            // The distance adds up three channels. A grey that differs by 30 in each gives 90 and
            // is ignored; 31 in each gives 93 and counts as ink. Faint shades near the background
            // are left out this way.
            if (distance > 90) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// As the program builds its note boxes: made without a parent under the application's right to
// left, placed later. The hint of an empty box, typed Persian and text set later all hug the
// right edge.
TEST(AppTextFieldTest, AMultiLineBoxDrawsItsHintAndItsPersianTextAtTheRight)
{
    // A field made without a parent takes its direction from the application, so the test means
    // nothing unless this holds; it stops here otherwise.
    ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QWidget window;
    window.resize(420, 220);
    auto *column = new QVBoxLayout(&window);
    // The hint and the line count are set while the field has no parent, and the layout adopts it
    // afterwards. That order is what this test is about.
    auto *field = new AppTextField;
    field->setHint(u"یادداشت کوتاه"_s);
    field->setMaxLines(4);
    column->addWidget(field);
    column->addStretch(1);
    window.show();
    QApplication::processEvents();
    QPlainTextEdit *edit = field->textEdit();
    ASSERT_NE(edit, nullptr);
    const int middle = edit->viewport()->width() / 2;
    // Both ends are needed: the leftmost ink lies past the middle, and the rightmost lies within
    // 24 pixels of the right edge. Centred text fails the first check. A failed ASSERT leaves just
    // this lambda, so the later stages still run.
    const auto expectRight = [&](const char *what) {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        const auto [first, last] = inkSpan(edit);
        ASSERT_GE(last, 0) << "nothing drawn";
        EXPECT_GT(first, middle);
        EXPECT_GT(last, edit->viewport()->width() - 24);
    };
    expectRight("the hint");
    edit->setFocus();
    type(edit, u"سلام"_s);
    expectRight("typed");
    // Goes through the empty text first, so the new text is set on a box that has lost its typed
    // content.
    field->setText(QString());
    field->setText(u"خواب خوب"_s);
    expectRight("set");
}

struct LimitCase {
    const char *name;
    int lines;
    // The field's limit; none keeps the field's own.
    std::optional<int> maxLength;
    // How many characters of the paste survive: the given limit, or 32766 where the case gives
    // none.
    int kept;
    QString notice;
};

TEST(AppTextFieldTest, AHundredThousandCharacterPaste_KeepsTheLimitSaysSoAndStaysQuick)
{
    // The two cases without a limit expect the same number for one line and for several, so the
    // field's own limit must not depend on the mode.
    const QList<LimitCase> cases{
        {"a title of 90", 1, 90, 90, u"متن از حداکثر ۹۰ نویسه بیشتر است و کوتاه شد."_s},
        {"a note of 2000 on six lines", 6, 2000, 2000, u"متن از حداکثر ۲۰۰۰ نویسه بیشتر است و کوتاه شد."_s},
        {"a message of 8000 on five lines", 5, 8000, 8000, u"متن از حداکثر ۸۰۰۰ نویسه بیشتر است و کوتاه شد."_s},
        {"a line without a limit of its own", 1, std::nullopt, 32766,
         u"متن از حداکثر ۳۲۷۶۶ نویسه بیشتر است و کوتاه شد."_s},
        {"lines without a limit of their own", 3, std::nullopt, 32766,
         u"متن از حداکثر ۳۲۷۶۶ نویسه بیشتر است و کوتاه شد."_s},
    };
    // Longer than the largest limit in the table, so every case cuts.
    const QString pasted = testing::longPastedText(u"یادداشتی که می‌ماند. "_s, 100'000);
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        AppTextField field;
        field.setMaxLines(c.lines);
        if (c.maxLength)
            field.setMaxLength(*c.maxLength);
        // Holds the latest report only, because the point is that the owner ends up with the same
        // text as the field and not how many reports came.
        QString reported;
        field.setOnChanged([&reported](const QString &text) { reported = text; });
        field.resize(400, 200);
        field.show();

        testing::pasteInto(field.editor(), pasted);
        EXPECT_EQ(field.text(), pasted.left(c.kept));
        EXPECT_EQ(reported, field.text()) << "the owner keeps another text than the field shows";
        // Has to stop here when there is no notice, since the next line dereferences it.
        ASSERT_TRUE(field.cutNotice());
        EXPECT_PERSIAN_EQ(*field.cutNotice(), c.notice);

        // A keystroke at the limit keeps the limit (its cost is measured in notes_bench); one
        // that takes a character away fits, and the line goes.
        type(field.editor(), u"!"_s);
        EXPECT_EQ(field.text().size(), c.kept);
        // For the limit of 90 this leaves 89 characters. The notice speaks of a cut paste, so it
        // goes with the first edit that fits.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field.editor(), &backspace);
        EXPECT_EQ(field.text().size(), c.kept - 1);
        EXPECT_FALSE(field.cutNotice());
        EXPECT_EQ(reported, field.text());
    }
}

TEST(AppTextFieldTest, APasteThatFits_IsKeptWholeWithoutANotice)
{
    AppTextField field;
    // The paste has exactly 10 characters, so this pins the edge: a text as long as the limit is
    // not cut.
    field.setMaxLength(10);
    testing::pasteInto(field.editor(), u"۱۲۳۴۵۶۷۸۹۰"_s);
    EXPECT_EQ(field.text(), u"۱۲۳۴۵۶۷۸۹۰"_s);
    EXPECT_FALSE(field.cutNotice());
}

// A stored text longer than the field's limit reaches the field whole: it keeps the limit and
// says so, so the page can tell before a save that would store the shorter text.
TEST(AppTextFieldTest, ASetTextPastTheLimit_IsCutWithTheNotice)
{
    // 13 characters: a word of 7, a space and 5 digits. A limit of 8 keeps the word and the space,
    // and the last case uses the full 13 as its limit.
    const QString stored = u"یادداشت ۱۲۳۴۵"_s;
    const struct {
        const char *name;
        int lines;
        QString text;
        int limit;
        // When set, the limit arrives while the long text is already in the field, so
        // setMaxLength() has to do the cutting and raise the notice, not setText().
        bool limitAfterText;
    } cases[] = {
        {"one line", 1, stored, 8, false},
        {"six lines", 6, stored, 8, false},
        {"a limit set after the text", 1, stored, 8, true},
        {"lines and a limit after the text", 3, stored, 8, true},
        {"a text that fits", 1, stored, int(stored.size()), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppTextField field;
        field.setMaxLines(c.lines);
        if (!c.limitAfterText)
            field.setMaxLength(c.limit);
        field.setText(c.text);
        if (c.limitAfterText)
            field.setMaxLength(c.limit);
        EXPECT_EQ(field.text(), c.text.left(c.limit));
        const bool cut = c.text.size() > c.limit;
        // Checks presence in both directions, so a notice for a text that fits is also a failure,
        // and the dereference below is guarded.
        ASSERT_EQ(field.cutNotice().has_value(), cut);
        if (cut)
            EXPECT_EQ(*field.cutNotice(), AppTextField::cutNoticeText(c.limit));
        // A later text that fits takes the notice away.
        field.setText(u"کوتاه"_s);
        EXPECT_FALSE(field.cutNotice());
    }
}

TEST(AppSliderTest, ShownValueIsClampedAndRoundedInPersianDigits)
{
    // With no range given the scale is 1 to 10. 0 and 12 lie outside and go to the ends, while 7.5
    // rounds up to 8 and 7.49 down to 7.
    const struct {
        double value;
        QString text;
        double shown;
    } cases[] = {{0, u"۱"_s, 1}, {12, u"۱۰"_s, 10}, {7.5, u"۸"_s, 8}, {7.49, u"۷"_s, 7}, {1, u"۱"_s, 1}};
    for (const auto &[value, text, shown] : cases) {
        SCOPED_TRACE(value);
        AppSlider slider(value, {}, u"انرژی"_s, u"کم"_s, u"زیاد"_s);
        EXPECT_EQ(slider.shownValue(), text);
        // The inner slider counts positions from its minimum, not values, so valueAt() has to
        // translate.
        EXPECT_EQ(slider.valueAt(slider.slider()->value()), shown);
    }
    std::vector<double> reported;
    AppSlider slider(
        3, [&](double v) { reported.push_back(v); }, u"انرژی"_s, u"کم"_s, u"زیاد"_s);
    // Positions start at 0 for the value 1, so position 5 means 6. The start value 3 stands at
    // position 2, which the second move returns to.
    slider.slider()->setValue(5);
    EXPECT_EQ(reported, std::vector<double>{6});
    // The number follows the knob, and a move back to the first value is a move too.
    EXPECT_EQ(slider.shownValue(), u"۶"_s);
    slider.slider()->setValue(2);
    EXPECT_EQ(reported, (std::vector<double>{6, 3}));
    EXPECT_EQ(slider.shownValue(), u"۳"_s);
    EXPECT_EQ(slider.valueAt(slider.slider()->minimum()), 1);
    EXPECT_EQ(slider.valueAt(slider.slider()->maximum()), 10);
}

TEST(AppSliderTest, AWiderScaleStepsByItsDivisionsAndKeepsAnOffGridStartUntilMoved)
{
    std::vector<double> reported;
    // The scale from 5 to 960 has 191 divisions, so a step is 955 / 191 = 5. Position 4 is 5 + 4 ×
    // 5 = 25 and position 5 is 30.
    AppSlider slider(
        23, [&](double v) { reported.push_back(v); }, u"دقیقه هر راند"_s, u"5"_s, u"960"_s, nullptr, 5, 960, 191);
    slider.setValueSuffix(u"دقیقه"_s);
    // The text keeps the given 23 although the knob already stands at 25. A stored value is not
    // changed by merely showing it.
    EXPECT_EQ(slider.shownValue(), u"۲۳ دقیقه"_s);
    EXPECT_EQ(slider.slider()->maximum(), 191);
    EXPECT_EQ(slider.slider()->value(), 4); // 25 is the nearest step
    // Placing the knob on the nearest step must not count as a move, or opening a page would
    // change the owner's value.
    EXPECT_TRUE(reported.empty());
    slider.slider()->setValue(5);
    EXPECT_EQ(reported, std::vector<double>{30});
    EXPECT_EQ(slider.valueAt(191), 960);
}

TEST(AppSelectionChipTest, OnlyAChangedReportPlaysTheHapticAndCallsBack)
{
    std::vector<QString> events;
    // The player and the chip's callback write to the same list, which is what makes their order
    // visible.
    AppHaptics::setPlayer([&](AppHapticKind kind) { events.push_back(u"haptic:"_s + enumName(kind)); });
    AppSelectionChip chip(u"امروز"_s, true, [&](bool on) { events.push_back(on ? u"on"_s : u"off"_s); });
    // The chip is already selected, so a report of the same state plays nothing and calls nobody.
    chip.report(true);
    EXPECT_TRUE(events.empty());
    testing::clickWidget(&chip);
    // The click reports the opposite of the current state, with the haptic before the callback.
    EXPECT_EQ(events, (std::vector<QString>{u"haptic:selection"_s, u"off"_s}));
    EXPECT_TRUE(chip.isSelected()); // the owner decides
    // The player captured a local list by reference and outlives this test, so it has to be
    // removed before the list goes.
    AppHaptics::setPlayer({});
}

TEST(AppSelectionChipTest, LeadingIconStandsAtTheStartInThePlaceOfTheCheck)
{
    AppSelectionChip plain(u"ساعت"_s, false, {});
    AppSelectionChip selected(u"ساعت"_s, true, {});
    AppSelectionChip withIcon(u"ساعت"_s, false, {});
    withIcon.setIconName(u"schedule_rounded"_s);
    // The icon takes the same room as the check, so a chip with an icon is as wide as a selected
    // one.
    EXPECT_EQ(withIcon.sizeHint().width(), selected.sizeHint().width());
    EXPECT_GT(withIcon.sizeHint().width(), plain.sizeHint().width());

    // Under right-to-left the icon, in the primary colour, is in the right part.
    const QColor primary = AppTheme::of(&withIcon).colorScheme.primary;
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        withIcon.setLayoutDirection(direction);
        // No layout sizes this chip, so it gets its hint here before it is drawn.
        withIcon.resize(withIcon.sizeHint());
        const QImage picture = withIcon.grab().toImage();
        int left = 0;
        int right = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Counts pixels near the primary colour in each half; the tolerance of 40 over
                // three channels lets in slightly blended edges.
                if (std::abs(pixel.red() - primary.red()) + std::abs(pixel.green() - primary.green())
                        + std::abs(pixel.blue() - primary.blue())
                    < 40)
                    (x < picture.width() / 2 ? left : right) += 1;
            }
        }
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        // The start half needs more than 20 such pixels and the other half none, so an icon that
        // reaches over the middle fails as well.
        EXPECT_GT(direction == Qt::RightToLeft ? right : left, 20);
        EXPECT_EQ(direction == Qt::RightToLeft ? left : right, 0);
    }
}

TEST(AppDropdownTest, ListsItemsInOrderShowsTheValueAndReportsTheChoice)
{
    std::vector<int> chosen;
    // The items are deliberately unsorted: the list keeps 3, 1, 2, so the value 1 is at index 1
    // and index 2 holds the value 2.
    AppDropdown<int> dropdown(
        {3, 1, 2}, [](const int &v) { return u"گزینه %1"_s.arg(v); }, 1, [&](const int &v) { chosen.push_back(v); });
    QComboBox *combo = dropdown.comboBox();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), u"گزینه 3"_s);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Qt emits activated() for a user's choice and not for a change made by code, so the signal is
    // emitted by hand to stand for the user.
    Q_EMIT combo->activated(2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    dropdown.setValue(std::nullopt);
    // No value means no selection, which QComboBox expresses as index -1.
    EXPECT_EQ(combo->currentIndex(), -1);
}

} // namespace
} // namespace vevuvi
