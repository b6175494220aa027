/*
 * Builds the padded dialog panel with its header, scrolling content and optional action row, and
 * on top of it a yes/no confirmation. The panel limits its scroll area to a share of the window
 * height and renews that limit whenever it is measured, resized or shown. The confirmation's
 * buttons find the overlay surface from the dialog and close it with a bool. The show coroutine
 * opens the dialog on the host, awaits that value and treats anything but true as a refusal.
 */
#include "core/design_system/dialogs/app_dialog.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The rounded square behind the header icon. The 22 icon and the margins of 8 on either side add
// up to the fixed size of 38.
class IconBadge final : public QWidget {
public:
    IconBadge(const QString &icon, QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        auto *view = new AppIconView(icon, 22, this);
        view->setColor(AppTheme::of(this).colorScheme.onPrimaryContainer);
        layout->addWidget(view);
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        // The container colour is optional in the scheme; without it the badge takes the dialog's
        // own surface colour and does not stand out.
        painter.setBrush(c.primaryContainer.value_or(c.surface));
        painter.drawRoundedRect(QRectF(rect()), 11, 11);
    }
};

} // namespace

AppDialog::AppDialog(const QString &title, const QString &iconName, QWidget *content, QList<QWidget *> actions,
                     QWidget *parent)
    : QWidget(parent), _title(title)
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new IconBadge(iconName, this), 0, Qt::AlignTop);
    auto *titleText = new AppText(title, TypeRole::titleLarge, this);
    auto *titleBox = new QVBoxLayout;
    // The title starts 4 lower than the badge, since both are laid out from the top of the header.
    titleBox->setContentsMargins(0, 4, 0, 0);
    titleBox->addWidget(titleText);
    header->addLayout(titleBox, 1);
    column->addLayout(header);
    column->addSpacing(16);
    _scroll = new FittingScrollArea(content, this);
    // The stretch of 1 gives spare height to the content, not to the header or the actions.
    column->addWidget(_scroll, 1);
    // With no actions neither the gap nor the row is created, and _actionRow stays null, which is
    // what hasActionRow() reports.
    if (!actions.isEmpty()) {
        column->addSpacing(24);
        auto *row = new WrappingRow(8, this);
        row->setObjectName(u"dialogActions"_s);
        for (QWidget *action : actions) {
            // App buttons are taken out of full-width mode so that several can share a line; other
            // widgets go into the row unchanged.
            if (auto *button = qobject_cast<AppButton *>(action))
                button->setFullWidth(false);
            row->addWidget(action);
        }
        _actionRow = row;
        column->addWidget(_actionRow);
    }
}

// Takes the height from the overlay host when it has one, else from the window, else from the
// dialog itself when it has no parent. A host of height 0 is passed over, as it would leave no
// room for the content. A height of 720 gives 417.6, cut to 417.
void AppDialog::refreshContentLimit()
{
    const QWidget *area = parentWidget() ? window() : this;
    if (OverlayHost *host = OverlayHost::of(this); host && host->height() > 0)
        area = host;
    _scroll->setMaximumContentHeight(int(area->height() * 0.58));
}

int AppDialog::heightForWidth(int width) const
{
    // The layout's answer depends on the scroll limit, so the limit is renewed before measuring;
    // otherwise the height could belong to an earlier window size. The cast is needed because Qt
    // declares this method const.
    const_cast<AppDialog *>(this)->refreshContentLimit();
    return layout()->totalHeightForWidth(width);
}

QSize AppDialog::sizeHint() const
{
    return {maxWidth, heightForWidth(maxWidth)};
}

void AppDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshContentLimit();
}

void AppDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The dialog is constructed before it is placed on a host, so the limit is taken again once it
    // is shown.
    refreshContentLimit();
}

void AppDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::of(this).colorScheme.surface);
    painter.drawRoundedRect(QRectF(rect()), 18, 18);
}

AppDialog *ConfirmationDialog::build(const QString &title, const QString &message, const QString &confirmLabel,
                                     const QString &cancelLabel, ConfirmationTone tone, const QString &iconName)
{
    auto *text = new AppText(message, TypeRole::bodyMedium);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(text);
    auto *cancel = new SecondaryButton(cancelLabel);
    cancel->setObjectName(u"confirmationCancel"_s);
    auto *confirm = new PrimaryButton(confirmLabel);
    confirm->setObjectName(u"confirmationConfirm"_s);
    const bool destructive = tone == ConfirmationTone::destructive;
    // A given icon name wins over the tone; an empty one falls back to the icon of the tone.
    const QString icon = !iconName.isEmpty() ? iconName
                         : destructive       ? u"delete_outline_rounded"_s
                                             : u"check_circle_outline_rounded"_s;
    auto *dialog = new AppDialog(title, icon, holder, {cancel, confirm});
    if (destructive) {
        const AppColorScheme &c = AppTheme::of(dialog).colorScheme;
        confirm->setColors(c.error, c.onError);
    }
    // The handlers need the dialog pointer, so they are set after it is built. The surface is
    // looked up at the press, because none exists yet while build() runs; without one the press
    // does nothing.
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

QCoro::Task<bool> ConfirmationDialog::show(QWidget *context, QString title, QString message, QString confirmLabel,
                                           QString cancelLabel, bool barrierDismissible, ConfirmationTone tone,
                                           QString iconName)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return false;
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.dismissible = barrierDismissible;
    // Dismissing the dialog then yields a bool, like the two buttons do.
    options.dismissedResult = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 24;
    options.placement = [](const QRect &area, QWidget *panel) {
        // The full area height is passed as the limit, so just the inset bounds the height: 600
        // leaves 568.
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened =
        host->open(build(title, message, confirmLabel, cancelLabel, tone, iconName), std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, and null ends up as false below.
    const bool *confirmed = std::any_cast<bool>(&result);
    co_return confirmed &&*confirmed;
}

} // namespace vevuvi
