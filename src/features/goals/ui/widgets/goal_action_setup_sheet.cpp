/*
 * Builds the sheet's whole content in render(), which empties the column and fills it again from
 * _connections, _scope, _formOpen and the current width. A tap changes one of those fields and
 * queues a render through a zero timer, so the handler returns before its own widget is replaced.
 * An action other than creating a milestone, or a submitted milestone form, ends in finish(),
 * which stores the selection and closes the overlay surface with it. That closing value is what
 * show() waits for.
 */
#include "features/goals/ui/widgets/goal_action_setup_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/goal_progress_presentation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The noun stays the same for every count, so 3 with "کار" gives "۳ کار" and 0 gives "۰ کار".
QString countLabel(qsizetype count, const QString &noun)
{
    return StringX::toPersianDigits(QString::number(count)) + u' ' + noun;
}

// One row of the scope choice. Whether it is selected is fixed at construction, so a new choice
// shows only once render() has built new rows.
class ScopeOption final : public QWidget {
public:
    ScopeOption(const QString &title, const QString &subtitle, bool selected, std::function<void()> onTap,
                QWidget *parent)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setObjectName(u"goal-scope-option"_s);
        setCursor(Qt::PointingHandCursor);
        // A QWidget subclass does not paint a style sheet background without this attribute.
        setAttribute(Qt::WA_StyledBackground, true);
        const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
        // The selector names the object, which keeps the background off the icon and the texts
        // inside. A scheme without a primaryContainer falls back to secondaryContainer.
        setStyleSheet(u"#goal-scope-option { background: %1; border-radius: 12px; }"_s.arg(
            selected ? scheme.primaryContainer.value_or(scheme.secondaryContainer).name() : u"transparent"_s));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(10, 8, 10, 8);
        line->setSpacing(10);
        line->addWidget(
            new AppIconView(selected ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s, 20, this));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new AppText(title, TypeRole::bodyMedium, this));
        auto *sub = new AppText(subtitle, TypeRole::bodySmall, this);
        sub->setMuted(true);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
    }

protected:
    // The tap fires on release of the left button; other buttons do nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// The first render uses the width the widget has before it is laid out. resizeEvent() corrects the
// number of columns once the real width is known.
GoalActionSetupSheet::GoalActionSetupSheet(GoalConnections connections, QWidget *parent)
    : QWidget(parent), _connections(std::move(connections))
{
    setObjectName(u"goal-action-setup-sheet"_s);
    // The column has to exist before render(), which starts by emptying it.
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    render();
}

// The builder lambda is not mutable, so it copies its captured connections into the sheet and
// stays usable after a call. finish() closes the surface with a std::any holding the same type
// that is named as the template argument here, and the two must stay in step.
QCoro::Task<std::optional<GoalActionSetupSelection>> GoalActionSetupSheet::show(QWidget *context,
                                                                                GoalConnections connections)
{
    QCoro::Task<std::optional<GoalActionSetupSelection>> shown = BottomSheetContainer::show<GoalActionSetupSelection>(
        context, u"افزودن به هدف"_s,
        [connections = std::move(connections)]() -> QWidget * { return new GoalActionSetupSheet(connections); });
    co_return co_await std::move(shown);
}

// Expects the id of one of the goal's milestones, or nothing for the goal itself. scope() gives
// the new value at once, while the rows follow on the next turn of the event loop. Passing this to
// the timer drops the call if the sheet is destroyed first.
void GoalActionSetupSheet::selectScope(std::optional<QString> milestoneId)
{
    _scope = std::move(milestoneId);
    QTimer::singleShot(0, this, [this] { render(); });
}

// The enum value is the index, so linkTask (4) finds the fifth button. While the milestone form is
// open the list is empty and the result is null.
AppButton *GoalActionSetupSheet::actionButton(GoalActionSetupAction action) const
{
    const int index = int(action);
    return index < _actionButtons.size() ? _actionButtons[index] : nullptr;
}

// Same lookup as actionButton(), with an empty string while the form is open.
QString GoalActionSetupSheet::actionSubtitle(GoalActionSetupAction action) const
{
    const int index = int(action);
    return index < _subtitles.size() ? _subtitles[index] : QString();
}

