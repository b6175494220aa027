/*
 * Builds a form that creates or edits one fitness activity, and a coroutine that shows it in a
 * sheet and hands back what was saved. The constructor fills the widgets from an existing activity
 * or from defaults, and chip taps and toggles then update the members that decide which fields are
 * shown. Submitting checks the fields, builds one result and sends it to the state machine under a
 * fresh request id. The form then waits for the machine's change signal and closes the sheet only
 * on an answer carrying that id. Without a machine it closes at once with the result.
 */
#include "features/fitness/ui/widgets/activity_editor_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QUuid>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using T = FitnessActivityType;

// The list shown until the user asks for more. An activity whose type is missing here opens with
// the full list instead.
const QList<T> shortTypes{T::walking,  T::running, T::cycling,  T::strengthTraining,
                          T::swimming, T::yoga,    T::football, T::other};

// The order here is the order of the chips on screen. It must keep each entry of the short list,
// or expanding would make a choice disappear.
const QList<T> allTypes{T::walking,  T::running,   T::cycling,    T::swimming,   T::hiking,           T::yoga,
                        T::pilates,  T::football,  T::basketball, T::volleyball, T::tennis,           T::badminton,
                        T::padel,    T::dance,     T::rowing,     T::skiing,     T::strengthTraining, T::hiit,
                        T::mobility, T::teamSport, T::other};

// A null clock falls back to the system time, so the form works without an injected one.
DateTime nowOf(const std::shared_ptr<ClockService> &clock)
{
    return clock ? clock->now() : DateTime::now();
}

// A maxLength of zero or less leaves the field without a limit set here.
AppTextField *field(const QString &label, const QString &hint, int maxLength, QWidget *parent)
{
    auto *f = new AppTextField({}, parent);
    f->setLabel(label);
    f->setHint(hint);
    f->setShowClearButton(false);
    if (maxLength > 0)
        f->setMaxLength(maxLength);
    return f;
}

// Text of blanks only counts as no value, so an optional field is stored as none and not as an
// empty string.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

} // namespace

// Turns typed text into minutes in two stages, shape first and range second, each with its own
// message. `error` may be null and is left untouched on success, so the caller must look at the
// returned value and not at the message.
std::optional<int> ActivityEditorForm::parseMinutes(const QString &text, QString *error)
{
    // Digits are converted first because the pattern below accepts only 0-9: "۴۵" becomes "45" and
    // then matches.
    const QString plain = StringX::toAsciiDigits(text).trimmed();
    static const QRegularExpression whole(u"^[+-]?[0-9]+$"_s);
    bool ok = false;
    // The pattern keeps out "30.5", "1e3" and inner blanks. When it fails, or the number overflows
    // 64 bits, `ok` is false. A sign is let through, so "-5" is read as -5 and refused by the next
    // check.
    const qint64 minutes = whole.match(plain).hasMatch() ? plain.toLongLong(&ok) : 0;
    if (!ok || minutes <= 0) {
        if (error)
            *error = u"مدت معتبر وارد کن."_s;
        return std::nullopt;
    }
    // 1440 minutes is exactly 24 hours and passes; 1441 is refused. What remains is 1 to 1440, so
    // the cast to int below loses nothing.
    if (minutes > 1440) {
        if (error)
            *error = u"مدت نمی‌تواند بیشتر از ۲۴ ساعت باشد."_s;
        return std::nullopt;
    }
    return int(minutes);
}

