/*
 * Holds two bottom-sheet forms that correct or delete a recorded study session or test session.
 * Each copies the record's values into its own members and fields, and refresh() writes the
 * choices and the saving state back to the widgets. save() checks the input, sets _saving, and
 * awaits a use case from the services; remove() asks for confirmation first and then does the
 * same. Success closes the sheet with true, while a failure unlocks the form and shows a message.
 * Since the form can vanish during any wait, both coroutines continue through a QPointer.
 */
#include "features/education/ui/editors/education_study_session_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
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
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/editors/education_performed_at_field.h"
#include "features/education/ui/education_look.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The order matters beyond the display: refresh() pairs the chip at index i with studyTypes[i], so
// chips must be created by looping over this array.
constexpr EducationStudyActivityType studyTypes[] = {
    EducationStudyActivityType::study, EducationStudyActivityType::review, EducationStudyActivityType::practice,
    EducationStudyActivityType::classSession};

// The switch has no default, which lets the compiler warn when a new type lacks a label; a value
// outside the enum gives an empty string.
QString typeLabel(EducationStudyActivityType type)
{
    switch (type) {
    case EducationStudyActivityType::study:
        return u"مطالعه"_s;
    case EducationStudyActivityType::review:
        return u"مرور"_s;
    case EducationStudyActivityType::practice:
        return u"تمرین"_s;
    case EducationStudyActivityType::classSession:
        return u"کلاس"_s;
    }
    return {};
}

// The row of when the record was done: editable for a manual record only.
EducationPerformedAtField *performedAtRow(const DateTime &endedAt, bool manual,
                                          const std::shared_ptr<ClockService> &clock, QWidget *parent)
{
    // Stays an empty function when there is no clock, so the field receives either a working time
    // source or none at all.
    std::function<DateTime()> now;
    if (clock)
        now = [clock] { return clock->now(); };
    return new EducationPerformedAtField(endedAt.toLocal(), manual, std::move(now), false, parent);
}

// Rethrows the stored exception to find its type. An AppException with a message supplies the
// text, and everything else falls back to the caller's wording. The pointer must not be null, as
// rethrowing a null one is undefined; callers get here only after testing the error.
QString failureOf(const std::exception_ptr &error, const QString &fallback)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message().isEmpty() ? fallback : e.message();
    } catch (...) {
    }
    return fallback;
}

} // namespace

