/*
 * Shows three API access switches as a view of the bloc's state. A flick of the cellular or
 * background switch goes to the bloc as an event, and the bloc's changed signal leads back to
 * render, which sets all three switches from the new state. Without a bloc the page shows default
 * settings.
 */
#include "features/settings/ui/pages/api_settings_page.h"

#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_switch_row.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/widgets/settings_switch_row.h"

#include <QLayout>
#include <QPointer>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace vevuvi {

ApiSettingsPage::ApiSettingsPage(std::shared_ptr<SettingsBloc> bloc, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _enabled(new AppSwitch),
      _cellular(new AppSwitch),
      _background(new AppSwitch)
{
    setObjectName(u"apiSettingsPage"_s);
    QWidget *column = settingsListPage(this, u"دسترسی API"_s);
    column->layout()->addWidget(appSwitchRow(
        u"info_outline_rounded"_s, u"اتصال خارجی هنوز پیکربندی نشده است"_s,
        u"این گزینه‌ها فقط سیاست دسترسی آینده را ذخیره می‌کنند و هیچ کلید یا سروری در برنامه وجود ندارد."_s,
        nullptr));
    column->layout()->addWidget(appSwitchRow({}, u"فعال‌سازی دسترسی خارجی"_s, {}, _enabled));
    column->layout()->addWidget(appSwitchRow({}, u"استفاده از اینترنت همراه"_s, {}, _cellular));
    column->layout()->addWidget(appSwitchRow({}, u"همگام‌سازی پس‌زمینه"_s, {}, _background));
    // The page offers no way to change the first flag.
    _enabled->setEnabled(false);
    QPointer<ApiSettingsPage> self(this);
    // Each call names just the field of its own switch. The event is dropped when the page is gone
    // or the bloc is null or closed.
    const auto send = [self](SettingsApiAccessChanged change) {
        if (self && self->_bloc && !self->_bloc->isClosed())
            self->_bloc->add(change);
    };
    onSettingsToggle(_cellular, this, [send](bool on) { send({.allowCellularData = on}); });
    onSettingsToggle(_background, this, [send](bool on) { send({.backgroundSyncEnabled = on}); });
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &ApiSettingsPage::render);
    render();
}

void ApiSettingsPage::render()
{
    const ApiAccessSettings a = _bloc ? _bloc->state().settings.apiAccessSettings : ApiAccessSettings{};
    const std::pair<AppSwitch *, bool> shown[] = {
        {_enabled, a.enabled}, {_cellular, a.allowCellularData}, {_background, a.backgroundSyncEnabled}};
    for (const auto &[toggle, on] : shown) {
        // Keeps a programmatic setChecked from being taken for a user's toggle and sent back to
        // the bloc.
        const QSignalBlocker block(toggle);
        toggle->setChecked(on);
    }
    // With enabled false and allowCellularData true, the cellular switch shows on but cannot be
    // changed.
    _cellular->setEnabled(a.enabled);
    _background->setEnabled(a.enabled);
}

} // namespace vevuvi
