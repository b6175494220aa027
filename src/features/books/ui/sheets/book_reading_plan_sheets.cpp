/*
 * Builds two bottom sheets that gather a reading goal or a reading session and hand the result
 * back as a draft, without saving it themselves. The static show functions wrap a sheet, open it
 * and wait. Inside, submit checks the input and either shows an error line or closes the
 * surrounding overlay surface with the draft, which is how the value reaches the waiting show
 * call. Dates from the pickers pass through setFinishBy and setStart, so the member that submit
 * reads and the picker stay equal.
 */
#include "features/books/ui/sheets/book_reading_plan_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Converts to local time before dropping the hour, because the day has to be the user's calendar
// day. At an offset of +3:30, 22:30 UTC on the 4th is 02:00 on the 5th, so the result is midnight
// of the 5th. Both pickers take it as their first date, which puts the bound at the start of today
// and not at the current minute.
DateTime startOfDay(const DateTime &now)
{
    const DateTime local = now.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// No target gives an empty text, which parseTarget reads back as no target, so an untouched field
// keeps its meaning. Persian digits are fine here because parseTarget turns them into ASCII again.
QString targetText(const std::optional<int> &value)
{
    return value ? StringX::persianNumber(*value) : QString();
}

// Starts empty and hidden, and submit fills it and shows it later. The context only supplies the
// error colour; the parent comes from the layout the caller adds the text to.
AppText *errorLine(QWidget *context, bool bold)
{
    auto *text = bold ? appBoldText(QString(), TypeRole::bodyMedium) : appWrappedText(QString(), TypeRole::bodyMedium);
    text->setWordWrap(true);
    text->setColor(schemeOf(context).error);
    text->setVisible(false);
    return text;
}

} // namespace

BookReadingGoalSheet::BookReadingGoalSheet(Book book, std::optional<BookReadingGoal> goal, DateTime now,
                                           QWidget *parent)
    : QWidget(parent), _book(std::move(book))
{
    setObjectName(u"bookReadingGoalSheet"_s);
    // The callbacks below hold this guarded pointer and not a raw this, so one that runs after the
    // sheet is gone finds null and does nothing.
    const QPointer<BookReadingGoalSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(12);
    auto *lead = appWrappedText(
        u"هدف را سبک و واقعی نگه دار؛ می‌توانی فقط یکی از گزینه‌ها را تنظیم کنی."_s);
    lead->setMuted(true);
    column->addWidget(lead);

    _pages = new AppTextField;
    _pages->setObjectName(u"bookGoalPages"_s);
    _pages->setLabel(u"صفحه در روز"_s);
    _pages->setHint(u"مثلاً ۲۰"_s);
    _pages->setPrefixIcon(u"menu_book_rounded"_s);
    _pages->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _pages->setText(targetText(goal ? goal->dailyPageTarget : std::nullopt));
    column->addWidget(_pages);

    _minutes = new AppTextField;
    _minutes->setObjectName(u"bookGoalMinutes"_s);
    _minutes->setLabel(u"دقیقه مطالعه در روز"_s);
    _minutes->setHint(u"مثلاً ۳۰"_s);
    _minutes->setPrefixIcon(u"timer_rounded"_s);
    _minutes->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _minutes->setText(targetText(goal ? goal->dailyMinuteTarget : std::nullopt));
    column->addWidget(_minutes);

    // A finish date can only be turned into pages per day when the length is known, so a missing
    // or zero total leaves the picker disabled.
    const bool knowsLength = _book.totalPages && *_book.totalPages >= 1;
    _finish = new DateTimePicker(DateTimePickerMode::date);
    _finish->setObjectName(u"bookGoalFinish"_s);
    _finish->setLabel(u"تمام‌کردن کتاب تا تاریخ (اختیاری)"_s);
    _finish->setCalendarSystem(DateCalendarSystem::persian);
    _finish->setFirstDate(startOfDay(now));
    _finish->setAllowClear(true);
    _finish->setEnabled(knowsLength);
    // The choice has to land in _finishBy, since submit reads that member and not the picker.
    _finish->setOnChanged([self](std::optional<DateTime> value) {
        if (self)
            self->setFinishBy(std::move(value));
    });
    // Has to come after _finish is created, because setFinishBy writes through that pointer and it
    // has no initial value.
    if (goal && goal->finishBy)
        setFinishBy(goal->finishBy->toLocal());
    column->addWidget(_finish);

    _note = appWrappedText(u"برای محاسبه خودکار صفحات لازم تا تاریخ پایان، تعداد کل صفحات کتاب باید مشخص باشد."_s,
                           TypeRole::bodySmall);
    _note->setObjectName(u"bookGoalTotalNote"_s);
    _note->setMuted(true);
    _note->setVisible(!_book.totalPages);
    column->addWidget(_note);

    _errorText = errorLine(this, true);
    _errorText->setObjectName(u"bookGoalError"_s);
    column->addWidget(_errorText);

    // The draft that submit returns is dropped here; it leaves the sheet through the overlay's
    // close call.
    auto *save = new PrimaryButton(u"ذخیره هدف"_s, [self] {
        if (self)
            self->submit();
    });
    save->setObjectName(u"bookGoalSave"_s);
    save->setIconName(u"check_rounded"_s);
    column->addWidget(save);
}

