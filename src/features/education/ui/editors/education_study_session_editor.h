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
class AppSwitch;
class AppText;
class ClockService;
class DeleteEducationStudySession;
class EducationPerformedAtField;
class DeleteEducationTestSession;
class UpdateEducationStudySession;
class UpdateEducationTestSession;

struct EducationSessionEditorServices {
    std::shared_ptr<UpdateEducationStudySession> updateStudy;
    std::shared_ptr<DeleteEducationStudySession> deleteStudy;
    std::shared_ptr<UpdateEducationTestSession> updateTest;
    std::shared_ptr<DeleteEducationTestSession> deleteTest;
    // Now, for the performed-at row; the system clock when none.
    std::shared_ptr<ClockService> clock;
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
    EducationPerformedAtField *performedAtField() const noexcept { return _performedAt; }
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
    EducationPerformedAtField *_performedAt = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// A bottom sheet over `context`; true after a save or a deletion.
QCoro::Task<bool> showEducationStudySessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                  EducationStudySession session,
                                                  EducationSessionEditorServices services);

// Corrects a recorded test's chapter, counts, duration, negative marking and note, or deletes
// it. An untouched duration keeps the stored seconds; a cleared one removes them.
class EducationTestSessionEditor final : public QWidget {
    Q_OBJECT

public:
    EducationTestSessionEditor(EducationTestSession session, QList<EducationChapter> chapters,
                               EducationSessionEditorServices services, QWidget *parent = nullptr);

    AppTextField *totalField() const noexcept { return _total; }
    AppTextField *correctField() const noexcept { return _correct; }
    AppTextField *wrongField() const noexcept { return _wrong; }
    AppTextField *unansweredField() const noexcept { return _unanswered; }
    AppTextField *durationField() const noexcept { return _duration; }
    AppTextField *noteField() const noexcept { return _note; }
    EducationPerformedAtField *performedAtField() const noexcept { return _performedAt; }
    void selectChapter(std::optional<QString> chapterId);
    void setNegative(bool on);
    void setPenalty(int penalty);
    bool isNegative() const noexcept { return _negative; }
    int penalty() const noexcept { return _penalty; }
    // "خودکار: <n>" under the unanswered field, empty when it is typed or cannot be resolved.
    QString autoNote() const;
    QString negativeSubtitle() const;
    bool isSaving() const noexcept { return _saving; }
    QString lastMessage() const { return _message; }

    // {2, 3, 4, 5} and `current` when positive, ascending, once each.
    static QList<int> penaltyOptions(int current);
    // Whole minutes of `seconds`, halves away from zero; empty without a duration.
    static QString durationMinutesText(std::optional<qint64> seconds);

    QCoro::Task<> save();
    QCoro::Task<> remove();

private:
    void refresh();
    void show(const QString &message);
    void close(bool done);

    EducationTestSession _session;
    QList<EducationChapter> _chapters;
    EducationSessionEditorServices _services;
    std::optional<QString> _chapterId;
    bool _negative;
    int _penalty;
    QString _initialDuration;
    bool _saving = false;
    bool _closed = false;
    QString _message;

    QList<AppSelectionChip *> _chapterChips;
    QList<AppSelectionChip *> _penaltyChips;
    QWidget *_penaltyRow = nullptr;
    AppTextField *_total = nullptr;
    AppTextField *_correct = nullptr;
    AppTextField *_wrong = nullptr;
    AppTextField *_unanswered = nullptr;
    AppText *_autoNote = nullptr;
    AppTextField *_duration = nullptr;
    AppSwitch *_switch = nullptr;
    AppText *_switchSubtitle = nullptr;
    AppTextField *_note = nullptr;
    EducationPerformedAtField *_performedAt = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// A bottom sheet over `context`; true after a save or a deletion.
QCoro::Task<bool> showEducationTestSessionEditor(QWidget *context, QList<EducationChapter> chapters,
                                                 EducationTestSession session, EducationSessionEditorServices services);

} // namespace vevuvi
