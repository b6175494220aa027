#pragma once

#include "features/education/ui/education_home_logic.h"
#include "features/education/ui/education_look.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/tasks/presentation/models/task_list_modes.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppCrossFadeStack;
class AppGuideFirstVisitTrigger;
class AppGuideScope;
class TaskBloc;

// What the home opens; each task completes when the screen it opened closes. Empty ones open
// nothing.
struct EducationHomeActions {
    // "/focus" with a task's id, or with a study's arguments.
    std::function<QCoro::Task<void>(QString taskId)> focusTask;
    std::function<QCoro::Task<void>(FocusSetupArguments arguments)> openFocus;
    // The task's details, and "/tasks/new" with a prefill.
    std::function<QCoro::Task<void>(QString taskId)> openTaskDetails;
    std::function<QCoro::Task<void>(TaskEditorPrefill prefill)> createTask;
    // A new task machine for a course page's own tasks.
    std::function<std::shared_ptr<TaskBloc>()> makeCourseTasks;
    // The agenda editor for a course's new item or for `item`, and the agenda page.
    std::function<QCoro::Task<void>(EducationCourse course, std::optional<EducationAgendaItem> item)> editAgenda;
    std::function<QCoro::Task<void>()> openAgenda;
    // EducationRefreshRequested and TaskExternalRefreshRequested to the page's machines.
    std::function<void()> refreshEducation;
    std::function<void()> refreshTasks;
    // The courses destination, and one course's page.
    std::function<void()> openCourses;
    std::function<void(const QString &courseId)> openCourse;
    // A study (or a test) capture of a course, with a chapter to preselect; true when something
    // was recorded. Without it the home's captures open nothing.
    std::function<QCoro::Task<bool>(EducationCourse course, bool test, std::optional<QString> chapterId)> capture;
    AppGuideScope *guideScope = nullptr;
};

// The home destination: the hero with the week, the next step, quick actions, the course rail,
// the day timeline and the weekly study card; all computed again at each build.
class EducationHomePage : public QWidget {
    Q_OBJECT

public:
    EducationHomePage(EducationHomeActions actions, EducationDestinationAction onSelected,
                      std::function<DateTime()> now, QWidget *parent = nullptr);

    void setUp(const EducationSetup &setup, const QList<Task> &tasks);
    void setShowsCompactNavigation(bool on);
    void setWindowWidth(double width);

    EducationContentFrame *frame() const noexcept { return _frame; }
    // Around the frame when the home has a guide scope.
    AppGuideFirstVisitTrigger *guideTrigger() const noexcept { return _guideTrigger; }
    // The shown next step's key ("education-next-empty" without one) and its title.
    QString nextStepKey() const { return _nextKey; }
    QString nextStepTitle() const { return _nextTitle; }
    // The holder that cross-fades from one step to the next.
    AppCrossFadeStack *nextStepHolder() const;
    QStringList heroChips() const { return _heroChips; }
    QStringList quickActionLabels() const { return _quickActions; }
    QStringList railCourseIds() const { return _railIds; }
    QStringList timelineTitles() const { return _timelineTitles; }
    education_home::TimelineScope timelineScope() const noexcept { return _scope; }
    // The timeline's list ("timeline:" and the scope's name, or the scope's name when empty)
    // and the stack that cross-fades it over 240 ms.
    // The weekly card's day bars' ratios as last shown, keyed by "education-study-day-" and the date.
    const QHash<QString, double> &dayBarsShown() const noexcept { return _dayBarsShown; }
    const QString &timelineKey() const noexcept { return _timelineKey; }
    AppCrossFadeStack *timelineStack() const;
    void setTimelineScope(education_home::TimelineScope scope);
    QString weeklySentence() const { return _weeklySentence; }
    // Runs the shown next step, as its button does.
    void runNextStep();
    // The timeline's "مدیریت برنامه تحصیل".
    void openAgenda();
    // The "کار تحصیلی" quick action.
    void addEducationTask();
    // The quick action's capture: a course asked for when there are several, then the capture.
    QCoro::Task<void> captureFromHome(bool test);
    // The quick-action tiles, in reading order.
    QList<QWidget *> quickActionTiles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *hero(const EducationWeeklySummary &summary, const education_home::EducationTaskSnapshot &snapshot);
    // The step's card in a cross-fading holder that outlives the rebuilds of the page.
    QWidget *nextStepArea(const DateTime &now);
    QWidget *nextStepCard(const DateTime &now);
    QWidget *quickActions();
    QWidget *courseRail(const DateTime &now, const education_home::EducationTaskSnapshot &snapshot);
    QWidget *timeline(const DateTime &now, const education_home::EducationTaskSnapshot &snapshot);
    QWidget *weeklyCard(const education_home::StudyWeekSnapshot &week, const EducationWeeklySummary &summary);
    QCoro::Task<void> runStep(education_home::EducationNextStep step);
    QCoro::Task<void> openEntry(education_home::TimelineEntry entry);
    QCoro::Task<void> openAgendaPage();
    QCoro::Task<void> addTask();
    // The course an action is for: none without courses (after saying `noCourse`), the only one
    // unless `alwaysAsk`, else the one chosen on the picker sheet.
    QCoro::Task<std::optional<EducationCourse>> pickCourse(QString noCourse, bool alwaysAsk);
    QCoro::Task<void> openFocus(EducationCourse course, int minutes, QString topic,
                                std::optional<QString> reviewOfSessionId, std::optional<QString> studyPlanId);

    EducationHomeActions _actions;
    std::function<DateTime()> _now;
    EducationContentFrame *_frame;
    AppGuideFirstVisitTrigger *_guideTrigger = nullptr;
    EducationSetup _setup;
    QList<Task> _tasks;
    double _windowWidth = 0;
    bool _wide = false;
    education_home::TimelineScope _scope = education_home::TimelineScope::today;
    std::optional<education_home::EducationNextStep> _step;
    QString _nextKey;
    QString _nextTitle;
    QStringList _heroChips;
    QStringList _quickActions;
    QStringList _railIds;
    QStringList _timelineTitles;
    QString _weeklySentence;
    // The rhythm ring's share on screen; below 0 before the first.
    double _ringShown = -1;
    // The day bars' ratios as last shown, by "education-study-day-" and the day's date.
    QHash<QString, double> _dayBarsShown;
    QPointer<AppCrossFadeStack> _nextStack;
    // The timeline's rows, kept across rebuilds so that a change of scope cross-fades.
    QPointer<AppCrossFadeStack> _timelineStack;
    QString _timelineKey;
    QPointer<QWidget> _quickTiles;
    // Once the home has been seen it is built at rest: only the first view enters.
    bool _entered = false;
};

// Which course a new education task is for: the courses in setup order; closes with the tapped one.
class EducationCoursePickerSheet : public QWidget {
    Q_OBJECT

public:
    explicit EducationCoursePickerSheet(const QList<EducationCourse> &courses, QWidget *parent = nullptr);
    // Closes the sheet with the course, as a tap on its row does.
    void choose(const EducationCourse &course);
};

} // namespace vevuvi
