/*
 * Draws and drives the controls of the sign-in screens: code and password fields, buttons, a
 * provider mark and plain surfaces. In the fields and buttons, setters store a value and mostly
 * end in refresh(), which derives the enabled state, visibility and animation targets; paintEvent
 * then reads the same values through small helpers. Animated values report each step by a signal
 * that triggers a repaint or sets an opacity. The code field leaves typing, focus and validation
 * to a real QLineEdit that is almost transparent, and paints the digits itself.
 */
#include "features/auth/ui/auth_controls.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/auth/ui/auth_digits_validator.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

// ---- AuthOtpCodeField

class AuthOtpCodeField::Boxes : public QWidget {
public:
    explicit Boxes(AuthOtpCodeField *owner) : QWidget(owner), _owner(owner)
    {
        setMinimumHeight(boxHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The width is only a preference: boxRect() divides whatever width the layout gives by the
    // real number of boxes.
    QSize sizeHint() const override { return QSize(6 * 52, boxHeight); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The edit covers all the boxes, so a tap on any of them reaches it. It is created after
        // this widget, hence the check.
        if (_owner->_edit)
            _owner->_edit->setGeometry(rect());
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeData &theme = AppTheme::of(this);
        QFont font = AppTextStyles::titleLarge(this).toFont();
        font.setBold(true);
        p.setFont(font);
        for (int i = 0; i < _owner->_length; ++i) {
            const QRectF box = _owner->boxRect(i);
            const std::optional<int> active = _owner->activeBoxIndex();
            // An empty optional equals no index, so no box glows while the edit lacks the focus.
            if (active == i) {
                // A soft glow under the active box.
                for (int ring = 3; ring >= 1; --ring) {
                    // The widest ring comes first: 4.5 px out at opacity 0.053, then 3 px at 0.08
                    // and 1.5 px at 0.16. They overlap, so the glow grows stronger towards the
                    // box.
                    QColor glow = withOpacity(theme.colorScheme.primary, 0.16 / ring);
                    p.setPen(Qt::NoPen);
                    p.setBrush(glow);
                    p.drawRoundedRect(box.adjusted(-ring * 1.5, -ring * 1.5, ring * 1.5, ring * 1.5), boxRadius + ring,
                                      boxRadius + ring);
                }
            }
            p.setBrush(_owner->boxFill());
            QPen pen(_owner->boxBorderColor(i), _owner->boxBorderWidth(i));
            p.setPen(pen);
            // A pen is centred on its outline, so the box shrinks by half the pen width, 0.9 px
            // when active, to keep the border inside it.
            const double inset = _owner->boxBorderWidth(i) / 2;
            p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), boxRadius, boxRadius);
            if (const QString digit = _owner->boxText(i); !digit.isEmpty()) {
                // A changed digit fades in while it grows from 60 % to its size.
                const double entrance = _owner->digitEntrance(i);
                // Opacity and transform apply to this digit alone; without the restore they would
                // carry over to the next box.
                p.save();
                p.setOpacity(entrance);
                const double scale = 0.6 + 0.4 * entrance;
                // Moving to the centre, scaling and moving back makes the digit grow around the
                // middle of its box. At an entrance of 0.5 the scale is 0.8.
                p.translate(box.center());
                p.scale(scale, scale);
                p.translate(-box.center());
                p.setPen(theme.colorScheme.onSurface);
                p.drawText(box, Qt::AlignCenter, digit);
                p.restore();
            }
        }
    }

private:
    AuthOtpCodeField *_owner;
};

