#pragma once

#include "app/router/page_context.h"
#include "core/datetime/date_time.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/account/presentation/account_bloc_port.h"
#include "features/alarms/presentation/alarm_cubit_port.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"
#include "features/analytics/domain/life_recommendation.h"
#include "features/books/domain/book_note_kind.h"
#include "features/books/presentation/books_machine_ports.h"
#include "features/budget/domain/budget_transaction.h"
#include "features/budget/presentation/budget_machine_ports.h"
#include "features/calendar/presentation/calendar_machine_ports.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_port.h"
#include "features/education/presentation/education_bloc_port.h"
#include "features/feature_manager/presentation/feature_manager_bloc_port.h"
#include "features/files/presentation/file_storage_bloc_port.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/goals/domain/goal.h"
#include "features/goals/presentation/goal_bloc_port.h"
#include "features/goals/presentation/goal_machine_ports.h"
#include "features/habit_tracker/presentation/habit_editor_prefill.h"
#include "features/habit_tracker/presentation/habit_machine_ports.h"
#include "features/medications/presentation/medications_cubit_port.h"
#include "features/notes/domain/note.h"
#include "features/partner/shared/presentation/partner_shared_life_cubit_port.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"
#include "features/support/presentation/support_machine_ports.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/travel/presentation/travel_bloc_port.h"
#include "features/wellness/presentation/wellness_overview_cubit_port.h"

#include <QSet>
#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace vevuvi {

class BookReadingActivityRepository;
class BookReadingGoalRepository;
class BookRepository;
class BookTodaySummaryBuilder;
class BudgetRepository;
class CycleRepository;
class EventBus;
class FitnessRepository;
class GetBudgetOverview;
class GetEducationSetup;
class PartnerSharedLifeRepository;
class StepCounterPort;
class TravelRepository;

// The typed inputs the router hands each route kind's page factory. Every struct starts with
// the page's context; callbacks are already wired to the navigation service. The state machines
// a page is given were created for its route (and started where the route says so); they are
// closed when the page goes.

class AuthBloc;

using OpenAction = std::function<void()>;
using OpenById = std::function<void(const QString &id)>;
using OpenWithArgument = std::function<void(std::any argument)>;

// A page that takes nothing but its context (and the route's match, for pages of an entity).
struct SimplePageInputs {
    PageContext context;
    QString path;
    // The entity id of a parameterised path, empty for a fixed one.
    QString entityId;
};

// The root of a ready session (the main navigation shell).
struct ReadyRootInputs {
    PageContext context;
    std::optional<QString> gender;
};

// The application's one sign-in machine: made and started on first use by the shell's root
// view, which owns it; the sign-in pages share it. Registered in the container by the root view.
struct SignInMachineSource {
    std::function<std::shared_ptr<AuthBloc>()> get;
};

// The login entry: the product introduction once, then the login page.
struct LoginEntryInputs {
    PageContext context;
    // The shared sign-in machine; null without a source.
    std::shared_ptr<AuthBloc> auth;
};

// Sign-up and password reset: their back action pops the current route.
struct BackablePageInputs {
    PageContext context;
    OpenAction onBack;
    std::shared_ptr<AuthBloc> auth;
};

struct DashboardPageInputs {
    PageContext context;
    QString displayName;
    std::optional<QString> gender;
    // The data of the features shown in today; each is null while its feature is hidden there.
    std::shared_ptr<CycleRepository> cycleRepository;
    std::shared_ptr<FitnessRepository> fitnessRepository;
    std::shared_ptr<StepCounterPort> stepCounter;
    std::shared_ptr<TravelRepository> travelRepository;
    std::shared_ptr<BudgetRepository> budgetRepository;
    std::shared_ptr<GetBudgetOverview> budgetOverview;
    std::shared_ptr<BookRepository> bookRepository;
    std::shared_ptr<BookReadingGoalRepository> bookReadingGoals;
    std::shared_ptr<BookReadingActivityRepository> bookReadingActivity;
    std::shared_ptr<BookTodaySummaryBuilder> bookTodaySummary;
    std::shared_ptr<GetEducationSetup> educationSetup;
    std::shared_ptr<EventBus> eventBus;
    // Always given.
    std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
    // Whether each of these features shows in today.
    bool showNutrition = false;
    bool showWater = false;
    bool showWeight = false;
    bool showCycle = false;
    bool showSports = false;
    bool showTravel = false;
    bool showBudget = false;
    bool showBooks = false;
    bool showEducation = false;
    OpenById openTask;
    OpenById openHabit;
    OpenById openTrip;
    OpenById openBook;
    // Opens "/focus" with the task id.
    OpenById focusOnTask;
    // Opens one of the paths the today page links to.
    std::function<void(const QString &path)> open;
    // Set when the page is the main shell's today destination (else empty).
    // The program hub at a sub-tab: 0 schedule, 1 tasks, 2 habits.
    std::function<void(int tab)> openProgramTab;
    OpenAction openAccountSettings;
    // The help of the today page.
    OpenAction openContextHelp;
    // Opens "/focus" for reading the book with that id (nothing when the book is gone).
    OpenById readBookWithFocus;
    // Opens "/focus" with the given argument.
    OpenWithArgument startFocus;
};

