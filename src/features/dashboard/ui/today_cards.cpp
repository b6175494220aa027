/*
 * Builds the focus and morning check-in cards of the today page, along with the text helpers that
 * format their durations, phases and scores. The focus card listens to its bloc and rebuilds its
 * content when the session or timer values it compares have changed; its buttons send events back
 * to the bloc, so the next state change redraws it. The ring inside it separates the value asked
 * for from the value drawn, so progress can be animated. The check-in card is built once from the
 * check-in it is given and afterwards changes only its tint, when the theme does.
 */
#include "features/dashboard/ui/today_cards.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/shapes/app_dot.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pads with an ASCII zero before the digits are converted, so the padding becomes a Persian digit
// too. Two is a minimum: 7 becomes two digits, while 100 keeps its three.
QString twoDigits(qint64 value)
{
    return StringX::toPersianDigits(QString::number(value).rightJustified(2, u'0'));
}

AppCard *todayCard(QWidget *child, AppCardVariant variant = AppCardVariant::glass)
{
    auto *card = new AppCard(child);
    card->setVariant(variant);
    card->setRadius(14);
    card->setPadding(14);
    return card;
}

// Empties a layout of the widgets it holds directly; their children go with them through Qt's
// parent ownership. The loop ends when takeAt(0) returns null, so an empty layout is fine.
void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        // The layout gave up the item in takeAt, so the item has to be deleted here as well as its
        // widget.
        delete item;
    }
}

} // namespace

QString focusCardClockText(Duration remaining)
{
    using namespace std::chrono;
    // Fractions of a second are dropped and a negative remainder counts as zero, so an overrun
    // phase shows 00:00. The cast must come before the locals below, whose names hide the chrono
    // units.
    const qint64 totalSeconds = std::max<qint64>(0, duration_cast<seconds>(remaining).count());
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - hours * 60;
    // For 3725 seconds: hours is 1, minutes is 62 - 60 = 2 and seconds is 3725 - 3720 = 5, shown
    // as 01:02:05.
    const qint64 seconds = totalSeconds - (totalSeconds / 60) * 60;
    if (hours < 1)
        return twoDigits(minutes) + u":"_s + twoDigits(seconds);
    return twoDigits(hours) + u":"_s + twoDigits(minutes) + u":"_s + twoDigits(seconds);
}

QString focusPhaseLabel(FocusTimerPhase phase)
{
    switch (phase) {
    case FocusTimerPhase::focus:
        return u"در حال تمرکز"_s;
    case FocusTimerPhase::shortBreak:
        return u"استراحت کوتاه"_s;
    case FocusTimerPhase::longBreak:
        return u"استراحت بلند"_s;
    // Phases without a label of their own get the general "focus session" text.
    default:
        return u"جلسه تمرکز"_s;
    }
}

// Splits by integer division: 400 minutes gives 6 hours and a rest of 40. The minutes part is left
// out when the rest is 0, as with 480.
QString formatSleepMinutes(int minutes)
{
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return StringX::toPersianDigits(QString::number(hours)) + u" ساعت"_s;
    return StringX::toPersianDigits(QString::number(hours)) + u" ساعت و "_s
           + StringX::toPersianDigits(QString::number(rest)) + u" دقیقه"_s;
}

QStringList morningCheckInItems(const MorningCheckIn &checkIn)
{
    // The title has to stay first: MorningCheckInCard takes the first item as its heading and the
    // others as values. A check-in with sleep gives five items, one without gives four.
    QStringList items{u"چک‌این امروز"_s};
    if (checkIn.sleepMinutes)
        items << u"خواب "_s + formatSleepMinutes(*checkIn.sleepMinutes);
    items << u"انرژی "_s + StringX::toPersianDigits(QString::number(checkIn.energyScore)) + u"/۱۰"_s;
    items << u"• حال "_s + StringX::toPersianDigits(QString::number(checkIn.moodScore)) + u"/۱۰"_s;
    items << u"• تمرکز "_s + StringX::toPersianDigits(QString::number(checkIn.focusScore)) + u"/۱۰"_s;
    return items;
}