// A length of zero or less becomes 1, so boxRect() never divides by zero.
AuthOtpCodeField::AuthOtpCodeField(int length, QWidget *parent) : QWidget(parent), _length(std::max(1, length))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _boxes = new Boxes(this);
    _edit = new QLineEdit(_boxes);
    _edit->setObjectName(tapTargetName);
    // boxRect() counts from the left, so the hidden text must also run left to right on a
    // right-to-left page.
    _edit->setLayoutDirection(Qt::LeftToRight);
    _edit->setInputMethodHints(Qt::ImhDigitsOnly);
    _edit->setValidator(new AuthDigitsOnlyValidator(_length, _edit));
    _edit->setContextMenuPolicy(Qt::NoContextMenu);
    _edit->setAccessibleName(QStringLiteral("کد تأیید %1 رقمی").arg(StringX::persianNumber(_length)));
    _edit->setAccessibleDescription(QStringLiteral("oneTimeCode"));
    // The edit has to stay visible to Qt to take focus, taps and input. At 1 % opacity it does,
    // while the digits the user sees are the painted ones.
    auto *ghost = new QGraphicsOpacityEffect(_edit);
    ghost->setOpacity(0.01);
    _edit->setGraphicsEffect(ghost);
    // Lets eventFilter() see focus changes and taps, which the edit does not report as signals
    // used here.
    _edit->installEventFilter(this);
    column->addWidget(_boxes);
    _errorText = new AppText(QString(), TypeRole::bodySmall);
    _errorText->setAlignment(Qt::AlignCenter);
    AppMotionPresence::Options errorMotion;
    errorMotion.duration = AppMotionDurations::quick;
    _errorPresence = new AppMotionPresence(false, _errorText, errorMotion, this);
    column->addWidget(_errorPresence);
    _digitDriver = new AppMotionController(1.0, AppMotionDurations::quick, this);
    connect(_digitDriver, &AppMotionController::valueChanged, _boxes, [this] { _boxes->update(); });

    // The field updates its own state and look before the callback runs, so the caller may change
    // the field from within it.
    connect(_edit, &QLineEdit::textChanged, this, [this](const QString &value) {
        digitsChanged(value);
        refresh();
        if (_onChanged)
            _onChanged(value);
    });
    // Enter hands over the code, and only at full length; typing the last digit merely reports
    // through _onChanged.
    connect(_edit, &QLineEdit::returnPressed, this, [this] {
        const QString value = _edit->text();
        if (_enabled && value.size() == _length && _onCompleted)
            _onCompleted(value);
    });
    refresh();
}

QString AuthOtpCodeField::boxText(int index) const
{
    // Only the drawn digit is turned into a Persian one; text() returns the edit's own characters.
    // A box past the typed text gets an empty string.
    const QString value = _edit->text();
    return index >= 0 && index < value.size() ? StringX::toPersianDigits(QString(value.at(index))) : QString();
}

void AuthOtpCodeField::digitsChanged(const QString &value)
{
    // Finds the first position that differs from the text last shown. Going from "1234" to "1254"
    // gives 2, so boxes 2 and 3 animate again while 0 and 1 stand still.
    qsizetype first = 0;
    while (first < value.size() && first < _shownDigits.size() && value.at(first) == _shownDigits.at(first))
        ++first;
    // Stored before the early return, so that the next change is compared with the right text
    // after a deletion as well.
    _shownDigits = value;
    // Nothing new has appeared when the end was merely cut off: from "123" to "12" the first
    // difference is 2, which is also the new size.
    if (first >= value.size())
        return;
    // Every digit from the first that changed comes in (one when typed, all when pasted).
    _enteringIndex = int(first);
    // Going back to 0 restarts an entrance that is still running, since one driver serves all the
    // boxes.
    _digitDriver->setValue(0.0);
    _digitDriver->animateTo(1.0, AppMotionPolicy::effectiveDuration(this, AppMotionDurations::quick),
                            AppMotionCurves::emphasizedDecelerate());
}

double AuthOtpCodeField::digitEntrance(int index) const
{
    // Boxes before the entering index keep their full size, and so does every box while that index
    // is negative.
    return _enteringIndex >= 0 && index >= _enteringIndex ? _digitDriver->value() : 1.0;
}

QString AuthOtpCodeField::text() const
{
    return _edit->text();
}

void AuthOtpCodeField::setText(const QString &text)
{
    // Takes the same path as typing: a changed text emits textChanged, which starts the entrance
    // and calls _onChanged.
    _edit->setText(text);
}

void AuthOtpCodeField::setFieldEnabled(bool enabled)
{
    _enabled = enabled;
    _edit->setEnabled(enabled);
    _edit->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    refresh();
}

void AuthOtpCodeField::setErrorText(std::optional<QString> text)
{
    _error = std::move(text);
    refresh();
}

bool AuthOtpCodeField::showsError() const
{
    // An empty string counts as no error, just like an absent one.
    return _error && !_error->isEmpty();
}

std::optional<int> AuthOtpCodeField::activeBoxIndex() const
{
    if (!_edit->hasFocus())
        return std::nullopt;
    // The active box follows the length of the text, not the cursor. With six boxes, two digits
    // make box 2 active; six digits would give 6, which is held at the last box, 5.
    return std::min<int>(int(_edit->text().size()), _length - 1);
}

