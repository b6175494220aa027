/*
 * Draws one day of medication doses and lets the user step between days and record each dose,
 * without holding the day's data or changing it itself. The owner hands a state to
 * TodayScheduleCard::present(), which throws away the old rows and builds an OccurrenceRow for
 * each dose from a RowInputs. A press travels back through the callbacks in that RowInputs, and
 * the result shows once the owner calls present() again. DayNavigator works the same way: it
 * reports steps through callbacks and shows a day when setDay() is called. Layout that depends on
 * width is decided in resize handlers, by comparing size hints with the width at hand.
 */
#pragma once

// The medications page's widgets: its panels, the day navigator, the dose rows and the day's schedule card.
#include "features/medications/ui/medications_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medication_ui_labels.h"
#include "features/medications/presentation/medications_cubit.h"
#include "features/medications/ui/medication_plan_card.h"
#include "features/medications/ui/medication_plan_grid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace medications_page {

// Compared with the width of the block of rows, not of the page or the window. At 899 the rows
// take one column, at 900 two.
constexpr int twoColumnWidth = 900;

// A rounded panel filled with a colour, bordered when given one.
class Panel final : public QWidget {
public:
    // Both colours are functions of the widget, asked at each paint rather than stored as values.
    // `fill` must be callable, since paintEvent() calls it unchecked; `border` may be empty, as it
    // is for the chips and pills below.
    Panel(std::function<QColor(const QWidget *)> fill, std::function<std::optional<QColor>(const QWidget *)> border,
          double radius)
        : _fill(std::move(fill)), _border(std::move(border)), _radius(radius)
    {
    }

    // Replaces both functions together; passing an empty `border` removes the outline. The
    // update() is needed because new functions alone cause no repaint.
    void setColours(std::function<QColor(const QWidget *)> fill,
                    std::function<std::optional<QColor>(const QWidget *)> border)
    {
        _fill = std::move(fill);
        _border = std::move(border);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A 1 px pen is centred on its path, so the half-pixel inset puts the whole stroke inside
        // the widget. On the bare rect the outer half of the line would be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
        painter.fillPath(path, _fill(this));
        // There are two ways to have no outline: an empty function, or a function that returns
        // nullopt for this widget.
        if (const std::optional<QColor> border = _border ? _border(this) : std::nullopt) {
            painter.setPen(QPen(*border, 1));
            painter.drawPath(path);
        }
    }

private:
    std::function<QColor(const QWidget *)> _fill;
    std::function<std::optional<QColor>(const QWidget *)> _border;
    double _radius;
};

// Falls back to the plain surface colour when the scheme defines no low container colour. The
// signature matches Panel's fill, so it can be passed directly.
inline QColor lowSurface(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.surfaceContainerLow.value_or(scheme.surface);
}

inline std::optional<QColor> outlineOf(const QWidget *context)
{
    return schemeOf(context).outlineVariant;
}

// Sets the alpha outright rather than scaling the one the colour already has. The colour is taken
// by value, so the caller's copy keeps its own alpha.
inline QColor tintOf(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The panel comes back without a parent; the caller has to put it in a layout or give it one.
inline Panel *surfacePanel(double radius)
{
    return new Panel(lowSurface, outlineOf, radius);
}

// Empties a layout that holds its widgets directly, as _rowsLayout does; widgets inside a nested
// layout are not visited. present() can be reached from a button inside the very rows it removes,
// which is why the widgets are not deleted on the spot.
inline void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the tree at once; deleted once its own handlers have returned.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the item, and deleting it leaves its widget alone, so the two are
        // released separately.
        delete item;
    }
}

// "<n> مصرف‌شده · <n> مصرف‌نشده · <n> نوبت باقی‌مانده", each part only when above
// zero.
inline QString doseSummary(const QList<MedicationDoseOccurrence> &occurrences, const MedicationsState &state)
{
    int taken = 0;
    int skipped = 0;
    for (const MedicationDoseOccurrence &occurrence : occurrences) {
        // A log with a status other than taken counts as skipped; a dose without a log counts in
        // neither.
        if (const std::optional<MedicationDoseLog> log = state.logForOccurrence(occurrence.id))
            ++(log->status == MedicationDoseStatus::taken ? taken : skipped);
    }
    // Found by subtraction, so the three counts add up to the number of doses. With 5 doses, 2
    // taken and 1 skipped, 2 remain and all three parts appear; with 3 doses all taken, only the
    // first part does. An empty list gives an empty string.
    const int rest = int(occurrences.size()) - taken - skipped;
    QStringList parts;
    if (taken > 0)
        parts.append(StringX::persianNumber(taken) + u" مصرف‌شده"_s);
    if (skipped > 0)
        parts.append(StringX::persianNumber(skipped) + u" مصرف‌نشده"_s);
    if (rest > 0)
        parts.append(StringX::persianNumber(rest) + u" نوبت باقی‌مانده"_s);
    return parts.join(u" · "_s);
}

