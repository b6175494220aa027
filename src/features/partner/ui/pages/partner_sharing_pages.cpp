/*
 * Builds three Qt pages: one to set what a partner may see of the user's features, one for a
 * single feature with its items, and one listing what the partner shares. Each draws from a
 * PartnerSharingCubit: its changed signal leads to render(), which retires the old body and builds
 * a new one, while controls send requests to the cubit and leave the state alone. The settings and
 * received pages each make, load and close their own cubit; the feature page borrows the settings
 * page's. Controls can outlive page or cubit for a while, so their callbacks hold weak or guarded
 * pointers.
 */
#include "features/partner/ui/pages/partner_sharing_pages.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
#include "features/partner/ui/pages/partner_bulk_selection_sheet.h"
#include "features/partner/ui/pages/partner_ui_common.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace partner_ui;

// Two checks guard the result: an id missing from the table gives an empty name, and a mapped name
// must also exist in AppIcons. Either failure ends in the eye icon, so a feature id added
// elsewhere still gets a picture before it is listed here.
QString sharingIcon(const QString &id)
{
    static const QHash<QString, QString> icons{{u"tasks"_s, u"check_circle_rounded"_s},
                                               {u"habits"_s, u"repeat_rounded"_s},
                                               {u"goals"_s, u"flag_rounded"_s},
                                               {u"calendar"_s, u"calendar_month_rounded"_s},
                                               {u"notes"_s, u"sticky_note_2_rounded"_s},
                                               {u"wellness"_s, u"spa_rounded"_s},
                                               {u"cycle"_s, u"favorite_border_rounded"_s},
                                               {u"period"_s, u"favorite_border_rounded"_s},
                                               {u"focus"_s, u"timer_rounded"_s},
                                               {u"sleep"_s, u"bedtime_rounded"_s},
                                               {u"energy"_s, u"bolt_rounded"_s},
                                               {u"energy_map"_s, u"bolt_rounded"_s},
                                               {u"books"_s, u"menu_book_rounded"_s},
                                               {u"travel"_s, u"flight_takeoff_rounded"_s},
                                               {u"fitness"_s, u"fitness_center_rounded"_s},
                                               {u"water"_s, u"water_drop_rounded"_s},
                                               {u"weight"_s, u"monitor_weight_rounded"_s},
                                               {u"nutrition"_s, u"restaurant_rounded"_s},
                                               {u"budget"_s, u"account_balance_wallet_rounded"_s},
                                               {u"education"_s, u"school_rounded"_s},
                                               {u"medications"_s, u"medication_rounded"_s},
                                               {u"mood"_s, u"sentiment_satisfied_rounded"_s}};
    const QString icon = icons.value(id);
    return !icon.isEmpty() && AppIcons::exists(icon) ? icon : u"visibility_rounded"_s;
}

// A smaller table than sharingIcon, for the received page: four ids have their own icon and the
// rest share the eye. The two tables differ on purpose of use, so changing one leaves the other as
// it was; notes, for instance, is edit_note_rounded here and sticky_note_2_rounded there.
QString receivedIcon(const QString &id)
{
    if (id == u"tasks")
        return u"check_circle_rounded"_s;
    if (id == u"habits")
        return u"repeat_rounded"_s;
    if (id == u"goals")
        return u"flag_rounded"_s;
    if (id == u"notes")
        return u"edit_note_rounded"_s;
    return u"visibility_rounded"_s;
}

// Installs the layout on the widget, so call it once per widget: Qt refuses a second layout on a
// widget that already has one. Margins start at zero, and callers that need padding set it
// afterwards.
QVBoxLayout *vbox(QWidget *w, int spacing = 10)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return l;
}

AppCard *surfaceCard(QWidget *content, const QString &name, AppCardVariant variant = AppCardVariant::surface)
{
    auto *c = new AppCard(content);
    c->setVariant(variant);
    c->setPadding(16);
    c->setObjectName(name);
    return c;
}

// The scaffold's background is transparent so that the GradientPage around it can show through.
// Title and subtitle are fixed at the call: a page that needs a different title has to build a new
// frame, as the feature page does on each render.
QWidget *pageFrame(QWidget *content, const QString &title, const QString &subtitle, const QString &icon)
{
    CompactPageAppBarOptions bar;
    bar.subtitle = subtitle;
    bar.icon = icon;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title, std::move(bar));
    options.backgroundColor = QColor(Qt::transparent);
    auto *page = new GradientPage;
    auto *l = vbox(page, 0);
    l->addWidget(new AppScaffold(content, options));
    return page;
}

// Takes the current body out of the layout before a new one is built. Deletion is deferred because
// a render can start inside a signal of a control in that very body, and deleting the sender there
// would leave Qt running in a dead object. The detached body has no parent to delete it, so it is
// also kept in the retired list for the page's destructor.
void retire(QVBoxLayout *holder, QPointer<QWidget> &body, QList<QPointer<QWidget>> &retired)
{
    if (body) {
        holder->removeWidget(body);
        body->hide();
        body->setParent(nullptr);
        body->deleteLater();
        retired.append(body);
    }
    // The QPointers turn null once the deferred deletion has run, so this drops the finished
    // entries and keeps the list from growing with the number of renders. It runs even when there
    // was no body to retire.
    retired.removeAll(nullptr);
}

// The switch gets its value in the constructor and is connected afterwards, so building a row
// reports nothing and just later flips reach the callback. An empty callback is allowed and
// ignored. The key becomes the switch's object name, so it should be unique where rows are looked
// up by name.
QWidget *switchRow(const QString &key, const QString &title, const QString &subtitle, bool on, bool enabled,
                   std::function<void(bool)> changed, const QString &icon = {})
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    if (!icon.isEmpty())
        l->addWidget(new IconSquare(icon, DideroZeduPalette::light().primary, 32));
    auto *texts = new QVBoxLayout;
    texts->addWidget(boldText(title, TypeRole::titleSmall));
    auto *sub = mutedText(subtitle);
    sub->setObjectName(u"partner-switch-subtitle"_s);
    texts->addWidget(sub);
    l->addLayout(texts, 1);
    auto *sw = new AppSwitch(on);
    sw->setObjectName(key);
    sw->setEnabled(enabled);
    QObject::connect(sw, &QAbstractButton::toggled, sw, [changed](bool value) {
        if (changed)
            changed(value);
    });
    l->addWidget(sw);
    return row;
}

