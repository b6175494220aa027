#pragma once

#include "features/education/domain/services/education_analytics.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/editors/education_chapter_editor.h"
#include "features/education/ui/editors/education_study_session_editor.h"
#include "features/education/ui/education_look.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppSegmentedControl;
class ClockService;
class EducationContentFrame;

// What the activity pages run beyond themselves; an empty capture hides its buttons.
struct EducationActivityServices {
    EducationChapterServices chapters;
    // A study or test capture for the course, with a chapter preset or none; true when one was
    // recorded.
    std::function<QCoro::Task<bool>(QWidget *context, EducationCourse course, std::optional<QString> chapterId)>
        captureStudy;
    std::function<QCoro::Task<bool>(QWidget *context, EducationCourse course, std::optional<QString> chapterId)>
        captureTest;
    // What a recorded study's editor saves and deletes through; without it the rows open nothing.
    EducationSessionEditorServices sessions;
    // The history's "now"; the system's when none.
    std::shared_ptr<ClockService> clock;
};

namespace education_activity {

// One recorded study or test of a course.
struct Entry {
    std::optional<EducationStudySession> study;
    std::optional<EducationTestSession> test;
    DateTime startedAt() const { return study ? study->startedAt : test->startedAt; }
    std::optional<QString> chapterId() const { return study ? study->chapterId : test->chapterId; }
    QString id() const { return study ? study->id : test->id; }
};

// Studies and tests together, newest first.
QList<Entry> activities(QList<EducationStudySession> studies, QList<EducationTestSession> tests);
// The manual percent, else the stage's share.
int chapterProgress(const EducationChapter &chapter);
// The stage's label; a chapter not started by its stage but with study or tests recorded reads
// as being studied.
QString chapterStageLabel(const EducationChapter &chapter, const EducationSetup &setup);
// Net correct over the questions with one decimal and "٪"; "—" without questions.
QString testPercentText(const EducationTestAggregate &aggregate);
QString studyTypeLabel(EducationStudyActivityType type);
// "<m> د", "<h> س", "<h> س <r> د" of whole minutes.
QString durationText(qint64 seconds);
// The note or topic when not blank, else "تست" or "مطالعه".
QString entryTitle(const Entry &entry);
// "20 تست · 70.0٪ · 20 د · فصل ۱" or "مطالعه · 25 د · فصل ۱"; the chapter only when it exists.
QString entrySummary(const Entry &entry, const EducationSetup &setup);

enum class HistoryFilter { all, study, test };
enum class HistoryRange { all, week, month };
// "__none__" keeps the entries of the whole course; a chapter id that names no chapter of the
// course counts as none.
inline const QString noChapter = QStringLiteral("__none__");

// The course's entries, newest first, narrowed by kind, by a moving 7 × 24 h or 30 × 24 h window
// before `now`, then by chapter.
QList<Entry> historyEntries(const EducationSetup &setup, const QString &courseId, HistoryFilter filter,
                            HistoryRange range, const std::optional<QString> &chapter, const DateTime &now);
// The chapter selection in force: none for a chapter that is gone.
std::optional<QString> effectiveChapter(const EducationSetup &setup, const QString &courseId,
                                        const std::optional<QString> &chapter);

} // namespace education_activity

// One course's recorded work in two tabs: an overview (progress, totals, the first chapters
// and the latest activities) and its chapters, each opening its details or its editor.
class EducationCourseActivityPage final : public QWidget {
    Q_OBJECT

public:
    enum class Tab { overview, chapters, analysis };

    EducationCourseActivityPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                EducationActivityServices services, QWidget *parent = nullptr);

    Tab tab() const noexcept { return _tab; }
    void setTab(Tab tab);
    // The analysis tab's range; week when the page opens.
    EducationAnalyticsRange analysisRange() const noexcept { return _range; }
    void setAnalysisRange(EducationAnalyticsRange range);
    bool showsNotFound() const noexcept { return _notFound; }
    // What the built tab shows.
    QStringList metrics() const { return _metrics; }
    QStringList recentIds() const { return _recentIds; }
    QStringList chapterIds() const { return _chapterIds; }
    QString chapterPreviewAction() const { return _previewAction; }

    // Asks for a name, then adds the chapter; a refusal shows its message.
    QCoro::Task<> createChapter();
    QCoro::Task<> editChapter(EducationChapter chapter);
    QCoro::Task<> openChapter(QString chapterId);
    // Adds the chapter of `title` as the dialog would (for the dialog's "افزودن").
    QCoro::Task<> addChapter(QString title);
    // The last message shown.
    QString lastMessage() const { return _message; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *buildHeader(const EducationCourse &course);
    QWidget *buildOverview(const EducationCourse &course, const EducationSetup &setup);
    QWidget *buildChapters(const EducationCourse &course, const EducationSetup &setup);
    QCoro::Task<> capture(bool test);
    QCoro::Task<> openHistory();
    void refreshEducation();
    void closePage();

    std::shared_ptr<EducationBloc> _education;
    QString _courseId;
    EducationActivityServices _services;
    Tab _tab = Tab::overview;
    EducationAnalyticsRange _range = EducationAnalyticsRange::week;
    bool _notFound = false;
    bool _busy = false;
    QString _message;
    QStringList _metrics;
    QStringList _recentIds;
    QStringList _chapterIds;
    QString _previewAction;
    EducationGlidingBars _bars;
    QVBoxLayout *_layout = nullptr;
    QWidget *_body = nullptr;
};

// One chapter: its stage and progress, its totals and everything recorded for it.
class EducationChapterDetailsPage final : public QWidget {
    Q_OBJECT

public:
    EducationChapterDetailsPage(std::shared_ptr<EducationBloc> education, QString courseId, QString chapterId,
                                EducationActivityServices services, QWidget *parent = nullptr);

    bool showsNotFound() const noexcept { return _notFound; }
    QStringList metrics() const { return _metrics; }
    QStringList entryIds() const { return _entryIds; }
    QCoro::Task<> edit();

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QCoro::Task<> capture(bool test);
    void closePage();

    std::shared_ptr<EducationBloc> _education;
    QString _courseId;
    QString _chapterId;
    EducationActivityServices _services;
    bool _notFound = false;
    bool _busy = false;
    QStringList _metrics;
    QStringList _entryIds;
    EducationGlidingBars _bars;
    QVBoxLayout *_layout = nullptr;
    QWidget *_body = nullptr;
};

// Everything recorded for a course, narrowed by kind, time and chapter, with the totals of what
// remains; rows are made for what the page's height shows and as the list is scrolled to them.
class EducationCourseHistoryPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int rowsPerStep = 6;
    // How far below the bottom of the view the built rows reach.
    static constexpr int rowMargin = 80;

    EducationCourseHistoryPage(std::shared_ptr<EducationBloc> education, QString courseId,
                               EducationActivityServices services, QWidget *parent = nullptr);

    void setFilter(education_activity::HistoryFilter filter);
    void setRange(education_activity::HistoryRange range);
    void setChapter(std::optional<QString> chapter);
    bool showsNotFound() const noexcept { return _notFound; }
    // The filtered entries and how many rows are built.
    QStringList entryIds() const { return _entryIds; }
    int builtRows() const noexcept { return _built; }
    QStringList summary() const { return _summary; }
    bool showsEmptyState() const noexcept { return _empty; }
    // Builds the next rows (what reaching the list's end does).
    void buildMore();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void fillView();
    void closePage();

    std::shared_ptr<EducationBloc> _education;
    QString _courseId;
    EducationActivityServices _services;
    education_activity::HistoryFilter _filter = education_activity::HistoryFilter::all;
    education_activity::HistoryRange _range = education_activity::HistoryRange::all;
    std::optional<QString> _chapter;
    bool _notFound = false;
    bool _empty = false;
    QList<education_activity::Entry> _entries;
    QStringList _entryIds;
    QStringList _summary;
    int _built = 0;
    EducationSetup _setup;
    QVBoxLayout *_layout = nullptr;
    QWidget *_body = nullptr;
    QVBoxLayout *_rows = nullptr;
    QWidget *_listCard = nullptr;
    QScrollArea *_scroll = nullptr;
};

QCoro::Task<void> openEducationCourseHistory(QWidget *context, std::shared_ptr<EducationBloc> education,
                                             QString courseId, EducationActivityServices services);

// The "فصل جدید" dialog: the typed name on "افزودن" or Enter, none otherwise.
QCoro::Task<std::optional<QString>> askEducationChapterName(QWidget *context, QString hint = {});

// "/life/education/courses/<id>/activity" and "…/chapters/<chapter id>" over `context`'s
// navigator; complete when closed.
QCoro::Task<void> openEducationCourseActivity(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, EducationActivityServices services);
QCoro::Task<void> openEducationChapterDetails(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, QString chapterId, EducationActivityServices services);

} // namespace vevuvi