// The initialisers read from _session and not from the parameter, which has been moved from by
// then. The minutes are cut to whole ones, so 1799 seconds show as 29, and that text is kept to
// detect later whether the user changed it.
EducationStudySessionEditor::EducationStudySessionEditor(EducationStudySession session,
                                                         QList<EducationChapter> chapters,
                                                         EducationSessionEditorServices services, QWidget *parent)
    : QWidget(parent),
      _session(std::move(session)),
      _chapters(std::move(chapters)),
      _services(std::move(services)),
      _chapterId(_session.chapterId),
      _type(_session.activityType),
      _initialMinutes(StringX::persianNumber(_session.actualSeconds / 60))
{
    setObjectName(u"education-study-session-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(education_ui::text(u"فصل"_s, TypeRole::titleSmall, true));
    auto *chapterRow = new EducationFlowRow(8, this);
    // This chip gets no "chapterId" property. refresh() takes the missing property to mean "no
    // chapter", which keeps it apart from the chips of real chapters.
    auto *whole =
        new AppSelectionChip(u"کل درس / بدون فصل"_s, !_chapterId, [this](bool) { selectChapter(std::nullopt); });
    chapterRow->addWidget(whole);
    _chapterChips.append(whole);
    for (const EducationChapter &chapter : _chapters) {
        // The handler keeps its own copy of the id, because the loop's reference is gone by the
        // time the chip is pressed.
        auto *chip = new AppSelectionChip(chapter.title, _chapterId == chapter.id,
                                          [this, id = chapter.id](bool) { selectChapter(id); });
        chip->setProperty("chapterId", chapter.id);
        chapterRow->addWidget(chip);
        _chapterChips.append(chip);
    }
    column->addWidget(chapterRow);
    _minutes = new AppTextField(_initialMinutes, this);
    _minutes->setLabel(u"مدت مطالعه (دقیقه)"_s);
    _minutes->setMaxLength(6);
    column->addWidget(_minutes);
    _performedAt =
        performedAtRow(_session.endedAt, _session.source == EducationStudySessionSource::manual, _services.clock, this);
    column->addWidget(_performedAt);
    column->addWidget(education_ui::text(u"نوع فعالیت"_s, TypeRole::titleSmall, true));
    auto *types = new EducationFlowRow(8, this);
    for (EducationStudyActivityType type : studyTypes) {
        auto *chip =
            new AppSelectionChip(typeLabel(type), type == _type, [this, type](bool) { setActivityType(type); });
        types->addWidget(chip);
        _typeChips.append(chip);
    }
    column->addWidget(types);
    _topic = new AppTextField(_session.topic.value_or(QString()), this);
    _topic->setLabel(u"موضوع / یادداشت کوتاه (اختیاری)"_s);
    column->addWidget(_topic);
    _save = new PrimaryButton(
        u"ذخیره تغییرات"_s, [this] { spawnReported(save()); }, this);
    _save->setObjectName(u"education-study-session-save"_s);
    column->addWidget(_save);
    _delete = new AppTextButton(
        u"حذف این ثبت"_s, [this] { spawnReported(remove()); }, this);
    _delete->setColors(std::nullopt, AppTheme::of(this).colorScheme.error);
    column->addWidget(_delete);
    column->addStretch(1);
    refresh();
}

// An empty value means the whole course. If the record's chapter is not in the given list, no chip
// is selected, but its id stays in _chapterId and is sent unless the user picks another.
void EducationStudySessionEditor::selectChapter(std::optional<QString> chapterId)
{
    if (_saving)
        return;
    _chapterId = std::move(chapterId);
    refresh();
}

// Ignored during a save, so the selected chip keeps matching the value that was sent.
void EducationStudySessionEditor::setActivityType(EducationStudyActivityType type)
{
    if (_saving)
        return;
    _type = type;
    refresh();
}

void EducationStudySessionEditor::refresh()
{
    for (AppSelectionChip *chip : _chapterChips) {
        const QVariant id = chip->property("chapterId");
        // A chip without the property is the whole-course chip and is selected when there is no
        // chapter; the others compare their id with the optional, which is unequal when empty.
        chip->setSelected(id.isValid() ? _chapterId == id.toString() : !_chapterId);
        chip->setEnabled(!_saving);
    }
    for (int i = 0; i < _typeChips.size(); ++i) {
        _typeChips[i]->setSelected(studyTypes[i] == _type);
        _typeChips[i]->setEnabled(!_saving);
    }
    _performedAt->setEnabled(!_saving);
    _save->setLabel(_saving ? u"در حال ذخیره…"_s : u"ذخیره تغییرات"_s);
    _save->setLoading(_saving);
    // The buttons lose their actions during a save or delete and get them back on the next
    // refresh, so a failed attempt can be repeated.
    _save->setAction(_saving ? std::function<void()>() : [this] { spawnReported(save()); });
    _delete->setAction(_saving ? std::function<void()>() : [this] { spawnReported(remove()); });
}

// Keeps the text in _message and dismisses the feedback on screen before showing the new one, so
// repeated failed attempts replace each other.
void EducationStudySessionEditor::show(const QString &message)
{
    _message = message;
    AppFeedback::dismiss();
    AppFeedback::show(message);
}

// Does nothing without an update service, during another operation or after closing. Input errors
// return before _saving is set, so the form stays usable.
QCoro::Task<> EducationStudySessionEditor::save()
{
    if (_saving || _closed || !_services.updateStudy)
        co_return;
    // Minutes are sent only when they were changed; untouched, the stored times stay.
    std::optional<int> minutes;
    // Comparing the text avoids losing seconds: a record of 1799 seconds shows 29, and sending 29
    // would store 1740 although nobody edited it. In that case minutes stays empty.
    if (_minutes->text().trimmed() != _initialMinutes) {
        minutes = education_capture::parseCount(_minutes->text());
        // The limits are inclusive, and 1440 is the number of minutes in a day. Text that cannot
        // be parsed gets the same message.
        if (!minutes || *minutes < 1 || *minutes > 1440) {
            show(u"مدت مطالعه باید بین ۱ تا ۱۴۴۰ دقیقه باشد."_s);
            co_return;
        }
    }
    // Set before the first co_await, so that a second press during the wait stops at the guard
    // above.
    _saving = true;
    refresh();
    QPointer<EducationStudySessionEditor> self(this);
    // A focus record keeps its stored end.
    const std::optional<DateTime> endedAt =
        _performedAt->isEditable() ? std::optional<DateTime>(_performedAt->value()) : std::nullopt;
    // Collects the input before the wait, while the widgets surely exist; later typing does not
    // alter the request.
    UpdateEducationStudySessionInput input{_session, _chapterId, _topic->text(), minutes, _type, endedAt};
    // The exception is kept and examined after the try block, so the test for a vanished form
    // comes first for success and failure alike.
    std::exception_ptr error;
    try {
        QCoro::Task<EducationStudySession> updating = _services.updateStudy->call(std::move(input));
        co_await std::move(updating);
    } catch (...) {
        error = std::current_exception();
    }
    // The record may have been updated even though the form is gone; there is just nobody left to
    // tell.
    if (!self || self->_closed)
        co_return;
    if (!error) {
        self->close(true);
        co_return;
    }
    // Unlocks the form with the user's edits still in place. The flag must be cleared before
    // refresh(), which derives the enabled states from it.
    self->_saving = false;
    self->refresh();
    self->show(failureOf(error, u"ویرایش مطالعه انجام نشد."_s));
}

// The form is not locked while the question is open; _saving is set once the user agrees.
QCoro::Task<> EducationStudySessionEditor::remove()
{
    if (_saving || _closed || !_services.deleteStudy)
        co_return;
    QPointer<EducationStudySessionEditor> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"این ثبت حذف شود؟"_s, u"این جلسه مطالعه از سابقه درس حذف می‌شود."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // _saving is tested a second time because another operation could have started while the
    // dialog was open, and two must not run on one record.
    if (!self || !confirmed || self->_closed || self->_saving)
        co_return;
    self->_saving = true;
    self->refresh();
    std::exception_ptr error;
    try {
        // Only the id is needed, so unsaved edits in the fields play no part in a deletion.
        QCoro::Task<void> removing = self->_services.deleteStudy->call(self->_session.id);
        co_await std::move(removing);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || self->_closed)
        co_return;
    if (!error) {
        self->close(true);
        co_return;
    }
    self->_saving = false;
    self->refresh();
    self->show(failureOf(error, u"حذف مطالعه انجام نشد."_s));
}

// Marks the form as closed before asking the surface to close, so a coroutine resumed in between
// returns early. Without a surface around the form, only the flag changes.
void EducationStudySessionEditor::close(bool done)
{
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(done));
}

