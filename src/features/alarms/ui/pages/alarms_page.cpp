/*
 * Builds the alarms page once and afterwards only updates it: the constructor creates every
 * section, and render() copies the cubit's state into those widgets. User actions run the other
 * way, from button callbacks to the cubit or to a coroutine such as openEditor(), and their
 * results come back through the cubit's changed signal. Callbacks hold the page through a QPointer
 * and the coroutines recheck it after waiting, since the page may be gone by then. The widget
 * members must all exist before the first render(), which is why it is the constructor's last
 * step.
 */
#include "features/alarms/ui/pages/alarms_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_labels.h"
#include "features/alarms/ui/pages/alarm_editor_page.h"
#include "features/alarms/ui/widgets/alarm_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Compared with the width of the hero row itself, not of the window.
constexpr int heroSideBySideWidth = 900;

// A rounded card on the low surface colour, or on a gradient when given one.
class RoundedPanel final : public QWidget {
public:
    RoundedPanel(double radius, bool gradient) : _radius(radius), _gradient(gradient) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up at each paint, so the panel takes the current theme's colours whenever it is
        // repainted.
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset keeps the 1-wide border inside the widget: at a width of 100 the
        // path runs from 0.5 to 99.5 and its stroke covers 0 to 100. On the bare rectangle the
        // outer half of the stroke would be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
        if (_gradient) {
            QLinearGradient fill(rect().topLeft(), rect().bottomRight());
            // Some scheme colours are optional; a scheme without this one falls back to the
            // secondary container, so the gradient always has two stops.
            fill.setColorAt(0, scheme.primaryContainer.value_or(scheme.secondaryContainer));
            fill.setColorAt(1, scheme.tertiaryContainer);
            painter.fillPath(path, fill);
        } else {
            painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
            painter.setPen(QPen(scheme.outlineVariant, 1));
            painter.drawPath(path);
        }
    }

private:
    double _radius;
    bool _gradient;
};

