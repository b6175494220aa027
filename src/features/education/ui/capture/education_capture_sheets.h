/*
 * Declares two entry forms, one for a study session and one for a test, along with the number
 * helpers behind live figures and the coroutines that show each form as a bottom sheet. Each form
 * keeps its own copy of the course and chapter list, tracks a selected chapter, and can add a
 * chapter through a callback supplied by the caller. What the user enters leaves as a plain draft
 * struct, and closing without a submit gives an empty optional. The test form also accepts the
 * seconds of a finished focused test, which reduces it to entering the result.
 */
#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

// Forward declarations suffice because the sheets hold these types only through pointers. A source
// file that calls their members has to include the full definitions.
class AppButton;
class AppSegmentedControl;
class AppSelectionChip;
class AppSwitch;
class AppText;
class EducationPerformedAtField;
class AppTextField;
class EducationFlowRow;

enum class EducationStudyCaptureMode { focus, manual };
enum class EducationTestCaptureMode { record, focus };

// The defaults for mode, minutes and activity match the starting state of the study sheet, so a
// change to one set usually needs the same change in the other.
struct EducationStudyCaptureDraft {
    EducationStudyCaptureMode mode = EducationStudyCaptureMode::focus;
    int minutes = 45;
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    // An empty optional means no chapter, which is distinct from a chapter whose id is an empty
    // string.
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    // Manual only.
    std::optional<DateTime> performedAt;
};

struct EducationTestCaptureDraft {
    EducationTestCaptureMode mode = EducationTestCaptureMode::record;
    std::optional<QString> chapterId;
    // Starts at 0 here, while the test sheet starts its own target at 45, so a draft built without
    // the sheet carries no target.
    int targetMinutes = 0;
    // The four counts are plain ints, so a draft cannot tell a typed 0 from a count that was left
    // out. That difference exists only earlier, in the optionals the helpers take.
    int totalQuestions = 0;
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
    bool negativeMarking = true;
    int wrongPerCorrectPenalty = 3;
    // Held in seconds, unlike the target above, which is in minutes.
    std::optional<qint64> durationSeconds;
    std::optional<DateTime> performedAt;
    std::optional<QString> note;
};

// Makes a chapter of the course from a typed title (the flow's CreateEducationChapter).
using EducationChapterCreator = std::function<QCoro::Task<EducationChapter>(QString title)>;

namespace education_capture {

// A whole number typed in ASCII, Persian or Arabic-Indic digits; none for anything else.
std::optional<int> parseCount(const QString &text);
// The unanswered count typed, or, when blank, total − correct − wrong when that is 0 or more.
std::optional<int> resolvedUnanswered(std::optional<int> total, std::optional<int> correct, std::optional<int> wrong,
                                      const QString &unansweredText);
// Inputs are optional because fields may still be blank while the user types. The sample preview
// further down fits 20 questions with 15 correct, 3 wrong and 2 unanswered at a penalty of 3: (15
// − 3/3) / 20 is 70.0%, and 15 / 18 is 83.3%.
std::optional<double> livePercent(std::optional<int> total, std::optional<int> correct, std::optional<int> wrong,
                                  std::optional<int> unanswered, bool negative, int penalty);
// Takes no total, so unanswered questions cannot lower this figure as they can the percent.
std::optional<double> liveAccuracy(std::optional<int> correct, std::optional<int> wrong);
// Seconds per question from the focused seconds, else from the typed minutes.
std::optional<double> liveAverageSeconds(std::optional<int> total, std::optional<qint64> focusedSeconds,
                                         std::optional<int> minutes);
// "درصد آزمونی 70.0٪ • دقت 83.3٪ • میانگین هر تست 1:30"; empty without a percent.
QString previewText(std::optional<double> percent, std::optional<double> accuracy,
                    std::optional<double> averageSeconds);
// "25 دقیقه" or "25 دقیقه و 30 ثانیه".
QString focusedDurationText(qint64 seconds);

} // namespace education_capture

// The study form: focus or by hand, its chapter, kind, topic and minutes.
class EducationStudyCaptureSheet final : public QWidget {
    Q_OBJECT

public:
    // The sheet stores the creator callback, so whatever it captures by reference must outlive the
    // sheet. The opening time is passed in, not left for the caller to read back.
    EducationStudyCaptureSheet(EducationCourse course, QList<EducationChapter> chapters,
                               std::optional<QString> initialChapterId, EducationChapterCreator createChapter,
                               DateTime openedAt, QWidget *parent = nullptr);

    EducationStudyCaptureMode mode() const noexcept { return _mode; }
    void setMode(EducationStudyCaptureMode mode);
    int minutes() const noexcept { return _minutes; }
    void chooseMinutes(int minutes);
    std::optional<QString> selectedChapter() const { return _chapterId; }
    void selectChapter(std::optional<QString> chapterId);
    void setActivityType(EducationStudyActivityType type);
    // The field accessors lend pointers for reading and driving the form; callers must not delete
    // them or keep them past the life of the sheet.
    AppTextField *topicField() const noexcept { return _topic; }
    // When a manual study was done.
    EducationPerformedAtField *performedAtField() const noexcept { return _performedAt; }
    AppTextField *customMinutesField() const noexcept { return _custom; }
    AppButton *submitButton() const noexcept { return _submit; }
    QStringList chapterIds() const;
    // Const, so it can be read at any moment without submitting. Submitting here returns nothing,
    // whereas the test sheet hands its draft back from submit().
    EducationStudyCaptureDraft draft() const;
    void submit();
    // The creator is asynchronous, so this can suspend. Code that touches members after resuming
    // relies on the sheet still existing.
    QCoro::Task<> addChapter();

private:
    void rebuildChapters();
    void refresh();