QRectF AuthOtpCodeField::boxRect(int index) const
{
    const double width = _boxes->width();
    // At a width of 312 and six boxes a cell is 52 px: box 0 runs from 0 to 52 less boxGap, box 1
    // starts at 52 plus boxGap. The outer edges get no gap.
    const double cell = width / _length;
    // 4 px on every side facing a neighbour.
    const double left = index * cell + (index > 0 ? boxGap : 0);
    const double right = (index + 1) * cell - (index < _length - 1 ? boxGap : 0);
    // In a very narrow widget the gaps can exceed the cell; the width then stops at zero instead
    // of turning negative.
    return QRectF(left, 0, std::max(0.0, right - left), boxHeight);
}

QColor AuthOtpCodeField::boxBorderColor(int index) const
{
    const AppColorScheme &scheme = schemeOf(this);
    // An error outranks the active colour in every box; the active box is still told apart by its
    // thicker border.
    if (showsError())
        return withOpacity(scheme.error, 0.72);
    if (activeBoxIndex() == index)
        return withOpacity(scheme.primary, 0.74);
    // Boxes that already hold a digit get a stronger outline than those still empty.
    return withOpacity(scheme.outlineVariant, index < _edit->text().size() ? 0.70 : 0.42);
}

double AuthOtpCodeField::boxBorderWidth(int index) const
{
    return activeBoxIndex() == index ? 1.8 : 1.0;
}

QColor AuthOtpCodeField::boxFill() const
{
    const bool dark = AppTheme::of(this).brightness() == Brightness::dark;
    return withOpacity(dark ? QColor(0x29, 0x31, 0x49) : QColor(Qt::white), 0.74);
}

bool AuthOtpCodeField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The active box depends on the focus, and the focus belongs to the edit, so the boxes
            // must be repainted from here.
            refresh();
            break;
        case QEvent::MouseButtonRelease:
            if (_enabled) {
                // A tap may have put the cursor between digits. Moving it to the end keeps typing
                // in line with the box shown as active.
                _edit->setCursorPosition(int(_edit->text().size()));
                // A tap on an edit that already has the focus brings no FocusIn, so the keyboard
                // is asked for explicitly.
                QGuiApplication::inputMethod()->show();
            }
            break;
        default:
            break;
        }
    }
    // Nothing is consumed here: the edit still handles each of these events itself.
    return QWidget::eventFilter(watched, event);
}

void AuthOtpCodeField::refresh()
{
    _errorText->setColor(schemeOf(this).error);
    // The last error stays written while its line collapses.
    if (showsError())
        _errorText->setText(*_error);
    _errorPresence->setPresent(showsError());
    _boxes->update();
}

// ---- PasswordField

PasswordField::PasswordField(const QString &label, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _field = new AppTextField(QString(), this);
    _field->setLabel(label);
    _field->setPrefixIcon(QStringLiteral("lock_outlined"));
    _field->lineEdit()->setAccessibleDescription(QStringLiteral("password"));
    _toggle = _field->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(_toggle, &QAction::triggered, this, [this] { toggle(); });
    // 1 shows the open eye (hidden text), 0 the crossed-out one.
    _iconFade = new AppAnimatedDouble(1.0, AppMotionDurations::quick, AppMotionCurves::standard(), this);
    connect(_iconFade, &AppAnimatedDouble::valueChanged, this, [this](double v) { paintToggleIcon(v); });
    column->addWidget(_field);
    // Uses both _toggle and _iconFade, so it runs after they exist. It also gives the action the
    // icon it was added without.
    refresh();
}

QLineEdit *PasswordField::lineEdit() const
{
    return _field->lineEdit();
}

QString PasswordField::text() const
{
    return _field->text();
}

void PasswordField::setErrorText(std::optional<QString> text)
{
    _field->setErrorText(std::move(text));
}

void PasswordField::setOnSubmitted(std::function<void(const QString &)> onSubmitted)
{
    _field->setOnSubmitted(std::move(onSubmitted));
}

void PasswordField::toggle()
{
    _hidden = !_hidden;
    refresh();
}

