#pragma once

#include "app/state/app_state.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/sheet_presenters.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;
class TimerSource;

// ---- The features' sheets as the shell opens them ------------------------------------------

// The presenters of a container: the registered ones, else the empty forms.
struct FeatureSheetPresenters {
    std::shared_ptr<FeatureQuickAddPresenter> quickAdd;
    std::shared_ptr<HelpCenterPresenter> helpCenter;

    static FeatureSheetPresenters of(ServiceLocator &container);
};

std::shared_ptr<FeatureQuickAddPresenter> makeEmptyFeatureQuickAddPresenter();
std::shared_ptr<HelpCenterPresenter> makeEmptyHelpCenterPresenter();

// ---- Quick add ------------------------------------------------------------------------------

// The main navigation shell's quick add: the sheet behind the centre item and the quick-add
// button, with the entries the features added (QuickAddEntries) that their switches show, and
// the context the entries run with: create actions open an editor dialog on windows of 1024 and
// wider and the editor's route otherwise. A child of the shell.
class ShellQuickAdd : public QObject {
    Q_OBJECT

public:
    static constexpr int desktopMinWidth = QuickAddContext::desktopMinWidth;

    // Whether the feature registry shows the feature of that id in quick add.
    using FeatureShown = std::function<bool(const QString &featureId)>;

    struct Options {
        // Where the entries open their sheets and show their feedback; also this object's parent.
        QWidget *shell = nullptr;
        // The shell's page context (scope machines, navigation service, user key).
        PageContext context;
        std::shared_ptr<TimerSource> timers;
        // The window's logical width; the shell's window width when empty.
        std::function<int()> windowWidth;
        // The presenters; those left null come from the container (or their empty forms).
        FeatureSheetPresenters presenters;
    };

    ShellQuickAdd(ServiceLocator &container, Options options);
    ~ShellQuickAdd() override;

    // Opens the sheet with the entries `shown` lets through and waits until it closes.
    QCoro::Task<void> open(FeatureShown shown);
    // The entries the sheet shows, in its order.
    QList<QuickAddEntry> entries(const FeatureShown &shown) const;
    // What an entry runs with.
    QuickAddContext actionContext();
    // Runs the entry of that id, whether shown or not (the shell's own create actions); false
    // when no feature added it.
    bool run(const QString &entryId);

    bool isDesktop() const;
    QWidget *shell() const { return _shell; }
    const FeatureSheetPresenters &presenters() const noexcept { return _presenters; }

private:
    int windowWidth() const;
    void push(const QString &path);
    void openEditor(QuickAddEditor editor);

    ServiceLocator *_container;
    QPointer<QWidget> _shell;
    PageContext _context;
    std::shared_ptr<TimerSource> _timers;
    std::function<int()> _windowWidth;
    FeatureSheetPresenters _presenters;
};

} // namespace vevuvi