    EducationCourse _course;
    // A separate list value: adding a chapter here does not change the caller's list.
    QList<EducationChapter> _chapters;
    std::optional<QString> _chapterId;
    EducationChapterCreator _createChapter;
    DateTime _openedAt;
    EducationStudyCaptureMode _mode = EducationStudyCaptureMode::focus;
    EducationStudyActivityType _type = EducationStudyActivityType::study;
    int _minutes = 45;

    AppSegmentedControl *_modes = nullptr;
    EducationFlowRow *_chapterRow = nullptr;
    // The list holds bare pointers, so clearing it does not delete the chips.
    QList<AppSelectionChip *> _chapterChips;
    QList<AppSelectionChip *> _typeChips;
    AppTextField *_topic = nullptr;
    EducationPerformedAtField *_performedAt = nullptr;
    QList<AppSelectionChip *> _minuteChips;
    AppTextField *_custom = nullptr;
    AppButton *_submit = nullptr;
};

// The test form: a result now or a test under the focus timer; after a focused test only the
// result, with the focused time.
class EducationTestCaptureSheet final : public QWidget {
    Q_OBJECT

public:
    // A present focusedSeconds selects the form for a finished focused test, and even 0 counts as
    // present. Leaving it out gives the ordinary form.
    EducationTestCaptureSheet(EducationCourse course, QList<EducationChapter> chapters,
                              std::optional<QString> initialChapterId, EducationChapterCreator createChapter,
                              DateTime openedAt, std::optional<qint64> focusedSeconds = std::nullopt,
                              QWidget *parent = nullptr);

    EducationTestCaptureMode mode() const noexcept { return _mode; }
    void setMode(EducationTestCaptureMode mode);
    void setNegativeMarking(bool on);
    void setPenalty(int penalty);
    void setTargetMinutes(int minutes);
    std::optional<QString> selectedChapter() const { return _chapterId; }
    void selectChapter(std::optional<QString> chapterId);
    AppTextField *totalField() const noexcept { return _total; }
    AppTextField *correctField() const noexcept { return _correct; }
    AppTextField *wrongField() const noexcept { return _wrong; }
    AppTextField *unansweredField() const noexcept { return _unanswered; }
    AppTextField *minutesField() const noexcept { return _minutesField; }
    AppTextField *noteField() const noexcept { return _note; }
    // When the test was done; none after a focused test.
    EducationPerformedAtField *performedAtField() const noexcept { return _performedAt; }
    QString previewLine() const;
    QString unansweredHelper() const { return _unansweredHelper; }
    QString errorText() const { return _error; }
    // Answered from the pointer itself, so _modes must stay null whenever no selector is built.
    bool showsModeSelector() const noexcept { return _modes != nullptr; }
    // An empty return means no draft was produced, so callers must check it before use.
    std::optional<EducationTestCaptureDraft> submit();
    QCoro::Task<> addChapter();

private:
    void rebuildChapters();
    // The flag lets a caller update the form while keeping the current error message.
    void refresh(bool clearError);

    EducationCourse _course;
    QList<EducationChapter> _chapters;
    std::optional<QString> _chapterId;
    EducationChapterCreator _createChapter;
    DateTime _openedAt;
    std::optional<qint64> _focused;
    EducationTestCaptureMode _mode = EducationTestCaptureMode::record;
    bool _negative = true;
    int _penalty = 3;
    int _targetMinutes = 45;
    QString _error;
    QString _unansweredHelper;

    AppSegmentedControl *_modes = nullptr;
    EducationFlowRow *_chapterRow = nullptr;
    QList<AppSelectionChip *> _chapterChips;
    QWidget *_result = nullptr;
    AppTextField *_total = nullptr;
    AppTextField *_correct = nullptr;
    AppTextField *_wrong = nullptr;
    AppTextField *_unanswered = nullptr;
    AppSwitch *_switch = nullptr;
    AppText *_switchLine = nullptr;
    QWidget *_penaltyRow = nullptr;
    QList<AppSelectionChip *> _penaltyChips;
    AppTextField *_minutesField = nullptr;
    AppTextField *_note = nullptr;
    // Stays null after a focused test, so check it before use.
    EducationPerformedAtField *_performedAt = nullptr;
    AppText *_preview = nullptr;
    QWidget *_focusStart = nullptr;
    QList<AppSelectionChip *> _targetChips;
    AppText *_errorText = nullptr;
    AppButton *_submit = nullptr;
};

// Bottom sheets over `context`; none when closed without a submit.
QCoro::Task<std::optional<EducationStudyCaptureDraft>>
showEducationStudyCaptureSheet(QWidget *context, EducationCourse course, QList<EducationChapter> chapters,
                               std::optional<QString> initialChapterId, EducationChapterCreator createChapter);
// Arguments other than the context are taken by value, so the coroutine keeps its own copies while
// suspended; the context is only a pointer.
QCoro::Task<std::optional<EducationTestCaptureDraft>>
showEducationTestCaptureSheet(QWidget *context, EducationCourse course, QList<EducationChapter> chapters,
                              std::optional<QString> initialChapterId, EducationChapterCreator createChapter,
                              std::optional<qint64> focusedDurationSeconds = std::nullopt);

} // namespace vevuvi