// A pause wins over the policy's own mode, which stays stored and is described again once the
// pause ends. For "all" the text also tells whether new items are included. The off case leaves
// the switch to share the final return.
QString policySubtitle(const PartnerSharePolicy &policy, bool paused)
{
    if (paused)
        return u"نمایش‌ها موقتاً متوقف شده‌اند"_s;
    switch (policy.mode) {
    case PartnerShareMode::all:
        return policy.includeFuture
                   ? u"همه + موارد جدید آینده"_s
                   : u"همه موارد فعلی؛ موارد جدید خودکار نمایش داده نمی‌شوند"_s;
    case PartnerShareMode::selected:
        return u"انتخابی"_s;
    case PartnerShareMode::off:
        break;
    }
    return u"خاموش"_s;
}

// The one way the mode, detail and policy switches reach the cubit. The caller passes the policy
// it was built with plus all three settings, so a control that changes one must hand back the
// other two unchanged. With the cubit gone or closed the request is dropped silently.
void send(const std::weak_ptr<PartnerSharingCubit> &weak, PartnerSharePolicy policy, PartnerShareMode mode,
          bool includeFuture, PartnerShareDetailLevel level)
{
    if (auto c = weak.lock(); c && !c->isClosed())
        c->updatePolicy(std::move(policy), mode, includeFuture, level);
}

// Shows one message, with the error ahead of the notice when both are set. The current snack bar
// is hidden first, so a new message takes its place without waiting behind the old one.
void showMessages(QWidget *context, const std::shared_ptr<PartnerSharingCubit> &cubit)
{
    const PartnerSharingState &state = cubit->state();
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.noticeMessage;
    if (!text)
        return;
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(context);
    messenger.hideCurrentSnackBar();
    messenger.showSnackBar(SnackBarRequest{.text = *text, .duration = std::chrono::milliseconds(3000)});
    std::weak_ptr<PartnerSharingCubit> weak = cubit;
    // Clearing is queued because this runs while the cubit is still reporting a change; clearing
    // at once would change the state again inside that report. With the page as context, Qt drops
    // the queued call if the page is destroyed first, and the weak pointer covers a cubit that has
    // gone.
    QMetaObject::invokeMethod(
        context,
        [weak] {
            if (auto c = weak.lock(); c && !c->isClosed())
                c->clearMessages();
        },
        Qt::QueuedConnection);
}

// The "try again" button, centred, for a first load that failed.
QWidget *retryBox(const std::shared_ptr<PartnerSharingCubit> &cubit, const QString &name, const QString &icon = {})
{
    // The button holds a weak reference, so a retired body waiting for deletion does not keep the
    // cubit alive.
    std::weak_ptr<PartnerSharingCubit> weak = cubit;
    auto *box = new QWidget;
    auto *l = vbox(box);
    auto *retry = new AppButton(AppButtonVariant::secondary, u"تلاش دوباره"_s, [weak] {
        if (auto c = weak.lock(); c && !c->isClosed())
            c->load();
    });
    if (!icon.isEmpty())
        retry->setIconName(icon);
    retry->setObjectName(name);
    l->addStretch(1);
    l->addWidget(retry, 0, Qt::AlignCenter);
    l->addStretch(1);
    return box;
}

QWidget *privacyHeroCard(const QColor &tint)
{
    auto *hero = new QWidget;
    auto *row = new QHBoxLayout(hero);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new IconSquare(u"lock_rounded"_s, tint, 38), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(boldText(u"دیده‌شدن، بدون واگذاری کنترل"_s, TypeRole::titleSmall));
    texts->addWidget(mutedText(
        u"آیتم شخصی همچنان مال خودت می‌ماند. همراه فقط همان بخشی را می‌بیند که خودت اجازه داده‌ای و نمی‌تواند ویرایش، حذف یا تکمیلش کند."_s));
    row->addLayout(texts, 1);
    return surfaceCard(hero, u"partner-privacy-hero"_s, AppCardVariant::outlined);
}

// The warning over the settings of a feature that may hold personal data.
QWidget *sensitiveNotice(const QColor &tint)
{
    auto *notice = new QWidget;
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new IconSquare(u"lock_rounded"_s, tint, 32), 0, Qt::AlignTop);
    row->addWidget(
        mutedText(
            u"این بخش می‌تواند اطلاعات شخصی داشته باشد. اشتراک آن قابل فعال‌سازی است و برای نمایش موارد حساس، انتخاب و تأیید خودت حفظ می‌شود."_s),
        1);
    return surfaceCard(notice, u"partner-sensitive-notice"_s, AppCardVariant::outlined);
}

// The feature's mode as radio choices, with "future items too" under "all".
QWidget *modeCard(const std::weak_ptr<PartnerSharingCubit> &weak, const PartnerSharePolicy &policy)
{
    auto *mode = new QWidget;
    auto *ml = vbox(mode, 6);
    ml->addWidget(boldText(u"نحوه نمایش"_s, TypeRole::titleSmall));
    struct Choice {
        PartnerShareMode mode;
        QString title;
        QString subtitle;
    };
    QList<Choice> choices{
        {PartnerShareMode::off, u"خاموش"_s,
         u"هیچ موردی از این بخش نمایش داده نمی‌شود."_s},
        {PartnerShareMode::selected, u"انتخاب موردی"_s,
         u"فقط مواردی که خودت انتخاب می‌کنی دیده می‌شوند."_s}};
    // Some features cannot be shared as a whole, and for those the third choice is left out here
    // and the future switch below it as well.
    if (policy.feature.supportsAll)
        choices.append(
            {PartnerShareMode::all, u"نمایش کل بخش"_s,
             u"همه موارد دیده می‌شوند؛ هر مورد را می‌توانی جداگانه خصوصی نگه داری."_s});
    for (const Choice &choice : choices) {
        auto *radio = new QRadioButton(choice.title);
        radio->setObjectName(u"partner-mode-"_s + enumName(choice.mode));
        // Checked before the signal is connected, so showing the stored mode sends no request. The
        // buttons exclude one another because they end up with the same parent widget, which is
        // what Qt's auto-exclusive radio buttons go by.
        radio->setChecked(policy.mode == choice.mode);
        const PartnerShareMode m = choice.mode;
        QObject::connect(radio, &QRadioButton::toggled, radio, [weak, policy, m](bool on) {
            // A single click toggles two buttons, the one left and the one chosen. Going from off
            // to selected, the off button reports false and is skipped here, and the selected
            // button reports true and sends once. Returning to the stored mode sends nothing.
            if (!on || m == policy.mode)
                return;
            // Future items make sense just for "all", so the other modes send false. Moving from
            // "all" with future items on to "selected" therefore clears that flag, and it is not
            // restored by choosing "all" again from the new policy.
            send(weak, policy, m, m == PartnerShareMode::all ? policy.includeFuture : false, policy.detailLevel);
        });
        ml->addWidget(radio);
        ml->addWidget(mutedText(choice.subtitle));
    }
    // Depends on the stored mode, not on the radio just clicked: the switch appears with the
    // render that follows the cubit's new state.
    if (policy.feature.supportsAll && policy.mode == PartnerShareMode::all)
        ml->addWidget(switchRow(
            u"partner-share-future"_s, u"موارد جدید آینده هم خودکار نمایش داده شوند"_s, QString(), policy.includeFuture,
            true, [weak, policy](bool on) { send(weak, policy, PartnerShareMode::all, on, policy.detailLevel); }));
    return surfaceCard(mode, u"partner-mode-card"_s);
}

