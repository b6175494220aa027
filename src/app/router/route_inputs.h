#pragma once

#include "app/router/page_context.h"
#include "core/datetime/date_time.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"
#include "features/books/domain/book_note_kind.h"
#include "features/budget/domain/budget_transaction.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/goals/domain/goal.h"
#include "features/goals/presentation/goal_bloc_port.h"
#include "features/habit_tracker/presentation/habit_editor_prefill.h"
#include "features/notes/domain/note.h"
#include "features/partner/shared/presentation/partner_shared_life_initial_action.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/models/task_list_modes.h"

#include <QSet>
#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace vevuvi {

// The typed inputs the router hands each route kind's page factory. Every struct starts with
// the page's context; callbacks are already wired to the navigation service.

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

// The login entry: the product introduction once, then the login page.
struct LoginEntryInputs {
    PageContext context;
};

// Sign-up and password reset: their back action pops the current route.
struct BackablePageInputs {
    PageContext context;
    OpenAction onBack;
};

struct DashboardPageInputs {
    PageContext context;
    QString displayName;
    std::optional<QString> gender;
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
};

struct TaskListPageInputs {
    PageContext context;
    std::optional<QString> initialGoalId;
    TaskOwnershipScope initialOwnershipScope = TaskOwnershipScope::personal;
    bool showHeader = true;
    bool showFilters = true;
    bool showOwnership = true;
    OpenAction onCreate;
    OpenById onOpen;
    // Opens "/focus" with the given argument.
    OpenWithArgument onStartFocus;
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
    OpenAction onCreate;
    OpenById onOpen;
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
};

struct CalendarPageInputs {
    PageContext context;
    // The routines shown: from the first day of this month up to the first of the next (local).
    QString routineUserKey;
    DateTime routineRangeStart;
    DateTime routineRangeEnd;
    bool showHeader = true;
    bool showFilters = false;
    OpenById openTask;
    OpenById openHabit;
    OpenAction openRoutines;
    OpenAction openFitnessHistory;
    OpenAction openCalendarSync;
};

struct FocusSetupPageInputs {
    PageContext context;
    FocusSetupArguments arguments;
    // Replaces the setup with "/focus/timer".
    OpenAction onStart;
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
};

struct AlarmEditorPageInputs {
    PageContext context;
    std::optional<AlarmEditorPrefill> prefill;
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
};

struct BudgetPageInputs {
    PageContext context;
    // Opens "/life/budget/new" with a BudgetTransactionType or a BudgetTransaction.
    OpenWithArgument onTransaction;
    std::function<void(const QString &path)> open;
    // Opens a budget path with a month.
    std::function<void(const QString &path, DateTime month)> openMonth;
};

struct BudgetTransactionPageInputs {
    PageContext context;
    BudgetTransactionType type = BudgetTransactionType::expense;
    std::optional<BudgetTransaction> transaction;
};

struct BudgetMonthPageInputs {
    PageContext context;
    std::optional<DateTime> month;
    OpenAction onCategoryManager;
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
};

struct AnalyticsPageInputs {
    PageContext context;
    OpenAction onReport;
    OpenAction onCorrelations;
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
};

struct SettingsPageInputs {
    PageContext context;
    // Opens the page of a section id; an unknown id does nothing.
    std::function<void(const QString &sectionId)> onSection;
    bool isShellDestination = false;
};

struct CalendarSettingsPageInputs {
    PageContext context;
    OpenAction onCalendarSync;
};

} // namespace vevuvi
