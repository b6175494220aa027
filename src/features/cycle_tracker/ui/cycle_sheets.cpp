/*
 * Builds three bottom sheets, each split in two: a plain choice struct holds the values and their
 * rules, and a widget draws them and feeds every user change back into the struct. A static open()
 * places the sheet in an overlay and suspends its caller until the sheet is closed. Two of the
 * sheets hand their result to a callback and then close with true; the past period sheet closes
 * with the range itself, which its open() returns. Saving or submitting first goes through the
 * choice, so values the rules refuse keep the sheet open.
 */
#include "features/cycle_tracker/ui/cycle_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_switch_row.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleTrackingSettingsSheet::title = u"چه چیزهایی را ثبت می‌کنی؟"_s;
const QString PastPeriodChoice::noStartError = u"تاریخ شروع پریود رو انتخاب کن."_s;
const QString PastPeriodChoice::endBeforeStartError = u"پایان نمی‌تونه قبل از شروع باشه."_s;

namespace {

// The label has no parent yet; adding it to a widget's layout gives it its owner, so a caller must
// add it or delete it.
AppText *wrappedText(const QString &text, TypeRole role, bool muted = false)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

// Whatever is not persian maps to gregorian, including a value added to the enum later.
DateCalendarSystem dateCalendar(CycleCalendarSystem calendar)
{
    return calendar == CycleCalendarSystem::persian ? DateCalendarSystem::persian : DateCalendarSystem::gregorian;
}

} // namespace

CycleTrackingFieldChoice::CycleTrackingFieldChoice(const QList<CycleTrackingField> &stored)
{
    // Keeps the first place of each stored field and drops repeats: stored [A, B, A] becomes [A,
    // B], and then [A, B, bleeding] through the step below.
    for (CycleTrackingField field : stored) {
        if (!selected.contains(field))
            selected << field;
    }
    // This runs for an empty stored list too, so the selection holds at least bleeding from the
    // start.
    if (!selected.contains(CycleTrackingField::bleeding))
        selected << CycleTrackingField::bleeding;
}

void CycleTrackingFieldChoice::set(CycleTrackingField field, bool on)
{
    // Both on and off are ignored for bleeding, which keeps what the constructor set up: it stays
    // in the list, once, at its place.
    if (field == CycleTrackingField::bleeding)
        return;
    // Removing before appending means a field switched on twice is still held once. It also moves
    // the field: [bleeding, A, B] with A set on again becomes [bleeding, B, A].
    selected.removeAll(field);
    if (on)
        selected << field;
}

