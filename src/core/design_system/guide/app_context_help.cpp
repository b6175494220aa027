/*
 * Builds the help for one topic and shows it on the OverlayHost found from the calling widget, as
 * a side panel on desktop and as a sheet elsewhere. The buttons inside the help start nothing
 * themselves: they end the surrounding OverlaySurface, either with a ContextHelpLaunchAction or
 * with a plain dismissal. The coroutine that opened the surface resumes with that result and turns
 * an action into a call on AppGuideCommandBus. The help button runs this coroutine with itself as
 * the context widget.
 */
#include "core/design_system/guide/app_context_help.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_registry.h"
#include "core/shared/spawn.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The placement callback and sizeHint share this width, so both measure the text wrapped alike
// unless the window is too narrow for it.
constexpr int panelWidth = 390;
constexpr int panelInset = 18;

// Finds the surface when a button is pressed, because the content is built before it is placed in
// one; outside a surface it does nothing.
void closeSurfaceOf(QWidget *widget, std::optional<ContextHelpLaunchAction> action)
{
    OverlaySurface *surface = OverlaySurface::of(widget);
    if (!surface)
        return;
    // The enum itself is passed, not the optional around it: showAppContextHelp looks for exactly
    // ContextHelpLaunchAction in the result, and std::any_cast matches only the exact stored type.
    if (action)
        surface->close(*action);
    else
        surface->dismiss();
}

// The grip at the top of the sheet.
class DragHandle : public QWidget {
public:
    DragHandle()
    {
        setObjectName(u"contextHelpHandle"_s);
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read on every paint, so a repaint after a theme change picks up the new colour.
        QColor c = AppTheme::of(this).colorScheme.outlineVariant;
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        // Centres a 36 by 4 bar: in a 390-wide sheet it starts at x = 177, and y = 8 leaves 8
        // above and 8 below within the fixed height of 20.
        painter.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
    }
};

// The sheet's body: the handle above the help.
class SheetBody : public QWidget {
public:
    explicit SheetBody(QWidget *content)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new DragHandle);
        layout->addWidget(content);
    }
    // The wrapped help text grows taller as the sheet gets narrower, so the height has to be asked
    // for at a given width instead of taken from a fixed hint.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
};

} // namespace

// The topic is only read during construction. The button handlers capture `this` and not the
// topic, so it need not outlive the constructor.
ContextHelpContent::ContextHelpContent(const AppGuideTopic &topic, bool inDialog, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"contextHelpContent"_s);
    setProperty("topicId", topic.id);
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    auto *column = new QVBoxLayout(this);
    // In the sheet the 20-high handle already stands above this widget, so a top margin of 8 puts
    // the header 28 below the top of the sheet body.
    column->setContentsMargins(20, inDialog ? 20 : 8, 20, 24);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto *icon = new AppIconView(u"help_outline_rounded"_s, 24);
    icon->setColor(colors.primary);
    header->addWidget(icon, 0, Qt::AlignVCenter);
    header->addSpacing(10);
    auto *title = new AppText(u"راهنمای "_s + topic.title, TypeRole::titleLarge);
    title->setObjectName(u"contextHelpTitle"_s);
    AppTextStyle titleStyle = AppTextStyles::titleLarge(this);
    titleStyle.weight = 800;
    title->setTextStyle(titleStyle);
    title->setWordWrap(true);
    header->addWidget(title, 1, Qt::AlignVCenter);
    // Passes no action, so the surface is dismissed rather than closed with a choice.
    auto *close = new AppTextButton(QString(), [this] { closeSurfaceOf(this, std::nullopt); });
    close->setObjectName(u"contextHelpClose"_s);
    close->setIconName(u"close_rounded"_s);
    close->setToolTip(u"بستن"_s);
    close->setAccessibleName(u"بستن"_s);
    header->addWidget(close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(14);

    auto *body = new AppText(topic.body, TypeRole::bodyLarge);
    body->setObjectName(u"contextHelpBody"_s);
    AppTextStyle bodyStyle = AppTextStyles::muted(this, AppTextStyles::role(this, TypeRole::bodyLarge));
    bodyStyle.height = 1.65;
    body->setTextStyle(bodyStyle);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addSpacing(18);

    // A topic without its own tour gets no feature button; the main tour button below is added
    // either way.
    if (topic.guideId) {
        auto *feature = new AppButton(AppButtonVariant::primary, u"نمایش راهنمای مرحله‌ای"_s,
                                      [this] { closeSurfaceOf(this, ContextHelpLaunchAction::featureGuide); });
        feature->setObjectName(u"contextHelpFeatureGuide"_s);
        feature->setIconName(u"play_circle_outline_rounded"_s);
        feature->setColors(colors.secondaryContainer, colors.onSecondaryContainer);
        feature->setFullWidth(true);
        column->addWidget(feature);
        column->addSpacing(8);
    }
    auto *main = new SecondaryButton(u"نمایش دوباره راهنمای اصلی"_s,
                                     [this] { closeSurfaceOf(this, ContextHelpLaunchAction::mainTour); });
    main->setObjectName(u"contextHelpMainTour"_s);
    main->setIconName(u"replay_rounded"_s);
    main->setFullWidth(true);
    column->addWidget(main);
}

