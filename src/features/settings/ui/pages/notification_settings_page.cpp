/*
 * Shows the saved notification preferences as a master switch and category switches, and asks for
 * the system permission before one is turned on. A click passes through onToggle to setEnabled or
 * setCategory, then to save, which adds an event to the bloc; the bloc's changed signal runs
 * render, and that moves the switches. The permission travels apart from this: its last result is
 * kept in _permission, from which renderNotice builds or removes the notice. The coroutines may
 * outlast the page, so they hold a QPointer to it and test it after an await before they touch its
 * members.
 */
#include "features/settings/ui/pages/notification_settings_page.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/settings/presentation/settings_bloc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Category = NotificationSettingsPage::Category;

// A status that is not listed here counts as a refusal: it brings up the notice and stops a switch
// from being turned on. notRequired passes, so a system that asks for no permission blocks
// nothing.
bool usable(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

// One category row as data. Rows of the same group must stand next to each other in the list,
// because the constructor adds a heading wherever the group changes.
struct CategoryText {
    Category category;
    QString group;
    QString icon;
    QString title;
    QString subtitle;
    bool exactTiming;
};

// Built at the first call and shared after that; the order here is the order on the page. A new
// category needs its case in valueOf and changeOf as well as its row here.
const QList<CategoryText> &categoryTexts()
{
    static const QList<CategoryText> texts{
        {Category::taskReminders, u"یادآوری‌ها"_s, u"task_alt_rounded"_s, u"کارها"_s,
         u"فقط کارهایی که خودت برایشان یادآوری روشن کرده‌ای."_s, true},
        {Category::habitReminders, u"یادآوری‌ها"_s, u"repeat_rounded"_s, u"عادت‌ها"_s,
         u"طبق ساعت و روزهایی که برای هر عادت تنظیم کرده‌ای."_s, true},
        {Category::partnerUpdates, u"همراه"_s, u"groups_rounded"_s, u"اعلان‌های همراه"_s,
         u"فقط اتفاق‌های مثبت مثل برنامه جدید برای «ما» یا واکنش حمایتی. هیچ اعلان عقب‌افتادگی یا انجام‌ندادن ارسال نمی‌شود."_s,
         false},
        {Category::morningCheckIn, u"ریتم روز"_s, u"alarm_rounded"_s, u"چک‌این صبحگاهی"_s,
         u"یادآوری ثبت حال، خواب و انرژی در شروع روز."_s, false},
        {Category::nightlyReview, u"ریتم روز"_s, u"bedtime_rounded"_s, u"مرور شبانه"_s,
         u"یک یادآوری آرام برای جمع‌بندی روز."_s, false},
    };
    return texts;
}

// nightlyReview leaves the switch and is answered by the last return, so the function has a value
// on every path. A new enumerator without its own case would therefore read as nightlyReview.
bool valueOf(const NotificationPreferences &p, Category category)
{
    switch (category) {
    case Category::taskReminders:
        return p.taskReminders;
    case Category::habitReminders:
        return p.habitReminders;
    case Category::partnerUpdates:
        return p.partnerUpdates;
    case Category::morningCheckIn:
        return p.morningCheckIn;
    case Category::nightlyReview:
        break;
    }
    return p.nightlyReview;
}

// Sets the one field of the category and leaves the others as constructed, so a tap on one switch
// does not write the rest: for habitReminders and false, only change.habitReminders is assigned.
SettingsNotificationsChanged changeOf(Category category, bool value)
{
    SettingsNotificationsChanged change;
    switch (category) {
    case Category::taskReminders:
        change.taskReminders = value;
        break;
    case Category::habitReminders:
        change.habitReminders = value;
        break;
    case Category::partnerUpdates:
        change.partnerUpdates = value;
        break;
    case Category::morningCheckIn:
        change.morningCheckIn = value;
        break;
    case Category::nightlyReview:
        change.nightlyReview = value;
        break;
    }
    return change;
}

// A rounded low-surface card around its content.
class NoticeCard final : public QWidget {
public:
    explicit NoticeCard(bool outlined) : _outlined(outlined) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Inset by half the pen's width, so the outline is not cut off at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        if (_outlined) {
            painter.setPen(QPen(scheme.outlineVariant, 1));
            painter.drawPath(path);
        }
    }

private:
    bool _outlined;
};