QWidget *detailCard(const std::weak_ptr<PartnerSharingCubit> &weak, const PartnerSharePolicy &policy)
{
    auto *detail = new QWidget;
    auto *dl = vbox(detail, 6);
    dl->addWidget(boldText(u"مقدار جزئیات"_s, TypeRole::titleSmall));
    dl->addWidget(mutedText(u"همراه چه مقدار ببیند؟"_s));
    auto *combo = new QComboBox;
    combo->setObjectName(u"partner-detail-level"_s);
    combo->addItem(u"خلاصه"_s, int(PartnerShareDetailLevel::summary));
    combo->addItem(u"معمولی"_s, int(PartnerShareDetailLevel::standard));
    combo->addItem(u"جزئیات بیشتر"_s, int(PartnerShareDetailLevel::details));
    // The enum's number is used as the row here, and the row is cast back to the enum in the
    // handler. The rows must therefore stay in the enum's numeric order, and a new level has to be
    // added at the matching place.
    combo->setCurrentIndex(int(policy.detailLevel));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the box sends nothing. It also fires when the same row is picked again, which sends the
    // unchanged level once more.
    QObject::connect(combo, &QComboBox::activated, combo, [weak, policy](int index) {
        send(weak, policy, policy.mode, policy.includeFuture, PartnerShareDetailLevel(index));
    });
    dl->addWidget(combo);
    return surfaceCard(detail, u"partner-detail-card"_s);
}

// One item of the feature with its visibility tick.
QWidget *itemTile(const QPointer<PartnerFeatureSharingPage> &self, const PartnerShareItem &item, bool enabled,
                  QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The tick reads effectiveShared while the text beside it reads the item's own decision. They
    // answer different questions: an item can follow the general setting and be ticked without
    // having been picked itself.
    auto *box = new QCheckBox;
    box->setObjectName(u"partner-item-check"_s);
    box->setChecked(item.effectiveShared);
    box->setEnabled(enabled);
    // Uses clicked and not toggled, because the handler sets the tick back and toggled would fire
    // again for that. For a shared item the user unticks, the handler gets false, puts the tick
    // back and asks for the change with false.
    QObject::connect(box, &QCheckBox::clicked, box, [self, item, box](bool on) {
        // The tick shows the stored decision until the reload answers.
        box->setChecked(item.effectiveShared);
        // The page may be gone while its retired body still waits for deletion, so the call goes
        // through a guarded pointer.
        if (self)
            self->changeItem(item, on);
    });
    row->addWidget(box, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(boldText(item.title(), TypeRole::titleSmall));
    texts->addWidget(
        mutedText(item.decision == PartnerShareDecision::private_
                      ? u"خصوصی — حتی با تنظیم کلی نمایش داده نمی‌شود"_s
                  : item.decision == PartnerShareDecision::shared
                      ? u"صریحاً برای همراه نمایش داده می‌شود"_s
                      : u"طبق تنظیم کلی این دسته"_s));
    row->addLayout(texts, 1);
    auto *tile = surfaceCard(content, u"partner-item-tile"_s);
    tile->setParent(parent);
    // The bottom margin sits on the tile itself and makes the gap to the next one in the list.
    tile->setContentsMargins(0, 0, 0, 8);
    return tile;
}

using ItemList = AppMotionEntityList<PartnerShareItem, QString>;

} // namespace

// --- settings page ------------------------------------------------------------------------