// ---- The ring ----

FocusProgressRing::FocusProgressRing(QWidget *parent) : QWidget(parent), _animation(new QVariantAnimation(this))
{
    setFixedSize(62, 62);
    _animation->setDuration(240);
    // Each animation step moves only the drawn value; the target that value() returns is already
    // the final one.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _shown = v.toDouble();
        update();
    });
}

// Clamps to 0 … 1, then either jumps to the value or animates towards it from whatever is drawn at
// the moment.
void FocusProgressRing::setValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    // Compared with the target, not the drawn value, so repeating a value during an animation lets
    // that run go on undisturbed.
    if (value == _target)
        return;
    _target = value;
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(240));
    _animation->stop();
    // With no motion allowed, or while the ring is hidden, the value is drawn at once. This also
    // covers a ring that was just created and is not on screen yet.
    if (duration.count() <= 0 || !isVisible()) {
        _shown = value;
        update();
        return;
    }
    _animation->setDuration(int(duration.count()));
    // Starting from the drawn value avoids a jump: a run from 0.2 to 0.6 interrupted at 0.4 by a
    // new target of 0.8 continues from 0.4.
    _animation->setStartValue(_shown);
    _animation->setEndValue(value);
    _animation->start();
}

void FocusProgressRing::setIconName(const QString &name)
{
    _icon = name;
    update();
}

void FocusProgressRing::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = 6;
    // A pen is centred on its path, so half the stroke is taken off each side. The 62 pixel widget
    // leaves a 56 pixel circle whose outer edge touches the bounds.
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(withOpacity(theme.colorScheme.primary, 0.16), stroke));
    painter.drawEllipse(ring);
    if (_shown > 0) {
        QPen pen(theme.colorScheme.primary, stroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 * 16 puts the start at the top and the negative span runs clockwise: 0.25
        // gives -1440, a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(_shown * 360 * 16));
    }
    // The 24 pixel icon is centred in the fixed size: 19 + 24 + 19 = 62. An empty name leaves the
    // centre blank.
    if (!_icon.isEmpty())
        AppIcons::paint(painter, QRectF(19, 19, 24, 24), _icon, theme.colorScheme.primary);
}

// ---- The focus card ----

