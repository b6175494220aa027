/*
 * Builds the form that creates, edits or deletes one agenda entry of a course, and opens it as a
 * centred dialog on wide windows or a bottom sheet on narrow ones. Input callbacks change the
 * editor's own fields and then call refresh(), which copies those fields and the bloc's mutation
 * state back into the widgets. save() and remove() only send events to the bloc; the outcome
 * returns through onState(), which closes the surface once the editor's own change has succeeded.
 * Assignments and exams use a single date and time, while class sessions use weekdays, a time of
 * day and a duration, with both forms sharing _scheduledAt.
 */
#include "features/education/ui/education_agenda_editor.h"

#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/education_agenda_item_card.h"
#include "features/education/ui/education_look.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The bounds named in this text, 15 and 480 minutes, are the ones save() tests; change them
// together.
const QString durationMessage = u"مدت هر جلسه باید بین ۱۵ تا ۴۸۰ دقیقه باشد."_s;

// Separates agenda work from the other mutations that share the bloc's state. An empty optional
// equals none of the kinds, so no mutation gives false.
bool isAgendaMutation(const std::optional<EducationMutationKind> &kind)
{
    return kind == EducationMutationKind::createAgendaItem || kind == EducationMutationKind::updateAgendaItem
           || kind == EducationMutationKind::deleteAgendaItem;
}

// The final return is reached only by a value outside the three enumerators and gives an empty
// label. titleHint() and dateLabel() follow the same pattern.
QString titleLabel(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return u"عنوان تکلیف"_s;
    case EducationAgendaKind::exam:
        return u"عنوان امتحان"_s;
    case EducationAgendaKind::classSession:
        return u"عنوان کلاس"_s;
    }
    return {};
}

QString titleHint(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return u"مثلاً گزارش فصل ۳"_s;
    case EducationAgendaKind::exam:
        return u"مثلاً میان‌ترم"_s;
    case EducationAgendaKind::classSession:
        return u"مثلاً کلاس اصلی"_s;
    }
    return {};
}

QString dateLabel(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return u"موعد تحویل"_s;
    case EducationAgendaKind::exam:
        return u"زمان امتحان"_s;
    case EducationAgendaKind::classSession:
        return u"ساعت برگزاری"_s;
    }
    return {};
}

AppText *sectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::titleSmall, parent);
    label->setWordWrap(true);
    return label;
}

// Puts a weekday list into one canonical form, so lists picked in a different order compare equal:
// {3, 1, 3} becomes {1, 3}. The parameter is a copy, so the caller's list keeps its order.
QList<int> sortedSet(QList<int> days)
{
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

} // namespace

// Finds the earliest moment after now that falls on one of the weekdays at the given hour and
// minute. Only the clock time of timeOfDay counts; its date is ignored. On weekday 3 at 18:00, a
// 17:00 class on days {3, 5} gives 7 days ahead for day 3 and 2 for day 5, so day 5 wins.
DateTime EducationAgendaEditor::nextClassOccurrence(const DateTime &now, const DateTime &timeOfDay,
                                                    const QList<int> &weekdays)
{
    const DateTime today = now.toLocal();
    const DateTime time = timeOfDay.toLocal();
    std::optional<DateTime> best;
    for (int w : weekdays) {
        // Days from today to w, 0 to 6. Adding 7 before the subtraction keeps the remainder from
        // going negative: w = 1 on weekday 6 gives (1 + 7 - 6) % 7 = 2.
        const int ahead = ((w + 7 - today.weekday()) % 7);
        // Calendar days: the local date moves on, the clock time stays.
        DateTime at = DateTime::local(today.year(), today.month(), today.day() + ahead, time.hour(), time.minute());
        // Matters when the weekday is today's: a time that has passed, or is exactly now, moves to
        // the same day next week.
        if (!at.isAfter(today))
            at = DateTime::local(today.year(), today.month(), today.day() + ahead + 7, time.hour(), time.minute());
        if (!best || at.isBefore(*best))
            best = at;
    }
    // With no weekdays there is no candidate and the current local time is returned. save()
    // refuses an empty selection before it gets here.
    return best.value_or(today);
}