// Blank and unreadable text both return none; `empty` tells them apart, so that submit() can
// accept a blank distance and refuse "abc".
std::optional<double> ActivityEditorForm::parseKilometres(const QString &text, bool *empty)
{
    QString plain = StringX::toAsciiDigits(text).trimmed();
    // A comma is taken as the decimal point: "5,2" is read as 5.2.
    plain.replace(u',', u'.');
    if (empty)
        *empty = plain.isEmpty();
    if (plain.isEmpty())
        return std::nullopt;
    const std::optional<double> value = StringX::toDoubleOrNull(plain);
    // Zero is accepted. The finite check matters because NaN would slip past the comparison with
    // zero.
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

// Starts with the values, then creates the widgets from top to bottom, and last syncs the chips
// and visibility. A missing `activity` means a new entry: it starts now and lasts 30 minutes.
ActivityEditorForm::ActivityEditorForm(std::shared_ptr<FitnessActivityBloc> bloc, std::shared_ptr<ClockService> clock,
                                       std::optional<FitnessActivity> activity, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _clock(std::move(clock)), _activity(std::move(activity))
{
    setObjectName(u"activityEditorForm"_s);
    const DateTime now = nowOf(_clock);
    _startedAt = now;
    QString durationText = u"۳۰"_s;
    QString distanceText;
    if (_activity) {
        _type = _activity->type;
        _intensity = _activity->intensity;
        _startedAt = _activity->startedAt;
        durationText =
            StringX::persianNumber(std::chrono::duration_cast<std::chrono::minutes>(_activity->duration).count());
        // Distance is held in metres but edited in kilometres: 5000 is shown as 5, and submit()
        // multiplies by 1000 again.
        if (_activity->distanceMeters)
            distanceText = StringX::persianDecimal(*_activity->distanceMeters / 1000, 2);
        // Details start open when an edited activity already holds one of the optional values, so
        // that nothing stored is hidden from the user.
        _showDetails = !_activity->title.value_or(QString()).isEmpty() || _activity->distanceMeters
                       || _activity->intensity != FitnessActivityIntensity::notTracked || !_activity->note.isEmpty();
    }
    // Editing hiking, for example, opens the full list, because otherwise no chip would show as
    // selected.
    _showAllTypes = !shortTypes.contains(_type);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    column->addWidget(appBoldText(u"چه فعالیتی انجام دادی؟"_s, TypeRole::titleSmall));
    _typeHolder = new QWidget;
    new QVBoxLayout(_typeHolder);
    _typeHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_typeHolder);
    _moreTypes = new AppButton(AppButtonVariant::text, {}, [this] { toggleAllTypes(); });
    _moreTypes->setObjectName(u"activityMoreTypes"_s);
    column->addWidget(_moreTypes, 0, Qt::AlignLeading);

    _customType = field(u"نام فعالیت"_s, u"مثلاً سنگ‌نوردی"_s, 100, this);
    _customType->setObjectName(u"activityCustomType"_s);
    if (_activity)
        _customType->setText(_activity->customTypeLabel.value_or(QString()));
    column->addWidget(_customType);

    _start = new DateTimePicker(DateTimePickerMode::dateAndTime);
    _start->setObjectName(u"activityStart"_s);
    _start->setLabel(u"زمان فعالیت"_s);
    _start->setAllowClear(false);
    // The picker allows five minutes past the opening time. submit() applies the same margin again
    // with a fresh clock reading, since the form may stay open for long.
    _start->setLastDate(now + Duration(5min));
    _start->setValue(_startedAt);
    // An empty value is ignored, so _startedAt keeps the last real time.
    _start->setOnChanged([this](std::optional<DateTime> value) {
        if (value)
            _startedAt = *value;
    });
    column->addWidget(_start);

    auto *durationRow = new QHBoxLayout;
    durationRow->setSpacing(8);
    _duration = field(u"مدت"_s, {}, 5, this);
    _duration->setObjectName(u"activityDuration"_s);
    _duration->setText(durationText);
    durationRow->addWidget(_duration, 1);
    auto *suffix = new AppText(u"دقیقه"_s, TypeRole::bodyMedium);
    suffix->setMuted(true);
    durationRow->addWidget(suffix, 0, Qt::AlignBottom);
    column->addLayout(durationRow);
    auto *quick = new WrappingRow(8);
    quick->setPackedAtStart(true);
    for (const int minutes : {15, 30, 45, 60}) {
        // The loop over _quick runs on a tap, when the list is complete, so it can deselect the
        // chips added after this one. Tapping 45 writes "۴۵" and leaves only that chip selected.
        auto *chip = new AppSelectionChip(StringX::persianNumber(minutes) + u" دقیقه"_s, false, [this, minutes](bool) {
            _duration->setText(StringX::persianNumber(minutes));
            for (const auto &[m, c] : _quick)
                c->setSelected(m == minutes);
        });
        chip->setObjectName(u"activityQuick-"_s + QString::number(minutes));
        _quick.append({minutes, chip});
        quick->addWidget(chip);
    }
    column->addWidget(quick);

    _detailsToggle = new AppButton(AppButtonVariant::text, {}, [this] { toggleDetails(); });
    _detailsToggle->setObjectName(u"activityDetailsToggle"_s);
    column->addWidget(_detailsToggle, 0, Qt::AlignLeading);

    _details = new QWidget;
    auto *details = new QVBoxLayout(_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(12);
    _title = field(u"عنوان دلخواه"_s, u"اختیاری"_s, 120, this);
    _title->setObjectName(u"activityTitle"_s);
    if (_activity)
        _title->setText(_activity->title.value_or(QString()));
    details->addWidget(_title);
    _distanceRow = new QWidget;
    auto *distanceRow = new QHBoxLayout(_distanceRow);
    distanceRow->setContentsMargins(0, 0, 0, 0);
    distanceRow->setSpacing(8);
    _distance = field(u"مسافت طی‌شده"_s, u"اختیاری"_s, 12, this);
    _distance->setObjectName(u"activityDistance"_s);
    _distance->setText(distanceText);
    distanceRow->addWidget(_distance, 1);
    auto *km = new AppText(u"km"_s, TypeRole::bodyMedium);
    km->setMuted(true);
    distanceRow->addWidget(km, 0, Qt::AlignBottom);
    details->addWidget(_distanceRow);
    details->addWidget(appBoldText(u"شدت فعالیت"_s, TypeRole::titleSmall));
    auto *intensities = new WrappingRow(8);
    intensities->setPackedAtStart(true);
    using I = FitnessActivityIntensity;
    // notTracked has a chip of its own, which lets the user take back an intensity already chosen.
    for (const I intensity : {I::notTracked, I::light, I::moderate, I::vigorous}) {
        auto *chip = new AppSelectionChip(FitnessActivityUi::intensityLabel(intensity), intensity == _intensity,
                                          [this, intensity](bool) { setIntensity(intensity); });
        chip->setObjectName(u"activityIntensity-"_s + enumName(intensity));
        _intensityChips.append({intensity, chip});
        intensities->addWidget(chip);
    }
    details->addWidget(intensities);
    _note = field(u"یادداشت"_s, u"اختیاری"_s, 4000, this);
    _note->setObjectName(u"activityNote"_s);
    _note->setMaxLines(4);
    if (_activity)
        _note->setText(_activity->note);
    details->addWidget(_note);
    column->addWidget(_details);

    _submit = new AppButton(AppButtonVariant::primary, _activity ? u"ذخیره تغییرات"_s : u"ثبت فعالیت"_s,
                            [this] { submit(); });
    _submit->setObjectName(u"activitySubmit"_s);
    _submit->setIconName(u"check_rounded"_s);
    _submit->setFullWidth(true);
    column->addWidget(_submit);

    // Both calls touch widgets created above, such as _moreTypes and _distanceRow, whose pointers
    // have no initial value. They must stay after the last of those is assigned.
    rebuildTypeChips();
    refreshVisibility();
    // Passing `this` as the receiver ends the connection when the form is destroyed, even if the
    // shared machine lives on.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &ActivityEditorForm::machineChanged);
}

ActivityEditorForm::~ActivityEditorForm() = default;

// Chips come in display order and belong to the current row; the pointers go stale once
// rebuildTypeChips() replaces it.
QList<AppSelectionChip *> ActivityEditorForm::typeChips() const
{
    QList<AppSelectionChip *> chips;
    for (const auto &[type, chip] : _typeChips)
        chips << chip;
    return chips;
}

// Null for a duration other than 15, 30, 45 or 60.
AppSelectionChip *ActivityEditorForm::quickDurationChip(int minutes) const
{
    for (const auto &[m, chip] : _quick) {
        if (m == minutes)
            return chip;
    }
    return nullptr;
}

// Replaces the whole row instead of hiding chips, and marks the current type in the new one. After
// collapsing, a type outside the short list has no chip, but _type still holds it.
void ActivityEditorForm::rebuildTypeChips()
{
    // The old row lives until the event loop deletes it. Clearing _typeChips right away keeps
    // setType() from reaching chips that are about to go.
    if (_typeRow)
        _typeRow->deleteLater();
    _typeChips.clear();
    _typeRow = new WrappingRow(8);
    _typeRow->setPackedAtStart(true);
    for (const T type : _showAllTypes ? allTypes : shortTypes) {
        auto *chip = new AppSelectionChip(FitnessActivityUi::typeLabel(type), type == _type,
                                          [this, type](bool) { setType(type); });
        chip->setIconName(fitnessActivityIconName(type));
        chip->setObjectName(u"activityType-"_s + enumName(type));
        _typeChips.append({type, chip});
        _typeRow->addWidget(chip);
    }
    _typeHolder->layout()->addWidget(_typeRow);
    _moreTypes->setLabel(_showAllTypes ? u"نمایش کمتر"_s : u"فعالیت‌های بیشتر"_s);
}

// Hiding a field does not clear it: a custom name typed for "other" is back when that type is
// chosen again. submit() therefore decides from the type, not from the text, whether to send the
// name and the distance.
void ActivityEditorForm::refreshVisibility()
{
    _customType->setVisible(_type == T::other);
    _detailsToggle->setLabel(_showDetails ? u"بستن جزئیات"_s : u"جزئیات اختیاری"_s);
    _details->setVisible(_showDetails);
    _distanceRow->setVisible(FitnessActivityUi::supportsDistance(_type));
}

// The chip's own bool is ignored by the callers, so tapping the selected chip keeps it selected.
// Visibility is refreshed because the name and distance fields depend on the type.
void ActivityEditorForm::setType(FitnessActivityType type)
{
    _type = type;
    for (const auto &[t, chip] : _typeChips)
        chip->setSelected(t == type);
    refreshVisibility();
}

void ActivityEditorForm::setIntensity(FitnessActivityIntensity intensity)
{
    _intensity = intensity;
    for (const auto &[i, chip] : _intensityChips)
        chip->setSelected(i == intensity);
}

// Sets the member that submit() reads as well as the picker that shows it; both must agree.
void ActivityEditorForm::setStartedAt(const DateTime &start)
{
    _startedAt = start;
    _start->setValue(start);
}

void ActivityEditorForm::toggleAllTypes()
{
    _showAllTypes = !_showAllTypes;
    rebuildTypeChips();
}

void ActivityEditorForm::toggleDetails()
{
    _showDetails = !_showDetails;
    refreshVisibility();
}

// Runs each field check before giving up, so that the user sees the errors together. None means
// nothing was sent; a returned result means it was sent, not yet that it was stored.
std::optional<FitnessActivityFormResult> ActivityEditorForm::submit()
{
    // One request at a time: a second tap while an answer is due does nothing.
    if (_pending)
        return std::nullopt;
    bool valid = true;
    if (_type == T::other && _customType->text().trimmed().isEmpty()) {
        _customType->setErrorText(u"نام فعالیت را وارد کن."_s);
        valid = false;
    } else {
        _customType->setErrorText(std::nullopt);
    }
    QString durationError;
    const std::optional<int> minutes = parseMinutes(_duration->text(), &durationError);
    _duration->setErrorText(minutes ? std::nullopt : std::optional(durationError));
    valid = valid && minutes;
    const bool distanceShown = FitnessActivityUi::supportsDistance(_type);
    bool emptyDistance = true;
    const std::optional<double> km = parseKilometres(_distance->text(), &emptyDistance);
    // Only a visible kind of distance can block: "abc" stops a type that supports distance, while
    // for other types the leftover text is ignored. A blank field is fine.
    const bool distanceBad = distanceShown && !emptyDistance && !km;
    if (distanceBad) {
        // A hidden unreadable distance also stops the submit: the details open to show it.
        _distance->setErrorText(u"مسافت معتبر وارد کن."_s);
        if (!_showDetails)
            toggleDetails();
        valid = false;
    } else {
        _distance->setErrorText(std::nullopt);
    }
    if (!valid)
        return std::nullopt;
    const DateTime now = nowOf(_clock);
    // Exactly five minutes ahead still passes, since only a later start is refused.
    if (_startedAt.isAfter(now + Duration(300s))) {
        AppFeedback::dismiss();
        SnackBarRequest request;
        request.text = u"زمان فعالیت نمی‌تواند در آینده باشد."_s;
        request.duration = 4000ms;
        AppFeedbackMessenger::of(this).showSnackBar(request);
        return std::nullopt;
    }
    FitnessActivityFormResult result;
    result.type = _type;
    result.title = trimmedOrNone(_title->text());
    result.customTypeLabel = _type == T::other ? trimmedOrNone(_customType->text()) : std::nullopt;
    result.startedAt = _startedAt;
    result.duration = std::chrono::minutes(*minutes);
    // 5.2 km is stored as 5200 metres. A blank field, or a type without distance, leaves the value
    // unset.
    if (distanceShown && km)
        result.distanceMeters = *km * 1000;
    result.intensity = _intensity;
    result.note = _note->text().trimmed();
    // Kept because the fields can change while the request is running; the sheet must close with
    // what was sent.
    _sent = result;
    if (!_bloc) {
        _saved = result;
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(result));
        return result;
    }
    // The id must be set before the event is added. machineChanged() ignores signals while
    // _pending is empty, so an answer arriving during add() would be lost.
    _pending = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _submit->setLoading(true);
    if (_activity)
        _bloc->add(FitnessActivityUpdateRequested{_activity->id, result, *_pending});
    else
        _bloc->add(FitnessActivityCreateRequested{result, *_pending});
    return result;
}

// Hears each change of the machine, also those caused by others, and acts only on an answer to its
// own id.
void ActivityEditorForm::machineChanged()
{
    if (!_pending)
        return;
    const FitnessActivityState &state = _bloc->state();
    // Still under way, so the button keeps its loading state.
    if (state.status == FitnessActivityStatus::saving)
        return;
    // The wait ends before the surface is closed, so a further signal during closing returns at
    // the top.
    if (state.completedRequestId == _pending) {
        _pending.reset();
        _submit->setLoading(false);
        _saved = _sent;
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(*_sent));
        return;
    }
    if (state.failedRequestId == _pending) {
        // Refused or not stored: every value stays; the page tells why.
        _pending.reset();
        _submit->setLoading(false);
    }
}

