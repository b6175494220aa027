/*
 * Shows the page where the owner chooses what period data a partner may see, and starts, changes
 * or ends that sharing. The cubit holds the shared state: its change signal reaches onState(),
 * which shows a message or calls rebuild(), and rebuild() replaces the whole body with cards made
 * for the current state. Controls send their requests to the cubit as spawned coroutines and leave
 * the cards to be redrawn from the state. The level and detail choices made before activation live
 * in the page itself, so they outlast a rebuild and reach the cubit when the activate button is
 * pressed.
 */
#include "features/cycle_tracker/ui/period_partner/period_partner_sharing_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroTask>
#include <QProgressBar>
#include <QVariantAnimation>

#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace period_partner_widgets;

namespace {

// A level tile's highlight, 0 plain and 1 chosen (a faint primary fill and a primary border),
// gliding from `from` to `to`; at once without a duration.
void glideHighlight(AppCard *tile, const QColor &primary, double from, double to, std::chrono::milliseconds duration)
{
    // Both colours are read once, before apply() puts its own on the tile, so the caller has to
    // set the variant first.
    const QColor plainFill = tile->effectiveBackground();
    const QColor plainBorder = tile->effectiveBorder();
    QColor faint = primary;
    faint.setAlphaF(0.1);
    const auto apply = [tile, plainFill, plainBorder, faint, primary](double t) {
        // At 0 the overrides are removed instead of set to the plain colours, so the tile goes
        // back to following its own look. Values past either end, as an easing curve may give,
        // count as 0 or 1.
        if (t <= 0) {
            tile->setBackgroundColor(std::nullopt);
            tile->setBorderColor(std::nullopt);
            return;
        }
        tile->setBackgroundColor(t >= 1 ? faint : AppLookTransition::blend(plainFill, faint, t));
        tile->setBorderColor(t >= 1 ? primary : AppLookTransition::blend(plainBorder, primary, t));
    };
    if (from == to || duration.count() <= 0) {
        apply(to);
        return;
    }
    // Puts the tile in its starting look before the first animation step, so the end look does not
    // flash up.
    apply(from);
    // The tile is the parent, so a glide still running when a rebuild discards the tile ends with
    // it; otherwise it deletes itself on stopping.
    auto *glide = new QVariantAnimation(tile);
    glide->setObjectName(u"period-sharing-level-glide"_s);
    glide->setStartValue(from);
    glide->setEndValue(to);
    glide->setDuration(int(duration.count()));
    glide->setEasingCurve(AppMotionCurves::standard());
    QObject::connect(glide, &QVariantAnimation::valueChanged, tile,
                     [apply](const QVariant &value) { apply(value.toDouble()); });
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

// A missing name, an empty one and one made of spaces all give the fallback; " A " comes back as
// "A".
QString nameOr(const std::optional<QString> &name, const QString &fallback)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// A line with a text and a switch at the reading end.
QWidget *switchRow(const QString &title, const QString &subtitle, bool on, bool enabled,
                   std::function<void(bool)> onToggle)
{
    // The row starts without a parent, and the layout the caller adds it to takes it over.
    // onToggle must hold a function, because it is called without a check.
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new AppText(title, TypeRole::bodyMedium);
    label->setWordWrap(true);
    column->addWidget(label);
    if (!subtitle.isEmpty())
        column->addWidget(muted(subtitle, TypeRole::labelSmall));
    // The stretch gives all spare width to the texts, which pushes the switch to the end of the
    // line.
    line->addWidget(texts, 1);
    auto *toggle = new AppSwitch(on);
    toggle->setObjectName(u"period-sharing-switch"_s);
    toggle->setEnabled(enabled);
    // clicked reports a press and not a change made from code, so setting up a switch from the
    // state cannot send a request back.
    QObject::connect(toggle, &QAbstractButton::clicked, toggle, [onToggle](bool checked) { onToggle(checked); });
    line->addWidget(toggle);
    return row;
}

struct LevelText {
    PeriodSharingLevel level;
    QString title;
    QString description;
};

// The table is built on first use and then shared. Its order is the order of the tiles in
// activationCard().
const std::array<LevelText, 3> &levels()
{
    static const std::array<LevelText, 3> table{{
        {PeriodSharingLevel::statusOnly, u"فقط وضعیت کلی"_s,
         u"فقط وضعیت فعلی پریود؛ بدون زمان‌بندی و جزئیات روزانه"_s},
        {PeriodSharingLevel::timing, u"وضعیت و زمان‌بندی"_s,
         u"وضعیت فعلی، زمان تقریبی پریود بعدی و تقویم کلی"_s},
        {PeriodSharingLevel::selectedDetails, u"جزئیات انتخاب‌شده"_s,
         u"زمان‌بندی به‌علاوه فقط جزئیاتی که خودت روشن می‌کنی"_s},
    }};
    return table;
}

} // namespace

PeriodPartnerSharingPage::PeriodPartnerSharingPage(QString userId, PeriodPartnerPageServices services,
                                                   std::function<void()> onOpenPartnerSpace, QWidget *parent)
    : QWidget(parent), _onOpenPartnerSpace(std::move(onOpenPartnerSpace))
{
    setObjectName(u"PeriodPartnerSharingPage"_s);
    _cubit = std::make_shared<PeriodPartnerCubit>(services.invites, services.partners, services.repository, userId,
                                                  services.clock);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"فقط چیزهایی که خودت انتخاب می‌کنی"_s;
    bar.icon = u"favorite_border_rounded"_s;
    _refresh =
        new AppIconButton(u"refresh_rounded"_s, u"تازه‌سازی"_s, [this] { spawnReported(_cubit->load()); });
    _refresh->setObjectName(u"period-sharing-refresh"_s);
    bar.actions = {_refresh};
    _frame = new CyclePageFrame(new CompactPageAppBar(u"اشتراک پریود با همراه"_s, bar), 900, 900, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    // Connected before load() starts, so that no change of state is missed. rebuild() needs the
    // cubit, the refresh button and the frame, so it comes after all three; calling it here shows
    // the progress bar at once instead of an empty page.
    connect(_cubit.get(), &StateMachineBase::changed, this, &PeriodPartnerSharingPage::onState);
    rebuild();
    spawnReported(_cubit->load());
}

PeriodPartnerSharingPage::~PeriodPartnerSharingPage()
{
    // Letting go of the shared pointer would just give up the page's own reference, so the cubit
    // is closed explicitly.
    _cubit->close();
}

// Each level adds to the one before. With mood switched on, statusOnly still returns right after
// the cycle phase, timing adds the prediction and the calendar, and selectedDetails alone takes
// over the mood, symptom and pain arguments. Details switched on earlier therefore have no effect
// once a lower level is chosen.
PeriodPartnerPermissions PeriodPartnerSharingPage::selectedPermissions(PeriodSharingLevel level, bool mood,
                                                                       bool symptoms, bool pain)
{
    PeriodPartnerPermissions permissions{.shareCyclePhase = true};
    if (level == PeriodSharingLevel::statusOnly)
        return permissions;
    permissions.sharePredictedPeriod = true;
    permissions.shareGeneralCalendar = true;
    if (level == PeriodSharingLevel::selectedDetails) {
        permissions.shareMood = mood;
        permissions.shareSymptoms = symptoms;
        permissions.sharePain = pain;
    }
    return permissions;
}

QList<PeriodPartnerConnection> PeriodPartnerSharingPage::legacyShares(const QList<PeriodPartnerConnection> &owners,
                                                                      const std::optional<QString> &currentSpaceId)
{
    QList<PeriodPartnerConnection> shares;
    // A share is left out when it is linked to the current space, since mainCard() deals with that
    // one. With current space "a", a share linked to "a" is dropped, while one linked to "b" or to
    // none is kept; without a current space every share is kept.
    for (const PeriodPartnerConnection &connection : owners)
        if (!connection.partnerSpaceLinked || !currentSpaceId || connection.partnerSpaceId != currentSpaceId)
            shares.append(connection);
    return shares;
}

void PeriodPartnerSharingPage::chooseLevel(PeriodSharingLevel level)
{
    // _shownLevel is left alone here: activationCard() needs the level drawn last to animate from
    // it.
    _level = level;
    rebuild();
}

// Sets all three choices together and redraws, because the existing switches do not watch these
// fields.
void PeriodPartnerSharingPage::setDetails(bool mood, bool symptoms, bool pain)
{
    _mood = mood;
    _symptoms = symptoms;
    _pain = pain;
    rebuild();
}

void PeriodPartnerSharingPage::onState()
{
    const PeriodPartnerState &state = _cubit->state();
    // An error wins when both messages are set. The text is copied out before clearMessages(), and
    // clearing matters: a message left in the state would send every later change down this
    // branch, which returns without a rebuild.
    if (state.errorMessage || state.noticeMessage) {
        AppFeedback::dismiss();
        const QString message = state.errorMessage ? *state.errorMessage : *state.noticeMessage;
        AppFeedbackMessenger::of(this).showSnackBar({.text = message, .duration = std::chrono::milliseconds(3000)});
        _cubit->clearMessages();
        return;
    }
    rebuild();
}

void PeriodPartnerSharingPage::rebuild()
{
    const PeriodPartnerState &state = _cubit->state();
    // Reloading is held back while a request runs or a permission change is still pending, so this
    // button cannot start a load in the middle of either.
    _refresh->setEnabled(!state.isBusy() && !state.hasPermissionUpdates());
    _frame->setBusy(state.isBusy());
    if (_body) {
        // Later: a button of the old body may be the caller.
        _frame->column()->removeWidget(_body);
        // deleteLater() acts when control is back in the event loop, and leaving the layout does
        // not hide a widget, so without this the old body would stay visible over the new one.
        _body->hide();
        _body->deleteLater();
    }
    auto *body = new QWidget;
    body->setObjectName(u"period-sharing-body"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    if (state.status == PeriodPartnerStatus::initial || state.status == PeriodPartnerStatus::loading) {
        auto *progress = new QProgressBar;
        // A range of 0 to 0 makes the bar run without showing a share of work done.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumWidth(120);
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else if (state.status == PeriodPartnerStatus::failure) {
        // columnCard() returns the card and hands over its inner column through the pointer; the
        // contents go into that column.
        QVBoxLayout *card = nullptr;
        AppCard *failed = columnCard(&card);
        failed->setObjectName(u"period-sharing-failure"_s);
        card->addWidget(icon(u"cloud_off_rounded"_s, 36, scheme.error));
        card->addWidget(bold(u"وضعیت اشتراک دریافت نشد"_s, TypeRole::titleMedium, this));
        card->addWidget(muted(u"اتصال اینترنت را بررسی کن و دوباره تلاش کن."_s));
        auto *retry = new PrimaryButton(u"تلاش دوباره"_s, [this] { spawnReported(_cubit->load()); });
        retry->setIconName(u"refresh_rounded"_s);
        card->addWidget(retry, 0, Qt::AlignLeading);
        column->addWidget(failed);
    } else {
        column->addWidget(mainCard());
        // No partner space means no id, and legacyShares() then lists every share the owner has.
        const std::optional<QString> spaceId =
            state.partnerSpace ? std::optional(state.partnerSpace->id) : std::nullopt;
        const QList<PeriodPartnerConnection> legacy = legacyShares(state.ownerConnections(), spaceId);
        if (!legacy.isEmpty())
            column->addWidget(legacyCard(legacy));
        if (state.activeInvite)
            column->addWidget(inviteCard(*state.activeInvite));
        // The privacy notes close the page in every loaded state, whether or not a partner exists.
        QVBoxLayout *privacy = nullptr;
        AppCard *card = columnCard(&privacy, AppCardVariant::outlined);
        privacy->addWidget(bold(u"حریم خصوصی"_s, TypeRole::titleSmall, this));
        privacy->addWidget(iconRow(
            icon(u"visibility_rounded"_s, 18, scheme.primary),
            muted(
                u"همراه فقط مواردی را می‌بیند که خودت در همین صفحه روشن کرده‌ای."_s)));
        privacy->addWidget(iconRow(
            icon(u"lock_rounded"_s, 18, scheme.primary),
            muted(
                u"یادداشت خصوصی، فعالیت جنسی، داروها و تست بارداری در این اشتراک نمایش داده نمی‌شوند."_s)));
        privacy->addWidget(
            iconRow(icon(u"close_rounded"_s, 18, scheme.primary),
                    muted(u"قطع اشتراک پریود، همراهی شما را قطع نمی‌کند."_s)));
        column->addWidget(card);
    }
    _body = body;
    _frame->column()->addWidget(body);
}

// Picks one card by the first condition that holds: no partner space, a paused one, an existing
// share with the current partner, or none yet. The missing space has to be ruled out first because
// the code after it, activationCard() included, dereferences it. Paused comes before linked, so a
// paused space hides the permission switches even if a share exists.
QWidget *PeriodPartnerSharingPage::mainCard()
{
    const PeriodPartnerState &state = _cubit->state();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QVBoxLayout *column = nullptr;
    if (!state.partnerSpace) {
        AppCard *card = columnCard(&column);
        card->setObjectName(u"period-sharing-no-companion"_s);
        column->addWidget(icon(u"favorite_border_rounded"_s, 32, scheme.primary));
        column->addWidget(bold(u"اول یک همراه اضافه کن"_s, TypeRole::titleMedium, this));
        column->addWidget(muted(
            u"بعد از همراه‌شدن، خودت انتخاب می‌کنی چه بخش‌هایی از پریودت برای همراه قابل دیدن باشد."_s,
            TypeRole::bodyMedium));
        auto *go = new PrimaryButton(u"رفتن به همراه"_s, [this] {
            if (_onOpenPartnerSpace)
                _onOpenPartnerSpace();
        });
        // Without a callback there is nowhere to go, so the button stays visible but disabled.
        go->setEnabled(bool(_onOpenPartnerSpace));
        column->addWidget(go, 0, Qt::AlignLeading);
        return card;
    }
    const QString name = nameOr(state.partnerSpace->partnerDisplayName, u"همراهت"_s);
    if (state.partnerSpace->status == PartnerSpaceStatus::paused) {
        AppCard *card = columnCard(&column);
        card->setObjectName(u"period-sharing-paused"_s);
        column->addWidget(bold(u"همراهی فعلاً متوقف شده"_s, TypeRole::titleMedium, this));
        column->addWidget(muted(
            u"تا وقتی همراهی با "_s + name
                + u" ادامه پیدا نکند، اطلاعات پریود برای همراه نمایش داده نمی‌شود."_s,
            TypeRole::bodyMedium));
        auto *manage = new SecondaryButton(u"مدیریت همراهی"_s, [this] {
            if (_onOpenPartnerSpace)
                _onOpenPartnerSpace();
        });
        manage->setEnabled(bool(_onOpenPartnerSpace));
        column->addWidget(manage, 0, Qt::AlignLeading);
        return card;
    }
    if (const std::optional<PeriodPartnerConnection> linked = state.currentPartnerOwnerConnection())
        return linkedCard(*linked);
    return activationCard();
}

QWidget *PeriodPartnerSharingPage::linkedCard(const PeriodPartnerConnection &connection)
{
    const PeriodPartnerState &state = _cubit->state();
    const bool busy = state.isBusy();
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-sharing-linked"_s);
    column->addWidget(
        iconRow(icon(u"favorite_border_rounded"_s, 22, AppTheme::of(this).colorScheme.primary),
                bold(u"اشتراک با "_s + nameOr(connection.counterpartyDisplayName, u"همراهت"_s) + u" فعال است"_s,
                     TypeRole::titleMedium, this)));
    column->addWidget(muted(
        u"هر مورد را مستقل از بقیه تغییر بده. یادداشت‌ها و اطلاعات خصوصی خارج از این فهرست به اشتراک گذاشته نمی‌شوند."_s,
        TypeRole::bodyMedium));
    using Flag = bool PeriodPartnerPermissions::*;
    // Each label is paired with a pointer to the permission it controls, so one loop can both read
    // the switch position and write the change.
    const std::array<std::pair<QString, Flag>, 6> flags{{
        {u"وضعیت فعلی پریود"_s, &PeriodPartnerPermissions::shareCyclePhase},
        {u"زمان تقریبی پریود بعدی"_s, &PeriodPartnerPermissions::sharePredictedPeriod},
        {u"تقویم کلی پریود"_s, &PeriodPartnerPermissions::shareGeneralCalendar},
        {u"حال ثبت‌شده امروز"_s, &PeriodPartnerPermissions::shareMood},
        {u"علائم انتخاب‌شده"_s, &PeriodPartnerPermissions::shareSymptoms},
        {u"درد ثبت‌شده"_s, &PeriodPartnerPermissions::sharePain},
    }};
    const QPointer<PeriodPartnerSharingPage> self(this);
    for (const auto &[label, flag] : flags) {
        // The lambda keeps its own copies of the connection and the member pointer, because the
        // array and the connection passed in are gone by the time a switch is pressed.
        column->addWidget(
            switchRow(label, {}, connection.permissions.*flag, !busy, [self, connection, flag = flag](bool on) {
                if (!self)
                    return;
                // The request carries the full set of permissions with one changed. With the phase
                // on and mood off, switching mood on sends both as on and the rest as they were
                // when this card was built.
                PeriodPartnerPermissions next = connection.permissions;
                next.*flag = on;
                spawnReported(self->_cubit->updatePermissions(connection, next));
            }));
    }
    const QString id = connection.id;
    auto *end = new SecondaryButton(u"قطع اشتراک پریود"_s, [this, id] { confirmDisconnect(id); });
    end->setObjectName(u"period-sharing-end"_s);
    end->setIconName(u"close_rounded"_s);
    // Ending the share also waits for a running permission update of this same connection, so the
    // two requests do not overlap from here.
    end->setEnabled(!busy && !state.isUpdatingPermissions(id));
    column->addWidget(end, 0, Qt::AlignLeading);
    return card;
}

QWidget *PeriodPartnerSharingPage::activationCard()
{
    const PeriodPartnerState &state = _cubit->state();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-sharing-activation"_s);
    column->addWidget(bold(u"اشتراک با "_s + nameOr(state.partnerSpace->partnerDisplayName, u"همراهت"_s),
                           TypeRole::titleMedium, this));
    column->addWidget(muted(
        u"سطحی را انتخاب کن که با آن راحتی. بعداً هر زمان بخواهی می‌توانی دسترسی‌ها را تغییر بدهی یا فقط اشتراک پریود را قطع کنی."_s,
        TypeRole::bodyMedium));
    for (const LevelText &level : levels()) {
        // Tiles are made anew on each rebuild, so a tile cannot remember its earlier look. _level
        // says which is chosen now and _shownLevel which was chosen at the last drawing.
        const bool chosen = level.level == _level;
        auto *texts = new QWidget;
        auto *textColumn = new QVBoxLayout(texts);
        textColumn->setContentsMargins(0, 0, 0, 0);
        textColumn->setSpacing(2);
        textColumn->addWidget(bold(level.title, TypeRole::titleSmall, this));
        textColumn->addWidget(muted(level.description, TypeRole::labelSmall));
        auto *tile = new AppCard(iconRow(
            icon(chosen ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s, 20, scheme.primary), texts));
        tile->setObjectName(u"period-sharing-level"_s);
        tile->setVariant(AppCardVariant::outlined);
        tile->setPadding(12);
        const bool wasChosen = level.level == _shownLevel;
        // After a move from statusOnly to timing, the first tile glides from 1 to 0 and the second
        // from 0 to 1, while the third has equal ends and is set at once. A rebuild for another
        // reason finds both levels equal and moves nothing.
        glideHighlight(tile, scheme.primary, wasChosen ? 1.0 : 0.0, chosen ? 1.0 : 0.0,
                       AppMotionPolicy::effectiveDuration(this, AppMotionDurations::selection));
        const PeriodSharingLevel value = level.level;
        const QPointer<PeriodPartnerSharingPage> self(this);
        // chooseLevel() rebuilds the body this tile sits in, so the call is queued to run after
        // the tap handler has returned. The page is checked at the tap and again when the queued
        // call runs.
        tile->setOnTap([self, value] {
            if (self)
                QMetaObject::invokeMethod(
                    self,
                    [self, value] {
                        if (self)
                            self->chooseLevel(value);
                    },
                    Qt::QueuedConnection);
        });
        column->addWidget(tile);
    }
    // Updated after the loop, because every tile has to be compared with the old level first.
    _shownLevel = _level;
    if (_level == PeriodSharingLevel::selectedDetails) {
        const QPointer<PeriodPartnerSharingPage> self(this);
        // These switches store their value without a rebuild, as the pressed switch already shows
        // it. The values stay in the page when another level is picked, so they reappear on
        // returning to this one.
        column->addWidget(switchRow(
            u"حال ثبت‌شده امروز"_s,
            u"فقط برچسب‌های حالی که خودت ثبت کرده‌ای؛ نه پیش‌بینی خلق براساس سیکل."_s,
            _mood, true, [self](bool on) {
                if (self)
                    self->_mood = on;
            }));
        column->addWidget(switchRow(u"علائم انتخاب‌شده"_s,
                                    u"فقط علائمی که خودت در پریود ثبت کرده‌ای."_s,
                                    _symptoms, true, [self](bool on) {
                                        if (self)
                                            self->_symptoms = on;
                                    }));
        column->addWidget(switchRow(u"درد ثبت‌شده"_s, u"فقط محل و شدت درد ثبت‌شده."_s,
                                    _pain, true, [self](bool on) {
                                        if (self)
                                            self->_pain = on;
                                    }));
    }
    auto *activate = new PrimaryButton(u"فعال‌کردن اشتراک پریود"_s, [this] {
        // The permissions are worked out at the press and not when the card is built, so switches
        // changed since then are included.
        spawnReported(_cubit->enableSharingWithCurrentPartner(selectedPermissions(_level, _mood, _symptoms, _pain)));
    });
    activate->setObjectName(u"period-sharing-activate"_s);
    activate->setIconName(u"lock_rounded"_s);
    activate->setEnabled(!state.isBusy());
    column->addWidget(activate, 0, Qt::AlignLeading);
    return card;
}

// Lists one row per share, each with its own disconnect button. rebuild() calls this with at least
// one share, so the card is not shown empty.
QWidget *PeriodPartnerSharingPage::legacyCard(const QList<PeriodPartnerConnection> &shares)
{
    const PeriodPartnerState &state = _cubit->state();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-sharing-legacy"_s);
    column->addWidget(bold(u"اشتراک‌های قدیمی پریود"_s, TypeRole::titleMedium, this));
    column->addWidget(muted(
        u"این اتصال‌ها قبل از قابلیت «همراه» ساخته شده‌اند و برای از بین نرفتن دسترسی قبلی حفظ شده‌اند."_s));
    for (const PeriodPartnerConnection &share : shares) {
        auto *texts = new QWidget;
        auto *textColumn = new QVBoxLayout(texts);
        textColumn->setContentsMargins(0, 0, 0, 0);
        textColumn->setSpacing(2);
        auto *title = bold(nameOr(share.counterpartyDisplayName, u"اشتراک قدیمی"_s), TypeRole::titleSmall, this);
        title->setObjectName(u"period-sharing-legacy-name"_s);
        textColumn->addWidget(title);
        textColumn->addWidget(
            muted(u"می‌توانی آن را نگه داری یا قطع کنی."_s, TypeRole::labelSmall));
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(icon(u"history_rounded"_s, 20, scheme.primary));
        line->addWidget(texts, 1);
        // Copied because the share belongs to a list local to rebuild(), which is gone before the
        // button can be pressed.
        const QString id = share.id;
        auto *end = new AppTextButton(u"قطع"_s, [this, id] { confirmDisconnect(id); });
        end->setObjectName(u"period-sharing-legacy-end"_s);
        end->setEnabled(!state.isBusy());
        line->addWidget(end);
        column->addWidget(row);
    }
    return card;
}

QWidget *PeriodPartnerSharingPage::inviteCard(const PeriodPartnerInvite &invite)
{
    const bool busy = _cubit->state().isBusy();
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-sharing-invite"_s);
    column->addWidget(bold(u"کد قدیمی هنوز فعال است"_s, TypeRole::titleMedium, this));
    // Date and clock time are both formatted from this one local value, so they describe the same
    // moment in the user's zone.
    const DateTime local = invite.expiresAt.toLocal();
    column->addWidget(muted(
        u"این کد قبل از «همراه» ساخته شده و تا "_s + DateFormatter::format(local, AppDateFormatStyle::compact) + u"، "_s
        + TimeFormatter::formatClock(local)
        + u" اعتبار دارد. برای اتصال‌های جدید از خود «همراه» استفاده کن."_s));
    auto *code = bold(invite.inviteCode, TypeRole::headlineSmall, this);
    code->setAlignment(Qt::AlignHCenter);
    column->addWidget(code);
    // The invite is a reference into the cubit's state, which can change while the card is on
    // show; the button keeps its own copy of the code.
    const QString text = invite.inviteCode;
    const QPointer<PeriodPartnerSharingPage> self(this);
    auto *copy = new SecondaryButton(u"کپی کد"_s, [self, text] {
        QApplication::clipboard()->setText(text);
        if (self)
            AppFeedbackMessenger::of(self).showSnackBar({.text = u"کد قدیمی کپی شد."_s});
    });
    copy->setEnabled(!busy);
    column->addWidget(copy);
    auto *revoke = new SecondaryButton(u"لغو کد قدیمی"_s, [self] {
        // The page is passed as a parameter and not captured. Parameters are copied into the
        // coroutine's frame, while captures stay in the lambda object, a temporary that is gone
        // while the dialog is still open.
        spawnReported([](QPointer<PeriodPartnerSharingPage> page) -> QCoro::Task<void> {
            const bool yes = co_await ConfirmationDialog::show(
                page, u"لغو کد قدیمی؟"_s, u"بعد از لغو، این کد دیگر قابل استفاده نیست."_s, u"لغو کد"_s);
            // The page may have been closed during the wait, so the pointer is checked again
            // before the cubit is used. Any answer but yes leaves the code valid.
            if (yes && page)
                spawnReported(page->_cubit->revokeInvite());
        }(self));
    });
    revoke->setObjectName(u"period-sharing-revoke-invite"_s);
    revoke->setEnabled(!busy);
    column->addWidget(revoke);
    return card;
}

// Asks first and revokes the connection after a yes. Both the current share and the legacy rows
// end here, told apart by the id alone.
void PeriodPartnerSharingPage::confirmDisconnect(const QString &connectionId)
{
    // The id is taken by value because the string passed in belongs to a button's handler, and a
    // rebuild can delete that button while the dialog waits.
    spawnReported([](QPointer<PeriodPartnerSharingPage> page, QString id) -> QCoro::Task<void> {
        const bool yes = co_await ConfirmationDialog::show(
            page, u"قطع اشتراک پریود؟"_s,
            u"بعد از قطع اشتراک، این اطلاعات دیگر برای همراه قابل مشاهده نیست. خود همراهی شما باقی می‌ماند."_s,
            u"قطع اشتراک"_s);
        if (yes && page)
            spawnReported(page->_cubit->revokeConnection(id));
    }(QPointer<PeriodPartnerSharingPage>(this), connectionId));
}

// Opens the page on the navigator found from `context` and finishes when the push does. Without a
// context or navigator, or with a user id that is empty after trimming, it returns and opens
// nothing.
QCoro::Task<> pushPeriodPartnerSharingPage(QWidget *context, QString userId, PeriodPartnerPageServices services,
                                           std::function<void()> onOpenPartnerSpace)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    const QString user = userId.trimmed();
    if (!navigator || user.isEmpty())
        co_return;
    // Everything is captured by value, so the builder does not depend on this coroutine's
    // variables whenever the route calls it.
    auto builder = [user, services, onOpenPartnerSpace]() -> QWidget * {
        return new PeriodPartnerSharingPage(user, services, onOpenPartnerSpace);
    };
    auto route =
        std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(std::move(builder)),
                                       AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/sharing"_s, {}}});
    co_await navigator->push(std::move(route));
}

} // namespace vevuvi