// Reads a whole number of minutes, or nothing if the text is empty or holds any other character, a
// sign or a decimal point included. The 15 to 480 range is not checked here; save() does that.
std::optional<int> EducationAgendaEditor::parseDuration(const QString &text)
{
    const QString plain = StringX::toAsciiDigits(text).trimmed();
    // Nine digits at most, so the largest value, 999999999, still fits in an int and toInt()
    // cannot overflow.
    if (plain.isEmpty() || plain.size() > 9)
        return std::nullopt;
    for (QChar c : plain) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return plain.toInt();
}

// Gives the dialog's inner heading and the sheet's title the same wording. The course title
// appears only when adding.
QString EducationAgendaEditor::headingFor(const EducationCourse &course, bool editing)
{
    return editing ? u"ویرایش برنامه"_s : u"افزودن به "_s + course.title;
}

// Takes the starting values from the item when there is one, otherwise from initialKind and the
// clock. The item's presence decides between editing and creating for the editor's whole life.
// Both the bloc and, for a new entry, the clock are dereferenced here, so they must not be null.
EducationAgendaEditor::EducationAgendaEditor(std::shared_ptr<EducationBloc> education,
                                             std::shared_ptr<ClockService> clock, EducationCourse course,
                                             std::optional<EducationAgendaItem> item,
                                             std::optional<EducationAgendaKind> initialKind, bool showHeading,
                                             QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _clock(std::move(clock)),
      _course(std::move(course)),
      _item(std::move(item))
{
    setObjectName(u"education-agenda-editor"_s);
    QString titleText;
    QString noteText;
    if (_item) {
        _kind = _item->kind;
        titleText = _item->title;
        noteText = _item->note.value_or(QString());
        _scheduledAt = _item->scheduledAt.toLocal();
        // Items without a stored duration, such as the assignments and exams save() writes, start
        // at 60 so that switching to a class session shows a valid length.
        _durationMinutes = _item->durationMinutes.value_or(60);
        if (_item->kind == EducationAgendaKind::classSession)
            _selectedWeekdays = _item->effectiveWeekdays();
    } else {
        _kind = initialKind.value_or(EducationAgendaKind::assignment);
        // A new entry is proposed for one hour from now, in local time.
        _scheduledAt = _clock->now().toLocal().add(std::chrono::hours(1));
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    if (showHeading) {
        auto *heading = new AppText(headingFor(_course, isEditing()), TypeRole::titleLarge, this);
        AppTextStyle style = heading->effectiveStyle();
        style.weight = 700;
        heading->setTextStyle(style);
        heading->setWordWrap(true);
        heading->setObjectName(u"education-agenda-editor-heading"_s);
        _heading = heading;
        column->addWidget(heading);
    }

    buildKindChoice(column);
    buildTitleField(column, titleText);
    column->addWidget(buildClassSection());
    buildDateAndNote(column, noteText);
    buildActions(column);

    const EducationState &state = _education->state();
    // Records the mutation already in the bloc before listening, so a success left over from
    // earlier is not mistaken for this editor's own and does not close it. -1 stands for no
    // mutation kind.
    _seenStatus = int(state.mutationStatus);
    _seenKind = state.mutationKind ? int(*state.mutationKind) : -1;
    // Passing this as the context object ends the connection when the editor is destroyed, so the
    // lambda never runs on a dead editor.
    connect(_education.get(), &StateMachineBase::changed, this, [this] { onState(); });
    // Has to come last: refresh() touches widgets from all the build methods, and it also fills in
    // the title's label and hint and the pickers' values.
    refresh();
}

EducationAgendaEditor::~EducationAgendaEditor() = default;

void EducationAgendaEditor::buildKindChoice(QVBoxLayout *column)
{
    column->addWidget(sectionLabel(u"چه چیزی اضافه می‌کنی؟"_s, this));
    auto *kinds = new EducationFlowRow(8, this);
    // refresh() selects a chip by comparing int(_kind) with its index, so this order must match
    // the numeric values of the enum.
    for (EducationAgendaKind kind :
         {EducationAgendaKind::assignment, EducationAgendaKind::exam, EducationAgendaKind::classSession}) {
        auto *chip = new AppSelectionChip(EducationAgendaTexts::kindLabel(kind), kind == _kind,
                                          [this, kind](bool) { setKind(kind); });
        chip->setIconName(EducationAgendaTexts::kindIcon(kind));
        kinds->addWidget(chip);
        _kindChips.append(chip);
    }
    column->addWidget(kinds);
}

void EducationAgendaEditor::buildTitleField(QVBoxLayout *column, const QString &titleText)
{
    _title = new AppTextField(titleText, this);
    _title->setMaxLength(120);
    // The error goes away at the first edit. A refresh is needed only if one was showing, since
    // the title text itself lives in the field.
    _title->setOnChanged([this](const QString &) {
        if (_titleError) {
            _titleError.reset();
            refresh();
        }
    });
    // Submitting the title moves on to the duration, but only while the class section is in use.
    // isHidden() looks at the section's own flag, not at whether its parents are on screen.
    _title->setOnSubmitted([this](const QString &) {
        if (_duration && !_classSection->isHidden())
            _duration->lineEdit()->setFocus();
    });
    column->addWidget(_title);
    // Focus goes to the title of a new entry only. The zero timer waits for the event loop, after
    // the constructor has returned, and the QPointer turns null if the field is destroyed before
    // then.
    if (!isEditing())
        QTimer::singleShot(0, _title->lineEdit(), [edit = QPointer(_title->lineEdit())] {
            if (edit)
                edit->setFocus();
        });
}

// Built for every kind, not just class sessions, so refresh() can show or hide it when the kind
// changes without losing what was entered.
QWidget *EducationAgendaEditor::buildClassSection()
{
    _classSection = new QWidget(this);
    auto *classColumn = new QVBoxLayout(_classSection);
    classColumn->setContentsMargins(0, 0, 0, 0);
    classColumn->setSpacing(10);
    classColumn->addWidget(sectionLabel(u"روزهای برگزاری کلاس"_s, _classSection));
    auto *hint = new AppText(
        u"یک یا چند روز را انتخاب کن؛ کلاس در روزهای انتخاب‌شده هر هفته تکرار می‌شود."_s,
        TypeRole::bodySmall, _classSection);
    hint->setMuted(true);
    hint->setWordWrap(true);
    classColumn->addWidget(hint);
    auto *days = new EducationFlowRow(8, _classSection);
    for (int day : EducationAgendaTexts::weekOrder()) {
        auto *chip = new AppSelectionChip(EducationAgendaTexts::weekdayLabel(day), _selectedWeekdays.contains(day),
                                          [this, day](bool) { toggleWeekday(day); });
        // The day travels with the chip, so refresh() can tell which day it stands for whatever
        // order weekOrder() gives.
        chip->setProperty("weekday", day);
        days->addWidget(chip);
        _weekdayChips.append(chip);
    }
    classColumn->addWidget(days);
    _weekdayErrorText = new AppText(QString(), TypeRole::bodySmall, _classSection);
    _weekdayErrorText->setColor(AppTheme::of(this).colorScheme.error);
    _weekdayErrorText->setObjectName(u"education-agenda-weekday-error"_s);
    _weekdayErrorText->hide();
    classColumn->addWidget(_weekdayErrorText);
    _time = new DateTimePicker(DateTimePickerMode::time, _classSection);
    _time->setLabel(dateLabel(EducationAgendaKind::classSession));
    _time->setAllowClear(false);
    // An empty value is ignored, so _scheduledAt always holds a time. The date picker below
    // follows the same rule.
    _time->setOnChanged([this](std::optional<DateTime> value) {
        if (value)
            setScheduledAt(*value);
    });
    classColumn->addWidget(_time);
    classColumn->addWidget(sectionLabel(u"مدت هر جلسه"_s, _classSection));
    auto *durations = new EducationFlowRow(8, _classSection);
    for (int minutes : {45, 60, 90, 120}) {
        auto *chip = new AppSelectionChip(StringX::persianNumber(minutes) + u" دقیقه"_s, minutes == _durationMinutes,
                                          [this, minutes](bool) { chooseDuration(minutes); });
        chip->setProperty("minutes", minutes);
        durations->addWidget(chip);
        _durationChips.append(chip);
    }
    classColumn->addWidget(durations);
    _duration = new AppTextField(StringX::persianNumber(_durationMinutes), _classSection);
    _duration->setLabel(u"مدت دلخواه (دقیقه)"_s);
    _duration->setHint(u"مثلاً ۷۵"_s);
    _duration->setSupportingText(u"بین ۱۵ دقیقه تا ۸ ساعت"_s);
    _duration->setPrefixIcon(u"timer_rounded"_s);
    // Three digits are enough for the upper bound of 480.
    _duration->setMaxLength(3);
    _duration->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Accepts ASCII, Persian and Arabic-Indic digits, since parseDuration() converts them before
    // reading. The line edit is the validator's parent and deletes it.
    _duration->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"[0-9\u06F0-\u06F9\u0660-\u0669\u066B.]{0,3}"_s), _duration->lineEdit()));
    // Text that is not a whole number, such as an empty field, becomes 0, which matches no preset
    // chip and lies outside the range save() accepts. Typing 90 selects the 90 chip; typing 75
    // leaves all four unselected.
    _duration->setOnChanged([this](const QString &text) {
        _durationMinutes = parseDuration(text).value_or(0);
        _durationError.reset();
        refresh();
    });
    classColumn->addWidget(_duration);
    return _classSection;
}