FocusQuickStartCard::FocusQuickStartCard(std::shared_ptr<FocusBloc> bloc, std::function<void()> onOpenFocusTimer,
                                         QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _onOpenFocusTimer(std::move(onOpenFocusTimer))
{
    setObjectName(u"focus-quick-start-card"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The card is the context object, so the connection ends with it. Without a bloc there is
    // nothing to follow, and render() works from a default state.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

FocusQuickStartCard::~FocusQuickStartCard() = default;

// Takes a copy of the state, returns early if nothing compared has changed, and otherwise discards
// the whole content and builds it again. Pointers from the accessors are therefore valid only
// until the next rebuild.
void FocusQuickStartCard::render()
{
    const FocusState state = _bloc ? _bloc->state() : FocusState{};
    // The timer is reduced to the four values that decide a rebuild. A change in anything else it
    // carries does not rebuild the card by itself.
    std::optional<std::tuple<int, Duration, Duration, bool>> timer;
    if (state.timer)
        timer = std::tuple(int(state.timer->phase), state.timer->phaseDuration, state.timer->remaining,
                           state.timer->isRunning);
    // The flag is needed for the first call: with no session and no timer the state equals the
    // empty remembered values, and the card would stay blank.
    if (_rendered && state.activeSession == _shownSession && timer == _shownTimer)
        return;
    _rendered = true;
    _shownSession = state.activeSession;
    _shownTimer = timer;
    // These point into the content that clear() is about to delete. Resetting them all also leaves
    // null for parts the next build does not create, such as the ring in the idle card.
    _title = _round = _clock = nullptr;
    _ring = nullptr;
    _toggle = _abandon = nullptr;
    _open = nullptr;
    clear(layout());
    // Both are needed for the running layout; a session without a timer is shown as idle.
    if (!state.activeSession || !state.timer)
        buildIdle();
    else
        buildRunning(*state.activeSession, *state.timer);
}

// Fills only the title and the toggle; the other part pointers stay null as render() left them.
void FocusQuickStartCard::buildIdle()
{
    _idle = true;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new AppIconView(u"center_focus_strong_rounded"_s, 24));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new AppText(u"حالت تمرکز"_s, TypeRole::titleMedium);
    auto *line = new AppText(u"پومودورو یا تمرکز سفارشی را شروع کن"_s, TypeRole::bodySmall);
    line->setMuted(true);
    line->setWordWrap(true);
    texts->addWidget(_title);
    texts->addWidget(line);
    head->addLayout(texts, 1);
    column->addLayout(head);
    auto *buttons = new QHBoxLayout;
    // The card has no action for these two.
    _toggle = new PrimaryButton(u"شروع تمرکز"_s);
    _toggle->setIconName(u"play_arrow_rounded"_s);
    _toggle->setEnabled(false);
    buttons->addWidget(_toggle, 1);
    auto *history = new AppIconButton(u"insights_rounded"_s, u"تاریخچه تمرکز"_s);
    history->setEnabled(false);
    buttons->addWidget(history);
    column->addLayout(buttons);
    // Adding the card to the layout makes this widget its parent, which is what lets the next
    // clear() find and delete it.
    layout()->addWidget(todayCard(body));
}

// Both references point into the state copy held by render(), so they are valid for this call
// only. The callbacks below must not capture them.
void FocusQuickStartCard::buildRunning(const FocusSession &session, const TimerState &timer)
{
    _idle = false;
    const AppThemeData &theme = AppTheme::of(this);
    // The pause comes from the session's status, not from the timer's running flag. It decides the
    // icon, dot, title, toggle event and whether the abandon button exists.
    const bool paused = session.status == FocusSessionStatus::paused;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    _ring = new FocusProgressRing;
    _ring->setObjectName(u"focus-card-ring"_s);
    // The new ring is not visible yet, so setValue() draws the progress straight away. Otherwise
    // every rebuild would sweep up from zero.
    _ring->setValue(timer.progress());
    _ring->setIconName(paused ? u"pause_rounded"_s : u"center_focus_strong_rounded"_s);
    head->addWidget(_ring, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // While paused the dot uses the tertiary colour, or the secondary one in a theme that has no
    // valid tertiary.
    const QColor dot =
        paused ? (theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary)
               : theme.colorScheme.primary;
    titleRow->addWidget(new AppDot(8, dot), 0, Qt::AlignVCenter);
    _title = new AppText(paused ? u"تمرکز در حالت مکث"_s : focusPhaseLabel(timer.phase), TypeRole::titleMedium);
    _title->setObjectName(u"focus-card-title"_s);
    titleRow->addWidget(_title, 1);
    texts->addLayout(titleRow);
    QString round = u"راند "_s + StringX::toPersianDigits(QString::number(session.currentRound)) + u" از "_s
                    + StringX::toPersianDigits(QString::number(session.totalRounds));
    if (session.taskId)
        round += u" · متصل به کار"_s;
    _round = new AppText(round, TypeRole::bodySmall);
    _round->setObjectName(u"focus-card-round"_s);
    _round->setMuted(true);
    texts->addWidget(_round);
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addSpacing(14);

    _clock = new AppText(focusCardClockText(timer.remaining), TypeRole::displaySmall);
    _clock->setObjectName(u"focus-card-clock"_s);
    // Keeps the larger unit on the left in a right-to-left page, so 12:05 is not laid out as if it
    // were text in the page's direction.
    _clock->setLayoutDirection(Qt::LeftToRight);
    _clock->setAlignment(Qt::AlignHCenter);
    column->addWidget(_clock);
    column->addSpacing(12);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The button callbacks hold the bloc weakly, so they do not prolong its life. Each locks it
    // and checks that it is not closed before adding an event.
    std::weak_ptr<FocusBloc> weak = _bloc;
    if (paused) {
        _toggle = new PrimaryButton(u"ادامه"_s, [weak] {
            if (auto bloc = weak.lock(); bloc && !bloc->isClosed())
                bloc->add(FocusResumeRequested{});
        });
        _toggle->setIconName(u"play_arrow_rounded"_s);
    } else {
        _toggle = new PrimaryButton(u"مکث"_s, [weak] {
            if (auto bloc = weak.lock(); bloc && !bloc->isClosed())
                bloc->add(FocusPauseRequested{});
        });
        _toggle->setIconName(u"pause_rounded"_s);
    }
    _toggle->setObjectName(u"focus-card-toggle"_s);
    buttons->addWidget(_toggle, 1);
    if (paused) {
        // Nothing is sent yet: the click starts confirmAbandon(), which sends the event only after
        // a yes.
        _abandon = new SecondaryButton(u"رها کردن"_s, [this] { spawnReported(confirmAbandon()); });
        _abandon->setIconName(u"flag_outlined"_s);
        _abandon->setFullWidth(false);
        _abandon->setObjectName(u"focus-card-abandon"_s);
        buttons->addWidget(_abandon);
    }
    _open = new AppIconButton(u"fullscreen_rounded"_s, u"باز کردن جلسه فعال"_s, [this] {
        if (_onOpenFocusTimer)
            _onOpenFocusTimer();
    });
    _open->setObjectName(u"focus-card-open"_s);
    buttons->addWidget(_open);
    column->addLayout(buttons);

    AppCard *card = todayCard(body);
    // A tap on the card does the same as the open button, and nothing when no callback was given.
    card->setOnTap([this] {
        if (_onOpenFocusTimer)
            _onOpenFocusTimer();
    });
    layout()->addWidget(card);
}

// Asks first and sends the abandon event only if the answer is yes. It is suspended while the
// dialog is open, so the card may be gone when it resumes.
QCoro::Task<void> FocusQuickStartCard::confirmAbandon()
{
    // Taken before the wait, together with the weak bloc, so that no member has to be read
    // afterwards. The dialog gets the card itself as parent, not its content, which a render can
    // delete while the question is open.
    QPointer<FocusQuickStartCard> self(this);
    std::weak_ptr<FocusBloc> weak = _bloc;
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"رها کردن جلسه؟"_s,
        u"زمان انجام‌شده و مکث‌ها ذخیره می‌شوند و جلسه با وضعیت «رهاشده» پایان می‌یابد."_s,
        u"رها کردن"_s, u"ادامه جلسه"_s, true, ConfirmationTone::neutral);
    const bool confirmed = co_await std::move(asked);
    // A refusal and a card deleted in the meantime both end here without an event.
    if (!confirmed || !self)
        co_return;
    if (auto bloc = weak.lock(); bloc && !bloc->isClosed())
        bloc->add(FocusAbandonRequested{});
}

// ---- The check-in card ----

namespace {

// The card's fill and outline, blended from the theme shown.
void tintCheckInCard(AppCard *card, bool done)
{
    // The scheme is looked up on each call, so calling this again after a theme change picks up
    // the new colours.
    const AppColorScheme &scheme = AppTheme::of(card).colorScheme;
    // A recorded check-in is tinted with the tertiary colour, an open invitation with the primary
    // one.
    const QColor tint = done ? scheme.tertiary : scheme.primary;
    card->setBackgroundColor(blendOver(tint, 0.08, scheme.surface));
    card->setBorderColor(withOpacity(tint, 0.24));
}

} // namespace

// Lays out one of two forms, decided here for the card's whole life: an invitation in a single
// row, or a recorded check-in in a grid. Both end with an action button and a card that open the
// same callback.
MorningCheckInCard::MorningCheckInCard(std::optional<MorningCheckIn> checkIn, std::function<void()> onOpenCheckIn,
                                       QWidget *parent)
    : QWidget(parent), _checkIn(std::move(checkIn))
{
    setObjectName(u"morning-check-in-card"_s);
    const AppThemeData &theme = AppTheme::of(this);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Owns a copy of the callback and is itself copied into the button and the card, so neither
    // depends on the constructor's argument. An empty callback makes the tap do nothing.
    auto open = [onOpenCheckIn] {
        if (onOpenCheckIn)
            onOpenCheckIn();
    };
    if (!_checkIn) {
        row->addWidget(new AppIconView(u"wb_sunny_rounded"_s, 24), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new AppText(u"حال و انرژی امروزت چطوره؟"_s, TypeRole::titleSmall);
        title->setWordWrap(true);
        auto *line = new AppText(u"یک چک‌این کوتاه برای شروع روز"_s, TypeRole::bodySmall);
        line->setMuted(true);
        line->setWordWrap(true);
        _texts = {title, line};
        texts->addWidget(title);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        _action = new AppTextButton(u"ثبت"_s, open);
    } else {
        auto *icon = new AppIconView(u"check_circle_rounded"_s, 24);
        icon->setColor(theme.colorScheme.tertiary);
        // The title beside the edit button, then the values as one run that wraps between
        // them, under both.
        const QStringList parts = morningCheckInItems(*_checkIn);
        auto *title = new AppText(parts.first(), TypeRole::labelLarge);
        QStringList kept;
        // No-break spaces hold each label and its value together, while the plain spaces used in
        // the join remain the only places to wrap. A line can thus end after the sleep value but
        // not between "energy" and its score.
        for (const QString &part : parts.mid(1))
            kept << QString(part).replace(u' ', QChar(0x00A0));
        auto *values = new AppText(kept.join(u"   "_s), TypeRole::bodySmall);
        values->setWordWrap(true);
        _texts = {title, values};
        // Kept with their ordinary spaces, so texts() returns the items as morningCheckInItems()
        // wrote them, not the joined run on screen.
        _items = parts;
        _action = new AppTextButton(u"ویرایش"_s, open);
        _action->setIconName(u"edit_rounded"_s);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(2);
        grid->addWidget(icon, 0, 0, Qt::AlignVCenter);
        grid->addWidget(title, 0, 1, Qt::AlignVCenter);
        grid->addWidget(_action, 0, 2, Qt::AlignVCenter);
        // Second row, starting under the title and spanning two columns, so the values also use
        // the width below the edit button.
        grid->addWidget(values, 1, 1, 1, 2);
        grid->setColumnStretch(1, 1);
        row->addLayout(grid, 1);
    }
    _action->setObjectName(u"morning-check-in-action"_s);
    _action->setFullWidth(false);
    // In the recorded form the grid already holds the button.
    if (!_checkIn)
        row->addWidget(_action, 0, Qt::AlignVCenter);
    _card = todayCard(body, AppCardVariant::outlined);
    const bool done = _checkIn.has_value();
    AppCard *card = _card;
    tintCheckInCard(card, done);
    // The card is the context object, so the handler is dropped with it and the captured pointer
    // is never used after its deletion.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, card, [card, done] { tintCheckInCard(card, done); });
    _card->setOnTap(open);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
}

QStringList MorningCheckInCard::texts() const
{
    // The items are filled only for a recorded check-in; the invitation reads its two labels
    // instead.
    if (!_items.isEmpty())
        return _items;
    QStringList out;
    for (AppText *text : _texts)
        out << text->text();
    return out;
}

} // namespace vevuvi