PartnerSharingPage::PartnerSharingPage(std::shared_ptr<PartnerSharingRepository> repository,
                                       std::shared_ptr<PartnerInvalidationSource> invalidations,
                                       std::shared_ptr<TimerSource> timers, QWidget *parent)
    : QWidget(parent),
      _cubit(std::make_shared<PartnerSharingCubit>(std::move(repository), std::move(invalidations), std::move(timers)))
{
    // The frame with its app bar is built once, and renders replace just what is inside _holder.
    // The order below matters: the signal is connected before load(), so no change is missed, and
    // the first render puts up a body before there is data.
    setObjectName(u"partner-sharing-page"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto *content = new QWidget;
    _holder = vbox(content, 0);
    auto *outer = vbox(this, 0);
    outer->addWidget(pageFrame(content, u"حریم خصوصی و اشتراک‌گذاری"_s,
                               u"تو انتخاب می‌کنی همراهت چه چیزهایی را ببیند"_s,
                               u"visibility_rounded"_s));
    connect(_cubit.get(), &StateMachineBase::changed, this, [this] { onState(); });
    render();
    _cubit->load();
    _cubit->startAutoRefresh();
}

PartnerSharingPage::~PartnerSharingPage()
{
    // This page made the cubit, so it closes it. A feature page or a waiting coroutine may still
    // share ownership of the object, which is why they test isClosed() before sending more work.
    _cubit->close();
    // Retired bodies have no parent, so the widget tree does not delete them with the page. Those
    // already deleted read as null, which delete accepts, and deleting the others now also cancels
    // their pending deferred deletion.
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

// Feature pages share this cubit and do not show messages themselves, so the outcome of a change
// made there is also reported from here.
void PartnerSharingPage::onState()
{
    const PartnerSharingState &state = _cubit->state();
    // A message is shown when it differs from the last one seen and is not empty. An error that
    // stays through several renders appears once. After showMessages has had it cleared, the
    // stored copies become empty too, so the same error appears again if it comes back.
    if ((state.errorMessage != _lastError || state.noticeMessage != _lastNotice)
        && (state.errorMessage || state.noticeMessage))
        showMessages(this, _cubit);
    _lastError = state.errorMessage;
    _lastNotice = state.noticeMessage;
    render();
}

void PartnerSharingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Compares with the layout the last render chose, so dragging the window rebuilds nothing
    // until the limit is crossed: 1023 to 1024 switches to two columns, 1100 to 1300 does not
    // render.
    if ((event->size().width() >= 1024) != _twoColumns)
        render();
}

// Asks the cubit to open the feature first and pushes the page afterwards. The id is taken by
// value because the coroutine outlives the tap that started it. The outcome of the first step is
// not looked at here, so the feature page is pushed either way and shows a loading view while it
// has no policy.
QCoro::Task<void> PartnerSharingPage::openFeature(QString featureId)
{
    QPointer<PartnerSharingPage> self(this);
    // A local strong reference keeps the cubit alive across the wait even if the page is destroyed
    // meanwhile. The guarded pointer is what tells whether members may still be used afterwards.
    std::shared_ptr<PartnerSharingCubit> cubit = _cubit;
    co_await cubit->openFeature(featureId);
    if (!self)
        co_return;
    // Must come after the check above, since it uses the page itself. Without a navigator around
    // the page the tap ends here with no page pushed.
    AppNavigatorHandle *nav = AppNavigatorHandle::of(this);
    if (!nav)
        co_return;
    // Named locals: a lambda temporary inside the awaited call is destroyed twice by GCC 12.
    AppPageRoute::PlainBuilder builder = [featureId, cubit]() -> QWidget * {
        return new PartnerFeatureSharingPage(featureId, cubit);
    };
    auto route = std::make_unique<AppPageRoute>(
        std::move(builder), AppPageRouteOptions{.settings = AppRouteSettings{u"/life/partner/sharing/feature"_s, {}}});
    co_await nav->push(std::move(route));
}

void PartnerSharingPage::render()
{
    // The old body goes first, and each branch below then sets _body again, so the holder has
    // exactly one body when this returns.
    retire(_holder, _body, _retired);
    const PartnerSharingState &state = _cubit->state();
    // Falls back to the window's width while the page has none of its own. The column choice is
    // stored before the body is built, because overviewBody and policiesSection read it and
    // resizeEvent compares against it.
    const double width = this->width() > 0 ? this->width() : AppBreakpoints::windowWidth(this);
    _twoColumns = width >= 1024;
    // The presence of an overview decides more than the status. Once one has arrived it stays on
    // screen through reloads and failures; the loading view and the retry button are for the time
    // before. A state with neither gets an empty widget, so that the holder still receives a body.
    if (state.status == PartnerSharingStatus::initial
        || (state.status == PartnerSharingStatus::loading && !state.overview))
        _body = new LoadingState();
    else if (!state.overview && state.status == PartnerSharingStatus::failure)
        _body = retryBox(_cubit, u"partner-sharing-retry"_s, u"refresh_rounded"_s);
    else if (!state.overview)
        _body = new QWidget;
    else
        _body = overviewBody(state, width);
    _holder->addWidget(_body);
}

// Must be called with an overview present, since it is read without a check. While loading or
// saving, the switches are disabled so a second change cannot start from them before the first is
// answered.
QWidget *PartnerSharingPage::overviewBody(const PartnerSharingState &state, double width)
{
    const bool busy = state.status == PartnerSharingStatus::loading || state.status == PartnerSharingStatus::saving;
    const bool paused = state.overview->sharingPaused;
    const int gap = int(AppBreakpoints::sectionGap(width));
    std::weak_ptr<PartnerSharingCubit> weak = _cubit;
    QWidget *heroCard = privacyHeroCard(DideroZeduPalette::of(this).primary);
    QWidget *pauseCard = surfaceCard(
        switchRow(
            u"partner-sharing-pause"_s, u"توقف همه نمایش‌ها"_s,
            u"ارتباط همراه باقی می‌ماند و تنظیماتت پاک نمی‌شود؛ فقط نمایش آیتم‌های شخصی موقتاً متوقف می‌شود."_s,
            paused, !busy,
            [weak](bool on) {
                if (auto c = weak.lock(); c && !c->isClosed())
                    c->setPaused(on);
            },
            u"visibility_off_rounded"_s),
        u"partner-pause-card"_s);
    QWidget *section = policiesSection(state, width, gap, busy);

    auto *list = new QWidget;
    auto *l = vbox(list, gap);
    l->setContentsMargins(0, 16, 0, 32);
    if (_twoColumns) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        auto *side = new QWidget;
        // The same 350 is subtracted in policiesSection when it works out the room left for the
        // policy cards, so the two numbers have to change together.
        side->setFixedWidth(350);
        auto *sideL = vbox(side, gap);
        sideL->addWidget(heroCard);
        sideL->addWidget(pauseCard);
        sideL->addStretch(1);
        row->addWidget(side, 0, Qt::AlignTop);
        row->addWidget(section, 1, Qt::AlignTop);
        l->addLayout(row);
    } else {
        l->addWidget(heroCard);
        l->addWidget(pauseCard);
        l->addWidget(section);
    }
    l->addStretch(1);
    const double margin = AppBreakpoints::horizontalPagePadding(width);
    return new AppFirstVisibleReveal(u"feature:partner-sharing"_s,
                                     scrollColumn(list, 1600, QMargins(int(margin), 0, int(margin), 0)));
}

QWidget *PartnerSharingPage::policiesSection(const PartnerSharingState &state, double width, int gap, bool busy)
{
    auto *section = new QWidget;
    auto *sl = vbox(section, 0);
    sl->addWidget(boldText(u"اشتراک با همراه"_s, TypeRole::titleMedium));
    sl->addSpacing(5);
    sl->addWidget(mutedText(
        u"برای هر بخش می‌توانی اشتراک با همراه را روشن یا خاموش کنی؛ بعد هم مقدار جزئیات و موارد قابل نمایش را خودت تعیین کنی."_s));
    sl->addSpacing(12);
    // Works out the room for the cards, which is not the page width. With a gap of 24 and a
    // padding of 24, a width of 1280 leaves 1280 - 350 - 24 - 48 = 858 and gives one column, while
    // 1440 leaves 1018 and gives two. The cap of 1600 matches the maximum width given to
    // scrollColumn.
    const double sectionWidth =
        _twoColumns ? std::min(width, 1600.0) - 350 - gap - 2 * AppBreakpoints::horizontalPagePadding(width)
                    : width - 2 * AppBreakpoints::horizontalPagePadding(width);
    const int columns = sectionWidth >= 900 ? 2 : 1;
    QList<QWidget *> policyCards;
    for (const PartnerSharePolicy &policy : state.overview->policies)
        if (isShownFeature(policy.feature.id))
            policyCards.append(policyCard(policy, state.overview->sharingPaused, busy));
    QWidget *grid = cardColumns(policyCards, columns, 10, 10);
    grid->setObjectName(u"partner-policy-grid"_s);
    sl->addWidget(grid);
    return section;
}