// An icon in a 52 circle of the surface colour.
class IconCircle final : public QWidget {
public:
    // The layout takes the icon over as a child, so the circle owns it from here on; the caller
    // may keep a pointer, as buildHero() does, but must not delete it.
    explicit IconCircle(QWidget *icon)
    {
        setFixedSize(52, 52);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(icon, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Partly transparent, so the hero's gradient shows through the circle.
        QColor fill = schemeOf(this).surface;
        fill.setAlphaF(0.7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
    }
};

// The switch has no default, which lets the compiler warn when a mode is added without a text. A
// value outside the enum falls through to an empty string, which leaves the explanation label
// blank.
QString privacyExplanation(AlarmPrivacyMode mode)
{
    switch (mode) {
    case AlarmPrivacyMode::full:
        return u"عنوان مورد متصل روی صفحه قفل دیده می‌شود."_s;
    case AlarmPrivacyMode::discreet:
        return u"جزئیات حساس را پنهان می‌کند و فقط نوع یادآوری را نشان می‌دهد."_s;
    case AlarmPrivacyMode::private_:
        return u"فقط نام تارنل نمایش داده می‌شود."_s;
    }
    return {};
}

} // namespace

AlarmsPage::AlarmsPage(std::shared_ptr<AlarmCubit> cubit, std::shared_ptr<WindowLifecycle> lifecycle,
                       std::shared_ptr<PermissionService> permissions, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _lifecycle(std::move(lifecycle)), _permissions(std::move(permissions))
{
    setObjectName(u"alarmsPage"_s);
    // Guards the callbacks below, which are held by other objects and could run after the page is
    // gone; the QPointer then reads as null and they do nothing.
    const QPointer<AlarmsPage> self(this);

    auto *add = new AppIconButton(u"add_rounded"_s, u"آلارم جدید"_s, [self] {
        if (self)
            spawnReported(self->openEditor(std::nullopt));
    });
    add->setObjectName(u"alarmsAdd"_s);
    CompactPageAppBarOptions barOptions;
    barOptions.subtitle =
        u"زنگ آلارم‌های شخصی روی دستگاه اندرویدی اجرا می‌شود"_s;
    barOptions.icon = u"alarm_rounded"_s;
    barOptions.actions = {add};
    barOptions.helpTopicId = u"topic.alarms"_s;
    auto *bar = new CompactPageAppBar(u"آلارم‌ها"_s, barOptions);

    // The order of insertion matters: loading is 0, failure 1 and the list page 2, and render()
    // selects the list page by that number. A page inserted before it would make render() show the
    // wrong one.
    _stack = new QStackedWidget;
    auto *loadingHolder = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loadingHolder);
    loadingLayout->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _loading = loadingHolder;
    _stack->addWidget(_loading);
    _failure = buildFailure();
    _stack->addWidget(_failure);

    _content = buildContent();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"alarmsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(new AppFirstVisibleReveal(u"feature:alarms"_s, _content));
    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto *refresh = new AppPullToRefresh(scroll, [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        // The cubit is copied into the coroutine's frame because load() can outlast the page. The
        // lambda's captures live in the lambda object and not in the frame, so self is not read
        // again after the wait.
        const std::shared_ptr<AlarmCubit> cubit = self->_cubit;
        co_await cubit->load(false);
    });
    listLayout->addWidget(refresh);
    listLayout->addWidget(scroll, 1);
    _stack->addWidget(listPage);

    AppScaffoldOptions options;
    options.topBar = bar;
    options.maxContentWidth = 1280;
    auto *scaffold = new AppScaffold(_stack, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // With the page as context object, Qt drops the connection when the page is destroyed.
    connect(_cubit.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // Without a lifecycle the page still works, but does not reload when the app comes back to the
    // foreground.
    if (_lifecycle) {
        _lifecycleSubscription = _lifecycle->observe([self](AppLifecycleState state) {
            // The check for a closed cubit comes before any use of its state. The argument is true
            // only when there are no alarms yet, so a return to a filled list calls load(false),
            // like the pull to refresh.
            if (self && state == AppLifecycleState::resumed && !self->_cubit->isClosed())
                spawnReported(self->_cubit->load(self->_cubit->state().alarms.isEmpty()));
        });
    }
    // The signal reports only later changes, so the state the cubit already has must be drawn
    // here.
    render();
}

AlarmsPage::~AlarmsPage() = default;

// Shown by render() only when a load failed and there are no alarms to show instead. The retry
// goes through the cubit, whose next state moves the stack on; the button switches no page itself.
QWidget *AlarmsPage::buildFailure()
{
    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    auto *card = new RoundedPanel(20, false);
    card->setObjectName(u"alarmsLoadFailure"_s);
    card->setMaximumWidth(520);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 40);
    icon->setColor(schemeOf(this).error);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = appBoldText(u"آلارم‌ها دریافت نشدند"_s, TypeRole::titleMedium);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = appWrappedText(
        u"دوباره تلاش کن. تا قبل از دریافت وضعیت واقعی، خاموش یا روشن بودن آلارم‌ها حدس زده نمی‌شود."_s);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    const QPointer<AlarmsPage> self(this);
    auto *retry = new SecondaryButton(u"تلاش دوباره"_s, [self] {
        if (self)
            spawnReported(self->_cubit->load());
    });
    retry->setIconName(u"refresh_rounded"_s);
    retry->setFullWidth(false);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    // Equal stretches above and below keep the card vertically centred.
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return holder;
}

// Creates the hero with empty texts and stores its parts in members; render() fills them for
// either an upcoming alarm or none. The returned widget is the guide anchor around the panel, so
// layout and visibility are handled on the anchor.
QWidget *AlarmsPage::buildHero()
{
    auto *hero = new RoundedPanel(28, true);
    hero->setObjectName(u"alarmsNextHero"_s);
    auto *row = new QHBoxLayout(hero);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(14);
    _heroIcon = new AppIconView(u"alarm_rounded"_s, 28);
    auto *circle = new IconCircle(_heroIcon);
    row->addWidget(circle, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    _heroTitle = appBoldText(QString(), TypeRole::titleMedium);
    _heroTitle->setWordWrap(true);
    column->addWidget(_heroTitle);
    _heroLabel = appBoldText(QString(), TypeRole::bodyLarge);
    // A long alarm name is held to one line, so it can't stretch the hero.
    _heroLabel->setMaxLines(1);
    column->addWidget(_heroLabel);
    _heroText = appWrappedText(QString());
    _heroText->setMuted(true);
    column->addWidget(_heroText);
    row->addLayout(column, 1);
    _heroClock = appBoldText(QString(), TypeRole::displaySmall);
    // The page's texts run right to left; the clock is fixed left to right so that the hour stays
    // before the minute.
    _heroClock->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(_heroClock, 0, Qt::AlignVCenter);
    return new AppGuideAnchor(u"alarms.next"_s, nullptr, hero);
}

QWidget *AlarmsPage::buildPrivacyCard()
{
    auto *card = new RoundedPanel(22, false);
    card->setObjectName(u"alarmsLinkedPrivacy"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new AppIconView(u"lock_rounded"_s, 22));
    header->addWidget(appBoldText(u"حریم خصوصی آلارم‌های متصل"_s, TypeRole::titleSmall), 1);
    column->addLayout(header);
    auto *text = appWrappedText(
        u"پیش‌فرض آلارم‌های جدیدی که به بخش‌های دیگر تارنل وصل می‌شوند."_s,
        TypeRole::bodySmall);
    text->setMuted(true);
    column->addWidget(text);
    const QPointer<AlarmsPage> self(this);
    // The segment ids are the names of AlarmPrivacyMode: enumFromName() reads them back here and
    // render() selects by enumName(), so both directions must agree on the spelling. The initial
    // "discreet" lasts only until the first render() sets the mode from the state.
    _privacyChoice = new AppSegmentedControl(
        {AppSegment{u"full"_s, u"کامل"_s, std::nullopt}, AppSegment{u"discreet"_s, u"خصوصی"_s, std::nullopt},
         AppSegment{u"private"_s, u"مخفی"_s, std::nullopt}},
        u"discreet"_s, [self](const QString &id) {
            if (!self)
                return;
            // An id that matches no mode gives an empty result and is ignored, so the stored
            // default stays as it was.
            const std::optional<AlarmPrivacyMode> mode = enumFromName<AlarmPrivacyMode>(id);
            if (mode)
                spawnReported(self->_cubit->setDefaultLinkedPrivacy(*mode));
        });
    column->addWidget(_privacyChoice);
    _privacyExplanation = appWrappedText(QString(), TypeRole::bodySmall);
    column->addWidget(_privacyExplanation);
    return card;
}

// Lays out, from top to bottom, the platform notices, the hero row, the list heading, the list and
// the empty state. All of them are created up front; render() decides which are visible, so no
// section is built or destroyed when the state changes.
QWidget *AlarmsPage::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 10, 14, 10);
    // Spacing is zero because many sections can be hidden; each gap is added explicitly, so a
    // hidden card leaves no stray space of its own.
    column->setSpacing(0);

    auto *unsupported = new RoundedPanel(22, false);
    unsupported->setObjectName(u"alarmsUnsupported"_s);
    auto *unsupportedColumn = new QVBoxLayout(unsupported);
    unsupportedColumn->setContentsMargins(20, 20, 20, 20);
    unsupportedColumn->setSpacing(10);
    unsupportedColumn->addWidget(new AppIconView(u"phone_android_rounded"_s, 48), 0, Qt::AlignHCenter);
    auto *unsupportedText = appWrappedText(
        u"آلارم‌ها روی این دستگاه زنگ نمی‌زنند. فهرست و تنظیمات با حساب شما همگام می‌شوند و روی گوشی اندرویدی واردشده به همان حساب فعال خواهند شد."_s);
    unsupportedText->setAlignment(Qt::AlignHCenter);
    unsupportedColumn->addWidget(unsupportedText);
    _unsupported = unsupported;
    column->addWidget(_unsupported);

    // With an alarm engine: one card per missing capability.
    const QPointer<AlarmsPage> page(this);
    // One builder serves all three cards: the last argument is a pointer to the bridge method that
    // opens the matching settings screen.
    const auto permissionCard = [page](const QString &icon, const QString &title, const QString &text,
                                       const QString &button, QCoro::Task<void> (AlarmPlatformBridge::*open)()) {
        auto *card = new RoundedPanel(20, false);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        row->addWidget(new AppIconView(icon, 24), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(appBoldText(title, TypeRole::titleSmall));
        texts->addWidget(appWrappedText(text, TypeRole::bodySmall));
        auto *action = new AppTextButton(button, [page, open] {
            if (!page)
                return;
            // Asked for at the click, so building the cards does not need a bridge. The
            // parentheses in the call below are required, since a function call binds tighter than
            // the .* operator.
            const std::shared_ptr<AlarmPlatformBridge> bridge = page->_cubit->bridge();
            spawnReported(((*bridge).*open)());
        });
        action->setFullWidth(false);
        texts->addWidget(action, 0, Qt::AlignLeading);
        row->addLayout(texts, 1);
        return card;
    };
    _exactCard = new AppGuideAnchor(
        u"alarms.permissions"_s, nullptr,
        permissionCard(
            u"schedule_rounded"_s, u"زمان‌بندی دقیق فعال نیست"_s,
            u"برای اینکه آلارم دقیقاً سر ساعت اجرا شود، دسترسی آلارم‌ها و یادآوری‌ها را فعال کن."_s,
            u"فعال کردن"_s, &AlarmPlatformBridge::openExactAlarmSettings));
    column->addWidget(_exactCard);
    // A gap is a widget and not layout spacing so that render() can hide it together with the card
    // below it.
    _fullScreenGap = new QWidget;
    _fullScreenGap->setFixedHeight(8);
    column->addWidget(_fullScreenGap);
    _fullScreenCard = permissionCard(
        u"fullscreen_rounded"_s, u"نمایش تمام‌صفحه محدود است"_s,
        u"برای دیدن صفحه زنگ روی صفحه قفل، اجازه نمایش تمام‌صفحه تارنل را فعال کن."_s,
        u"تنظیمات"_s, &AlarmPlatformBridge::openFullScreenSettings);
    column->addWidget(_fullScreenCard);
    _batteryGap = new QWidget;
    _batteryGap->setFixedHeight(8);
    column->addWidget(_batteryGap);
    _batteryCard = permissionCard(
        u"battery_saver_rounded"_s, u"محدودیت باتری فعال است"_s,
        u"در بعضی گوشی‌ها محدودیت شدید باتری می‌تواند اجرای پس‌زمینه را سخت‌تر کند. اگر آلارم دیر اجرا شد، تارنل را از بهینه‌سازی باتری خارج کن."_s,
        u"تنظیمات باتری"_s, &AlarmPlatformBridge::openBatteryOptimizationSettings);
    column->addWidget(_batteryCard);
    column->addSpacing(16);

    _heroRow = new QWidget;
    // A plain QBoxLayout, because arrangeHeroRow() changes its direction at run time.
    _heroLayout = new QBoxLayout(QBoxLayout::TopToBottom, _heroRow);
    _heroLayout->setContentsMargins(0, 0, 0, 0);
    _heroLayout->setSpacing(16);
    _hero = buildHero();
    _privacy = buildPrivacyCard();
    // The hero must be added first: arrangeHeroRow() gives its stretches by position, 0 for the
    // hero and 1 for the privacy card.
    _heroLayout->addWidget(_hero);
    _heroLayout->addWidget(_privacy);
    // The row's width can change without this page handling a resize itself, so eventFilter()
    // listens to the row directly.
    _heroRow->installEventFilter(this);
    column->addWidget(_heroRow);
    column->addSpacing(20);

    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"آلارم‌ها"_s, TypeRole::titleMedium), 1);
    _count = new AppText(QString(), TypeRole::titleSmall);
    _count->setObjectName(u"alarmsCount"_s);
    header->addWidget(_count);
    column->addLayout(header);
    column->addSpacing(8);

