/*
 * Lets the user choose an hour and a minute on one surface, with two drums in compact windows and
 * two typed fields in desktop ones. The surface holds the chosen time. Drum moves, step buttons
 * and quick chips go through setTime(), while typed text goes through applyDesktopDraft(), and
 * both end in refresh(), which brings the read-out, chips, drums, error line and confirm button
 * into line. Crossing the desktop breakpoint rebuilds the picker from the chosen time. Confirming
 * closes the overlay with that time, which completes the task awaited in AppTimePicker::show().
 */
#include "core/design_system/inputs/app_time_picker.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Each entry becomes a chip named after its minute, such as quick15; refresh() finds the chip to
// highlight by that name.
constexpr int quickMinutes[] = {0, 15, 30, 45};
// Height of the centre band, and also the drag distance in pixels that moves a drum by one item.
constexpr double itemHeight = 48;

// Two Persian digits: "۰۷".
QString twoDigits(int value)
{
    return StringX::toPersianDigits(u"%1"_s.arg(value, 2, 10, QChar(u'0')));
}

// Reads digits in any of the scripts the field accepts: "۰۷" becomes "07" and then 7, as toInt()
// reads base 10 and a leading zero does no harm. Blank or non-numeric text gives no value, so a
// cleared field is told apart from a typed 0.
std::optional<int> readNumber(const QString &text)
{
    const QString latin = StringX::toAsciiDigits(text.trimmed());
    if (latin.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = latin.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The button shows only an icon, so the tooltip text also serves as its accessible name.
QToolButton *roundButton(const QString &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(AppIcons::icon(icon, AppTheme::of(parent).colorScheme.onSurface, 20));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setFixedSize(36, 36);
    return button;
}

} // namespace

// The starting value is stored as given and must lie within 0 to count - 1; only later moves are
// clamped.
TimeWheel::TimeWheel(const QString &caption, int count, int value, std::function<void(int)> onSelected, QWidget *parent)
    : QWidget(parent), _caption(caption), _count(count), _value(value), _onSelected(std::move(onSelected))
{
    setFixedSize(116, 163);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
    setAccessibleDescription(twoDigits(value));
}

// Stays silent because refresh() calls it while the drum's own onSelected report is still running;
// a report from here would go back into setTime().
void TimeWheel::setValue(int value)
{
    _value = std::clamp(value, 0, _count - 1);
    setAccessibleDescription(twoDigits(_value));
    update();
}

// Stops at the ends: on the hour drum at 23, step(1) clamps back to 23 and returns without a
// report. The new value is stored before the callback runs, so value() is already current inside
// it.
void TimeWheel::step(int steps)
{
    const int target = std::clamp(_value + steps, 0, _count - 1);
    if (target == _value)
        return;
    setValue(target);
    if (_onSelected)
        _onSelected(_value);
}

void TimeWheel::paintEvent(QPaintEvent *)
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centre = height() / 2.0;
    const QRectF band(4, centre - itemHeight / 2, width() - 8, itemHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.primaryContainer.value_or(c.surface));
    painter.drawRoundedRect(band, 12, 12);
    // Two neighbours on either side of the chosen item are drawn; near an end the places outside 0
    // to count - 1 stay blank.
    for (int offset = -2; offset <= 2; ++offset) {
        const int item = _value + offset;
        if (item < 0 || item >= _count)
            continue;
        // A drum: items away from the centre are smaller, closer together and faded.
        const double angle = offset * 0.52;
        // Sine shrinks the gaps and cosine the glyphs. With 48-pixel items, offset 1 lies about 35
        // pixels from the centre at scale 0.87, and offset 2 about 60 pixels away at scale 0.51,
        // so the second gap is only about 25.
        const double y = centre + std::sin(angle) * itemHeight * 1.45;
        const double scale = std::cos(angle);
        AppTextStyle style = AppTextStyles::role(this, offset == 0 ? TypeRole::headlineSmall : TypeRole::titleMedium);
        if (offset == 0)
            style.weight = 700;
        QFont font = style.toFont();
        // A font sized in points reports a pixel size of -1, so 18 stands in as the base. The
        // floor of 8 keeps the outer items legible.
        font.setPixelSize(std::max(8, int(std::round(font.pixelSize() > 0 ? font.pixelSize() * scale : 18 * scale))));
        painter.setFont(font);
        painter.setPen(offset == 0 ? c.onPrimaryContainer : withOpacity(c.onSurface, 0.38));
        painter.drawText(QRectF(0, y - itemHeight / 2, width(), itemHeight), Qt::AlignCenter, twoDigits(item));
    }
}

