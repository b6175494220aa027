/*
 * Keeps the pill form's values and rules in a plain struct and lets the sheet mirror them in its
 * controls. A menu, segment or picker first pulls the three text fields into the form, then
 * changes the form, then runs the refresh that writes all values back. Saving follows the same
 * path through submit, which either builds a plan or sets an error text, and a valid plan closes
 * the surrounding overlay surface with that plan as its result. The static open call shows the
 * sheet and awaits that result.
 */
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"

#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_filter_menu.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/ui/cycle_entry_row.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Exists only as a menu id. The pack menu's callback turns it into no id before the form sees it,
// so it does not end up in a plan's catalogue id.
const QString CyclePillSetupForm::otherPillId = u"__other_pill__"_s;
// Also shown when a day count is there but is not a whole number, since submit treats unreadable
// text as missing.
const QString CyclePillSetupForm::missingError = u"نام قرص، تاریخ شروع و تعداد روزهای برنامه را کامل کن."_s;
const QString CyclePillSetupForm::invalidError = u"این ترکیب روزها معتبر نیست؛ برنامه روی بسته را دوباره بررسی کن."_s;
const QString CyclePillSetupSheet::title = u"برنامه قرص"_s;
const QString CyclePillSetupSheet::intro =
    u"همون برنامه‌ای رو ثبت کن که پزشک یا بروشور بسته گفته. پیش‌فرض‌ها فقط برای سریع‌تر شروع‌کردن‌اند و قابل "
    u"ویرایش‌اند."_s;

namespace {

// A whole number in digits of any of the three sets; anything else is missing.
std::optional<int> wholeDays(const QString &text)
{
    // Six digits at most keep toInt far from overflow. "۲۱" becomes "21" and gives 21, while an
    // empty text, "-7", "2.5" or a seven-digit number gives none.
    static const QRegularExpression digits(u"^[0-9]{1,6}$"_s);
    const QString trimmed = StringX::toAsciiDigits(text).trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toInt();
}

AppText *sheetText(const QString &text, TypeRole role, bool muted = false)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

} // namespace

// Without a plan, only the method and the start come from the request and the rest keeps the
// member defaults, such as 21 active and 7 inactive days. The request's method replaces the
// default even when it is none. With a plan, the plan's own method and start overwrite both again.
CyclePillSetupForm::CyclePillSetupForm(const CyclePillSetupRequest &request)
    : method(request.method), start(calendarDay(request.defaultStart))
{
    if (!request.plan)
        return;
    const CycleContraceptivePillPlan &plan = *request.plan;
    catalogId = plan.catalogId();
    name = plan.displayName();
    method = plan.method();
    // The counts are held as text in Persian digits because they are edited in text fields; submit
    // parses them back into numbers.
    activeDays = StringX::persianNumber(plan.activeHormoneDays());
    inactiveDays = StringX::persianNumber(plan.inactiveDays());
    regimen = plan.regimenKind();
    inactiveMode = plan.inactiveDayMode();
    reminderMode = plan.reminderMode();
    start = plan.startedOn();
    end = plan.endsOn();
    reminderHour = plan.reminderHour();
    reminderMinute = plan.reminderMinute();
    ingredientSummary = plan.ingredientSummary();
    medicationId = plan.medicationId();
}

// Looked up from the id on each call, not stored. An id the catalogue does not know therefore
// counts as no pack, and the sheet shows it as another pill.
std::optional<ContraceptivePillCatalogEntry> CyclePillSetupForm::pack() const
{
    return ContraceptivePillCatalog::byId(catalogId);
}

