/*
 * Builds the alarm editor's form and keeps it in step with the draft held in the page's fields.
 * The constructor fills those fields from an alarm, a prefill or defaults, then builds the
 * widgets, and render() writes the fields into them. A control's handler changes its field and,
 * where something else on the page depends on it, calls render() again. The name is the exception,
 * as its text lives in the input itself. Asynchronous actions such as picking, testing and saving
 * are started from the handlers, which check that the page still exists.
 */
#include "features/alarms/ui/pages/alarm_editor_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/permissions/permission_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_labels.h"
#include "features/alarms/ui/pages/alarm_editor_helpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Used for subtitles. Those whose text depends on the draft are made empty and filled by render().
AppText *mutedText(const QString &text = {})
{
    auto *label = new AppText(text, TypeRole::bodySmall);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

// A card of radius 20 on the low surface colour.
class SectionCard final : public QWidget {
public:
    // The layout is given the card as its parent, so the card owns it; callers add their rows
    // through column().
    SectionCard() : _column(new QVBoxLayout(this))
    {
        _column->setContentsMargins(16, 12, 16, 12);
        _column->setSpacing(10);
    }
    QVBoxLayout *column() const { return _column; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 20, 20);
        // A scheme need not define the low surface colour; the plain surface colour then takes its
        // place.
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
    }

private:
    QVBoxLayout *_column;
};

// A row: an optional icon, a title and a subtitle, and what stands at the end.
QWidget *settingRow(const QString &icon, const QString &title, AppText *subtitle, QList<QWidget *> trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    // Without an icon no space is kept for one, so the texts begin at the row's edge.
    if (!icon.isEmpty())
        layout->addWidget(new AppIconView(icon, 22), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppText(title, TypeRole::titleSmall));
    // A null subtitle leaves the title alone in the row, as the dropdown rows use it.
    if (subtitle)
        texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    for (QWidget *w : trailing)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    return row;
}

// A row that runs `onTap` when clicked.
class TapRow final : public QWidget {
public:
    // Adding the content to the layout makes it a child of the row, which then owns it.
    TapRow(QWidget *content, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Qt passes a release up from a child that ignores it, so a click on the row's labels arrives
    // here. A child that accepts the release keeps it to itself.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (_onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// fromRgba() reads the top byte as alpha, and each colour below starts with FF, so all are opaque.
// 0xFF07181F gives red 7, green 24, blue 31.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// Start, middle and end of the preview's gradient, in that order.
std::array<QColor, 3> themeColours(AlarmVisualTheme theme)
{
    switch (theme) {
    case AlarmVisualTheme::dawn:
        return {argb(0xFF07181F), argb(0xFF0A433D), argb(0xFF0A222B)};
    case AlarmVisualTheme::night:
        return {argb(0xFF0A1024), argb(0xFF202A55), argb(0xFF10162F)};
    case AlarmVisualTheme::mist:
        return {argb(0xFF26363A), argb(0xFF45615D), argb(0xFF1E2B31)};
    case AlarmVisualTheme::focus:
        return {argb(0xFF26152D), argb(0xFF54344F), argb(0xFF1C1526)};
    }
    return {};
}

// The ringing screen's look: 92 high, radius 22, the theme's three colours; a change of theme
// blends over 260 ms.
class ThemePreview final : public QWidget {
public:
    // `_to` is copied from `_from` and the progress starts at 1, so the first paint shows the
    // theme at once, without a blend.
    explicit ThemePreview(AlarmVisualTheme theme) : _from(themeColours(theme)), _to(_from), _theme(theme)
    {
        // Only the height is fixed; the width follows the form.
        setFixedHeight(92);
        _animation.setStartValue(0.0);
        _animation.setEndValue(1.0);
        _animation.setEasingCurve(QEasingCurve::OutCubic);
        // Every animation step stores the progress and asks for a repaint; the colours themselves
        // are worked out while painting.
        QObject::connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _progress = v.toDouble();
            update();
        });
    }
    // render() calls this on each change of the page, so an unchanged theme must return early or a
    // running blend would be restarted by an unrelated edit.
    void setTheme(AlarmVisualTheme theme)
    {
        if (theme == _theme)
            return;
        // Takes the colours now on screen, which lie between two themes if a blend is still
        // running. It must come before `_to` and `_progress` change, or the picture would jump.
        _from = current();
        _to = themeColours(theme);
        _theme = theme;
        // The motion policy may shorten the blend to nothing. The progress then goes straight to 1
        // and the new colours appear with the next paint.
        const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(260));
        _progress = duration.count() == 0 ? 1.0 : 0.0;
        _animation.stop();
        if (duration.count() > 0) {
            _animation.setDuration(int(duration.count()));
            _animation.start();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 22, 22);
        const std::array<QColor, 3> colours = current();
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, colours[0]);
        fill.setColorAt(0.5, colours[1]);
        fill.setColorAt(1, colours[2]);
        painter.fillPath(path, fill);
        // Half of the icon's 28 pixels is taken from the centre, which centres it; it covers
        // heights 16 to 44.
        const QRect iconRect(rect().center().x() - 14, 16, 28, 28);
        AppIcons::paint(painter, QRectF(iconRect), u"alarm_rounded"_s, Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The text is centred in the band from 40 to 84 of the 92 pixels, which puts it under the
        // icon. It names the new theme at once, while the colours are still blending.
        painter.drawText(rect().adjusted(0, 40, 0, -8), Qt::AlignCenter, u"نمای زنگ · "_s + AlarmLabels::theme(_theme));
    }