void TimeWheel::wheelEvent(QWheelEvent *event)
{
    // The wheel turned up (a positive delta) goes back to smaller values, as a drum does.
    _wheelRest += event->angleDelta().y();
    // One notch is 120. Fine-grained devices send less per event, so the remainder is carried
    // over: deltas of 50, 50 and 50 add up to 150, which gives one step and leaves 30. Division
    // truncates toward zero, so turning the other way behaves the same.
    const int steps = _wheelRest / 120;
    _wheelRest -= steps * 120;
    if (steps != 0)
        step(-steps);
    // Accepted even when no step results, so that the wheel does not go on to scroll a parent.
    event->accept();
}

void TimeWheel::mousePressEvent(QMouseEvent *event)
{
    _pressY = event->position().y();
    event->accept();
}

// Without mouse tracking, moves arrive only while a button is held, so _pressY has been set by the
// press.
void TimeWheel::mouseMoveEvent(QMouseEvent *event)
{
    const double moved = event->position().y() - _pressY;
    const int steps = int(moved / itemHeight);
    if (steps != 0) {
        // Only whole items are taken off the distance. A drag 100 pixels down gives two steps,
        // moves the origin by 96 and leaves 4 towards the next item. Dragging down pulls smaller
        // values into the band, hence the negated step.
        _pressY += steps * itemHeight;
        step(-steps);
    }
    event->accept();
}

// Up goes to the smaller value, the item drawn above, whereas in TimeNumberField Up increases the
// number.
void TimeWheel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up) {
        step(-1);
    } else if (event->key() == Qt::Key_Down) {
        step(1);
    } else {
        // The base class ignores keys it has no use for, which lets Return travel up to
        // AppTimePickerSurface::keyPressEvent() and confirm.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Both callbacks must be set, as they are called without a check. The field does not change its
// own number: a step is only reported, and the owner writes the new text back through lineEdit().
TimeNumberField::TimeNumberField(const QString &caption, const QString &text, std::function<void(int)> onStep,
                                 std::function<void()> onEdited, QWidget *parent)
    : QWidget(parent), _onStep(std::move(onStep))
{
    setFixedWidth(150);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *label = new AppText(caption, TypeRole::labelLarge, this);
    label->setMuted(true);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    _minus = roundButton(u"remove_rounded"_s, u"کاهش "_s + caption, this);
    _plus = roundButton(u"add_rounded"_s, u"افزایش "_s + caption, this);
    _edit = new QLineEdit(text, this);
    _edit->setAlignment(Qt::AlignCenter);
    _edit->setLayoutDirection(Qt::LeftToRight);
    // Length and validator limit only the form, up to two digits or nothing. A value such as 75
    // can still be typed; applyDesktopDraft() judges the range.
    _edit->setMaxLength(2);
    // ascii-digits: a digit class of the three sets
    _edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9۰-۹٠-٩]{0,2}"_s), _edit));
    _edit->setInputMethodHints(Qt::ImhDigitsOnly);
    _edit->setAccessibleName(caption);
    // The filter sees the editor's keys and wheel before the editor does, so Up, Down and
    // scrolling can step the number.
    _edit->installEventFilter(this);
    _edit->setFont(AppTextStyles::role(this, TypeRole::titleLarge).toFont());
    // Left to right: minus, the number, plus.
    auto *numbers = new QWidget(this);
    numbers->setLayoutDirection(Qt::LeftToRight);
    auto *numbersRow = new QHBoxLayout(numbers);
    numbersRow->setContentsMargins(0, 0, 0, 0);
    numbersRow->setSpacing(2);
    numbersRow->addWidget(_minus);
    numbersRow->addWidget(_edit, 1);
    numbersRow->addWidget(_plus);
    row->addWidget(numbers);
    column->addLayout(row);
    connect(_minus, &QToolButton::clicked, this, [this] { _onStep(-1); });
    connect(_plus, &QToolButton::clicked, this, [this] { _onStep(1); });
    // textEdited fires for the user's edits but not for setText(), so when setTime() writes the
    // digits back it does not start another applyDesktopDraft().
    connect(_edit, &QLineEdit::textEdited, this, [onEdited = std::move(onEdited)] { onEdited(); });
}

