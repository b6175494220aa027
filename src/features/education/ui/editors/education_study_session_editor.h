#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppTextField;
class DeleteEducationStudySession;
class UpdateEducationStudySession;

struct EducationSessionEditorServices {
    std::shared_ptr<UpdateEducationStudySession> updateStudy;
    std::shared_ptr<DeleteEducationStudySession> deleteStudy;
};

// Corrects a recorded study's chapter, minutes, kind and topic, or deletes it. A field left as
// it was keeps the stored value: untouched minutes keep the exact recorded time.
class EducationStudySessionEditor final : public QWidget {
    Q_OBJECT

public:
    EducationStudySessionEditor(EducationStudySession session, QList<EducationChapter> chapters,
                                EducationSessionEditorServices services, QWidget *parent = nullptr);

    AppTextField *minutesField() const noexcept { return _minutes; }
    AppTextField *topicField() const noexcept { return _topic; }
    void selectChapter(std::optional<QString> chapterId);
    void setActivityType(EducationStudyActivityType type);
    bool isSaving() const noexcept { return _saving; }
    QString lastMessage() const { return _message; }

    QCoro::Task<> save();
    QCoro::Task<> remove();

private:
    void refresh();
    void show(const QString &message);
    void close(bool done);

    EducationStudySession _session;
    QList<EducationChapter> _chapters;
    EducationSessionEditorServices _services;
    std::optional<QString> _chapterId;
    EducationStudyActivityType _type;
    QString _initialMinutes;
    bool _saving = false;
    bool _closed = false;
    QString _message;

    QList<AppSelectionChip *> _chapterChips;
    QList<AppSelectionChip *> _typeChips;
    AppTextField *_minutes = nullptr;
    AppTextField *_topic = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// A bottom sheet over `context`; true after a save or a deletion.
QCoro::Task<bool> showEducationStudySessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                  EducationStudySession session,
                                                  EducationSessionEditorServices services);

} // namespace vevuvi