private:
    // The colours at the present progress, mixed channel by channel with fractions cut off: red
    // going from 7 to 10 is 8 at the halfway point. Progress 0 gives `_from` and 1 gives `_to`
    // exactly.
    std::array<QColor, 3> current() const
    {
        std::array<QColor, 3> out;
        for (int i = 0; i < 3; ++i) {
            const auto mix = [&](int a, int b) { return int(a + (b - a) * _progress); };
            out[i] = QColor(mix(_from[i].red(), _to[i].red()), mix(_from[i].green(), _to[i].green()),
                            mix(_from[i].blue(), _to[i].blue()));
        }
        return out;
    }

    // Must stay declared before `_to`, because members are initialised in this order and `_to`
    // copies it.
    std::array<QColor, 3> _from;
    std::array<QColor, 3> _to;
    AlarmVisualTheme _theme;
    double _progress = 1.0;
    QVariantAnimation _animation;
};

QString kindIcon(AlarmKind kind)
{
    switch (kind) {
    case AlarmKind::wakeUp:
        return u"wb_sunny_rounded"_s;
    case AlarmKind::reminder:
        return u"notifications_active_rounded"_s;
    case AlarmKind::focus:
        return u"center_focus_strong_rounded"_s;
    case AlarmKind::personal:
        return u"alarm_rounded"_s;
    }
    return {};
}

// The range is set before the value because Qt limits a value to the range in force: 25 on a
// slider from 1 to 20 becomes 20. Callers connect their handlers afterwards, so making a slider
// writes nothing back to the page.
QSlider *slider(int low, int high, int value)
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// A titled slider with its value label at the end.
QWidget *sliderRow(const QString &title, QSlider *s, AppText *value)
{
    // The title takes the free width, which pushes the value label to the far end above the
    // slider.
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->addWidget(new AppText(title, TypeRole::bodyMedium), 1);
    header->addWidget(value);
    column->addLayout(header);
    column->addWidget(s);
    return row;
}

} // namespace

