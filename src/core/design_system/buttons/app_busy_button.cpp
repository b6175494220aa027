/*
 * Adds a busy look to the base button by laying a child widget with a ring and a text over it.
 * While busy, the base paints only its frame and the child shows the content; otherwise the child
 * is hidden and the base paints everything. The child's colours are copied from the base's content
 * colour, so they are refreshed on busy, enabled and palette changes.
 */
#include "core/design_system/buttons/app_busy_button.h"

#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/typography/app_text.h"

#include <QBoxLayout>
#include <QEvent>

namespace vevuvi {

AppBusyButton::AppBusyButton(AppButtonVariant variant, const QString &label, std::function<void()> action,
                             QWidget *parent)
    : AppButton(variant, label, std::move(action), parent), _idleLabel(label)
{
    _face = new QWidget(this);
    _face->setObjectName(QStringLiteral("appBusyButtonFace"));
    // Clicks and hover must reach the button underneath.
    _face->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(_face);
    row->setContentsMargins(int(horizontalPadding), 0, int(horizontalPadding), 0);
    row->setSpacing(int(iconGap));
    row->addStretch(1);
    _ring = new AppProgressRing(ringSize, 2.2);
    _ring->setFixedSize(ringSize, ringSize);
    row->addWidget(_ring, 0, Qt::AlignVCenter);
    _text = new AppText(label, TypeRole::labelLarge);
    _text->setWordWrap(false);
    _text->setMaxLines(1);
    AppTextStyle semiBold = _text->effectiveStyle();
    semiBold.weight = 600;
    _text->setTextStyle(semiBold);
    row->addWidget(_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    _face->hide();
}

void AppBusyButton::setBusy(bool busy, std::optional<QString> busyLabel)
{
    // Taken only when coming from idle: a second busy call, say from "A" to "B", would otherwise
    // save "A" as the idle label.
    if (!_busy)
        _idleLabel = label();
    _busy = busy;
    const QString shown = busy && busyLabel ? *busyLabel : _idleLabel;
    setLabel(shown);
    _text->setText(shown);
    setPaintsContent(!busy);
    _face->setVisible(busy);
    restyle();
}

void AppBusyButton::resizeEvent(QResizeEvent *event)
{
    AppButton::resizeEvent(event);
    // No layout manages the face, so it has to follow the button's size here.
    _face->setGeometry(rect());
}

void AppBusyButton::changeEvent(QEvent *event)
{
    AppButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        restyle();
}

void AppBusyButton::restyle()
{
    const QColor colour = contentColor();
    _ring->setColor(colour);
    _text->setColor(colour);
}

} // namespace vevuvi
