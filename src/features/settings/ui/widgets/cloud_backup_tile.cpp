/*
 * Draws one cloud backup as a row and reports what the user picks from its menu. Choices travel
 * from the popup through choose() to the owner's callback, which receives the tile itself and so
 * can tell which row was meant. The tile starts no action on its own: the owner reports progress
 * back through setActionState, which swaps the menu button for the busy indicator.
 */
#include "features/settings/ui/widgets/cloud_backup_tile.h"
#include "core/extensions/string_x.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

CloudBackupTile::CloudBackupTile(CloudBackup backup, std::function<void(CloudBackupTile *, Choice)> onChoice,
                                 QWidget *parent)
    : QWidget(parent),
      _onChoice(std::move(onChoice)),
      _title(new AppText(QString(), TypeRole::titleSmall)),
      _subtitle(new AppText(QString(), TypeRole::bodySmall))
{
    // The children are created without a parent; adding them to this layout makes the tile their
    // owner. setBackup comes last because it fills the labels.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    row->addWidget(new AppIconView(u"archive_rounded"_s, 22), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title->setMaxLines(1);
    _subtitle->setMuted(true);
    _subtitle->setMaxLines(1);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    AppDeferredBusyIndicator::Options busy;
    busy.busy = false;
    busy.size = 20;
    busy.strokeWidth = 2.2;
    _busy = new AppDeferredBusyIndicator(busy);
    _busy->setVisible(false);
    row->addWidget(_busy, 0, Qt::AlignVCenter);
    _menu = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های نسخهٔ پشتیبان"_s,
                              [this] { openMenu(); });
    _menu->setObjectName(u"cloudBackupMenu"_s);
    row->addWidget(_menu, 0, Qt::AlignVCenter);
    setBackup(std::move(backup));
}

QString CloudBackupTile::subtitleFor(const CloudBackup &backup)
{
    return StringX::persianNumber(backup.syncRecordCount) + u" رکورد • "_s + StringX::persianNumber(backup.fileCount)
           + u" فایل • "_s + kilobytesText(backup.structuredBytes) + u" کیلوبایت"_s;
}

QString CloudBackupTile::kilobytesText(qint64 bytes)
{
    // Divided as double to keep the fraction: 1536 / 1024 in integers would be 1. There is no step
    // to a larger unit, so 52428800 bytes read as 51200 kilobytes.
    return StringX::persianDecimal(double(bytes) / 1024.0, 1);
}

void CloudBackupTile::setBackup(CloudBackup backup)
{
    // Stored first, as the lines below read the new value. The object name follows the id, so a
    // tile given another backup is found under that one's name.
    _backup = std::move(backup);
    setObjectName(u"cloudBackupTile:"_s + _backup.id);
    _title->setText(DateFormatter::format(_backup.createdAt, AppDateFormatStyle::compact));
    _subtitle->setText(subtitleFor(_backup));
}

void CloudBackupTile::setActionState(bool actionInProgress, bool active)
{
    // While an action runs, its own row (true, true) shows the indicator in place of the button,
    // and the other rows (true, false) keep a visible but disabled button.
    _menu->setVisible(!active);
    _menu->setEnabled(!actionInProgress);
    _busy->setVisible(active);
    _busy->setBusy(active);
}

QString CloudBackupTile::titleText() const
{
    return _title->text();
}

QString CloudBackupTile::subtitleText() const
{
    return _subtitle->text();
}

void CloudBackupTile::choose(Choice choice)
{
    // An open menu can outlast the moment an action starts elsewhere; a pick made then is dropped
    // because the button is already disabled.
    if (_onChoice && _menu->isEnabled())
        _onChoice(this, choice);
}

void CloudBackupTile::openMenu()
{
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed, or goes with the tile, its parent, if that is destroyed
    // first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CloudBackupTile> self(this);
    const QColor tint = schemeOf(this).onSurface;
    menu->addAction(AppIcons::icon(u"restore_rounded"_s, tint, 20), u"بازیابی"_s, [self] {
        if (self)
            self->choose(Choice::restore);
    });
    menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, tint, 20), u"حذف"_s, [self] {
        if (self)
            self->choose(Choice::remove);
    });
    // popup() returns at once instead of waiting for a pick, so the entries hold a guarded pointer
    // that turns null if the tile is destroyed. The menu opens at the button's lower left corner.
    menu->popup(_menu->mapToGlobal(QPoint(0, _menu->height())));
}

} // namespace vevuvi
