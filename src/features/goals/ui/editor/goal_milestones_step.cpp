/*
 * Lets the user manage a goal's milestones: a step page that lists them with their weights, and a
 * sheet that creates or edits one. The page keeps no milestones of its own; render() rebuilds the
 * tiles from the list it is given, and changes leave through the action callbacks. Opening the
 * sheet and confirming a deletion are coroutines that wait for the user and then report the
 * outcome. The sheet validates its fields in submit() and closes its overlay with the finished
 * draft, which is what the waiting page receives.
 */
#include "features/goals/ui/editor/goal_milestones_step.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/app_reorderable_list.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/goals/presentation/editor/goal_editor_input_filters.h"
#include "features/goals/ui/editor/goal_editor_steps.h"
#include "features/goals/ui/editor/goal_editor_views.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using goal_editor::GoalMilestoneDraft;
using namespace goal_editor;

namespace {

// Whole weights drop their decimals: 30.0 becomes 30, while 33.333 becomes 33.3 with one decimal
// and 33.33 with two. The digits are then turned into Persian ones.
QString weightText(double weight, int decimals)
{
    // An infinite value equals its own truncation, so without the finite check it would reach the
    // integer cast, which is undefined for it.
    if (std::isfinite(weight) && weight == std::trunc(weight))
        return StringX::toPersianDigits(QString::number(qint64(weight)));
    return StringX::toPersianNumberText(QString::number(weight, 'f', decimals));
}

// `skipped` shares the trailing return, so a status without a case of its own would read as
// skipped.
QString statusLabel(MilestoneStatus status)
{
    switch (status) {
    case MilestoneStatus::notStarted:
        return u"شروع‌نشده"_s;
    case MilestoneStatus::inProgress:
        return u"در حال انجام"_s;
    case MilestoneStatus::completed:
        return u"تکمیل‌شده"_s;
    case MilestoneStatus::paused:
        return u"متوقف‌شده"_s;
    case MilestoneStatus::skipped:
        break;
    }
    return u"ردشده"_s;
}

QWidget *miniLabel(const QString &icon, const QString &label)
{
    auto *chip = new QWidget;
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    row->addWidget(new AppIconView(icon, 14));
    row->addWidget(text(label, TypeRole::labelSmall, nullptr, true));
    return chip;
}

} // namespace

// One decimal for the tiles and the total, where the text is just read.
QString goalMilestoneWeightText(double weight)
{
    return weightText(weight, 1);
}

// Two decimals for the field, because submit() parses this text back into the weight.
QString goalMilestoneSheetWeightText(double weight)
{
    return weightText(weight, 2);
}

