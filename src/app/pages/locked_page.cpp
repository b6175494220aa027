/*
 * Lays out the lock page and paints the busy form of its button by hand. Creating the ring at
 * construction is what makes a button busy, and sizeHint, paintEvent and placeRing branch on that
 * pointer. busyLayout computes one geometry for both the painted label and the ring, which is a
 * child widget. An idle click sends an unlock event to the bloc, if it still exists.
 */
#include "app/pages/locked_page.h"

#include "app/pages/page_column.h"
#include "app/state/app_bloc.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// A busy button gets an empty action, so a click cannot ask for a second unlock. The ring is
// created only here, so going from idle to busy takes a new button.
UnlockButton::UnlockButton(bool busy, std::function<void()> action, QWidget *parent)
    : PrimaryButton(busy ? u"در حال بررسی…"_s : u"باز کردن برنامه"_s,
                    busy ? std::function<void()>{} : std::move(action), parent)
{
    setFullWidth(false);
    if (!busy) {
        setIconName(u"fingerprint_rounded"_s);
        return;
    }
    _ring = new AppProgressRing(ringSize, 2.2, this);
    const auto recolour = [this] { _ring->setColor(withOpacity(AppTheme::of(this).colorScheme.onSurface, 0.38)); };
    recolour();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, _ring, recolour);
    placeRing();
}

QFont UnlockButton::busyFont() const
{
    // Used both for measuring in busyLayout and for painting; if the two differed, the label would
    // not match its reserved width.
    AppTextStyle style = AppTextStyles::labelLarge(this);
    style.weight = 600;
    return style.toFont();
}

UnlockButton::BusyLayout UnlockButton::busyLayout() const
{
    // The ring before the label in reading order, the pair centred.
    const QFontMetricsF metrics(busyFont());
    const QRectF content =
        QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // Ring, gap and label are centred as one block. With a slot of 26 (gap 8), a label of 60 and a
    // centre at 100, start is 57: left to right the ring begins at 57 and the label at 83; right
    // to left the label begins at 57 and the ring at 125.
    const double slot = iconSize + iconGap;
    // A long label is limited to the room beside the ring, and a button narrower than the slot
    // gives 0 instead of a negative width.
    const double textWidth = std::max(0.0, std::min(metrics.horizontalAdvance(text()), content.width() - slot));
    const double start = content.center().x() - (slot + textWidth) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double ringLeft = rtl ? start + textWidth + iconGap : start;
    const double textLeft = rtl ? start : start + slot;
    return {QRectF(ringLeft, content.center().y() - iconSize / 2, iconSize, iconSize),
            QRectF(textLeft, content.top(), textWidth, content.height())};
}

void UnlockButton::placeRing()
{
    if (!_ring)
        return;
    const QPointF centre = busyLayout().ring.center();
    // Adding 0.5 before the cast rounds positive positions to the nearest pixel: a centre at 50.6
    // gives 42.1, so 42.
    _ring->move(int(centre.x() - ringSize / 2.0 + 0.5), int(centre.y() - ringSize / 2.0 + 0.5));
}

QSize UnlockButton::sizeHint() const
{
    QSize hint = PrimaryButton::sizeHint();
    // No icon name is set while busy, so the ring's room is added here.
    if (_ring)
        hint.rwidth() += int(iconSize + iconGap);
    return hint;
}

void UnlockButton::paintEvent(QPaintEvent *event)
{
    if (!_ring) {
        PrimaryButton::paintEvent(event);
        return;
    }
    // The kit's disabled filled button, with room for the ring before the label.
    const AppColorScheme &colours = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, withOpacity(colours.onSurface, 0.12));
    const QFont font = busyFont();
    const BusyLayout layout = busyLayout();
    painter.setFont(font);
    painter.setPen(withOpacity(colours.onSurface, 0.38));
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, layout.text.width());
    painter.drawText(layout.text.adjusted(-1, 0, 1, 0), shown, option);
}

void UnlockButton::resizeEvent(QResizeEvent *event)
{
    PrimaryButton::resizeEvent(event);
    placeRing();
}

void UnlockButton::changeEvent(QEvent *event)
{
    PrimaryButton::changeEvent(event);
    // Both events change what busyLayout returns. The label follows at the next paint, but the
    // ring is a widget and has to be moved.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        placeRing();
}

LockedPage::LockedPage(bool isUnlocking, std::optional<QString> message, std::shared_ptr<AppBloc> bloc, QWidget *parent)
    : QWidget(parent), _bloc(bloc)
{
    setObjectName(u"LockedPage"_s);
    QVBoxLayout *column = addCentredColumn(this, 12);
    auto *icon = new AppIconView(u"lock_rounded"_s, 56, this);
    icon->setObjectName(u"LockIcon"_s);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(centredText(u"تارنل قفل است"_s, TypeRole::headlineSmall, this, 700));
    // There is no default text: without a message no label is made and messageText() stays null.
    if (message) {
        _message = centredText(*message, TypeRole::bodyMedium, this);
        _message->setMuted(true);
        column->addWidget(_message);
    }
    column->addSpacing(12);
    _button = new UnlockButton(
        isUnlocking,
        [this] {
            if (const std::shared_ptr<AppBloc> target = _bloc.lock())
                target->add(AppUnlockRequested{});
        },
        this);
    column->addWidget(_button, 0, Qt::AlignHCenter);

    const auto restyle = [icon] { icon->setColor(AppTheme::of(icon).colorScheme.primary); };
    restyle();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, icon, restyle);
}

void LockedPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::of(this).background);
}

} // namespace vevuvi
