/*
 * Builds the empty, error and loading views from shared helpers, and paints the icon circle and
 * skeleton blocks they use. A view's constructor lays out a centred column, fills it from top to
 * bottom and sets one accessible name for the whole view. The error and loading views then raise
 * an accessibility alert when shown, while the empty view stays silent. The painted widgets read
 * their colours from the theme on each paint, so a theme change needs only a repaint.
 */
#include "core/design_system/states/state_views.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The column of a state view: everything centred, the texts wrapping.
struct Column {
    QWidget *body;
    QVBoxLayout *layout;
};

// `padding` around a column that is centred in the view, at most `maxWidth` wide.
Column makeColumn(QWidget *view, int padding, std::optional<int> maxWidth)
{
    // This installs the layout on the view itself. A widget can hold only one layout, so call this
    // once per view and only on a view that has none.
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(padding, padding, padding, padding);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    auto *body = new QWidget(view);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (maxWidth)
        body->setMaximumWidth(*maxWidth);
    // The side stretches weigh 0 against the body's 1, so they get width only once the body has
    // reached its maximum. In an 800 wide view with padding 32 and a maximum of 460, 736 is
    // available and 138 is left on each side.
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return {body, layout};
}

AppText *centredText(const QString &text, TypeRole role, bool muted, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setMuted(muted);
    return label;
}

// The icon circle, then the title and the message under it.
void addIconAndTexts(const Column &column, QWidget *circle, QWidget *title, QWidget *message)
{
    // The alignment keeps the circle at its own size in the middle. The texts are added without
    // one, so they get the full column width to wrap in.
    column.layout->addWidget(circle, 0, Qt::AlignHCenter);
    column.layout->addSpacing(16);
    column.layout->addWidget(title);
    column.layout->addSpacing(8);
    column.layout->addWidget(message);
}

QString accessibleLabel(const QString &title, const QString &message)
{
    // "No files" and "Add one" become "No files. Add one", with the full stop separating the two
    // parts when read aloud.
    return title + u". "_s + message;
}

void announce(QWidget *view)
{
    QAccessibleEvent event(view, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace

StateIconCircle::StateIconCircle(QString iconName, double diameter, double iconSize, Tone tone, QWidget *parent)
    : QWidget(parent), _iconName(std::move(iconName)), _diameter(diameter), _iconSize(iconSize), _tone(tone)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The colours are looked up during painting, so update() is enough here. Passing this as the
    // context ends the connection when the widget is destroyed.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
}

QColor StateIconCircle::circleColor() const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    if (_tone == Tone::error)
        return c.errorContainer;
    // Only the primary tone is made translucent, and it falls back to primary when the scheme has
    // no primary container.
    return withOpacity(c.primaryContainer.value_or(c.primary), 0.70);
}

QColor StateIconCircle::iconColor() const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    return _tone == Tone::error ? c.onErrorContainer : c.onPrimaryContainer;
}

QSize StateIconCircle::sizeHint() const
{
    // Rounded up so that a fractional diameter is not cut off at the edge: 84.5 asks for 85. With
    // the Fixed policy a layout takes this as the exact size.
    const int side = int(std::ceil(_diameter));
    return {side, side};
}

void StateIconCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Converted to QRectF because the integer QRect::center() rounds: for a side of 84 it gives
    // 41, while this gives the true middle, 42.
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleColor());
    painter.drawEllipse(centre, _diameter / 2, _diameter / 2);
    AppIcons::paint(painter, QRectF(centre.x() - _iconSize / 2, centre.y() - _iconSize / 2, _iconSize, _iconSize),
                    _iconName, iconColor());
}

EmptyState::EmptyState(const QString &title, const QString &message, const QString &iconName,
                       std::optional<QString> actionLabel, std::function<void()> action, QWidget *parent)
    : QWidget(parent)
{
    const Column column = makeColumn(this, padding, std::nullopt);
    _circle = new StateIconCircle(iconName, 84, 40, StateIconCircle::Tone::primary, column.body);
    _title = centredText(title, TypeRole::titleMedium, false, column.body);
    _message = centredText(message, TypeRole::bodyMedium, true, column.body);
    addIconAndTexts(column, _circle, _title, _message);
    // An action without a target counts as missing. An empty label string still counts as a label,
    // because only the optional is tested.
    if (actionLabel && action) {
        column.layout->addSpacing(20);
        _button = new PrimaryButton(*actionLabel, std::move(action), column.body);
        column.layout->addWidget(_button);
    }
    setAccessibleName(accessibleLabel(title, message));
}