void PasswordField::refresh()
{
    // The echo mode changes only what is displayed; the text stays as typed.
    lineEdit()->setEchoMode(_hidden ? QLineEdit::Password : QLineEdit::Normal);
    _iconFade->setTarget(_hidden ? 1.0 : 0.0);
    // Painted directly as well, because no change is signalled when the target already equals the
    // value, as at construction.
    paintToggleIcon(_iconFade->value());
    _toggle->setToolTip(_hidden ? showTooltip : hideTooltip);
    _toggle->setText(_hidden ? showTooltip : hideTooltip);
}

void PasswordField::paintToggleIcon(double progress)
{
    const QColor color = schemeOf(this).onSurfaceVariant.value_or(schemeOf(this).onSurface);
    const QString open = QStringLiteral("visibility_outlined");
    const QString crossed = QStringLiteral("visibility_off_outlined");
    // At either end one plain icon is enough. In between both are blended: at 0.25 the open eye
    // has opacity 0.25 and the crossed one 0.75.
    if (progress >= 1.0 || progress <= 0.0) {
        _toggle->setIcon(AppIcons::icon(progress >= 1.0 ? open : crossed, color, 20));
        return;
    }
    const double ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it holds 40
    // by 40 pixels, while the painter below still works in 20 by 20.
    QPixmap blend(QSize(20, 20) * ratio);
    blend.setDevicePixelRatio(ratio);
    blend.fill(Qt::transparent);
    QPainter p(&blend);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(progress);
    AppIcons::paint(p, QRectF(0, 0, 20, 20), open, color);
    p.setOpacity(1.0 - progress);
    AppIcons::paint(p, QRectF(0, 0, 20, 20), crossed, color);
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    _toggle->setIcon(QIcon(blend));
}

// ---- AuthMethodIcon

AuthMethodIcon::AuthMethodIcon(QString iconName, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _icon(std::move(iconName)), _color(std::move(color))
{
    setFixedSize(42, 42);
}

QColor AuthMethodIcon::effectiveColor() const
{
    // Without a colour of its own the icon follows the theme, looked up at each call, so a theme
    // change shows at the next paint.
    return _color.value_or(schemeOf(this).primary);
}

void AuthMethodIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(effectiveColor(), 0.11));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const QRectF icon(QPointF(0, 0), QSizeF(27, 27));
    // Centres the 27 px icon in the 42 px square: 21 less 13.5 leaves 7.5 px on each side.
    AppIcons::paint(p, icon.translated(QRectF(rect()).center() - icon.center()), _icon, effectiveColor());
}

// ---- AuthMethodButton

AuthMethodButton::AuthMethodButton(const QString &label, QWidget *leading, QWidget *parent)
    : QAbstractButton(parent), _leading(leading)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button becomes the owner of the leading widget, which may also be null.
    if (_leading)
        _leading->setParent(this);
    _ring = new AppProgressRing(22, 2.2, this);
    _ring->hide();
    _pressScale = new AppAnimatedDouble(1.0, 90ms, AppMotionCurves::standard(), this);
    connect(_pressScale, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::pressed, this, [this] { _pressScale->setTarget(0.99); });
    connect(this, &QAbstractButton::released, this, [this] { _pressScale->setTarget(1.0); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // refresh() already disables the button while it loads or has no handler; this check holds
        // even for a click that arrives regardless.
        if (_onPressed && !_loading)
            _onPressed();
    });
    refresh();
}

void AuthMethodButton::setOnPressed(std::function<void()> onPressed)
{
    _onPressed = std::move(onPressed);
    refresh();
}

void AuthMethodButton::setLoading(bool loading)
{
    _loading = loading;
    refresh();
}

void AuthMethodButton::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    // Only colours depend on this flag, so a repaint is enough and refresh() is not needed.
    update();
}

QColor AuthMethodButton::effectiveBackground() const
{
    const AppColorScheme &scheme = schemeOf(this);
    if (_highlighted)
        return withOpacity(scheme.primaryContainer.value_or(scheme.primary), 0.28);
    return scheme.surfaceContainerLow.value_or(scheme.surface);
}

QColor AuthMethodButton::effectiveBorder() const
{
    const AppColorScheme &scheme = schemeOf(this);
    return _highlighted ? withOpacity(scheme.primary, 0.22) : scheme.outlineVariant;
}

QSize AuthMethodButton::sizeHint() const
{
    return QSize(320, minHeight);
}

QSize AuthMethodButton::minimumSizeHint() const
{
    return QSize(200, minHeight);
}