// Fills the pill's name, method, day counts, regimen and ingredients from a pack. The dates, the
// reminder and the medication id are left as they are.
void CyclePillSetupForm::selectPack(const std::optional<QString> &id)
{
    const std::optional<ContraceptivePillCatalogEntry> found = ContraceptivePillCatalog::byId(id);
    // Must be read before the id is replaced, because pack() looks up the current id.
    const bool hadPack = pack().has_value();
    catalogId = id;
    if (!found) {
        // A name typed for a pill outside the catalogue survives choosing "another pill" again;
        // only when a pack was selected is the name emptied.
        if (hadPack)
            name.clear();
        ingredientSummary.reset();
        return;
    }
    name = found->displayName;
    method = found->method;
    activeDays = StringX::persianNumber(found->activeHormoneDays);
    inactiveDays = StringX::persianNumber(found->inactiveDays);
    inactiveMode = found->inactiveDayMode;
    // The regimen follows from the pack's count: 7 inactive days give cyclic, 0 gives continuous.
    // Custom is never set here, only by the user's own choice.
    regimen = found->inactiveDays > 0 ? CyclePillRegimenKind::cyclic : CyclePillRegimenKind::continuous;
    ingredientSummary = found->ingredientSummary;
}

// The earlier count is not remembered: after continuous, a return to cyclic still shows "۰" until
// the field is edited or a pack is chosen.
void CyclePillSetupForm::setRegimen(CyclePillRegimenKind kind)
{
    regimen = kind;
    if (kind == CyclePillRegimenKind::continuous)
        inactiveDays = u"۰"_s;
}

// Checks in two stages with different errors: first that the required values are present and
// readable, then that the plan's constructor accepts them together. Nothing but the error changes
// in the form, so a failed attempt leaves the user's input as typed.
std::optional<CycleContraceptivePillPlan> CyclePillSetupForm::submit()
{
    const std::optional<int> active = wholeDays(activeDays);
    // A continuous regimen counts as 0 inactive days whatever the text says, so an empty or
    // unreadable field that the user cannot edit does not block saving.
    const std::optional<int> inactive =
        regimen == CyclePillRegimenKind::continuous ? std::optional<int>(0) : wholeDays(inactiveDays);
    const QString trimmedName = name.trimmed();
    // The name is tested after trimming, so one made of spaces is missing. The end date is not
    // tested because it is optional.
    if (trimmedName.isEmpty() || !start || !active || !inactive) {
        error = missingError;
        return std::nullopt;
    }
    CycleContraceptivePillPlan::Fields fields;
    fields.displayName = trimmedName;
    fields.method = method;
    fields.regimenKind = regimen;
    fields.activeHormoneDays = *active;
    fields.inactiveDays = *inactive;
    fields.inactiveDayMode = inactiveMode;
    fields.startedOn = *start;
    fields.endsOn = end;
    fields.reminderHour = reminderHour;
    fields.reminderMinute = reminderMinute;
    fields.reminderMode = reminderMode;
    fields.catalogId = catalogId;
    fields.ingredientSummary = ingredientSummary;
    fields.medicationId = medicationId;
    // The rules on how the values combine live in the plan's constructor, which reports a breach
    // by throwing. Only ArgumentError becomes a message in the form; other exceptions pass on to
    // the caller.
    try {
        CycleContraceptivePillPlan plan(std::move(fields));
        // Reached only when construction succeeded, so the message of an earlier failed attempt
        // goes away with the first valid one.
        error.reset();
        return plan;
    } catch (const ArgumentError &) {
        error = invalidError;
        return std::nullopt;
    }
}