void EducationAgendaEditor::buildDateAndNote(QVBoxLayout *column, const QString &noteText)
{
    // Edits the same _scheduledAt as the class section's time picker, so a time chosen for one
    // kind is still there after switching to another.
    _date = new DateTimePicker(DateTimePickerMode::dateAndTime, this);
    _date->setAllowClear(false);
    _date->setOnChanged([this](std::optional<DateTime> value) {
        if (value)
            setScheduledAt(*value);
    });
    column->addWidget(_date);

    _note = new AppTextField(noteText, this);
    _note->setLabel(u"یادداشت (اختیاری)"_s);
    _note->setHint(u"مثلاً فصل‌های امتحان یا توضیح کوتاه"_s);
    _note->setMaxLines(3);
    _note->setMaxLength(600);
    column->addWidget(_note);
}

void EducationAgendaEditor::buildActions(QVBoxLayout *column)
{
    _failure = new AppText(QString(), TypeRole::bodySmall, this);
    _failure->setColor(AppTheme::of(this).colorScheme.error);
    _failure->setWordWrap(true);
    _failure->setObjectName(u"education-agenda-editor-failure"_s);
    _failure->hide();
    column->addWidget(_failure);

    _save = new AppBusyButton(
        AppButtonVariant::primary, isEditing() ? u"ذخیره تغییرات"_s : u"افزودن"_s, [this] { save(); }, this);
    _save->setIconName(u"check_rounded"_s);
    _save->setObjectName(u"education-agenda-save"_s);
    column->addWidget(_save);
    // There is nothing to delete for a new entry, which is why refresh() tests _delete before
    // using it.
    if (isEditing()) {
        // remove() is a coroutine and a button callback cannot await it, so it is handed to
        // spawnReported().
        _delete = new AppTextButton(
            u"حذف این مورد"_s, [this] { spawnReported(remove()); }, this);
        _delete->setIconName(u"delete_outline_rounded"_s);
        _delete->setColors(std::nullopt, AppTheme::of(this).colorScheme.error);
        _delete->setObjectName(u"education-agenda-delete"_s);
        column->addWidget(_delete);
    }
}