void AuthMethodButton::resizeEvent(QResizeEvent *)
{
    // Left to right in every direction: the leading square at the left end.
    const QRect square(14, (height() - 42) / 2, 42, 42);
    // The leading widget keeps its preferred size up to 42 px and is centred: a 34 px mark gets 4
    // px on each side.
    if (_leading)
        _leading->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  _leading->sizeHint().boundedTo(square.size()), square));
    // The ring shares the square with the leading widget; refresh() shows one or the other.
    _ring->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(22, 22), square));
}

void AuthMethodButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward keeps the 1 px border whole and sharp at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (const double scale = _pressScale->value(); scale != 1.0) {
        // Shrinks around the centre: at 0.99 and a width of 320 the shift is 1.6 px. The leading
        // widget and the ring are children that paint themselves, so they do not shrink along.
        p.translate(width() * (1 - scale) / 2, height() * (1 - scale) / 2);
        p.scale(scale, scale);
    }
    p.setPen(QPen(effectiveBorder(), 1));
    p.setBrush(effectiveBackground());
    p.drawRoundedRect(frame, cornerRadius, cornerRadius);
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(schemeOf(this).primary, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
    }
    const AppColorScheme &scheme = schemeOf(this);
    // Leaves 68 px on the left for the square and 43 px on the right for the chevron. At a width
    // of 320 the label is centred in the 209 px between them.
    const QRectF label(14 + 42 + 12, 0, width() - (14 + 42 + 12) - 14 - 17 - 12, height());
    QFont font = AppTextStyles::titleMedium(this).toFont();
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(scheme.onSurface);
    QTextOption option(Qt::AlignCenter);
    // The text runs right to left although the parts of the button are placed left to right.
    option.setTextDirection(Qt::RightToLeft);
    p.drawText(label, text(), option);
    // The direction is fixed, not taken from the page, because the chevron always sits at the
    // right end.
    const QString chevron = AppDirectionalIcon::resolve(Qt::LeftToRight, AppDirectionalIconKind::disclosure,
                                                        AppDirectionalIconStyle::chevron);
    AppIcons::paint(p, QRectF(width() - 14 - 17, (height() - 17) / 2.0, 17, 17), chevron,
                    scheme.onSurfaceVariant.value_or(scheme.onSurface));
}

void AuthMethodButton::refresh()
{
    // A button without a handler is disabled, so passing an empty function is the way to switch it
    // off.
    setEnabled(_onPressed && !_loading);
    if (_leading)
        _leading->setVisible(!_loading);
    _ring->setVisible(_loading);
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// ---- GoogleGlyph

GoogleGlyph::GoogleGlyph(double size, QWidget *parent) : QWidget(parent), _size(size)
{
    // Rounded up so that a fractional size is not cut off: 33.2 gives 34.
    setFixedSize(QSize(int(std::ceil(size)), int(std::ceil(size))));
}

QSize GoogleGlyph::sizeHint() const
{
    return QSize(int(std::ceil(_size)), int(std::ceil(_size)));
}

QByteArray GoogleGlyph::svg(double size)
{
    // All measures scale with the size: at 34 the centre is 17, the radius 12.92 and the stroke
    // 5.78. The ring's outer edge, 0.465 of the size from the centre, stays inside the view box.
    const double c = size / 2;
    const double r = 0.38 * size;
    const double stroke = 0.17 * size;
    struct Arc {
        const char *color;
        double start;
        double sweep;
    };
    // Each arc starts where the one before ends: -0.70 + 1.75 = 1.05, then 2.23 and 3.18. The last
    // ends at 4.83, which leaves the opening at the upper right. A changed sweep has to move the
    // starts after it.
    static constexpr Arc arcs[] = {
        {"#4285F4", -0.70, 1.75}, {"#34A853", 1.05, 1.18}, {"#FBBC05", 2.23, 0.95}, {"#EA4335", 3.18, 1.65}};
    QString out =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">")
            .arg(size);
    for (const Arc &arc : arcs) {
        // Angles run clockwise from the x axis, as on screen (y down).
        const double x0 = c + r * std::cos(arc.start), y0 = c + r * std::sin(arc.start);
        const double end = arc.start + arc.sweep;
        const double x1 = c + r * std::cos(end), y1 = c + r * std::sin(end);
        // The sweep flag is always 1, clockwise. The large-arc flag is needed only past half a
        // turn, and the longest sweep here is 1.75.
        out +=
            QStringLiteral("<path d=\"M %1 %2 A %3 %3 0 %4 1 %5 %6\" fill=\"none\" stroke=\"%7\" stroke-width=\"%8\" "
                           "stroke-linecap=\"butt\"/>")
                .arg(x0)
                .arg(y0)
                .arg(r)
                .arg(arc.sweep > M_PI ? 1 : 0)
                .arg(x1)
                .arg(y1)
                .arg(QLatin1String(arc.color))
                .arg(stroke);
    }
    // The bar runs from the centre to 0.9 of the size. Its square cap adds half a stroke, which at
    // 34 ends at 33.49, still inside the view box.
    out += QStringLiteral("<line x1=\"%1\" y1=\"%1\" x2=\"%2\" y2=\"%1\" stroke=\"#4285F4\" stroke-width=\"%3\" "
                          "stroke-linecap=\"square\"/></svg>")
               .arg(c)
               .arg(0.9 * size)
               .arg(stroke);
    return out.toUtf8();
}

void GoogleGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer renderer(svg(_size));
    // Uses the largest centred square, so the mark keeps its proportions when the widget is not
    // square.
    const double side = std::min(width(), height());
    renderer.render(&p, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

// ---- GoogleSignInEntryButton

GoogleSignInEntryButton::GoogleSignInEntryButton(QWidget *parent)
    : AuthMethodButton(QStringLiteral("ادامه با گوگل"), new GoogleGlyph(34), parent)
{
    setHighlighted(true);
}

void GoogleSignInEntryButton::setState(bool enabled, bool inProgress, std::function<void()> onPressed)
{
    setLoading(inProgress);
    // Not enabled means an empty handler, which disables the button; the progress ring shows
    // independently of that.
    setOnPressed(enabled ? std::move(onPressed) : std::function<void()>{});
}

// ---- AuthGradientButton

AuthGradientButton::AuthGradientButton(const QString &label, QString iconName, QWidget *parent)
    : QAbstractButton(parent), _iconName(std::move(iconName))
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _ring = new AppProgressRing(22, 2.2, this);
    _ring->hide();
    // This effect fades the whole button, ring included; the ring has a second effect of its own
    // for coming in and out.
    _opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(_opacity);
    _ringOpacity = new QGraphicsOpacityEffect(_ring);
    _ring->setGraphicsEffect(_ringOpacity);
    // Starts at the opacity that fits the present state, so the first display needs no fade.
    _fade = new AppAnimatedDouble(effectiveOpacity(), AppMotionDurations::quick, AppMotionCurves::standard(), this);
    connect(_fade, &AppAnimatedDouble::valueChanged, this, [this](double v) { _opacity->setOpacity(v); });
    _busy = new AppAnimatedDouble(0.0, AppMotionDurations::quick, AppMotionCurves::standard(), this);
    connect(_busy, &AppAnimatedDouble::valueChanged, this, [this](double v) {
        _ringOpacity->setOpacity(v);
        // At full opacity the effect has nothing to do, so it is switched off and the ring paints
        // directly.
        _ringOpacity->setEnabled(v < 1.0);
        _ring->setVisible(v > 0.0);
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onPressed && !_loading)
            _onPressed();
    });
    refresh();
}

void AuthGradientButton::setOnPressed(std::function<void()> onPressed)
{
    _onPressed = std::move(onPressed);
    refresh();
}

void AuthGradientButton::setLoading(bool loading)
{
    _loading = loading;
    refresh();
}

double AuthGradientButton::effectiveOpacity() const
{
    // While loading the button is disabled but stays fully opaque, so that waiting does not look
    // like being unavailable.
    return (_onPressed || _loading) ? 1.0 : disabledOpacity;
}

double AuthGradientButton::shownOpacity() const
{
    return _opacity->opacity();
}

QColor AuthGradientButton::effectiveBackground() const
{
    const AppColorScheme &scheme = schemeOf(this);
    if (_onPressed || _loading)
        return scheme.primary;
    return scheme.surfaceContainerHighest.value_or(scheme.surface);
}

QSize AuthGradientButton::sizeHint() const
{
    const QFontMetrics metrics(AppTextStyles::labelLarge(this).toFont());
    // The same fixed parts that paintEvent sets aside: 90 px plus the text, so a 100 px label asks
    // for 190.
    return QSize(18 + 20 + 8 + metrics.horizontalAdvance(text()) + 10 + 16 + 18, minHeight);
}

QSize AuthGradientButton::minimumSizeHint() const
{
    return QSize(120, minHeight);
}