QWidget *PartnerSharingPage::policyCard(const PartnerSharePolicy &policy, bool paused, bool busy)
{
    std::weak_ptr<PartnerSharingCubit> weak = _cubit;
    auto *content = new QWidget;
    auto *cl = vbox(content, 8);
    auto *header = new QHBoxLayout;
    header->addWidget(new IconSquare(sharingIcon(policy.feature.id), DideroZeduPalette::of(this).primary, 34));
    auto *titles = new QVBoxLayout;
    titles->addWidget(boldText(policy.feature.label, TypeRole::titleSmall));
    auto *sub = mutedText(policySubtitle(policy, paused));
    sub->setObjectName(u"partner-policy-subtitle"_s);
    titles->addWidget(sub);
    header->addLayout(titles, 1);
    header->addWidget(new AppIconView(u"chevron_left_rounded"_s, 22));
    auto *headerBox = new AppCard;
    auto *hw = new QWidget;
    // The header layout was filled before it belonged to a widget. Installing it here gives the
    // widgets in it their parent, without which they would not be shown inside the card.
    hw->setLayout(header);
    headerBox->setChild(hw);
    headerBox->setPadding(4);
    headerBox->setBackgroundColor(QColor(Qt::transparent));
    headerBox->setObjectName(u"partner-policy-open-"_s + policy.feature.id);
    const QString id = policy.feature.id;
    QPointer<PartnerSharingPage> self(this);
    // The id is copied and the page is guarded, because the handler lives in a card that can
    // outlast both the policy reference and the page.
    headerBox->setOnTap([self, id] {
        if (self)
            self->openFeature(id);
    });
    cl->addWidget(headerBox);
    // A pause disables the switches but leaves them showing the stored modes, so the user still
    // sees what will apply when it ends.
    const bool enabled = !paused && !busy;
    cl->addWidget(switchRow(
        u"partner-share-enabled-"_s + id, u"فعال‌سازی اشتراک این بخش"_s,
        policy.mode == PartnerShareMode::off
            ? u"خاموش است و چیزی از این بخش نمایش داده نمی‌شود"_s
        : policy.mode == PartnerShareMode::selected
            ? u"روشن است؛ موارد قابل نمایش را خودت انتخاب می‌کنی"_s
            : u"کل بخش برای همراه قابل مشاهده است"_s,
        policy.mode != PartnerShareMode::off, enabled, [weak, policy](bool on) {
            // Switching on leads to "selected" and not to "all", so nothing new is shared as a
            // whole by this switch. A feature that was on "all" and is turned off and on again
            // comes back as "selected", with future items off.
            send(weak, policy, on ? PartnerShareMode::selected : PartnerShareMode::off, false, policy.detailLevel);
        }));
    if (policy.feature.supportsAll) {
        cl->addWidget(switchRow(
            u"partner-share-whole-"_s + id, u"نمایش کل بخش"_s,
            policy.mode == PartnerShareMode::all
                ? (policy.includeFuture
                       ? u"همه موارد فعلی و موارد جدید آینده"_s
                       : u"همه موارد فعلی؛ موارد جدید خودکار نمایش داده نمی‌شوند"_s)
                : u"اختیاری؛ برای کنترل دقیق‌تر همان انتخاب موردی را نگه دار"_s,
            policy.mode == PartnerShareMode::all, enabled, [weak, policy](bool on) {
                // The one flag fills two arguments: on sends "all" with future items included, and
                // off sends "selected" without them. Turning the whole feature off here thus
                // leaves sharing itself enabled.
                send(weak, policy, on ? PartnerShareMode::all : PartnerShareMode::selected, on, policy.detailLevel);
            }));
    }
    return surfaceCard(content, u"partner-policy-card-"_s + id);
}

// --- feature page -------------------------------------------------------------------------

