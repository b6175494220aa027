/*
 * Builds the content of a bottom sheet that edits a goal's working weekdays, its suggested session
 * length and automatic redistribution. The controls write into _edit, and showValues() copies the
 * weekdays and minutes back to the chips and the text, so the screen shows what _edit accepted.
 * Nothing leaves the sheet until save() turns _edit into a draft, keeps it in _result and closes
 * the overlay surface. show() hands that draft to its caller.
 */
#include "features/goals/ui/details/goal_planning_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The default branch stands for 5, Friday, but would label any number outside 1 to 7 the same way;
// the numbers passed in come from chipOrder().
QString weekdayChipLabel(int weekday)
{
    switch (weekday) {
    case 6:
        return u"شنبه"_s;
    case 7:
        return u"یکشنبه"_s;
    case 1:
        return u"دوشنبه"_s;
    case 2:
        return u"سه‌شنبه"_s;
    case 3:
        return u"چهارشنبه"_s;
    case 4:
        return u"پنج‌شنبه"_s;
    default:
        return u"جمعه"_s;
    }
}

// Rounds to the nearest whole minute with halves going up for positive values, so 52.5 reads as
// 53, written in Persian digits.
QString minutesText(double minutes)
{
    return StringX::toPersianDigits(QString::number(std::lround(minutes))) + u" دقیقه"_s;
}

} // namespace

GoalPlanningPreferencesSheet::GoalPlanningPreferencesSheet(const Goal &goal, QWidget *parent)
    : QWidget(parent), _edit(goal)
{
    setObjectName(u"goal-planning-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *intro =
        new AppText(u"روزهایی را انتخاب کن که می‌توان روی این هدف کار کرد."_s,
                    TypeRole::bodyMedium, this);
    intro->setMuted(true);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto *chips = new WrappingRow(8, this);
    chips->setPackedAtStart(true);
    for (const int weekday : chipOrder()) {
        // Each chip starts unselected; the showValues() call at the end of the constructor sets
        // the real state.
        auto *chip =
            new AppSelectionChip(weekdayChipLabel(weekday), false, [this, weekday](bool) { toggleWeekday(weekday); });
        chips->addWidget(chip);
        // _chips must stay parallel to chipOrder(), because showValues() matches chip and weekday
        // by index.
        _chips << chip;
    }
    column->addWidget(chips);

    _sessionText = new AppText(QString(), TypeRole::titleSmall, this);
    column->addWidget(_sessionText);
    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setRange(0, goal_planning::sliderSteps);
    _slider->setSingleStep(1);
    _slider->setPageStep(1);
    _slider->setTickInterval(1);
    _slider->setAccessibleName(u"مدت جلسه پیشنهادی"_s);
    // Set before the connect below, so that placing the handle does not reach _edit.moveSlider()
    // as if the user had moved it.
    _slider->setValue(_edit.sliderPosition());
    connect(_slider, &QSlider::valueChanged, this, [this](int position) {
        _edit.moveSlider(position);
        _slider->setToolTip(minutesText(_edit.sessionMinutes()));
        showValues();
    });
    // While dragging, the minutes at the handle.
    connect(_slider, &QSlider::sliderMoved, this, [this](int position) {
        // Positions count steps, not minutes: 0 is sliderMinimum and 2 lies two sliderStep above
        // it. The minutes are worked out from the position because sliderMoved can arrive before
        // valueChanged has updated _edit.
        const QString text = minutesText(goal_planning::sliderMinimum + goal_planning::sliderStep * position);
        QToolTip::showText(QCursor::pos(), text, _slider);
    });
    column->addWidget(_slider);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(12);
    auto *switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(new AppText(u"بازتوزیع خودکار در مرورهای بعدی"_s, TypeRole::titleSmall, this));
    auto *switchNote = new AppText(
        u"پس از مرور هفتگیِ سبک‌تر، فشرده‌تر یا تغییر مهلت، کارهای آینده خودکار "
        u"بازتوزیع می‌شوند و تغییر در تاریخچه ثبت می‌شود."_s,
        TypeRole::bodySmall, this);
    switchNote->setMuted(true);
    switchNote->setWordWrap(true);
    switchTexts->addWidget(switchNote);
    switchRow->addLayout(switchTexts, 1);
    _switch = new AppSwitch(_edit.autoRedistribute(), this);
    _switch->setAccessibleName(u"بازتوزیع خودکار در مرورهای بعدی"_s);
    // No showValues() is needed here, as neither the chips nor the session text depend on the
    // switch.
    connect(_switch, &AppSwitch::toggled, this, [this](bool on) { _edit.setAutoRedistribute(on); });
    switchRow->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    _save = new PrimaryButton(
        u"ذخیره تنظیمات"_s, [this] { save(); }, this);
    column->addWidget(_save);
    showValues();
}

QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> GoalPlanningPreferencesSheet::show(QWidget *context, Goal goal)
{
    QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> shown =
        BottomSheetContainer::show<GoalPlanningPreferencesDraft>(
            context, u"تنظیم برنامه هدف"_s,
            [goal = std::move(goal)]() -> QWidget * { return new GoalPlanningPreferencesSheet(goal); });
    co_return co_await std::move(shown);
}

void GoalPlanningPreferencesSheet::toggleWeekday(int weekday)
{
    _edit.toggleWeekday(weekday);
    // The chips are set again from _edit rather than from the click, so when _edit refuses to drop
    // the last day, its chip still shows as selected.
    showValues();
}

QList<int> GoalPlanningPreferencesSheet::selectedWeekdays() const
{
    return _edit.weekdays();
}

// The week on screen starts on Saturday, so this order differs from the ascending numbers of the
// draft.
QList<int> GoalPlanningPreferencesSheet::chipOrder()
{
    return {6, 7, 1, 2, 3, 4, 5};
}

QString GoalPlanningPreferencesSheet::sessionText() const
{
    return _sessionText->text();
}

void GoalPlanningPreferencesSheet::save()
{
    // The draft takes roundedMinutes(), a value for its int field, while the text on screen rounds
    // sessionMinutes() by itself. It is stored first, so result() is set even if there is no
    // surface to close.
    _result = GoalPlanningPreferencesDraft{.activeWeekdays = _edit.weekdays(),
                                           .sessionMinutes = _edit.roundedMinutes(),
                                           .autoRedistribute = _edit.autoRedistribute()};
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(*_result));
}

void GoalPlanningPreferencesSheet::showValues()
{
    const QList<int> order = chipOrder();
    for (qsizetype i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(_edit.isSelected(order[i]));
    _sessionText->setText(u"مدت جلسه پیشنهادی: "_s + minutesText(_edit.sessionMinutes()));
}

} // namespace vevuvi