// The choice is built from the settings before any control, since each switch below takes its
// first state from it. Nothing leaves the sheet until save().
CycleTrackingSettingsSheet::CycleTrackingSettingsSheet(const CycleSettings &settings,
                                                       std::function<void(QList<CycleTrackingField>)> onSubmit,
                                                       QWidget *parent)
    : QWidget(parent), _choice(settings.enabledTrackingFields()), _onSubmit(std::move(onSubmit))
{
    setObjectName(u"cycle-tracking-settings-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(wrappedText(
        u"فقط گزینه‌هایی که برایت کاربرد دارند در ثبت روزانه نشان داده می‌شوند."_s,
        TypeRole::bodyMedium, true));
    auto *box = new QFrame;
    box->setObjectName(u"cycle-bleeding-always"_s);
    // The selector by object name limits the background to this frame and keeps it off the labels
    // inside. The colour is written with its alpha (HexArgb); the default form of name() would
    // drop the 10% opacity.
    box->setStyleSheet(u"#cycle-bleeding-always{background:%1;border-radius:12px;}"_s.arg(
        withOpacity(DideroZeduPalette::of(nullptr).danger, 0.10).name(QColor::HexArgb)));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    boxRow->setSpacing(8);
    boxRow->addWidget(new AppIconView(u"water_drop_rounded"_s, 20));
    boxRow->addWidget(
        wrappedText(u"خونریزی همیشه در دسترس است و قابل پنهان‌کردن نیست."_s,
                    TypeRole::bodyMedium),
        1);
    column->addWidget(box);
    // The switches scroll inside their own part of the sheet; heading and save button stay.
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(column->spacing());
    // Starts at 1, so the value 0 gets no switch. That has to be bleeding, which has the fixed box
    // above and whose switch set() would ignore. The cast from the index also needs the enum
    // values to run from 0 without gaps, in the table's order.
    for (std::size_t i = 1; i < enumNameTable(CycleTrackingField{}).size(); ++i) {
        const auto field = CycleTrackingField(i);
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new AppText(CycleLabels::trackingField(field), TypeRole::bodyLarge), 1, Qt::AlignVCenter);
        auto *toggle = new AppSwitch(_choice.selected.contains(field));
        toggle->setObjectName(u"cycle-field-%1"_s.arg(enumName(field)));
        toggle->setAccessibleName(CycleLabels::trackingField(field));
        // Connected after the switch has received its first state, so building the rows never
        // calls set() and the stored order survives until the user changes something.
        connect(toggle, &QAbstractButton::toggled, this, [this, field](bool on) { _choice.set(field, on); });
        rowLayout->addWidget(toggle);
        listColumn->addWidget(row);
    }
    _list = new FittingScrollArea(list);
    _list->setObjectName(u"cycle-tracking-fields"_s);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_list);
    // The local variable hides the method of the same name, even inside its own initializer, so
    // the lambda has to call it through this.
    auto *save =
        new AppButton(AppButtonVariant::primary, u"ذخیره انتخاب‌ها"_s, [this] { this->save(); });
    save->setObjectName(u"cycle-tracking-settings-save"_s);
    save->setIconName(u"check_rounded"_s);
    save->setFullWidth(true);
    column->addWidget(save);
}

// Caps the scrolling part at a share of the host's height: 800 pixels * 0.52 gives 416. It runs on
// show and again after each resize of the watched host.
void CycleTrackingSettingsSheet::fitList()
{
    // Outside an overlay, or while the overlay has no height yet, the window's height is the
    // measure; a height of 0 would otherwise leave no room for the list.
    QWidget *host = OverlayHost::of(this);
    if (!host || host->height() <= 0)
        host = window();
    // The filter follows the host: it is taken off the old one first, so only the current host's
    // resizes count. The watched pointer is a QPointer and reads null once that widget is
    // destroyed, which the check below relies on.
    if (host != _watched) {
        if (_watched)
            _watched->removeEventFilter(this);
        _watched = host;
        _watched->installEventFilter(this);
    }
    const int limit = int(std::floor(host->height() * listHeightFactor));
    // The layout is asked for again only when the limit has changed, so repeated resizes with the
    // same height cost nothing.
    if (limit != _list->maximumContentHeight()) {
        _list->setMaximumContentHeight(limit);
        updateGeometry();
    }
}

// open() creates the sheet without a parent, so its host can't be looked up in the constructor;
// showing is the first point where the sheet has its place.
void CycleTrackingSettingsSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitList();
}

// Only listens: the event is passed on, so the host still handles its own resize.
bool CycleTrackingSettingsSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watched && event->type() == QEvent::Resize)
        fitList();
    return QWidget::eventFilter(watched, event);
}

// The callback runs before the close, so the fields have been handed on by the time the caller of
// open() resumes.
void CycleTrackingSettingsSheet::save()
{
    if (_onSubmit)
        _onSubmit(_choice.selected);
    // Emptied after the first use, so a second press before the sheet is gone does not hand the
    // list over again.
    _onSubmit = {};
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(true));
}

// The close value is dropped, so a caller cannot tell from the task whether the user saved; only a
// call of onSubmit says so. The arguments are taken by value because the coroutine outlives the
// calling expression.
QCoro::Task<void> CycleTrackingSettingsSheet::open(QWidget *context, CycleSettings settings,
                                                   std::function<void(QList<CycleTrackingField>)> onSubmit)
{
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(
        context, title, [settings = std::move(settings), onSubmit = std::move(onSubmit)]() -> QWidget * {
            return new CycleTrackingSettingsSheet(settings, onSubmit);
        });
    co_await std::move(shown);
}