// `item` decides the mode: with a draft the fields start from it, without one they start empty and
// `suggestedWeight` fills the weight. The suggestion is ignored when there is an item.
GoalMilestoneEditorSheet::GoalMilestoneEditorSheet(std::optional<GoalMilestoneDraft> item, double suggestedWeight,
                                                   QWidget *parent)
    : QWidget(parent), _item(std::move(item))
{
    // The sheet around it carries the title.
    QVBoxLayout *layout = column(this, 12);
    _title = new AppTextField(_item ? _item->title : QString());
    _title->setLabel(u"عنوان مرحله"_s);
    _title->setHint(u"مثلاً مطالعه اولیه منابع"_s);
    _title->setPrefixIcon(u"flag_outlined"_s);
    _title->setMaxLength(100);
    layout->addWidget(_title);
    _description = new AppTextField(_item ? _item->description : QString());
    _description->setLabel(u"توضیح (اختیاری)"_s);
    _description->setPrefixIcon(u"note_alt_rounded"_s);
    _description->setMaxLength(300);
    layout->addWidget(_description);
    _weight = new AppTextField(goalMilestoneSheetWeightText(_item ? _item->weight : suggestedWeight));
    _weight->setLabel(u"وزن مرحله (درصد)"_s);
    _weight->setHint(u"مثلاً ۳۰"_s);
    _weight->setSupportingText(u"عددی بین ۰ تا ۱۰۰"_s);
    _weight->setPrefixIcon(u"pie_chart_rounded"_s);
    // The empty second callback is intended: the handler filters what is typed, and the value
    // itself is read from the field on submit.
    _weight->setOnChanged(filtered(_weight->lineEdit(), goalWeightInput, {}));
    layout->addWidget(_weight);
    // Set before the dropdown is built, since it is passed in as the initial choice. Afterwards
    // the dropdown's callback keeps it current for submit().
    _status = _item ? _item->status : MilestoneStatus::notStarted;
    auto *status = new AppDropdown<MilestoneStatus>(
        {MilestoneStatus::notStarted, MilestoneStatus::inProgress, MilestoneStatus::completed, MilestoneStatus::paused,
         MilestoneStatus::skipped},
        [](const MilestoneStatus &s) { return statusLabel(s); }, _status,
        [this](const MilestoneStatus &s) { _status = s; });
    status->setLabel(u"وضعیت مرحله"_s);
    status->setPrefixIcon(u"timer_rounded"_s);
    layout->addWidget(status);
    _start = new DateTimePicker(DateTimePickerMode::date);
    _start->setLabel(u"تاریخ شروع"_s);
    _start->setAllowClear(true);
    _target = new DateTimePicker(DateTimePickerMode::date);
    _target->setLabel(u"مهلت مرحله"_s);
    _target->setAllowClear(true);
    if (_item) {
        _start->setValue(_item->startDate);
        _target->setValue(_item->targetDate);
        // An existing start date limits the deadline from the moment the sheet opens, as a later
        // change of the start does through the callback below.
        _target->setFirstDate(_item->startDate);
    }
    // The choice is stored back into the picker because submit() reads value(). The deadline's
    // earliest date follows the start, including the empty value when the start is cleared.
    _start->setOnChanged([this](std::optional<DateTime> d) {
        _start->setValue(d);
        _target->setFirstDate(d);
    });
    _target->setOnChanged([this](std::optional<DateTime> d) { _target->setValue(d); });
    auto *dates = new GoalEditorGrid(560);
    dates->addWidget(_start);
    dates->addWidget(_target);
    layout->addWidget(dates);
    _error = text(QString(), TypeRole::bodyMedium);
    _error->setColor(AppTheme::of(this).colorScheme.error);
    // Stays hidden until submit() refuses something.
    _error->hide();
    layout->addWidget(_error);
    _submit = new AppButton(AppButtonVariant::primary, _item ? u"ذخیره تغییرات"_s : u"افزودن مرحله"_s);
    _submit->setIconName(u"check_rounded"_s);
    // A refused draft comes back empty and the sheet stays open with its message. An accepted one
    // is handed to the surface, which ends the wait in open(). The time is taken at the click, so
    // it can serve as the completion time.
    _submit->setAction([this] {
        if (std::optional<GoalMilestoneDraft> draft = submit(DateTime::now())) {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(*draft);
        }
    });
    layout->addWidget(_submit);
    // Focus is requested from the event loop, after the sheet has been built and handed over. The
    // line edit is the timer's context, so nothing runs if it is destroyed first.
    if (!_item)
        QTimer::singleShot(0, _title->lineEdit(), [edit = _title->lineEdit()] { edit->setFocus(); });
}

