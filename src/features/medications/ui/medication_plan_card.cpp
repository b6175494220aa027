/*
 * Draws a tappable card for one plan and hands what the user does on it to the callbacks in
 * Actions. The constructor builds the whole content once from the plan and the reminder mode, so a
 * changed plan or mode needs a new card. The callbacks that are set also shape the card:
 * onReminder governs both the chip and the menu entry. The menu is made from menuValues() and
 * sends the picked value to choose(), while a tap on the card itself or on the chip runs its
 * callback directly.
 */
#include "features/medications/ui/medication_plan_card.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/medications/presentation/medication_ui_labels.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A rounded tile or pill in a colour.
class Tinted final : public QWidget {
public:
    Tinted(QColor fill, double radius) : _fill(fill), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), _radius, _radius);
        painter.fillPath(path, _fill);
    }

private:
    QColor _fill;
    double _radius;
};

// The reminder chip: a bell (crossed, active) or an alarm clock and its word.
class ReminderChip final : public QWidget {
public:
    // The mode is read here and not kept: icon, word and colours are all settled now. Any mode
    // other than alarm and notification takes the silent look.
    ReminderChip(MedicationReminderMode mode, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setObjectName(u"medicationReminderChip"_s);
        setCursor(Qt::PointingHandCursor);
        const AppColorScheme &scheme = schemeOf(this);
        const bool on = mode != MedicationReminderMode::off;
        const QColor colour = on ? scheme.primary : mutedColor(this);
        _fill = colour;
        // The fill is the text colour made faint, so label and background always match: 12% opaque
        // when a reminder is on, 8% when it is off.
        _fill.setAlphaF(on ? 0.12 : 0.08);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        row->setSpacing(6);
        const QString icon = mode == MedicationReminderMode::alarm          ? u"alarm_rounded"_s
                             : mode == MedicationReminderMode::notification ? u"notifications_active_rounded"_s
                                                                            : u"alarm_off_rounded"_s;
        auto *glyph = new AppIconView(icon, 16);
        glyph->setColor(colour);
        row->addWidget(glyph);
        _label = new AppText(mode == MedicationReminderMode::alarm          ? u"آلارم"_s
                             : mode == MedicationReminderMode::notification ? u"اعلان"_s
                                                                            : u"یادآوری خاموش"_s,
                             TypeRole::labelMedium);
        _label->setColor(colour);
        row->addWidget(_label);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    QString text() const { return _label->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A radius of half the height makes the ends full half circles at any height; a chip 24
        // high gets a radius of 12.
        path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(path, _fill);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The button must come up inside the chip, so dragging off before letting go cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
        // Accepted for every button and position: an ignored release would travel on to the card,
        // whose own handler opens the editor.
        event->accept();
    }

private:
    std::function<void()> _onTap;
    QColor _fill;
    AppText *_label = nullptr;
};

} // namespace

// The switch has no default, so a compiler can warn when a new form is left out. The form "other",
// like a value outside the enum, ends at the general icon after the switch.
QString medicationFormIcon(MedicationForm form)
{
    switch (form) {
    case MedicationForm::tablet:
        return u"medication_rounded"_s;
    case MedicationForm::capsule:
        return u"medication_outlined"_s;
    case MedicationForm::drops:
        return u"water_drop_outlined"_s;
    case MedicationForm::syrup:
        return u"local_drink_outlined"_s;
    case MedicationForm::injection:
        return u"vaccines_outlined"_s;
    case MedicationForm::cream:
        return u"sanitizer_outlined"_s;
    case MedicationForm::inhaler:
        return u"air_rounded"_s;
    case MedicationForm::other:
        break;
    }
    return u"medical_services_outlined"_s;
}