QCoro::Task<std::optional<BookReadingGoalDraft>>
BookReadingGoalSheet::show(QWidget *context, Book book, std::optional<BookReadingGoal> goal, DateTime now)
{
    // The builder owns its book and goal, so it does not depend on the caller's objects once the
    // coroutine is suspended. Each run copies them into a new sheet.
    auto builder = [book = std::move(book), goal = std::move(goal), now]() -> QWidget * {
        return new KeyboardInsetPadding(new BookReadingGoalSheet(book, goal, now));
    };
    co_return co_await BottomSheetContainer::show<BookReadingGoalDraft>(context, u"هدف مطالعه"_s, std::move(builder),
                                                                        true, true, true);
}

// A blank text gives a valid Target with no value, which keeps "not set" apart from "wrong". So
// "۲۰" gives 20, while "0", "2.5" and "abc" are invalid.
BookReadingGoalSheet::Target BookReadingGoalSheet::parseTarget(const QString &text)
{
    QString ascii = StringX::toAsciiDigits(text.trimmed());
    if (ascii.isEmpty())
        return {};
    ascii.replace(u'٫', u'.');
    ascii.replace(u'/', u'.');
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 1 || value != std::floor(value)
        || value > std::numeric_limits<int>::max())
        return {false, std::nullopt};
    return {true, int(value)};
}

// Works on its arguments alone, so it can be called without a sheet. Pages "20" with blank minutes
// and no date give a draft holding just the 20, while pages "abc" fail even if the minutes are
// good, so a typing mistake is not silently dropped.
std::variant<BookReadingGoalDraft, QString> BookReadingGoalSheet::evaluate(const QString &pages, const QString &minutes,
                                                                           const std::optional<DateTime> &finishBy)
{
    const Target pageTarget = parseTarget(pages);
    const Target minuteTarget = parseTarget(minutes);
    if (!pageTarget.valid || !minuteTarget.valid)
        return u"مقدار هدف باید یک عدد مثبت باشد."_s;
    // Zero has already been refused by parseTarget, so a missing value here means a blank field.
    if (!pageTarget.value && !minuteTarget.value && !finishBy)
        return u"حداقل یک هدف انتخاب کن."_s;
    return BookReadingGoalDraft{pageTarget.value, minuteTarget.value, finishBy};
}

// The argument is moved from on the first line, so the picker must be given the member and not the
// parameter.
void BookReadingGoalSheet::setFinishBy(std::optional<DateTime> finishBy)
{
    _finishBy = std::move(finishBy);
    _finish->setValue(_finishBy);
}

std::optional<BookReadingGoalDraft> BookReadingGoalSheet::submit()
{
    auto outcome = evaluate(_pages->text(), _minutes->text(), _finishBy);
    if (const QString *message = std::get_if<QString>(&outcome)) {
        _error = *message;
        _errorText->setText(*message);
        _errorText->setVisible(true);
        return std::nullopt;
    }
    // Clears what an earlier failed try left, so error() and the visible line agree with this
    // result.
    _error.reset();
    _errorText->setVisible(false);
    const BookReadingGoalDraft draft = std::get<BookReadingGoalDraft>(outcome);
    // Without a surrounding surface the draft is simply returned. The std::any must hold exactly
    // the type that show names as its template argument, so change both together.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    return draft;
}

