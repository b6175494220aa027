#include "features/app_updates/ui/app_update_settings_tile.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/app_updates/domain/app_update_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppUpdateSettingsTile::AppUpdateSettingsTile(std::shared_ptr<AppUpdateController> controller, bool wide,
                                             QWidget *parent)
    : QAbstractButton(parent), _controller(std::move(controller)), _title(new AppText(QString(), TypeRole::titleSmall))
{
    setObjectName(u"appUpdateSettingsTile"_s);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, wide ? 10 : 8, 12, wide ? 10 : 8);
    row->setSpacing(wide ? 14 : 12);
    const int box = wide ? 40 : 38;
    _box = new QWidget;
    _box->setFixedSize(box, box);
    auto *boxLayout = new QHBoxLayout(_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(u"autorenew_rounded"_s, 22);
    icon->setColor(schemeOf(this).primary);
    boxLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(_box, 0, Qt::AlignVCenter);
    _title->setMaxLines(1);
    row->addWidget(_title, 1, Qt::AlignVCenter);
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPointer<AppUpdateSettingsTile> self(this);
    connect(this, &QAbstractButton::clicked, this, [self] {
        if (self && self->_controller && !self->_controller->isChecking())
            spawnReported(self->_controller->check());
    });
    if (_controller) {
        _subscription = _controller->listen([self] {
            if (self)
                self->refresh();
        });
    }
    refresh();
}

QString AppUpdateSettingsTile::title() const
{
    return _title->text();
}

void AppUpdateSettingsTile::refresh()
{
    const bool checking = _controller && _controller->isChecking();
    _title->setText(checking ? u"در حال بررسی نسخه…"_s : u"بررسی نسخه جدید"_s);
    setText(_title->text());
    setAccessibleName(_title->text());
    setEnabled(_controller && !checking);
}

void AppUpdateSettingsTile::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && isEnabled()) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        painter.fillPath(hover, AppTheme::of(this).hoverColor);
    }
    QPainterPath box;
    box.addRoundedRect(QRectF(_box->geometry()), 11, 11);
    painter.fillPath(box, withOpacity(scheme.primary, 0.12));
}

} // namespace vevuvi