MedicationPlanCard::MedicationPlanCard(MedicationPlan plan, MedicationReminderMode mode, Actions actions,
                                       QWidget *parent)
    : QWidget(parent), _plan(std::move(plan)), _actions(std::move(actions))
{
    setObjectName(u"medicationPlanCard:"_s + _plan.medication.id);
    setCursor(Qt::PointingHandCursor);
    const AppColorScheme &scheme = schemeOf(this);
    // Refers to the member, not to the constructor's parameter, which was moved from in the
    // initialiser list.
    const Medication &medication = _plan.medication;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    QColor tile = scheme.primary;
    tile.setAlphaF(0.12);
    auto *iconTile = new Tinted(tile, 14);
    iconTile->setFixedSize(44, 44);
    auto *iconLayout = new QVBoxLayout(iconTile);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(medicationFormIcon(medication.form), 24);
    icon->setColor(scheme.primary);
    iconLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(iconTile, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    auto *name = appBoldText(medication.name, TypeRole::titleSmall);
    name->setMaxLines(1);
    titleRow->addWidget(name, 1);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌ها"_s);
    _menuButton->setObjectName(u"medicationPlanMenu"_s);
    titleRow->addWidget(_menuButton, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto *doseRow = new QHBoxLayout;
    doseRow->setSpacing(4);
    _dose = new AppText(MedicationUiLabels::dose(medication.doseAmount, medication.doseUnit), TypeRole::bodyMedium);
    _dose->setObjectName(u"medicationPlanDose"_s);
    doseRow->addWidget(_dose);
    const QString strength = MedicationUiLabels::strength(medication.strengthValue, medication.strengthUnit);
    // The strength may be empty; then its text is left out together with the leading dot, so no
    // lone separator follows the dose.
    if (!strength.isEmpty()) {
        auto *strengthText = new AppText(u"· "_s + strength, TypeRole::bodyMedium);
        strengthText->setObjectName(u"medicationPlanStrength"_s);
        strengthText->setMuted(true);
        doseRow->addWidget(strengthText);
    }
    doseRow->addStretch(1);
    column->addLayout(doseRow);

    _schedule = new AppText(MedicationUiLabels::schedule(_plan.schedule), TypeRole::bodySmall);
    _schedule->setObjectName(u"medicationPlanSchedule"_s);
    _schedule->setMuted(true);
    _schedule->setWordWrap(true);
    column->addWidget(_schedule);

    // Without the callback _chip stays null, so callers of reminderChip() must expect null; the
    // mode is then not shown at all.
    if (_actions.onReminder) {
        _chip = new ReminderChip(mode, [this] {
            if (_actions.onReminder)
                _actions.onReminder();
        });
        column->addWidget(_chip, 0, Qt::AlignLeading);
    }
    // Missing and empty instructions are treated alike: no label is made and instructionsText()
    // returns null.
    if (medication.instructions && !medication.instructions->isEmpty()) {
        _instructions = new AppText(*medication.instructions, TypeRole::bodySmall);
        _instructions->setObjectName(u"medicationPlanInstructions"_s);
        _instructions->setMuted(true);
        _instructions->setWordWrap(true);
        _instructions->setMaxLines(2);
        column->addWidget(_instructions);
    }
    if (_plan.schedule.type() == MedicationScheduleType::asNeeded) {
        std::function<void()> log;
        // The wrapper is made only if there is a callback. A lambda is never an empty
        // std::function, so wrapping without this test would give the button an action that calls
        // an empty function.
        if (_actions.onLogAsNeeded)
            log = [this] { _actions.onLogAsNeeded(); };
        _log = new PrimaryButton(u"ثبت مصرف الان"_s, std::move(log));
        _log->setObjectName(u"medicationLogAsNeeded"_s);
        _log->setIconName(u"add_task_rounded"_s);
        makeTonal(_log);
        _log->setFullWidth(false);
        column->addWidget(_log, 0, Qt::AlignLeading);
    }
    row->addLayout(column, 1);

    // The menu is built anew on each tap, so its entries and the error colour come from the
    // callbacks and the scheme of that moment.
    _menuButton->setOnTap([this] {
        auto *menu = new QMenu(this);
        // The card is the menu's parent, so without this each tap would leave one more closed menu
        // alive until the card goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const AppColorScheme &colours = schemeOf(this);
        const QStringList values = menuValues();
        for (const QString &value : values) {
            const QString label = value == u"edit"       ? u"ویرایش"_s
                                  : value == u"reminder" ? u"یادآوری"_s
                                  : value == u"archive"  ? u"آرشیو"_s
                                                         : u"حذف دارو"_s;
            QAction *action =
                value == u"delete"
                    ? menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, colours.error, 20), label)
                    : menu->addAction(label);
            // The value is captured by copy because the loop variable is gone by the time an entry
            // is picked.
            connect(action, &QAction::triggered, this, [this, value] { choose(value); });
        }
        // popup() returns at once and the choice arrives later through triggered; the menu is
        // placed at the button's lower left corner.
        menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
    });
}

MedicationPlanCard::~MedicationPlanCard() = default;

// Both colours are looked up through the button and set at the time of the call.
void makeTonal(AppButton *button)
{
    button->setColors(primaryContainerColor(button), schemeOf(button).onPrimaryContainer);
}

// The menu follows this order. A plan without onReminder gives "edit", "archive", "delete".
QStringList MedicationPlanCard::menuValues() const
{
    QStringList values{u"edit"_s};
    if (_actions.onReminder)
        values.append(u"reminder"_s);
    values.append({u"archive"_s, u"delete"_s});
    return values;
}

// Pass only values from menuValues(): a string other than "edit", "reminder" and "archive" selects
// onDelete. The reference binds to the chosen member itself, without a copy, and an empty callback
// does nothing.
void MedicationPlanCard::choose(const QString &value)
{
    const std::function<void()> &action = value == u"edit"       ? _actions.onEdit
                                          : value == u"reminder" ? _actions.onReminder
                                          : value == u"archive"  ? _actions.onArchive
                                                                 : _actions.onDelete;
    if (action)
        action();
}

void MedicationPlanCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that a child widget ignores comes up to the card as well, so a tap on such a child
    // also opens the editor.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _actions.onEdit)
        _actions.onEdit();
    event->accept();
}

void MedicationPlanCard::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline is 1 wide and centred on the path, so the path is drawn in by half a pixel. On a
    // card 300 wide it runs from 0.5 to 299.5 and the stroke covers 0 to 1 and 299 to 300; without
    // the inset its outer half would be cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    // The container colour is optional in the scheme; the plain surface stands in for it.
    painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.drawPath(path);
}

} // namespace vevuvi