// Asks the bloc each time instead of keeping a flag. A save of some other kind, such as one
// outside the agenda, does not lock this form.
bool EducationAgendaEditor::isSaving() const
{
    const EducationState &state = _education->state();
    return state.mutationStatus == EducationMutationStatus::saving && isAgendaMutation(state.mutationKind);
}

// The label stays in the layout when nothing has failed, so its own hidden flag decides whether
// there is a message to report.
QString EducationAgendaEditor::failureText() const
{
    return _failure->isHidden() ? QString() : _failure->text();
}

// Clears the weekday and duration errors, which concern class sessions only. The title error stays
// because each kind needs a title, and the chosen days, duration and time are kept for a switch
// back.
void EducationAgendaEditor::setKind(EducationAgendaKind kind)
{
    _kind = kind;
    _weekdayError.reset();
    _durationError.reset();
    refresh();
}

void EducationAgendaEditor::toggleWeekday(int weekday)
{
    AppHaptics::play(AppHapticKind::selection);
    if (_selectedWeekdays.contains(weekday))
        _selectedWeekdays.removeAll(weekday);
    else
        _selectedWeekdays.append(weekday);
    _weekdayError.reset();
    refresh();
}

void EducationAgendaEditor::chooseDuration(int minutes)
{
    AppHaptics::play(AppHapticKind::selection);
    _durationMinutes = minutes;
    _duration->setText(StringX::persianNumber(minutes));
    // Set again after setText(), so the result is exactly the preset even if the field's change
    // callback has parsed the new text in between.
    _durationMinutes = minutes;
    _durationError.reset();
    refresh();
}

