#pragma once

#include "app/state/app_state.h"

class QWidget;

namespace vevuvi {

class ShellScope;

// The root page of each app status until the router builds them: the start-up, failure and
// lock pages, and for every other status a page that says the area is not ready yet, over
// the path it stands for.
QWidget *buildInterimRootPage(const AppState &state, ShellScope &scope, QWidget *parent);

// "این بخش هنوز آماده نیست." over `path`, written left to right.
QWidget *buildNotReadyPage(const QString &path, QWidget *parent);

} // namespace vevuvi