void AuthGradientButton::resizeEvent(QResizeEvent *)
{
    _ring->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(22, 22), rect()));
}

void AuthGradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    p.setPen(Qt::NoPen);
    p.setBrush(effectiveBackground());
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(scheme.onPrimary, 0.7), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), cornerRadius - 1, cornerRadius - 1);
    }
    // The content gives way to the ring as the ring comes in.
    const double content = 1.0 - _busy->value();
    if (content <= 0.0)
        return;
    // Background and focus outline are already painted at full strength; only icon, label and
    // chevron fade.
    p.setOpacity(content);
    QFont font = AppTextStyles::labelLarge(this).toFont();
    font.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(font);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Subtracts margins, icon, gaps and chevron, 90 px in all. A width of 200 leaves 110 for the
    // label, which is shortened with an ellipsis if it needs more; a negative rest counts as 0.
    const double available = width() - 36 - 20 - 8 - 10 - 16;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, int(std::max(0.0, available)));
    const double labelWidth = metrics.horizontalAdvance(label);
    const double total = 20 + 8 + labelWidth + 10 + 16;
    double x = (width() - total) / 2;
    const double mid = height() / 2.0;
    const QColor fg = (_onPressed || _loading) ? scheme.onPrimary : scheme.onSurface;
    // Reading order: icon, label, chevron; mirrored for right-to-left pages.
    auto place = [&](double w) {
        // x runs in reading order and is mirrored only here. At a width of 300 with a 100 px
        // label, x starts at 73: the icon lies at 73, or at 207 from right to left, where the
        // chevron takes 73.
        const double left = rtl ? width() - x - w : x;
        x += w;
        return left;
    };
    // Each call moves x on, so the order of these calls is the layout; those whose result is
    // dropped are the gaps.
    const double iconLeft = place(20);
    place(8);
    const double labelLeft = place(labelWidth);
    place(10);
    const double chevronLeft = place(16);
    if (!_iconName.isEmpty())
        AppIcons::paint(p, QRectF(iconLeft, mid - 10, 20, 20), _iconName, fg);
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRectF(labelLeft, 0, labelWidth + 1, height()), Qt::AlignCenter, label);
    // Unlike in the method button, the chevron turns with the page direction, because its place
    // does too.
    AppIcons::paint(p, QRectF(chevronLeft, mid - 8, 16, 16),
                    AppDirectionalIcon::resolve(layoutDirection(), AppDirectionalIconKind::disclosure,
                                                AppDirectionalIconStyle::chevron),
                    fg);
}

void AuthGradientButton::refresh()
{
    setEnabled(_onPressed && !_loading);
    _fade->setTarget(effectiveOpacity());
    // The effects are set from the current values too, since no signal comes when a target is
    // already reached.
    _opacity->setOpacity(_fade->value());
    _busy->setTarget(_loading ? 1.0 : 0.0);
    _ringOpacity->setOpacity(_busy->value());
    _ringOpacity->setEnabled(_busy->value() < 1.0);
    _ring->setColor(schemeOf(this).onPrimary);
    _ring->setVisible(_busy->value() > 0.0);
    update();
}

// ---- AuthGlassSurface

AuthGlassSurface::AuthGlassSurface(QWidget *child, int padding, double radius, QWidget *parent)
    : QWidget(parent), _child(child), _padding(padding), _radius(std::clamp(radius, 12.0, 18.0))
{
    // heightForWidth() adds the same padding again by itself, so a change to the margins has to be
    // made in both places.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    if (child)
        layout->addWidget(child);
}

int AuthGlassSurface::heightForWidth(int width) const
{
    if (!_child)
        return 2 * _padding;
    // The child is measured at the width left inside the padding: with 300 and a padding of 20 it
    // gets 260, and a child 100 high makes 140. A child whose height does not depend on its width
    // gives its size hint instead.
    const int inner = width - 2 * _padding;
    return 2 * _padding + (_child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height());
}

void AuthGlassSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surface);
    // The radius was limited to 12 to 18 on construction, so a given 24 draws as 18.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
}

// ---- AuthAmbientBackground

AuthAmbientBackground::AuthAmbientBackground(QWidget *parent) : QWidget(parent)
{
    // Clicks go through to what lies beneath, so the background never takes input from the page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AuthAmbientBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), schemeOf(this).surface);
}

} // namespace vevuvi