// Checks title, weight and dates in that order and shows the first problem. The draft is put
// together after the checks have passed, so a refusal changes nothing but the error text.
std::optional<GoalMilestoneDraft> GoalMilestoneEditorSheet::submit(const DateTime &now)
{
    // Returning nullopt from here lets each check refuse in one statement, since it converts to
    // the empty optional draft.
    const auto refuse = [this](const QString &message) {
        _error->setText(message);
        _error->show();
        return std::nullopt;
    };
    // Trimming comes before the check, so a title of spaces counts as empty.
    const QString title = _title->text().trimmed();
    if (title.isEmpty())
        return refuse(u"عنوان مرحله را وارد کن."_s);
    const std::optional<double> weight = GoalEditorState::_parseDouble(_weight->text());
    // Text that does not parse gives the same message as a number out of range. Both ends are
    // allowed, so 0 and 100 pass.
    if (!weight || *weight < 0.0 || *weight > 100.0)
        return refuse(u"وزن مرحله باید بین ۰ تا ۱۰۰ باشد."_s);
    const std::optional<DateTime> start = _start->value();
    const std::optional<DateTime> target = _target->value();
    // The dates are compared just when both are set, and a deadline equal to the start is
    // accepted. This check does not rely on the picker's earliest date.
    if (start && target && target->isBefore(*start))
        return refuse(u"مهلت مرحله نمی‌تواند قبل از شروع باشد."_s);
    GoalMilestoneDraft draft;
    // A new milestone leaves with an empty id and order 0; an edited one keeps both, so the
    // receiver can match it.
    draft.id = _item ? _item->id : QString();
    draft.title = title;
    draft.description = _description->text().trimmed();
    draft.order = _item ? _item->order : 0;
    draft.startDate = start;
    draft.targetDate = target;
    draft.status = _status;
    draft.weight = *weight;
    // Progress follows the status. Completed means 1.0, and reopening a completed milestone starts
    // again at 0. Otherwise the old progress stays but is capped at 0.999, so an unfinished
    // milestone cannot carry full progress: 0.4 stays 0.4 and 1.0 becomes 0.999.
    const bool wasCompleted = _item && _item->status == MilestoneStatus::completed;
    if (_status == MilestoneStatus::completed)
        draft.progress = 1.0;
    else if (wasCompleted)
        draft.progress = 0.0;
    else
        draft.progress = std::clamp(_item ? _item->progress : 0.0, 0.0, 0.999);
    // Saving a milestone that was already completed keeps its first completion time; `now` is used
    // when there is none yet.
    if (_status == MilestoneStatus::completed)
        draft.completedAt = _item && _item->completedAt ? _item->completedAt : std::optional<DateTime>(now);
    // The sheet has no field for the linked tasks, so they are carried over here, or an edit would
    // drop them.
    draft.linkedTaskIds = _item ? _item->linkedTaskIds : QStringList();
    return draft;
}

// The arguments are taken by value because they must outlive the wait. The result is empty when
// the sheet ends without a draft.
QCoro::Task<std::optional<GoalMilestoneDraft>>
GoalMilestoneEditorSheet::open(QWidget *context, std::optional<GoalMilestoneDraft> item, double suggestedWeight)
{
    const QString title = item ? u"ویرایش مرحله"_s : u"مرحله جدید"_s;
    // The builder captures copies, so it does not depend on when the container calls it. The
    // widget is made without a parent and left to the container to place.
    std::function<QWidget *()> builder = [item, suggestedWeight] {
        return new GoalMilestoneEditorSheet(item, suggestedWeight);
    };
    const std::optional<GoalMilestoneDraft> result =
        co_await BottomSheetContainer::show<GoalMilestoneDraft>(context, title, std::move(builder));
    co_return result;
}

