/*
 * Shows titled content in a container that fits the window kind: inside the adaptive floating
 * surface on desktop, or in a draggable frame at the bottom elsewhere. The container stacks
 * handle, title and a scrolling body, and caps its height at a factor of the host or window
 * height. The delete confirmation is one such sheet: its buttons close the surrounding surface
 * with a bool, which travels back through the awaited result to the caller.
 */
#include "core/design_system/dialogs/bottom_sheet_container.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/preferred_size.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The small grip at the top of a sheet, drawn as a pill: its corner radius of 2 is half its height
// of 4.
class HandleBar final : public QWidget {
public:
    explicit HandleBar(QWidget *parent) : QWidget(parent) { setFixedSize(42, 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        // The variant colour is optional in the scheme, so the plain text colour stands in for it
        // before the opacity is applied.
        const QColor muted = c.onSurfaceVariant.value_or(c.onSurface);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(muted, 0.35));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// The body of the delete confirmation.
class DeleteConfirmationSheet final : public QWidget {
public:
    // Stacks badge, message, confirm and cancel from top to bottom. Margins are 0 because
    // BottomSheetContainer already pads its child.
    DeleteConfirmationSheet(const QString &message, const QString &confirmLabel)
    {
        setObjectName(u"deleteConfirmationSheet"_s);
        setAccessibleName(message);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;

        auto *badge = new QWidget(this);
        badge->setObjectName(u"deleteBadge"_s);
        badge->setFixedSize(58, 58);
        auto *badgeLayout = new QVBoxLayout(badge);
        // The margins of 15 on either side leave exactly 28 of the badge's 58 for the icon.
        badgeLayout->setContentsMargins(15, 15, 15, 15);
        auto *icon = new AppIconView(u"delete_outline_rounded"_s, 28, badge);
        icon->setColor(c.onErrorContainer);
        badgeLayout->addWidget(icon);
        badge->setAutoFillBackground(false);
        // The badge is a plain QWidget with no paint code of its own, so this sheet draws its
        // background from eventFilter().
        badge->installEventFilter(this);
        _badge = badge;
        column->addWidget(badge, 0, Qt::AlignHCenter);
        column->addSpacing(12);

        auto *text = new AppText(message, TypeRole::bodyMedium, this);
        AppTextStyle style = AppTextStyles::muted(this, AppTextStyles::bodyMedium(this));
        style.height = 1.7;
        text->setTextStyle(style);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        column->addSpacing(16);

        // The surface is looked up when the button is pressed, since the sheet is built before it
        // is put on one. Closing with a bool matters: the caller asks for a bool result.
        auto *confirm = new PrimaryButton(confirmLabel, [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(true);
        });
        confirm->setObjectName(u"deleteConfirm"_s);
        confirm->setColors(c.errorContainer, c.onErrorContainer);
        confirm->setMinimumHeight(50);
        column->addWidget(confirm);
        column->addSpacing(8);
        auto *cancel = new AppTextButton(u"بی‌خیال"_s, [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(false);
        });
        cancel->setObjectName(u"deleteCancel"_s);
        column->addWidget(cancel);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the badge handles its own paint event, and child widgets paint
        // after their parent, so the icon lands on top of this background.
        if (watched == _badge && event->type() == QEvent::Paint) {
            QPainter painter(_badge);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(AppTheme::of(this).colorScheme.errorContainer, 0.7));
            painter.drawRoundedRect(QRectF(_badge->rect()), 20, 20);
        }
        // The event is passed on to the base class rather than swallowed, so the badge's normal
        // handling still takes place.
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget *_badge = nullptr;
};

} // namespace

// Builds the column in a fixed order: spacing, handle, spacing, title row, scrolling body. The
// handle and title widgets are always created and then hidden where not wanted, so the positions
// in the column stay the same in every variant.
BottomSheetContainer::BottomSheetContainer(QWidget *child, const QString &title, bool showHandle,
                                           double maxHeightFactor, QWidget *parent)
    : QWidget(parent), _child(child), _title(title), _handle(showHandle), _factor(maxHeightFactor)
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _handleBar = new HandleBar(this);
    column->addSpacing(8);
    column->addWidget(_handleBar, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto *titleRow = new QWidget(this);
    auto *titleLayout = new QVBoxLayout(titleRow);
    // The space around the title belongs to the row widget and not to the column, so hiding the
    // row takes these margins away as well.
    titleLayout->setContentsMargins(16, 8, 16, 12);
    _titleText = new AppText(title, TypeRole::titleLarge, titleRow);
    titleLayout->addWidget(_titleText);
    column->addWidget(titleRow);
    // A sheet that heads its own body has no title row, and no empty band above the body.
    titleRow->setVisible(!title.isEmpty());
    // The padding sits inside the scroll area, so it scrolls along with the child instead of
    // framing the visible part.
    auto *padded = new QWidget;
    auto *paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    paddedLayout->addWidget(child);
    _scroll = new FittingScrollArea(padded, this);
    column->addWidget(_scroll, 1);
    // Uses the same test as sizeHint(), so the visible bar and the minimum width agree.
    const bool handle = showsHandle();
    _handleBar->setVisible(handle);
    if (!handle) {
        // No handle: only the title's own space above it.
        column->itemAt(0)->spacerItem()->changeSize(0, 8);
        // Items are addressed by position: 0 is the spacing above the bar, 1 the bar, 2 the
        // spacing below it. Anything inserted ahead of them shifts these numbers, and spacerItem()
        // returns null for an item that is not a spacer.
        column->itemAt(2)->spacerItem()->changeSize(0, 0);
    }
}

// Asking for a handle is not enough: a desktop window does not get one even when the constructor
// was told to show it.
bool BottomSheetContainer::showsHandle() const
{
    return _handle && !AppBreakpoints::isDesktop(this);
}

// Prefers the overlay host, since that is the area the sheet is placed in. A host with height 0
// has no usable size yet, so the window's height is used instead.
int BottomSheetContainer::windowHeight() const
{
    if (OverlayHost *host = OverlayHost::of(const_cast<BottomSheetContainer *>(this)))
        if (host->height() > 0)
            return host->height();
    return window()->height();
}

int BottomSheetContainer::heightForWidth(int width) const
{
    const int own = layout()->totalHeightForWidth(width);
    const int bound = int(std::floor(windowHeight() * _factor));
    return std::min(own, bound);
}

QSize BottomSheetContainer::sizeHint() const
{
    // The child is measured without its padding, so both sides are added here. The lower limit is
    // 360 with a handle and 460 without one, which keeps a narrow child from giving a narrow
    // sheet.
    const int width =
        std::max(showsHandle() ? 360 : 460, motion_detail::preferredSize(_child).width() + 2 * contentPadding);
    return {width, heightForWidth(width)};
}

void BottomSheetContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int bound = int(std::floor(windowHeight() * _factor));
    // The cap is renewed on each resize because the window height it derives from may have
    // changed. max(0, …) keeps the value valid, as Qt does not accept a negative maximum.
    setMaximumHeight(std::max(0, bound));
}

void BottomSheetContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = 18;
    QPainterPath shape;
    const QRectF box(rect());
    // Away from desktop the shape runs 18 past the bottom edge, so the lower corners are clipped
    // and the sheet meets the window edge with a straight side.
    if (AppBreakpoints::isDesktop(this))
        shape.addRoundedRect(box, radius, radius);
    else
        shape.addRoundedRect(box.adjusted(0, 0, 0, radius), radius, radius);
    painter.fillPath(shape, AppTheme::of(this).colorScheme.surface);
}

QCoro::Task<std::any> BottomSheetContainer::showAny(QWidget *context, QString title, std::function<QWidget *()> builder,
                                                    bool enableDrag, bool isDismissible, bool useRootNavigator)
{
    if (AppBreakpoints::isDesktop(context)) {
        AdaptiveQuickSurfaceOptions options;
        options.maxWidth = 640;
        options.maxHeight = 760;
        options.dismissible = isDismissible;
        options.useRootNavigator = useRootNavigator;
        // Desktop content has no handle, and factor 1.0 leaves the height limit to the centred
        // placement: in a window 768 high that is 720, below the 760 asked for. The lambda copies
        // builder and title, so it holds what it needs itself. enableDrag has no effect on this
        // path.
        std::function<QWidget *()> wrapped = [builder, title] {
            return new BottomSheetContainer(builder(), title, false, 1.0);
        };
        std::any result = co_await showAdaptiveQuickSurfaceAny(context, std::move(wrapped), std::move(options));
        co_return result;
    }
    OverlayHost *host = OverlayHost::of(context, useRootNavigator);
    // The radius of 18 equals the one in paintEvent(), so the corners of frame and container
    // coincide. enableDrag decides both the handle and the dragging, so a visible handle goes with
    // a sheet that can be dragged.
    auto *frame = new AppSurfaceFrame(new BottomSheetContainer(builder(), title, enableDrag, 0.92), 18, true);
    frame->setDraggable(enableDrag);
    OverlaySurfaceOptions surface;
    surface.barrierLabel = u"بستن"_s;
    surface.barrierColor = QColor(0, 0, 0, 82);
    surface.dismissible = isDismissible;
    surface.entrance = OverlayEntrance::sheet;
    surface.entranceDuration = std::chrono::milliseconds(260);
    surface.shadowBlur = 0;
    surface.placement = [](const QRect &area, QWidget *panel) {
        // The same factor as given to the container above, so the height it reports and the height
        // it is granted follow one limit.
        return dialog_detail::sheetPlacement(area, panel, 0.92);
    };
    std::any result = co_await host->open(frame, std::move(surface));
    co_return result;
}

QCoro::Task<bool> showAppDeleteConfirmation(QWidget *context, QString title, QString message, QString confirmLabel)
{
    // Copies both strings into the builder, which runs later, when the sheet is put together.
    std::function<QWidget *()> builder = [message, confirmLabel] {
        return new DeleteConfirmationSheet(message, confirmLabel);
    };
    const std::optional<bool> confirmed = co_await BottomSheetContainer::show<bool>(context, title, builder);
    // A sheet closed without an answer gives an empty optional, which counts as no: deletion needs
    // an explicit press on confirm.
    co_return confirmed.value_or(false);
}

} // namespace vevuvi