// The program hub, the main shell's "program" destination: schedule, tasks and habits.
struct ProgramPageInputs {
    PageContext context;
    // 0 schedule, 1 tasks, 2 habits.
    int tab = 0;
    // The page hands the shell a listener here; the shell calls it with the sub-tab whenever
    // the shell changes it (the calendar shortcut, the today page's links, a guided tour).
    std::function<void(std::function<void(int tab)> listener)> watchTab;
    // The page reports the sub-tab the user picked.
    std::function<void(int tab)> onTabSelected;
    OpenAction onCreateTask;
    OpenAction onCreateHabit;
    OpenById openTask;
    OpenById openHabit;
    // Opens "/focus" with the given argument.
    OpenWithArgument onStartFocus;
    // Opens "/calendar/sync", "/life/fitness/routines", "/life/fitness/history", "/life/education".
    std::function<void(const QString &path)> open;
    bool educationEnabled = false;
    // The subtree's machines, each created (and started) the first time it is asked for and
    // closed when the page goes; null when its services are not registered.
    std::function<std::shared_ptr<FitnessRoutineCalendarBlocPort>()> routineCalendar;
    std::function<std::shared_ptr<CalendarPartnerCubitPort>()> calendarPartner;
    std::function<std::shared_ptr<TaskPartnerCubit>()> taskPartner;
    std::function<std::shared_ptr<HabitPartnerCubitPort>()> habitPartner;
};

// The Life hub, the main shell's "life" destination.
struct LifeHubPageInputs {
    PageContext context;
    // The feature registry's current list.
    QList<AppFeature> features;
    // Opens one of the life paths ("/life/water", "/goals", "/settings/features", …).
    std::function<void(const QString &path)> open;
    OpenAction openAccountSettings;
};

struct TaskListPageInputs {
    PageContext context;
    std::optional<QString> initialGoalId;
    TaskOwnershipScope initialOwnershipScope = TaskOwnershipScope::personal;
    bool showHeader = true;
    bool showFilters = true;
    bool showOwnership = true;
    bool showAppBar = true;
    // Whether the floating create button may show; a page built for a host that changes it
    // later (the program hub) may offer an invokable setShowCreateButton(bool).
    bool showCreateButton = true;
    OpenAction onCreate;
    OpenById onOpen;
    // Opens "/focus" with the given argument.
    OpenWithArgument onStartFocus;
    // Built when the partner services are registered.
    std::shared_ptr<TaskPartnerCubit> partner;
};

// The task editor: a new task (optionally linked to a goal, or prefilled) or an existing one.
struct TaskEditorPageInputs {
    PageContext context;
    std::optional<Task> task;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<TaskEditorPrefill> prefill;
};

struct TaskDetailsPageInputs {
    PageContext context;
    QString taskId;
    OpenAction onEdit;
};

struct HabitListPageInputs {
    PageContext context;
    std::optional<QString> initialGoalId;
    bool showHeader = true;
    bool showFilters = true;
    bool showAppBar = true;
    // As for the task list: the program hub may change it later through setShowCreateButton(bool).
    bool showCreateButton = true;
    OpenAction onCreate;
    OpenById onOpen;
    std::shared_ptr<HabitPartnerCubitPort> partner;
};

struct HabitEditorPageInputs {
    PageContext context;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<HabitEditorPrefill> prefill;
};

struct HabitDetailsPageInputs {
    PageContext context;
    QString habitId;
};

struct GoalsPageInputs {
    PageContext context;
    GoalOwnershipScope scope = GoalOwnershipScope::personal;
    OpenById onOpen;
    OpenAction onCreate;
    std::shared_ptr<GoalPartnerCubitPort> partner;
};

// The goal editor: a new goal or an existing one.
struct GoalEditorPageInputs {
    PageContext context;
    std::optional<Goal> goal;
};