// Returns true after a successful save or delete. Any other way of ending, such as a result that
// is empty or not a bool, gives false.
QCoro::Task<bool> showEducationStudySessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                  EducationStudySession session,
                                                  EducationSessionEditorServices services)
{
    if (!context)
        co_return false;
    // Works on copies of the record and the chapters, so the caller's data is untouched and has to
    // be reloaded after a true result.
    std::function<QWidget *()> builder = [chapters, session, services] {
        return new EducationStudySessionEditor(session, chapters, services);
    };
    QCoro::Task<std::any> opened = BottomSheetContainer::showAny(context, u"ویرایش مطالعه"_s, std::move(builder));
    const std::any result = co_await std::move(opened);
    const bool *done = std::any_cast<bool>(&result);
    co_return done &&*done;
}

// Like the study form, reads its first values from _session because the parameter has been moved
// from. The duration is kept as text, so save() can tell an untouched field from an edited one.
EducationTestSessionEditor::EducationTestSessionEditor(EducationTestSession session, QList<EducationChapter> chapters,
                                                       EducationSessionEditorServices services, QWidget *parent)
    : QWidget(parent),
      _session(std::move(session)),
      _chapters(std::move(chapters)),
      _services(std::move(services)),
      _chapterId(_session.chapterId),
      _negative(_session.negativeMarkingEnabled),
      _penalty(_session.wrongPerCorrectPenalty),
      _initialDuration(durationMinutesText(_session.durationSeconds))
{
    setObjectName(u"education-test-session-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(education_ui::text(u"فصل"_s, TypeRole::titleSmall, true));
    auto *chapterRow = new EducationFlowRow(8, this);
    auto *whole =
        new AppSelectionChip(u"کل درس / بدون فصل"_s, !_chapterId, [this](bool) { selectChapter(std::nullopt); });
    chapterRow->addWidget(whole);
    _chapterChips.append(whole);
    for (const EducationChapter &chapter : _chapters) {
        auto *chip = new AppSelectionChip(chapter.title, _chapterId == chapter.id,
                                          [this, id = chapter.id](bool) { selectChapter(id); });
        chip->setProperty("chapterId", chapter.id);
        chapterRow->addWidget(chip);
        _chapterChips.append(chip);
    }
    column->addWidget(chapterRow);

    // Creates a number field whose every change calls refresh(), since the automatic unanswered
    // count depends on the other three counts. The six-character limit bounds the length only;
    // whether the text is a number is checked in save().
    auto field = [this](const QString &label, const QString &text) {
        auto *f = new AppTextField(text, this);
        f->setLabel(label);
        f->setMaxLength(6);
        f->setOnChanged([this](const QString &) { refresh(); });
        return f;
    };
    // Puts two fields side by side with equal stretch, so each takes half the width.
    auto pair = [](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        return row;
    };
    _total = field(u"کل"_s, StringX::persianNumber(_session.totalQuestions));
    _correct = field(u"صحیح"_s, StringX::persianNumber(_session.correct));
    _wrong = field(u"غلط"_s, StringX::persianNumber(_session.wrong));
    _unanswered = field(u"نزده"_s, StringX::persianNumber(_session.unanswered));
    column->addLayout(pair(_total, _correct));
    auto *unansweredColumn = new QWidget(this);
    auto *u = new QVBoxLayout(unansweredColumn);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(4);
    u->addWidget(_unanswered);
    // Sits below the unanswered field and is hidden by refresh() unless that field is blank and a
    // count can be worked out.
    _autoNote = education_ui::text({}, TypeRole::labelSmall, false, true);
    u->addWidget(_autoNote);
    column->addLayout(pair(_wrong, unansweredColumn));
    _duration = field(u"زمان تست (دقیقه، اختیاری)"_s, _initialDuration);
    column->addWidget(_duration);
    _performedAt =
        performedAtRow(_session.endedAt, _session.source == EducationTestSessionSource::manual, _services.clock, this);
    column->addWidget(_performedAt);

    auto *negativeRow = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(u"نمره منفی"_s, TypeRole::bodyLarge, true));
    _switchSubtitle = education_ui::text({}, TypeRole::bodySmall, false, true);
    texts->addWidget(_switchSubtitle);
    negativeRow->addLayout(texts, 1);
    _switch = new AppSwitch(_negative, this);
    // refresh() may move the switch itself, which emits this signal again. The comparison ends
    // that loop, as _negative then already has the new value.
    connect(_switch, &AppSwitch::toggled, this, [this](bool on) {
        if (on != _negative)
            setNegative(on);
    });
    negativeRow->addWidget(_switch);
    column->addLayout(negativeRow);

    // Hidden as a whole while negative marking is off. _penalty keeps its value meanwhile, so
    // turning the switch on again brings back the earlier rule.
    _penaltyRow = new QWidget(this);
    auto *penaltyColumn = new QVBoxLayout(_penaltyRow);
    penaltyColumn->setContentsMargins(0, 0, 0, 0);
    penaltyColumn->setSpacing(8);
    penaltyColumn->addWidget(education_ui::text(u"قانون نمره منفی"_s, TypeRole::titleSmall, true));
    auto *penalties = new EducationFlowRow(8, _penaltyRow);
    // The list is built once from the record's own penalty, so an unusual stored value has a chip
    // and remains available after another is chosen.
    for (int option : penaltyOptions(_penalty)) {
        auto *chip = new AppSelectionChip(u"هر "_s + education_ui::number(option) + u" غلط = کسر ۱ صحیح"_s,
                                          option == _penalty, [this, option](bool) { setPenalty(option); });
        chip->setProperty("penalty", option);
        penalties->addWidget(chip);
        _penaltyChips.append(chip);
    }
    penaltyColumn->addWidget(penalties);
    column->addWidget(_penaltyRow);

    _note = new AppTextField(_session.note.value_or(QString()), this);
    _note->setLabel(u"نام یا یادداشت (اختیاری)"_s);
    column->addWidget(_note);
    _save = new PrimaryButton(
        u"ذخیره تغییرات"_s, [this] { spawnReported(save()); }, this);
    _save->setObjectName(u"education-test-session-save"_s);
    column->addWidget(_save);
    _delete = new AppTextButton(
        u"حذف این ثبت"_s, [this] { spawnReported(remove()); }, this);
    _delete->setColors(std::nullopt, AppTheme::of(this).colorScheme.error);
    column->addWidget(_delete);
    column->addStretch(1);
    refresh();
}

