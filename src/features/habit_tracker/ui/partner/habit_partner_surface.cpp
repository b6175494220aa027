/*
 * Draws the partner part of the habit list: a scope switch, the cards below it and the editor
 * sheet for a shared habit. The surface keeps no habit data of its own; it reads the cubit's state
 * and rebuilds its whole body on each state change and each setScope() call. Card buttons and the
 * editor send their requests to the cubit, and the result returns as a new state that triggers the
 * next render. The static helpers turn habits and projections into lines and bar values without
 * touching a widget. The editor holds its draft in its fields and hands it to the cubit in save(),
 * staying disabled while that call or the cubit is busy.
 */
#include "features/habit_tracker/ui/partner/habit_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/datetime/week_boundary.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Days are numbered 1 (Monday) to 7 (Sunday), so 6 is Saturday, the start of the Persian week. A
// number outside that range gives an empty label.
QString chipLabel(int day)
{
    static const QHash<int, QString> labels{{6, u"ش"_s}, {7, u"ی"_s}, {1, u"د"_s}, {2, u"س"_s},
                                            {3, u"چ"_s}, {4, u"پ"_s}, {5, u"ج"_s}};
    return labels.value(day);
}

// Shared by the list and the editor, so both block input for the same two statuses.
bool busyStatus(HabitPartnerStatus status)
{
    return status == HabitPartnerStatus::loading || status == HabitPartnerStatus::saving;
}

// A thin or thick rounded bar filled from the start edge.
class ProgressBar final : public QWidget {
public:
    // The value is a fraction, clamped so that callers may pass more than full: 1.3 is stored as
    // 1.0 and -0.2 as 0.0.
    ProgressBar(double value, int thickness, QColor color, QWidget *parent = nullptr)
        : QWidget(parent), _value(std::clamp(value, 0.0, 1.0)), _color(color)
    {
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Makes the clamped fraction readable from outside as a dynamic property, without looking
        // at pixels.
        setProperty("progress", _value);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The track is the bar's own colour at 16 percent opacity, so one colour argument serves
        // both layers.
        QColor track = _color;
        track.setAlphaF(0.16);
        // Half the height as radius gives fully round ends at whatever thickness was set.
        const double r = height() / 2.0;
        painter.setBrush(track);
        painter.drawRoundedRect(rect(), r, r);
        if (_value <= 0)
            return;
        // At width 200 and value 0.25 the fill is 50 wide and starts at 0. In a right-to-left
        // layout its right edge moves to 200, so it covers 150 to 200. The painter does not mirror
        // by itself, hence the explicit check.
        QRectF fill = rect();
        fill.setWidth(width() * _value);
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(width());
        painter.setBrush(_color);
        painter.drawRoundedRect(fill, r, r);
    }

private:
    double _value;
    QColor _color;
};

} // namespace

// --- selector ---------------------------------------------------------------------------------

HabitOwnershipSelector::HabitOwnershipSelector(std::function<void(HabitOwnershipScope)> onChanged, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged)), _layout(new QVBoxLayout(this))
{
    setObjectName(u"habit-ownership-selector"_s);
    _layout->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until setState() sees a space; an explicit hide also keeps it hidden when the
    // parent is shown.
    hide();
}

