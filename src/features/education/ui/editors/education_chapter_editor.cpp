/*
 * Lets the user rename a chapter, set its stage and an optional exact percentage, then save or
 * delete it. Input handlers change _stage, _precise and _progress, and refresh() copies these and
 * the busy flag into the widgets. save() and remove() are coroutines that lock the form through
 * _saving, wait for the use case, then either close the sheet or unlock and show the failure.
 * close() hands a bool to the overlay, which showEducationChapterEditor returns to its caller.
 */
#include "features/education/ui/editors/education_chapter_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_look.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The chips are created in this order and refresh() pairs chip i with entry i, so both must use
// this same array.
constexpr EducationChapterStage chapterStages[] = {EducationChapterStage::notStarted, EducationChapterStage::studying,
                                                   EducationChapterStage::reviewing, EducationChapterStage::mastered};

QString percentLabel(double value)
{
    return education_ui::number(qRound(value)) + u"٪"_s;
}

} // namespace

// The percentage that stands for a stage when no exact one is set. It fills _progress for display
// and as a starting value; save() does not store it while the exact switch is off.
int EducationChapterEditor::stageDefault(EducationChapterStage stage)
{
    switch (stage) {
    case EducationChapterStage::notStarted:
        return 0;
    case EducationChapterStage::studying:
        return 35;
    case EducationChapterStage::reviewing:
        return 70;
    case EducationChapterStage::mastered:
        return 100;
    }
    return 0;
}

QString EducationChapterEditor::stageLabel(EducationChapterStage stage)
{
    switch (stage) {
    case EducationChapterStage::notStarted:
        return u"شروع نشده"_s;
    case EducationChapterStage::studying:
        return u"در حال مطالعه"_s;
    case EducationChapterStage::reviewing:
        return u"مرور"_s;
    case EducationChapterStage::mastered:
        return u"مسلط"_s;
    }
    return {};
}

