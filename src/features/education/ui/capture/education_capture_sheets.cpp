/*
 * Builds the two capture sheets and the arithmetic behind the live preview of a test. A sheet
 * keeps its choices in members; a setter changes one and calls refresh, which writes the state
 * back to chips, labels and visibility. Submitting packs the members and field texts into a draft
 * and closes the overlay surface with it, and the show coroutines hand that draft to the caller.
 * The test sheet has a second form for a finished focus session, chosen by _focused, which asks
 * the counts but no mode, duration or date.
 */
#include "features/education/ui/capture/education_capture_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/ui/editors/education_performed_at_field.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/workspace/education_course_activity_page.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace education_capture {

// The text goes through toAsciiDigits first, so the loop can compare against 0 to 9. Signs,
// separators and inner spaces are refused, so a returned count is never negative. An empty field
// gives none, which the callers treat differently from 0.
std::optional<int> parseCount(const QString &text)
{
    const QString plain = StringX::toAsciiDigits(text).trimmed();
    // Nine digits at most, so that toInt cannot overflow: 999999999 fits into an int, while a
    // number of ten digits might not.
    if (plain.isEmpty() || plain.size() > 9)
        return std::nullopt;
    for (QChar c : plain) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return plain.toInt();
}

// A typed value wins over the derived one, and a typed text that is no count gives none instead of
// falling back. Left blank, the rest is worked out: total 40, correct 25 and wrong 10 give 5,
// while correct 25 and wrong 20 give none, since the rest would be -5.
std::optional<int> resolvedUnanswered(std::optional<int> total, std::optional<int> correct, std::optional<int> wrong,
                                      const QString &unansweredText)
{
    if (!unansweredText.trimmed().isEmpty())
        return parseCount(unansweredText);
    if (!total || !correct || !wrong)
        return std::nullopt;
    const int rest = *total - *correct - *wrong;
    return rest >= 0 ? std::optional<int>(rest) : std::nullopt;
}

// Percent of the total after the penalty, or none until the counts are complete and add up. With
// total 40, correct 25, wrong 9, unanswered 6 and a penalty of 3, the score is 25 - 9 / 3 = 22 and
// the result 55. It may fall below zero: 0 correct and 40 wrong give about -33.3.
std::optional<double> livePercent(std::optional<int> total, std::optional<int> correct, std::optional<int> wrong,
                                  std::optional<int> unanswered, bool negative, int penalty)
{
    if (!total || !correct || !wrong || !unanswered || *total <= 0 || *correct < 0 || *wrong < 0 || *unanswered < 0
        || *total != *correct + *wrong + *unanswered)
        return std::nullopt;
    // The cast to double keeps the fraction that an integer division would drop: 10 wrong at a
    // penalty of 4 cost 2.5. The test for a positive penalty keeps zero out of the divisor.
    const double score = negative && penalty > 0 ? *correct - double(*wrong) / penalty : double(*correct);
    return score / *total * 100.0;
}

// Share of the correct among the answered questions, regardless of unanswered ones and negative
// marking: 25 correct and 9 wrong give about 73.5. With nothing answered the result is 0 and not
// none, which also avoids a division by zero.
std::optional<double> liveAccuracy(std::optional<int> correct, std::optional<int> wrong)
{
    if (!correct || !wrong || *correct < 0 || *wrong < 0)
        return std::nullopt;
    const int answered = *correct + *wrong;
    return answered == 0 ? 0.0 : double(*correct) / answered * 100.0;
}

// Measured focus seconds take precedence over typed minutes: 3000 s over 40 questions give 75, and
// 30 minutes over 40 give 45. Without a time, or with 0 minutes, there is no average.
std::optional<double> liveAverageSeconds(std::optional<int> total, std::optional<qint64> focusedSeconds,
                                         std::optional<int> minutes)
{
    if (!total || *total <= 0)
        return std::nullopt;
    if (focusedSeconds)
        return double(*focusedSeconds) / *total;
    if (minutes && *minutes > 0)
        return double(*minutes) * 60.0 / *total;
    return std::nullopt;
}

// An empty result tells refresh to show its hint instead. The percent decides about the whole
// line, so accuracy and average do not appear while the counts are incomplete, even if they could
// be worked out.
QString previewText(std::optional<double> percent, std::optional<double> accuracy, std::optional<double> averageSeconds)
{
    if (!percent)
        return {};
    QStringList parts{u"درصد آزمونی "_s + education_ui::oneDecimal(*percent) + u"٪"_s};
    if (accuracy)
        parts.append(u"دقت "_s + education_ui::oneDecimal(*accuracy) + u"٪"_s);
    if (averageSeconds) {
        const qint64 r = std::llround(*averageSeconds);
        // Below a minute the average is given in seconds, from there on as minutes and seconds: 75
        // s becomes 1:15, and 61.4 s is rounded to 61 and becomes 1:01, the second part padded
        // with a Persian zero.
        if (*averageSeconds < 60)
            parts.append(u"میانگین هر تست "_s + education_ui::number(r) + u" ثانیه"_s);
        else
            parts.append(u"میانگین هر تست "_s + education_ui::number(r / 60) + u":"_s
                         + education_ui::number(r % 60).rightJustified(2, u'۰'));
    }
    return parts.join(u" • "_s);
}

