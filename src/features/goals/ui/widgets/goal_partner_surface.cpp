/*
 * Shows the goals a user shares with a partner and the sheets that create, edit, delete and
 * advance them. The surface listens to a GoalPartnerCubit and rebuilds its whole body on a state
 * or scope change; loading, failure, missing partnership and pause are settled first, and only
 * then does the scope pick shared goals, the partner's goals or nothing. Cards and sheets do not
 * change goals themselves: they call the cubit, whose new state comes back to the surface. Since
 * that may delete a card during an awaited dialog or call, coroutines keep copies of what they
 * need and check a QPointer before using the widget again.
 */
#include "features/goals/ui/widgets/goal_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Loading and saving both block changes: the surface and its sheets withhold their actions while
// either is under way.
bool busyStatus(GoalPartnerStatus status)
{
    return status == GoalPartnerStatus::loading || status == GoalPartnerStatus::saving;
}

// A missing cubit counts as not busy, so code that needs one has to test for it separately, as the
// editor's refresh() does for its save button.
bool cubitBusy(const std::shared_ptr<GoalPartnerCubit> &cubit)
{
    return cubit && busyStatus(cubit->state().status);
}

QString persianPercent(int value)
{
    return StringX::persianNumber(value) + u"٪"_s;
}

// Without bold or strike the label keeps the plain look of its role. Otherwise the role's style is
// taken from the parent's theme and overridden; its colour is cleared so that the override carries
// no fixed colour.
AppText *styled(const QString &text, TypeRole role, QWidget *parent, bool bold = false, bool strike = false)
{
    auto *label = new AppText(text, role, parent);
    if (bold || strike) {
        AppTextStyle style = AppTheme::of(parent).textTheme.style(role);
        style.color.reset();
        if (bold)
            style.weight = 700;
        style.strikeOut = strike;
        label->setTextStyle(style);
    }
    return label;
}

// A rounded bar filled from the start edge.
class ProgressBar final : public QWidget {
public:
    // The value is a fraction, not a percentage, and is clamped to 0..1 so that the painted fill
    // cannot exceed the track. The "progress" property exposes the clamped number.
    ProgressBar(double value, int thickness, QWidget *parent = nullptr)
        : QWidget(parent), _value(std::clamp(value, 0.0, 1.0))
    {
        setObjectName(u"goal-partner-progress"_s);
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setProperty("progress", _value);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor color = schemeOf(this).primary;
        QColor track = color;
        track.setAlphaF(0.16);
        // Half the height as radius makes the ends fully round: a bar 8 pixels thick gets a radius
        // of 4.
        const double r = height() / 2.0;
        painter.setBrush(track);
        painter.drawRoundedRect(rect(), r, r);
        // At zero only the track is drawn.
        if (_value <= 0)
            return;
        QRectF fill = rect();
        fill.setWidth(width() * _value);
        // For a width of 200 and a value of 0.25 the fill is 50 wide. Left to right it covers 0 to
        // 50; right to left its right edge moves to 200 and it covers 150 to 200.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(width());
        painter.setBrush(color);
        painter.drawRoundedRect(fill, r, r);
    }

private:
    double _value;
};

// An icon on a rounded tile of the primary container tone.
QWidget *flagTile(QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setObjectName(u"shared-goal-tile"_s);
    tile->setFixedSize(40, 40);
    tile->setAttribute(Qt::WA_StyledBackground, true);
    // Selecting by object name keeps the tile's background and rounding off the icon inside it.
    tile->setStyleSheet(
        u"#shared-goal-tile { background: %1; border-radius: 12px; }"_s.arg(primaryContainerColor(parent).name()));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(u"flag_rounded"_s, 22, tile);
    icon->setColor(schemeOf(parent).onPrimaryContainer);
    row->addWidget(icon, 0, Qt::AlignCenter);
    return tile;
}

