#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

struct DashboardPageInputs {
    PageContext context;
    // The signed-in user's id, "local-user" for none; the dashboard's events carry it. Without
    // one the page takes its context's user.
    QString userId;
    QString displayName;
    std::optional<QString> gender;
    // The features whose Today sections show now (their switches on), from Today's sections.
    QStringList shownInToday;
    OpenById openTask;
    OpenById openHabit;
    OpenById openTrip;
    OpenById openBook;
    // Opens "/focus" with the task id.
    OpenById focusOnTask;
    // Opens one of the paths the today page links to.
    std::function<void(const QString &path)> open;
    // Opens the path and completes when that route closes (the check-in, the cycle); without
    // one the page pushes through its context's navigation.
    std::function<QCoro::Task<void>(QString path)> openAwaitingClose;
    // The application's build number, sent with the story requests.
    int appBuildNumber = 1;
    // The main shell's moves on its today destination; the route pushes "/calendar", "/tasks",
    // "/habits" and "/settings" in their place.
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

} // namespace vevuvi