// The last initializer reads the members, not the parameters, which have been moved from; this
// needs start and end to stay declared before endUnknown. A start without an end counts as an
// unknown end, while no dates at all leaves the box unticked.
PastPeriodChoice::PastPeriodChoice(std::optional<DateTime> initialStart, std::optional<DateTime> initialEnd)
    : start(std::move(initialStart)), end(std::move(initialEnd)), endUnknown(start && !end)
{
}

void PastPeriodChoice::pickStart(const DateTime &day)
{
    start = day;
    // With an end on the 5th, picking the 10th as start gives -5 days, so the end becomes the 10th
    // as well. Equal days give 0 and stay as they are.
    if (end && calendarDaysBetween(day, *end) < 0)
        end = day;
    error.reset();
}

// Takes a day before the start too; submit() is where the order is checked. It does not clear
// endUnknown, so while that is set the picked day has no effect on the result.
void PastPeriodChoice::pickEnd(const DateTime &day)
{
    end = day;
    error.reset();
}

// The end is really dropped, not hidden: switching this off again leaves it empty and the user has
// to pick it anew.
void PastPeriodChoice::setEndUnknown(bool on)
{
    endUnknown = on;
    if (on)
        end.reset();
    error.reset();
}

std::optional<PastPeriodRange> PastPeriodChoice::submit()
{
    // An unknown end wins over any end still held, so the range then carries the start alone.
    const std::optional<DateTime> chosenEnd = endUnknown ? std::nullopt : end;
    if (!start) {
        error = noStartError;
        return std::nullopt;
    }
    // Only a negative distance fails, so a period of one day, with start and end equal, is
    // accepted.
    if (chosenEnd && calendarDaysBetween(*start, *chosenEnd) < 0) {
        error = endBeforeStartError;
        return std::nullopt;
    }
    return PastPeriodRange{*start, chosenEnd};
}

// The fields are filled by position: title, description, submit label. All three are strings, so a
// swapped order would still compile.
PastPeriodSheet::Texts PastPeriodSheet::recordTexts()
{
    return {
        u"ثبت پریود قبلی"_s,
        u"اگر فقط روز شروع رو یادت هست هم کافیه. پایان پریود رو می‌تونی الان یا بعداً اضافه کنی."_s,
        u"ثبت پریود قبلی"_s};
}