// Goals without an update time sort after those with one.
qint64 sortKey(const PartnerSharedGoal &goal)
{
    // Compared in microseconds since the epoch, so a larger key means a more recent update.
    return goal.updatedAt ? goal.updatedAt->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

// --- shared goal card -------------------------------------------------------------------------

GoalSharedGoalCard::GoalSharedGoalCard(std::shared_ptr<GoalPartnerCubit> cubit, PartnerSharedGoal goal, bool busy,
                                       std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _goal(std::move(goal)), _clock(std::move(clock))
{
    // The card shows a copy of the goal and does not listen to the cubit. It becomes current again
    // only when the surface replaces it after a state change.
    setObjectName(u"shared-goal-"_s + _goal.id);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Starts without a parent and is handed to the AppCard at the end of the constructor.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(flagTile(body), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    // A completed goal has its title struck through.
    _title = styled(_goal.title, TypeRole::titleSmall, body, true, _goal.completed);
    _title->setObjectName(u"shared-goal-title"_s);
    titles->addWidget(_title);
    const QString description = _goal.description.trimmed();
    // A description of blanks alone counts as none, and no label is made for it.
    if (!description.isEmpty()) {
        _description = new AppText(description, TypeRole::bodySmall, body);
        _description->setMuted(true);
        _description->setMaxLines(2);
        titles->addWidget(_description);
    }
    head->addLayout(titles, 1);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"مدیریت هدف مشترک"_s, {}, body);
    menuButton->setObjectName(u"shared-goal-menu"_s);
    _menuButton = menuButton;
    _menu = new QMenu(menuButton);
    // The menu entries and the progress button capture this guarded pointer, not the raw one, so
    // an action that fires after the card is gone does nothing.
    const QPointer<GoalSharedGoalCard> self(this);
    _menu->addAction(AppIcons::icon(u"edit_rounded"_s, schemeOf(body).onSurface), u"ویرایش"_s, this, [self] {
        if (self)
            spawnReported(self->edit());
    });
    _menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(body).onSurface), u"حذف"_s, this, [self] {
        if (self)
            spawnReported(self->confirmDelete());
    });
    // The popup position is the button's lower left corner in screen coordinates, so the menu
    // opens directly below it.
    menuButton->setOnTap(
        [menuButton, menu = _menu] { menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    // Edit and delete are reachable only through this button, so disabling it blocks both while
    // the cubit is busy.
    menuButton->setEnabled(!busy);
    head->addWidget(menuButton, 0, Qt::AlignTop);
    column->addLayout(head);

    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(10);
    // Limits what is shown to 0..100: a stored 130 reads as 100 percent with a full bar. The label
    // uses the percentage, the bar the same number divided by 100.
    const int progress = std::clamp(_goal.progress, 0, 100);
    progressRow->addWidget(new ProgressBar(progress / 100.0, 8, body), 1, Qt::AlignVCenter);
    _percent = styled(persianPercent(progress), TypeRole::labelLarge, body, true);
    _percent->setObjectName(u"shared-goal-percent"_s);
    progressRow->addWidget(_percent);
    column->addLayout(progressRow);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    // The due time is converted to local time before formatting, so the day shown is the user's.
    // Without a due date the stretch below still pushes the button to the end of the row.
    if (_goal.dueAt) {
        _due = new AppText(u"موعد "_s + DateFormatter::format(_goal.dueAt->toLocal(), AppDateFormatStyle::compact),
                           TypeRole::bodySmall, body);
        _due->setMuted(true);
        bottom->addWidget(_due);
    }
    bottom->addStretch(1);
    _progressButton = new AppButton(AppButtonVariant::secondary, u"ثبت پیشرفت"_s,
                                    busy ? std::function<void()>() : std::function<void()>([self] {
                                        if (self)
                                            spawnReported(self->showProgressSheet());
                                    }),
                                    body);
    _progressButton->setIconName(u"insights_rounded"_s);
    _progressButton->setFullWidth(false);
    bottom->addWidget(_progressButton);
    column->addLayout(bottom);

    auto *card = new AppCard(body, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    outer->addWidget(card);
}

// Not a coroutine itself: it passes on the editor's task, which has its own copies of the cubit,
// the goal and the clock, so the wait for the sheet does not depend on this card.
QCoro::Task<void> GoalSharedGoalCard::edit()
{
    return GoalPartnerSurface::showEditSharedGoal(this, _cubit, _goal, _clock);
}

QCoro::Task<void> GoalSharedGoalCard::confirmDelete()
{
    // Guard and copies are taken before the dialog opens, because a state change during the wait
    // makes the surface rebuild and delete this card.
    QPointer<GoalSharedGoalCard> self(this);
    const std::shared_ptr<GoalPartnerCubit> cubit = _cubit;
    const PartnerSharedGoal goal = _goal;
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف هدف مشترک؟"_s, u"«"_s + goal.title + u"» برای تو و همراهت حذف می‌شود."_s,
        u"حذف"_s, u"انصراف"_s, true, ConfirmationTone::destructive);
    const bool confirmed = co_await std::move(asked);
    // Nothing is deleted if the user declined, if the card was replaced in the meantime, or if the
    // cubit has been closed.
    if (!confirmed || !self || !cubit || cubit->isClosed())
        co_return;
    // From here on only locals of the coroutine are used: the state changes caused by the deletion
    // may remove this card before the call returns.
    QCoro::Task<std::optional<QString>> deleting = cubit->deleteSharedGoal(goal);
    const std::optional<QString> error = co_await std::move(deleting);
    Q_UNUSED(error); // the page shows the outcome from the state
}

QCoro::Task<void> GoalSharedGoalCard::showProgressSheet()
{
    const std::shared_ptr<GoalPartnerCubit> cubit = _cubit;
    const PartnerSharedGoal goal = _goal;
    // The sheet gets copies and works on the goal as it was when opened, so it does not need the
    // card to stay alive.
    std::function<QWidget *()> builder = [cubit, goal] { return new GoalSharedProgressSheet(cubit, goal); };
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(this, u"پیشرفت «"_s + goal.title + u"»"_s, builder);
    co_await std::move(shown);
}

// --- partner goal card ------------------------------------------------------------------------

GoalPartnerGoalCard::GoalPartnerGoalCard(PartnerShareItem item, QWidget *parent)
    : QWidget(parent), _item(std::move(item))
{
    // Has neither cubit nor buttons: a goal received from the partner can be viewed here but not
    // changed.
    setObjectName(u"partner-goal-"_s + _item.recordId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *icon = new AppIconView(u"flag_rounded"_s, 22, body);
    icon->setColor(schemeOf(body).primary);
    head->addWidget(icon, 0, Qt::AlignVCenter);
    head->addWidget(styled(_item.title(), TypeRole::titleSmall, body, true), 1);
    // The partner may not have shared any progress. Then neither the percentage nor the bar is
    // made, which keeps "unknown" distinct from 0 percent.
    const std::optional<int> progress = GoalPartnerSurface::projectionProgress(_item.projection);
    if (progress) {
        _percent = styled(persianPercent(*progress), TypeRole::labelLarge, body, true);
        _percent->setObjectName(u"partner-goal-percent"_s);
        head->addWidget(_percent);
    }
    column->addLayout(head);
    if (progress)
        column->addWidget(new ProgressBar(*progress / 100.0, 6, body));
    _footer = new AppText(u"فقط برای مشاهده • "_s
                              + DateFormatter::format(_item.updatedAt.toLocal(), AppDateFormatStyle::compact),
                          TypeRole::bodySmall, body);
    _footer->setMuted(true);
    column->addWidget(_footer);
    auto *card = new AppCard(body, this);
    card->setPadding(14);
    outer->addWidget(card);
}

// --- surface ----------------------------------------------------------------------------------

GoalPartnerSurface::GoalPartnerSurface(std::shared_ptr<GoalPartnerCubit> cubit, GoalOwnershipScope scope,
                                       std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _scope(scope),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _column(new QVBoxLayout(this))
{
    // A caller may pass no clock, in which case the system clock is used; the editor needs one to
    // set the range of its date picker.
    setObjectName(u"goal-partner-surface"_s);
    _column->setContentsMargins(0, 0, 0, 0);
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The signal reports later changes only, so the state that already exists has to be drawn
    // here.
    render();
}

void GoalPartnerSurface::setScope(GoalOwnershipScope scope)
{
    // An unchanged scope returns early, which spares a rebuild that would replace the cards and
    // buttons in use.
    if (scope == _scope)
        return;
    _scope = scope;
    render();
}

QList<PartnerSharedGoal> GoalPartnerSurface::sortedShared(QList<PartnerSharedGoal> goals)
{
    // Open goals come before completed ones, and within each group the latest update comes first.
    // Open goals updated at 5 and 9 and a completed one at 20 end up as 9, 5, 20. The sort is
    // stable, so goals with equal keys, such as several without an update time, keep their
    // incoming order.
    std::stable_sort(goals.begin(), goals.end(), [](const PartnerSharedGoal &a, const PartnerSharedGoal &b) {
        if (a.completed != b.completed)
            return !a.completed;
        return sortKey(a) > sortKey(b);
    });
    return goals;
}

// Tries the known keys in order and returns the first usable value as a percentage from 0 to 100.
// A null, a non-finite number or text that is not a whole number moves on to the next key; if none
// fits, the result is empty.
std::optional<int> GoalPartnerSurface::projectionProgress(const ValueMap &projection)
{
    for (const QString &key : {u"progress"_s, u"progressPercent"_s, u"completionPercent"_s, u"percentage"_s}) {
        const Value value = projection.value(Value(key));
        if (value.isNull())
            continue;
        if (value.isNumber()) {
            const double number = value.isInt() ? double(value.toInt()) : value.toDouble();
            // Clamped before the cast so that no value overflows it; not a number is none.
            if (!std::isfinite(number))
                continue;
            // Rounds to the nearest whole percent after clamping: 66.6 gives 67, 140 gives 100 and
            // -3 gives 0.
            return int(std::lround(std::clamp(number, 0.0, 100.0)));
        }
        // Text must be a whole number apart from surrounding blanks: " 45 " gives 45, while "45.5"
        // and "45%" do not parse and leave the decision to the next key.
        if (const std::optional<QString> text = value.asString()) {
            bool ok = false;
            const qlonglong whole = text->trimmed().toLongLong(&ok);
            if (ok)
                return int(std::clamp<qlonglong>(whole, 0, 100));
        }
    }
    return std::nullopt;
}

QString GoalPartnerSurface::partnerName(const std::optional<PartnerSpace> &space)
{
    // A missing partnership, a missing name and a name of blanks all lead to the same general
    // word, so the sentences built around it stay complete.
    const QString name = space && space->partnerDisplayName ? space->partnerDisplayName->trimmed() : QString();
    return name.isEmpty() ? u"همراهت"_s : name;
}

// Adds a label and records its text in _texts, which therefore lists the content in the order it
// was added. The role arrives as an int and is cast back to TypeRole, so callers must pass a valid
// role value.
AppText *GoalPartnerSurface::addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted,
                                     QWidget *parent)
{
    AppText *label = styled(text, TypeRole(role), parent, bold);
    label->setMuted(muted);
    column->addWidget(label);
    _texts << text;
    return label;
}

// Used for the states that have a message but no goals. It needs the _body that render() has just
// created, because the card becomes its child.
void GoalPartnerSurface::addInfoCard(QVBoxLayout *column, const QString &icon, const QString &title,
                                     const QString &message)
{
    auto *body = new QWidget;
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    auto *iconView = new AppIconView(icon, 36, body);
    iconView->setColor(schemeOf(this).primary);
    inner->addWidget(iconView, 0, Qt::AlignHCenter);
    addText(inner, title, int(TypeRole::titleMedium), true, false, body)->setAlignment(Qt::AlignHCenter);
    addText(inner, message, int(TypeRole::bodyMedium), false, true, body)->setAlignment(Qt::AlignHCenter);
    auto *card = new AppCard(body, _body);
    card->setObjectName(u"goal-partner-info"_s);
    card->setPadding(20);
    column->addWidget(card);
}

// Replaces the complete content with what the current state calls for and records its kind and
// widgets. The checks run from general to specific and each of them returns, so at most one view
// is built per call.
void GoalPartnerSurface::render()
{
    // The old content may hold the button whose press led here: it goes once control returns.
    if (_body) {
        // A hidden widget takes no room in a layout, so the old body and the new one can share
        // _column until the deletion happens.
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget(this);
    // These lists describe the old content, and three of them point to widgets that are about to
    // be deleted, so they are emptied before the new content fills them.
    _texts.clear();
    _buttons.clear();
    _sharedCards.clear();
    _partnerCards.clear();
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _column->addWidget(_body);
    // Taken as a copy, so the whole pass works on one state. Without a cubit a default state is
    // drawn.
    const GoalPartnerState state = _cubit ? _cubit->state() : GoalPartnerState{};
    // The spinner for a running load and the failure card appear only when there are no goals to
    // show. A reload that is under way or has failed therefore leaves the goals already held on
    // screen.
    const bool nothing = state.sharedGoals.isEmpty() && state.receivedGoals.isEmpty();
    if (state.status == GoalPartnerStatus::initial || (state.status == GoalPartnerStatus::loading && nothing)) {
        _kind = u"loading"_s;
        auto *loading = new LoadingState(std::nullopt, LoadingStateType::spinner, 4, _body);
        loading->setObjectName(u"goal-partner-loading"_s);
        column->addWidget(loading, 0, Qt::AlignHCenter);
        return;
    }
    if (state.status == GoalPartnerStatus::failure && nothing) {
        _kind = u"failure"_s;
        auto *body = new QWidget;
        auto *inner = new QVBoxLayout(body);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        auto *icon = new AppIconView(u"cloud_off_rounded"_s, 40, body);
        icon->setColor(schemeOf(this).error);
        inner->addWidget(icon, 0, Qt::AlignHCenter);
        addText(inner, u"هدف‌های همراه تازه نشد"_s, int(TypeRole::titleMedium), true, false, body)
            ->setAlignment(Qt::AlignHCenter);
        addText(inner, u"اتصال را بررسی کن و دوباره تلاش کن."_s, int(TypeRole::bodyMedium), false, true, body)
            ->setAlignment(Qt::AlignHCenter);
        // The retry action keeps the cubit, not the surface, because this button belongs to a body
        // that the next state change replaces. A cubit closed by then is left alone.
        const std::shared_ptr<GoalPartnerCubit> cubit = _cubit;
        auto *retry = new AppButton(
            AppButtonVariant::secondary, u"تلاش دوباره"_s,
            [cubit] {
                if (cubit && !cubit->isClosed())
                    spawnReported(cubit->load());
            },
            body);
        retry->setIconName(u"refresh_rounded"_s);
        retry->setFullWidth(false);
        inner->addWidget(retry, 0, Qt::AlignHCenter);
        _buttons << retry;
        auto *card = new AppCard(body, _body);
        card->setObjectName(u"goal-partner-failure"_s);
        card->setPadding(20);
        column->addWidget(card);
        return;
    }
    // Checked after loading and failure, so a partnership that has not been loaded yet is not
    // reported as missing.
    if (!state.space) {
        _kind = u"info"_s;
        addInfoCard(
            column, u"groups_rounded"_s, u"همراهی فعالی نداری"_s,
            u"بعد از اتصال همراه، هدف‌های مشترک و پیشرفت‌های قابل مشاهده او اینجا می‌آیند."_s);
        return;
    }
    // A pause takes precedence over the goals: those still held in the state are not drawn while
    // it lasts.
    if (state.isPaused()) {
        _kind = u"info"_s;
        addInfoCard(
            column, u"pause_circle_rounded"_s, u"همراهی در مکث است"_s,
            u"بعد از ادامه همراهی، هدف‌ها و پیشرفت‌ها دوباره تازه می‌شوند."_s);
        return;
    }
    switch (_scope) {
    case GoalOwnershipScope::partner:
        renderPartner(column, state);
        return;
    case GoalOwnershipScope::personal:
        // Personal goals are not drawn by this surface, so the body stays empty and only the kind
        // is recorded.
        _kind = u"none"_s;
        return;
    case GoalOwnershipScope::shared:
        renderShared(column, state);
        return;
    }
}

void GoalPartnerSurface::renderShared(QVBoxLayout *column, const GoalPartnerState &state)
{
    _kind = u"shared"_s;
    // One busy flag is passed to the create button and to the cards. Since a status change
    // triggers render(), the buttons get their actions back when the work ends.
    const bool busy = busyStatus(state.status);
    const QPointer<GoalPartnerSurface> self(this);
    // While busy the function is empty, so a press has nothing to run. Otherwise the guarded
    // pointer is checked at the time of the press, as the surface may be gone by then.
    const std::function<void()> create = busy ? std::function<void()>() : std::function<void()>([self] {
        if (self)
            spawnReported(showCreateSharedGoal(self, self->_cubit, self->_clock));
    });
    // Without goals the create button sits under an explanation; with goals it moves into the
    // heading row as a small one. Both use the same action.
    if (state.sharedGoals.isEmpty()) {
        addInfoCard(
            column, u"flag_rounded"_s, u"هنوز هدف مشترکی ندارید"_s,
            u"هدف‌هایی که باهم می‌سازید، هم در این صفحه و هم در داشبورد همراه دیده می‌شوند."_s);
        auto *button = new AppButton(AppButtonVariant::secondary, u"هدف مشترک جدید"_s, create, _body);
        button->setIconName(u"add_rounded"_s);
        column->addWidget(button);
        _buttons << button;
        return;
    }
    auto *head = new QHBoxLayout;
    // addText() works on a vertical layout, so the heading gets a column of its own inside the
    // horizontal row.
    auto *headColumn = new QVBoxLayout;
    addText(headColumn, StringX::persianNumber(state.sharedGoals.size()) + u" هدف مشترک"_s, int(TypeRole::titleMedium),
            true, false, _body);
    head->addLayout(headColumn, 1);
    auto *button = new AppButton(AppButtonVariant::secondary, u"جدید"_s, create, _body);
    button->setIconName(u"add_rounded"_s);
    button->setFullWidth(false);
    head->addWidget(button);
    _buttons << button;
    column->addLayout(head);
    // Sorting works on a copy and leaves the state's list as it is. _sharedCards follows the
    // sorted order, the same order as on screen.
    for (const PartnerSharedGoal &goal : sortedShared(state.sharedGoals)) {
        auto *card = new GoalSharedGoalCard(_cubit, goal, busy, _clock, _body);
        column->addWidget(card);
        _sharedCards << card;
        // The card creates its title without addText(), so the title is recorded here by hand.
        _texts << goal.title;
    }
}

void GoalPartnerSurface::renderPartner(QVBoxLayout *column, const GoalPartnerState &state)
{
    _kind = u"partner"_s;
    const QString name = partnerName(state.space);
    if (state.receivedGoals.isEmpty()) {
        addInfoCard(
            column, u"visibility_off_rounded"_s, u"هدفی برای نمایش نیست"_s,
            u"وقتی "_s + name
                + u" هدف یا پیشرفت یک هدف را با تو به اشتراک بگذارد، اینجا ظاهر می‌شود."_s);
        return;
    }
    addText(column, u"هدف‌های "_s + name, int(TypeRole::titleMedium), true, false, _body);
    addText(column, StringX::persianNumber(state.receivedGoals.size()) + u" هدف قابل مشاهده"_s,
            int(TypeRole::bodySmall), false, true, _body);
    // Received goals keep the order in which the state lists them; only shared goals are sorted.
    for (const PartnerShareItem &item : state.receivedGoals) {
        auto *card = new GoalPartnerGoalCard(item, _body);
        column->addWidget(card);
        _partnerCards << card;
        _texts << item.title();
    }
}

namespace {

// Opens the one editor sheet used for both purposes: with a goal it edits, without one it creates.
// The parameters are taken by value so that they live in the coroutine while the sheet is open.
QCoro::Task<void> openSharedEditor(QWidget *context, std::shared_ptr<GoalPartnerCubit> cubit,
                                   std::optional<PartnerSharedGoal> goal, std::shared_ptr<ClockService> clock)
{
    // Without a cubit nothing could be saved, and without a context there is no place to open the
    // sheet, so the call ends quietly.
    if (!cubit || !context)
        co_return;
    const QString title = goal ? u"ویرایش هدف مشترک"_s : u"هدف مشترک جدید"_s;
    std::function<QWidget *()> builder = [cubit, goal, clock] {
        return new GoalSharedGoalEditorSheet(cubit, goal, clock);
    };
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(context, title, builder);
    // The result is not used: changes reach the page through the cubit's state. The context is not
    // touched again after this wait, so it may be destroyed meanwhile.
    co_await std::move(shown);
}

} // namespace

QCoro::Task<void> GoalPartnerSurface::showCreateSharedGoal(QWidget *context, std::shared_ptr<GoalPartnerCubit> cubit,
                                                           std::shared_ptr<ClockService> clock)
{
    // The empty goal is what marks a creation: it selects the sheet's title here, and the button
    // label and the cubit call in the editor.
    return openSharedEditor(context, std::move(cubit), std::nullopt, std::move(clock));
}

QCoro::Task<void> GoalPartnerSurface::showEditSharedGoal(QWidget *context, std::shared_ptr<GoalPartnerCubit> cubit,
                                                         PartnerSharedGoal goal, std::shared_ptr<ClockService> clock)
{
    return openSharedEditor(context, std::move(cubit), std::move(goal), std::move(clock));
}

// --- shared goal editor -----------------------------------------------------------------------

GoalSharedGoalEditorSheet::GoalSharedGoalEditorSheet(std::shared_ptr<GoalPartnerCubit> cubit,
                                                     std::optional<PartnerSharedGoal> goal,
                                                     std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _goal(std::move(goal)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _dueAt(_goal && _goal->dueAt ? std::optional(_goal->dueAt->toLocal()) : std::nullopt)
{
    // The fields are filled from the goal once. Later state changes go through refresh(), which
    // touches only the buttons, so they do not overwrite what the user has typed.
    setObjectName(u"shared-goal-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);
    // The heading ("هدف مشترک جدید" or "ویرایش هدف مشترک") is the sheet's title.
    _title = new AppTextField(_goal ? _goal->title : QString(), this);
    _title->setObjectName(u"shared-goal-title-field"_s);
    _title->setLabel(u"عنوان هدف"_s);
    column->addWidget(_title);
    column->addWidget(new AppText(u"توضیح اختیاری"_s, TypeRole::labelMedium, this));
    _description = new QPlainTextEdit(_goal ? _goal->description : QString(), this);
    _description->setObjectName(u"shared-goal-description"_s);
    _description->setPlaceholderText(u"توضیح اختیاری"_s);
    _description->setAccessibleName(u"توضیح اختیاری"_s);
    // The height follows the font, with 20 pixels added for the frame: a line spacing of 20 allows
    // 60 to 100 pixels. Longer text scrolls inside the field.
    const int line = _description->fontMetrics().lineSpacing();
    _description->setMinimumHeight(line * 2 + 20);
    _description->setMaximumHeight(line * 4 + 20);
    column->addWidget(_description);
    // The date, clear and save buttons start without an action; refresh() supplies the actions and
    // the date button's label.
    _dateButton = new SecondaryButton(QString(), {}, this);
    _dateButton->setObjectName(u"shared-goal-date"_s);
    _dateButton->setIconName(u"event_note_rounded"_s);
    column->addWidget(_dateButton);
    _clearDate = new AppTextButton(u"حذف موعد"_s, {}, this);
    _clearDate->setObjectName(u"shared-goal-clear-date"_s);
    _clearDate->setIconName(u"close_rounded"_s);
    _clearDate->setFullWidth(false);
    column->addWidget(_clearDate, 0, Qt::AlignLeading);
    _save = new PrimaryButton(isCreating() ? u"ساخت هدف مشترک"_s : u"ذخیره تغییرات"_s, {}, this);
    _save->setObjectName(u"shared-goal-save"_s);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { refresh(); });
    // Needed even without a cubit, as the date button would otherwise have no label or action.
    refresh();
    // A new goal starts with typing its title, so the field gets the focus; when editing, the
    // focus is left where it is.
    if (isCreating())
        _title->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void GoalSharedGoalEditorSheet::setDueAt(std::optional<DateTime> day)
{
    // Changes only the sheet's own value, and an empty one removes the due date. The goal itself
    // is changed when save() runs.
    _dueAt = std::move(day);
    refresh();
}

// Brings the three buttons in line with the due date and the busy state. It has to run after each
// change of _dueAt or _saving, because nothing else updates them.
void GoalSharedGoalEditorSheet::refresh()
{
    const bool busy = _saving || cubitBusy(_cubit);
    _dateButton->setLabel(_dueAt ? DateFormatter::format(*_dueAt, AppDateFormatStyle::weekdayLong) : u"موعد اختیاری"_s);
    _dateButton->setAction(busy ? std::function<void()>()
                                : std::function<void()>([this] { spawnReported(pickDueDate()); }));
    _clearDate->setVisible(_dueAt.has_value());
    _clearDate->setAction(busy ? std::function<void()>() : std::function<void()>([this] { setDueAt(std::nullopt); }));
    // Without a cubit only saving is withheld; the date can still be picked and cleared.
    _save->setAction(busy || !_cubit ? std::function<void()>()
                                     : std::function<void()>([this] { spawnReported(save()); }));
}

QCoro::Task<void> GoalSharedGoalEditorSheet::save()
{
    const QString title = _title->text().trimmed();
    // A blank title ends the attempt without a message. The _saving test stops a second call while
    // the first is still running.
    if (title.isEmpty() || !_cubit || _saving)
        co_return;
    QPointer<GoalSharedGoalEditorSheet> self(this);
    // Keeps the cubit alive for the rest of the coroutine even if the sheet, which holds the other
    // reference, is closed during the call.
    const std::shared_ptr<GoalPartnerCubit> cubit = _cubit;
    const QString description = _description->toPlainText().trimmed();
    // Set before the call starts, so the buttons are already blocked when the cubit's first state
    // change arrives and triggers refresh().
    _saving = true;
    refresh();
    // Title, description and due date are passed together, so a field the user emptied is sent as
    // empty and not left out.
    QCoro::Task<std::optional<QString>> call = _goal ? cubit->updateSharedGoal(*_goal, title, description, _dueAt)
                                                     : cubit->createSharedGoal(title, description, _dueAt);
    const std::optional<QString> error = co_await std::move(call);
    // If the sheet was closed during the call there is nothing left to close and no input to keep.
    if (!self)
        co_return;
    self->_saving = false;
    // An empty error means success. Only then does the sheet close; otherwise it falls through to
    // the message below.
    if (!error) {
        if (OverlaySurface *surface = OverlaySurface::of(self))
            surface->close(std::any(true));
        co_return;
    }
    // Under the page's key: the page's own showing of it is replaced, not repeated. The sheet
    // stays with what was entered.
    AppFeedbackShowOptions options;
    options.feedbackKey = QString::fromUtf16(goalPartnerMessageKey);
    // Read before clearMessages() below, so that clearing the state cannot affect the number used
    // for this message.
    options.messageNumber = cubit->state().messageNumber;
    options.tone = AppDynamicIslandTone::error;
    options.dedupeWindow = 1500ms;
    AppFloatingFeedback::show(u"info_outline_rounded"_s, *error, options);
    cubit->clearMessages();
    // _saving has been reset above, so this gives the buttons their actions back and the user can
    // try again.
    self->refresh();
}

QCoro::Task<void> GoalSharedGoalEditorSheet::pickDueDate()
{
    QPointer<GoalSharedGoalEditorSheet> self(this);
    const DateTime now = _clock->now();
    // The picker opens on the chosen date, or on today when there is none.
    const DateTime initial = _dueAt.value_or(now);
    // The range runs from the first day of last year to the first day of the tenth year ahead: in
    // 2030 that is 1 January 2029 to 1 January 2040.
    const DateTime first = DateTime::local(now.year() - 1, 1, 1);
    const DateTime last = DateTime::local(now.year() + 10, 1, 1);
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, initial, u"موعد هدف مشترک"_s, first, last);
    const std::optional<DateTime> day = co_await std::move(picking);
    // Leaving the picker without a day keeps the current due date; removing it is the job of the
    // separate clear button.
    if (!self || !day)
        co_return;
    self->setDueAt(*day);
}

// --- progress sheet ---------------------------------------------------------------------------

GoalSharedProgressSheet::GoalSharedProgressSheet(std::shared_ptr<GoalPartnerCubit> cubit, PartnerSharedGoal goal,
                                                 QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _goal(std::move(goal)), _value(double(_goal.progress))
{
    // _value is what the texts show and what save() sends; the slider is only a way to change it.
    setObjectName(u"shared-goal-progress"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);
    // The title ("پیشرفت «…»") is the sheet's.
    _dragText = new AppText(QString(), TypeRole::labelLarge, this);
    _dragText->setObjectName(u"shared-goal-progress-drag"_s);
    _dragText->setAlignment(Qt::AlignHCenter);
    column->addWidget(_dragText);
    // 20 positions of 5 each.
    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setObjectName(u"shared-goal-progress-slider"_s);
    _slider->setRange(0, 20);
    _slider->setSingleStep(1);
    // A page step moves two positions, which is 10 percent; a single step is 5.
    _slider->setPageStep(2);
    // Runs before valueChanged is connected, so the rounding to a position does not reach _value.
    // Progress 43 puts the handle at position 9, which stands for 45, yet the sheet shows and
    // saves 43 until the slider is moved.
    _slider->setValue(int(std::lround(std::clamp(_value, 0.0, 100.0) / 5.0)));
    _slider->setAccessibleName(u"پیشرفت"_s);
    // The styled pages are physical: right to left, the filled part is the right one.
    const QString fill = schemeOf(this).primary.name();
    QColor rest = schemeOf(this).primary;
    rest.setAlphaF(0.2);
    const QString restName = rest.name(QColor::HexArgb);
    // The first two colours are swapped for right to left layouts so that the filled side follows
    // the reading direction.
    const bool rtl = _slider->isRightToLeft();
    _slider->setMinimumHeight(28);
    // The handle is 20 pixels high on a groove of 4, so a margin of (4 - 20) / 2 = -8 centres it
    // on the groove. The minimum height of 28 leaves room for it.
    _slider->setStyleSheet(
        u"QSlider::groove:horizontal { height: 4px; background: %3; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
        "QSlider::add-page:horizontal { background: %2; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: %4; width: 20px; height: 20px; margin: -8px 0; border-radius: 10px; }"_s
            .arg(rtl ? restName : fill, rtl ? fill : restName, restName, fill));
    connect(_slider, &QSlider::valueChanged, this, [this](int position) {
        _value = position * 5.0;
        showValue();
    });
    // Pressing or releasing the handle need not change the value, so valueChanged alone would not
    // show and hide the drag label at the right moments.
    connect(_slider, &QSlider::sliderPressed, this, [this] { showValue(); });
    connect(_slider, &QSlider::sliderReleased, this, [this] { showValue(); });
    column->addWidget(_slider);
    _valueText = styled(QString(), TypeRole::headlineMedium, this, true);
    _valueText->setObjectName(u"shared-goal-progress-value"_s);
    _valueText->setAlignment(Qt::AlignHCenter);
    column->addWidget(_valueText);
    _save = new PrimaryButton(
        u"ثبت پیشرفت"_s, [this] { spawnReported(save()); }, this);
    _save->setObjectName(u"shared-goal-progress-save"_s);
    column->addWidget(_save);
    // Fills the labels that were created empty. It reads the slider and writes both texts, so it
    // must run after they exist.
    showValue();
}

void GoalSharedProgressSheet::showValue()
{
    const int rounded = int(std::lround(_value));
    // The drag label: plain digits, while the handle is held.
    _dragText->setText(StringX::toPersianDigits(QString::number(rounded)) + u"٪"_s);
    // isSliderDown() is true only while the handle is held, so moving the slider with the keyboard
    // changes the large number without showing this label.
    _dragText->setVisible(_slider->isSliderDown());
    _valueText->setText(persianPercent(rounded));
    // Gives assistive tools the percentage, since the slider's own value is only a position from 0
    // to 20.
    _slider->setAccessibleDescription(StringX::toPersianDigits(QString::number(rounded)) + u"٪"_s);
}

QCoro::Task<void> GoalSharedProgressSheet::save()
{
    if (!_cubit)
        co_return;
    // The sheet can be closed while the call runs, so the guard and the copy of the cubit are
    // taken before it starts.
    QPointer<GoalSharedProgressSheet> self(this);
    const std::shared_ptr<GoalPartnerCubit> cubit = _cubit;
    // A change while the cubit is busy is dropped there; the sheet closes all the same.
    QCoro::Task<std::optional<QString>> call = cubit->setSharedGoalProgress(_goal, int(std::lround(_value)));
    const std::optional<QString> error = co_await std::move(call);
    Q_UNUSED(error);
    if (!self)
        co_return;
    // Closes on failure as well, unlike the editor, which stays open to keep the user's text. The
    // value true is not read: showProgressSheet() ignores the sheet's result.
    if (OverlaySurface *surface = OverlaySurface::of(self))
        surface->close(std::any(true));
}

} // namespace vevuvi
