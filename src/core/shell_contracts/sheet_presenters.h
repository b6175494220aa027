#pragma once

#include "core/datetime/date_time.h"
#include "core/shell_contracts/quick_add_entries.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class AppGuideController;

// The sheets the shell and the router open for the features. A feature's registration puts its
// presenter in the container; without one the shell's empty form stands in (the quick-add sheet
// itself; a placeholder surface that closes with nothing for the others).

class FeatureQuickAddPresenter {
public:
    virtual ~FeatureQuickAddPresenter() = default;
    // Shows the sheet with `entries` (already in the sheet's order; a dialog on windows of 1024
    // and wider, a bottom sheet otherwise) until it closes; a chosen entry closes it and runs
    // with `actions`.
    virtual QCoro::Task<void> show(QWidget *context, QList<QuickAddEntry> entries, QuickAddContext actions) = 0;
};

class HelpCenterPresenter {
public:
    virtual ~HelpCenterPresenter() = default;
    // Opens the help centre on `controller` (not owned); completes when it closes.
    virtual QCoro::Task<void> show(QWidget *context, AppGuideController *controller) = 0;
};

} // namespace vevuvi