// The controls are created without values; the refresh() at the end fills them from the choice,
// the same path that later changes take.
PastPeriodSheet::PastPeriodSheet(CycleCalendarSystem calendar, std::optional<DateTime> initialStart,
                                 std::optional<DateTime> initialEnd, Texts texts, DateTime today, QWidget *parent)
    : QWidget(parent), _choice(std::move(initialStart), std::move(initialEnd))
{
    setObjectName(u"cycle-past-period-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(wrappedText(texts.description, TypeRole::bodyMedium, true));
    // The latest day for both pickers comes from the caller's today rather than from the clock.
    const DateTime lastDay = calendarDay(today);
    _startPicker = new DateTimePicker(DateTimePickerMode::date);
    _startPicker->setObjectName(u"cycle-past-start"_s);
    _startPicker->setLabel(u"روز شروع"_s);
    _startPicker->setPlaceholder(u"انتخاب شروع پریود"_s);
    _startPicker->setCalendarSystem(dateCalendar(calendar));
    _startPicker->setLastDate(lastDay);
    // When the picker reports no day, the choice keeps its old start and refresh() writes it back
    // into the picker. A new start may also have moved the end, so both pickers have to be
    // redrawn.
    _startPicker->setOnChanged([this](std::optional<DateTime> day) {
        if (day)
            _choice.pickStart(*day);
        refresh();
    });
    column->addWidget(_startPicker);
    _endPicker = new DateTimePicker(DateTimePickerMode::date);
    _endPicker->setObjectName(u"cycle-past-end"_s);
    _endPicker->setLabel(u"روز پایان (اختیاری)"_s);
    _endPicker->setPlaceholder(u"اگر یادت هست انتخاب کن"_s);
    _endPicker->setCalendarSystem(dateCalendar(calendar));
    _endPicker->setLastDate(lastDay);
    _endPicker->setOnChanged([this](std::optional<DateTime> day) {
        if (day)
            _choice.pickEnd(*day);
        refresh();
    });
    column->addWidget(_endPicker);
    _unknown = new QCheckBox(u"پایانش رو یادم نیست"_s);
    _unknown->setObjectName(u"cycle-past-end-unknown"_s);
    connect(_unknown, &QCheckBox::toggled, this, [this](bool on) {
        _choice.setEndUnknown(on);
        refresh();
    });
    column->addWidget(_unknown);
    column->addWidget(wrappedText(
        u"فقط تاریخ شروع ذخیره می‌شه و پایان پریود حدس زده نمی‌شه."_s,
        TypeRole::bodySmall, true));
    _error = wrappedText({}, TypeRole::bodyMedium);
    _error->setObjectName(u"cycle-past-error"_s);
    _error->setColor(schemeOf(this).error);
    column->addWidget(_error);
    auto *submitButton = new AppButton(AppButtonVariant::primary, texts.submitLabel, [this] { submit(); });
    submitButton->setObjectName(u"cycle-past-submit"_s);
    submitButton->setIconName(u"check_rounded"_s);
    submitButton->setFullWidth(true);
    column->addWidget(submitButton);
    refresh();
}

// Values flow one way here, from the choice to the controls. Each handler changes the choice first
// and then calls this, so the screen cannot keep a value the choice did not take.
void PastPeriodSheet::refresh()
{
    _startPicker->setValue(_choice.start);
    _endPicker->setValue(_choice.end);
    // Bounds the end picker by the chosen start, so this has to be repeated whenever the start
    // changes.
    _endPicker->setFirstDate(_choice.start);
    // Disabled, the picker draws itself faded. No opacity effect: inside the dialog's own
    // effects it would draw the field away from its place.
    _endPicker->setEnabled(!_choice.endUnknown);
    // Without the blocker, setChecked() would emit toggled and run the handler, which clears the
    // error and calls refresh() from within itself.
    const QSignalBlocker quiet(_unknown);
    _unknown->setChecked(_choice.endUnknown);
    _error->setText(_choice.error.value_or(QString()));
    _error->setVisible(_choice.error.has_value());
}

std::optional<PastPeriodRange> PastPeriodSheet::submit()
{
    std::optional<PastPeriodRange> range = _choice.submit();
    // Runs for both outcomes, as this is what brings a new error onto the screen; on failure the
    // sheet then stays open.
    refresh();
    if (range) {
        // The value given to close() is what open() returns as its range. Outside an overlay there
        // is nothing to close and only the return value carries it.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(*range));
    }
    return range;
}

QCoro::Task<std::optional<PastPeriodRange>> PastPeriodSheet::open(QWidget *context, CycleCalendarSystem calendar,
                                                                  std::optional<DateTime> initialStart,
                                                                  std::optional<DateTime> initialEnd, Texts texts,
                                                                  DateTime today)
{
    const QString heading = texts.title;
    QCoro::Task<std::optional<PastPeriodRange>> shown =
        BottomSheetContainer::show<PastPeriodRange>(context, heading, [=]() -> QWidget * {
            return new PastPeriodSheet(calendar, initialStart, initialEnd, texts, today);
        });
    co_return co_await std::move(shown);
}

// The text names the bounds 1 and 365 that validLength() checks; change them together.
const QString CyclePredictionChoice::lengthError = u"یک عدد بین ۱ تا ۳۶۵ وارد کن یا خالی بگذار."_s;
const QString CyclePredictionSettingsSheet::title = u"پیش‌بینی پریود"_s;

CyclePredictionChoice::CyclePredictionChoice(const CycleSettings &settings, std::optional<int> typicalLength,
                                             const DateTime &now)
    : predictions(settings.showPredictions()),
      suppressed(settings.suppressesPregnancyLikelihoodOn(now)),
      length(typicalLength ? StringX::persianNumber(*typicalLength) : QString())
{
    // Set in the body because fertile is declared before suppressed: in the initializer list it
    // would read suppressed before that has its value.
    fertile = settings.showEstimatedFertileWindow() && !suppressed;
}

// Switching predictions off and on again does not bring the fertile value back; it stays false
// until it is set again.
void CyclePredictionChoice::setPredictions(bool on)
{
    predictions = on;
    if (!on)
        fertile = false;
}

void CyclePredictionChoice::setFertile(bool on)
{
    // A refused request stores false instead of failing; the sheet's refresh() then moves the
    // switch back.
    fertile = on && predictions && !suppressed;
}

// The outer optional tells valid from invalid, the inner one whether a length was given. An empty
// field returns a filled outer with an empty inner, "۲۹" returns 29, and "366" returns no outer
// value and sets the error.
std::optional<std::optional<int>> CyclePredictionChoice::validLength()
{
    const QString text = StringX::toAsciiDigits(length).trimmed();
    if (text.isEmpty())
        return std::optional<int>{};
    bool ok = false;
    const int days = text.toInt(&ok);
    static const QRegularExpression ascii(u"^[0-9]+$"_s);
    // toInt() alone would accept a sign, so "+29" would pass as 29; the pattern allows digits
    // only.
    if (!ok || !ascii.match(text).hasMatch() || days < 1 || days > 365) {
        error = lengthError;
        return std::nullopt;
    }
    return std::optional<int>(days);
}

CyclePredictionSettingsSheet::CyclePredictionSettingsSheet(const CycleSettings &settings,
                                                           std::optional<int> typicalLength, DateTime now, Save onSave,
                                                           QWidget *parent)
    : QWidget(parent), _choice(settings, typicalLength, now), _onSave(std::move(onSave))
{
    setObjectName(u"cycle-prediction-settings-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(wrappedText(
        u"تارنل با همان اطلاعاتی که الان داری یک تخمین اولیه می‌سازد و با ثبت دوره‌های بعدی "
        u"آن را شخصی‌تر می‌کند."_s,
        TypeRole::bodyMedium, true));
    _length = new AppTextField(_choice.length);
    _length->setObjectName(u"cycle-typical-length"_s);
    _length->setLabel(u"طول معمول سیکل (اختیاری) — روز"_s);
    _length->setHint(u"مثلاً ۲۹"_s);
    _length->setSupportingText(
        u"اگر نمی‌دانی، خالی بگذار؛ تاریخ‌های واقعی پریود برای تارنل کافی‌اند."_s);
    _length->setMaxLength(3);
    // ascii-digits: a digit class of the three sets
    static const QRegularExpression lengthDigits(u"[0-9۰-۹٠-٩]{0,3}"_s);
    // The validator limits typing to three digits, which still lets 0 or 999 in; validLength()
    // rejects those on saving. The line edit owns the validator.
    if (_length->lineEdit())
        _length->lineEdit()->setValidator(new QRegularExpressionValidator(lengthDigits, _length->lineEdit()));
    // Any edit takes the error away, both in the choice and on the field; the new text is not
    // checked until save().
    _length->setOnChanged([this](const QString &text) {
        _choice.length = text;
        if (_choice.error) {
            _choice.error.reset();
            _length->setErrorText(std::nullopt);
        }
    });
    column->addWidget(_length);

    _predictions = new AppSwitch(_choice.predictions);
    _predictions->setObjectName(u"cycle-show-predictions"_s);
    column->addWidget(appSwitchRow({}, u"نمایش پیش‌بینی پریود"_s,
                                   u"محتمل‌ترین زمان، بازه احتمالی و میزان اتکا"_s,
                                   _predictions));
    _fertile = new AppSwitch(_choice.fertile);
    _fertile->setObjectName(u"cycle-show-fertile"_s);
    // The subtitle is chosen once, as nothing in this sheet changes suppressed after the choice is
    // built.
    _fertileRow = appSwitchRow(
        {}, u"نمایش احتمال بارداری و بازه باروری"_s,
        _choice.suppressed
            ? u"تا وقتی روش پیشگیری فعال است، تارنل احتمال بارداری را از روی تقویم نمایش نمی‌دهد."_s
            : u"احتمال بیشتر/کمتر تخمینی است؛ «احتمال کمتر» به معنی صفر نیست و این بخش روش جلوگیری از بارداری نیست."_s,
        _fertile);
    column->addWidget(_fertileRow);
    // Starts at the value that refresh() will set as target, so the sheet opens without a fade;
    // only a later switch makes it glide.
    _fade = new AppAnimatedDouble(_choice.predictions ? 1.0 : fertileFadedOpacity, fertileFade,
                                  AppMotionCurves::standard(), this);
    connect(_fade, &AppAnimatedDouble::valueChanged, this, [this](double value) { showFertileOpacity(value); });
    // Switching predictions off also changes the fertile value, so the handler redraws both
    // switches rather than its own.
    connect(_predictions, &QAbstractButton::toggled, this, [this](bool on) {
        _choice.setPredictions(on);
        refresh();
    });
    connect(_fertile, &QAbstractButton::toggled, this, [this](bool on) {
        _choice.setFertile(on);
        refresh();
    });
    auto *saveButton = new AppButton(AppButtonVariant::primary, u"ذخیره"_s, [this] { save(); });
    saveButton->setObjectName(u"cycle-prediction-save"_s);
    saveButton->setFullWidth(true);
    column->addWidget(saveButton);
    // A taller sheet keeps the rows at their height.
    column->addStretch(1);
    refresh();
}