// Adds the current value to the usual choices if it is missing. With 6 the result is 2, 3, 4, 5,
// 6; with 3 it stays 2, 3, 4, 5. Zero or a negative number is not offered, and sorting puts an
// added 1 in front.
QList<int> EducationTestSessionEditor::penaltyOptions(int current)
{
    QList<int> options{2, 3, 4, 5};
    if (current > 0 && !options.contains(current))
        options.append(current);
    std::sort(options.begin(), options.end());
    return options;
}

// Rounds to the nearest minute, with halves going up: 89 seconds give 1 and 90 give 2. No stored
// duration gives an empty text, which is distinct from a stored 0.
QString EducationTestSessionEditor::durationMinutesText(std::optional<qint64> seconds)
{
    if (!seconds)
        return {};
    return StringX::persianNumber(qint64(std::round(double(*seconds) / 60.0)));
}

// An empty value selects the whole course. The change is dropped while saving, so the form does
// not drift from the request under way.
void EducationTestSessionEditor::selectChapter(std::optional<QString> chapterId)
{
    if (_saving)
        return;
    _chapterId = std::move(chapterId);
    refresh();
}

// A change refused during a save leaves _negative as it was, and the next refresh() puts the
// switch back in line with it.
void EducationTestSessionEditor::setNegative(bool on)
{
    if (_saving)
        return;
    _negative = on;
    refresh();
}