// Builds the fixed frame once; the texts, the visibility and the tiles come from render(). The
// page calls its actions without checking them, so the ones it uses must be set.
GoalMilestonesStep::GoalMilestonesStep(Actions actions, QWidget *parent) : QWidget(parent), _actions(std::move(actions))
{
    QVBoxLayout *layout = column(this, 12);
    auto *intro = new QWidget;
    QVBoxLayout *introColumn = column(intro, 4);
    introColumn->addWidget(
        text(u"مسیر هدف را به مرحله‌های روشن تقسیم کن"_s, TypeRole::titleSmall));
    introColumn->addWidget(text(
        u"وزن هر مرحله سهم آن از پیشرفت کل است و مجموع وزن‌ها باید ۱۰۰٪ باشد."_s,
        TypeRole::bodySmall, nullptr, true));
    layout->addWidget(card(intro));
    auto *summaryRow = new QHBoxLayout;
    _summary = text(QString(), TypeRole::titleSmall);
    summaryRow->addWidget(_summary, 1);
    _distribute =
        new AppButton(AppButtonVariant::secondary, u"وزن مساوی"_s, [this] { _actions.onDistributeEqually(); });
    _distribute->setFullWidth(false);
    summaryRow->addWidget(_distribute);
    layout->addLayout(summaryRow);
    auto *emptyContent = new QWidget;
    QVBoxLayout *emptyColumn = column(emptyContent, 8);
    AppText *emptyTitle = text(u"هنوز مرحله‌ای تعریف نشده است"_s, TypeRole::titleSmall);
    emptyTitle->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyTitle);
    AppText *emptyText =
        text(u"اولین ایستگاه قابل‌اندازه‌گیری مسیرت را اضافه کن."_s,
             TypeRole::bodySmall, nullptr, true);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyText);
    // Same call as the add button at the bottom. The click handler cannot wait for a coroutine, so
    // the task is handed to spawnReported().
    auto *first = new AppButton(AppButtonVariant::primary, u"ساخت اولین مرحله"_s,
                                [this] { spawnReported(openEditor(std::nullopt)); });
    first->setIconName(u"add_rounded"_s);
    first->setFullWidth(false);
    emptyColumn->addWidget(first, 0, Qt::AlignHCenter);
    _empty = card(emptyContent, true);
    layout->addWidget(_empty);
    _list = new AppReorderableList;
    _list->setSpacing(10);
    // The second number is a gap between tiles, not a tile index; dropTile() deals with the
    // difference.
    _list->setOnReorder([this](int from, int gap) { dropTile(from, gap); });
    layout->addWidget(_list);
    auto *add = new AppButton(AppButtonVariant::secondary, u"افزودن مرحله جدید"_s,
                              [this] { spawnReported(openEditor(std::nullopt)); });
    add->setIconName(u"add_rounded"_s);
    layout->addWidget(add);
}

// Offers what is left to reach 100, based on the last rendered total: 70 suggests 30. A total of
// 120 would give -20, which the clamp turns into 0.
double GoalMilestonesStep::suggestedWeight() const
{
    return std::clamp(100.0 - _total, 0.0, 100.0);
}