// Builds a new control for each state with a space, since the labels carry the counts. A pointer
// taken from control() therefore lasts only until the next such call.
void HabitOwnershipSelector::setState(HabitOwnershipScope scope, const HabitPartnerState &state)
{
    // Only hides: the previous control stays in place, so labels() still returns its texts after
    // the space is gone.
    if (!state.space) {
        hide();
        return;
    }
    // The counts are those of the whole lists in the state; the search text plays no part here.
    const QList<AppSegment> segments{
        {u"personal"_s, u"عادت‌های من"_s, u"person_rounded"_s},
        {u"shared"_s, u"مشترک "_s + StringX::persianNumber(state.sharedHabits.size()), u"groups_rounded"_s},
        {u"partner"_s, u"همراه "_s + StringX::persianNumber(state.receivedHabits.size()), u"visibility_rounded"_s},
    };
    // These ids must match the ones compared in the callback below, which is how a chosen segment
    // finds its way back to a scope.
    const QString id = scope == HabitOwnershipScope::personal ? u"personal"_s
                       : scope == HabitOwnershipScope::shared ? u"shared"_s
                                                              : u"partner"_s;
    delete _control;
    _control = new AppSegmentedControl(
        segments, id,
        [this](const QString &chosen) {
            // An id other than the two named ones falls back to the personal scope.
            const HabitOwnershipScope next = chosen == u"shared"_s    ? HabitOwnershipScope::shared
                                             : chosen == u"partner"_s ? HabitOwnershipScope::partner
                                                                      : HabitOwnershipScope::personal;
            if (_onChanged)
                _onChanged(next);
        },
        this);
    // While paused the switch stays visible with its counts but takes no input.
    _control->setEnabled(!state.isPaused());
    _layout->addWidget(_control);
    show();
}

QStringList HabitOwnershipSelector::labels() const
{
    // Empty until the first setState() call with a space has built a control.
    QStringList out;
    if (_control) {
        for (const AppSegment &segment : _control->segments())
            out << segment.label;
    }
    return out;
}

// --- surface ----------------------------------------------------------------------------------