// Icon, title, subtitle and a switch, on a card.
QWidget *switchRow(const QString &icon, const QString &title, const QString &subtitle, AppSwitch *toggle,
                   AppIconView **iconOut = nullptr)
{
    // The layout makes the card the parent of the toggle and the other widgets, so they are
    // deleted with it. The card itself has no parent yet; the caller has to add it to a layout.
    auto *card = new NoticeCard(true);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *iconView = new AppIconView(icon, 24);
    iconView->setColor(schemeOf(card).primary);
    row->addWidget(iconView, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppText(title, TypeRole::titleSmall));
    auto *sub = new AppText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    // The visible title is a separate widget, so the switch gets the same words for screen
    // readers.
    toggle->setAccessibleName(title);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    if (iconOut)
        *iconOut = iconView;
    return card;
}

// A switch shows the saved value: a click asks for the change and puts the switch back.
void onToggle(AppSwitch *toggle, QObject *context, std::function<void(bool)> action)
{
    // clicked arrives after the button has flipped itself, so on is the wanted value and !on the
    // saved one. For a switch that shows off, on is true: setChecked(false) shows off again and
    // action(true) starts the change. If the permission is then refused, nothing has to be undone.
    // setChecked does not emit clicked, so neither this reset nor render can start another change.
    QObject::connect(toggle, &QAbstractButton::clicked, context, [toggle, action = std::move(action)](bool on) {
        {
            // Listeners to toggled would otherwise hear of a change that nobody made.
            const QSignalBlocker block(toggle);
            toggle->setChecked(!on);
        }
        action(on);
    });
}

} // namespace