// Values below 1 are refused, because the rule "so many wrong answers cancel one correct" has no
// meaning for them.
void EducationTestSessionEditor::setPenalty(int penalty)
{
    if (_saving || penalty < 1)
        return;
    _penalty = penalty;
    refresh();
}

// Shows what a blank unanswered field will be taken as. It uses the same helper as save(), so the
// note and the stored number agree. With 20 in total, 12 correct and 5 wrong, the only count that
// save() accepts is 3. A typed value needs no note.
QString EducationTestSessionEditor::autoNote() const
{
    if (!_unanswered->text().trimmed().isEmpty())
        return {};
    const std::optional<int> resolved = education_capture::resolvedUnanswered(
        education_capture::parseCount(_total->text()), education_capture::parseCount(_correct->text()),
        education_capture::parseCount(_wrong->text()), _unanswered->text());
    return resolved ? u"خودکار: "_s + education_ui::number(*resolved) : QString();
}

// States the rule in effect using the current penalty, so it has to be written again after
// setPenalty() as well as after the switch.
QString EducationTestSessionEditor::negativeSubtitle() const
{
    return _negative
               ? u"هر "_s + education_ui::number(_penalty) + u" غلط، یک صحیح را خنثی می‌کند."_s
               : u"درصد بدون نمره منفی محاسبه می‌شود."_s;
}