const QList<int> &BookReadingScheduleSheet::lengths()
{
    static const QList<int> minutes{20, 30, 45, 60, 90};
    return minutes;
}

BookReadingScheduleSheet::BookReadingScheduleSheet(DateTime now, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"bookReadingScheduleSheet"_s);
    const QPointer<BookReadingScheduleSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 10);
    column->setSpacing(12);
    auto *lead = appWrappedText(
        u"این جلسه به برنامه اصلی تارنل اضافه می‌شود؛ تقویم جداگانه‌ای برای کتاب‌ها ساخته نمی‌شود."_s);
    lead->setMuted(true);
    column->addWidget(lead);

    _start = new DateTimePicker(DateTimePickerMode::dateAndTime);
    _start->setObjectName(u"bookScheduleStart"_s);
    _start->setLabel(u"تاریخ و ساعت مطالعه"_s);
    _start->setCalendarSystem(DateCalendarSystem::persian);
    _start->setFirstDate(startOfDay(now));
    _start->setAllowClear(false);
    _start->setOnChanged([self](std::optional<DateTime> value) {
        if (self)
            self->setStart(std::move(value));
    });
    column->addWidget(_start);

    column->addWidget(appBoldText(u"مدت جلسه"_s, TypeRole::titleSmall));
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    // Chips are appended in the order of lengths(), and setMinutes pairs the two lists by index.
    // With the default of 30 the second chip starts selected.
    for (const int length : lengths()) {
        // The chip's own bool is ignored: pressing the selected chip sets the same length again,
        // so a press cannot leave the session without one.
        auto *chip = new AppSelectionChip(StringX::persianNumber(length) + u" دقیقه"_s, length == _minutes,
                                          [self, length](bool) {
                                              if (self)
                                                  self->setMinutes(length);
                                          });
        chip->setObjectName(u"bookScheduleLength:"_s + QString::number(length));
        _chips.append(chip);
        chips->addWidget(chip);
    }
    column->addWidget(chips);

    _errorText = errorLine(this, false);
    _errorText->setObjectName(u"bookScheduleError"_s);
    column->addWidget(_errorText);

    auto *add = new PrimaryButton(u"افزودن به برنامه"_s, [self] {
        if (self)
            self->submit();
    });
    add->setObjectName(u"bookScheduleSubmit"_s);
    add->setIconName(u"event_rounded"_s);
    column->addWidget(add);
}

QCoro::Task<std::optional<BookReadingScheduleDraft>> BookReadingScheduleSheet::show(QWidget *context, DateTime now)
{
    auto builder = [now]() -> QWidget * { return new KeyboardInsetPadding(new BookReadingScheduleSheet(now)); };
    co_return co_await BottomSheetContainer::show<BookReadingScheduleDraft>(
        context, u"برنامه‌ریزی مطالعه"_s, std::move(builder), true, true, true);
}

// Selects the chip whose length matches and clears the others. A value outside lengths(), such as
// 25, is still stored and used by submit, but no chip is marked.
void BookReadingScheduleSheet::setMinutes(int minutes)
{
    _minutes = minutes;
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(lengths()[i] == minutes);
}

void BookReadingScheduleSheet::setStart(std::optional<DateTime> start)
{
    _startAt = std::move(start);
    _start->setValue(_startAt);
}

std::optional<BookReadingScheduleDraft> BookReadingScheduleSheet::submit()
{
    // Nothing is preselected, so pressing the button before choosing a time ends here and the
    // sheet stays open.
    if (!_startAt) {
        _error = u"زمان مطالعه را انتخاب کن."_s;
        _errorText->setText(*_error);
        _errorText->setVisible(true);
        return std::nullopt;
    }
    _error.reset();
    _errorText->setVisible(false);
    // The plain count becomes a typed duration here, so 45 leaves the sheet as 45 minutes.
    const BookReadingScheduleDraft draft{*_startAt, std::chrono::minutes(_minutes)};
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    return draft;
}

} // namespace vevuvi