    const QPointer<AlarmsPage> self(this);
    AlarmAnimatedList::Actions actions;
    // The entry arrives by reference, but openEditor() takes its own copy, so the list may change
    // while the editor is open.
    actions.open = [self](const AlarmEntry &alarm) {
        if (self)
            spawnReported(self->openEditor(alarm));
    };
    actions.toggle = [self](const AlarmEntry &alarm, bool enabled, int occurrence) {
        if (self)
            spawnReported(self->_cubit->toggle(alarm, enabled, occurrence));
    };
    // Removal from the list only asks: confirmDelete() reaches the cubit after the user agrees.
    actions.remove = [self](const AlarmEntry &alarm) {
        if (self)
            spawnReported(self->confirmDelete(alarm));
    };
    // Starts empty; render() supplies the alarms and the lookup that tells which of them are being
    // toggled.
    _list = new AlarmAnimatedList({}, {}, actions);
    column->addWidget(new AppGuideAnchor(u"alarms.list"_s, nullptr, _list));

    auto *empty = new QWidget;
    empty->setObjectName(u"alarmsEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(16, 24, 16, 24);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new AppIconView(u"add_alarm_rounded"_s, 54), 0, Qt::AlignHCenter);
    auto *emptyTitle = appBoldText(u"اولین آلارمت را بساز"_s, TypeRole::titleMedium);
    emptyTitle->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyTitle);
    auto *emptyText = appWrappedText(u"برای بیدارباش یا هر چیزی که واقعاً نباید از دست برود."_s);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyText->setMuted(true);
    emptyColumn->addWidget(emptyText);
    auto *create = new PrimaryButton(u"آلارم جدید"_s, [self] {
        if (self)
            spawnReported(self->openEditor(std::nullopt));
    });
    create->setIconName(u"add_rounded"_s);
    create->setFullWidth(false);
    emptyColumn->addWidget(create, 0, Qt::AlignHCenter);
    _empty = new AppMotionPresence(true, empty);
    column->addWidget(_empty);
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);
    return content;
}