HabitPartnerSurface::HabitPartnerSurface(std::shared_ptr<HabitPartnerCubit> cubit, std::shared_ptr<ClockService> clock,
                                         QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _column(new QVBoxLayout(this))
{
    setObjectName(u"habit-partner-surface"_s);
    _column->setContentsMargins(0, 0, 0, 0);
    // With this widget as context, Qt drops the connection when the widget is destroyed, so a
    // cubit that lives longer never calls into a dead surface.
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The signal reports changes only, so the state that already exists has to be drawn once here.
    // It needs _column and _cubit to be set.
    render();
}

// Renders even if scope and query are the same as before.
void HabitPartnerSurface::setScope(HabitOwnershipScope scope, const QString &query)
{
    _scope = scope;
    _query = query;
    render();
}

// Matches a part of the title or the description, ignoring case and outer spaces: " RUN " finds
// "Morning run". A blank query returns the whole list in its order.
QList<PartnerSharedHabit> HabitPartnerSurface::filteredShared(const QList<PartnerSharedHabit> &habits,
                                                              const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return habits;
    QList<PartnerSharedHabit> out;
    for (const PartnerSharedHabit &habit : habits) {
        if (habit.title.toLower().contains(q) || habit.description.toLower().contains(q))
            out << habit;
    }
    return out;
}

// Works like filteredShared(), but looks at the title alone.
QList<PartnerShareItem> HabitPartnerSurface::filteredReceived(const QList<PartnerShareItem> &items,
                                                              const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return items;
    QList<PartnerShareItem> out;
    for (const PartnerShareItem &item : items) {
        if (item.title().toLower().contains(q))
            out << item;
    }
    return out;
}

// The first test goes by the number of entries, not their values. In a shorter list, numbers
// outside 1..7 are left out, so {1, 9} names just day 1, and an empty list gives an empty string.
QString HabitPartnerSurface::daysLabel(const QList<int> &days)
{
    if (days.size() == 7)
        return u"هر روز"_s;
    QStringList names;
    for (int day : days) {
        if (day >= 1 && day <= 7)
            names << DateFormatter::weekdayName(day);
    }
    return names.join(u"، "_s);
}

QString HabitPartnerSurface::modeLabel(PartnerSharedHabitMode mode)
{
    return mode == PartnerSharedHabitMode::together ? u"ثبت هر دو"_s : u"ثبت هرکدام"_s;
}

// The order of the checks matters. An unscheduled day wins over recorded check-ins, and the
// one-is-enough mode returns before the lines that tell the two people apart.
QString HabitPartnerSurface::todayStatus(const PartnerSharedHabit &habit, const DateTime &today)
{
    if (!habit.isScheduledFor(today))
        return u"امروز در برنامه این عادت نیست"_s;
    const PartnerSharedHabitDayCompletion c = habit.completionFor(today);
    if (habit.mode == PartnerSharedHabitMode::anyone)
        return c.me || c.partner ? u"امروز ثبت شده"_s : u"امروز هنوز ثبت نشده"_s;
    if (c.me && c.partner)
        return u"هر دو امروز ثبت کرده‌اید"_s;
    if (c.me)
        return u"تو ثبت کردی • منتظر همراه"_s;
    if (c.partner)
        return u"همراهت ثبت کرده • نوبت تو"_s;
    return u"امروز هنوز کسی ثبت نکرده"_s;
}

// With both required, one check-in gives 1 / 2 = 0.5. If one is enough, two check-ins give 2 / 1 =
// 2, which the clamp brings back to 1. The schedule is not considered.
double HabitPartnerSurface::todayProgress(const PartnerSharedHabit &habit, const DateTime &today)
{
    const PartnerSharedHabitDayCompletion c = habit.completionFor(today);
    const double count = (c.me ? 1 : 0) + (c.partner ? 1 : 0);
    const double of = habit.mode == PartnerSharedHabitMode::together ? 2 : 1;
    return std::clamp(count / of, 0.0, 1.0);
}

// Tries the keys in this order and moves on when a value is missing or unusable. The result is not
// limited to 0..100; the text shows it as it is, while ProgressBar clamps its own share.
std::optional<int> HabitPartnerSurface::projectionProgress(const ValueMap &projection)
{
    for (const QString &key : {u"progress"_s, u"progressPercent"_s, u"completionPercent"_s, u"percentage"_s}) {
        const Value value = projection.value(Value(key));
        if (value.isNumber()) {
            const double number = value.isInt() ? double(value.toInt()) : value.toDouble();
            // A value that is not finite counts as none.
            if (!std::isfinite(number) || std::abs(number) > 1e9)
                continue;
            // The limit of 1e9 above keeps the rounded number within a 32-bit int, whose maximum
            // is 2147483647. 72.6 becomes 73.
            return int(std::lround(number));
        }
        // Text must be a whole number after trimming: " 40 " gives 40, while "40%" or "40.5" fails
        // and the next key is tried.
        if (const std::optional<QString> text = value.asString()) {
            bool ok = false;
            const int whole = text->trimmed().toInt(&ok);
            if (ok)
                return whole;
        }
    }
    return std::nullopt;
}

// Accepts a date value or a text that parses as one, and converts either to local time so that the
// card shows the viewer's day. No key, or a text that does not parse, gives nullopt.
std::optional<DateTime> HabitPartnerSurface::projectionDate(const ValueMap &projection)
{
    const Value value = projection.value(Value(u"lastCompletionAt"_s));
    if (const std::optional<DateTime> direct = value.asDateTime())
        return direct->toLocal();
    if (const std::optional<QString> text = value.asString()) {
        // A date outside the range of DateTime counts as none.
        try {
            if (const std::optional<DateTime> parsed = DateTime::tryParse(text->trimmed()))
                return parsed->toLocal();
        } catch (...) {
        }
    }
    return std::nullopt;
}

// The update time is only a fallback, used when the projection holds neither progress nor a date.
// With both present the line has two parts, joined by the bullet.
QString HabitPartnerSurface::partnerItemLine(const PartnerShareItem &item, const DateTime &now)
{
    QStringList parts;
    const std::optional<int> progress = projectionProgress(item.projection);
    const std::optional<DateTime> date = projectionDate(item.projection);
    if (progress)
        parts << StringX::persianNumber(*progress) + u"٪ پیشرفت"_s;
    if (date)
        parts << u"آخرین ثبت "_s + DateFormatter::format(*date, AppDateFormatStyle::compact);
    if (!progress && !date)
        parts << u"به‌روزرسانی "_s + TimeFormatter::relativeTo(item.updatedAt, now);
    return parts.join(u" • "_s);
}

QStringList HabitPartnerSurface::texts() const
{
    return _texts;
}

// Points into the current body, so the list is valid only until the next render. The menu buttons
// of the shared cards are not in it.
QList<AppButton *> HabitPartnerSurface::buttons() const
{
    return _buttons;
}

// Also records the text for texts(), in call order, so callers must add texts in the order they
// appear on screen. The role travels as an int and is cast back to TypeRole here.
void HabitPartnerSurface::addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted,
                                  QWidget *parent)
{
    auto *label = new AppText(text, TypeRole(role), parent);
    if (bold) {
        // Bold starts from the theme's style for the role and replaces the weight; the copy is
        // passed on without a colour of its own.
        AppTextStyle style = AppTheme::of(this).textTheme.style(TypeRole(role));
        style.color.reset();
        style.weight = 700;
        label->setTextStyle(style);
    }
    label->setMuted(muted);
    column->addWidget(label);
    _texts << text;
}