// Seconds are left out when there are none: 1500 s read as 25 minutes, 1530 s as 25 minutes and 30
// seconds. Under a minute the minute part stays, as 0.
QString focusedDurationText(qint64 seconds)
{
    const qint64 m = seconds / 60;
    const qint64 s = seconds % 60;
    return s == 0 ? education_ui::number(m) + u" دقیقه"_s
                  : education_ui::number(m) + u" دقیقه و "_s + education_ui::number(s) + u" ثانیه"_s;
}

} // namespace education_capture

namespace {

AppTextField *numberField(const QString &label, QWidget *parent)
{
    auto *field = new AppTextField({}, parent);
    field->setLabel(label);
    field->setMaxLength(6);
    return field;
}

// When the study or test was done, from the moment the sheet opened; now moves on from there.
EducationPerformedAtField *performedAtRow(const DateTime &openedAt, QWidget *parent)
{
    // The elapsed timer is shared with the lambda, which outlives this function. A sheet opened at
    // 10:00 takes 10:01:30 as now after 90 s.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return new EducationPerformedAtField(
        openedAt, true, [openedAt, since] { return openedAt.add(std::chrono::milliseconds(since->elapsed())); }, true,
        parent);
}

QString activityLabel(EducationStudyActivityType type)
{
    switch (type) {
    case EducationStudyActivityType::study:
        return u"مطالعه"_s;
    case EducationStudyActivityType::review:
        return u"مرور"_s;
    case EducationStudyActivityType::practice:
        return u"تمرین / حل مسئله"_s;
    case EducationStudyActivityType::classSession:
        return u"کلاس"_s;
    }
    return {};
}

// The chapter chips ("کل درس / بدون فصل" first) and "فصل جدید".
void fillChapterRow(EducationFlowRow *row, QList<AppSelectionChip *> &chips, const QList<EducationChapter> &chapters,
                    const std::optional<QString> &selected, std::function<void(std::optional<QString>)> choose,
                    std::function<void()> add)
{
    // Old widgets go by deleteLater, as the rebuild may be reached from the click handler of one
    // of them, whose object must live until the handler returns. The list is cleared at once, so
    // refresh does not touch widgets due for deletion.
    for (AppSelectionChip *chip : chips)
        chip->deleteLater();
    chips.clear();
    for (QWidget *w : row->findChildren<AppIconButton *>(Qt::FindDirectChildrenOnly))
        w->deleteLater();
    // The chip for the whole course carries no chapterId property. refresh tells it from the
    // others by that and selects it when no chapter is chosen.
    auto *whole = new AppSelectionChip(u"کل درس / بدون فصل"_s, !selected, [choose](bool) { choose(std::nullopt); });
    row->addWidget(whole);
    chips.append(whole);
    for (const EducationChapter &chapter : chapters) {
        auto *chip = new AppSelectionChip(chapter.title, selected == chapter.id,
                                          [choose, id = chapter.id](bool) { choose(id); });
        chip->setProperty("chapterId", chapter.id);
        row->addWidget(chip);
        chips.append(chip);
    }
    row->addWidget(new AppIconButton(u"add_rounded"_s, u"فصل جدید"_s, std::move(add)));
}

QCoro::Task<std::optional<EducationChapter>> createInSheet(QWidget *sheet, EducationChapterCreator create, QString hint)
{
    // The sheet may be closed during either co_await, so it is checked again after each one. After
    // the first, nothing is created; after the second, the chapter may already be stored, but it
    // is no longer reported to the caller.
    QPointer<QWidget> self(sheet);
    QCoro::Task<std::optional<QString>> asking = askEducationChapterName(sheet, std::move(hint));
    const std::optional<QString> name = co_await std::move(asking);
    // A cancelled dialog, a blank name and a missing creator end the same way, with none and
    // without a message.
    if (!self || !name || name->trimmed().isEmpty() || !create)
        co_return std::nullopt;
    QString failure;
    std::optional<EducationChapter> made;
    try {
        QCoro::Task<EducationChapter> creating = create(name->trimmed());
        made = co_await std::move(creating);
    } catch (const AppException &e) {
        failure = e.message().isEmpty() ? u"فصل جدید ذخیره نشد."_s : e.message();
    } catch (...) {
        failure = u"فصل جدید ذخیره نشد."_s;
    }
    if (!self)
        co_return std::nullopt;
    if (!failure.isEmpty()) {
        AppFeedback::dismiss();
        AppFeedback::show(failure);
    }
    co_return made;
}