void EducationAgendaEditor::setScheduledAt(const DateTime &local)
{
    _scheduledAt = local.toLocal();
    refresh();
}

// The one place where fields and bloc state reach the widgets. Setters change a field first and
// call this afterwards; it runs on each bloc change too, so it must stay cheap and must not send
// events.
void EducationAgendaEditor::refresh()
{
    const bool saving = isSaving();
    const bool classSession = _kind == EducationAgendaKind::classSession;
    for (int i = 0; i < _kindChips.size(); ++i) {
        _kindChips[i]->setSelected(int(_kind) == i);
        _kindChips[i]->setEnabled(!saving);
    }
    _title->setLabel(titleLabel(_kind));
    _title->setHint(titleHint(_kind));
    _title->setErrorText(_titleError);
    _title->setEnabled(!saving);
    // The class section and the date picker further down are shown in turn: one for class
    // sessions, the other for assignments and exams.
    _classSection->setVisible(classSession);
    for (AppSelectionChip *chip : _weekdayChips) {
        chip->setSelected(_selectedWeekdays.contains(chip->property("weekday").toInt()));
        chip->setEnabled(!saving);
    }
    _weekdayErrorText->setText(_weekdayError.value_or(QString()));
    _weekdayErrorText->setVisible(_weekdayError.has_value());
    _time->setValue(_scheduledAt);
    _time->setEnabled(!saving);
    for (AppSelectionChip *chip : _durationChips) {
        chip->setSelected(chip->property("minutes").toInt() == _durationMinutes);
        chip->setEnabled(!saving);
    }
    _duration->setErrorText(_durationError);
    _duration->setEnabled(!saving);
    _date->setVisible(!classSession);
    _date->setLabel(dateLabel(_kind));
    _date->setValue(_scheduledAt);
    _date->setEnabled(!saving);
    _note->setEnabled(!saving);

    const EducationState &state = _education->state();
    // All three conditions are needed: a failure from another part of the bloc must not appear
    // here, and the message is read from the optional only when it holds a value.
    const bool failed = state.mutationStatus == EducationMutationStatus::failure && isAgendaMutation(state.mutationKind)
                        && state.failure.has_value();
    _failure->setText(failed ? state.failure->message() : QString());
    _failure->setVisible(failed);
    // While saving the label stays, with a small ring in place of the check.
    _save->setBusy(saving);
    // While a save runs the button gets an empty function. save() and remove() check isSaving() as
    // well, so a call that does not come from a button is also ignored.
    _save->setAction(saving ? std::function<void()>() : [this] { save(); });
    if (_delete)
        _delete->setAction(saving ? std::function<void()>() : [this] { spawnReported(remove()); });
}