void CyclePredictionSettingsSheet::refresh()
{
    // Both switches are quiet until the function returns; otherwise setChecked() would emit
    // toggled and lead back through the handlers into refresh().
    const QSignalBlocker a(_predictions);
    const QSignalBlocker b(_fertile);
    _predictions->setChecked(_choice.predictions);
    _fertile->setChecked(_choice.fertile);
    _fertile->setEnabled(_choice.predictions && !_choice.suppressed);
    _fade->setTarget(_choice.predictions ? 1.0 : fertileFadedOpacity);
    // Paints the current opacity at once, without waiting for a valueChanged. In the constructor
    // the value already equals its target, so the first colours come from here.
    showFertileOpacity(_fade->value());
}

// At full opacity the texts get no colour of their own set, rather than an opaque onSurface. Below
// 1, such as 0.45, every text found in the row gets onSurface at that opacity.
void CyclePredictionSettingsSheet::showFertileOpacity(double opacity)
{
    // Faded with predictions off, through its texts' colour (no opacity effect inside a dialog).
    const std::optional<QColor> color =
        opacity >= 1.0 ? std::nullopt : std::optional<QColor>(withOpacity(schemeOf(this).onSurface, opacity));
    for (AppText *text : _fertileRow->findChildren<AppText *>())
        text->setColor(color);
}

double CyclePredictionSettingsSheet::fertileOpacity() const
{
    return _fade->value();
}

bool CyclePredictionSettingsSheet::save()
{
    // Read from the field once more, so the check applies to the text on screen at the moment of
    // saving.
    _choice.length = _length->text();
    const std::optional<std::optional<int>> length = _choice.validLength();
    // An invalid length, such as 400, ends here: the sheet stays open and the callback is kept for
    // the next try.
    if (!length) {
        _length->setErrorText(_choice.error);
        return false;
    }
    if (_onSave)
        _onSave(_choice.predictions, _choice.fertile, *length);
    // Cleared so that a further press while the sheet closes cannot save twice.
    _onSave = {};
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(true));
    return true;
}

QCoro::Task<void> CyclePredictionSettingsSheet::open(QWidget *context, CycleSettings settings,
                                                     std::optional<int> typicalLength, DateTime now, Save onSave)
{
    // The lambda copies its values, so the sheet it builds does not depend on references into the
    // caller. As the close value is dropped, only onSave reports a saved result.
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(context, title, [=]() -> QWidget * {
        return new CyclePredictionSettingsSheet(settings, typicalLength, now, onSave);
    });
    co_await std::move(shown);
}

} // namespace vevuvi