struct GoalDetailsPageInputs {
    PageContext context;
    QString goalId;
    GoalPostCreateAction postCreateAction = GoalPostCreateAction::none;
    OpenById onEdit;
    std::function<void(const QString &goalId, std::optional<QString> milestoneId)> onCreateTask;
    std::function<void(const QString &goalId, std::optional<QString> milestoneId)> onCreateHabit;
    OpenById onOpenTask;
    OpenById onOpenHabit;
    OpenWithArgument onStartFocus;
    OpenAction onShowTasks;
    OpenAction onShowHabits;
    std::shared_ptr<GoalConnectionsCubitPort> connections;
};

struct CalendarPageInputs {
    PageContext context;
    // The routines shown: from the first day of this month up to the first of the next (local).
    QString routineUserKey;
    DateTime routineRangeStart;
    DateTime routineRangeEnd;
    bool showHeader = true;
    bool showFilters = false;
    bool showAppBar = true;
    // The program hub's schedule: the selected day's program instead of the month grid.
    bool programScheduleMode = false;
    // Whether the education feature is on (its items and "/life/education").
    bool educationEnabled = false;
    OpenById openTask;
    OpenById openHabit;
    OpenAction openEducation;
    OpenAction openRoutines;
    OpenAction openFitnessHistory;
    OpenAction openCalendarSync;
    std::shared_ptr<FitnessRoutineCalendarBlocPort> routineCalendar;
    std::shared_ptr<CalendarPartnerCubitPort> partner;
};

struct FocusSetupPageInputs {
    PageContext context;
    FocusSetupArguments arguments;
    // Replaces the setup with "/focus/timer".
    OpenAction onStart;
};

// The full-screen timer: once a finished session linked to a source (a book, a study) is
// loaded, the page hands it to the router's follow-up with itself as the context.
struct FocusTimerPageInputs {
    PageContext context;
    std::function<QCoro::Task<void>(QWidget *timerPage, FocusSession session)> onLinkedSourceFinished;
};

struct NotesPageInputs {
    PageContext context;
    OpenById onOpen;
    OpenAction onCreate;
};

// The note editor: a new note with its initial values, or an existing note.
struct NoteEditorPageInputs {
    PageContext context;
    std::optional<Note> note;
    std::optional<QString> initialTitle;
    std::optional<QString> initialBody;
    QSet<QString> tags;
};

// Which domains the wellness overview shows.
struct WellnessFeatureAvailability {
    bool nutrition = false;
    bool water = false;
    bool weight = false;
    bool sports = false;
    bool sleepMood = false;
    bool cycle = false;

    friend bool operator==(const WellnessFeatureAvailability &, const WellnessFeatureAvailability &) = default;
};

struct WellnessPageInputs {
    PageContext context;
    WellnessFeatureAvailability availability;
    std::function<void(const QString &path)> open;
    std::shared_ptr<WellnessOverviewCubitPort> overview;
};

struct MedicationsPageInputs {
    PageContext context;
    std::shared_ptr<MedicationsCubitPort> medications;
};

// The partner space and the views it shows for its sections.
struct PartnerPageInputs {
    PageContext context;
    // The calendar and the shared task list, built as their routes build them.
    std::function<QWidget *()> calendarView;
    std::function<QWidget *()> sharedTasksView;
    // A shared-life cubit for the shared growth view, loaded and refreshing; the view closes it.
    std::function<std::shared_ptr<PartnerSharedLifeCubitPort>()> sharedGrowthCubit;
};

// The period entry page. `ownerHome` wraps the feature's owner home (given the tracking
// machine) in what the route provides: the machine, started for the user and reloaded after a
// sync for the day it shows.
struct CyclePageInputs {
    PageContext context;
    std::optional<QString> gender;
    OpenAction onOpenPartner;
    std::function<QWidget *(std::function<QWidget *(std::shared_ptr<CycleTrackingBlocPort>)> home)> ownerHome;
};

struct PartnerSharedLifePageInputs {
    PageContext context;
    PartnerSharedLifeInitialAction initialAction = PartnerSharedLifeInitialAction::none;
};

struct FitnessPageInputs {
    PageContext context;
    // Opens one of the fitness paths (or, for the history, the calendar).
    std::function<void(const QString &path)> open;
    // Replaces the page with one of the fitness paths.
    std::function<void(const QString &path)> replaceWith;
    // The machines of the route (each only where the route provides it).
    std::shared_ptr<FitnessActivityBlocPort> activity;
    std::shared_ptr<FitnessStepsBlocPort> steps;
    std::shared_ptr<FitnessWorkoutBlocPort> workout;
    std::shared_ptr<FitnessRoutineBlocPort> routines;
    std::shared_ptr<FitnessHistoryBlocPort> history;
    std::shared_ptr<FitnessAnalyticsBlocPort> analytics;
    std::shared_ptr<FitnessSettingsBlocPort> settings;
};