// Rebuilds only when the width crosses the limit: 600 to 580 keeps two columns, 580 to 540 queues
// a render. With the form open there is no grid to rearrange, and closing the form renders with
// the width of that moment.
void GoalActionSetupSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Two columns from 560 wide, one below.
    if (!_formOpen && (width() >= 560 ? 2 : 1) != _columns)
        QTimer::singleShot(0, this, [this] { render(); });
}

// The result is stored before closing, so result() holds it whether or not the sheet sits in an
// overlay.
void GoalActionSetupSheet::finish(GoalActionSetupSelection selection)
{
    _result = selection;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(selection));
}

void GoalActionSetupSheet::render()
{
    // takeAt() hands over the layout item but leaves its widget a child of the sheet. The widget
    // is therefore hidden now and deleted later, as one of its handlers may still be running, and
    // the item is deleted here. Only widgets are added straight to _column, so there are no nested
    // layouts to empty.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These point into the widgets just scheduled for deletion, so they are reset before anything
    // new is built.
    _actionButtons.clear();
    _subtitles.clear();
    _form = nullptr;
    const Goal &goal = _connections.goal;
    // The form replaces everything else in the sheet. The scope is kept, so the finished selection
    // still carries the milestone chosen before, and leaving the form returns to the same choice.
    if (_formOpen) {
        _form = new goal_milestone::GoalCreateMilestoneForm(
            goal.targetDate(),
            [this](goal_milestone::GoalMilestoneDraft draft) {
                finish({GoalActionSetupAction::createMilestone, _scope, std::move(draft)});
            },
            [this] {
                _formOpen = false;
                QTimer::singleShot(0, this, [this] { render(); });
            },
            this);
        _column->addWidget(_form);
        return;
    }
    // The stored value is read as ARGB: 0xFF336699 becomes an opaque colour with red 0x33. The
    // cast keeps the bits if the number is held as a negative int.
    const QColor colour = QColor::fromRgba(quint32(goal.colorValue()));
    auto *header = new QWidget(this);
    header->setObjectName(u"goal-setup-header"_s);
    header->setAttribute(Qt::WA_StyledBackground, true);
    QColor tint = colour;
    tint.setAlphaF(0.10);
    // HexArgb keeps the alpha in the colour's name; the default format would drop it and paint the
    // tint opaque.
    header->setStyleSheet(
        u"#goal-setup-header { background: %1; border-radius: 14px; }"_s.arg(tint.name(QColor::HexArgb)));
    auto *headLine = new QHBoxLayout(header);
    headLine->setContentsMargins(12, 10, 12, 10);
    auto *icon = new AppIconView(PersistedMaterialIcon::resolve(goal.iconCodePoint()).iconName(), 24, header);
    icon->setColor(colour);
    headLine->addWidget(icon);
    auto *headTexts = new QVBoxLayout;
    headTexts->addWidget(new AppText(goal.title(), TypeRole::titleSmall, header));
    auto *hint =
        new AppText(u"یک کار یا عادت بساز، یا یکی از موارد قبلی را به این هدف متصل کن."_s, TypeRole::bodySmall, header);
    hint->setMuted(true);
    hint->setWordWrap(true);
    headTexts->addWidget(hint);
    headLine->addLayout(headTexts, 1);
    _column->addWidget(header);

    _column->addWidget(new AppText(u"این اقدام برای کدام بخش است؟"_s, TypeRole::titleSmall, this));
    // Matches the scope exactly, so an item under a milestone is not counted in the goal's own
    // row. With two direct tasks and one under a milestone, the rows show ۲ and ۱.
    const auto summary = [this](const std::optional<QString> &milestoneId) {
        const auto tasks = std::count_if(_connections.linkedTasks.cbegin(), _connections.linkedTasks.cend(),
                                         [&](const Task &t) { return t.milestoneId() == milestoneId; });
        const auto habits = std::count_if(_connections.linkedHabits.cbegin(), _connections.linkedHabits.cend(),
                                          [&](const Habit &h) { return h.milestoneId() == milestoneId; });
        return countLabel(tasks, u"کار"_s) + u" · "_s + countLabel(habits, u"عادت"_s);
    };
    _column->addWidget(new ScopeOption(
        u"مستقیم زیر هدف"_s, summary(std::nullopt), !_scope, [this] { selectScope(std::nullopt); }, this));
    // The loop builds the rows and also picks up the chosen milestone's title for the heading
    // below them.
    QString scopeTitle;
    for (const Milestone &milestone : goal.milestones()) {
        const QString id = milestone.id();
        if (_scope == id)
            scopeTitle = milestone.title();
        _column->addWidget(new ScopeOption(
            milestone.title(), summary(id), _scope == id, [this, id] { selectScope(id); }, this));
    }
    _column->addWidget(new AppText(_scope ? u"افزودن به قدم «"_s + scopeTitle + u"»"_s
                                          : u"چه چیزی می‌خواهی اضافه کنی؟"_s,
                                   TypeRole::titleSmall, this));

    // The wording and icon of the progress action depend on the goal, so they come from here and
    // not from fixed texts.
    const GoalProgressPresentation presentation(goal);
    const qsizetype tasks = _connections.availableTasks.size();
    const qsizetype habits = _connections.availableHabits.size();
    // The rows must stay in the order of GoalActionSetupAction, because the buttons and subtitles
    // are later looked up by enum value. The two link actions are enabled only when something is
    // available to link, and their subtitle says so when nothing is.
    const struct {
        GoalActionSetupAction action;
        QString title;
        QString subtitle;
        QString icon;
        bool enabled;
    } actions[] = {
        {GoalActionSetupAction::createTask, u"ساخت کار جدید"_s, u"یک کار اجرایی و قابل انجام تعریف کن"_s,
         u"add_task_rounded"_s, true},
        {GoalActionSetupAction::createHabit, u"ساخت عادت جدید"_s, u"یک رفتار تکرارشونده پشتیبان بساز"_s,
         u"repeat_rounded"_s, true},
        {GoalActionSetupAction::createMilestone, u"ساخت قدم جدید"_s,
         u"مسیر کلی هدف را به بخش‌های کوچک‌تر تقسیم کن"_s,
         u"account_tree_rounded"_s, true},
        {GoalActionSetupAction::recordProgress, presentation.primaryProgressActionLabel(),
         presentation.progressSourceDescription(), presentation.primaryProgressActionIcon(), true},
        {GoalActionSetupAction::linkTask, u"اتصال کار موجود"_s,
         tasks > 0 ? countLabel(tasks, u"کار"_s) + u" برای اتصال یا انتقال"_s
                   : u"کار دیگری برای اتصال یا انتقال وجود ندارد"_s,
         u"link_rounded"_s, tasks > 0},
        {GoalActionSetupAction::linkHabit, u"اتصال عادت موجود"_s,
         habits > 0 ? countLabel(habits, u"عادت"_s) + u" برای اتصال یا انتقال"_s
                    : u"عادت دیگری برای اتصال یا انتقال وجود ندارد"_s,
         u"link_rounded"_s, habits > 0},
    };
    auto *grid = new QWidget(this);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(10);
    const int columns = width() >= 560 ? 2 : 1;
    // Remembered so that resizeEvent() can tell whether a new width needs another layout.
    _columns = columns;
    for (int c = 0; c < columns; ++c)
        gridLayout->setColumnStretch(c, 1);
    // The bound must equal the number of rows in the table above.
    for (int i = 0; i < 6; ++i) {
        const auto &entry = actions[i];
        auto *button = new AppButton(AppButtonVariant::secondary, entry.title, {}, grid);
        button->setIconName(entry.icon);
        button->setToolTip(entry.subtitle);
        // A disabled entry gets no action but is still added, so the indexes of the later ones
        // hold.
        if (entry.enabled) {
            const GoalActionSetupAction action = entry.action;
            button->setAction([this, action] {
                // Creating a milestone continues inside the sheet. The other actions close it
                // without a draft and leave the work to whoever awaited show().
                if (action == GoalActionSetupAction::createMilestone) {
                    _formOpen = true;
                    QTimer::singleShot(0, this, [this] { render(); });
                    return;
                }
                finish({action, _scope, std::nullopt});
            });
        }
        auto *cell = new QWidget(grid);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(2);
        cellColumn->addWidget(button);
        auto *subtitle = new AppText(entry.subtitle, TypeRole::bodySmall, cell);
        subtitle->setMuted(true);
        subtitle->setWordWrap(true);
        subtitle->setMaxLines(2);
        cellColumn->addWidget(subtitle);
        // With two columns entry 3 lands in row 1, column 1; with one column it lands in row 3,
        // column 0.
        gridLayout->addWidget(cell, i / columns, i % columns);
        _actionButtons << button;
        _subtitles << entry.subtitle;
    }
    _column->addWidget(grid);
}

} // namespace vevuvi