ErrorState::ErrorState(const QString &title, const QString &message, const QString &retryLabel,
                       std::function<void()> retry, bool compact, QWidget *parent)
    : QWidget(parent), _compact(compact)
{
    // padding() reads _compact, so the initialiser list has to set it before this call.
    const Column column = makeColumn(this, padding(), maxWidth);
    _circle = new StateIconCircle(u"error_outline_rounded"_s, compact ? 60 : 80, compact ? 30 : 40,
                                  StateIconCircle::Tone::error, column.body);
    _title = centredText(title, TypeRole::titleMedium, false, column.body);
    _message = centredText(message, TypeRole::bodyMedium, true, column.body);
    addIconAndTexts(column, _circle, _title, _message);
    // The retry action alone decides whether there is a button; retryLabel is not used without it.
    // The test must come before the move below, which hands the function over to the button.
    if (retry) {
        column.layout->addSpacing(20);
        _button = new PrimaryButton(retryLabel, std::move(retry), column.body);
        _button->setIconName(u"replay_rounded"_s);
        column.layout->addWidget(_button);
    }
    setAccessibleName(accessibleLabel(title, message));
}

void ErrorState::showEvent(QShowEvent *event)
{
    // The alert follows the base handling and is raised again each time the view is shown. The
    // accessible name is already in place from the constructor.
    QWidget::showEvent(event);
    announce(this);
}

LoadingSkeleton::LoadingSkeleton(int itemCount, QWidget *parent) : QWidget(parent), _count(clampedCount(itemCount))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The blocks say nothing; the loading state's label speaks for them.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
}

int LoadingSkeleton::clampedCount(int requested) noexcept
{
    // The lower bound keeps a zero or negative request from giving an empty widget, and the upper
    // bound limits the height to 20 * 88 = 1760.
    return std::clamp(requested, 1, 20);
}

QColor LoadingSkeleton::blockColor() const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    return withOpacity(c.surfaceContainerHighest.value_or(c.surface), 0.52);
}

QSize LoadingSkeleton::sizeHint() const
{
    // Four blocks give 4 * (76 + 12) = 352. The gap below the last block is included, so 12 empty
    // pixels end the widget.
    return {200, _count * (blockHeight + blockGap)};
}

QSize LoadingSkeleton::minimumSizeHint() const
{
    // A width of 0 lets the blocks shrink with a narrow parent, while the height stays that of the
    // full set.
    return {0, _count * (blockHeight + blockGap)};
}

void LoadingSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blockColor());
    for (int i = 0; i < _count; ++i) {
        // Tops fall at 0, 88, 176 and so on. The width is read on each paint, so the blocks follow
        // a resize.
        const QRectF block(0, i * (blockHeight + blockGap), width(), blockHeight);
        painter.drawRoundedRect(block, blockRadius, blockRadius);
    }
}

LoadingState::LoadingState(std::optional<QString> message, LoadingStateType type, int itemCount, QWidget *parent)
    : QWidget(parent), _type(type)
{
    // Set before the branch so that both types have a name when the alert is raised.
    setAccessibleName(message.value_or(u"در حال بارگذاری"_s));
    if (type == LoadingStateType::skeleton) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _skeleton = new LoadingSkeleton(itemCount, this);
        layout->addWidget(_skeleton);
        // Takes up the spare height so that the blocks stay at the top.
        layout->addStretch(1);
        // Leaves before makeColumn, which would try to install a second layout on this widget.
        return;
    }
    const Column column = makeColumn(this, 32, std::nullopt);
    _ring = new AppProgressRing(40, 3, column.body);
    column.layout->addWidget(_ring, 0, Qt::AlignHCenter);
    if (message) {
        column.layout->addSpacing(16);
        _message = centredText(*message, TypeRole::bodyMedium, true, column.body);
        column.layout->addWidget(_message);
    }
}

void LoadingState::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    announce(this);
}

} // namespace vevuvi