// Recomputes the note, the subtitle and the visibility of the penalty row along with the chips and
// buttons, since they depend on both the typed counts and the members.
void EducationTestSessionEditor::refresh()
{
    // Change handlers are installed while the constructor is still building the form. Until the
    // save button is there, a call could reach widgets that do not exist yet.
    if (!_save)
        return;
    for (AppSelectionChip *chip : _chapterChips) {
        const QVariant id = chip->property("chapterId");
        chip->setSelected(id.isValid() ? _chapterId == id.toString() : !_chapterId);
        chip->setEnabled(!_saving);
    }
    for (AppSelectionChip *chip : _penaltyChips) {
        chip->setSelected(chip->property("penalty").toInt() == _penalty);
        chip->setEnabled(!_saving);
    }
    const QString note = autoNote();
    _autoNote->setText(note);
    _autoNote->setVisible(!note.isEmpty());
    _performedAt->setEnabled(!_saving);
    _switchSubtitle->setText(negativeSubtitle());
    // Touches the switch only when it differs, which spares a needless toggled signal on each
    // keystroke.
    if (_switch->isOn() != _negative)
        _switch->setChecked(_negative);
    _switch->setEnabled(!_saving);
    _penaltyRow->setVisible(_negative);
    _save->setLabel(_saving ? u"در حال ذخیره…"_s : u"ذخیره تغییرات"_s);
    _save->setLoading(_saving);
    _save->setAction(_saving ? std::function<void()>() : [this] { spawnReported(save()); });
    _delete->setAction(_saving ? std::function<void()>() : [this] { spawnReported(remove()); });
}

void EducationTestSessionEditor::show(const QString &message)
{
    _message = message;
    AppFeedback::dismiss();
    AppFeedback::show(message);
}