// Reports the arrangement now in force, not what the width calls for; before the layout exists it
// is false.
bool AlarmsPage::heroBesidePrivacy() const
{
    return _heroLayout && _heroLayout->direction() != QBoxLayout::TopToBottom;
}

// Runs on each resize of the row and at the end of render(), so the arrangement is right even when
// no resize has come yet. The row is 28 narrower than the content because of its side margins of
// 14, so the content needs 928 for the row to reach 900.
void AlarmsPage::arrangeHeroRow()
{
    if (!_heroRow)
        return;
    const bool beside = heroesSideBySide(_heroRow->width());
    // Along the reading direction: the hero first.
    _heroLayout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Shares the width 58 to 42: a row of 916 less the spacing of 16 leaves 900, about 522 for the
    // hero and 378 for the privacy card, if their minimum sizes allow. When stacked, both go back
    // to 0, or the same ratio would divide the height.
    _heroLayout->setStretch(0, beside ? 58 : 0);
    _heroLayout->setStretch(1, beside ? 42 : 0);
}

// Depends on nothing but the number it is given, and the limit is inclusive: 900 is side by side,
// 899 is stacked.
bool AlarmsPage::heroesSideBySide(int availableWidth)
{
    return availableWidth >= heroSideBySideWidth;
}

bool AlarmsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A widget already has its new geometry when its resize event is delivered, so
    // arrangeHeroRow() reads the new width. The event is then passed on, never swallowed.
    if (watched == _heroRow && event->type() == QEvent::Resize)
        arrangeHeroRow();
    return QWidget::eventFilter(watched, event);
}

