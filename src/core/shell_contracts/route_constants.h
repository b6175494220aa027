/*
 * Holds the app's location texts as compile-time views of string literals, followed by builders
 * that put an id into a path and return a new QString. The views own nothing and stay valid for
 * the whole run, since literals do; a builder's result belongs to its caller. Fixed and built
 * paths share prefixes, so an id equal to a fixed segment yields a fixed path:
 * taskDetails(u"kanban") and taskKanban are both "/tasks/kanban". Code matching these texts must
 * try the fixed ones before an id pattern to reach those screens.
 */
#pragma once

#include <QString>
#include <QStringView>

// The location texts of every screen. Fixed paths are constants; the entity paths are
// templates that take an id that is already percent-encoded and only join the texts
// (AppRoutes' builders do the encoding).
namespace vevuvi::RouteConstants {

// A prefix of all the other paths, so a starts-with test against it matches everything; compare it
// whole.
inline constexpr QStringView splash = u"/";
inline constexpr QStringView login = u"/auth/login";
inline constexpr QStringView signup = u"/auth/signup";
inline constexpr QStringView resetPassword = u"/auth/reset-password";
inline constexpr QStringView profileCompletion = u"/profile/complete";
inline constexpr QStringView onboarding = u"/onboarding";
inline constexpr QStringView dashboard = u"/dashboard";
// Also the stem of taskDetails and taskEdit, which spell out "/tasks/" themselves: a change here
// does not reach them. The same holds for habits, goals, notes, books and travel and their
// builders.
inline constexpr QStringView tasks = u"/tasks";
inline constexpr QStringView taskCreate = u"/tasks/new";
inline constexpr QStringView taskKanban = u"/tasks/kanban";
inline constexpr QStringView taskCalendar = u"/tasks/calendar";
inline constexpr QStringView habits = u"/habits";
inline constexpr QStringView habitCreate = u"/habits/new";
inline constexpr QStringView goals = u"/goals";
inline constexpr QStringView goalCreate = u"/goals/new";
inline constexpr QStringView calendar = u"/calendar";
inline constexpr QStringView calendarWeek = u"/calendar/week";
inline constexpr QStringView calendarSync = u"/calendar/sync";
inline constexpr QStringView focus = u"/focus";
inline constexpr QStringView focusTimer = u"/focus/timer";
inline constexpr QStringView focusHistory = u"/focus/history";
inline constexpr QStringView notes = u"/notes";
inline constexpr QStringView wellness = u"/life/wellness";
// Lies outside "/life", unlike wellness and medications around it, so a test on the "/life/"
// prefix misses it.
inline constexpr QStringView nutrition = u"/nutrition";
inline constexpr QStringView medications = u"/life/medications";
inline constexpr QStringView partner = u"/life/partner";
inline constexpr QStringView partnerShared = u"/life/partner/shared";
inline constexpr QStringView waterTracker = u"/life/water";
inline constexpr QStringView weightTracker = u"/life/weight";
inline constexpr QStringView cycle = u"/life/cycle";
inline constexpr QStringView fitness = u"/life/fitness";
inline constexpr QStringView fitnessWorkout = u"/life/fitness/workout";
inline constexpr QStringView fitnessRoutines = u"/life/fitness/routines";
inline constexpr QStringView fitnessSteps = u"/life/fitness/steps";
inline constexpr QStringView fitnessHistory = u"/life/fitness/history";
inline constexpr QStringView fitnessAnalytics = u"/life/fitness/analytics";
inline constexpr QStringView fitnessSettings = u"/life/fitness/settings";
inline constexpr QStringView fitnessWalks = u"/life/fitness/walks";
inline constexpr QStringView alarms = u"/alarms";
inline constexpr QStringView alarmCreate = u"/alarms/new";
inline constexpr QStringView travel = u"/life/travel";
inline constexpr QStringView tripCreate = u"/life/travel/new";
inline constexpr QStringView budget = u"/life/budget";
// Sits directly under the budget path, not under "/life/budget/transactions".
inline constexpr QStringView budgetTransactionCreate = u"/life/budget/new";
inline constexpr QStringView budgetTransactions = u"/life/budget/transactions";
inline constexpr QStringView budgetAccounts = u"/life/budget/accounts";
// Name and segment differ: "categories" belongs to budgetCategoryBudgets on the next line, so the
// two are easily swapped when a path is typed by hand.
inline constexpr QStringView budgetCategories = u"/life/budget/category-manager";
inline constexpr QStringView budgetCategoryBudgets = u"/life/budget/categories";
inline constexpr QStringView budgetCommitments = u"/life/budget/commitments";
inline constexpr QStringView budgetReports = u"/life/budget/reports";
inline constexpr QStringView budgetFinancialGoals = u"/life/budget/goals";
inline constexpr QStringView education = u"/life/education";
inline constexpr QStringView books = u"/life/books";
inline constexpr QStringView bookCreate = u"/life/books/new";
// Shares its shape with bookDetails: the id "insights" would give this same text.
inline constexpr QStringView bookInsights = u"/life/books/insights";
inline constexpr QStringView noteCreate = u"/notes/new";
inline constexpr QStringView analytics = u"/analytics";
inline constexpr QStringView analyticsReport = u"/analytics/report";
inline constexpr QStringView analyticsCorrelations = u"/analytics/correlations";
inline constexpr QStringView energyMap = u"/energy";
inline constexpr QStringView energySetup = u"/energy/setup";
// Lies below energyMap's path, which its name does not show.
inline constexpr QStringView morningCheckIn = u"/energy/check-in";
inline constexpr QStringView nightlyReview = u"/nightly-review";
inline constexpr QStringView nightlyReviewHistory = u"/nightly-review/history";
inline constexpr QStringView templates = u"/templates";
inline constexpr QStringView templateCreate = u"/templates/new";
inline constexpr QStringView supportTickets = u"/support";
inline constexpr QStringView supportTicketCreate = u"/support/new";
inline constexpr QStringView settings = u"/settings";
inline constexpr QStringView settingsProfile = u"/settings/profile";
inline constexpr QStringView settingsTheme = u"/settings/theme";
inline constexpr QStringView settingsNotifications = u"/settings/notifications";
// A different location from calendarSync, which lies under "/calendar".
inline constexpr QStringView settingsCalendar = u"/settings/calendar";
inline constexpr QStringView settingsBackup = u"/settings/backup";
inline constexpr QStringView settingsPrivacy = u"/settings/privacy";
inline constexpr QStringView settingsApi = u"/settings/api";
inline constexpr QStringView settingsFeatures = u"/settings/features";
inline constexpr QStringView settingsWidgets = u"/settings/widgets";
inline constexpr QStringView settingsHelp = u"/settings/help";

// For the id "a%2Fb" this gives "/tasks/a%2Fb", still two segments. An id encoded twice keeps its
// extra "%25", as nothing here decodes.
QString taskDetails(QStringView encodedId);
QString taskEdit(QStringView encodedId);
QString habitDetails(QStringView encodedId);
QString goalDetails(QStringView encodedId);
QString goalEdit(QStringView encodedId);
QString noteDetails(QStringView encodedId);
QString bookDetails(QStringView encodedId);
QString bookEdit(QStringView encodedId);
// A third form beside details and edit: the id "7" gives "/life/books/7/notes", which does not lie
// under the "/notes" paths.
QString bookNotes(QStringView encodedId);
QString tripDetails(QStringView encodedId);
QString tripEdit(QStringView encodedId);

} // namespace vevuvi::RouteConstants