void HabitPartnerSurface::addInfoCard(QVBoxLayout *column, const QString &icon, const QString &title,
                                      const QString &message)
{
    // Passed as parent to both texts, which is what lets the loop below find and centre them.
    auto *body = new QWidget;
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    auto *iconView = new AppIconView(icon, 40, body);
    iconView->setColor(schemeOf(this).primary);
    inner->addWidget(iconView, 0, Qt::AlignHCenter);
    addText(inner, title, int(TypeRole::titleMedium), true, false, body);
    addText(inner, message, int(TypeRole::bodyMedium), false, true, body);
    for (AppText *text : body->findChildren<AppText *>())
        text->setAlignment(Qt::AlignHCenter);
    auto *card = new AppCard(body);
    card->setPadding(20);
    column->addWidget(card);
}

void HabitPartnerSurface::addSharedCard(QVBoxLayout *column, const PartnerSharedHabit &habit, bool busy)
{
    // One clock reading serves the bar, the status line and the button, so they cannot disagree
    // when midnight falls between them.
    const DateTime today = _clock->now();
    auto *body = new QWidget;
    body->setObjectName(u"shared-habit-"_s + habit.id);
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    auto *head = new QHBoxLayout;
    auto *icon = new AppIconView(u"repeat_rounded"_s, 22, body);
    icon->setColor(schemeOf(this).primary);
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    // The texts get body as their parent at once, because the titles layout is not yet part of a
    // widget's layout here.
    addText(titles, habit.title, int(TypeRole::titleSmall), true, false, body);
    addText(titles, modeLabel(habit.mode) + u" • "_s + daysLabel(habit.daysOfWeek), int(TypeRole::bodySmall), false,
            true, body);
    head->addLayout(titles, 1);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"مدیریت عادت مشترک"_s, {}, body);
    menuButton->setObjectName(u"shared-habit-menu"_s);
    // No edit or delete can be started from this card while the cubit is loading or saving.
    menuButton->setEnabled(!busy);
    auto *menu = new QMenu(menuButton);
    // Both actions capture the habit by value. The reference points into a list local to render(),
    // which is gone by the time someone opens the menu.
    menu->addAction(AppIcons::icon(u"edit_rounded"_s, schemeOf(this).onSurface), u"ویرایش"_s, this,
                    [this, habit] { spawnReported(showEditSharedHabit(this, _cubit, habit)); });
    menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(this).onSurface), u"حذف"_s, this,
                    [this, habit] {
                        if (_cubit)
                            spawnReported(_cubit->deleteSharedHabit(habit));
                    });
    // Opens just below the button's left corner. popup() returns at once, and the menu belongs to
    // the button, so it goes away with the card.
    menuButton->setOnTap([menuButton, menu] { menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    head->addWidget(menuButton, 0, Qt::AlignTop);
    _menus << menu;
    inner->addLayout(head);
    // A description of spaces only counts as none and leaves no empty line.
    if (!habit.description.trimmed().isEmpty())
        addText(inner, habit.description.trimmed(), int(TypeRole::bodyMedium), false, false, body);
    inner->addWidget(new ProgressBar(todayProgress(habit, today), 8, schemeOf(this).primary, body));
    auto *statusRow = new QHBoxLayout;
    auto *statusColumn = new QVBoxLayout;
    addText(statusColumn, todayStatus(habit, today), int(TypeRole::bodySmall), false, true, body);
    statusRow->addLayout(statusColumn, 1);
    // Only a day in the schedule gets a check-in button. The same button records and takes back,
    // with its label and icon chosen by one's own check-in, not the partner's.
    if (habit.isScheduledFor(today)) {
        const bool me = habit.completionFor(today).me;
        auto *check = new AppButton(
            AppButtonVariant::secondary, me ? u"برگردان"_s : u"ثبت من"_s,
            busy ? std::function<void()>() : [this, habit] {
                if (_cubit)
                    spawnReported(_cubit->toggleSharedHabitToday(habit));
            });
        check->setIconName(me ? u"replay_rounded"_s : u"check_rounded"_s);
        check->setFullWidth(false);
        statusRow->addWidget(check);
        // Added card by card, so in buttons() these follow the button for a new habit from the
        // list's head.
        _buttons << check;
    }
    inner->addLayout(statusRow);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    column->addWidget(card);
}

// Offers nothing to change: a received habit gets no menu and no check-in button.
void HabitPartnerSurface::addPartnerCard(QVBoxLayout *column, const PartnerShareItem &item)
{
    auto *body = new QWidget;
    body->setObjectName(u"partner-habit-"_s + item.recordId);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(u"repeat_rounded"_s, 22, body);
    icon->setColor(schemeOf(this).primary);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    addText(texts, item.title(), int(TypeRole::titleSmall), true, false, body);
    addText(texts, partnerItemLine(item, _clock->now()), int(TypeRole::bodySmall), false, true, body);
    // Without a readable progress there is no bar at all, rather than an empty one. 40 becomes
    // 0.4, and 130 fills the bar completely.
    if (const std::optional<int> progress = projectionProgress(item.projection))
        texts->addWidget(new ProgressBar(*progress / 100.0, 4, schemeOf(this).primary, body));
    row->addLayout(texts, 1);
    row->addWidget(
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, body), 0,
        Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setPadding(14);
    column->addWidget(card);
}

// The early returns are ordered: personal scope, first load, failure, no space, paused, then the
// lists. Each later branch relies on the earlier ones having been ruled out.
void HabitPartnerSurface::render()
{
    delete _body;
    _body = new QWidget(this);
    // These lists describe the body just deleted. They must be emptied before the new cards add to
    // them, or they would keep dangling pointers and old texts.
    _texts.clear();
    _buttons.clear();
    _menus.clear();
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _column->addWidget(_body);
    // The personal scope leaves an empty body, as does a missing cubit.
    if (!_cubit || _scope == HabitOwnershipScope::personal)
        return;
    const HabitPartnerState &state = _cubit->state();
    // Decides whether loading and failure may take over the surface. If habits are already there,
    // they stay visible during a reload and after a failed one.
    const bool nothing = state.sharedHabits.isEmpty() && state.receivedHabits.isEmpty();
    if (state.status == HabitPartnerStatus::initial || (state.status == HabitPartnerStatus::loading && nothing)) {
        // Created directly instead of through addText(), so texts() stays empty while this
        // placeholder shows.
        auto *loading = new AppText(u"…"_s, TypeRole::titleLarge, _body);
        loading->setObjectName(u"habit-partner-loading"_s);
        loading->setAlignment(Qt::AlignHCenter);
        column->addWidget(loading);
        return;
    }
    if (state.status == HabitPartnerStatus::failure && nothing) {
        auto *body = new QWidget;
        auto *inner = new QVBoxLayout(body);
        inner->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIconView(u"cloud_off_rounded"_s, 40, body);
        inner->addWidget(icon, 0, Qt::AlignHCenter);
        addText(inner, u"عادت‌های همراه تازه نشد"_s, int(TypeRole::titleMedium), true, false,
                body);
        addText(inner, u"اتصال را بررسی کن و دوباره تلاش کن."_s, int(TypeRole::bodyMedium), false, true, body);
        auto *retry = new AppButton(AppButtonVariant::secondary, u"تلاش دوباره"_s, [this] {
            if (_cubit)
                spawnReported(_cubit->load());
        });
        retry->setIconName(u"sync_rounded"_s);
        retry->setFullWidth(false);
        inner->addWidget(retry, 0, Qt::AlignHCenter);
        _buttons << retry;
        auto *card = new AppCard(body);
        card->setPadding(20);
        column->addWidget(card);
        return;
    }
    // Checked only after the initial and loading cases, because a missing space means "no partner"
    // only once the state has been loaded. The code below reads state.space without a further
    // check.
    if (!state.space) {
        addInfoCard(
            column, u"groups_rounded"_s, u"همراهی فعالی نداری"_s,
            u"بعد از اتصال همراه، عادت‌های مشترک و عادت‌های قابل مشاهده او اینجا می‌آیند."_s);
        return;
    }
    // A pause hides both lists even when the state still holds habits.
    if (state.isPaused()) {
        addInfoCard(
            column, u"schedule_rounded"_s, u"همراهی در مکث است"_s,
            u"وقتی همراهی ادامه پیدا کند، اطلاعات مشترک دوباره اینجا تازه می‌شوند."_s);
        return;
    }
    if (_scope == HabitOwnershipScope::partner) {
        // A missing name and one of spaces only are treated alike and replaced by a general word
        // for the partner.
        QString name = state.space->partnerDisplayName.value_or(QString()).trimmed();
        if (name.isEmpty())
            name = u"همراهت"_s;
        const QList<PartnerShareItem> items = filteredReceived(state.receivedHabits, _query);
        // Tests the filtered list, so a search without a hit ends here as well.
        if (items.isEmpty()) {
            addInfoCard(
                column, u"visibility_off_rounded"_s, u"عادت قابل مشاهده‌ای نیست"_s,
                u"هر عادتی که "_s + name
                    + u" برای دیدن انتخاب کند، بدون محدودیت زمانی اینجا می‌آید."_s);
            return;
        }
        addText(column, u"عادت‌های "_s + name, int(TypeRole::titleMedium), true, false, _body);
        // Counts the habits left after the search, unlike the selector's label, which counts them
        // all.
        addText(column, StringX::persianNumber(items.size()) + u" عادت قابل مشاهده"_s, int(TypeRole::bodySmall), false,
                true, _body);
        for (const PartnerShareItem &item : items)
            addPartnerCard(column, item);
        return;
    }
    const bool busy = busyStatus(state.status);
    const QList<PartnerSharedHabit> habits = filteredShared(state.sharedHabits, _query);
    // Used by the button under the empty card and by the one in the head; while busy both get an
    // empty function instead.
    auto create = [this] { spawnReported(showCreateSharedHabit(this, _cubit)); };
    if (habits.isEmpty()) {
        addInfoCard(
            column, u"repeat_rounded"_s, u"هنوز عادت مشترکی ندارید"_s,
            u"عادت‌هایی که باهم می‌سازید، هم اینجا و هم در فضای همراه دیده می‌شوند."_s);
        auto *button = new AppButton(AppButtonVariant::primary, u"عادت مشترک جدید"_s,
                                     busy ? std::function<void()>() : std::function<void()>(create), _body);
        button->setIconName(u"add_rounded"_s);
        column->addWidget(button);
        _buttons << button;
        return;
    }
    auto *head = new QHBoxLayout;
    auto *headColumn = new QVBoxLayout;
    addText(headColumn, StringX::persianNumber(habits.size()) + u" عادت مشترک"_s, int(TypeRole::titleMedium), true,
            false, _body);
    head->addLayout(headColumn, 1);
    auto *button = new AppButton(AppButtonVariant::secondary, u"جدید"_s,
                                 busy ? std::function<void()>() : std::function<void()>(create), _body);
    button->setIconName(u"add_rounded"_s);
    button->setFullWidth(false);
    head->addWidget(button);
    _buttons << button;
    column->addLayout(head);
    for (const PartnerSharedHabit &habit : habits)
        addSharedCard(column, habit, busy);
}

namespace {

// Parameters are taken by value because a coroutine outlives the caller's expression; the copies
// live in its frame until the sheet closes. Without a cubit or context it completes at once and
// opens nothing.
QCoro::Task<void> openSharedEditor(QWidget *context, std::shared_ptr<HabitPartnerCubit> cubit,
                                   std::optional<PartnerSharedHabit> habit)
{
    if (!cubit || !context)
        co_return;
    const QString title = habit ? u"ویرایش عادت مشترک"_s : u"عادت مشترک جدید"_s;
    // Captures its own copies of cubit and habit, so the sheet can be built whenever the container
    // asks for it.
    std::function<QWidget *()> builder = [cubit, habit] { return new SharedHabitEditorSheet(cubit, habit); };
    co_await BottomSheetContainer::showAny(context, title, builder);
}

} // namespace

// Not a coroutine itself: it hands on the task of openSharedEditor(), and the empty habit selects
// creation.
QCoro::Task<void> HabitPartnerSurface::showCreateSharedHabit(QWidget *context, std::shared_ptr<HabitPartnerCubit> cubit)
{
    return openSharedEditor(context, std::move(cubit), std::nullopt);
}

QCoro::Task<void> HabitPartnerSurface::showEditSharedHabit(QWidget *context, std::shared_ptr<HabitPartnerCubit> cubit,
                                                           PartnerSharedHabit habit)
{
    return openSharedEditor(context, std::move(cubit), std::move(habit));
}

// --- shared habit editor ----------------------------------------------------------------------

SharedHabitEditorSheet::SharedHabitEditorSheet(std::shared_ptr<HabitPartnerCubit> cubit,
                                               std::optional<PartnerSharedHabit> habit, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _habit(std::move(habit))
{
    setObjectName(u"shared-habit-editor"_s);
    // Editing starts from the stored mode and days; the set drops repeated days. A new habit
    // starts with the full week and the default mode, where both must check in.
    if (_habit) {
        _mode = _habit->mode;
        for (int day : _habit->daysOfWeek)
            _days.insert(day);
    } else {
        _days = {1, 2, 3, 4, 5, 6, 7};
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);
    // The heading ("عادت مشترک جدید" or "ویرایش عادت مشترک") is the sheet's title.
    _title = new AppTextField(_habit ? _habit->title : QString(), this);
    _title->setObjectName(u"shared-habit-title"_s);
    _title->setLabel(u"عنوان عادت"_s);
    column->addWidget(_title);
    column->addWidget(new AppText(u"توضیح اختیاری"_s, TypeRole::labelMedium, this));
    _description = new QPlainTextEdit(_habit ? _habit->description : QString(), this);
    _description->setObjectName(u"shared-habit-description"_s);
    _description->setPlaceholderText(u"توضیح اختیاری"_s);
    _description->setAccessibleName(u"توضیح اختیاری"_s);
    // Sizes the field for two to four lines plus 20 pixels: a line spacing of 18 gives a height
    // between 56 and 92.
    const int line = _description->fontMetrics().lineSpacing();
    _description->setMinimumHeight(line * 2 + 20);
    _description->setMaximumHeight(line * 4 + 20);
    column->addWidget(_description);
    column->addWidget(new AppText(u"ثبت این عادت چطور باشد؟"_s, TypeRole::titleSmall, this));
    auto *modes = new WrappingRow(8, this);
    modes->setPackedAtStart(true);
    // refresh() recognises the chips by position, so this order, together first, must stay in step
    // with it.
    for (const PartnerSharedHabitMode mode : {PartnerSharedHabitMode::together, PartnerSharedHabitMode::anyone}) {
        auto *chip = new AppSelectionChip(
            mode == PartnerSharedHabitMode::together ? u"هر دو"_s : u"هرکدام"_s, mode == _mode,
            [this, mode](bool) {
                _mode = mode;
                refresh();
            },
            modes);
        modes->addWidget(chip);
        _modeChips << chip;
    }
    column->addWidget(modes);
    column->addWidget(new AppText(u"روزهای تکرار"_s, TypeRole::titleSmall, this));
    auto *days = new WrappingRow(8, this);
    days->setPackedAtStart(true);
    // Fills _dayChips in the same order by which refresh() looks up the day of each chip.
    for (int day : persianWeekOrder) {
        auto *chip = new AppSelectionChip(
            chipLabel(day), _days.contains(day), [this, day](bool) { toggleDay(day); }, days);
        days->addWidget(chip);
        _dayChips << chip;
    }
    column->addWidget(days);
    _save = new AppButton(
        AppButtonVariant::primary, _habit ? u"ذخیره تغییرات"_s : u"ساخت عادت مشترک"_s,
        [this] { spawnReported(save()); }, this);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    // Lets the fields lock and unlock when the cubit becomes busy through something other than
    // this sheet.
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { refresh(); });
    // Must come after all fields are created, since refresh() uses _title, _description and _save,
    // which have no value before.
    refresh();
    if (!_habit)
        _title->lineEdit()->setFocus();
}

// Keeps at least one day: with {3}, toggling 3 changes nothing, while {3, 5} becomes {5}.
void SharedHabitEditorSheet::toggleDay(int day)
{
    if (_days.contains(day)) {
        if (_days.size() > 1)
            _days.remove(day);
    } else {
        _days.insert(day);
    }
    // Needed even if the set did not change, because the tapped chip has to be put back to
    // selected.
    refresh();
}

// The one place where draft and busy state reach the widgets. Whoever changes _mode, _days or
// _saving has to call it afterwards.
void SharedHabitEditorSheet::refresh()
{
    const bool busy = _saving || (_cubit && busyStatus(_cubit->state().status));
    for (int i = 0; i < _modeChips.size(); ++i) {
        const PartnerSharedHabitMode mode = i == 0 ? PartnerSharedHabitMode::together : PartnerSharedHabitMode::anyone;
        _modeChips[i]->setSelected(mode == _mode);
        _modeChips[i]->setEnabled(!busy);
    }
    for (int i = 0; i < _dayChips.size(); ++i) {
        _dayChips[i]->setSelected(_days.contains(persianWeekOrder[i]));
        _dayChips[i]->setEnabled(!busy);
    }
    _title->setEnabled(!busy);
    _description->setEnabled(!busy);
    _save->setEnabled(!busy);
}

// Returns without a message if the trimmed title is empty, there is no cubit or a save is already
// running.
QCoro::Task<void> SharedHabitEditorSheet::save()
{
    const QString title = _title->text().trimmed();
    if (title.isEmpty() || _days.isEmpty() || !_cubit || _saving)
        co_return;
    // The sheet can be destroyed while the call is pending. The guarded pointer turns null then,
    // and the local cubit pointer keeps the cubit alive until the call is done.
    QPointer<SharedHabitEditorSheet> self(this);
    const std::shared_ptr<HabitPartnerCubit> cubit = _cubit;
    // QSet has no fixed order, so the days are sorted before they are passed on: 5, 1, 3 becomes
    // 1, 3, 5.
    QList<int> days = _days.values();
    std::sort(days.begin(), days.end());
    const QString description = _description->toPlainText().trimmed();
    // Set before the first suspension, so a second press during the call stops at the check above.
    _saving = true;
    refresh();
    // A stored habit means update, none means create. Both return an optional text, where an empty
    // optional stands for success.
    QCoro::Task<std::optional<QString>> call = _habit
                                                   ? cubit->updateSharedHabit(*_habit, title, description, _mode, days)
                                                   : cubit->createSharedHabit(title, description, _mode, days);
    const std::optional<QString> error = co_await call;
    // From here on members are reached through self only, after this check has shown that the
    // sheet still exists.
    if (!self)
        co_return;
    self->_saving = false;
    self->refresh();
    // Closes only when the change went through; on a failure the input stays.
    if (!error) {
        // Outside an overlay there is no surface to close, and the sheet just becomes editable
        // again. The value true is the result handed to whoever opened the surface.
        if (OverlaySurface *surface = OverlaySurface::of(self))
            surface->close(std::any(true));
    }
}

} // namespace vevuvi
