/*
 * Supplies the building blocks of the health sheets: texts, an error line, number fields with a
 * unit inside, number conversions and a fade for parts switched off. A number field filters what
 * is typed, and readNumber turns its text into a value. The unit label and its placer are found
 * again by object name, so numberField and setFieldUnit depend on the same two name constants.
 * OffFade covers its target with a veil and takes keyboard focus from the widgets beneath, keeping
 * their policies until it is switched on again.
 */
#include "features/water_weight/ui/health_sheet_parts.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::health_sheets {

namespace {

const char *unitLabelName = "healthFieldUnit";
const char *unitPlacerName = "healthFieldUnitPlacer";

class Tile final : public QWidget {
public:
    Tile(QString icon, int extent, QWidget *parent) : QWidget(parent), _icon(std::move(icon))
    {
        setFixedSize(extent, extent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor tint = scheme.primary;
        tint.setAlphaF(0.14);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        // Leaves 24 % free on each side: a 48 tile draws its icon about 25 wide.
        const double inset = width() * 0.24;
        AppIcons::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), _icon, scheme.primary);
    }

private:
    QString _icon;
};

// Keeps the unit label at the end of its line edit.
class UnitPlacer final : public QObject {
public:
    // Owned by the line edit, so it lives as long as the widget it watches.
    UnitPlacer(QLineEdit *edit, QLabel *unit) : QObject(edit), _edit(edit), _unit(unit)
    {
        setObjectName(QString::fromLatin1(unitPlacerName));
        edit->installEventFilter(this);
    }

    // Reserves the label's width plus 12 as text margin and sets the label 10 from the right edge,
    // which leaves 2 between them. In an edit 200 wide, a 20-wide unit stands at 170 and the
    // margin begins at 168. An empty unit reserves nothing. It has to run again whenever the
    // unit's text or the edit's size changes.
    void place()
    {
        _unit->adjustSize();
        const int width = _unit->text().isEmpty() ? 0 : _unit->width() + 12;
        _edit->setTextMargins(0, 0, width, 0);
        _unit->move(_edit->width() - _unit->width() - 10, (_edit->height() - _unit->height()) / 2);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _edit && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // The edit still has to handle its own resize and show events.
        return false;
    }

private:
    QLineEdit *_edit;
    QLabel *_unit;
};

QColor unitColor(const QWidget *context)
{
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    // The variant colour is optional in the scheme.
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

} // namespace

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted)
{
    auto *label = new AppText(content, role, parent);
    label->setMuted(muted);
    label->setWordWrap(true);
    return label;
}

AppText *boldText(const QString &content, TypeRole role, QWidget *parent)
{
    AppText *label = text(content, role, parent);
    label->setTextStyle(chart_parts::boldStyle(parent, role));
    return label;
}

// Starts hidden and empty; setErrorLine fills and shows it.
AppText *errorLine(QWidget *parent)
{
    AppText *line = boldText(QString(), TypeRole::bodySmall, parent);
    line->setObjectName(u"sheetError"_s);
    line->setColor(AppTheme::of(parent).colorScheme.error);
    line->hide();
    return line;
}

// Visibility follows whether an error is set, so clearing it also removes the line from the
// layout.
void setErrorLine(AppText *line, const std::optional<QString> &error)
{
    line->setText(error.value_or(QString()));
    line->setVisible(error.has_value());
}

AppTextField *numberField(const QString &text, const QString &label, const QString &unit,
                          const QRegularExpression &allowed, QWidget *parent)
{
    auto *field = new AppTextField(text, parent);
    field->setLabel(label);
    field->setShowClearButton(false);
    QLineEdit *edit = field->lineEdit();
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *unitLabel = new QLabel(unit, edit);
    unitLabel->setObjectName(QString::fromLatin1(unitLabelName));
    // A click on the unit passes through to the edit and places the cursor there.
    unitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = unitLabel->palette();
    palette.setColor(QPalette::WindowText, unitColor(parent));
    unitLabel->setPalette(palette);
    auto *placer = new UnitPlacer(edit, unitLabel);
    placer->place();
    // textEdited reports the user's edits and not setText, so the correction below does not call
    // this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, field, [edit, allowed](const QString &typed) {
        QString kept;
        kept.reserve(typed.size());
        for (const QChar c : typed) {
            // Each character is tested alone, so `allowed` has to be a pattern that matches single
            // characters; it cannot limit length or the number of separators.
            if (allowed.match(QString(c)).hasMatch())
                kept.append(c);
        }
        if (kept != typed) {
            // setText moves the cursor to the end, so it is put back, less the characters dropped.
            // Typing "a" into "72" after the 7 gives "7a2" with the cursor at 2; "72" is kept and
            // the cursor returns to 1. The clamp covers dropped characters that stood behind the
            // cursor.
            const int cursor = edit->cursorPosition() - int(typed.size() - kept.size());
            edit->setText(kept);
            edit->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
        }
    });
    return field;
}

// Setting the text alone would leave the margin at the old unit's width, so the placer runs again.
// A field without a unit label is left as it is.
void setFieldUnit(AppTextField *field, const QString &unit)
{
    if (auto *label = field->lineEdit()->findChild<QLabel *>(QString::fromLatin1(unitLabelName))) {
        label->setText(unit);
        // Not a meta-object class of its own: found by its name.
        if (QObject *placer = field->lineEdit()->findChild<QObject *>(QString::fromLatin1(unitPlacerName)))
            static_cast<UnitPlacer *>(placer)->place();
    }
}