// The widgets of the initialiser list have no parent until they enter the layouts below. The rows
// must be built before the first render, which uses _masterIcon, filled in by switchRow, without a
// null test.
NotificationSettingsPage::NotificationSettingsPage(std::shared_ptr<SettingsBloc> bloc, Services services,
                                                   QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _services(std::move(services)),
      _master(new AppSwitch),
      _noticeSlot(new QVBoxLayout),
      _testNow(new SecondaryButton(u"تست فوری"_s)),
      _testLater(new PrimaryButton(u"تست ۱ دقیقه"_s))
{
    setObjectName(u"notificationSettingsPage"_s);
    // The caller may leave the clock out, but scheduleTestReminder uses it without a null test.
    if (!_services.clock)
        _services.clock = SystemClockService::shared();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CompactPageAppBar(u"اعلان‌ها"_s));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _master->setObjectName(u"notificationsMaster"_s);
    column->addWidget(
        switchRow(u"notifications_active_rounded"_s, u"اعلان‌های "_s + VevuviBrandMark::productName(),
                  u"کنترل اصلی همه یادآوری‌های این دستگاه"_s, _master, &_masterIcon));
    // The slot stays empty until renderNotice adds a card, which then stands between the master
    // row and the first category heading.
    _noticeSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_noticeSlot);
    QString group;
    for (const CategoryText &text : categoryTexts()) {
        // A heading is added only where the group differs from that of the row before: the five
        // rows of the list give three headings.
        if (text.group != group) {
            group = text.group;
            column->addSpacing(6);
            auto *heading = new AppText(group, TypeRole::titleSmall);
            heading->setMuted(true);
            column->addWidget(heading);
        }
        auto *toggle = new AppSwitch;
        toggle->setObjectName(u"notificationsCategory.%1"_s.arg(int(text.category)));
        _switches.insert(text.category, toggle);
        column->addWidget(switchRow(text.icon, text.title, text.subtitle, toggle));
        const Category category = text.category;
        QPointer<NotificationSettingsPage> self(this);
        onToggle(toggle, this, [self, category](bool on) {
            if (self)
                spawnReported(self->setCategory(category, on));
        });
    }
    QPointer<NotificationSettingsPage> self(this);
    onToggle(_master, this, [self](bool on) {
        if (self)
            spawnReported(self->setEnabled(on));
    });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    _testNow->setObjectName(u"notificationsTestNow"_s);
    _testLater->setObjectName(u"notificationsTestLater"_s);
    // The member is a plain QAbstractButton, which has no setAction. The cast holds only as long
    // as the initialiser list builds both test buttons from AppButton types.
    static_cast<AppButton *>(_testNow)->setAction([self] {
        if (self)
            spawnReported(self->showTestNotificationNow());
    });
    static_cast<AppButton *>(_testLater)->setAction([self] {
        if (self)
            spawnReported(self->scheduleTestReminder());
    });
    buttons->addWidget(_testNow, 1);
    buttons->addWidget(_testLater, 1);
    column->addSpacing(6);
    column->addLayout(buttons);
    auto *note = new AppText(
        u"یادآوری کارها و عادت‌ها روی دستگاه زمان‌بندی می‌شوند و برای نمایش به اینترنت وابسته نیستند."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    column->addWidget(note);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Centred at most 980 wide; a plain layout keeps the wrapped texts' heights.
    auto *frame = new QWidget;
    auto *centring = new QHBoxLayout(frame);
    centring->setContentsMargins(16, 16, 16, 24);
    AppFeedbackHost::keepBottomClear(centring, 24);
    content->setMaximumWidth(980);
    centring->addWidget(content, 1, Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(frame);
    layout->addWidget(scroll, 1);

    // With the page as receiver, the connection ends when the page is deleted, even if the shared
    // bloc lives on. Without a bloc the page shows default preferences and save does nothing.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &NotificationSettingsPage::render);
    // The signal tells only of later changes, so the state that is already there is drawn by hand.
    render();
    spawnReported(refreshPermission());
}

// Null for a category that has no row.
AppSwitch *NotificationSettingsPage::categorySwitch(Category category) const
{
    return _switches.value(category);
}

void NotificationSettingsPage::render()
{
    const NotificationPreferences p =
        _bloc ? _bloc->state().settings.notificationPreferences : NotificationPreferences{};
    {
        const QSignalBlocker block(_master);
        _master->setChecked(p.enabled);
    }
    // An active bell while reminders are on, a crossed-out one while they are off.
    _masterIcon->setIconName(p.enabled ? u"notifications_active_rounded"_s : u"notifications_off_rounded"_s);
    const AppColorScheme &scheme = schemeOf(this);
    _masterIcon->setColor(p.enabled ? std::optional<QColor>(scheme.primary) : scheme.onSurfaceVariant);
    for (auto it = _switches.begin(); it != _switches.end(); ++it) {
        const QSignalBlocker block(it.value());
        // A category shows as on only while the master is on too, but its saved value is left
        // alone: with habitReminders true and enabled false the switch shows off, and it shows on
        // again once the master is on.
        it.value()->setChecked(p.enabled && valueOf(p, it.key()));
    }
}

void NotificationSettingsPage::renderNotice()
{
    // Without a value in two cases, both meaning no notice: no check has answered yet, or the
    // status is usable.
    const std::optional<AppPermissionStatus> status =
        _permission && !usable(_permission->status) ? std::optional(_permission->status) : std::nullopt;
    // The same status again keeps the card that stands there. A move from one unusable status to
    // another does rebuild it, because the button's label and action depend on the status.
    if (status == _noticeShownFor)
        return;
    _noticeShownFor = status;
    // The button is a child of the card and is deleted with it, so both pointers are cleared. The
    // layout drops the item of a deleted widget by itself.
    delete _notice;
    _notice = nullptr;
    _noticeButton = nullptr;
    if (!status)
        return;
    auto *card = new NoticeCard(true);
    card->setObjectName(u"notificationsPermissionNotice"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *icon = new AppIconView(u"notifications_off_rounded"_s, 24);
    icon->setColor(schemeOf(this).error);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new AppText(u"اعلان‌های گوشی در دسترس نیستند"_s, TypeRole::titleSmall));
    auto *body = new AppText(
        u"تا وقتی مجوز سیستم فعال نباشد، یادآوری محلی نمایش داده نمی‌شود."_s,
        TypeRole::bodySmall);
    body->setMuted(true);
    texts->addWidget(body);
    // For these two statuses the button leads to the system settings; for the other unusable ones
    // it only runs the check again.
    const bool toSettings =
        *status == AppPermissionStatus::permanentlyDenied || *status == AppPermissionStatus::restricted;
    QPointer<NotificationSettingsPage> self(this);
    auto *button = new AppTextButton(toSettings ? u"باز کردن تنظیمات گوشی"_s : u"بررسی دوباره"_s, [self, toSettings] {
        if (self)
            spawnReported(toSettings ? self->openSystemSettings() : self->refreshPermission());
    });
    button->setIconName(toSettings ? u"settings_rounded"_s : u"replay_rounded"_s);
    button->setFullWidth(false);
    button->setObjectName(u"notificationsNoticeButton"_s);
    texts->addWidget(button, 0, Qt::AlignLeading);
    row->addLayout(texts, 1);
    _notice = card;
    _noticeButton = button;
    _noticeSlot->addWidget(card);
}

// Needs a live page to find the messenger, so the coroutines test self before they call it.
void NotificationSettingsPage::message(const QString &text)
{
    AppFeedbackMessenger::of(this).showSnackBar({.text = text});
}

// Calls check but not request, unlike ensurePermission, so building the page asks the user for
// nothing through request.
QCoro::Task<void> NotificationSettingsPage::refreshPermission()
{
    QPointer<NotificationSettingsPage> self(this);
    // The provider may be empty or may return null; either way the permission stays unknown and no
    // notice comes up.
    const std::shared_ptr<NotificationPermission> permission = _services.permission ? _services.permission() : nullptr;
    if (!permission)
        co_return;
    const PermissionResult result = co_await permission->check();
    // The page may have been deleted while the check ran, and writing _permission would then touch
    // freed memory.
    if (!self)
        co_return;
    _permission = result;
    renderNotice();
}

QCoro::Task<void> NotificationSettingsPage::openSystemSettings()
{
    QPointer<NotificationSettingsPage> self(this);
    const std::shared_ptr<PermissionService> service =
        _services.permissionService ? _services.permissionService() : nullptr;
    // Without a service this step is skipped, but the permission is still checked again below.
    if (service)
        co_await service->openAppSettings();
    if (self)
        co_await refreshPermission();
}

// Tells whether notifications may be used, and requests the permission only when the check finds
// it unusable. Both results go to _permission, so the notice follows them. The answer does not say
// whether the page still lives; callers test that themselves.
QCoro::Task<bool> NotificationSettingsPage::ensurePermission()
{
    QPointer<NotificationSettingsPage> self(this);
    // The local shared pointer keeps the object alive across both awaits, even if the page and its
    // services go in between.
    const std::shared_ptr<NotificationPermission> permission = _services.permission ? _services.permission() : nullptr;
    // No permission object counts as a refusal, without a message: nothing can be turned on and no
    // test is sent, while turning off does not pass through here.
    if (!permission)
        co_return false;
    const PermissionResult checked = co_await permission->check();
    if (usable(checked.status)) {
        if (self) {
            _permission = checked;
            renderNotice();
        }
        co_return true;
    }
    const PermissionResult requested = co_await permission->request();
    if (self) {
        _permission = requested;
        renderNotice();
    }
    if (usable(requested.status))
        co_return true;
    if (self)
        message(
            u"اجازه اعلان داده نشد. می‌توانی آن را از تنظیمات گوشی فعال کنی."_s);
    co_return false;
}

void NotificationSettingsPage::save(const SettingsNotificationsChanged &change)
{
    if (!_bloc || _bloc->isClosed())
        return;
    // Worked out from the state before the event is added, so what the server gets does not depend
    // on when the bloc handles it. With tasks on and habits off, a change that turns habits on
    // sends true for both.
    const NotificationPreferences next = change.appliedTo(_bloc->state().settings.notificationPreferences);
    _bloc->add(change);
    if (_services.syncServerPreferences) {
        // The server gets whole values rather than the change, and for three of the five
        // categories; the morning and nightly ones are left out. The values are the saved ones,
        // not lowered to false while the master is off, since enabled goes along separately.
        QMap<QString, bool> categories;
        categories.insert(u"tasks"_s, next.taskReminders);
        categories.insert(u"habits"_s, next.habitReminders);
        categories.insert(u"partner"_s, next.partnerUpdates);
        _services.syncServerPreferences(categories, next.enabled);
    }
}

// Turning off needs no permission and goes straight to save. On a refusal nothing is saved, and
// the switch stays where onToggle put it back.
QCoro::Task<void> NotificationSettingsPage::setEnabled(bool value)
{
    QPointer<NotificationSettingsPage> self(this);
    if (value) {
        const bool allowed = co_await ensurePermission();
        if (!allowed)
            co_return;
    }
    if (!self)
        co_return;
    SettingsNotificationsChanged change;
    // Only the master is set, so the categories keep their saved values for the next time it is
    // turned on.
    change.enabled = value;
    save(change);
}

QCoro::Task<void> NotificationSettingsPage::setCategory(Category category, bool value)
{
    QPointer<NotificationSettingsPage> self(this);
    if (value) {
        const bool allowed = co_await ensurePermission();
        if (!allowed)
            co_return;
        // The exact-timing step of tasks and habits has nothing to ask for on this platform.
    }
    if (!self)
        co_return;
    SettingsNotificationsChanged change = changeOf(category, value);
    // render shows no category as on while the master is off, so turning one on turns the master
    // on too. Other categories saved as on then show again as well. Turning a category off leaves
    // the master as it is.
    if (value)
        change.enabled = true;
    save(change);
}

// Needs the permission but does not look at the saved switches, so a test can be sent while the
// master is off.
QCoro::Task<void> NotificationSettingsPage::showTestNotificationNow()
{
    QPointer<NotificationSettingsPage> self(this);
    const bool allowed = co_await ensurePermission();
    if (!allowed || !self)
        co_return;
    const std::shared_ptr<NotificationService> service = _services.notifications ? _services.notifications() : nullptr;
    try {
        // Thrown so that a missing service ends in the same message as a failed show.
        if (!service)
            throw StateError(u"No notification service."_s);
        AppNotificationRequest request(
            testNowId, u"اعلان "_s + VevuviBrandMark::productName() + u" آماده‌ست 🌿"_s,
            u"این اعلان فوریه؛ آیکون و نمایش اعلان روی دستگاه درست کار می‌کنن."_s,
            NotificationPayload(u"/settings/notifications"_s), AppNotificationChannel::taskReminders,
            AppNotificationPriority::high);
        co_await service->show(std::move(request));
    } catch (...) {
        if (self)
            message(u"نمایش اعلان فوری ناموفق بود؛ مجوز اعلان یا تنظیمات کانال Android را بررسی کن."_s);
        // Without this return the success message below would follow the failure message.
        co_return;
    }
    // The notification may land out of sight: the tap is answered here too.
    if (self)
        message(u"اعلان آزمایشی فرستاده شد."_s);
}

QCoro::Task<void> NotificationSettingsPage::scheduleTestReminder()
{
    QPointer<NotificationSettingsPage> self(this);
    const bool allowed = co_await ensurePermission();
    if (!allowed || !self)
        co_return;
    // The service is used again after an await, when the page and _services may be gone, so it is
    // held here by a local pointer.
    const std::shared_ptr<NotificationService> service = _services.notifications ? _services.notifications() : nullptr;
    const std::shared_ptr<ClockService> clock = _services.clock;
    try {
        if (!service)
            throw StateError(u"No notification service."_s);
        AppNotificationRequest request(
            testLaterId, u"یه تست کوچیک از "_s + VevuviBrandMark::productName() + u" 🌿"_s,
            u"اگر این پیام رو دیدی، یادآوری‌های محلی روی گوشیت درست کار می‌کنن."_s,
            NotificationPayload(u"/settings/notifications"_s), AppNotificationChannel::taskReminders,
            AppNotificationPriority::high);
        const NotificationScheduleOptions options{.precision = NotificationSchedulePrecision::exact};
        // Due 60 seconds from the clock's present time: a tap at 10:00:30 asks for 10:01:30.
        co_await service->schedule(std::move(request), clock->now().add(std::chrono::seconds(60)), options);
        // A schedule call that returns is not taken as proof: the pending list is searched for the
        // test's id, and the message says whether it was there. A missing id is reported but not
        // handled as a failure.
        const QList<PendingAppNotification> pending = co_await service->pendingNotifications();
        const bool found = std::any_of(pending.begin(), pending.end(),
                                       [](const PendingAppNotification &p) { return p.id == testLaterId; });
        if (self)
            message(
                found
                    ? u"اعلان آزمایشی ثبت شد و ۱ دقیقه دیگه باید نمایش داده بشه."_s
                    : u"زمان‌بندی انجام شد، ولی Android آن را در Pending list برنگرداند."_s);
    } catch (...) {
        if (self)
            message(u"تنظیم اعلان آزمایشی ناموفق بود؛ مجوزهای اعلان و Alarms & reminders رو بررسی کن."_s);
    }
}

} // namespace vevuvi
