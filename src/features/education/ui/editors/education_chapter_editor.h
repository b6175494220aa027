#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppSlider;
class AppSwitch;
class AppText;
class AppTextField;
class DeleteEducationChapter;
class UpdateEducationChapter;

// The chapter use cases the course pages call themselves.
struct EducationChapterServices {
    std::shared_ptr<class CreateEducationChapter> create;
    std::shared_ptr<UpdateEducationChapter> update;
    std::shared_ptr<DeleteEducationChapter> remove;
};

// Renames a chapter, moves it to another stage, sets or clears its precise progress, or deletes
// it, through the use cases; stays open with the input kept when one refuses.
class EducationChapterEditor final : public QWidget {
    Q_OBJECT

public:
    EducationChapterEditor(EducationChapter chapter, EducationChapterServices services, QWidget *parent = nullptr);

    // 0, 35, 70, 100 for the stages in order.
    static int stageDefault(EducationChapterStage stage);
    static QString stageLabel(EducationChapterStage stage);

    EducationChapterStage stage() const noexcept { return _stage; }
    bool isPrecise() const noexcept { return _precise; }
    double progress() const noexcept { return _progress; }
    bool isSaving() const noexcept { return _saving; }
    void chooseStage(EducationChapterStage stage);
    void setPrecise(bool on);
    // As the slider would.
    void moveProgress(double value);
    AppTextField *titleField() const noexcept { return _title; }
    AppSlider *slider() const noexcept { return _slider; }
    AppSwitch *preciseSwitch() const noexcept { return _switch; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *deleteButton() const noexcept { return _delete; }
    // The last refusal shown, empty when none.
    QString lastMessage() const { return _message; }

    QCoro::Task<> save();
    QCoro::Task<> remove();

private:
    void refresh();
    void show(const QString &message);
    void close(bool done);

    EducationChapter _chapter;
    EducationChapterServices _services;
    EducationChapterStage _stage;
    bool _precise;
    double _progress;
    bool _saving = false;
    bool _closed = false;
    QString _message;

    AppTextField *_title = nullptr;
    QList<AppSelectionChip *> _chips;
    AppSwitch *_switch = nullptr;
    QWidget *_sliderRow = nullptr;
    AppSlider *_slider = nullptr;
    AppText *_percent = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// Opens the editor in a bottom sheet over `context`; true after a save or a deletion.
QCoro::Task<bool> showEducationChapterEditor(QWidget *context, EducationChapter chapter,
                                             EducationChapterServices services);

} // namespace vevuvi