QString fieldUnit(const AppTextField *field)
{
    const auto *label = field->lineEdit()->findChild<QLabel *>(QString::fromLatin1(unitLabelName));
    return label ? label->text() : QString();
}

// A comma counts as the decimal separator, never as a grouping mark: "72,5" reads as 72.5 and
// "1,234" as 1.234. Text that is no number gives no value.
std::optional<double> readNumber(const QString &text)
{
    QString plain = StringX::toAsciiDigits(text).trimmed();
    plain.replace(u',', u'.');
    return StringX::toDoubleOrNull(plain);
}

// Halves round away from zero: 72.5 becomes "73".
QString latinWhole(double value)
{
    return QString::number(std::llround(value));
}

QString persianWhole(double value)
{
    return StringX::toPersianDigits(latinWhole(value));
}

// Makes sure a stored value outside the usual choices can still be shown as selected: 45 with 15,
// 30, 60 gives 15, 30, 45, 60. When it is already there, the list keeps its order.
std::vector<int> choicesWith(std::vector<int> choices, int current)
{
    if (std::find(choices.begin(), choices.end(), current) == choices.end()) {
        choices.push_back(current);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}

AppButton *saveReminderButton(std::function<void()> onSave, QWidget *parent)
{
    auto *save = new AppButton(AppButtonVariant::primary, u"ذخیره یادآوری"_s, std::move(onSave), parent);
    save->setIconName(u"notifications_rounded"_s);
    save->setFullWidth(true);
    return save;
}

QWidget *iconTile(const QString &icon, int extent, QWidget *parent)
{
    return new Tile(icon, extent, parent);
}

// Does nothing when the widget stands in no overlay surface.
void closeSurface(QWidget *widget, std::any value)
{
    if (OverlaySurface *surface = OverlaySurface::of(widget))
        surface->close(std::move(value));
}

namespace {

// Paints the surface colour at the veil's strength.
class Veil final : public QWidget {
public:
    explicit Veil(QWidget *parent) : QWidget(parent) {}

    void setStrength(double strength)
    {
        _strength = strength;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor colour = AppTheme::of(this).colorScheme.surface;
        // An alpha has to stay within 0 … 1, whatever the animation passes in.
        colour.setAlphaF(std::clamp(_strength, 0.0, 1.0));
        QPainter(this).fillRect(rect(), colour);
    }

private:
    double _strength = 0;
};

} // namespace

// The veil is a child of the target and laid over it by hand, outside any layout. The starting
// state is applied at once, both the look and the input.
OffFade::OffFade(QWidget *target, bool on)
    : QObject(target),
      _target(target),
      _veil(new Veil(target)),
      _animation(new QVariantAnimation(this)),
      _on(on),
      _opacity(targetOpacity())
{
    _veil->setObjectName(u"offVeil"_s);
    _veil->setGeometry(target->rect());
    target->installEventFilter(this);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { showOpacity(value.toDouble()); });
    showOpacity(_opacity);
    applyInput();
}

// A child added later would stack above the veil, so the veil is raised again, and it is resized
// with the target because no layout does so.
bool OffFade::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _target && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        _veil->setGeometry(_target->rect());
        _veil->raise();
    }
    return false;
}

// Fades by painting the surface colour over the target: an opacity of 0.4 gives a veil strength of
// 0.6. While off, the veil stays visible even at full opacity, because it is what keeps the mouse
// from the children under it.
void OffFade::showOpacity(double opacity)
{
    _opacity = opacity;
    static_cast<Veil *>(_veil)->setStrength(1.0 - opacity);
    // A veil that shows nothing and blocks nothing is not there.
    _veil->setVisible(!_on || opacity < 1.0);
    _veil->raise();
}

void OffFade::setOn(bool on)
{
    if (on == _on)
        return;
    _on = on;
    // Input switches at once, while the look eases after it.
    applyInput();
    _animation->stop();
    const std::chrono::milliseconds duration =
        AppMotionPolicy::effectiveDuration(_target, std::chrono::milliseconds(190));
    if (duration.count() <= 0) {
        showOpacity(targetOpacity());
        return;
    }
    // Begins at the opacity on show, so switching back during the fade does not jump.
    _animation->setStartValue(_opacity);
    _animation->setEndValue(targetOpacity());
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

// The veil stops the mouse but not the Tab key, so focus is handled here. Switching off records
// each focusable descendant's policy before setting it to NoFocus; switching on gives those
// policies back and empties the list for the next round.
void OffFade::applyInput()
{
    if (_on) {
        for (const auto &[widget, policy] : std::as_const(_focus)) {
            if (widget)
                widget->setFocusPolicy(policy);
        }
        _focus.clear();
        return;
    }
    for (QWidget *child : _target->findChildren<QWidget *>()) {
        if (child == _veil || child->focusPolicy() == Qt::NoFocus)
            continue;
        _focus.append({child, child->focusPolicy()});
        child->setFocusPolicy(Qt::NoFocus);
        // Changing the policy does not take focus from a widget that already has it, so typing
        // would still reach it.
        if (child->hasFocus())
            child->clearFocus();
    }
}

bool OffFade::acceptsInput() const
{
    return _on;
}

} // namespace vevuvi::health_sheets