// Can run at any time and any number of times: each widget is set from the current state, with
// nothing carried over from the previous call except the message number.
void AlarmsPage::render()
{
    const AlarmState &state = _cubit->state();
    // Loading and failure take the whole page only while there are no alarms. With three alarms in
    // the state, a failed refresh keeps the list on screen and the failure page stays hidden.
    if (state.status == AlarmViewStatus::loading && state.alarms.isEmpty())
        _stack->setCurrentWidget(_loading);
    else if (state.status == AlarmViewStatus::failure && state.alarms.isEmpty())
        _stack->setCurrentWidget(_failure);
    else
        _stack->setCurrentIndex(2);

    // Permission cards appear only where alarms are supported, so an unsupported device sees the
    // one general notice. On a supported device that lacks just the full-screen permission, only
    // that card and its gap are visible.
    const AlarmPlatformCapabilities &caps = state.capabilities;
    _unsupported->setVisible(!caps.supported);
    _exactCard->setVisible(caps.supported && !caps.exactAlarmsAllowed);
    _fullScreenGap->setVisible(caps.supported && !caps.fullScreenAllowed);
    _fullScreenCard->setVisible(caps.supported && !caps.fullScreenAllowed);
    _batteryGap->setVisible(caps.supported && !caps.batteryUnrestricted);
    _batteryCard->setVisible(caps.supported && !caps.batteryUnrestricted);

    // Read once and used for every time question below. With two readings, an alarm due between
    // them could be picked as next and then turn out to have no coming occurrence.
    const DateTime now = _cubit->now();
    const std::optional<AlarmEntry> next = state.nextAlarm(now);
    const std::optional<DateTime> at = next ? next->nextOccurrence(now) : std::nullopt;
    if (next && at) {
        _heroIcon->setIconName(u"alarm_rounded"_s);
        _heroTitle->setText(u"آلارم بعدی"_s);
        _heroLabel->setText(next->label);
        _heroLabel->setVisible(true);
        _heroText->setText(DateFormatter::format(*at, AppDateFormatStyle::compact));
        _heroClock->setText(TimeFormatter::formatClock(*at));
        _heroClock->setVisible(true);
    } else {
        // Separates two reasons for an empty hero: an alarm is on but has no future time, or no
        // alarm is on at all. The first must not be told as "no active alarm".
        const bool review = state.hasEnabledAlarmWithoutOccurrence(now);
        _heroIcon->setIconName(u"alarm_off_rounded"_s);
        _heroTitle->setText(review ? u"یک آلارم روشن نیاز به بازبینی زمان دارد"_s : u"فعلاً آلارم فعالی نداری"_s);
        // Hidden, not cleared: an old name may remain in the label, and the branch above sets a
        // new one before showing it again.
        _heroLabel->setVisible(false);
        _heroText->setText(
            review
                ? u"آلارم روشن است، اما زمان آینده‌ای برای اجرای آن پیدا نشد."_s
                : u"یک بیدارباش یا آلارم مهم بساز و بقیه را بسپار به تارنل."_s);
        _heroClock->setVisible(false);
    }

    const QString privacyId = QString(enumName(state.defaultLinkedPrivacy));
    _privacyChoice->setSelectedId(privacyId);
    _privacyExplanation->setText(privacyExplanation(state.defaultLinkedPrivacy));

    _count->setText(AlarmLabels::persianNumber(int(state.alarms.size())));
    // The lookup holds the cubit and not the page, and asks for its state at each call, so the
    // list gets the toggling status of that moment and not of this render.
    const std::shared_ptr<AlarmCubit> cubit = _cubit;
    _list->setAlarms(state.alarms, [cubit](const QString &id) { return cubit->state().isToggling(id); });
    _empty->setPresent(state.alarms.isEmpty());
    arrangeHeroRow();
    showMessageOnce();
}

