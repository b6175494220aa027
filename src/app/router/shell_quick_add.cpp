/*
 * Builds the list of visible entries and the context their actions run in, then lets a presenter
 * show them. open() filters the registered entries and waits on the sheet, while run() starts one
 * entry directly. Both hand actions a context from actionContext(), whose callbacks lead back to
 * push() and openEditor(); the latter reads the window width at that moment to choose between a
 * dialog and a route.
 */
#include "app/router/shell_quick_add.h"

#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/router_pages.h"

namespace vevuvi {

ShellQuickAdd::ShellQuickAdd(ServiceLocator &container, Options options)
    : QObject(options.shell),
      _container(&container),
      _shell(options.shell),
      _context(std::move(options.context)),
      _timers(std::move(options.timers)),
      _windowWidth(std::move(options.windowWidth)),
      _presenters(std::move(options.presenters))
{
    const FeatureSheetPresenters defaults = FeatureSheetPresenters::of(container);
    if (!_presenters.quickAdd)
        _presenters.quickAdd = defaults.quickAdd;
    if (!_presenters.helpCenter)
        _presenters.helpCenter = defaults.helpCenter;
    // Stays null when neither the options nor the container supply a timer source, so users of the
    // context's timers must allow for that.
    if (!_timers && container.isRegistered<TimerSource>())
        _timers = container.get<TimerSource>();
}

ShellQuickAdd::~ShellQuickAdd() = default;

int ShellQuickAdd::windowWidth() const
{
    if (_windowWidth)
        return _windowWidth();
    return _shell ? _shell->window()->width() : 0;
}

bool ShellQuickAdd::isDesktop() const
{
    return windowWidth() >= desktopMinWidth;
}

QCoro::Task<void> ShellQuickAdd::open(FeatureShown shown)
{
    if (!_shell)
        co_return;
    // The local shared pointer keeps the presenter alive while the sheet is open, even if this
    // object goes first. Nothing after the wait touches a member.
    const std::shared_ptr<FeatureQuickAddPresenter> presenter = _presenters.quickAdd;
    QList<QuickAddEntry> sheet = entries(shown);
    QPointer<QWidget> shell = _shell;
    QCoro::Task<void> closed = presenter->show(shell, std::move(sheet), actionContext());
    co_await closed;
}

QList<QuickAddEntry> ShellQuickAdd::entries(const FeatureShown &shown) const
{
    QList<QuickAddEntry> visible;
    for (const QuickAddEntry &entry : QuickAddEntries::of(*_container)->entries()) {
        // An entry without a feature id passes regardless of `shown`; with an empty `shown`, only
        // such entries remain.
        if (entry.featureId.isEmpty() || (shown && shown(entry.featureId)))
            visible.append(entry);
    }
    return visible;
}

QuickAddContext ShellQuickAdd::actionContext()
{
    // Actions may call back after this object is gone. The guarded pointer then makes the width 0
    // and the other two callbacks do nothing.
    const QPointer<ShellQuickAdd> self(this);
    QuickAddContext context;
    context.shell = _shell;
    context.page = _context;
    context.container = _container;
    context.timers = _timers;
    context.windowWidth = [self] { return self ? self->windowWidth() : 0; };
    context.push = [self](const QString &path) {
        if (self)
            self->push(path);
    };
    context.openEditor = [self](QuickAddEditor editor) {
        if (self)
            self->openEditor(std::move(editor));
    };
    return context;
}

bool ShellQuickAdd::run(const QString &entryId)
{
    const std::shared_ptr<QuickAddEntries> list = QuickAddEntries::of(*_container);
    const QuickAddEntry *entry = list->find(entryId);
    if (!entry || !entry->run)
        return false;
    // A copy: the action may change the list.
    const auto action = entry->run;
    action(actionContext());
    return true;
}

void ShellQuickAdd::push(const QString &path)
{
    if (_context.navigation)
        spawnBestEffort(_context.navigation->pushNamed(path));
}

void ShellQuickAdd::openEditor(QuickAddEditor editor)
{
    if (!isDesktop() || !_shell) {
        push(editor.path);
        return;
    }
    // An editor without a builder, or one whose builder returns null, still gets a page: a
    // placeholder for its path.
    std::function<QWidget *()> builder = [build = std::move(editor.build), path = editor.path]() -> QWidget * {
        QWidget *page = build ? build() : nullptr;
        return page ? page : new PlaceholderPage(path);
    };
    spawnReported(showAdaptiveEditorSurfaceAny(_shell, std::move(builder), editor.width));
}

} // namespace vevuvi