// Checks the title, then the days, then the duration, and stops at the first problem, so one
// attempt reports one error. Passing the checks only sends the event; the form stays open until
// onState() sees the success.
void EducationAgendaEditor::save()
{
    if (isSaving() || _closed)
        return;
    const QString title = _title->text().trimmed();
    const bool classSession = _kind == EducationAgendaKind::classSession;
    // Called after the error field is set, because refresh() is what makes the error visible.
    auto refuse = [this] {
        AppHaptics::play(AppHapticKind::warning);
        refresh();
    };
    if (title.isEmpty()) {
        _titleError = u"عنوان را وارد کن."_s;
        return refuse();
    }
    if (classSession && _selectedWeekdays.isEmpty()) {
        _weekdayError = u"حداقل یک روز برگزاری را انتخاب کن."_s;
        return refuse();
    }
    // Both ends are allowed: 15 and 480 pass, 14 and 481 do not. Other kinds skip the test, so a
    // bad duration left in the hidden section cannot block them.
    if (classSession && (_durationMinutes < 15 || _durationMinutes > 480)) {
        _durationError = durationMessage;
        return refuse();
    }
    AppHaptics::play(AppHapticKind::selection);

    // These defaults are what an assignment or exam sends: the picked time, no duration, no
    // recurrence and no weekdays, even if class values were entered before the kind was switched.
    DateTime scheduledAt = _scheduledAt;
    std::optional<int> duration;
    EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none;
    QList<int> weekdays;
    if (classSession) {
        duration = _durationMinutes;
        recurrence = EducationAgendaRecurrence::weekly;
        weekdays = sortedSet(_selectedWeekdays);
        // The picker supplies only a time of day for a class, so the date is worked out from the
        // selected days.
        scheduledAt = nextClassOccurrence(_clock->now(), _scheduledAt, _selectedWeekdays);
        // A class whose kind, days and time of day stay keeps its stored time, so its past
        // weeks stay where they were.
        if (_item && _item->kind == EducationAgendaKind::classSession) {
            // Compares hour and minute only, and the days as sorted sets, so picking the same days
            // in another order does not count as a change. Editing just the title, note or
            // duration therefore leaves the date alone, while moving 10:00 to 10:30 takes the next
            // occurrence computed above.
            const DateTime stored = _item->scheduledAt.toLocal();
            if (weekdays == sortedSet(_item->effectiveWeekdays()) && stored.hour() == _scheduledAt.hour()
                && stored.minute() == _scheduledAt.minute())
                scheduledAt = _item->scheduledAt;
        }
    }
    const QString note = _note->text();
    if (_item) {
        _education->add(EducationAgendaUpdateRequested{
            UpdateEducationAgendaItemInput{*_item, _kind, title, scheduledAt, duration, recurrence, weekdays, note}});
    } else {
        _education->add(EducationAgendaCreateRequested{CreateEducationAgendaItemInput{
            _course.id, _kind, title, scheduledAt, duration, recurrence, weekdays, note}});
    }
}

// Does nothing without a stored item or during a save. Otherwise it waits for the confirmation and
// then only sends the delete event; closing is left to onState().
QCoro::Task<> EducationAgendaEditor::remove()
{
    if (!_item || isSaving())
        co_return;
    // The editor can be destroyed while the question is open. After the await, self is tested
    // before any member is read, and this is no longer used directly.
    QPointer<EducationAgendaEditor> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"این مورد حذف شود؟"_s, u"این مورد از برنامه تحصیلی حذف می‌شود."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // _closed covers an editor that finished in the meantime, for instance because a save
    // succeeded while the question was still showing.
    if (!self || !confirmed || self->_closed)
        co_return;
    self->_education->add(EducationAgendaDeleteRequested{self->_item->id});
}

// Runs on each bloc change. The widgets are refreshed every time, but the code after the
// comparison acts only when the status or kind differs from the last one seen, so a success that
// stays in the state is handled once.
void EducationAgendaEditor::onState()
{
    const EducationState &state = _education->state();
    const int status = int(state.mutationStatus);
    const int kind = state.mutationKind ? int(*state.mutationKind) : -1;
    refresh();
    if (status == _seenStatus && kind == _seenKind)
        return;
    _seenStatus = status;
    _seenKind = kind;
    if (_closed || state.mutationStatus != EducationMutationStatus::success)
        return;
    // An edit is done only if the update or deletion was for this very item; a success for another
    // item's id leaves the form open. A new entry has no id to compare, so any successful creation
    // counts.
    const bool done = _item ? ((state.mutationKind == EducationMutationKind::updateAgendaItem
                                || state.mutationKind == EducationMutationKind::deleteAgendaItem)
                               && state.mutationTargetId == _item->id)
                            : state.mutationKind == EducationMutationKind::createAgendaItem;
    if (!done)
        return;
    _education->add(EducationMutationAcknowledged{});
    close();
}

