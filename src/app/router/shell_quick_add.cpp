#include "app/router/shell_quick_add.h"

#include "di/service_locator.h"
#include "features/feature_manager/presentation/feature_manager_bloc_port.h"

namespace vevuvi {

QList<QuickAddEntry> featureQuickAddEntries(const FeatureQuickAddRequest &) { return {}; }

FeatureSheetPresenters FeatureSheetPresenters::of(ServiceLocator &) { return {}; }

std::shared_ptr<ShellCreateEditors> ShellCreateEditors::of(ServiceLocator &container)
{
    if (!container.isRegistered<ShellCreateEditors>())
        container.registerSingleton(std::make_shared<ShellCreateEditors>());
    return container.get<ShellCreateEditors>();
}

struct ShellQuickAdd::EditorAction {};

ShellQuickAdd::ShellQuickAdd(ServiceLocator &container, Options options)
    : QObject(options.shell), _container(&container), _shell(options.shell), _context(std::move(options.context)),
      _navigator(options.navigator), _timers(std::move(options.timers)), _windowWidth(std::move(options.windowWidth)),
      _presenters(std::move(options.presenters))
{
}

ShellQuickAdd::~ShellQuickAdd() = default;

QCoro::Task<void> ShellQuickAdd::open() { co_return; }
QCoro::Task<void> ShellQuickAdd::open(const FeatureManagerState &) { co_return; }
FeatureQuickAddRequest ShellQuickAdd::request(const FeatureManagerState &) { return {}; }
void ShellQuickAdd::openTaskCreate() {}
void ShellQuickAdd::openHabitCreate() {}
void ShellQuickAdd::openGoalCreate() {}
void ShellQuickAdd::openNoteCreate() {}
void ShellQuickAdd::openAlarmCreate() {}
QCoro::Task<void> ShellQuickAdd::quickAddWater() { co_return; }
QCoro::Task<void> ShellQuickAdd::quickAddWeight() { co_return; }
QCoro::Task<void> ShellQuickAdd::openSharedTaskQuickAdd() { co_return; }
bool ShellQuickAdd::isDesktop() const { return false; }
void ShellQuickAdd::openEditor(const EditorAction &) {}
void ShellQuickAdd::push(const QString &) {}
void ShellQuickAdd::showSnack(const QString &) {}

} // namespace vevuvi