struct AlarmsPageInputs {
    PageContext context;
    std::shared_ptr<AlarmCubitPort> alarms;
};

struct AlarmEditorPageInputs {
    PageContext context;
    std::optional<AlarmEditorPrefill> prefill;
    std::shared_ptr<AlarmCubitPort> alarms;
};

struct TravelPageInputs {
    PageContext context;
    QString tripId;
    OpenAction onCreate;
    OpenById onOpen;
    OpenById onEdit;
    // Opens "/notes/new" for a note of the trip.
    OpenAction onAddNote;
    OpenById onOpenNote;
    std::shared_ptr<TravelBlocPort> travel;
};

struct BudgetPageInputs {
    PageContext context;
    // Opens "/life/budget/new" with a BudgetTransactionType or a BudgetTransaction.
    OpenWithArgument onTransaction;
    std::function<void(const QString &path)> open;
    // Opens a budget path with a month.
    std::function<void(const QString &path, DateTime month)> openMonth;
    std::shared_ptr<BudgetBlocPort> budget;
    std::shared_ptr<FinancialGoalBlocPort> financialGoals;
};

struct BudgetTransactionPageInputs {
    PageContext context;
    BudgetTransactionType type = BudgetTransactionType::expense;
    std::optional<BudgetTransaction> transaction;
    std::shared_ptr<BudgetBlocPort> budget;
};

struct BudgetMonthPageInputs {
    PageContext context;
    std::optional<DateTime> month;
    OpenAction onCategoryManager;
    std::shared_ptr<BudgetBlocPort> budget;
    std::shared_ptr<BudgetReportBlocPort> report;
};

struct EducationPageInputs {
    PageContext context;
    std::shared_ptr<EducationBlocPort> education;
};

struct BooksPageInputs {
    PageContext context;
    QString bookId;
    OpenAction onAdd;
    OpenById onOpen;
    OpenAction onStatistics;
    OpenAction onEdit;
    // Opens "/focus" to read the book with focus (its title as the label).
    std::function<void(const QString &title)> onReadWithFocus;
    OpenAction onNotes;
    // Opens "/notes/new" for a note of the book.
    std::function<void(const QString &bookId, const QString &bookTitle, BookNoteKind kind)> onAddNote;
    OpenById onOpenNote;
    std::shared_ptr<BooksBlocPort> books;
    std::shared_ptr<BookReadingPlanBlocPort> readingPlan;
    std::shared_ptr<BookInsightsBlocPort> insights;
};

struct AnalyticsPageInputs {
    PageContext context;
    OpenAction onReport;
    OpenAction onCorrelations;
    // Opens the route of a recommendation (nothing for target none).
    std::function<void(const LifeRecommendation &recommendation)> onRecommendation;
};

struct EnergyPageInputs {
    PageContext context;
    OpenAction onSetup;
    OpenAction onCheckIn;
};

struct TemplatesPageInputs {
    PageContext context;
    OpenAction onCreate;
};

struct SupportPageInputs {
    PageContext context;
    QString ticketId;
    OpenAction onNewTicket;
    OpenById onOpenTicket;
    // Replaces the creation page with the new ticket's conversation.
    OpenById onTicketCreated;
    std::shared_ptr<SupportTicketListBlocPort> tickets;
    std::shared_ptr<CreateSupportTicketCubitPort> create;
    std::shared_ptr<SupportConversationBlocPort> conversation;
};

struct SettingsPageInputs {
    PageContext context;
    // Opens the page of a section id; an unknown id does nothing.
    std::function<void(const QString &sectionId)> onSection;
    bool isShellDestination = false;
};

struct SettingsBackupPageInputs {
    PageContext context;
    std::shared_ptr<CloudBackupBlocPort> cloudBackup;
    std::shared_ptr<FileStorageBlocPort> fileStorage;
};

// The profile forms (completion and settings).
struct AccountPageInputs {
    PageContext context;
    std::shared_ptr<AccountBlocPort> account;
    // Only the profile settings get one.
    std::shared_ptr<AccountAvatarCubitPort> avatar;
};

struct CalendarSettingsPageInputs {
    PageContext context;
    OpenAction onCalendarSync;
};

} // namespace vevuvi
