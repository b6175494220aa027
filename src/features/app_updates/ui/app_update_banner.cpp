#include "features/app_updates/ui/app_update_banner.h"

#include "features/app_updates/domain/app_update_controller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppUpdateBanner::AppUpdateBanner(std::shared_ptr<AppUpdateController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    setObjectName(u"app-update-banner"_s);
    if (_controller) {
        QPointer<AppUpdateBanner> self(this);
        _changes = _controller->listen([self] {
            if (self)
                self->refresh();
        });
    }
    refresh();
}

void AppUpdateBanner::refresh()
{
    setVisible(isShowing());
    setFixedHeight(isShowing() ? sizeHint().height() : 0);
}

} // namespace vevuvi