PartnerFeatureSharingPage::PartnerFeatureSharingPage(QString featureId, std::shared_ptr<PartnerSharingCubit> cubit,
                                                     QWidget *parent)
    : QWidget(parent), _featureId(std::move(featureId)), _cubit(std::move(cubit))
{
    // Works on the cubit it is given and does not load it; the settings page opens the feature on
    // it before pushing this page.
    setObjectName(u"partner-feature-sharing-page"_s);
    setLayoutDirection(Qt::RightToLeft);
    _holder = vbox(this, 0);
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

PartnerFeatureSharingPage::~PartnerFeatureSharingPage()
{
    // The cubit is left open, because the settings page beneath still uses it and closes it
    // itself.
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

void PartnerFeatureSharingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((event->size().width() >= 1024) != _twoColumns)
        render();
}

// Tells how much of the lazily built item list exists so far. It gives 0 when the body shows no
// list, because render() clears _items before it builds the new body.
int PartnerFeatureSharingPage::builtItemTiles() const
{
    int built = 0;
    if (auto *list = qobject_cast<AppMotionEntityListView *>(_items.data()))
        for (int i = 0; i < list->entryCount(); ++i)
            built += list->builtEntryAt(i) ? 1 : 0;
    return built;
}

// Hiding is stored as private, which holds even when the whole feature is shared. Showing depends
// on the mode: under "all" the item goes back to inherit and follows the feature, otherwise it
// needs an explicit shared. A private item ticked again under "all" thus ends as inherit and not
// as shared.
PartnerShareDecision PartnerFeatureSharingPage::decisionFor(bool visible, PartnerShareMode mode)
{
    if (!visible)
        return PartnerShareDecision::private_;
    return mode == PartnerShareMode::all ? PartnerShareDecision::inherit : PartnerShareDecision::shared;
}

// Tiles call this with the wanted visibility and it turns that into a stored decision. The item
// comes by value, since the tile that passed it can be rebuilt while the dialog is open. Without a
// policy for the feature there is no mode to decide by, so nothing is sent.
QCoro::Task<void> PartnerFeatureSharingPage::changeItem(PartnerShareItem item, bool visible)
{
    const std::optional<PartnerSharePolicy> policy = _cubit->state().policyFor(_featureId);
    if (!policy)
        co_return;
    QPointer<PartnerFeatureSharingPage> self(this);
    std::shared_ptr<PartnerSharingCubit> cubit = _cubit;
    // Confirmation is asked just for showing an item of a sensitive feature. Hiding goes straight
    // through, so taking something back costs no extra step.
    if (visible && policy->feature.sensitive) {
        const bool yes = co_await ConfirmationDialog::show(
            this, u"نمایش این مورد به همراه؟"_s,
            u"این بخش می‌تواند شخصی یا حساس باشد. همراه فقط می‌بیند و امکان تغییر ندارد. هر زمان بخواهی می‌توانی نمایش را متوقف کنی."_s,
            u"نمایش بده"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
        if (!yes || !self)
            co_return;
    }
    // The settings page may have closed the cubit while the dialog was open; the local strong
    // reference keeps the object valid for this test.
    if (!cubit->isClosed())
        co_await cubit->setItemDecision(std::move(item), decisionFor(visible, policy->mode));
}

// Lets the user decide on several items in one sheet and sends them as one request. The state
// reference is read before the first wait and not after it; the sheet works on copies of policy
// and items, so a refresh meanwhile does not alter what it shows.
QCoro::Task<void> PartnerFeatureSharingPage::openBulkSelection()
{
    const PartnerSharingState &state = _cubit->state();
    const std::optional<PartnerSharePolicy> policy = state.policyFor(_featureId);
    if (!policy)
        co_return;
    const QList<PartnerShareItem> items =
        state.selectedFeatureId == _featureId ? state.selectedItems : QList<PartnerShareItem>{};
    QPointer<PartnerFeatureSharingPage> self(this);
    std::shared_ptr<PartnerSharingCubit> cubit = _cubit;
    const PartnerSharePolicy p = *policy;
    // A named builder: a lambda temporary inside the awaited call is destroyed twice by GCC 12.
    std::function<QWidget *()> builder = [p, items]() -> QWidget * { return new PartnerBulkSelectionSheet(p, items); };
    const std::optional<PartnerBulkSelectionSheet::Result> result =
        co_await BottomSheetContainer::show<PartnerBulkSelectionSheet::Result>(this, u"انتخاب چندتایی"_s,
                                                                               std::move(builder));
    // A dismissed sheet and one without changes both end here. The page is checked too, because
    // the dialog and _featureId below need it.
    if (!result || result->isEmpty() || !self)
        co_return;
    // One shared entry is enough to ask for confirmation in a sensitive feature. A batch that
    // makes items private goes through without the question.
    const bool anyShared = std::any_of(result->begin(), result->end(),
                                       [](const auto &entry) { return entry.second == PartnerShareDecision::shared; });
    if (p.feature.sensitive && anyShared) {
        const bool yes = co_await ConfirmationDialog::show(
            this, u"نمایش موارد انتخاب‌شده؟"_s,
            u"این بخش می‌تواند اطلاعات حساس داشته باشد. همراه فقط موارد انتخاب‌شده را می‌بیند و امکان تغییر آن‌ها را ندارد."_s,
            u"نمایش بده"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
        if (!yes || !self)
            co_return;
    }
    if (!cubit->isClosed())
        co_await cubit->setItemsBulk(_featureId, *result);
}

// Replaces the whole page, app bar included, because the title is the feature's label and that is
// known once the policy is there. Until then a general title stands over the loading view.
void PartnerFeatureSharingPage::render()
{
    retire(_holder, _body, _retired);
    // The old list lives on until its deferred deletion runs, so without this builtItemTiles()
    // could still count its tiles.
    _items = nullptr;
    const PartnerSharingState &state = _cubit->state();
    const std::optional<PartnerSharePolicy> found = state.policyFor(_featureId);
    if (!found) {
        _body = pageFrame(new LoadingState(), u"نمایش به همراه"_s, QString(), u"visibility_rounded"_s);
        _holder->addWidget(_body);
        return;
    }
    const PartnerSharePolicy policy = *found;
    // The cubit holds the items of one selected feature at a time. If that is another one, the
    // list is treated as empty, so its items do not appear under this feature's title.
    const QList<PartnerShareItem> items =
        state.selectedFeatureId == _featureId ? state.selectedItems : QList<PartnerShareItem>{};
    const bool busy = state.status == PartnerSharingStatus::loading || state.status == PartnerSharingStatus::saving;
    const double width = this->width() > 0 ? this->width() : AppBreakpoints::windowWidth(this);
    _twoColumns = width >= 1024;
    const int gap = int(AppBreakpoints::sectionGap(width));
    QWidget *settings = settingsColumn(policy, gap);
    QWidget *section = itemsSection(policy, items, busy);

    auto *content = new QWidget;
    auto *cl = vbox(content, gap);
    cl->setContentsMargins(0, 16, 0, 32);
    if (_twoColumns) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        // The settings keep a fixed width while the items take the rest, so a wider window
        // benefits the list.
        settings->setFixedWidth(360);
        row->addWidget(settings, 0, Qt::AlignTop);
        row->addWidget(section, 1);
        cl->addLayout(row);
    } else {
        cl->addWidget(settings);
        cl->addWidget(section);
    }
    const double margin = AppBreakpoints::horizontalPagePadding(width);
    auto *scroll = scrollColumn(content, 1400, QMargins(int(margin), 0, int(margin), 0));
    scroll->setObjectName(u"partner-feature-scroll"_s);
    _body = pageFrame(scroll, policy.feature.label, u"تنظیم نمایش فقط‌خواندنی"_s,
                      sharingIcon(_featureId));
    _holder->addWidget(_body);
}

QWidget *PartnerFeatureSharingPage::settingsColumn(const PartnerSharePolicy &policy, int gap)
{
    std::weak_ptr<PartnerSharingCubit> weak = _cubit;
    auto *settings = new QWidget;
    auto *sl = vbox(settings, gap);
    // The notice goes above the mode choice, so it is read before sharing is turned on.
    if (policy.feature.sensitive)
        sl->addWidget(sensitiveNotice(DideroZeduPalette::of(this).warning));
    sl->addWidget(modeCard(weak, policy));
    sl->addWidget(detailCard(weak, policy));
    sl->addStretch(1);
    return settings;
}

QWidget *PartnerFeatureSharingPage::itemsSection(const PartnerSharePolicy &policy, const QList<PartnerShareItem> &items,
                                                 bool busy)
{
    auto *section = new QWidget;
    auto *il = vbox(section, 0);
    const PartnerShareMode mode = policy.mode;
    il->addWidget(boldText(mode == PartnerShareMode::all        ? u"استثناهای این بخش"_s
                           : mode == PartnerShareMode::selected ? u"انتخاب‌های این بخش"_s
                                                                : u"موارد این بخش"_s,
                           TypeRole::titleMedium));
    il->addSpacing(5);
    auto *hint = mutedText(
        mode == PartnerShareMode::all
            ? u"کل بخش برای همراه قابل مشاهده است. فقط مواردی را که باید خصوصی بمانند خاموش کن."_s
        : mode == PartnerShareMode::selected
            ? u"فقط مواردی که روشن می‌کنی برای همراه قابل مشاهده‌اند."_s
            : u"اشتراک این بخش خاموش است. از بالا «انتخاب موردی» را فعال کن و بعد موارد دلخواهت را روشن کن."_s);
    hint->setObjectName(u"partner-items-hint"_s);
    il->addWidget(hint);
    QPointer<PartnerFeatureSharingPage> self(this);
    if (!items.isEmpty()) {
        il->addSpacing(10);
        auto *bulk = new AppButton(
            AppButtonVariant::secondary, u"انتخاب چندتایی"_s,
            busy || mode == PartnerShareMode::off ? std::function<void()>() : [self] {
                if (self)
                    self->openBulkSelection();
            });
        bulk->setIconName(u"checklist_rounded"_s);
        bulk->setObjectName(u"partner-bulk"_s);
        il->addWidget(bulk, 0, Qt::AlignRight);
    }
    il->addSpacing(10);
    if (items.isEmpty()) {
        // An empty list means two things: with a request under way the items may still come, so a
        // loading view is shown, and otherwise the feature has nothing to offer and says so.
        if (busy)
            il->addWidget(new LoadingState());
        else
            il->addWidget(
                surfaceCard(mutedText(u"هنوز موردی از این بخش برای نمایش پیدا نشده."_s), u"partner-items-empty"_s));
    } else {
        // With sharing off the items are still listed but their ticks are disabled, and the hint
        // above tells how to enable them. The flag is copied into the tile builder, so a change
        // takes effect through the next render.
        const bool enabled = !busy && mode != PartnerShareMode::off;
        // The record id serves as the entry's key, so it has to be unique among the feature's
        // items.
        auto *list = new ItemList(
            items, [](const PartnerShareItem &item) { return item.recordId; },
            [self, enabled](const PartnerShareItem &item, int, QWidget *parent) {
                return itemTile(self, item, enabled, parent);
            },
            ItemList::Options{.estimatedHeight = 84});
        list->setObjectName(u"partner-item-list"_s);
        _items = list;
        il->addWidget(list);
    }
    il->addStretch(1);
    return section;
}

// --- received page ------------------------------------------------------------------------

PartnerReceivedSharingPage::PartnerReceivedSharingPage(std::shared_ptr<PartnerSharingRepository> repository,
                                                       std::shared_ptr<PartnerInvalidationSource> invalidations,
                                                       std::shared_ptr<TimerSource> timers,
                                                       std::shared_ptr<ClockService> clock,
                                                       std::optional<QString> partnerName,
                                                       std::optional<QString> featureFilter, QWidget *parent)
    : QWidget(parent),
      _cubit(std::make_shared<PartnerSharingCubit>(std::move(repository), std::move(invalidations), timers)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _timers(std::move(timers)),
      _name(partner_ui::partnerName(partnerName)),
      _filter(std::move(featureFilter))
{
    setObjectName(u"partner-received-page"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto *content = new QWidget;
    _holder = vbox(content, 0);
    // Title and subtitle are read once, from the name and filter set in the initialiser list, so
    // the frame can be built before any data is there. Renders replace just the content inside it.
    vbox(this, 0)->addWidget(pageFrame(content, title(), subtitle(), u"visibility_rounded"_s));
    connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
    _cubit->load();
    _cubit->startAutoRefresh();
}

PartnerReceivedSharingPage::~PartnerReceivedSharingPage()
{
    _cubit->close();
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

QString PartnerReceivedSharingPage::title() const
{
    // An unset filter compares unequal to "tasks", so it needs no separate test. Other filters
    // narrow the list as well but keep the general title and subtitle.
    return _filter == u"tasks"_s ? u"کارهای "_s + _name : u"از "_s + _name;
}

QString PartnerReceivedSharingPage::subtitle() const
{
    return _filter == u"tasks"_s ? u"همه کارهایی که برای دیدن با تو به اشتراک گذاشته"_s
                                 : u"چیزهایی که خودش برای دیدن انتخاب کرده"_s;
}

// Shared by render and resizeEvent so that both use the same limits: 1023 gives one column, 1024
// to 1439 give two, and 1440 gives three.
int PartnerReceivedSharingPage::columnsFor(double width)
{
    if (width < 1024)
        return 1;
    return width >= 1440 ? 3 : 2;
}

// Groups the feed by feature in one pass and keeps the feed's order, both for the groups and
// inside them. A feed of task a, goal b, task c gives [a, c] and [b]. Hidden features and those
// outside the filter are left out. A group is created with its first item, so callers may read
// front() without a check.
QList<QList<PartnerShareItem>> PartnerReceivedSharingPage::groupsOf(const QList<PartnerShareItem> &feed,
                                                                    const std::optional<QString> &featureFilter)
{
    QList<QList<PartnerShareItem>> groups;
    // Maps a feature id to its position in groups. Positions stay valid while groups are appended,
    // which references into the growing list would not.
    QHash<QString, qsizetype> index;
    for (const PartnerShareItem &item : feed) {
        if (!isShownFeature(item.featureId) || (featureFilter && item.featureId != *featureFilter))
            continue;
        auto found = index.constFind(item.featureId);
        if (found == index.constEnd()) {
            index.insert(item.featureId, groups.size());
            groups.append({item});
        } else {
            groups[*found].append(item);
        }
    }
    return groups;
}

void PartnerReceivedSharingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column count stored by the last render is the measure, so a resize within the same range
    // leaves the cards in place.
    if (columnsFor(event->size().width()) != _columns)
        render();
}

void PartnerReceivedSharingPage::render()
{
    retire(_holder, _body, _retired);
    const PartnerSharingState &state = _cubit->state();
    const double width = this->width() > 0 ? this->width() : AppBreakpoints::windowWidth(this);
    _columns = columnsFor(width);
    std::weak_ptr<PartnerSharingCubit> weak = _cubit;
    // As long as there is a feed it stays visible during a reload and after a failed one; loading
    // and retry views are for an empty feed.
    if (state.status == PartnerSharingStatus::initial
        || (state.status == PartnerSharingStatus::loading && state.feed.isEmpty())) {
        _body = new LoadingState();
        _holder->addWidget(_body);
        return;
    }
    if (state.status == PartnerSharingStatus::failure && state.feed.isEmpty()) {
        _body = retryBox(_cubit, u"partner-received-retry"_s);
        _holder->addWidget(_body);
        return;
    }
    const QList<QList<PartnerShareItem>> groups = groupsOf(state.feed, _filter);
    const double margin = AppBreakpoints::horizontalPagePadding(width);
    auto *list = new QWidget;
    auto *l = vbox(list, 12);
    // Tests the groups and not the feed: a feed whose items are all hidden or filtered out also
    // lands here, with the same text as one without items.
    if (groups.isEmpty()) {
        auto *content = new QWidget;
        auto *cl = vbox(content, 0);
        cl->addWidget(new IconSquare(u"visibility_off_rounded"_s, DideroZeduPalette::of(this).primary, 32, true), 0,
                      Qt::AlignHCenter);
        cl->addSpacing(10);
        auto *t = boldText(u"هنوز چیزی برای نمایش انتخاب نشده"_s, TypeRole::titleSmall);
        t->setAlignment(Qt::AlignHCenter);
        cl->addWidget(t);
        cl->addSpacing(6);
        auto *s = mutedText(
            u"وقتی همراهت کاری، هدفی یا بخش دیگری را با تو به اشتراک بگذارد، اینجا ظاهر می‌شود."_s);
        s->setAlignment(Qt::AlignHCenter);
        cl->addWidget(s);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(surfaceCard(content, u"partner-received-empty"_s));
        l->addStretch(1);
        _body = new AppFirstVisibleReveal(u"feature:partner-received-sharing"_s, plainScrollColumn(list));
        _holder->addWidget(_body);
        return;
    }
    // One moment is taken for the whole render, so equal update times read alike in all rows. The
    // relative times move on with the next render.
    const DateTime now = _clock->now();
    const QColor tint = DideroZeduPalette::of(this).primary;
    QList<QWidget *> cards;
    for (const QList<PartnerShareItem> &group : groups) {
        auto *content = new QWidget;
        auto *gl = vbox(content, 0);
        auto *header = new QHBoxLayout;
        header->setSpacing(9);
        auto *icon = new AppIconView(receivedIcon(group.front().featureId), 22);
        header->addWidget(icon);
        // The first item can speak for the group, since its items share one feature id.
        header->addWidget(boldText(group.front().featureLabel, TypeRole::titleSmall), 1);
        auto *count = boldText(digits(group.size()), TypeRole::titleSmall);
        count->setObjectName(u"partner-group-count"_s);
        count->setWordWrap(false);
        header->addWidget(count);
        gl->addLayout(header);
        gl->addSpacing(12);
        // A group's rows build as the scroll reaches them.
        auto *rows = new ItemList(
            group, [](const PartnerShareItem &item) { return item.featureId + u"/"_s + item.recordId; },
            [now, tint, last = group.size() - 1](const PartnerShareItem &item, int index,
                                                 QWidget *parent) -> QWidget * {
                auto *row = new QWidget(parent);
                row->setObjectName(u"partner-received-row"_s);
                auto *rl = new QHBoxLayout(row);
                rl->setContentsMargins(0, 0, 0, index < last ? 18 : 0);
                rl->setSpacing(10);
                rl->addWidget(new AppIconView(receivedIcon(item.featureId), 20), 0, Qt::AlignTop);
                auto *texts = new QVBoxLayout;
                texts->setSpacing(3);
                texts->addWidget(boldText(item.title(), TypeRole::titleSmall));
                // Status and progress are optional, and the relative time is added in all cases,
                // so the line is not empty and has no stray separators. A progress of 40 adds 40
                // percent to the text and a bar filled to 0.4 below it.
                QStringList meta;
                if (const std::optional<QString> status = itemStatusLabel(item))
                    meta << *status;
                const std::optional<int> progress = itemProgress(item);
                if (progress)
                    meta << digits(*progress) + u"٪"_s;
                meta << TimeFormatter::relativeTo(item.updatedAt, now);
                auto *metaText = mutedText(meta.join(u" • "_s));
                metaText->setObjectName(u"partner-received-meta"_s);
                texts->addWidget(metaText);
                if (progress) {
                    texts->addSpacing(5);
                    auto *bar = new RoundedBar(*progress / 100.0, tint);
                    bar->setObjectName(u"partner-received-bar"_s);
                    texts->addWidget(bar);
                }
                rl->addLayout(texts, 1);
                return row;
            },
            ItemList::Options{.estimatedHeight = 64});
        gl->addWidget(rows);
        cards.append(surfaceCard(content, u"partner-feature-group"_s));
    }
    l->setContentsMargins(0, 16, 0, 32);
    l->addWidget(cardColumns(cards, _columns, 12, 12));
    l->addStretch(1);
    QScrollArea *scroll = scrollColumn(list, 1600, QMargins(int(margin), 0, int(margin), 0));
    auto *pull = new AppPullToRefresh(
        scroll,
        [weak]() -> QCoro::Task<void> {
            // The strong pointer stays in the coroutine until load() has finished, so closing the
            // page during a pull does not destroy the cubit in the middle of it.
            if (auto c = weak.lock(); c && !c->isClosed())
                co_await c->load(true);
        },
        list, _timers);
    // Inserted at the top of the same column that scrolls, so it sits above the cards. This comes
    // after the cards and the stretch were added, hence the explicit index.
    l->insertWidget(0, pull);
    _body = new AppFirstVisibleReveal(u"feature:partner-received-sharing"_s, scroll);
    _holder->addWidget(_body);
}

} // namespace vevuvi