// Throws the old tiles away and builds new ones, so pointers to tiles from before a call must not
// be kept.
void GoalMilestonesStep::render(const QList<GoalMilestoneDraft> &milestones, double totalWeight)
{
    _total = totalWeight;
    // Sums of fractions rarely hit 100 exactly. Three weights of 33.333 total 99.999 and count as
    // balanced, while 99.9 does not.
    _balanced = std::fabs(totalWeight - 100.0) <= 0.01;
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    _summary->setText(u"مجموع وزن‌ها: "_s + goalMilestoneWeightText(totalWeight) + u"٪"_s);
    _summary->setColor(_balanced ? colors.primary : colors.tertiary);
    // With no milestones there is nothing to share the weight among, and the empty card takes the
    // place of the tiles.
    _distribute->setVisible(!milestones.isEmpty());
    _empty->setVisible(milestones.isEmpty());
    _list->clear();
    // Both lists run parallel to the tiles, so they are emptied together with the list and
    // refilled in the same order.
    _tiles.clear();
    _tileWeights.clear();
    for (int index = 0; index < milestones.size(); ++index) {
        // A copy, because the button callbacks below capture it and run long after the caller's
        // list may have changed.
        const GoalMilestoneDraft milestone = milestones[index];
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        // The handle has to come from the list itself, which is what ties dragging it to
        // reordering.
        row->addWidget(_list->makeHandle(u"جابه‌جایی مرحله"_s));
        // The number shown is the position in the given list, counted from 1, not the draft's
        // `order`.
        AppText *number = text(StringX::toPersianDigits(QString::number(index + 1)), TypeRole::labelLarge);
        number->setFixedWidth(24);
        number->setAlignment(Qt::AlignCenter);
        row->addWidget(number);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(text(milestone.title, TypeRole::titleSmall));
        // A description of spaces would otherwise add a blank line to the tile.
        if (!milestone.description.trimmed().isEmpty()) {
            AppText *description = text(milestone.description, TypeRole::bodySmall, nullptr, true);
            description->setMaxLines(2);
            texts->addWidget(description);
        }
        auto *chips = new WrappingRow(6);
        chips->setPackedAtStart(true);
        const QString weight = goalMilestoneWeightText(milestone.weight) + u"٪"_s;
        _tileWeights.append(weight);
        chips->addWidget(miniLabel(u"pie_chart_rounded"_s, weight));
        chips->addWidget(miniLabel(u"timer_rounded"_s, statusLabel(milestone.status)));
        if (milestone.targetDate)
            chips->addWidget(miniLabel(u"event_note_rounded"_s,
                                       DateFormatter::format(*milestone.targetDate, AppDateFormatStyle::compact)));
        texts->addWidget(chips);
        row->addLayout(texts, 1);
        row->addWidget(new AppIconButton(u"edit_rounded"_s, u"ویرایش مرحله"_s,
                                         [this, milestone] { spawnReported(openEditor(milestone)); }));
        row->addWidget(new AppIconButton(u"delete_outline_rounded"_s, u"حذف مرحله"_s,
                                         [this, milestone] { spawnReported(confirmDelete(milestone)); }));
        QWidget *tile = card(content);
        _list->addItem(tile);
        _tiles.append(tile);
    }
}

// Gap `n` lies before tile `n`, so a tile dropped into the gap on either side of it stays where it
// is. For tile 1, gaps 1 and 2 change nothing, while gap 3 moves it behind tile 2. The gap is
// passed on as it is, so the receiver must not read it as the final index.
void GoalMilestonesStep::dropTile(int from, int to)
{
    if (to == from || to == from + 1)
        return;
    _actions.onReorder(from, to);
}

// Serves both adding and editing; the presence of `item` picks the action at the end. The
// parameter is a copy held by the coroutine, so a render() that replaces the tiles during the wait
// does not affect it.
QCoro::Task<void> GoalMilestonesStep::openEditor(std::optional<GoalMilestoneDraft> item)
{
    // The page can be destroyed while the sheet is open. The guarded pointer turns null then, and
    // it has to be tested before `_actions` is touched.
    QPointer<GoalMilestonesStep> self(this);
    const double suggested = item ? item->weight : suggestedWeight();
    const bool editing = item.has_value();
    QCoro::Task<std::optional<GoalMilestoneDraft>> opened = GoalMilestoneEditorSheet::open(this, item, suggested);
    const std::optional<GoalMilestoneDraft> draft = co_await std::move(opened);
    if (!self || !draft)
        co_return;
    if (editing)
        _actions.onUpdate(*draft);
    else
        _actions.onAdd(*draft);
}

// Takes the item by value, since its id is needed after the wait, when the tile whose button
// started this may be gone.
QCoro::Task<void> GoalMilestonesStep::confirmDelete(GoalMilestoneDraft item)
{
    QPointer<GoalMilestonesStep> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف مرحله؟"_s, u"مرحله «"_s + item.title + u"» از این هدف حذف می‌شود."_s, u"حذف"_s,
        u"انصراف"_s);
    const bool yes = co_await std::move(asked);
    // The pointer is tested first for the same reason as in openEditor(); a refusal or a vanished
    // page ends without a call.
    if (self && yes)
        _actions.onRemove(item.id);
}

} // namespace vevuvi
