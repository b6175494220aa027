#include "features/education/ui/editors/education_study_session_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/education/ui/education_look.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr EducationStudyActivityType studyTypes[] = {
    EducationStudyActivityType::study, EducationStudyActivityType::review, EducationStudyActivityType::practice,
    EducationStudyActivityType::classSession};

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

EducationStudySessionEditor::EducationStudySessionEditor(EducationStudySession session,
                                                         QList<EducationChapter> chapters,
                                                         EducationSessionEditorServices services, QWidget *parent)
    : QWidget(parent),
      _session(std::move(session)),
      _chapters(std::move(chapters)),
      _services(std::move(services)),
      _chapterId(_session.chapterId),
      _type(_session.activityType),
      _initialMinutes(QString::number(_session.actualSeconds / 60))
{
    setObjectName(u"education-study-session-editor"_s);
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
    _minutes = new AppTextField(_initialMinutes, this);
    _minutes->setLabel(u"مدت مطالعه (دقیقه)"_s);
    _minutes->setMaxLength(6);
    column->addWidget(_minutes);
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

void EducationStudySessionEditor::selectChapter(std::optional<QString> chapterId)
{
    if (_saving)
        return;
    _chapterId = std::move(chapterId);
    refresh();
}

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
        chip->setSelected(id.isValid() ? _chapterId == id.toString() : !_chapterId);
        chip->setEnabled(!_saving);
    }
    for (int i = 0; i < _typeChips.size(); ++i) {
        _typeChips[i]->setSelected(studyTypes[i] == _type);
        _typeChips[i]->setEnabled(!_saving);
    }
    _save->setLabel(_saving ? u"در حال ذخیره…"_s : u"ذخیره تغییرات"_s);
    _save->setLoading(_saving);
    _save->setAction(_saving ? std::function<void()>() : [this] { spawnReported(save()); });
    _delete->setAction(_saving ? std::function<void()>() : [this] { spawnReported(remove()); });
}

void EducationStudySessionEditor::show(const QString &message)
{
    _message = message;
    AppFeedback::dismiss();
    AppFeedback::show(message);
}

QCoro::Task<> EducationStudySessionEditor::save()
{
    if (_saving || _closed || !_services.updateStudy)
        co_return;
    // Minutes are sent only when they were changed; untouched, the stored times stay.
    std::optional<int> minutes;
    if (_minutes->text().trimmed() != _initialMinutes) {
        minutes = education_capture::parseCount(_minutes->text());
        if (!minutes || *minutes < 1 || *minutes > 1440) {
            show(u"مدت مطالعه باید بین ۱ تا ۱۴۴۰ دقیقه باشد."_s);
            co_return;
        }
    }
    _saving = true;
    refresh();
    QPointer<EducationStudySessionEditor> self(this);
    UpdateEducationStudySessionInput input{_session, _chapterId, _topic->text(), minutes, _type, std::nullopt};
    std::exception_ptr error;
    try {
        QCoro::Task<EducationStudySession> updating = _services.updateStudy->call(std::move(input));
        co_await std::move(updating);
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
    self->show(failureOf(error, u"ویرایش مطالعه انجام نشد."_s));
}

QCoro::Task<> EducationStudySessionEditor::remove()
{
    if (_saving || _closed || !_services.deleteStudy)
        co_return;
    QPointer<EducationStudySessionEditor> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"این ثبت حذف شود؟"_s, u"این جلسه مطالعه از سابقه درس حذف می‌شود."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed || self->_closed || self->_saving)
        co_return;
    self->_saving = true;
    self->refresh();
    std::exception_ptr error;
    try {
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

void EducationStudySessionEditor::close(bool done)
{
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(done));
}

QCoro::Task<bool> showEducationStudySessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                  EducationStudySession session,
                                                  EducationSessionEditorServices services)
{
    if (!context)
        co_return false;
    std::function<QWidget *()> builder = [chapters, session, services] {
        return new EducationStudySessionEditor(session, chapters, services);
    };
    QCoro::Task<std::any> opened = BottomSheetContainer::showAny(context, u"ویرایش مطالعه"_s, std::move(builder));
    const std::any result = co_await std::move(opened);
    const bool *done = std::any_cast<bool>(&result);
    co_return done &&*done;
}

} // namespace vevuvi