// Fills the draft first, since buildBody() already reads some of it for the sliders, the dropdowns
// and the parts that can be hidden. The name is set once its input exists, and render() comes
// last. `_editing` reads `_inputs`, so that member has to be declared before it.
AlarmEditorPage::AlarmEditorPage(Inputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _editing(_inputs.alarm.has_value())
{
    setObjectName(u"alarmEditorPage"_s);
    const DateTime now = _inputs.cubit ? _inputs.cubit->now() : DateTime::now();
    // Five minutes ahead, so that a new alarm starts at a time still to come. At 23:57 this is
    // 00:02 on the next day, and `referenceDay` moves to that day too.
    const DateTime soon = now.add(std::chrono::seconds(300)).toLocal();
    const DateTime referenceDay = alarm_editor_helpers::dayOf(soon);
    _soundLabel = AlarmEntry::defaultSoundLabel();
    if (_inputs.alarm) {
        const AlarmEntry &a = *_inputs.alarm;
        _hour = a.hour;
        _minute = a.minute;
        _repeatMode = a.repeatMode;
        // A date before the reference day is dropped and the field stays empty: an alarm dated 3
        // March and opened on 5 March shows no date.
        if (a.date && !alarm_editor_helpers::dayOf(*a.date).isBefore(referenceDay))
            _date = alarm_editor_helpers::dayOf(*a.date);
        _weekdays = a.weekdays;
        _monthlyDays = a.monthlyDays;
        _soundUri = a.soundUri;
        // An alarm stored without a sound name shows the default one instead of an empty line.
        _soundLabel = a.soundLabel.isEmpty() ? AlarmEntry::defaultSoundLabel() : a.soundLabel;
        _vibrate = a.vibrate;
        _gradualVolume = a.gradualVolume;
        _snoozeMinutes = a.snoozeMinutes;
        _maxSnoozes = a.maxSnoozes;
        _missions = a.missions;
        _hardWake = a.hardWake;
        _wakeVerification = a.wakeVerification;
        _wakeVerificationMinutes = a.wakeVerificationMinutes;
        _volumeButtonBehavior = a.volumeButtonBehavior;
        _vibrationPattern = a.vibrationPattern;
        _gradualVolumeSeconds = a.gradualVolumeSeconds;
        _alarmKind = a.alarmKind;
        _visualTheme = a.visualTheme;
    } else {
        _hour = soon.hour();
        _minute = soon.minute();
        // Saturday to Wednesday, in the numbering of the weekday chips, where Monday is 1 and
        // Sunday is 7. They take effect only if the user chooses weekly.
        _weekdays = {6, 7, 1, 2, 3};
        try {
            // The day of the Persian month, to match the month chips. If the conversion throws,
            // the first of the month is used, so the set is never left empty here.
            _monthlyDays = {PersianDateConverter::fromGregorian(soon).day()};
        } catch (const std::exception &) {
            _monthlyDays = {1};
        }
        // A prefill is used only for a new alarm; its values replace the defaults of the page.
        if (_inputs.prefill) {
            _repeatMode = _inputs.prefill->repeatMode;
            _alarmKind = _inputs.prefill->kind;
            _visualTheme = _inputs.prefill->theme;
        }
    }

    DesktopFormScaffoldOptions options;
    options.subtitle = u"زمان، تکرار و رفتار زنگ را تنظیم کن."_s;
    options.maxWidth = 720;
    // buildBody() runs while this argument is evaluated, so every field it reads must be set by
    // now.
    auto *scaffold = new DesktopFormScaffold(_editing ? u"ویرایش آلارم"_s : u"آلارم جدید"_s, buildBody(), options);
    _scaffold = scaffold;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    // A new alarm without a prefill keeps an empty name and shows the kind's label as a hint.
    if (_inputs.alarm)
        _name->setText(_inputs.alarm->label);
    else if (_inputs.prefill)
        _name->setText(_inputs.prefill->label);
    // The chips were built unselected and many labels empty; this first pass gives them their
    // values.
    render();
}

AlarmEditorPage::~AlarmEditorPage() = default;

AppText *AlarmEditorPage::titleText() const
{
    // The cast holds because the constructor stores a DesktopFormScaffold in this pointer.
    return static_cast<DesktopFormScaffold *>(_scaffold)->titleText();
}

// Adds the repeat chips and one part for each mode that needs more input; daily needs none. All
// parts are built once and stay in the column, and render() shows the one that fits.
void AlarmEditorPage::addRepeatSection(QVBoxLayout *column)
{
    // The handlers hold this guarded pointer rather than `this` alone, so one that runs after the
    // page is gone does nothing.
    const QPointer<AlarmEditorPage> self(this);
    // 5. Repeat and its part.
    auto *repeats = new WrappingRow(8);
    repeats->setPackedAtStart(true);
    for (AlarmRepeatMode mode :
         {AlarmRepeatMode::once, AlarmRepeatMode::daily, AlarmRepeatMode::weekly, AlarmRepeatMode::monthly}) {
        // The handler ignores the chip's own state. A tap on the chosen mode leaves it chosen,
        // since render() selects by `_repeatMode`.
        auto *chip = new AppSelectionChip(AlarmLabels::repeatMode(mode), false, [self, mode](bool) {
            if (self)
                self->setRepeatMode(mode);
        });
        // render() turns a chip's position into the mode, so this order must match the enum's
        // values from 0 to 3.
        _repeatChips.append(chip);
        repeats->addWidget(chip);
    }
    column->addWidget(repeats);

    _dateSubtitle = mutedText();
    // One button with two uses: it removes a chosen date, or opens the calendar when there is
    // none. render() changes its icon to fit.
    _dateAction = new AppIconButton(u"add_rounded"_s, QString(), [self] {
        if (!self)
            return;
        if (self->_date)
            self->setOneShotDate(std::nullopt);
        else
            spawnReported(self->pickDate());
    });
    // Unlike the button at its end, the row opens the calendar even when a date is set, which is
    // how a date is changed.
    _onceRow =
        new TapRow(settingRow(u"calendar_month_rounded"_s, u"تاریخ مشخص"_s, _dateSubtitle, {_dateAction}), [self] {
            if (self)
                spawnReported(self->pickDate());
        });
    column->addWidget(_onceRow);

    _weeklyPart = new QWidget;
    auto *weekly = new QVBoxLayout(_weeklyPart);
    weekly->setContentsMargins(0, 0, 0, 0);
    weekly->addWidget(new AppText(u"روزهای تکرار"_s, TypeRole::titleSmall));
    auto *weekRow = new WrappingRow(6);
    weekRow->setPackedAtStart(true);
    // The week in display order, Saturday first, while the numbers keep Monday as 1 and Sunday as
    // 7.
    static const std::pair<int, const char16_t *> weekOrder[] = {{6, u"ش"}, {7, u"ی"}, {1, u"د"}, {2, u"س"},
                                                                 {3, u"چ"}, {4, u"پ"}, {5, u"ج"}};
    for (const auto &[day, letter] : weekOrder) {
        const int d = day;
        // Several days can be on together, so here the chip's new state does count. The last day
        // may be switched off; save() then refuses the empty set.
        auto *chip = new AppSelectionChip(QString::fromUtf16(letter), false, [self, d](bool on) {
            if (!self)
                return;
            if (on)
                self->_weekdays.insert(d);
            else
                self->_weekdays.erase(d);
            self->render();
        });
        // render() reads the day from this property, so the chips' order need not follow the
        // numbering.
        chip->setProperty("weekday", d);
        _weekdayChips.append(chip);
        weekRow->addWidget(chip);
    }
    weekly->addWidget(weekRow);
    column->addWidget(_weeklyPart);

    _monthlyPart = new QWidget;
    auto *monthly = new QVBoxLayout(_monthlyPart);
    monthly->setContentsMargins(0, 0, 0, 0);
    monthly->addWidget(new AppText(u"روزهای ماه شمسی"_s, TypeRole::titleSmall));
    monthly->addWidget(mutedText(
        u"اگر ماه کوتاه‌تر باشد، روز انتخابی به آخر همان ماه منتقل می‌شود."_s));
    auto *grid = new WrappingRow(6);
    grid->setPackedAtStart(true);
    // One chip for each possible day of a Persian month. Day 1 is at index 0, and render() relies
    // on this shift.
    for (int day = 1; day <= 31; ++day) {
        auto *chip = new AppSelectionChip(AlarmLabels::persianNumber(day), false, [self, day](bool on) {
            if (!self)
                return;
            if (on)
                self->_monthlyDays.insert(day);
            else
                self->_monthlyDays.erase(day);
            self->render();
        });
        _dayChips.append(chip);
        grid->addWidget(chip);
    }
    monthly->addWidget(grid);
    column->addWidget(_monthlyPart);
}

// Adds the sound row and the switches for vibration and rising volume. The details of those two,
// the pattern and the length of the rise, stand in the wake section.
void AlarmEditorPage::addSoundSection(QVBoxLayout *column)
{
    const QPointer<AlarmEditorPage> self(this);
    // 6. Sound.
    auto *sound = new SectionCard;
    _soundSubtitle = mutedText();
    // mutedText() turns wrapping on; a sound's name is kept to a single line instead.
    _soundSubtitle->setWordWrap(false);
    _soundSubtitle->setMaxLines(1);
    sound->column()->addWidget(new TapRow(settingRow(u"music_note_rounded"_s, u"صدای آلارم"_s, _soundSubtitle,
                                                     {new AppDirectionalIcon(AppDirectionalIconKind::disclosure)}),
                                          [self] {
                                              if (self)
                                                  spawnReported(self->pickSound());
                                          }));
    _vibrateSwitch = new AppSwitch;
    // render() calls setChecked(), which emits toggled again when the state changes. Comparing
    // with the field stops that echo: a user's tap differs and is stored, while a change made by
    // render() already matches. The other switches on the page work the same way.
    connect(_vibrateSwitch, &QAbstractButton::toggled, this, [self](bool on) {
        if (self && self->_vibrate != on) {
            self->_vibrate = on;
            self->render();
        }
    });
    sound->column()->addWidget(
        settingRow({}, u"لرزش"_s, mutedText(u"هم‌زمان با صدای آلارم"_s), {_vibrateSwitch}));
    _gradualSwitch = new AppSwitch;
    _gradualSubtitle = mutedText();
    connect(_gradualSwitch, &QAbstractButton::toggled, this, [self](bool on) {
        if (self && self->_gradualVolume != on) {
            self->_gradualVolume = on;
            self->render();
        }
    });
    sound->column()->addWidget(settingRow({}, u"افزایش تدریجی صدا"_s, _gradualSubtitle, {_gradualSwitch}));
    column->addWidget(sound);
}

// Adds the snooze length and the largest number of snoozes. Hard wake hides both sliders, but
// their values stay in the draft.
void AlarmEditorPage::addSnoozeSection(QVBoxLayout *column)
{
    const QPointer<AlarmEditorPage> self(this);
    // 7. Snooze.
    auto *snooze = new SectionCard;
    _snoozeSubtitle = mutedText();
    snooze->column()->addWidget(settingRow(u"snooze_rounded"_s, u"چرت"_s, _snoozeSubtitle, {}));
    // From 1 to 20 minutes. The field is the source and the slider is set from it only here;
    // render() updates just the label beside it.
    _snoozeSlider = slider(1, 20, _snoozeMinutes);
    _snoozeValue = new AppText(QString(), TypeRole::labelLarge);
    connect(_snoozeSlider, &QSlider::valueChanged, this, [self](int v) {
        if (self) {
            self->_snoozeMinutes = v;
            self->render();
        }
    });
    // The range begins at 0, so an alarm can be set to allow no snooze.
    _maxSnoozeSlider = slider(0, 5, _maxSnoozes);
    _maxSnoozeValue = new AppText(QString(), TypeRole::labelLarge);
    connect(_maxSnoozeSlider, &QSlider::valueChanged, this, [self](int v) {
        if (self) {
            self->_maxSnoozes = v;
            self->render();
        }
    });
    auto *sliders = new QWidget;
    auto *sliderColumn = new QVBoxLayout(sliders);
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    sliderColumn->addWidget(sliderRow(u"مدت چرت"_s, _snoozeSlider, _snoozeValue));
    sliderColumn->addWidget(sliderRow(u"حداکثر دفعات چرت"_s, _maxSnoozeSlider, _maxSnoozeValue));
    // Starts in the state that the first render() will ask for.
    _snoozeSliders = new AppMotionPresence(!_hardWake, sliders);
    snooze->column()->addWidget(_snoozeSliders);
    column->addWidget(snooze);
}

// Adds how the alarm rings and what it takes to stop it: the vibration pattern, the length of the
// volume rise, the volume buttons, the missions, hard wake and the later check. Rows that depend
// on a switch sit in a presence widget, which render() shows or hides.
void AlarmEditorPage::addWakeSection(QVBoxLayout *column)
{
    const QPointer<AlarmEditorPage> self(this);
    // 8. Wake.
    auto *wake = new SectionCard;
    // The handler stores the pattern without calling render(), because no other text or row on the
    // page depends on it. The dropdown for the volume buttons does the same.
    auto *vibration = new AppDropdown<AlarmVibrationPattern>(
        {AlarmVibrationPattern::gentle, AlarmVibrationPattern::standard, AlarmVibrationPattern::strong},
        [](const AlarmVibrationPattern &p) { return AlarmLabels::vibration(p); }, _vibrationPattern,
        [self](const AlarmVibrationPattern &p) {
            if (self)
                self->_vibrationPattern = p;
        });
    // Follows the vibration switch of the sound section; turning it off hides the row but keeps
    // the chosen pattern.
    _vibrationRow = new AppMotionPresence(_vibrate, settingRow({}, u"الگوی لرزش"_s, nullptr, {vibration}));
    wake->column()->addWidget(_vibrationRow);
    _gradualSlider = slider(15, 60, _gradualVolumeSeconds);
    // The steps make keys and page clicks move by 15, but a drag can still stop in between, so the
    // handler rounds.
    _gradualSlider->setSingleStep(15);
    _gradualSlider->setPageStep(15);
    _gradualSlider->setTickInterval(15);
    _gradualValue = new AppText(QString(), TypeRole::labelLarge);
    // Rounds to the nearest quarter of a minute: 22 gives one step, 15 seconds, and 38 gives three
    // steps, 45 seconds. The label shows the rounded value.
    connect(_gradualSlider, &QSlider::valueChanged, this, [self](int v) {
        if (!self)
            return;
        // Only 15, 30, 45 or 60 is kept.
        const int steps = std::clamp(int(std::lround(v / 15.0)), 1, 4);
        self->_gradualVolumeSeconds = 15 * steps;
        self->render();
    });
    _gradualRow =
        new AppMotionPresence(_gradualVolume, sliderRow(u"مدت افزایش تدریجی صدا"_s, _gradualSlider, _gradualValue));
    wake->column()->addWidget(_gradualRow);
    auto *volume = new AppDropdown<AlarmVolumeButtonBehavior>(
        {AlarmVolumeButtonBehavior::ignore, AlarmVolumeButtonBehavior::snooze},
        [](const AlarmVolumeButtonBehavior &b) { return AlarmLabels::volumeButton(b); }, _volumeButtonBehavior,
        [self](const AlarmVolumeButtonBehavior &b) {
            if (self)
                self->_volumeButtonBehavior = b;
        });
    wake->column()->addWidget(settingRow({}, u"دکمه‌های صدا هنگام زنگ"_s, nullptr, {volume}));
    _missionsSubtitle = mutedText();
    // render() hides this button once the list is full; addMission() checks the limit itself as
    // well.
    _addMission = new AppIconButton(u"add_circle_outline_rounded"_s, u"افزودن ماموریت"_s, [self] {
        if (self)
            spawnReported(self->addMission());
    });
    _addMission->setObjectName(u"alarmEditorAddMission"_s);
    wake->column()->addWidget(settingRow(u"task_alt_rounded"_s, u"ماموریت‌های بیدارباش"_s,
                                         _missionsSubtitle, {_addMission}));
    // Starts empty; the first render() puts the tiles in.
    _missionBox = new AppMotionSize(nullptr, Qt::AlignTop | Qt::AlignLeading);
    wake->column()->addWidget(_missionBox);
    _hardWakeSwitch = new AppSwitch;
    _hardWakeSubtitle = mutedText();
    connect(_hardWakeSwitch, &QAbstractButton::toggled, this, [self](bool on) {
        if (self && self->_hardWake != on) {
            self->_hardWake = on;
            self->render();
        }
    });
    wake->column()->addWidget(settingRow({}, u"بیدارباش سخت"_s, _hardWakeSubtitle, {_hardWakeSwitch}));
    _verifySwitch = new AppSwitch;
    _verifySubtitle = mutedText();
    connect(_verifySwitch, &QAbstractButton::toggled, this, [self](bool on) {
        if (self && self->_wakeVerification != on) {
            self->_wakeVerification = on;
            self->render();
        }
    });
    wake->column()->addWidget(settingRow({}, u"تأیید بیداری"_s, _verifySubtitle, {_verifySwitch}));
    // From 1 to 30 minutes. The value appears both beside the slider and in the switch's subtitle,
    // so a move needs a full render().
    _verifySlider = slider(1, 30, _wakeVerificationMinutes);
    _verifyValue = new AppText(QString(), TypeRole::labelLarge);
    connect(_verifySlider, &QSlider::valueChanged, this, [self](int v) {
        if (self) {
            self->_wakeVerificationMinutes = v;
            self->render();
        }
    });
    auto *verifyRow = new QWidget;
    auto *verifyLayout = new QHBoxLayout(verifyRow);
    verifyLayout->setContentsMargins(0, 0, 0, 0);
    verifyLayout->addWidget(_verifySlider, 1);
    verifyLayout->addWidget(_verifyValue);
    _verifySliderRow = new AppMotionPresence(_wakeVerification, verifyRow);
    wake->column()->addWidget(_verifySliderRow);
    column->addWidget(wake);
}

// Creates the form from top to bottom and keeps pointers to the widgets that render() updates. It
// puts in no draft text and selects no chip; that is left to render(). Everything that render()
// touches must be created here or in the four section methods.
QWidget *AlarmEditorPage::buildBody()
{
    const QPointer<AlarmEditorPage> self(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // 1. Time, left to right.
    _timeText = appBoldText(QString(), TypeRole::displayMedium);
    _timeText->setObjectName(u"alarmEditorTime"_s);
    _timeText->setLayoutDirection(Qt::LeftToRight);
    _timeText->setAlignment(Qt::AlignHCenter);
    _timeText->setColor(schemeOf(this).primary);
    // The time itself is the control: a tap on it opens the picker.
    column->addWidget(new TapRow(_timeText, [self] {
        if (self)
            spawnReported(self->pickTime());
    }));

    // 2. Name.
    _name = new AppTextField;
    // The input holds the name and render() leaves its text alone, so a redraw cannot overwrite
    // what is being typed. draftAlarm() reads it when needed.
    _name->setObjectName(u"alarmEditorName"_s);
    _name->setLabel(u"نام آلارم"_s);
    _name->setPrefixIcon(u"edit_rounded"_s);
    column->addWidget(_name);

    // 3. Kind.
    column->addWidget(appBoldText(u"نوع آلارم"_s, TypeRole::titleSmall));
    auto *kinds = new WrappingRow(8);
    kinds->setPackedAtStart(true);
    for (AlarmKind kind : {AlarmKind::wakeUp, AlarmKind::reminder, AlarmKind::focus, AlarmKind::personal}) {
        // A tap replaces the kind, so one chip at a time is selected. The name's hint follows the
        // kind through render().
        auto *chip = new AppSelectionChip(AlarmLabels::kind(kind), false, [self, kind](bool) {
            if (!self)
                return;
            self->_alarmKind = kind;
            self->render();
        });
        chip->setIconName(kindIcon(kind));
        _kindChips.append(chip);
        kinds->addWidget(chip);
    }
    column->addWidget(kinds);

    // 4. Theme.
    auto *preview = new ThemePreview(_visualTheme);
    // Kept under a general widget type; render() casts it back, so nothing but a ThemePreview may
    // be stored here.
    _themePreview = preview;
    column->addWidget(preview);
    auto *themes = new WrappingRow(8);
    themes->setPackedAtStart(true);
    for (AlarmVisualTheme theme :
         {AlarmVisualTheme::dawn, AlarmVisualTheme::night, AlarmVisualTheme::mist, AlarmVisualTheme::focus}) {
        auto *chip = new AppSelectionChip(AlarmLabels::theme(theme), false, [self, theme](bool) {
            if (!self)
                return;
            self->_visualTheme = theme;
            self->render();
        });
        // As with the repeat chips, the position must equal the theme's enum value.
        _themeChips.append(chip);
        themes->addWidget(chip);
    }
    column->addWidget(themes);

    // The calls set the order on screen. All four must run before the first render(), which uses
    // widgets from each.
    addRepeatSection(column);
    addSoundSection(column);
    addSnoozeSection(column);
    addWakeSection(column);

    // 9, 10. Test and save.
    _testButton = new SecondaryButton(u"تست همین آلارم"_s, [self] {
        if (self)
            spawnReported(self->testAlarm());
    });
    _testButton->setIconName(u"play_arrow_rounded"_s);
    _testButton->setObjectName(u"alarmEditorTest"_s);
    column->addWidget(_testButton);
    _saveButton = new PrimaryButton(u"ذخیره آلارم"_s, [self] {
        if (self)
            spawnReported(self->save());
    });
    _saveButton->setIconName(u"alarm_add_rounded"_s);
    _saveButton->setObjectName(u"alarmEditorSave"_s);
    column->addWidget(_saveButton);
    return body;
}

// Writes the whole draft into the widgets. It can run at any time after the form is built, and
// repeating it without a change has no visible effect. A handler sets its field before calling it,
// so that the signals set off here find nothing to change.
void AlarmEditorPage::render()
{
    _timeText->setText(AppTimePicker::format(TimeOfDay{_hour, _minute}));
    _name->setHint(AlarmLabels::kind(_alarmKind));
    // The same order as the chips in buildBody(), since they are matched by position.
    const AlarmKind kinds[] = {AlarmKind::wakeUp, AlarmKind::reminder, AlarmKind::focus, AlarmKind::personal};
    for (int i = 0; i < 4; ++i)
        _kindChips[i]->setSelected(kinds[i] == _alarmKind);
    static_cast<ThemePreview *>(_themePreview)->setTheme(_visualTheme);
    // The index is turned straight into the theme, so a new or moved enum value needs the chips'
    // order changed with it.
    for (int i = 0; i < 4; ++i)
        _themeChips[i]->setSelected(AlarmVisualTheme(i) == _visualTheme);
    for (int i = 0; i < 4; ++i)
        _repeatChips[i]->setSelected(AlarmRepeatMode(i) == _repeatMode);

    // A part that is hidden keeps its values; draftAlarm() leaves out those that do not belong to
    // the mode.
    _onceRow->setVisible(_repeatMode == AlarmRepeatMode::once);
    _dateSubtitle->setText(
        _date
            ? DateFormatter::format(*_date, AppDateFormatStyle::weekdayLong)
            : u"اختیاری؛ بدون تاریخ، نزدیک‌ترین نوبت آینده اجرا می‌شود."_s);
    _dateAction->setIconName(_date ? u"close_rounded"_s : u"add_rounded"_s);
    _dateAction->setToolTip(_date ? u"حذف تاریخ"_s : QString());
    _weeklyPart->setVisible(_repeatMode == AlarmRepeatMode::weekly);
    for (AppSelectionChip *chip : std::as_const(_weekdayChips))
        chip->setSelected(_weekdays.contains(chip->property("weekday").toInt()));
    _monthlyPart->setVisible(_repeatMode == AlarmRepeatMode::monthly);
    for (int day = 1; day <= 31; ++day)
        _dayChips[day - 1]->setSelected(_monthlyDays.contains(day));

    _soundSubtitle->setText(_soundLabel);
    // The field already has this value, so the handler's comparison ends the call without another
    // render().
    _vibrateSwitch->setChecked(_vibrate);
    _gradualSwitch->setChecked(_gradualVolume);
    _gradualSubtitle->setText(_gradualVolume
                                  ? u"صدا طی "_s + AlarmLabels::persianNumber(_gradualVolumeSeconds)
                                        + u" ثانیه آرام‌آرام بلند می‌شود."_s
                                  : u"زنگ از ابتدا با صدای کامل پخش می‌شود."_s);

    // Hard wake overrides snoozing, so the text then says so instead of giving numbers that have
    // no effect.
    _snoozeSubtitle->setText(_hardWake
                                 ? u"در حالت بیدارباش سخت، چرت غیرفعال است."_s
                                 : u"هر بار "_s + AlarmLabels::persianNumber(_snoozeMinutes) + u" دقیقه · حداکثر "_s
                                       + AlarmLabels::persianNumber(_maxSnoozes) + u" بار"_s);
    _snoozeValue->setText(AlarmLabels::persianNumber(_snoozeMinutes) + u" دقیقه"_s);
    _maxSnoozeValue->setText(AlarmLabels::persianNumber(_maxSnoozes));
    static_cast<AppMotionPresence *>(_snoozeSliders)->setPresent(!_hardWake);

    static_cast<AppMotionPresence *>(_vibrationRow)->setPresent(_vibrate);
    static_cast<AppMotionPresence *>(_gradualRow)->setPresent(_gradualVolume);
    _gradualValue->setText(AlarmLabels::persianNumber(_gradualVolumeSeconds) + u" ثانیه"_s);

    _missionsSubtitle->setText(_missions.isEmpty()
                                   ? u"اختیاری · برای خاموش کردن آلارم یک کار کوتاه انجام بده."_s
                                   : AlarmLabels::persianNumber(int(_missions.size())) + u" از ۵ ماموریت انتخاب شده"_s);
    // Comes back as soon as a mission is removed.
    _addMission->setVisible(_missions.size() < AlarmEntry::maxMissions);
    // `_missionsShown` is empty until the first pass, so the box gets its content even when there
    // are no missions.
    if (!_missionsShown || *_missionsShown != _missions) {
        // The tiles are built again only when the list changed; the box animates the size.
        _missionsShown = _missions;
        auto *tiles = new QWidget;
        auto *tileColumn = new QVBoxLayout(tiles);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->setSpacing(4);
        const QPointer<AlarmEditorPage> self(this);
        for (int i = 0; i < _missions.size(); ++i) {
            const AlarmMission &mission = _missions.at(i);
            // The captured index stays right because a changed list gets new tiles with new
            // indexes. The bound is still checked in case the list has become shorter in between.
            auto *remove = new AppIconButton(u"close_rounded"_s, u"حذف ماموریت"_s, [self, i] {
                if (self && i < self->_missions.size()) {
                    self->_missions.removeAt(i);
                    self->render();
                }
            });
            auto *subtitle = mutedText(AlarmLabels::missionDescription(mission));
            // The tile opens the mission for editing, while the button at its end removes it.
            auto *tile = new TapRow(settingRow(alarm_editor_helpers::missionIcon(mission.type),
                                               AlarmLabels::missionType(mission.type), subtitle, {remove}),
                                    [self, i] {
                                        if (self)
                                            spawnReported(self->editMission(i));
                                    });
            tile->setObjectName(u"alarmMissionTile"_s);
            tileColumn->addWidget(tile);
        }
        _missionBox->setChild(tiles, u"missions"_s);
    }

    _hardWakeSwitch->setChecked(_hardWake);
    // With missions, completing them is what stops the alarm; without any, the button must be held
    // down.
    _hardWakeSubtitle->setText(
        _missions.isEmpty()
            ? u"چرت خاموش می‌شود و برای قطع زنگ باید دکمه را نگه داری."_s
            : u"تا ماموریت‌ها کامل نشوند، زنگ خاموش نمی‌شود و چرت هم غیرفعال است."_s);
    _verifySwitch->setChecked(_wakeVerification);
    _verifySubtitle->setText(
        AlarmLabels::persianNumber(_wakeVerificationMinutes)
        + u" دقیقه بعد دوباره زنگ می‌زند تا مطمئن شود بیداری."_s);
    _verifyValue->setText(AlarmLabels::persianNumber(_wakeVerificationMinutes) + u" دقیقه"_s);
    static_cast<AppMotionPresence *>(_verifySliderRow)->setPresent(_wakeVerification);

    // While a save is running the draft cannot be tested, and the save button shows the progress
    // in its look and label.
    _testButton->setEnabled(!_saving);
    _saveButton->setLoading(_saving);
    _saveButton->setLabel(_saving ? u"در حال ذخیره…"_s : u"ذخیره آلارم"_s);
}

// Limits each part on its own instead of carrying over: 24:60 becomes 23:59, not 01:00 of the next
// day.
void AlarmEditorPage::setTime(int hour, int minute)
{
    _hour = std::clamp(hour, 0, 23);
    _minute = std::clamp(minute, 0, 59);
    render();
}

// The days and the date of the other modes are kept, so switching from weekly to daily and back
// brings the chosen weekdays back.
void AlarmEditorPage::setRepeatMode(AlarmRepeatMode mode)
{
    _repeatMode = mode;
    render();
}

// Keeps only the local day, since the time comes from `_hour` and `_minute`. No value removes the
// date, and the alarm then takes its nearest coming turn.
void AlarmEditorPage::setOneShotDate(std::optional<DateTime> date)
{
    _date = date ? std::optional<DateTime>(alarm_editor_helpers::dayOf(*date)) : std::nullopt;
    render();
}

// Replaces the whole set. An empty one is accepted here, and save() refuses it in weekly mode.
void AlarmEditorPage::setWeekdays(std::set<int> days)
{
    _weekdays = std::move(days);
    render();
}

// Entries beyond the limit are cut from the end, and render() builds new tiles if the list differs
// from the one shown.
void AlarmEditorPage::setMissions(QList<AlarmMission> missions)
{
    _missions = missions.mid(0, AlarmEntry::maxMissions);
    render();
}

void AlarmEditorPage::showMessage(const QString &text)
{
    // Dismissing goes first; the other way round it could take away the message that was just put
    // up.
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = text, .duration = std::chrono::milliseconds(4000)});
}

} // namespace vevuvi