// Turns the texts into numbers, requires the counts to add up, works out the duration and then
// awaits the update. Any bad input ends it with a message before the form is locked.
QCoro::Task<> EducationTestSessionEditor::save()
{
    if (_saving || _closed || !_services.updateTest)
        co_return;
    const std::optional<int> total = education_capture::parseCount(_total->text());
    const std::optional<int> correct = education_capture::parseCount(_correct->text());
    const std::optional<int> wrong = education_capture::parseCount(_wrong->text());
    // A blank field is resolved from the other three counts, so the user may leave it out and
    // still pass the sum check.
    const std::optional<int> unanswered =
        education_capture::resolvedUnanswered(total, correct, wrong, _unanswered->text());
    // The optionals are tested before they are dereferenced, so this order must stay. A total of
    // 20 passes with 12, 5 and 3 but not with 12, 5 and 2, and a test without questions is
    // refused.
    if (!total || !correct || !wrong || !unanswered || *total < 1 || *correct < 0 || *wrong < 0 || *unanswered < 0
        || *total != *correct + *wrong + *unanswered) {
        show(u"جمع صحیح، غلط و نزده باید برابر کل تست‌ها باشد."_s);
        co_return;
    }
    // An untouched duration keeps the stored seconds; a cleared one removes them.
    std::optional<qint64> seconds;
    const QString durationText = _duration->text().trimmed();
    // A stored 100 seconds shows as 2 minutes. Left alone it stays 100, whereas sending the shown
    // value would make it 120. If the field is cleared, neither branch runs and seconds stays
    // empty.
    if (durationText == _initialDuration) {
        seconds = _session.durationSeconds;
    } else if (!durationText.isEmpty()) {
        const std::optional<int> minutes = education_capture::parseCount(durationText);
        if (!minutes) {
            show(u"زمان تست معتبر نیست."_s);
            co_return;
        }
        // Widened to 64 bits before the multiplication, so the product is not computed in int.
        seconds = qint64(*minutes) * 60;
    }
    // Locks the form only now that the input is known to be valid; the early returns above need no
    // unlocking.
    _saving = true;
    refresh();
    QPointer<EducationTestSessionEditor> self(this);
    UpdateEducationTestSessionInput input;
    input.session = _session;
    input.chapterId = _chapterId;
    input.totalQuestions = *total;
    input.correct = *correct;
    input.wrong = *wrong;
    input.unanswered = *unanswered;
    input.negativeMarkingEnabled = _negative;
    // Sent even when negative marking is off, so the chosen rule is kept with the record.
    input.wrongPerCorrectPenalty = _penalty;
    input.durationSeconds = seconds;
    // For a record whose time cannot be edited, endedAt is not assigned, so the request does not
    // claim a new time for it.
    if (_performedAt->isEditable())
        input.endedAt = _performedAt->value();
    input.note = _note->text();
    std::exception_ptr error;
    try {
        QCoro::Task<EducationTestSession> updating = _services.updateTest->call(std::move(input));
        co_await std::move(updating);
    } catch (...) {
        error = std::current_exception();
    }
    // Nothing of this may be touched after the wait until self has been tested, because the sheet
    // could have been dismissed and the form deleted.
    if (!self || self->_closed)
        co_return;
    if (!error) {
        self->close(true);
        co_return;
    }
    // After a failure the form becomes editable again and the message uses the exception's own
    // text when it has one.
    self->_saving = false;
    self->refresh();
    self->show(failureOf(error, u"ویرایش تست انجام نشد."_s));
}

// Runs in two waits, one for the answer to the question and one for the deletion, and tests the
// guarded pointer after each.
QCoro::Task<> EducationTestSessionEditor::remove()
{
    if (_saving || _closed || !_services.deleteTest)
        co_return;
    QPointer<EducationTestSessionEditor> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف این ثبت؟"_s,
        u"فقط همین سابقه حذف می‌شود و روی بقیه اطلاعات درس اثری ندارد."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // Declining leaves the form as it was. The state is tested again, since a save may have begun
    // or finished while the question was open.
    if (!self || !confirmed || self->_closed || self->_saving)
        co_return;
    self->_saving = true;
    self->refresh();
    std::exception_ptr error;
    try {
        // The service is reached through self, as this may no longer be used after the first wait
        // without that test.
        QCoro::Task<void> removing = self->_services.deleteTest->call(self->_session.id);
        co_await std::move(removing);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || self->_closed)
        co_return;
    if (!error) {
        self->close(true);
        co_return;
    }
    self->_saving = false;
    self->refresh();
    self->show(failureOf(error, u"حذف تست انجام نشد."_s));
}

// The flag goes up before the surface is told, so nothing resumed later closes it twice or shows a
// message for a finished form.
void EducationTestSessionEditor::close(bool done)
{
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(done));
}

// Waits until the sheet is closed and reports whether the record was changed or deleted, so the
// caller knows when its list is out of date.
QCoro::Task<bool> showEducationTestSessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                 EducationTestSession session, EducationSessionEditorServices services)
{
    if (!context)
        co_return false;
    std::function<QWidget *()> builder = [chapters, session, services] {
        return new EducationTestSessionEditor(session, chapters, services);
    };
    QCoro::Task<std::any> opened = BottomSheetContainer::showAny(context, u"ویرایش تست"_s, std::move(builder));
    const std::any result = co_await std::move(opened);
    // Casting through a pointer yields null instead of an exception when the sheet ends without a
    // bool, and that reads as false.
    const bool *done = std::any_cast<bool>(&result);
    co_return done &&*done;
}

} // namespace vevuvi