// The sheet's form in a scroll that asks for the form's height, so that the sheet grows with it
// up to its limit and scrolls beyond.
class SheetScroll final : public QScrollArea {
public:
    explicit SheetScroll(QWidget *form)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWidget(form);
        // Has to come after setWidget, which turns autoFillBackground on for the widget it takes;
        // in the other order the form would paint its own background over the sheet's surface.
        form->setAutoFillBackground(false);
    }
    bool hasHeightForWidth() const override { return true; }
    // The height is asked from the form for the width at hand, since wrapping content needs more
    // height in a narrow sheet. A form without height-for-width gives the height of its size hint,
    // and an empty scroll gives 0.
    int heightForWidth(int width) const override
    {
        QWidget *form = widget();
        if (!form)
            return 0;
        return form->hasHeightForWidth() ? form->heightForWidth(width) : form->sizeHint().height();
    }
    QSize sizeHint() const override
    {
        QWidget *form = widget();
        return form ? QSize(form->sizeHint().width(), heightForWidth(form->sizeHint().width())) : QSize();
    }
};

// The type inside the any has to be the draft type with which the sheet was shown, as an any does
// not convert. Outside an overlay surface nothing happens.
void closeSheet(QWidget *content, std::any value)
{
    if (OverlaySurface *surface = OverlaySurface::of(content))
        surface->close(std::move(value));
}

} // namespace

