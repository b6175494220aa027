/*
 * Builds three switch rows bound to the privacy preferences held by a shared settings machine. A
 * flipped switch becomes a SettingsPrivacyChanged event carrying just that one field; the new
 * value comes back through the machine's changed signal, and render copies the stored preferences
 * onto the switches. The page keeps no copy of its own, so the machine's state decides what is
 * shown.
 */
#include "features/settings/ui/pages/privacy_settings_page.h"

#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_switch_row.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/widgets/settings_switch_row.h"

#include <QLayout>
#include <QPointer>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace vevuvi {

PrivacySettingsPage::PrivacySettingsPage(std::shared_ptr<SettingsBloc> bloc, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _privacyMode(new AppSwitch),
      _lock(new AppSwitch),
      _analytics(new AppSwitch)
{
    setObjectName(u"privacySettingsPage"_s);
    QWidget *column = settingsListPage(this, u"حریم خصوصی"_s);
    column->layout()->addWidget(appSwitchRow(u"visibility_off_rounded"_s,
                                             u"پوشاندن محتوا در پس‌زمینه"_s, {}, _privacyMode));
    column->layout()->addWidget(appSwitchRow(u"fingerprint_rounded"_s, u"قفل با اثر انگشت یا چهره"_s, {}, _lock));
    column->layout()->addWidget(appSwitchRow(u"insights_rounded"_s, u"تحلیل محلی عملکرد"_s, {}, _analytics));
    // The toggle callbacks hold a guarded pointer, so a late toggle finds null after the page is
    // gone. A missing or closed machine also drops the change.
    QPointer<PrivacySettingsPage> self(this);
    const auto send = [self](SettingsPrivacyChanged change) {
        if (self && self->_bloc && !self->_bloc->isClosed())
            self->_bloc->add(change);
    };
    onSettingsToggle(_privacyMode, this, [send](bool on) { send({.privacyModeEnabled = on}); });
    onSettingsToggle(_lock, this, [send](bool on) { send({.biometricLockEnabled = on}); });
    onSettingsToggle(_analytics, this, [send](bool on) { send({.analyticsEnabled = on}); });
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &PrivacySettingsPage::render);
    render();
}

void PrivacySettingsPage::render()
{
    const PrivacyPreferences p = _bloc ? _bloc->state().settings.privacyPreferences : PrivacyPreferences{};
    const std::pair<AppSwitch *, bool> shown[] = {
        {_privacyMode, p.privacyModeEnabled}, {_lock, p.biometricLockEnabled}, {_analytics, p.analyticsEnabled}};
    for (const auto &[toggle, on] : shown) {
        // Signals are blocked while the stored value is set, otherwise showing a state would count
        // as a toggle and send it back as a change.
        const QSignalBlocker block(toggle);
        toggle->setChecked(on);
    }
}

} // namespace vevuvi