void AlarmsPage::showMessageOnce()
{
    // Each message is told once by its number, also one the same as the last.
    const AlarmState &state = _cubit->state();
    const std::optional<QString> message = state.message;
    // Worked through: with 2 as the last number, a message numbered 3 is shown and 3 is stored;
    // the next render still sees 3 and skips it; the same text numbered 4 is shown again. The
    // number is stored even when there is no message.
    if (!message || state.messageNumber == _lastMessageNumber) {
        _lastMessageNumber = state.messageNumber;
        return;
    }
    // Stored before anything is shown, so a render set off by the steps below can't show the
    // message twice.
    _lastMessageNumber = state.messageNumber;
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar(
        {.text = *message, .duration = std::chrono::milliseconds(4000), .messageNumber = state.messageNumber});
    const QPointer<AlarmsPage> self(this);
    // Clearing waits for the next turn of the event loop, because this runs inside render(), often
    // within the cubit's own change signal, and would otherwise change the state in the middle of
    // that notification. The render that follows finds no message and returns early.
    QTimer::singleShot(0, this, [self] {
        if (self && !self->_cubit->isClosed())
            self->_cubit->clearMessage();
    });
}

// An empty argument opens the editor for a new alarm. An alarm linked to another section is not
// editable here and gets an explanation instead. The argument is taken by value, as it must last
// through the waits.
QCoro::Task<void> AlarmsPage::openEditor(std::optional<AlarmEntry> alarm)
{
    if (alarm && alarm->sourceType != AlarmSourceType::personal) {
        QCoro::Task<void> info = showLinkedAlarmInfo(*alarm);
        co_await std::move(info);
        co_return;
    }
    const QPointer<AlarmsPage> self(this);
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    // Without a navigator there is nowhere to push the editor, so the request ends quietly.
    if (!navigator)
        co_return;
    // A copy of its own keeps the cubit alive while the editor is open, even if this page is
    // destroyed; it is also what the check after the wait asks, without going through the page.
    const std::shared_ptr<AlarmCubit> cubit = _cubit;
    AlarmEditorPage::Inputs inputs;
    inputs.cubit = cubit;
    inputs.alarm = alarm;
    inputs.permissions = _permissions;
    // The builder captures the inputs by value, so it does not depend on this coroutine's locals
    // whenever the route calls it.
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([inputs] { return static_cast<QWidget *>(new AlarmEditorPage(inputs)); }));
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
    // The wait lasts as long as the editor is open. Afterwards the page may be gone or the cubit
    // closed, and then nothing is left to reload.
    if (!self || cubit->isClosed())
        co_return;
    // Reloads however the editor was left, as the result of the route is not looked at.
    QCoro::Task<void> reloading = cubit->load();
    co_await std::move(reloading);
}