// The builders run in the order in which the blocks appear. The refresh has to come last, since it
// writes to controls from all of them and their pointers are not set before.
CyclePillSetupSheet::CyclePillSetupSheet(const CyclePillSetupRequest &request, QWidget *parent)
    : QWidget(parent), _form(request)
{
    setObjectName(u"cycle-pill-setup-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);
    column->addWidget(sheetText(intro, TypeRole::bodyMedium, true));
    buildPackAndName(column);
    buildMethodBlock(column);
    buildRegimen(column);
    buildDates(column, request.calendarSystem);
    buildReminder(column);
    buildSave(column);
    refresh();
}

// The pack from the catalogue, or another pill, and the pill's name.
void CyclePillSetupSheet::buildPackAndName(QVBoxLayout *column)
{
    QList<AppFilterMenuEntry> packs;
    for (const ContraceptivePillCatalogEntry &entry : ContraceptivePillCatalog::entries())
        packs.append({entry.id, entry.displayName, entry.aliases});
    packs.append({CyclePillSetupForm::otherPillId, u"قرص دیگری مصرف می‌کنم"_s});
    // Tests the looked-up pack, not just the id, so a saved plan whose id is not in the catalogue
    // starts on the "other pill" entry.
    _pack = new AppFilterMenu(
        packs, _form.pack() ? *_form.catalogId : CyclePillSetupForm::otherPillId, [this](const QString &id) {
            // The pull comes before selectPack so that the pack's name and day counts win. The
            // other way round, the old field texts would overwrite what the pack just filled in.
            pullTexts();
            _form.selectPack(id == CyclePillSetupForm::otherPillId ? std::nullopt : std::optional<QString>(id));
            refresh();
        });
    _pack->setObjectName(u"cycle-pill-pack"_s);
    _pack->setLabel(u"قرص"_s);
    column->addWidget(_pack);

    _name = new AppTextField(_form.name);
    _name->setObjectName(u"cycle-pill-name"_s);
    _name->setLabel(u"نام قرص"_s);
    // Typing updates the form without a refresh; the other controls do not depend on the name.
    _name->setOnChanged([this](const QString &text) { _form.name = text; });
    column->addWidget(_name);
}

// The pill's kind, asked only for a pill outside the catalogue.
void CyclePillSetupSheet::buildMethodBlock(QVBoxLayout *column)
{
    _methodBlock = new QWidget;
    auto *methodColumn = new QVBoxLayout(_methodBlock);
    methodColumn->setContentsMargins(0, 0, 0, 0);
    methodColumn->setSpacing(8);
    auto *methodLabel = new AppText(u"نوعی که روی بسته یا نسخه نوشته شده"_s, TypeRole::bodyMedium);
    methodLabel->setWordWrap(true);
    QFont bold = methodLabel->font();
    bold.setWeight(QFont::Bold);
    methodLabel->setFont(bold);
    methodColumn->addWidget(methodLabel);
    // The segment ids are the enum names, which the callback converts back; an id that names no
    // method leaves the form unchanged. A form whose method is none has a name that matches
    // neither segment.
    _method = new AppSegmentedControl({{enumName(CycleContraceptionMethod::combinedPill), u"قرص ترکیبی"_s, {}},
                                       {enumName(CycleContraceptionMethod::progestinOnlyPill), u"فقط پروژستین"_s, {}}},
                                      enumName(_form.method), [this](const QString &id) {
                                          pullTexts();
                                          if (const auto chosen = enumFromName<CycleContraceptionMethod>(id))
                                              _form.method = *chosen;
                                          refresh();
                                      });
    _method->setObjectName(u"cycle-pill-method"_s);
    methodColumn->addWidget(_method);
    methodColumn->addWidget(sheetText(
        u"اگر مطمئن نیستی، اطلاعات روی بسته، بروشور یا نسخه رو بررسی کن؛ تارنل نوع قرص رو حدس نمی‌زنه."_s,
        TypeRole::bodySmall, true));
    column->addWidget(_methodBlock);
}

// The pack's ingredients and note, the regimen, its days and what the inactive days hold.
void CyclePillSetupSheet::buildRegimen(QVBoxLayout *column)
{
    // Created empty, like the note below; refresh fills both and hides whichever has no text.
    _summary = sheetText({}, TypeRole::bodySmall, true);
    _summary->setObjectName(u"cycle-pill-summary"_s);
    column->addWidget(_summary);
    _note = sheetText({}, TypeRole::bodySmall);
    _note->setObjectName(u"cycle-pill-note"_s);
    column->addWidget(_note);

    _regimen = new AppSegmentedControl({{enumName(CyclePillRegimenKind::cyclic), u"مصرف + فاصله"_s, {}},
                                        {enumName(CyclePillRegimenKind::continuous), u"پیوسته"_s, {}},
                                        {enumName(CyclePillRegimenKind::custom), u"سفارشی"_s, {}}},
                                       enumName(_form.regimen), [this](const QString &id) {
                                           pullTexts();
                                           // Goes through setRegimen instead of assigning the
                                           // field, so that continuous also resets the inactive
                                           // days; the refresh then shows the new count.
                                           if (const auto chosen = enumFromName<CyclePillRegimenKind>(id))
                                               _form.setRegimen(*chosen);
                                           refresh();
                                       });
    _regimen->setObjectName(u"cycle-pill-regimen"_s);
    column->addWidget(_regimen);

    auto *days = new QHBoxLayout;
    days->setSpacing(10);
    const auto dayField = [](const QString &label, const QString &text) {
        auto *field = new AppTextField(text);
        field->setLabel(label);
        // Three places are enough for a count such as 365 and stay well within the six digits that
        // the parser accepts.
        field->setMaxLength(3);
        if (field->lineEdit())
            field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        return field;
    };
    _active = dayField(u"روزهای فعال"_s, _form.activeDays);
    _active->setObjectName(u"cycle-pill-active-days"_s);
    _active->setOnChanged([this](const QString &text) { _form.activeDays = text; });
    _inactive = dayField(u"روزهای فاصله / غیرفعال"_s, _form.inactiveDays);
    _inactive->setObjectName(u"cycle-pill-inactive-days"_s);
    _inactive->setOnChanged([this](const QString &text) { _form.inactiveDays = text; });
    days->addWidget(_active, 1);
    days->addWidget(_inactive, 1);
    column->addLayout(days);

    // The member keeps only the base type, and refresh casts it back to this exact template type.
    // A change of the item type here must be made in that cast too, as static_cast does not check
    // it.
    auto *inactiveMode = new AppDropdown<CyclePillInactiveDayMode>(
        {CyclePillInactiveDayMode::pillFree, CyclePillInactiveDayMode::placeboPills},
        [](const CyclePillInactiveDayMode &mode) {
            return mode == CyclePillInactiveDayMode::pillFree ? u"بدون قرص"_s : u"قرص غیرفعال / پلاسبو"_s;
        },
        _form.inactiveMode,
        [this](const CyclePillInactiveDayMode &mode) {
            pullTexts();
            _form.inactiveMode = mode;
            refresh();
        });
    inactiveMode->setLabel(u"روزهای غیرفعال"_s);
    inactiveMode->setObjectName(u"cycle-pill-inactive-mode"_s);
    _inactiveMode = inactiveMode;
    column->addWidget(_inactiveMode);
}

// The programme's first day and its optional last one.
void CyclePillSetupSheet::buildDates(QVBoxLayout *column, CycleCalendarSystem system)
{
    // Chooses only how the pickers show days; the form's dates are the same for both systems.
    const DateCalendarSystem calendar =
        system == CycleCalendarSystem::persian ? DateCalendarSystem::persian : DateCalendarSystem::gregorian;
    _startPicker = new DateTimePicker(DateTimePickerMode::date);
    _startPicker->setObjectName(u"cycle-pill-start"_s);
    _startPicker->setLabel(u"شروع این برنامه"_s);
    _startPicker->setCalendarSystem(calendar);
    // A programme needs a first day, so this picker offers no clearing, and its callback ignores
    // an empty value and keeps the last start.
    _startPicker->setAllowClear(false);
    _startPicker->setOnChanged([this](std::optional<DateTime> day) {
        pullTexts();
        if (day)
            _form.start = calendarDay(*day);
        refresh();
    });
    column->addWidget(_startPicker);
    _endPicker = new DateTimePicker(DateTimePickerMode::date);
    _endPicker->setObjectName(u"cycle-pill-end"_s);
    _endPicker->setLabel(u"پایان برنامه (اختیاری)"_s);
    _endPicker->setCalendarSystem(calendar);
    _endPicker->setAllowClear(true);
    _endPicker->setOnChanged([this](std::optional<DateTime> day) {
        pullTexts();
        // Unlike the start, an empty value is taken over here: clearing the picker means a
        // programme without a last day.
        _form.end = day ? std::optional<DateTime>(calendarDay(*day)) : std::nullopt;
        refresh();
    });
    column->addWidget(_endPicker);
}

// The reminder's kind and the time of the day's pill.
void CyclePillSetupSheet::buildReminder(QVBoxLayout *column)
{
    auto *reminder = new AppDropdown<CyclePillReminderMode>(
        {CyclePillReminderMode::off, CyclePillReminderMode::notification, CyclePillReminderMode::alarm},
        [](const CyclePillReminderMode &mode) {
            switch (mode) {
            case CyclePillReminderMode::off:
                return u"خاموش"_s;
            case CyclePillReminderMode::notification:
                return u"اعلان"_s;
            case CyclePillReminderMode::alarm:
                return u"آلارم"_s;
            }
            // Reached only by a value outside the three modes, which would get an empty label.
            return QString();
        },
        _form.reminderMode,
        [this](const CyclePillReminderMode &mode) {
            pullTexts();
            _form.reminderMode = mode;
            refresh();
        });
    reminder->setLabel(u"یادآوری"_s);
    reminder->setObjectName(u"cycle-pill-reminder"_s);
    _reminder = reminder;
    column->addWidget(_reminder);

    // The tap callback holds a guarded pointer, so a call after the sheet is gone does nothing.
    QPointer<CyclePillSetupSheet> self(this);
    auto *timeEntry = new CycleEntryRow(u"schedule_rounded"_s, schemeOf(this).primary, u"ساعت مصرف"_s, {},
                                        CycleEntryRow::End::none, [self] {
                                            if (self)
                                                self->pickTime();
                                        });
    timeEntry->setObjectName(u"cycle-pill-time-entry"_s);
    _timeEntry = timeEntry;
    // This is the row's own subtitle label, kept for access from outside. It is not added to the
    // layout again, and its text is set through the row in refresh.
    _time = timeEntry->subtitleText();
    _time->setObjectName(u"cycle-pill-time-text"_s);
    column->addWidget(_timeEntry);
}

// The error of the last save and the save button.
void CyclePillSetupSheet::buildSave(QVBoxLayout *column)
{
    QPointer<CyclePillSetupSheet> self(this);
    _error = sheetText({}, TypeRole::bodyMedium);
    _error->setObjectName(u"cycle-pill-error"_s);
    _error->setColor(schemeOf(this).error);
    column->addWidget(_error);

    // The returned plan is dropped here on purpose of the flow: a click delivers its result
    // through the closing surface, not through the return value.
    _saveButton = new AppButton(AppButtonVariant::primary, u"ذخیره برنامه قرص"_s, [self] {
        if (self)
            self->save();
    });
    _saveButton->setObjectName(u"cycle-pill-save"_s);
    _saveButton->setIconName(u"check_rounded"_s);
    _saveButton->setFullWidth(true);
    column->addWidget(_saveButton);
}

// Copies one way, from the form to the controls, and can be run after any change. A value set in a
// control but not yet in the form is lost here, hence the pull of the text fields before it.
void CyclePillSetupSheet::refresh()
{
    // Writes only a differing text, so the field in which the user is typing is not reset, with
    // its cursor, by an unrelated change.
    const auto show = [](AppTextField *field, const QString &text) {
        if (field->text() != text)
            field->setText(text);
    };
    show(_name, _form.name);
    show(_active, _form.activeDays);
    show(_inactive, _form.inactiveDays);
    const std::optional<ContraceptivePillCatalogEntry> pack = _form.pack();
    // A catalogue pack already fixes the method, so the question appears only without one.
    _methodBlock->setVisible(!pack);
    _method->setSelectedId(enumName(_form.method));
    const QString summary = _form.ingredientSummary.value_or(QString());
    _summary->setText(summary);
    _summary->setVisible(!summary.isEmpty());
    const QString note = pack && pack->note ? *pack->note : QString();
    _note->setText(note);
    _note->setVisible(!note.isEmpty());
    const bool continuous = _form.regimen == CyclePillRegimenKind::continuous;
    _regimen->setSelectedId(enumName(_form.regimen));
    // For a continuous regimen the count stays visible but locked at "۰", while the choice of what
    // the inactive days hold disappears. Its value stays in the form and returns with another
    // regimen.
    _inactive->setEnabled(!continuous);
    _inactiveMode->setVisible(!continuous);
    static_cast<AppDropdown<CyclePillInactiveDayMode> *>(_inactiveMode)->setValue(_form.inactiveMode);
    _startPicker->setValue(_form.start);
    // The earliest end follows the start and is set before the end's value, so the picker receives
    // the value with the current limit. The form's own end is not moved when the start changes.
    _endPicker->setFirstDate(_form.start);
    _endPicker->setValue(_form.end);
    static_cast<AppDropdown<CyclePillReminderMode> *>(_reminder)->setValue(_form.reminderMode);
    // Switching the reminder off hides the time but keeps it, so the chosen hour is back when a
    // reminder is switched on again.
    _timeEntry->setVisible(_form.reminderMode != CyclePillReminderMode::off);
    static_cast<CycleEntryRow *>(_timeEntry)
        ->setSubtitle(AppTimePicker::format(TimeOfDay{_form.reminderHour, _form.reminderMinute}));
    _error->setText(_form.error.value_or(QString()));
    _error->setVisible(_form.error.has_value());
}

// Reads the fields directly and does not rely on their change callbacks having run.
void CyclePillSetupSheet::pullTexts()
{
    _form.name = _name->text();
    _form.activeDays = _active->text();
    _form.inactiveDays = _inactive->text();
}

std::optional<CycleContraceptivePillPlan> CyclePillSetupSheet::save()
{
    pullTexts();
    std::optional<CycleContraceptivePillPlan> plan = _form.submit();
    // Runs for both outcomes: it shows the new error after a failure and removes an old one after
    // success.
    refresh();
    if (plan) {
        // Without a surrounding surface nothing is closed, and the caller still gets the plan as
        // the return value. The any holds a copy of the plan in the same type that open asks the
        // container for.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(*plan));
    }
    return plan;
}

QCoro::Task<void> CyclePillSetupSheet::pickTime()
{
    // Taken before the wait, because the sheet can be destroyed while the time picker is open;
    // after the wait, members are reached only through it.
    QPointer<CyclePillSetupSheet> self(this);
    QCoro::Task<std::optional<TimeOfDay>> shown =
        AppTimePicker::show(this, TimeOfDay{_form.reminderHour, _form.reminderMinute}, u"ساعت مصرف"_s);
    const std::optional<TimeOfDay> time = co_await std::move(shown);
    // A picker closed without a choice gives no time, and the form keeps its old one.
    if (!self || !time)
        co_return;
    // Pulled after the wait, not before it, so that the refresh below writes back the texts as
    // they are now.
    self->pullTexts();
    self->_form.reminderHour = time->hour;
    self->_form.reminderMinute = time->minute;
    self->refresh();
}

// The request is taken by value and copied into the builder, so neither depends on the caller's
// object while the sheet is open. The result is the plan with which save closed the surface, or
// none when it ends without one.
QCoro::Task<std::optional<CycleContraceptivePillPlan>> CyclePillSetupSheet::open(QWidget *context,
                                                                                 CyclePillSetupRequest request)
{
    QCoro::Task<std::optional<CycleContraceptivePillPlan>> shown =
        BottomSheetContainer::show<CycleContraceptivePillPlan>(
            context, title, [request]() -> QWidget * { return new CyclePillSetupSheet(request); });
    co_return co_await std::move(shown);
}

} // namespace vevuvi
