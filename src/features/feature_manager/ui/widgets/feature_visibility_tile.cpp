/*
 * A settings row whose switch reports what the user asks for but does not decide it. A click is
 * undone at once and passed to the callback, and the owner later shows the accepted state through
 * setValue.
 */
#include "features/feature_manager/ui/widgets/feature_visibility_tile.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vevuvi {

FeatureVisibilityTile::FeatureVisibilityTile(const QString &icon, const QString &title, const QString &subtitle,
                                             std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), _switch(new AppSwitch(false)), _title(new AppText(title, TypeRole::titleSmall))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    auto *iconView = new AppIconView(icon, 20);
    row->addWidget(iconView, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title->setMaxLines(1);
    auto *sub = new AppText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    sub->setWordWrap(true);
    texts->addWidget(_title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addWidget(_switch, 0, Qt::AlignVCenter);
    _switch->setAccessibleName(title);
    // Listens to clicked, which setChecked does not emit, so setValue cannot call back into the
    // owner.
    connect(_switch, &QAbstractButton::clicked, this, [this, onChanged = std::move(onChanged)](bool on) {
        // The machine's state decides what is shown; the switch waits for it.
        const QSignalBlocker block(_switch);
        // The click has already flipped the switch, so the opposite value restores it: a click on
        // an off switch arrives as true and sets it back to false.
        _switch->setChecked(!on);
        if (onChanged)
            onChanged(on);
    });
}

void FeatureVisibilityTile::setValue(bool on, bool enabled)
{
    // Listeners to the switch's toggled signal are not told about changes that come from the
    // state.
    const QSignalBlocker block(_switch);
    _switch->setChecked(on);
    _switch->setEnabled(enabled);
}

} // namespace vevuvi