EducationStudyCaptureSheet::EducationStudyCaptureSheet(EducationCourse course, QList<EducationChapter> chapters,
                                                       std::optional<QString> initialChapterId,
                                                       EducationChapterCreator createChapter, DateTime openedAt,
                                                       QWidget *parent)
    : QWidget(parent),
      _course(std::move(course)),
      _chapters(std::move(chapters)),
      _createChapter(std::move(createChapter)),
      _openedAt(openedAt)
{
    setObjectName(u"education-study-capture"_s);
    // The initial chapter is taken over when it is in the list; an unknown id is ignored, so the
    // sheet does not start on a chapter it cannot show. The loop reads _chapters because the
    // parameter has been moved from.
    for (const EducationChapter &c : _chapters) {
        if (initialChapterId && c.id == *initialChapterId)
            _chapterId = c.id;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(education_ui::text(
        u"یا همین حالا با تمرکز شروع کن، یا مطالعه‌ای که انجام داده‌ای را ثبت کن."_s,
        TypeRole::bodyMedium, false, true));
    _modes = new AppSegmentedControl({AppSegment{u"focus"_s, u"شروع با تمرکز"_s, u"timer_rounded"_s},
                                      AppSegment{u"manual"_s, u"ثبت دستی"_s, u"edit_note_rounded"_s}},
                                     u"focus"_s, [this](const QString &id) {
                                         setMode(id == u"manual"_s ? EducationStudyCaptureMode::manual
                                                                   : EducationStudyCaptureMode::focus);
                                     });
    column->addWidget(_modes);
    column->addWidget(education_ui::text(u"فصل"_s, TypeRole::titleSmall, true));
    _chapterRow = new EducationFlowRow(8, this);
    column->addWidget(_chapterRow);
    rebuildChapters();
    column->addWidget(education_ui::text(u"نوع فعالیت"_s, TypeRole::titleSmall, true));
    auto *types = new EducationFlowRow(8, this);
    for (EducationStudyActivityType type :
         {EducationStudyActivityType::study, EducationStudyActivityType::review, EducationStudyActivityType::practice,
          EducationStudyActivityType::classSession}) {
        auto *chip =
            new AppSelectionChip(activityLabel(type), type == _type, [this, type](bool) { setActivityType(type); });
        types->addWidget(chip);
        _typeChips.append(chip);
    }
    column->addWidget(types);
    _topic = new AppTextField({}, this);
    _topic->setLabel(u"موضوع یا توضیح کوتاه (اختیاری)"_s);
    _topic->setHint(u"مثلاً حل تمرین صفحه ۸۰ تا ۹۲"_s);
    column->addWidget(_topic);
    _performedAt = performedAtRow(_openedAt, this);
    column->addWidget(_performedAt);
    column->addWidget(education_ui::text(u"مدت"_s, TypeRole::titleSmall, true));
    auto *minutes = new EducationFlowRow(8, this);
    for (int m : {15, 30, 45, 60, 90, 120}) {
        auto *chip = new AppSelectionChip(education_ui::number(m) + u" دقیقه"_s, m == _minutes, [this, m](bool) {
            // The custom field is emptied first, so that it does not show a duration other than
            // the chosen one. If that reports a change, the empty text parses to none and cannot
            // override the chip.
            _custom->setText({});
            chooseMinutes(m);
        });
        chip->setProperty("minutes", m);
        minutes->addWidget(chip);
        _minuteChips.append(chip);
    }
    column->addWidget(minutes);
    _custom = new AppTextField({}, this);
    _custom->setObjectName(u"education-study-custom-minutes"_s);
    _custom->setLabel(u"زمان دلخواه (دقیقه)"_s);
    _custom->setHint(u"مثلاً ۷۵"_s);
    _custom->setMaxLength(6);
    _custom->setOnChanged([this](const QString &text) {
        const std::optional<int> value = education_capture::parseCount(text);
        // Text outside 1 to 1440 is ignored and the last accepted duration stays, which the button
        // label shows. Typing 75 chooses 7 on the way and then 75, with no chip selected; typing
        // 60 selects the chip of 60.
        if (value && *value >= 1 && *value <= 1440)
            chooseMinutes(*value);
    });
    column->addWidget(_custom);
    _submit = new PrimaryButton(
        {}, [this] { submit(); }, this);
    _submit->setObjectName(u"education-study-capture-submit"_s);
    column->addWidget(_submit);
    column->addStretch(1);
    // Has to come last: refresh writes to the segmented control, the chips, the date row and the
    // button, which must all exist by then.
    refresh();
}

QStringList EducationStudyCaptureSheet::chapterIds() const
{
    QStringList ids;
    for (const EducationChapter &c : _chapters)
        ids.append(c.id);
    return ids;
}

void EducationStudyCaptureSheet::rebuildChapters()
{
    fillChapterRow(
        _chapterRow, _chapterChips, _chapters, _chapterId,
        [this](std::optional<QString> id) { selectChapter(std::move(id)); }, [this] { spawnReported(addChapter()); });
}

void EducationStudyCaptureSheet::setMode(EducationStudyCaptureMode mode)
{
    _mode = mode;
    refresh();
}

void EducationStudyCaptureSheet::chooseMinutes(int minutes)
{
    _minutes = minutes;
    refresh();
}

void EducationStudyCaptureSheet::selectChapter(std::optional<QString> chapterId)
{
    _chapterId = std::move(chapterId);
    refresh();
}

void EducationStudyCaptureSheet::setActivityType(EducationStudyActivityType type)
{
    _type = type;
    refresh();
}

void EducationStudyCaptureSheet::refresh()
{
    _modes->setSelectedId(_mode == EducationStudyCaptureMode::manual ? u"manual"_s : u"focus"_s);
    for (AppSelectionChip *chip : _chapterChips) {
        const QVariant id = chip->property("chapterId");
        chip->setSelected(id.isValid() ? _chapterId == id.toString() : !_chapterId);
    }
    // Has to keep the order of the loop in the constructor, because the type chips are matched by
    // position. A new activity type goes into both places.
    const EducationStudyActivityType types[] = {EducationStudyActivityType::study, EducationStudyActivityType::review,
                                                EducationStudyActivityType::practice,
                                                EducationStudyActivityType::classSession};
    for (int i = 0; i < _typeChips.size(); ++i)
        _typeChips[i]->setSelected(types[i] == _type);
    for (AppSelectionChip *chip : _minuteChips)
        chip->setSelected(chip->property("minutes").toInt() == _minutes);
    const bool manual = _mode == EducationStudyCaptureMode::manual;
    _performedAt->setVisible(manual);
    _submit->setLabel(manual ? u"ثبت "_s + education_ui::number(_minutes) + u" دقیقه مطالعه"_s
                             : u"شروع "_s + education_ui::number(_minutes) + u" دقیقه"_s);
    _submit->setIconName(manual ? u"check_rounded"_s : u"play_arrow_rounded"_s);
}

EducationStudyCaptureDraft EducationStudyCaptureSheet::draft() const
{
    EducationStudyCaptureDraft d;
    d.mode = _mode;
    d.minutes = _minutes;
    d.activityType = _type;
    d.chapterId = _chapterId;
    // A blank topic stays unset rather than becoming an empty string. The date goes along for a
    // manual record alone, since a focus start gets its times from the session.
    const QString topic = _topic->text().trimmed();
    if (!topic.isEmpty())
        d.topic = topic;
    if (_mode == EducationStudyCaptureMode::manual)
        d.performedAt = _performedAt->value();
    return d;
}

void EducationStudyCaptureSheet::submit()
{
    // Unlike the test sheet, this one closes without checks: the chips and the custom field hand
    // over durations from 1 to 1440, and topic and chapter are optional.
    closeSheet(this, std::any(draft()));
}

QCoro::Task<> EducationStudyCaptureSheet::addChapter()
{
    QPointer<EducationStudyCaptureSheet> self(this);
    QCoro::Task<std::optional<EducationChapter>> creating = createInSheet(this, _createChapter, u"مثلاً فصل ۳: مشتق"_s);
    const std::optional<EducationChapter> made = co_await std::move(creating);
    // The sheet may have been deleted during the await, so its members are reached through self
    // from here on.
    if (!self || !made)
        co_return;
    self->_chapters.append(*made);
    // The sort is stable, so that chapters of equal order keep their places: a new one of order 2
    // lands behind an existing one of order 2.
    std::stable_sort(self->_chapters.begin(), self->_chapters.end(),
                     [](const EducationChapter &a, const EducationChapter &b) { return a.order < b.order; });
    self->_chapterId = made->id;
    self->rebuildChapters();
    self->refresh();
}

EducationTestCaptureSheet::EducationTestCaptureSheet(EducationCourse course, QList<EducationChapter> chapters,
                                                     std::optional<QString> initialChapterId,
                                                     EducationChapterCreator createChapter, DateTime openedAt,
                                                     std::optional<qint64> focusedSeconds, QWidget *parent)
    : QWidget(parent),
      _course(std::move(course)),
      _chapters(std::move(chapters)),
      _createChapter(std::move(createChapter)),
      _openedAt(openedAt),
      _focused(focusedSeconds)
{
    setObjectName(u"education-test-capture"_s);
    for (const EducationChapter &c : _chapters) {
        if (initialChapterId && c.id == *initialChapterId)
            _chapterId = c.id;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(education_ui::text(_focused ? u"زمان واقعی تمرکز ثبت شده؛ فقط نتیجه تست را وارد کن."_s
                                                  : u"نتیجه را مستقیم ثبت کن یا اول تایمر تمرکز را شروع کن."_s,
                                         TypeRole::bodyMedium, false, true));
    // A sheet for a finished focus session has no mode choice. _modes is not made then, and
    // refresh tests it before use; _minutesField and _performedAt further down are likewise left
    // out and tested where they are read.
    if (!_focused) {
        _modes = new AppSegmentedControl({AppSegment{u"record"_s, u"ثبت نتیجه"_s, u"checklist_rounded"_s},
                                          AppSegment{u"focus"_s, u"شروع با تمرکز"_s, u"timer_rounded"_s}},
                                         u"record"_s, [this](const QString &id) {
                                             setMode(id == u"focus"_s ? EducationTestCaptureMode::focus
                                                                      : EducationTestCaptureMode::record);
                                         });
        column->addWidget(_modes);
    }
    column->addWidget(education_ui::text(u"فصل"_s, TypeRole::titleSmall, true));
    _chapterRow = new EducationFlowRow(8, this);
    column->addWidget(_chapterRow);
    rebuildChapters();

    _result = new QWidget(this);
    auto *result = new QVBoxLayout(_result);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(12);
    auto pair = [&](AppTextField *a, AppTextField *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        result->addLayout(row);
    };
    _total = numberField(u"کل"_s, _result);
    _correct = numberField(u"صحیح"_s, _result);
    _wrong = numberField(u"غلط"_s, _result);
    _unanswered = numberField(u"نزده"_s, _result);
    pair(_total, _correct);
    pair(_wrong, _unanswered);
    auto *switchRow = new QHBoxLayout;
    auto *switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(education_ui::text(u"نمره منفی"_s, TypeRole::bodyLarge, true));
    _switchLine = education_ui::text({}, TypeRole::bodySmall, false, true);
    switchTexts->addWidget(_switchLine);
    switchRow->addLayout(switchTexts, 1);
    _switch = new AppSwitch(_negative, _result);
    _switch->setAccessibleName(u"نمره منفی"_s);
    // clicked comes from a click and not from setChecked, so refresh can set the switch without
    // calling setNegativeMarking again.
    connect(_switch, &QAbstractButton::clicked, this, [this](bool on) { setNegativeMarking(on); });
    switchRow->addWidget(_switch, 0, Qt::AlignVCenter);
    result->addLayout(switchRow);
    _penaltyRow = new QWidget(_result);
    auto *penaltyColumn = new QVBoxLayout(_penaltyRow);
    penaltyColumn->setContentsMargins(0, 0, 0, 0);
    penaltyColumn->addWidget(education_ui::text(u"قانون نمره منفی"_s, TypeRole::labelLarge, true));
    auto *penalties = new EducationFlowRow(8, _penaltyRow);
    for (int n : {2, 3, 4, 5}) {
        auto *chip = new AppSelectionChip(u"هر "_s + education_ui::number(n) + u" غلط = کسر ۱ صحیح"_s, n == _penalty,
                                          [this, n](bool) { setPenalty(n); });
        chip->setProperty("penalty", n);
        penalties->addWidget(chip);
        _penaltyChips.append(chip);
    }
    penaltyColumn->addWidget(penalties);
    result->addWidget(_penaltyRow);
    if (_focused) {
        auto *info = new QHBoxLayout;
        info->setSpacing(10);
        info->addWidget(
            new EducationIconTile(u"timer_rounded"_s, AppTheme::of(this).colorScheme.primary, 36, 0.14, 11));
        auto *texts = new QVBoxLayout;
        texts->addWidget(education_ui::text(u"زمان واقعی تست"_s, TypeRole::bodyLarge, true));
        texts->addWidget(
            education_ui::text(education_capture::focusedDurationText(*_focused), TypeRole::bodySmall, false, true));
        info->addLayout(texts, 1);
        result->addLayout(info);
    } else {
        _minutesField = numberField(u"زمان تست به دقیقه (اختیاری)"_s, _result);
        _minutesField->setPrefixIcon(u"timer_rounded"_s);
        result->addWidget(_minutesField);
        _performedAt = performedAtRow(_openedAt, _result);
        result->addWidget(_performedAt);
    }
    _note = new AppTextField({}, _result);
    _note->setLabel(u"نام یا یادداشت (اختیاری)"_s);
    _note->setHint(u"مثلاً آزمون جمع‌بندی فصل"_s);
    result->addWidget(_note);
    auto *previewBody = new QWidget;
    auto *previewRow = new QHBoxLayout(previewBody);
    previewRow->setContentsMargins(0, 0, 0, 0);
    previewRow->setSpacing(10);
    previewRow->addWidget(new AppIconView(u"insights_rounded"_s, 22));
    _preview = education_ui::text({}, TypeRole::bodyMedium, true);
    _preview->setObjectName(u"education-test-preview"_s);
    previewRow->addWidget(_preview, 1);
    result->addWidget(new EducationGlassCard(previewBody, QMargins(14, 12, 14, 12)));
    column->addWidget(_result);

    _focusStart = new QWidget(this);
    auto *focusColumn = new QVBoxLayout(_focusStart);
    focusColumn->setContentsMargins(0, 0, 0, 0);
    focusColumn->addWidget(education_ui::text(u"زمان هدف"_s, TypeRole::titleSmall, true));
    auto *targets = new EducationFlowRow(8, _focusStart);
    for (int m : {15, 30, 45, 60, 90}) {
        auto *chip = new AppSelectionChip(education_ui::number(m) + u" دقیقه"_s, m == _targetMinutes,
                                          [this, m](bool) { setTargetMinutes(m); });
        chip->setProperty("minutes", m);
        targets->addWidget(chip);
        _targetChips.append(chip);
    }
    focusColumn->addWidget(targets);
    column->addWidget(_focusStart);

    _errorText = education_ui::text({}, TypeRole::bodyMedium);
    _errorText->setColor(AppTheme::of(this).colorScheme.error);
    _errorText->setObjectName(u"education-test-error"_s);
    column->addWidget(_errorText);
    _submit = new PrimaryButton(
        {},
        [this] {
            // submit gives none when the entry is refused, and the sheet then stays open with the
            // error shown. The any is built from *d, so it carries the draft itself and not the
            // optional.
            if (std::optional<EducationTestCaptureDraft> d = submit())
                closeSheet(this, std::any(*d));
        },
        this);
    _submit->setObjectName(u"education-test-capture-submit"_s);
    column->addWidget(_submit);
    column->addStretch(1);

    // An edit of a number clears the error and renews the preview. _minutesField is null in the
    // form for a finished focus session, hence the test in the loop.
    for (AppTextField *field : {_total, _correct, _wrong, _unanswered, _minutesField}) {
        if (field)
            field->setOnChanged([this](const QString &) { refresh(true); });
    }
    refresh(false);
}

void EducationTestCaptureSheet::rebuildChapters()
{
    fillChapterRow(
        _chapterRow, _chapterChips, _chapters, _chapterId,
        [this](std::optional<QString> id) { selectChapter(std::move(id)); }, [this] { spawnReported(addChapter()); });
}

void EducationTestCaptureSheet::setMode(EducationTestCaptureMode mode)
{
    if (_focused)
        return;
    _mode = mode;
    refresh(true);
}

void EducationTestCaptureSheet::setNegativeMarking(bool on)
{
    _negative = on;
    // The error is kept, since a change of the marking does not correct the counts it speaks of; a
    // field edit or a change of mode clears it.
    refresh(false);
}

void EducationTestCaptureSheet::setPenalty(int penalty)
{
    _penalty = penalty;
    refresh(false);
}

void EducationTestCaptureSheet::setTargetMinutes(int minutes)
{
    _targetMinutes = minutes;
    refresh(false);
}

void EducationTestCaptureSheet::selectChapter(std::optional<QString> chapterId)
{
    _chapterId = std::move(chapterId);
    refresh(false);
}

QString EducationTestCaptureSheet::previewLine() const
{
    return _preview->text();
}

// clearError is true where the input behind the error has changed, and false where a shown error
// must stay, as when submit has just set it. The counts are parsed anew on each call and not
// stored, so the preview cannot lag behind the fields.
void EducationTestCaptureSheet::refresh(bool clearError)
{
    using namespace education_capture;
    if (clearError)
        _error.clear();
    // Exactly one of _result and _focusStart is shown, and the label and icon of the button follow
    // the same flag.
    const bool resultEntry = _focused || _mode == EducationTestCaptureMode::record;
    if (_modes)
        _modes->setSelectedId(_mode == EducationTestCaptureMode::focus ? u"focus"_s : u"record"_s);
    for (AppSelectionChip *chip : _chapterChips) {
        const QVariant id = chip->property("chapterId");
        chip->setSelected(id.isValid() ? _chapterId == id.toString() : !_chapterId);
    }
    _result->setVisible(resultEntry);
    _focusStart->setVisible(!resultEntry);
    for (AppSelectionChip *chip : _targetChips)
        chip->setSelected(chip->property("minutes").toInt() == _targetMinutes);
    for (AppSelectionChip *chip : _penaltyChips)
        chip->setSelected(chip->property("penalty").toInt() == _penalty);
    _switch->setChecked(_negative);
    _switchLine->setText(_negative
                             ? u"هر "_s + education_ui::number(_penalty)
                                   + u" پاسخ غلط، یک پاسخ صحیح را خنثی می‌کند."_s
                             : u"درصد بدون کسر پاسخ‌های غلط محاسبه می‌شود."_s);
    _penaltyRow->setVisible(_negative);

    const std::optional<int> total = parseCount(_total->text());
    const std::optional<int> correct = parseCount(_correct->text());
    const std::optional<int> wrong = parseCount(_wrong->text());
    const std::optional<int> unanswered = resolvedUnanswered(total, correct, wrong, _unanswered->text());
    // The helper names the derived count, such as 5 for 40, 25 and 10, while the field is blank. A
    // typed value or a rest that cannot be worked out leaves it empty.
    _unansweredHelper = _unanswered->text().trimmed().isEmpty() && unanswered
                            ? u"خودکار: "_s + education_ui::number(*unanswered)
                            : QString();
    _unanswered->setSupportingText(_unansweredHelper);
    const std::optional<int> minutes = _minutesField ? parseCount(_minutesField->text()) : std::nullopt;
    // The preview shares parseCount and resolvedUnanswered with submit, so a percent shown here
    // belongs to counts that pass the checks there.
    const QString line = previewText(livePercent(total, correct, wrong, unanswered, _negative, _penalty),
                                     liveAccuracy(correct, wrong), liveAverageSeconds(total, _focused, minutes));
    _preview->setText(
        line.isEmpty()
            ? u"وقتی تعدادها کامل باشند، درصد همین‌جا محاسبه می‌شود."_s
            : line);
    _errorText->setText(_error);
    _errorText->setVisible(!_error.isEmpty());
    _submit->setLabel(resultEntry ? u"ثبت نتیجه تست"_s : u"شروع تست با تمرکز"_s);
    _submit->setIconName(resultEntry ? u"check_rounded"_s : u"play_arrow_rounded"_s);
}

std::optional<EducationTestCaptureDraft> EducationTestCaptureSheet::submit()
{
    using namespace education_capture;
    EducationTestCaptureDraft d;
    d.chapterId = _chapterId;
    // A focus start needs no counts, so the draft is returned before they are read, and whatever
    // was typed is left behind.
    if (!_focused && _mode == EducationTestCaptureMode::focus) {
        d.mode = EducationTestCaptureMode::focus;
        d.targetMinutes = _targetMinutes;
        return d;
    }
    const std::optional<int> total = parseCount(_total->text());
    const std::optional<int> correct = parseCount(_correct->text());
    const std::optional<int> wrong = parseCount(_wrong->text());
    const std::optional<int> unanswered = resolvedUnanswered(total, correct, wrong, _unanswered->text());
    // The checks go from missing to impossible to inconsistent, and the first that fails sets the
    // message. A blank correct field stops at the first, a total of 0 with 0 correct and 0 wrong
    // at the second, and 40 with 25, 10 and 4 at the third, as they add up to 39.
    if (!total || !correct || !wrong || !unanswered)
        _error = u"تعداد کل، صحیح، غلط و نزده را کامل وارد کن."_s;
    else if (*total < 1 || *correct < 0 || *wrong < 0 || *unanswered < 0)
        _error = u"تعداد تست‌ها معتبر نیست."_s;
    else if (*total != *correct + *wrong + *unanswered)
        _error = u"جمع صحیح، غلط و نزده باید برابر تعداد کل باشد."_s;
    // refresh(false) shows the message without wiping it. The test looks at _error itself, so an
    // earlier message must have been cleared by an edit or a change of mode before a draft can be
    // made.
    if (!_error.isEmpty()) {
        refresh(false);
        return std::nullopt;
    }
    d.mode = EducationTestCaptureMode::record;
    d.totalQuestions = *total;
    d.correct = *correct;
    d.wrong = *wrong;
    d.unanswered = *unanswered;
    d.negativeMarking = _negative;
    d.wrongPerCorrectPenalty = _penalty;
    if (_focused) {
        // The measured seconds go in as they are, and performedAt stays unset because the flow
        // takes start and end from the focus session.
        d.durationSeconds = *_focused;
    } else {
        const std::optional<int> minutes = _minutesField ? parseCount(_minutesField->text()) : std::nullopt;
        // The cast comes before the product, so that it is formed in 64 bits: 50 minutes give 3000
        // s. Blank or 0 minutes leave the duration unset rather than zero.
        if (minutes && *minutes > 0)
            d.durationSeconds = qint64(*minutes) * 60;
        d.performedAt = _performedAt ? _performedAt->value() : _openedAt;
    }
    const QString note = _note->text().trimmed();
    if (!note.isEmpty())
        d.note = note;
    return d;
}

QCoro::Task<> EducationTestCaptureSheet::addChapter()
{
    QPointer<EducationTestCaptureSheet> self(this);
    QCoro::Task<std::optional<EducationChapter>> creating = createInSheet(this, _createChapter, u"نام فصل"_s);
    const std::optional<EducationChapter> made = co_await std::move(creating);
    // A failure has already been shown by createInSheet, so there is nothing left to report here.
    if (!self || !made)
        co_return;
    self->_chapters.append(*made);
    std::stable_sort(self->_chapters.begin(), self->_chapters.end(),
                     [](const EducationChapter &a, const EducationChapter &b) { return a.order < b.order; });
    self->_chapterId = made->id;
    self->rebuildChapters();
    self->refresh(false);
}

QCoro::Task<std::optional<EducationStudyCaptureDraft>>
showEducationStudyCaptureSheet(QWidget *context, EducationCourse course, QList<EducationChapter> chapters,
                               std::optional<QString> initialChapterId, EducationChapterCreator createChapter)
{
    if (!context)
        co_return std::nullopt;
    // Taken once, before the sheet is built, so that the date row counts from the moment of
    // opening and not from when the builder happens to run.
    const DateTime opened = SystemClockService::shared()->now();
    const QString title = u"مطالعه • "_s + course.title;
    // The builder copies what it needs, because it is handed on and must not depend on the locals
    // here; each run makes a new sheet within its own scroll.
    std::function<QWidget *()> builder = [course, chapters, initialChapterId, createChapter, opened] {
        return static_cast<QWidget *>(
            new SheetScroll(new EducationStudyCaptureSheet(course, chapters, initialChapterId, createChapter, opened)));
    };
    QCoro::Task<std::optional<EducationStudyCaptureDraft>> shown =
        BottomSheetContainer::show<EducationStudyCaptureDraft>(context, title, std::move(builder));
    co_return co_await std::move(shown);
}

QCoro::Task<std::optional<EducationTestCaptureDraft>>
showEducationTestCaptureSheet(QWidget *context, EducationCourse course, QList<EducationChapter> chapters,
                              std::optional<QString> initialChapterId, EducationChapterCreator createChapter,
                              std::optional<qint64> focusedDurationSeconds)
{
    if (!context)
        co_return std::nullopt;
    const DateTime opened = SystemClockService::shared()->now();
    const QString title = u"تست • "_s + course.title;
    // focusedDurationSeconds decides the form: with a value, the sheet asks for the result of a
    // finished session; without one, it offers both modes.
    std::function<QWidget *()> builder = [course, chapters, initialChapterId, createChapter, opened,
                                          focusedDurationSeconds] {
        return static_cast<QWidget *>(new SheetScroll(new EducationTestCaptureSheet(
            course, chapters, initialChapterId, createChapter, opened, focusedDurationSeconds)));
    };
    QCoro::Task<std::optional<EducationTestCaptureDraft>> shown =
        BottomSheetContainer::show<EducationTestCaptureDraft>(context, title, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