// The previous day, the selected day (today or its weekday and date) and the next day.
class DayNavigator final : public QWidget {
public:
    // `step` gets -1 or 1 and must be callable, since the buttons call it unchecked; `toToday` may
    // be empty. The navigator keeps no date of its own: title and date stay blank until the first
    // setDay().
    DayNavigator(std::function<void(int)> step, std::function<void()> toToday) : _toToday(std::move(toToday))
    {
        setObjectName(u"medicationsDayNavigator"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto *previous = new AppIconButton(
            AppDirectionalIcon::resolve(this, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
            u"روز قبل"_s, [step] { step(-1); });
        previous->setObjectName(u"medicationsPreviousDay"_s);
        row->addWidget(previous);
        auto *centre = new QWidget;
        centre->setObjectName(u"medicationsDayCentre"_s);
        auto *column = new QVBoxLayout(centre);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        _title = appBoldText(QString(), TypeRole::titleSmall);
        _title->setObjectName(u"medicationsDayTitle"_s);
        _title->setAlignment(Qt::AlignHCenter);
        column->addWidget(_title);
        _date = new AppText(QString(), TypeRole::bodySmall);
        _date->setObjectName(u"medicationsDayDate"_s);
        _date->setMuted(true);
        _date->setAlignment(Qt::AlignHCenter);
        column->addWidget(_date);
        // The centre is a plain QWidget with no click signal, so its mouse events are watched from
        // here.
        centre->installEventFilter(this);
        row->addWidget(centre, 1);
        auto *next = new AppIconButton(
            AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
            u"روز بعد"_s, [step] { step(1); });
        next->setObjectName(u"medicationsNextDay"_s);
        row->addWidget(next);
    }

    // Whether the day is today is decided by the caller. The flag is kept because it also switches
    // off the jump to today in eventFilter(). On other days the second line is hidden, as the
    // title already holds the date.
    void setDay(const DateTime &day, bool today)
    {
        _today = today;
        if (today) {
            _title->setText(u"امروز"_s);
            _date->setText(DateFormatter::format(day, AppDateFormatStyle::long_));
            _date->setVisible(true);
        } else {
            _title->setText(DateFormatter::format(day, AppDateFormatStyle::weekdayLong));
            _date->setVisible(false);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A release on the centre goes back to today unless today is already shown. The event is
        // not consumed: the base filter's answer is returned and normal handling goes on.
        if (event->type() == QEvent::MouseButtonRelease && !_today && _toToday)
            _toToday();
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> _toToday;
    AppText *_title = nullptr;
    AppText *_date = nullptr;
    // Starts as true, so a click that comes before the first setDay() does nothing.
    bool _today = true;
};

// Everything a row needs, fixed when it is built. An absent `log` means the dose is not recorded
// yet; `canRecord` is read only in that case, and `canSnooze` only when `canRecord` holds as well.
// The callbacks are called unchecked, so each one whose button or menu entry can appear must be
// set: `setStatus` for a recordable or recorded dose, `clear` for a recorded one, `snooze` when
// `canSnooze` is true.
struct RowInputs {
    MedicationDoseOccurrence occurrence;
    std::optional<MedicationDoseLog> log;
    bool busy = false;
    bool canRecord = false;
    bool canSnooze = false;
    std::function<void(MedicationDoseStatus)> setStatus;
    std::function<void()> clear;
    std::function<void()> snooze;
};

// One dose: its time, form, name and dose, its status and the actions that record it.
class OccurrenceRow final : public QWidget {
public:
    // The row is built once and has no way to take new inputs; a changed dose gets a new row from
    // present(). The second line takes one of three forms: a note when there is no log and
    // recording is not allowed, the record buttons when it is allowed, or a button to change an
    // existing log.
    explicit OccurrenceRow(RowInputs in) : _in(std::move(in))
    {
        setObjectName(u"medicationOccurrence:"_s + _in.occurrence.id);
        const AppColorScheme &scheme = schemeOf(this);
        const std::optional<MedicationDoseStatus> status =
            _in.log ? std::optional<MedicationDoseStatus>(_in.log->status) : std::nullopt;
        // Only a taken dose gets the primary tint and outline. Skipped and unrecorded doses share
        // the neutral panel, and dimming tells the skipped one apart.
        if (status == MedicationDoseStatus::taken) {
            _panel = new Panel([](const QWidget *w) { return tintOf(schemeOf(w).primary, 0.08); },
                               [](const QWidget *w) { return std::optional<QColor>(schemeOf(w).primary); }, 18);
        } else {
            _panel = surfacePanel(18);
        }
        // The effect is set on the row itself, so the panel, texts and change button fade
        // together. The widget takes ownership of the effect.
        if (status == MedicationDoseStatus::skipped) {
            auto *dim = new AppMotionEffect(this);
            dim->setOpacity(0.7);
            setGraphicsEffect(dim);
        }
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(_panel);
        auto *column = new QVBoxLayout(_panel);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(8);

        auto *first = new QHBoxLayout;
        _first = first;
        first->setSpacing(10);
        auto *timeBox = new Panel([](const QWidget *w) { return tintOf(schemeOf(w).primary, 0.12); }, {}, 10);
        auto *timeLayout = new QHBoxLayout(timeBox);
        timeLayout->setContentsMargins(8, 4, 8, 4);
        auto *time = appBoldText(MedicationUiLabels::timeOfDay(_in.occurrence.scheduledAt), TypeRole::labelLarge);
        time->setObjectName(u"medicationOccurrenceTime"_s);
        timeLayout->addWidget(time);
        first->addWidget(timeBox, 0, Qt::AlignVCenter);
        auto *icon = new AppIconView(medicationFormIcon(_in.occurrence.plan.medication.form), 22);
        // Given once as a value, unlike the panel fills, which look the scheme up at each paint.
        icon->setColor(scheme.primary);
        first->addWidget(icon, 0, Qt::AlignVCenter);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        auto *name = appBoldText(_in.occurrence.plan.medication.name, TypeRole::titleSmall);
        name->setObjectName(u"medicationOccurrenceName"_s);
        names->addWidget(name);
        auto *dose = new AppText(MedicationUiLabels::dose(_in.occurrence.plan.medication.doseAmount,
                                                          _in.occurrence.plan.medication.doseUnit),
                                 TypeRole::bodySmall);
        dose->setMuted(true);
        names->addWidget(dose);
        first->addLayout(names, 1);
        if (status) {
            const bool taken = *status == MedicationDoseStatus::taken;
            first->addWidget(statusChip(taken ? u"check_rounded"_s : u"remove_rounded"_s,
                                        taken ? u"مصرف شد"_s : u"مصرف نشد"_s,
                                        taken ? scheme.primary : mutedColor(this)),
                             0, Qt::AlignVCenter);
        }
        column->addLayout(first);

        auto *second = new QHBoxLayout;
        _second = second;
        second->setSpacing(8);
        if (!_in.log && !_in.canRecord) {
            auto *later = new Panel([](const QWidget *w) { return tintOf(mutedColor(w), 0.1); }, {}, 12);
            later->setObjectName(u"medicationLaterDay"_s);
            auto *laterLayout = new QHBoxLayout(later);
            laterLayout->setContentsMargins(10, 4, 10, 4);
            auto *text = new AppText(u"در روز خودش قابل ثبت است"_s, TypeRole::labelMedium);
            text->setMuted(true);
            laterLayout->addWidget(text);
            second->addWidget(later);
            second->addStretch(1);
        } else if (!_in.log) {
            // This spacer must stay the first item of the line: fitActions() changes its stretch
            // by index 0.
            second->addStretch(1);
            // While busy, the button is given an empty action, so a press cannot start a second
            // write. The actions read `_in` through `this`, which holds because the buttons are
            // children of the row.
            const auto busyOr = [this](std::function<void()> action) -> std::function<void()> {
                return _in.busy ? std::function<void()>() : std::move(action);
            };
            auto *taken =
                new PrimaryButton(u"مصرف شد"_s, busyOr([this] { _in.setStatus(MedicationDoseStatus::taken); }));
            taken->setObjectName(u"medicationTaken"_s);
            taken->setIconName(u"check_rounded"_s);
            taken->setFullWidth(false);
            makeTonal(taken);
            // `_taken` and `_skipped` are set in this form only; fitActions() uses that to tell
            // whether there is anything to arrange.
            _taken = taken;
            second->addWidget(taken);
            auto *skipped =
                new SecondaryButton(u"مصرف نشد"_s, busyOr([this] { _in.setStatus(MedicationDoseStatus::skipped); }));
            skipped->setObjectName(u"medicationSkipped"_s);
            skipped->setIconName(u"remove_rounded"_s);
            skipped->setFullWidth(false);
            _skipped = skipped;
            second->addWidget(skipped);
            if (_in.canSnooze) {
                // Blocked in two ways while busy: the button is disabled, and the action checks
                // the flag again before calling out.
                auto *snooze = new AppIconButton(u"snooze_rounded"_s, u"۱۰ دقیقه بعد"_s, [this] {
                    if (!_in.busy)
                        _in.snooze();
                });
                snooze->setObjectName(u"medicationSnooze"_s);
                snooze->setEnabled(!_in.busy);
                _snooze = snooze;
                second->addWidget(snooze);
            }
        } else {
            second->addStretch(1);
            auto *change = new SecondaryButton(u"تغییر ثبت"_s);
            change->setObjectName(u"medicationChangeLog"_s);
            change->setToolTip(u"تغییر ثبت"_s);
            change->setFullWidth(false);
            // Without an action the button opens no menu, so a recorded dose cannot be changed
            // while busy.
            if (!_in.busy) {
                change->setAction([this, change] {
                    // A new menu is made for each press and deletes itself on closing. As a child
                    // of the row it also goes when the row does, and the connections end with the
                    // row because it is their context object.
                    auto *menu = new QMenu(this);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    connect(menu->addAction(u"مصرف شد"_s), &QAction::triggered, this,
                            [this] { _in.setStatus(MedicationDoseStatus::taken); });
                    connect(menu->addAction(u"مصرف نشد"_s), &QAction::triggered, this,
                            [this] { _in.setStatus(MedicationDoseStatus::skipped); });
                    menu->addSeparator();
                    // Removes the log through `clear` instead of writing a third status, so the
                    // dose counts as remaining again in doseSummary().
                    connect(menu->addAction(u"برگرداندن به ثبت‌نشده"_s), &QAction::triggered, this,
                            [this] { _in.clear(); });
                    // popup() returns at once, so no nested event loop runs inside a row that may
                    // be replaced meanwhile. The menu opens at the button's lower left corner.
                    menu->popup(change->mapToGlobal(QPoint(0, change->height())));
                });
            }
            second->addWidget(change);
        }
        column->addLayout(second);
    }

    // Whether the actions are arranged for a width too narrow for them on one line.
    bool isCompact() const noexcept { return _compact; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitActions(width());
    }

private:
    // When the buttons do not fit beside each other, the snooze button moves up beside the name and
    // the two record buttons share the line between them.
    void fitActions(int width)
    {
        // Rows showing the note or the change button have no record buttons, so there is nothing
        // to fit.
        if (!_taken || !_skipped)
            return;
        // The left and right margins of the column, 12 each.
        const int sides = 24;
        // Measured once, while both buttons still have their icons and natural width. Measuring
        // again after the icons are dropped would give smaller hints and move the threshold, and
        // the row could flip back and forth.
        if (_takenHint == 0) {
            _takenHint = _taken->sizeHint().width();
            _skippedHint = _skipped->sizeHint().width();
        }
        // With hints of 110 and 120, spacing 8 and a 40 wide snooze button, 24 + 110 + 8 + 120 + 8
        // + 40 = 310 is needed. A width of 310 keeps one line, 309 turns compact.
        int needed = sides + _takenHint + _second->spacing() + _skippedHint;
        if (_snooze)
            needed += _second->spacing() + _snooze->sizeHint().width();
        const bool compact = width < needed;
        // Only a row that stays wide can stop here. A row that stays compact goes on, because the
        // room for the icons changes with each width.
        if (compact == _compact && !compact)
            return;
        const bool moved = compact != _compact;
        _compact = compact;
        // The snooze button changes lines only when the mode flips. It leaves the line it is in
        // before joining the end of the other, so it belongs to one layout at a time.
        if (_snooze && moved) {
            (compact ? _second : _first)->removeWidget(_snooze);
            if (compact)
                _first->addWidget(_snooze, 0, Qt::AlignVCenter);
            else
                _second->addWidget(_snooze);
        }
        // Index 0 is the leading spacer. It pushes the buttons to the end of a wide row and must
        // give up its stretch in a compact one, or it would take a share of the width from the two
        // buttons.
        _second->setStretch(0, compact ? 0 : 1);
        // The icons go too when half the line is narrower than a button with its icon.
        const int half = (width - sides - _second->spacing()) / 2;
        // With hints of 110 and 120, a width of 300 gives (300 - 24 - 8) / 2 = 134 and the icons
        // stay; a width of 260 gives 114, less than 120, and both go. They go together, so the
        // buttons keep matching.
        const bool icons = !compact || std::max(_takenHint, _skippedHint) <= half;
        _taken->setIconName(icons ? std::optional<QString>(u"check_rounded"_s) : std::nullopt);
        _skipped->setIconName(icons ? std::optional<QString>(u"remove_rounded"_s) : std::nullopt);
        for (AppButton *button : {static_cast<AppButton *>(_taken), static_cast<AppButton *>(_skipped)}) {
            button->setFullWidth(compact);
            _second->setStretchFactor(button, compact ? 1 : 0);
        }
    }

    // The colour is copied into the fill, so the chip's background and its glyph and text come
    // from the same value. The chip has no parent until the caller adds it to a layout.
    QWidget *statusChip(const QString &icon, const QString &label, const QColor &colour)
    {
        auto *chip = new Panel([colour](const QWidget *) { return tintOf(colour, 0.14); }, {}, 12);
        chip->setObjectName(u"medicationStatusChip"_s);
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        auto *glyph = new AppIconView(icon, 16);
        glyph->setColor(colour);
        row->addWidget(glyph);
        auto *text = appBoldText(label, TypeRole::labelMedium);
        text->setColor(colour);
        row->addWidget(text);
        return chip;
    }

    // Kept for the life of the row, since the button and menu actions read it when they fire.
    RowInputs _in;
    Panel *_panel = nullptr;
    QHBoxLayout *_first = nullptr;
    QHBoxLayout *_second = nullptr;
    PrimaryButton *_taken = nullptr;
    SecondaryButton *_skipped = nullptr;
    AppIconButton *_snooze = nullptr;
    // Zero means not measured yet.
    int _takenHint = 0;
    int _skippedHint = 0;
    bool _compact = false;
};

// The selected day's doses with the summary, or a muted box when the day has none.
class TodayScheduleCard final : public QWidget {
public:
    // Builds the parts that last: header, progress slot and an empty holder for the rows. The
    // day's content comes with present().
    TodayScheduleCard()
    {
        setObjectName(u"medicationsSchedule"_s);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *panel = surfacePanel(22);
        outer->addWidget(panel);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(16, 14, 16, 16);
        column->setSpacing(10);
        _header = new QBoxLayout(QBoxLayout::LeftToRight);
        _header->setSpacing(8);
        _title = appBoldText(u"زمان‌های این روز"_s, TypeRole::titleSmall);
        _title->setObjectName(u"medicationsScheduleTitle"_s);
        _header->addWidget(_title, 1);
        _summaryPill = new Panel([](const QWidget *w) { return tintOf(schemeOf(w).primary, 0.1); }, {}, 12);
        auto *pillLayout = new QHBoxLayout(_summaryPill);
        pillLayout->setContentsMargins(10, 4, 10, 4);
        _summary = new AppText(QString(), TypeRole::labelMedium);
        _summary->setObjectName(u"medicationDoseSummary"_s);
        pillLayout->addWidget(_summary);
        _header->addWidget(_summaryPill, 0, Qt::AlignVCenter);
        column->addLayout(_header);
        // The bar keeps its slot while hidden, so the rows stay put as it fades in and out.
        auto *progressSlot = new QWidget;
        progressSlot->setFixedHeight(2);
        auto *slotLayout = new QVBoxLayout(progressSlot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        _progress = new QProgressBar;
        _progress->setObjectName(u"medicationsDayLoading"_s);
        // An empty range makes QProgressBar show a busy indicator instead of a percentage.
        _progress->setRange(0, 0);
        _progress->setTextVisible(false);
        _progress->setFixedHeight(2);
        _progress->hide();
        auto *fade = new AppMotionEffect(_progress);
        fade->setOpacity(0);
        _progress->setGraphicsEffect(fade);
        slotLayout->addWidget(_progress);
        column->addWidget(progressSlot);
        _progressShown = new AppAnimatedDouble(0, AppMotionDurations::quick, AppMotionCurves::standard(), this);
        // The bar is hidden only when the value is back at 0, so a fade-out runs to its end.
        // `fade` can be captured as a bare pointer because the progress bar owns it and the card
        // owns the bar.
        QObject::connect(_progressShown, &AppAnimatedDouble::valueChanged, this, [this, fade](double value) {
            fade->setOpacity(value);
            _progress->setVisible(value > 0);
        });
        _rowsHolder = new QWidget;
        _rowsLayout = new QVBoxLayout(_rowsHolder);
        _rowsLayout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(_rowsHolder);
    }

    // Rebuilds the rows in full on each call. `inputs` is called once per dose, in list order, and
    // not at all for an empty day.
    void present(const MedicationsState &state,
                 const std::function<RowInputs(const MedicationDoseOccurrence &)> &inputs)
    {
        // The bar is put up before its fade begins; taking it down is left to the valueChanged
        // handler.
        if (state.isDayLoading)
            _progress->show();
        _progressShown->setTarget(state.isDayLoading ? 1 : 0);
        clearLayout(_rowsLayout);
        // The old rows are already on their way to deletion, so these pointers must be dropped in
        // the same call.
        _rows.clear();
        const bool any = !state.occurrences.isEmpty();
        _summaryPill->setVisible(any);
        _summary->setText(any ? doseSummary(state.occurrences, state) : QString());
        // New text or a hidden pill changes the room the header needs without any resize, so the
        // fit is checked here too. It has to come after the pill is updated.
        fitHeader(width());
        if (!any) {
            auto *empty = new Panel([](const QWidget *w) { return tintOf(mutedColor(w), 0.08); }, {}, 14);
            empty->setObjectName(u"medicationsEmptyDay"_s);
            auto *row = new QHBoxLayout(empty);
            row->setContentsMargins(14, 14, 14, 14);
            row->setSpacing(10);
            auto *icon = new AppIconView(u"calendar_today_rounded"_s, 22);
            icon->setColor(mutedColor(this));
            row->addWidget(icon);
            auto *text = appWrappedText(u"برای این روز نوبت زمان‌داری ثبت نشده."_s);
            text->setMuted(true);
            row->addWidget(text, 1);
            _rowsLayout->addWidget(empty);
            return;
        }
        auto *wrap = new ColumnsRow(8);
        for (const MedicationDoseOccurrence &occurrence : state.occurrences) {
            auto *row = new OccurrenceRow(inputs(occurrence));
            _rows.append(row);
            wrap->add(row);
        }
        _rowsLayout->addWidget(wrap);
    }

    // Valid until the next present(), which replaces the rows. Empty for a day without doses.
    const QList<OccurrenceRow *> &rows() const noexcept { return _rows; }

    // Whether the summary sits under the title, the two being too wide for one line.
    bool isHeaderStacked() const noexcept { return _header->direction() == QBoxLayout::TopToBottom; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitHeader(width());
    }

private:
    // The title keeps its line whole: the summary moves under it when both do not fit side by side.
    void fitHeader(int width)
    {
        // The left and right margins of the card's column, 16 each.
        const int sides = 32;
        // With a title of 120, spacing 8 and a pill of 200, 328 is needed: a card 360 wide leaves
        // 328 and keeps one line, 359 stacks them. isHidden() tells whether the pill itself was
        // switched off; isVisible() would also be false while the card is not on screen yet.
        const bool stacked =
            !_summaryPill->isHidden()
            && _title->sizeHint().width() + _header->spacing() + _summaryPill->sizeHint().width() > width - sides;
        const QBoxLayout::Direction direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        // The layout's direction is itself the stored state, so a resize that does not cross the
        // threshold changes nothing.
        if (_header->direction() == direction)
            return;
        _header->setDirection(direction);
        _header->setAlignment(_summaryPill, stacked ? Qt::AlignLeading : Qt::AlignVCenter);
    }

    // Rows in one column, or two from 900 of width on, `spacing` apart.
    class ColumnsRow final : public QWidget {
    public:
        // The height depends on the width through the column count and the children's own heights,
        // so the policy has to announce height-for-width to the surrounding layout.
        explicit ColumnsRow(int spacing) : _spacing(spacing)
        {
            QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            policy.setHeightForWidth(true);
            setSizePolicy(policy);
        }
        // Takes ownership by reparenting and keeps the order of adding as the order on screen. Qt
        // does not show a child that joins a parent already visible, so add the children before
        // the block is shown, as present() does.
        void add(QWidget *child)
        {
            child->setParent(this);
            _children.append(child);
        }
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int width) const override { return arrange(width, false); }
        QSize sizeHint() const override { return {width(), heightForWidth(std::max(1, width()))}; }
        // A minimum width of 0 lets the card shrink freely, while the minimum height keeps rows
        // from being squeezed at the current width.
        QSize minimumSizeHint() const override { return {0, heightForWidth(std::max(1, width()))}; }

    protected:
        void resizeEvent(QResizeEvent *) override { arrange(width(), true); }
        bool event(QEvent *event) override
        {
            // There is no QLayout here, so a child whose size needs change, such as a row that
            // turned compact, is handled by hand. The parent is asked to measure again, and the
            // children are placed at once because the width may stay the same and bring no resize.
            if (event->type() == QEvent::LayoutRequest) {
                updateGeometry();
                arrange(width(), true);
            }
            return QWidget::event(event);
        }

    private:
        // A child with height-for-width never gets less than its minimum hint, even if its answer
        // for this width is lower.
        static int heightOf(const QWidget *child, int width)
        {
            return child->hasHeightForWidth()
                       ? std::max(child->heightForWidth(width), child->minimumSizeHint().height())
                       : child->sizeHint().height();
        }

        // Measures with `apply` false and places with it true, so the height reported and the
        // positions used come from the same sums. The result is the total height, which is 0
        // without children.
        int arrange(int width, bool apply) const
        {
            const int columns = width >= twoColumnWidth ? 2 : 1;
            // At a width of 900 with spacing 8, two columns of (900 - 8) / 2 = 446 start at x 0
            // and 454.
            const int itemWidth = std::max(0, (width - _spacing * (columns - 1)) / columns);
            const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
            int y = 0;
            for (qsizetype start = 0; start < _children.size(); start += columns) {
                // The tallest child sets the height of its row, and both neighbours get it, so
                // their panels line up.
                int rowHeight = 0;
                for (qsizetype i = start; i < std::min<qsizetype>(start + columns, _children.size()); ++i)
                    rowHeight = std::max(rowHeight, heightOf(_children[i], itemWidth));
                for (qsizetype i = start; apply && i < std::min<qsizetype>(start + columns, _children.size()); ++i) {
                    int x = int(i - start) * (itemWidth + _spacing);
                    // Mirrored by hand, since setGeometry() ignores the layout direction: at 900
                    // wide the first child moves from 0 to 454 and the second from 454 to 0.
                    if (rightToLeft)
                        x = width - x - itemWidth;
                    _children[i]->setGeometry(x, y, itemWidth, rowHeight);
                }
                y += rowHeight + _spacing;
            }
            // Drops the gap added after the last row. Heights 60, 80 and 70 in two columns give 80
            // + 8 + 70 + 8 = 166, so 158 is returned.
            return std::max(0, y - _spacing);
        }

        int _spacing;
        QList<QWidget *> _children;
    };

    QBoxLayout *_header = nullptr;
    AppText *_title = nullptr;
    Panel *_summaryPill = nullptr;
    AppText *_summary = nullptr;
    QProgressBar *_progress = nullptr;
    AppAnimatedDouble *_progressShown = nullptr;
    QWidget *_rowsHolder = nullptr;
    QVBoxLayout *_rowsLayout = nullptr;
    // Pointers only; the rows belong to the ColumnsRow they were added to.
    QList<OccurrenceRow *> _rows;
};

} // namespace medications_page
} // namespace vevuvi