// The flag is set even when the editor sits in no overlay surface, and from then on save(),
// remove() and onState() take no further action. The surface's result is true.
void EducationAgendaEditor::close()
{
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(true));
}

namespace {

// The dialog's panel: the editor in a scroll, 22 of padding, at most 620 × 760.
class EditorDialogPanel final : public QWidget {
public:
    // Adding the editor to the inner layout makes the inner widget its parent, so the editor is
    // destroyed along with the widget tree that holds it.
    explicit EditorDialogPanel(QWidget *editor)
    {
        setObjectName(u"education-agenda-editor-dialog"_s);
        setAttribute(Qt::WA_StyledBackground);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *inner = new QWidget;
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(22, 22, 22, 22);
        innerColumn->addWidget(editor);
        _scroll = makeScrollColumn(inner, ScrollColumnBackground::transparent, this);
        column->addWidget(_scroll);
    }
    // Asks the content how tall it is at 620 wide and keeps that between 200 and 760: 150 becomes
    // 200 and 900 becomes 760, with the rest scrolling. Without a scroll content it assumes 600.
    QSize sizeHint() const override
    {
        const int content = _scroll->widget() ? _scroll->widget()->heightForWidth(620) : 600;
        return {620, std::min(760, std::max(content, 200))};
    }

protected:
    // The scroll area is transparent, so this rounded fill is the background seen behind the form.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 24, 24);
        p.fillPath(path, AppTheme::of(this).colorScheme.surface);
    }

private:
    QScrollArea *_scroll;
};

} // namespace

// Finishes when the dialog or sheet has closed and reports no result. Parameters taken by value
// live in the coroutine's frame across the await; context is a plain pointer and is used only
// before it. A missing context or bloc ends the call at once, and a missing clock is replaced by
// the system one.
QCoro::Task<> showEducationAgendaEditor(QWidget *context, std::shared_ptr<EducationBloc> education,
                                        EducationCourse course, std::optional<EducationAgendaItem> item,
                                        std::optional<EducationAgendaKind> initialKind,
                                        std::shared_ptr<ClockService> clock)
{
    if (!context || !education)
        co_return;
    if (!clock)
        clock = SystemClockService::shared();
    const bool editing = item.has_value();
    const QString title = EducationAgendaEditor::headingFor(course, editing);
    if (AppBreakpoints::windowWidth(context) >= 760) {
        OverlayHost *host = OverlayHost::of(context);
        if (!host)
            co_return;
        // The dialog has no title bar of its own, so the editor shows the heading; the sheet below
        // is given the title and the editor leaves it out.
        auto *editor = new EducationAgendaEditor(education, clock, course, item, initialKind, true);
        auto *panel = new EditorDialogPanel(editor);
        OverlaySurfaceOptions options;
        options.barrierLabel = u"بستن"_s;
        // Centres the panel at least 24 from each edge and shrinks it to fit. In a 1000 × 600 area
        // the inner space is 952 × 552, so a panel that wants 700 in height gets 620 × 552.
        options.placement = [](const QRect &area, QWidget *shown) {
            const QRect inner = area.adjusted(24, 24, -24, -24);
            const QSize hint = shown->sizeHint();
            const QSize size(std::min(620, inner.width()), std::min({760, inner.height(), hint.height()}));
            return QRect(inner.center() - QPoint(size.width() / 2, size.height() / 2), size);
        };
        QCoro::Task<std::any> opened = host->open(panel, std::move(options));
        co_await std::move(opened);
        co_return;
    }
    // Captures copies, so the factory does not depend on this function's variables. Each call
    // makes a new editor without a parent.
    std::function<QWidget *()> builder = [education, clock, course, item, initialKind] {
        return new EducationAgendaEditor(education, clock, course, item, initialKind, false);
    };
    QCoro::Task<std::any> opened = BottomSheetContainer::showAny(context, title, std::move(builder));
    co_await std::move(opened);
}

} // namespace vevuvi