int ContextHelpContent::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

// Measures the height at the preferred width, so the hint is a matching pair: the text wrapped at
// 390 and the height it needs there.
QSize ContextHelpContent::sizeHint() const
{
    return QSize(panelWidth, heightForWidth(panelWidth));
}

// `topicId` is taken by value because the coroutine can outlive the caller's string. `context` is
// used only before the first wait, so the widget may disappear while the help is open.
QCoro::Task<void> showAppContextHelp(QWidget *context, QString topicId)
{
    const AppGuideTopic *topic = AppGuideRegistry::topicById(topicId);
    if (!topic || !context)
        co_return;
    OverlayHost *host = OverlayHost::of(context);
    OverlaySurfaceOptions options;
    options.dismissible = true;
    QWidget *panel = nullptr;
    // The form is chosen once, at opening; the content, placement and entrance of the two branches
    // belong together.
    if (AppBreakpoints::isDesktop(context)) {
        options.barrierColor = QColor(0, 0, 0, 56); // 22 %
        options.barrierLabel = u"بستن راهنما"_s;
        options.shadowBlur = 24;
        const bool rtl = context->layoutDirection() == Qt::RightToLeft;
        // Captures the direction as a value, not the context widget, since the callback is handed
        // over to the surface and may run after that widget has gone.
        options.placement = [rtl](const QRect &area, QWidget *panel) {
            // An area 1000 wide gives 390; one 300 wide gives 300 - 36 = 264. The inner max keeps
            // the width from going negative when the area is narrower than both insets.
            const int width = std::min(panelWidth, std::max(0, area.width() - 2 * panelInset));
            const int wanted = panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height();
            // Long help is capped at the area less both insets: in an area 700 high the panel gets
            // at most 664.
            const int height = std::min(wanted, std::max(0, area.height() - 2 * panelInset));
            // The end side: the left edge in a right-to-left window.
            const int left = rtl ? area.left() + panelInset : area.right() + 1 - panelInset - width;
            // Centres vertically: a panel 500 high in an area 700 high starts 100 below its top.
            // The `+ 1` in the left-to-right case above is needed because QRect::right() is the
            // last column inside the rectangle, not the one after it.
            const int top = area.top() + (area.height() - height) / 2;
            return QRect(left, top, width, height);
        };
        auto *card = new AppCard(new ContextHelpContent(*topic, true));
        card->setObjectName(u"contextHelpPanel"_s);
        card->setVariant(AppCardVariant::surface);
        card->setRadius(24);
        // ContextHelpContent brings its own margins, so padding here would add to them.
        card->setPadding(0);
        panel = card;
    } else {
        options.barrierLabel = u"بستن راهنما"_s;
        options.barrierColor = QColor(0, 0, 0, 82);
        options.entrance = OverlayEntrance::sheet;
        options.entranceDuration = std::chrono::milliseconds(260);
        options.shadowBlur = 0;
        options.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::sheetPlacement(area, panel, 0.92);
        };
        auto *frame = new AppSurfaceFrame(new SheetBody(new ContextHelpContent(*topic, false)), 18, true);
        frame->setObjectName(u"contextHelpSheet"_s);
        frame->setDraggable(true);
        panel = frame;
    }
    // Copied before the wait, so that nothing after it reads the topic again; a topic without a
    // tour yields an empty id, for which the last branch sends nothing.
    const QString guideId = topic->guideId.value_or(QString());
    const std::any result = co_await host->open(panel, std::move(options));
    // The pointer form of any_cast gives null instead of throwing when the result holds no
    // ContextHelpLaunchAction, which ends the coroutine without a command.
    const ContextHelpLaunchAction *action = std::any_cast<ContextHelpLaunchAction>(&result);
    if (!action)
        co_return;
    const ContextHelpLaunchAction chosen = *action;
    // The tour starts once the help has gone.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (chosen == ContextHelpLaunchAction::mainTour)
        AppGuideCommandBus::replayMainTour();
    else if (!guideId.isEmpty())
        AppGuideCommandBus::replayGuide(guideId);
}

AppContextHelpAction::AppContextHelpAction(QString topicId, QWidget *parent)
    : AppButton(AppButtonVariant::text, QString(), {}, parent), _topicId(std::move(topicId))
{
    setObjectName(u"contextHelpAction"_s);
    setIconName(u"help_outline_rounded"_s);
    setToolTip(u"راهنمای این صفحه"_s);
    setAccessibleName(u"راهنمای این صفحه"_s);
    // A click handler cannot await, so the task is handed to spawnReported. The id is copied into
    // the coroutine, which therefore does not depend on the button's member.
    setAction([this] { spawnReported(showAppContextHelp(this, _topicId)); });
}

} // namespace vevuvi
