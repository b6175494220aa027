/*
 * Asks a yes/no question in the overlay of the window that holds the given widget and reduces the
 * way it closes to a bool. The two buttons close the surface around the dialog with false or true,
 * and show() awaits that value as a std::any and unpacks it.
 */
#include "app/root/widget_action_confirmation.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"

#include <QVBoxLayout>

#include <any>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppDialog *WidgetActionConfirmation::build(const QString &title, const QString &message, const QString &confirmLabel,
                                           const QString &cancelLabel)
{
    auto *text = new AppText(message, TypeRole::bodyMedium);
    text->setWordWrap(true);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(text);
    auto *cancel = new SecondaryButton(cancelLabel);
    cancel->setObjectName(u"widgetActionCancel"_s);
    auto *confirm = new PrimaryButton(confirmLabel);
    confirm->setObjectName(u"widgetActionConfirm"_s);
    auto *dialog = new AppDialog(title, u"check_circle_outline_rounded"_s, holder, {cancel, confirm});
    // The surface is looked up at the press, because the dialog is not yet in one while build()
    // runs; outside a surface the press does nothing.
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(false);
    });
    confirm->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(true);
    });
    return dialog;
}

QCoro::Task<bool> WidgetActionConfirmation::show(QWidget *context, QString title, QString message,
                                                 QString confirmLabel, QString cancelLabel)
{
    OverlayHost *host = OverlayHost::of(context);
    // With no host the question cannot be put, so the answer is false and no dialog is built.
    if (!host)
        co_return false;
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.dismissible = true;
    options.dismissedResult = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 24;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(build(title, message, confirmLabel, cancelLabel), std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast yields null instead of throwing when the result is empty or not
    // a bool, so such a result counts as not confirmed.
    const bool *confirmed = std::any_cast<bool>(&result);
    co_return confirmed && *confirmed;
}

} // namespace vevuvi