bool TimeNumberField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // A held key steps once; its repeats are swallowed without a step.
            if (!key->isAutoRepeat())
                _onStep(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    if (watched == _edit && event->type() == QEvent::Wheel) {
        // Qt's positive delta is the wheel turned up: one step up per notch of 120.
        _wheelRest += static_cast<QWheelEvent *>(event)->angleDelta().y();
        const int steps = _wheelRest / 120;
        _wheelRest -= steps * 120;
        // Steps are reported one by one, so a fast turn of 240 makes two calls, each passing
        // through the owner's wrap-around.
        for (int i = 0; i < std::abs(steps); ++i)
            _onStep(steps > 0 ? 1 : -1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AppTimePickerSurface::AppTimePickerSurface(TimeOfDay initial, const QString &title,
                                           const std::optional<QString> &subtitle, QWidget *parent)
    : QWidget(parent), _selected(initial)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new AppText(title, TypeRole::titleLarge, this));
    if (subtitle) {
        auto *sub = new AppText(*subtitle, TypeRole::bodyMedium, this);
        sub->setMuted(true);
        titles->addWidget(sub);
    }
    header->addLayout(titles, 1);
    QToolButton *close = roundButton(u"close_rounded"_s, u"بستن"_s, this);
    close->setObjectName(u"timeClose"_s);
    connect(close, &QToolButton::clicked, this, [this] {
        // Dismissing gives the caller no time. Outside an overlay there is no surface to dismiss
        // and the button does nothing.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->dismiss();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    _readout = new AppText(QString(), TypeRole::displayMedium, this);
    _readout->setAlignment(Qt::AlignHCenter);
    _readout->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(_readout);

    _pickerArea = new QWidget(this);
    auto *pickerLayout = new QVBoxLayout(_pickerArea);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_pickerArea);

    auto *quickCaption = new AppText(u"انتخاب سریع"_s, TypeRole::labelLarge, this);
    quickCaption->setMuted(true);
    column->addWidget(quickCaption);
    auto *quickRow = new QHBoxLayout;
    quickRow->setSpacing(8);
    for (int minute : quickMinutes) {
        // The chip's own on/off argument is ignored: refresh() decides the highlight from the
        // chosen minute, so a chip also lights up when that minute is reached by drum, step or
        // typing.
        auto *chip = new AppSelectionChip(
            u":"_s + twoDigits(minute), false, [this, minute](bool) { quickPick(minute); }, this);
        chip->setLayoutDirection(Qt::LeftToRight);
        chip->setObjectName(u"quick%1"_s.arg(minute));
        _chips.append(chip);
        quickRow->addWidget(chip);
    }
    quickRow->addStretch(1);
    column->addLayout(quickRow);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto *cancel = new SecondaryButton(
        u"انصراف"_s,
        [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->dismiss();
        },
        this);
    cancel->setObjectName(u"timeCancel"_s);
    _confirm = new PrimaryButton(
        u"تأیید"_s, [this] { confirm(); }, this);
    _confirm->setObjectName(u"timeConfirm"_s);
    _confirm->setIconName(u"check_rounded"_s);
    actions->addWidget(cancel, 1);
    actions->addWidget(_confirm, 2);
    column->addLayout(actions);

    _error = new AppText(errorText, TypeRole::bodySmall, this);
    _error->setObjectName(u"timeError"_s);
    _error->setAlignment(Qt::AlignHCenter);
    _error->setColor(AppTheme::of(this).colorScheme.error);
    column->addWidget(_error);

    // From here on, width changes lead to refreshLayout(). The first build needs _pickerArea, and
    // refresh() touches the read-out, chips, confirm button and error line, so both calls come
    // after all of these exist.
    _watcher = new WindowWidthWatcher(this, [this] { refreshLayout(); });
    refreshLayout();
    refresh();
}

QString AppTimePickerSurface::readout() const
{
    return _readout->text();
}

bool AppTimePickerSurface::isErrorShown() const
{
    return !_error->isHidden();
}

void AppTimePickerSurface::refreshLayout()
{
    const bool desktop = AppBreakpoints::isDesktop(this);
    // _desktop starts as false, so without _built the first compact layout would look unchanged
    // and no drums would be made.
    if (_built && desktop == _desktop)
        return;
    const bool crossing = _built;
    _desktop = desktop;
    _built = true;
    // Reads _desktop to choose between drums and fields, so the flag is updated first.
    buildPicker();
    // Crossing the desktop breakpoint fades the new picker in.
    const std::chrono::milliseconds length = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::standard);
    // The first build appears at once; only a later switch fades, and only if the motion policy
    // leaves a duration above zero.
    if (crossing && length.count() > 0) {
        auto *effect = new AppMotionEffect(_pickerArea);
        _pickerArea->setGraphicsEffect(effect);
        auto *fade = new QVariantAnimation(_pickerArea);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(int(length.count()));
        fade->setEasingCurve(AppMotionCurves::standard());
        // The effect is the connection's context, so once it is deleted no further value is
        // delivered to it.
        connect(fade, &QVariantAnimation::valueChanged, effect,
                [effect](const QVariant &value) { effect->setOpacity(value.toDouble()); });
        // Clearing the graphics effect also deletes it, as the widget owns it.
        connect(fade, &QVariantAnimation::finished, _pickerArea, [this] { _pickerArea->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Deletes the old picker immediately rather than later, so it must not be called from a handler of
// one of the drums or fields. The new one starts from _selected.
void AppTimePickerSurface::buildPicker()
{
    QLayout *layout = _pickerArea->layout();
    // takeAt() hands over the layout item but not its widget, so both are deleted here.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
    // Null pointers tell the other methods which picker is present: a field means desktop, a drum
    // means compact. Each pair is set together, so testing the hour's pointer covers the minute's
    // too.
    _hourField = nullptr;
    _minuteField = nullptr;
    _hourWheel = nullptr;
    _minuteWheel = nullptr;
    auto *row = new QWidget(_pickerArea);
    // Keeps the hour to the left of the minute even when the interface runs right to left.
    row->setLayoutDirection(Qt::LeftToRight);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(10);
    rowLayout->addStretch(1);
    auto *colon = new AppText(u":"_s, _desktop ? TypeRole::headlineMedium : TypeRole::displaySmall, row);
    if (_desktop) {
        _hourField = new TimeNumberField(
            u"ساعت"_s, twoDigits(_selected.hour), [this](int d) { stepHour(d); }, [this] { applyDesktopDraft(); }, row);
        _minuteField = new TimeNumberField(
            u"دقیقه"_s, twoDigits(_selected.minute), [this](int d) { stepMinute(d); }, [this] { applyDesktopDraft(); },
            row);
        _hourField->setObjectName(u"hourField"_s);
        _minuteField->setObjectName(u"minuteField"_s);
        rowLayout->addWidget(_hourField);
        rowLayout->addWidget(colon, 0, Qt::AlignBottom);
        rowLayout->addWidget(_minuteField);
    } else {
        auto wheelColumn = [row](TimeWheel *wheel, const QString &caption) {
            auto *box = new QWidget(row);
            auto *boxLayout = new QVBoxLayout(box);
            boxLayout->setContentsMargins(0, 0, 0, 0);
            boxLayout->setSpacing(4);
            boxLayout->addWidget(wheel);
            auto *text = new AppText(caption, TypeRole::labelLarge, box);
            text->setMuted(true);
            text->setAlignment(Qt::AlignHCenter);
            text->setLayoutDirection(Qt::RightToLeft);
            boxLayout->addWidget(text);
            return box;
        };
        // Created without a parent; adding the drum to the box layout in wheelColumn gives it one.
        // The callback reads the other half of the time when it runs, so it combines with the
        // latest choice.
        _hourWheel = new TimeWheel(u"ساعت"_s, 24, _selected.hour, [this](int hour) {
            setTime({hour, _selected.minute});
        });
        _minuteWheel = new TimeWheel(u"دقیقه"_s, 60, _selected.minute, [this](int minute) {
            setTime({_selected.hour, minute});
        });
        rowLayout->addWidget(wheelColumn(_hourWheel, u"ساعت"_s));
        rowLayout->addWidget(colon, 0, Qt::AlignVCenter);
        rowLayout->addWidget(wheelColumn(_minuteWheel, u"دقیقه"_s));
    }
    rowLayout->addStretch(1);
    layout->addWidget(row);
    if (_desktop) {
        auto *hint = new AppText(
            u"می‌تونی عدد رو تایپ کنی یا با کلیدهای ↑ و ↓ و اسکرول ماوس تغییرش بدی."_s,
            TypeRole::bodySmall, _pickerArea);
        hint->setMuted(true);
        hint->setAlignment(Qt::AlignHCenter);
        layout->addWidget(hint);
    }
}

// Does no range check: callers pass an hour of 0 to 23 and a minute of 0 to 59. Both fields are
// rewritten, so half-typed text gives way to the new time.
void AppTimePickerSurface::setTime(TimeOfDay time)
{
    if (time == _selected)
        return;
    _selected = time;
    _draftValid = true;
    if (_hourField) {
        _hourField->lineEdit()->setText(twoDigits(time.hour));
        _minuteField->lineEdit()->setText(twoDigits(time.minute));
    }
    refresh();
}

// Wraps within the day and keeps the minute. From 0 with delta -1 the sum is 0 - 1 + 24 = 23;
// adding 24 keeps the remainder from going negative.
void AppTimePickerSurface::stepHour(int delta)
{
    setTime({(_selected.hour + delta % 24 + 24) % 24, _selected.minute});
}

// Counts in minutes of the day, so the hour follows: 07:59 plus 1 is 480, or 08:00, and 00:00
// minus 1 becomes 1439, or 23:59. The minute drum, by contrast, stops at 0 and 59.
void AppTimePickerSurface::stepMinute(int delta)
{
    const int n = ((_selected.hour * 60 + _selected.minute + delta) % 1440 + 1440) % 1440;
    setTime({n / 60, n % 60});
}

void AppTimePickerSurface::quickPick(int minute)
{
    setTime({_selected.hour, minute});
    // setTime() returns before refresh() when this minute is already chosen; this line still puts
    // the drum on it.
    if (_minuteWheel)
        _minuteWheel->setValue(minute);
}

// Takes the typed text only when both numbers are in range: "7" and "5" give 07:05, while "24" or
// an empty field makes the draft invalid. The last good time then stays in _selected and in the
// read-out. The fields are not reformatted, so the digits do not change under the cursor.
void AppTimePickerSurface::applyDesktopDraft()
{
    if (!_hourField)
        return;
    const std::optional<int> hour = readNumber(_hourField->lineEdit()->text());
    const std::optional<int> minute = readNumber(_minuteField->lineEdit()->text());
    if (hour && *hour >= 0 && *hour <= 23 && minute && *minute >= 0 && *minute <= 59) {
        _selected = {*hour, *minute};
        _draftValid = true;
    } else {
        _draftValid = false;
    }
    refresh();
}

void AppTimePickerSurface::confirm()
{
    // Return comes here without passing through the button, so a disabled button alone would not
    // hold back an invalid draft.
    if (!_draftValid)
        return;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(_selected);
}

void AppTimePickerSurface::refresh()
{
    _readout->setText(AppTimePicker::format(_selected));
    _readout->setAccessibleName(u"ساعت انتخاب‌شده "_s + AppTimePicker::format(_selected));
    _confirm->setEnabled(_draftValid);
    _error->setVisible(!_draftValid);
    // At most one name matches; with minute 20 there is no quick20, so no chip is highlighted.
    for (AppSelectionChip *chip : std::as_const(_chips))
        chip->setSelected(chip->objectName() == u"quick%1"_s.arg(_selected.minute));
    if (_hourWheel) {
        _hourWheel->setValue(_selected.hour);
        _minuteWheel->setValue(_selected.minute);
    }
}

void AppTimePickerSurface::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        QWidget *focused = window()->focusWidget();
        // Reads the fields once more, so that what gets confirmed is the text now in them, or
        // nothing if it is out of range.
        if (_hourField && (focused == _hourField->lineEdit() || focused == _minuteField->lineEdit()))
            applyDesktopDraft();
        confirm();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppTimePickerSurface::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The builder in AppTimePicker::show() creates the surface without a parent, so the window
    // class read in the constructor may not match the window it ends up in.
    refreshLayout();
    // Takes the focus so that Return works straight away, but leaves it alone if a child, such as
    // a number field, already has it.
    if (_desktop && !hasFocus() && !isAncestorOf(window()->focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<TimeOfDay>> AppTimePicker::show(QWidget *context, TimeOfDay initial, QString title,
                                                          std::optional<QString> subtitle)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 560;
    options.maxHeight = 700;
    options.barrierLabel = u"بستن انتخاب ساعت"_s;
    // Title, subtitle and starting time are captured by copy, so the builder does not depend on
    // the coroutine's own parameters when it runs.
    std::function<QWidget *()> builder = [initial, title, subtitle] {
        return new AppTimePickerSurface(initial, title, subtitle);
    };
    co_return co_await showAdaptiveQuickSurface<TimeOfDay>(context, std::move(builder), std::move(options));
}

QString AppTimePicker::format(TimeOfDay time)
{
    return twoDigits(time.hour) + u':' + twoDigits(time.minute);
}

} // namespace vevuvi
