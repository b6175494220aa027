#pragma once

#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
enum class AppButtonVariant;
class AppSegmentedControl;
class AppText;
class ClockService;
class ErrorState;
template <typename T, typename Key>
class AppMotionEntityList;

// One row of a calendar section: a day header, or an event with a divider after the last of
// its day.
struct SharedCalendarRow {
    QString key;
    std::optional<DateTime> day;
    std::optional<PartnerSharedEvent> event;
    bool endsDay = false;
};
// The rows of a section: events grouped by their local start date, in list order.
QList<SharedCalendarRow> sharedCalendarRows(const QList<PartnerSharedEvent> &events);

// The couple's shared space of tasks and events in three tabs (our today, our tasks, our
// calendar) over the page's own machine, which it loads, keeps on live refresh and closes.
// Tells each new error (else notice) of the machine once, then clears them.
class PartnerSharedLifePage : public QWidget {
    Q_OBJECT

public:
    enum class Tab { today, tasks, calendar };

    PartnerSharedLifePage(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                          PartnerSharedLifeInitialAction initialAction = PartnerSharedLifeInitialAction::none,
                          QWidget *parent = nullptr);
    ~PartnerSharedLifePage() override;

    static int initialTab(PartnerSharedLifeInitialAction action);

    const std::shared_ptr<PartnerSharedLifeCubit> &cubit() const noexcept { return _cubit; }
    Tab currentTab() const noexcept { return _tab; }
    void showTab(Tab tab);
    AppText *subtitle() const noexcept { return _subtitle; }
    // What the body shows: 0 the spinner, 1 the failure card, 2 the tabs.
    int bodyIndex() const;
    QWidget *todayContent() const noexcept { return _todayContent; }
    QWidget *tasksTab() const noexcept { return _tasksContent; }
    QWidget *calendarTab() const noexcept { return _calendarContent; }
    AppButton *growthButton() const noexcept { return _growthButton; }
    // The last text told as a feedback message.
    const QString &lastMessage() const noexcept { return _lastMessage; }

    void openTaskEditor(std::optional<PartnerSharedTask> task);
    void openEventEditor(std::optional<PartnerSharedEvent> event);
    void openGrowth();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The sections the constructor builds, in order.
    QWidget *buildAppBar();
    QWidget *buildBody();
    void buildTodayTab();
    void buildTasksTab();
    void buildCalendarTab();
    QWidget *calendarSection(const QString &icon, const QString &title,
                             AppMotionEntityList<SharedCalendarRow, QString> **list);
    QWidget *calendarCell(const SharedCalendarRow &row, QWidget *parent);
    // A button of the tabs that add something; disabled while the machine is busy.
    AppButton *addButton(AppButtonVariant variant, const QString &label, const QString &icon,
                         std::function<void()> action);
    // `action` on this page, unless it is gone by the time it runs.
    std::function<void()> whileAlive(std::function<void(PartnerSharedLifePage &)> action);

    void render();
    void renderToday(const PartnerSharedLifeState &state);
    void renderTasks(const PartnerSharedLifeState &state);
    void renderCalendar(const PartnerSharedLifeState &state);
    void tellMessages(const PartnerSharedLifeState &state);
    void applyWidth();
    QWidget *taskTile(const PartnerSharedTask &task, bool interactive, QWidget *parent);
    QWidget *eventTile(const PartnerSharedEvent &event, bool interactive, QWidget *parent);
    // The answer to a task handed to me: a menu of "accept" and "decline".
    QWidget *answerMenuButton(const PartnerSharedTask &task, QWidget *parent);

    std::shared_ptr<PartnerSharedLifeCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    PartnerSharedLifeInitialAction _initialAction;
    bool _initialOpened = false;
    Tab _tab = Tab::today;
    quint64 _toldNumber = 0;
    bool _renderQueued = false;
    QString _lastMessage;

    AppText *_subtitle = nullptr;
    AppSegmentedControl *_tabs = nullptr;
    QStackedWidget *_body = nullptr;
    ErrorState *_failure = nullptr;
    QStackedWidget *_tabStack = nullptr;
    QWidget *_todayContent = nullptr;
    QVBoxLayout *_todayDynamic = nullptr;
    QWidget *_tasksContent = nullptr;
    QWidget *_calendarContent = nullptr;
    QList<AppButton *> _addButtons;
    AppButton *_growthButton = nullptr;
    QWidget *_tasksEmpty = nullptr;
    QWidget *_tasksCard = nullptr;
    AppMotionEntityList<PartnerSharedTask, QString> *_taskList = nullptr;
    QWidget *_eventsEmpty = nullptr;
    QBoxLayout *_eventSections = nullptr;
    QWidget *_upcomingCard = nullptr;
    QWidget *_pastCard = nullptr;
    AppMotionEntityList<SharedCalendarRow, QString> *_upcomingList = nullptr;
    AppMotionEntityList<SharedCalendarRow, QString> *_pastList = nullptr;
    QList<QBoxLayout *> _pairs;
};

} // namespace vevuvi