QCoro::Task<void> AlarmsPage::showLinkedAlarmInfo(AlarmEntry alarm)
{
    const QString name = AlarmLabels::sourceName(alarm.sourceType);
    const QString label = alarm.label;
    // Only the two strings are captured, by value, so the builder needs neither the page nor the
    // alarm.
    std::function<QWidget *()> builder = [name, label]() -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(u"alarmsLinkedSheet"_s);
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        column->addWidget(appBoldText(label, TypeRole::titleSmall));
        column->addWidget(appWrappedText(
            u"زمان این آلارم از خود "_s + name
            + u" دنبال می‌شود. برای تغییر ساعت یا خاموش‌کردنش، همان "_s
            + name + u" را ویرایش کن."_s));
        const QPointer<QWidget> holder(content);
        auto *done = new PrimaryButton(u"متوجه شدم"_s, [holder] {
            // The surface is looked up at the click because the content is not yet placed in one
            // while it is being built. If the content or its surface is gone, the button does
            // nothing.
            if (OverlaySurface *surface = holder ? OverlaySurface::of(holder) : nullptr)
                surface->close(true);
        });
        done->setObjectName(u"alarmsLinkedSheetDone"_s);
        column->addWidget(done);
        return content;
    };
    // The value the sheet closes with is dropped: dismissing it and pressing the button come to
    // the same.
    QCoro::Task<std::any> showing = BottomSheetContainer::showAny(this, u"آلارم متصل به "_s + name, std::move(builder));
    co_await std::move(showing);
}

QCoro::Task<void> AlarmsPage::confirmDelete(AlarmEntry alarm)
{
    const QPointer<AlarmsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف آلارم؟"_s, u"«"_s + alarm.label + u"» حذف می‌شود."_s, u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asking);
    // The order counts: self must be tested before the cubit is reached through it. A declined
    // dialog, a destroyed page and a closed cubit all end here with nothing deleted.
    if (!confirmed || !self || self->_cubit->isClosed())
        co_return;
    const std::shared_ptr<AlarmCubit> cubit = _cubit;
    // Deletes by id, so it makes no difference if the alarm's other fields changed while the
    // dialog was open. The copied pointer above keeps the cubit alive until the deletion is done.
    QCoro::Task<void> deleting = cubit->deleteAlarm(alarm.id);
    co_await std::move(deleting);
}

} // namespace vevuvi