// The stage and progress are read from _chapter and not from the parameter, which has been moved
// from by then. Members are initialised in declaration order, so _chapter has to be declared
// before them. A chapter in studying without a manual value starts with the switch off and
// _progress at 35.
EducationChapterEditor::EducationChapterEditor(EducationChapter chapter, EducationChapterServices services,
                                               QWidget *parent)
    : QWidget(parent),
      _chapter(std::move(chapter)),
      _services(std::move(services)),
      _stage(_chapter.stage),
      _precise(_chapter.manualProgressPercent.has_value()),
      _progress(_chapter.manualProgressPercent.value_or(stageDefault(_chapter.stage)))
{
    setObjectName(u"education-chapter-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    _title = new AppTextField(_chapter.title, this);
    _title->setLabel(u"نام فصل"_s);
    column->addWidget(_title);

    column->addWidget(education_ui::text(u"وضعیت"_s, TypeRole::titleSmall, true));
    auto *chips = new EducationFlowRow(8, this);
    for (EducationChapterStage stage : chapterStages) {
        // The bool from the chip is ignored: pressing the selected chip again chooses the same
        // stage, and refresh() marks it selected once more, so one stage is always chosen.
        auto *chip =
            new AppSelectionChip(stageLabel(stage), stage == _stage, [this, stage](bool) { chooseStage(stage); });
        chips->addWidget(chip);
        _chips.append(chip);
    }
    column->addWidget(chips);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(12);
    auto *switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(education_ui::text(u"پیشرفت دقیق"_s, TypeRole::bodyLarge, true));
    switchTexts->addWidget(
        education_ui::text(u"اختیاری؛ اگر خاموش باشد همان وضعیت بالا مبناست."_s, TypeRole::bodySmall, false, true));
    switchRow->addLayout(switchTexts, 1);
    _switch = new AppSwitch(_precise, this);
    _switch->setAccessibleName(u"پیشرفت دقیق"_s);
    // clicked is sent for user actions and not by setChecked, so refresh() can set the switch
    // without calling setPrecise again.
    connect(_switch, &QAbstractButton::clicked, this, [this](bool on) { setPrecise(on); });
    switchRow->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    _sliderRow = new QWidget(this);
    auto *sliderRow = new QHBoxLayout(_sliderRow);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(10);
    _slider = new AppSlider(
        _progress, [this](double value) { moveProgress(value); }, u"پیشرفت"_s, u"۰٪"_s, u"۱۰۰٪"_s, _sliderRow, 0, 100,
        20);
    _slider->setValueSuffix(u"٪"_s);
    sliderRow->addWidget(_slider, 1);
    _percent = education_ui::text({}, TypeRole::titleSmall, true);
    _percent->setFixedWidth(52);
    sliderRow->addWidget(_percent);
    column->addWidget(_sliderRow);

    _save = new PrimaryButton(
        u"ذخیره"_s, [this] { spawnReported(save()); }, this);
    _save->setObjectName(u"education-chapter-save"_s);
    column->addWidget(_save);
    _delete = new AppTextButton(
        u"حذف فصل"_s, [this] { spawnReported(remove()); }, this);
    _delete->setObjectName(u"education-chapter-delete"_s);
    _delete->setColors(std::nullopt, AppTheme::of(this).colorScheme.error);
    column->addWidget(_delete);
    // Runs last because it touches every widget made above; it also fills the percent label and
    // hides the slider row when the switch is off.
    refresh();
}

void EducationChapterEditor::chooseStage(EducationChapterStage stage)
{
    if (_saving)
        return;
    _stage = stage;
    // An exact value outlives a change of stage: with the switch on, 42 stays 42, while with it
    // off choosing reviewing sets 70.
    if (!_precise)
        _progress = stageDefault(stage);
    refresh();
}

void EducationChapterEditor::setPrecise(bool on)
{
    if (_saving)
        return;
    _precise = on;
    // On: the stored value, or the stored stage's share; off: the chosen stage's share.
    _progress = on ? _chapter.manualProgressPercent.value_or(stageDefault(_chapter.stage)) : stageDefault(_stage);
    // refresh() shows or hides the slider but never moves it, so its value is set here.
    _slider->setValue(_progress);
    refresh();
}

void EducationChapterEditor::moveProgress(double value)
{
    if (_saving)
        return;
    _progress = value;
    // Only the label follows the drag; no other widget depends on the value, so a full refresh is
    // not needed.
    _percent->setText(percentLabel(_progress));
}

// Brings all widgets in line with the fields. Call it after each change of _stage, _precise or
// _saving, or the form shows the old state.
void EducationChapterEditor::refresh()
{
    for (int i = 0; i < _chips.size(); ++i) {
        _chips[i]->setSelected(chapterStages[i] == _stage);
        _chips[i]->setEnabled(!_saving);
    }
    _switch->setChecked(_precise);
    _switch->setEnabled(!_saving);
    _sliderRow->setVisible(_precise);
    _slider->setEnabled(!_saving);
    _percent->setText(percentLabel(_progress));
    _save->setLabel(_saving ? u"در حال ذخیره…"_s : u"ذخیره"_s);
    _save->setLoading(_saving);
    // While a request runs the buttons get an empty action, in addition to the _saving check
    // inside the coroutines.
    _save->setAction(_saving ? std::function<void()>() : [this] { spawnReported(save()); });
    _delete->setAction(_saving ? std::function<void()>() : [this] { spawnReported(remove()); });
    _delete->setEnabled(!_saving);
}

void EducationChapterEditor::show(const QString &message)
{
    _message = message;
    AppFeedback::dismiss();
    AppFeedback::show(message);
}

QCoro::Task<> EducationChapterEditor::save()
{
    // Ends quietly when a request is running, the sheet is already closing or no update use case
    // was given.
    if (_saving || _closed || !_services.update)
        co_return;
    _saving = true;
    refresh();
    // The editor can be destroyed while the coroutine waits. After the wait only self is used, and
    // only once it has been checked.
    QPointer<EducationChapterEditor> self(this);
    // The form is read before the wait. With the switch off the percentage is sent as nullopt, so
    // the stage alone counts; with it on, 34.6 is rounded to 35.
    UpdateEducationChapterInput input{_chapter, _title->text(), _stage,
                                      _precise ? std::optional<int>(int(std::lround(_progress))) : std::nullopt};
    QString failure;
    try {
        QCoro::Task<EducationChapter> updating = _services.update->call(std::move(input));
        co_await std::move(updating);
    } catch (const AppException &e) {
        // An empty failure means success further down, so an exception without a message must get
        // this fallback text or it would close the sheet as if saved.
        failure = e.message().isEmpty() ? u"ویرایش فصل انجام نشد."_s : e.message();
    } catch (...) {
        failure = u"ویرایش فصل انجام نشد."_s;
    }
    if (!self || self->_closed)
        co_return;
    if (failure.isEmpty()) {
        self->close(true);
        co_return;
    }
    // After a failure the form is unlocked with the user's input still in place, so saving can be
    // tried again.
    self->_saving = false;
    self->refresh();
    self->show(failure);
}

// Asks first and locks the form only after a yes, so cancelling the dialog leaves the editor as it
// was.
QCoro::Task<> EducationChapterEditor::remove()
{
    if (_saving || _closed || !_services.remove)
        co_return;
    QPointer<EducationChapterEditor> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"فصل حذف شود؟"_s,
        u"سوابق مطالعه و تست حذف نمی‌شوند؛ فقط از این فصل جدا می‌شوند."_s,
        u"حذف فصل"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // _saving was not set while the question was open, so a save may have started or the sheet may
    // have closed in the meantime; both end the deletion here.
    if (!self || !confirmed || self->_closed || self->_saving)
        co_return;
    self->_saving = true;
    self->refresh();
    QString failure;
    try {
        QCoro::Task<void> removing = self->_services.remove->call(self->_chapter.id);
        co_await std::move(removing);
    } catch (const AppException &e) {
        // As in save(), the text must not be empty, because an empty one is taken as success.
        failure = e.message().isEmpty() ? u"حذف فصل انجام نشد."_s : e.message();
    } catch (...) {
        failure = u"حذف فصل انجام نشد."_s;
    }
    if (!self || self->_closed)
        co_return;
    if (failure.isEmpty()) {
        self->close(true);
        co_return;
    }
    self->_saving = false;
    self->refresh();
    self->show(failure);
}

void EducationChapterEditor::close(bool done)
{
    // Set before the surface is asked to close, so a coroutine that resumes later sees it and
    // leaves the form alone.
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(done));
}

// Opens the editor in a bottom sheet and waits for it to close. True means the chapter was saved
// or deleted, without telling which; a null context gives false and opens nothing.
QCoro::Task<bool> showEducationChapterEditor(QWidget *context, EducationChapter chapter,
                                             EducationChapterServices services)
{
    if (!context)
        co_return false;
    // Chapter and services are captured by value, so the builder does not depend on this
    // function's parameters.
    std::function<QWidget *()> builder = [chapter, services] { return new EducationChapterEditor(chapter, services); };
    QCoro::Task<std::any> opened = BottomSheetContainer::showAny(context, u"فصل"_s, std::move(builder));
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast gives null instead of throwing when the result is empty or not
    // a bool, so a sheet closed without a result counts as false. close() must therefore keep
    // passing a plain bool.
    const bool *done = std::any_cast<bool>(&result);
    co_return done &&*done;
}

} // namespace vevuvi