// The pointers and the activity are taken by value, so the coroutine owns them while it is
// suspended.
QCoro::Task<std::optional<FitnessActivityFormResult>> showActivityEditorSheet(QWidget *context,
                                                                              std::shared_ptr<FitnessActivityBloc> bloc,
                                                                              std::shared_ptr<ClockService> clock,
                                                                              std::optional<FitnessActivity> activity)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 600;
    options.maxHeight = 760;
    options.barrierLabel = u"بستن ثبت فعالیت"_s;
    const bool handle = !AppBreakpoints::isDesktop(context);
    // Must be read before `activity` is moved into the builder below, since a moved-from optional
    // is no guide to the title.
    const QString title = activity ? u"ویرایش فعالیت"_s : u"ثبت فعالیت"_s;
    std::function<QWidget *()> builder = [bloc = std::move(bloc), clock = std::move(clock),
                                          activity = std::move(activity), handle, title] {
        return new BottomSheetContainer(new ActivityEditorForm(bloc, clock, activity), title, handle, 0.92);
    };
    // The type argument matches the one the form wraps in std::any when it closes, which is how
    // the result travels back to the caller.
    QCoro::Task<std::optional<FitnessActivityFormResult>> shown =
        showAdaptiveQuickSurface<FitnessActivityFormResult>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

} // namespace vevuvi
