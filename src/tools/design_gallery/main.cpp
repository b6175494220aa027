// Renders every building block of the design system in the light and the dark theme at
// five window widths, one PNG per section, theme and width, for a person to look at.
//
//     design_gallery <output folder>
//
// Exits with 1 when a picture could not be written.

#include "guide_scenes.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/professional_weekly_line_chart.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/feature_icon_registry.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/inputs/picker_clock.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/responsive_grid.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/motion/app_scroll_behavior.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/enum_names.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "navigation_scenes.h"
#include "shell_scenes.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Refreshes kept running for a picture; they end once their page is gone.
std::vector<SharedFuture<void>> &heldRefreshes()
{
    // Made on first use and kept until the program ends. inputs() adds to it, and main() completes
    // and clears it after each page.
    static std::vector<SharedFuture<void>> held;
    return held;
}

// Timers that fire only when told to, so the busy indicator can be drawn on both sides of
// its delay.
class ManualTimers final : public TimerSource {
public:
    // The duration is ignored and the callback just waits in the queue. The returned handle has no
    // link to it: cancelling or dropping the handle leaves the callback queued, so what it
    // captures must still be alive when fireAll() runs.
    std::unique_ptr<Timer> startOneShot(Duration, std::function<void()> callback) override
    {
        _pending.push_back(std::move(callback));
        return std::make_unique<Handle>();
    }
    // The callback is dropped, so a periodic timer does not tick, not even through fireAll().
    std::unique_ptr<Timer> startPeriodic(Duration, std::function<void()>) override
    {
        return std::make_unique<Handle>();
    }
    void fireAll()
    {
        // The queue is taken out before the callbacks run. A callback may start another timer,
        // which would otherwise grow the vector while the loop walks over it. Such a new timer
        // waits for the next fireAll().
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto &callback : pending)
            callback();
    }

private:
    struct Handle final : Timer {
        void cancel() override {}
        bool isActive() const override { return false; }
    };
    std::vector<std::function<void()>> _pending;
};

// Numbers as the interface shows them.
QString digits(double value)
{
    // QString::number writes a double in its short form, so 38.0 becomes ۳۸ without a decimal
    // part, and a fraction would keep its digits.
    return StringX::toPersianDigits(QString::number(value));
}

// Work that must run once the page is shown (frames of animations, delayed indicators).
using AfterShown = std::vector<std::function<void()>>;

// Puts a running controller at `ms` and holds it there.
void freezeAt(AppMotionController *controller, int ms)
{
    // A controller that is at rest has no frame to hold, for example when motion is reduced and
    // the change was made at once. It is left as it is.
    if (!controller->isAnimating())
        return;
    // Setting the time moves the animated value there straight away; the pause then keeps the
    // event loop from carrying it further before the grab.
    controller->animation()->setCurrentTime(ms);
    controller->animation()->pause();
}

// One picture's page while it is put together: a column that takes headings and captioned blocks
// from top to bottom. The root widget has no parent and this class does not delete it, so whoever
// made the page must do so after the grab, which frees the blocks with it.
class Page {
public:
    // Margin and gap come from the width passed in, not from the widget's size, because the root
    // has not been resized or shown yet. render() must use the same width for them to fit.
    explicit Page(int width) : _root(new QWidget), _width(width)
    {
        _column = new QVBoxLayout(_root);
        const int margin = int(AppBreakpoints::horizontalPagePadding(width));
        _column->setContentsMargins(margin, 20, margin, 24);
        _column->setSpacing(int(AppBreakpoints::sectionGap(width)));
    }

    QWidget *root() const { return _root; }
    int width() const { return _width; }

    void heading(const QString &text) { _column->addWidget(new AppText(text, TypeRole::headlineSmall)); }

    // A caption above `content`.
    void block(const QString &caption, QWidget *content)
    {
        auto *caption_ = new AppText(caption, TypeRole::labelLarge);
        caption_->setMuted(true);
        _column->addWidget(caption_);
        _column->addWidget(content);
    }

    // Children side by side, wrapping into rows when the page is narrow.
    static QWidget *row(const QList<QWidget *> &children, int spacing = 16)
    {
        // The four numbers are the column counts for the grid's width classes, from 2 on the
        // narrowest to 6 on the widest.
        auto *grid = new ResponsiveGrid(spacing, 12, ResponsiveGridColumns{2, 3, 4, 6});
        for (QWidget *child : children)
            grid->addWidget(child);
        return grid;
    }

    // The content keeps its own size, centred, while the label below it takes the full width of
    // the box. That lets long labels such as the icon names wrap in a narrow column.
    static QWidget *labelled(QWidget *content, const QString &label)
    {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(content, 0, Qt::AlignHCenter);
        auto *text = new AppText(label, TypeRole::labelSmall);
        text->setMuted(true);
        text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(text);
        return box;
    }

    // To be called once, after the last block. The stretch takes up spare height at the bottom;
    // without it the column would spread that height between the blocks.
    void finish() { _column->addStretch(1); }

private:
    QWidget *_root;
    QVBoxLayout *_column;
    int _width;
};

// The card takes the content widget over, so callers just place the returned card.
QWidget *textCard(const QString &title, const QString &body, AppCardVariant variant)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new AppText(title, TypeRole::titleSmall));
    auto *text = new AppText(body, TypeRole::bodyMedium);
    text->setMuted(true);
    layout->addWidget(text);
    auto *card = new AppCard(content);
    card->setVariant(variant);
    return card;
}

// Nothing here moves, so the list of later steps stays empty. The parameter is there to fit the
// signature that Section expects.
void foundations(Page &page, AfterShown &)
{
    page.heading(u"پایه‌ها: نوشته، دکمه، کارت و نشانه"_s);

    auto *types = new QWidget;
    auto *typeColumn = new QVBoxLayout(types);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(2);
    // Each line is set in the role it names, so the picture reads as its own legend.
    for (TypeRole role :
         {TypeRole::displaySmall, TypeRole::headlineMedium, TypeRole::titleLarge, TypeRole::titleMedium,
          TypeRole::bodyLarge, TypeRole::bodyMedium, TypeRole::bodySmall, TypeRole::labelLarge, TypeRole::labelSmall}) {
        typeColumn->addWidget(new AppText(u"برنامه امروز را مرور کن ۱۴۰۳ — "_s + enumName(role), role));
    }
    // The sentence is Persian but opens with a Latin word. A text that takes its direction from
    // the first strong letter would be laid out from left to right here, and the mistake would
    // show in the picture.
    typeColumn->addWidget(new AppText(
        u"Vevuvi برنامه‌ریز روزانه تو است و جمله از راست خوانده می‌شود."_s,
        TypeRole::bodyMedium));
    page.block(u"مقیاس نوشته"_s, types);

    auto *buttons = new QWidget;
    auto *buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(8);
    // The buttons are told apart by what they are given: this one has an action, the next is also
    // set to loading, and the last one gets no action at all, which is the state the caption calls
    // disabled.
    auto *save = new PrimaryButton(u"ذخیره"_s, [] {});
    save->setIconName(u"checklist_rounded"_s);
    buttonColumn->addWidget(save);
    auto *loading = new PrimaryButton(u"در حال ذخیره"_s, [] {});
    loading->setLoading(true);
    buttonColumn->addWidget(loading);
    buttonColumn->addWidget(new SecondaryButton(u"انصراف"_s, [] {}));
    buttonColumn->addWidget(new PrimaryButton(u"غیرفعال"_s));
    page.block(u"دکمه‌ها: اصلی، در حال بارگذاری، فرعی، غیرفعال"_s, buttons);

    page.block(u"کارت‌ها"_s,
               Page::row({textCard(u"سطح"_s, u"کارت ساده با پس‌زمینه"_s, AppCardVariant::surface),
                          textCard(u"خط‌دار"_s, u"کارت با حاشیه"_s, AppCardVariant::outlined),
                          textCard(u"شیشه‌ای"_s, u"کارت نمودارها"_s, AppCardVariant::glass)},
                         12));

    // Five kinds in three styles make fifteen icons, labelled with both names. The window runs
    // from right to left, so the picture shows which way each of them points there.
    QList<QWidget *> directional;
    for (auto kind : {AppDirectionalIconKind::back, AppDirectionalIconKind::previous, AppDirectionalIconKind::collapse,
                      AppDirectionalIconKind::expand, AppDirectionalIconKind::disclosure}) {
        for (auto style : {AppDirectionalIconStyle::arrow, AppDirectionalIconStyle::chevron,
                           AppDirectionalIconStyle::doubleChevron}) {
            directional.append(
                Page::labelled(new AppDirectionalIcon(kind, style, 24), enumName(kind) + u" "_s + enumName(style)));
        }
    }
    page.block(u"نشانه‌های جهت‌دار (بازگشت به راست)"_s, Page::row(directional, 8));

    // The last id is the first one with a capital letter. Seeing both in one row shows whether the
    // lookup treats upper and lower case alike.
    QList<QWidget *> features;
    for (const QString &id : {u"tasks"_s, u"habits"_s, u"calendar"_s, u"focus"_s, u"goals"_s, u"notes"_s, u"books"_s,
                              u"travel"_s, u"budget"_s, u"Tasks"_s}) {
        features.append(Page::labelled(new AppIconView(FeatureIconRegistry::forId(id), 28), id));
    }
    page.block(u"نشانه‌های بخش‌ها"_s, Page::row(features, 8));

    QList<QWidget *> marks;
    for (double size : {38.0, 40.0, 42.0, 74.0, 92.0})
        marks.append(Page::labelled(new VevuviBrandMark(size), digits(size)));
    page.block(u"نشان برنامه در اندازه‌های نوار کناری، ریل و صفحه ورود"_s,
               Page::row(marks));

    // The two ErrorState views with the same button differ in the final `true`, which the text
    // calls the compact form. The last LoadingState has no message and shows a skeleton of 3
    // instead.
    page.block(u"حالت‌ها: خالی، خطا، بارگذاری"_s,
               Page::row({new EmptyState(u"کاری نداری"_s, u"اولین کار امروز را بساز"_s, u"checklist_rounded"_s,
                                         u"کار جدید"_s, [] {}),
                          new ErrorState(u"بارگذاری نشد"_s, u"اتصال را بررسی کن"_s, u"تلاش دوباره"_s, [] {}),
                          new ErrorState(
                              u"خطای کوتاه"_s, u"نسخه فشرده"_s, u"تلاش دوباره"_s, [] {}, true),
                          new LoadingState(u"در حال آماده‌سازی"_s),
                          new LoadingState(std::nullopt, LoadingStateType::skeleton, 3)},
                         12));
}

// An outlined card; pressable when it has an action.
AppCard *tactileCard(const QString &label, std::function<void()> onTap)
{
    auto *card = new AppCard(new AppText(label, TypeRole::bodyMedium));
    card->setVariant(AppCardVariant::outlined);
    // An empty function must not be passed on: the card would then have a tap action set, and the
    // picture needs one card that has none.
    if (onTap)
        card->setOnTap(std::move(onTap));
    return card;
}

// The crossfade between the light and the dark theme at a point of its 200 ms.
class ThemeBlendSwatch : public QWidget {
public:
    // `t` runs from 0, the light theme, to 1, the dark one. The size is fixed because the painting
    // below uses fixed positions.
    explicit ThemeBlendSwatch(double t) : _t(t) { setFixedSize(72, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The two ends differ in palette as well as in brightness, teal to indigo, so the accent
        // colour visibly travels along with the background. Both themes are built on each paint,
        // which is fine for a picture drawn a few times.
        const AppThemeData light = LightTheme::build(AppPalette::vevuviTeal);
        const AppThemeData shown = light.lerp(DarkTheme::build(AppPalette::midnightIndigo), _t);
        const AppColorScheme &c = shown.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.setBrush(shown.background);
        // Moved in by half a pixel so that the 1 pixel outline runs through the middle of the
        // pixels. On whole coordinates it would be smeared over two rows by the antialiasing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.surface);
        // The swatch is 72 by 56, so a bar is 72 - 16 = 56 wide with 8 left on both sides. The
        // bars cover 8 to 30 and 36 to 48 from the top, which leaves 8 below the second.
        painter.drawRoundedRect(QRectF(8, 8, width() - 16, 22), 6, 6);
        painter.setBrush(c.primary);
        painter.drawRoundedRect(QRectF(8, 36, width() - 16, 12), 6, 6);
        painter.setPen(c.onSurface);
        painter.drawText(QRectF(8, 8, width() - 16, 22), Qt::AlignCenter, u"متن"_s);
    }

private:
    double _t;
};

// A short list in a scroll area that opted in to drag scrolling, pulled past its top.
QWidget *draggedList(AfterShown &after)
{
    auto *area = new QScrollArea;
    // Lower than the eight rows together, so there is content to scroll.
    area->setFixedHeight(150);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 8; ++i)
        column->addWidget(tactileCard(u"ردیف "_s + digits(i) + u" را با نشانگر بکش"_s, [] {}));
    area->setWidget(content);
    AppScrollBehavior::install(area);
    // Runs after the page is shown, because finding the child under a point and mapping positions
    // need the real layout.
    after.push_back([area] {
        QWidget *viewport = area->viewport();
        // As the window system delivers them: to the widget under the pointer.
        QWidget *target = viewport->childAt(QPoint(viewport->width() / 2, 20));
        // Between two rows there may be no child at that point, and then the viewport gets the
        // events itself.
        if (!target)
            target = viewport;
        // Positions are given in the viewport's coordinates and turned into the target's own by
        // way of the screen. sendEvent delivers at once and does not take the event over, so it
        // can live on the stack.
        const auto send = [viewport, target](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            const QPointF global = viewport->mapToGlobal(at);
            QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        const QPointF start(viewport->width() / 2.0, 20);
        // The press is at 20 from the top and the moves go to 80 and 160. The list already stands
        // at its top, so pulling down has nowhere to scroll and shows at the edge. No release is
        // sent: letting go would end the pull before the grab.
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(0, 60), Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(0, 140), Qt::LeftButton);
    });
    return area;
}

struct Task {
    QString id;
    QString title;
    // Open by default, so a row in the list below can leave the value out.
    bool done = false;
};

QWidget *taskRow(const Task &task)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(10);
    layout->addWidget(new AppCompletionIndicator(task.done, {.size = 24}));
    // The stretch gives the title all the spare width and keeps the indicator and the chevron at
    // the two ends of the row.
    layout->addWidget(new AppText(task.title, TypeRole::bodyMedium), 1);
    layout->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
    auto *card = new AppCard(row);
    card->setPadding(4);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// `timers` is for this page alone and is handed in by the caller. The steps added to `after`
// capture plain widget pointers, which holds as long as they run before the page is deleted, as
// render() does.
void motion(Page &page, AfterShown &after, const std::shared_ptr<ManualTimers> &timers)
{
    page.heading(u"حرکت: سطح لمسی، نشانگر انجام، ظاهر شدن و فهرست"_s);

    AppCard *focusedCard = tactileCard(u"فوکوس صفحه‌کلید"_s, [] {});
    AppCard *hoveredCard = tactileCard(u"زیر نشانگر"_s, [] {});
    AppCard *pressedCard = tactileCard(u"فشرده"_s, [] {});
    // The states come from events sent to the surfaces, the same way a user would cause them. The
    // animation that follows is then sent to its end, so the settled look is drawn and not a frame
    // on the way.
    after.push_back([focusedCard, hoveredCard, pressedCard] {
        AppTactileSurface *focused = focusedCard->tactileSurface();
        AppTactileSurface *hovered = hoveredCard->tactileSurface();
        AppTactileSurface *pressed = pressedCard->tactileSurface();
        // The reason is Tab because the picture is about focus that came from the keyboard. The
        // event is sent by hand, so the widget need not really hold the focus in a window that is
        // not on screen.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(focused, &focus);
        focused->ringController()->jumpToEnd();
        const QPointF inside(8, 8);
        QEnterEvent enter(inside, hovered->mapToGlobal(inside), hovered->mapToGlobal(inside));
        QApplication::sendEvent(hovered, &enter);
        hovered->scaleController()->jumpToEnd();
        // There is no matching release, so the card stays pressed for the grab.
        QMouseEvent press(QEvent::MouseButtonPress, inside, pressed->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &press);
        pressed->scaleController()->jumpToEnd();
    });
    page.block(u"کارت روی سطح لمسی: آرام، زیر نشانگر، فشرده، فوکوس، بدون عمل"_s,
               Page::row({tactileCard(u"قابل لمس"_s, [] {}), hoveredCard, pressedCard, focusedCard,
                          tactileCard(u"بدون عمل"_s, {})},
                         12));

    page.block(u"کشیدن محتوا با نشانگر و درخشش لبه"_s, draggedList(after));

    QList<QWidget *> blends;
    // Steps of a quarter: 0, 50, 100, 150 and 200 out of 200 ms become t = 0, 0.25, 0.5, 0.75 and
    // 1.
    for (int ms : {0, 50, 100, 150, 200})
        blends.append(Page::labelled(new ThemeBlendSwatch(ms / 200.0), digits(ms) + u" میلی‌ثانیه"_s));
    page.block(u"گذر پوسته روشن به تیره در ۲۰۰ میلی‌ثانیه"_s, Page::row(blends, 8));

    QList<QWidget *> sizes;
    // The open and the done state follow each other for a size, which gives six indicators from
    // three sizes.
    for (double size : {21.0, 24.0, 31.0}) {
        sizes.append(Page::labelled(new AppCompletionIndicator(false, {.size = size}), digits(size)));
        sizes.append(Page::labelled(new AppCompletionIndicator(true, {.size = size}), digits(size)));
    }
    page.block(u"نشانگر انجام در سه اندازه"_s, Page::row(sizes, 8));

    QList<QWidget *> frames;
    // One indicator per frame, all starting open. Once the page is shown each is completed and
    // stopped at its own time, so six widgets side by side show six moments of the same animation.
    for (int ms : {0, 40, 88, 140, 190, 260}) {
        auto *indicator = new AppCompletionIndicator(false, {.size = 31});
        frames.append(Page::labelled(indicator, digits(ms) + u" میلی‌ثانیه"_s));
        after.push_back([indicator, ms] {
            // Completing must come first, since it starts the two animations. Both are then held
            // at the same time, so that the progress and the pulse in a frame belong together.
            indicator->setCompleted(true);
            freezeAt(indicator->progressController(), ms);
            freezeAt(indicator->pulseController(), ms);
        });
    }
    page.block(u"کامل شدن، قاب به قاب (درخشش و تپش)"_s, Page::row(frames, 8));

    auto *shown = new AppText(u"این بخش دیده می‌شود"_s, TypeRole::bodyMedium);
    auto *hidden = new AppText(u"این بخش پنهان است"_s, TypeRole::bodyMedium);
    auto *presenceBox = new QWidget;
    auto *presenceColumn = new QVBoxLayout(presenceBox);
    presenceColumn->setContentsMargins(0, 0, 0, 0);
    presenceColumn->addWidget(new AppMotionPresence(true, shown));
    presenceColumn->addWidget(new AppMotionPresence(false, hidden));
    auto *half = new AppText(u"نیمه‌راه ظاهر شدن"_s, TypeRole::bodyMedium);
    // Starts absent and is made present once the page is shown; stopped at 80 ms it stands between
    // the two resting states above it.
    auto *halfPresence = new AppMotionPresence(false, half);
    presenceColumn->addWidget(halfPresence);
    after.push_back([halfPresence] {
        halfPresence->setPresent(true);
        freezeAt(halfPresence->controller(), 80);
    });
    page.block(u"ظاهر شدن و جمع شدن"_s, presenceBox);

    auto *reveal = new AppFirstVisibleReveal(u"gallery:rest"_s,
                                             textCard(u"ورود نرم"_s, u"نیمه‌راه"_s, AppCardVariant::surface));
    after.push_back([reveal] {
        // The page is built while motion is reduced, so the first key brings no entrance to catch.
        // A new key after the page is shown, with motion allowed, gives the driver an entrance
        // that can be held at 60 ms.
        reveal->setContextKey(u"gallery:moving"_s);
        freezeAt(reveal->driver(), 60);
    });
    page.block(u"ورود نخستین بار (۶۰ میلی‌ثانیه)"_s, reveal);

    // Two equal indicators with different timers. The one on the shared timers is fired below and
    // shows its ring; the other has timers of its own that nobody fires, so it stays as it is
    // before the delay.
    auto *indicator = new AppDeferredBusyIndicator({.size = 24, .strokeWidth = 2.5}, timers);
    auto *early = new AppDeferredBusyIndicator({.size = 24, .strokeWidth = 2.5}, std::make_shared<ManualTimers>());
    after.push_back([timers] { timers->fireAll(); });
    page.block(u"نشانگر مشغول: پیش و پس از ۱۸۰ میلی‌ثانیه، حلقه"_s,
               Page::row({Page::labelled(early, u"پیش"_s), Page::labelled(indicator, u"پس"_s),
                          Page::labelled(new AppProgressRing(40, 3), digits(40))}));

    page.block(
        u"جابه‌جایی حالت و اندازه"_s,
        Page::row(
            {new AppAsyncStateSwitcher(u"content"_s, textCard(u"محتوا"_s, u"حالت آماده"_s, AppCardVariant::outlined)),
             new AppMotionSize(textCard(u"اندازه"_s, u"جعبه‌ای که با محتوا بزرگ می‌شود"_s,
                                        AppCardVariant::surface))},
            12));

    // The first function gives the key that tells entries apart, so the ids must be unique, and
    // the second builds the row. Tasks 2 and 3 leave `done` out and are open.
    auto *list = new AppMotionEntityList<Task, QString>(
        {{u"1"_s, u"نوشتن گزارش هفتگی"_s, true},
         {u"2"_s, u"تماس با دکتر"_s},
         {u"3"_s, u"خرید میوه و نان"_s},
         {u"4"_s, u"ورزش صبحگاهی ۳۰ دقیقه"_s, true}},
        [](const Task &t) { return t.id; }, [](const Task &t, int) { return taskRow(t); });
    page.block(u"فهرست متحرک"_s, list);
}

// Seven recorded zeros, which is not the same as an empty list: the charts show both cases next to
// each other so that a true zero is not mistaken for missing data.
QList<double> sevenZeros()
{
    return QList<double>(7, 0.0);
}

// From Saturday to Friday, the order of the Persian week. The seven labels go with the seven
// values of the full charts.
QStringList weekdays()
{
    return {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};
}

void charts(Page &page, AfterShown &)
{
    page.heading(u"نمودارها: خالی، صفر واقعی و پر"_s);
    // Read from the theme that main() applied before the page was built, so it follows light and
    // dark. The violet below is the same in both.
    const QColor teal = AppTheme::of(page.root()).colorScheme.primary;
    const QColor violet(0x7c, 0x4d, 0xff);
    // Rounds before formatting, so the label has whole minutes: 25.4 would read ۲۵ دقیقه.
    const auto minutes = [](double v) { return digits(qRound(v)) + u" دقیقه"_s; };
    // Captures by reference, which is fine because it is called just within this function. The
    // formatter is copied into the chart and captures nothing, so it can outlive the call.
    const auto weekly = [&](QList<double> values, const QString &title) {
        return new ProfessionalWeeklyLineChart(
            {.title = title,
             .subtitle = u"دقیقه‌های تمرکز هفت روز گذشته"_s,
             .values = std::move(values),
             .labels = weekdays(),
             .valueFormatter = minutes,
             .color = teal,
             .icon = u"center_focus_strong_rounded"_s,
             .summaryText = std::nullopt,
             .emptyText = u"هنوز ثبت نشده"_s});
    };
    auto *grid = new ResponsiveGrid(12, 12, ResponsiveGridColumns{1, 2, 3, 3});
    // The three cases of the heading in order: no values, seven zeros, and a normal week that has
    // a 0 on its fourth day.
    grid->addWidget(weekly({}, u"بدون ثبت"_s));
    grid->addWidget(weekly(sevenZeros(), u"همه صفر"_s));
    grid->addWidget(weekly({25, 40, 10, 0, 55, 30, 45}, u"پر"_s));
    page.block(u"نمودار خطی هفتگی"_s, grid);

    // The number of recorded days is passed apart from the values, because the values alone cannot
    // tell a day of zero from a day without an entry.
    const auto trend = [&](QList<double> values, int recorded, const QString &title, const QString &empty) {
        return new ProgramQuickTrendCard({.title = title,
                                          .subtitle = u"هفت روز گذشته"_s,
                                          .values = std::move(values),
                                          .labels = weekdays(),
                                          .color = violet,
                                          .icon = u"checklist_rounded"_s,
                                          .valueText = u"۱۲ کار"_s,
                                          .recordedCount = recorded,
                                          .emptyText = empty});
    };
    auto *trends = new ResponsiveGrid(12, 12, ResponsiveGridColumns{1, 2, 3, 3});
    // Three values but 0 recorded days, against seven zeros with 7 recorded days in the next card.
    // The last card has neither values nor records, and an empty text of its own.
    trends->addWidget(trend({3, 1, 4}, 0, u"بدون ثبت"_s, u"هنوز ثبت نشده"_s));
    trends->addWidget(trend(sevenZeros(), 7, u"همه صفر"_s, u"هنوز ثبت نشده"_s));
    trends->addWidget(trend({1, 3, 2, 5, 4, 6, 2}, 7, u"پر"_s, u"هنوز ثبت نشده"_s));
    trends->addWidget(trend({}, 0, u"برنامه زمانی"_s, u"هنوز چیزی زمان‌بندی نشده"_s));
    page.block(u"کارت روند کوتاه"_s, trends);
}

// A clock that stands at one instant.
class FixedClock final : public ClockService {
public:
    // Both readings convert the one stored instant, so local and UTC time agree whichever form it
    // was given in.
    explicit FixedClock(DateTime at) : _at(at) {}
    DateTime now() const override { return _at.toLocal(); }
    DateTime utcNow() const override { return _at.toUtc(); }

private:
    DateTime _at;
};

// The controls get empty callbacks or none, since nothing is operated. Just the pull to refresh
// needs a step after the page is shown.
void inputs(Page &page, AfterShown &after)
{
    page.heading(
        u"ورودی‌ها: متن، فهرست، تراشه، لغزنده، کلید، انتخاب بخشی و تاریخ"_s);

    auto *fields = new QWidget;
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(12);
    auto *title = new AppTextField(u"خرید نان و شیر"_s);
    title->setLabel(u"عنوان"_s);
    title->setPrefixIcon(u"edit_note_rounded"_s);
    title->setShowClearButton(true);
    title->setSupportingText(u"حداکثر ۱۲۰ نویسه"_s);
    fieldColumn->addWidget(title);
    auto *empty = new AppTextField;
    empty->setLabel(u"توضیحات"_s);
    empty->setHint(u"چیزی بنویس…"_s);
    fieldColumn->addWidget(empty);
    auto *wrong = new AppTextField(u"ab"_s);
    wrong->setLabel(u"نام کاربری"_s);
    // The message is set by hand and no validation runs here; the two letters in the field are
    // chosen to match its demand for at least three.
    wrong->setErrorText(u"دست‌کم سه نویسه وارد کنید"_s);
    fieldColumn->addWidget(wrong);
    auto *dropdown = new AppDropdown<int>({1, 2, 3}, [](const int &v) { return u"اولویت "_s + digits(v); }, 2, {});
    dropdown->setLabel(u"اولویت"_s);
    fieldColumn->addWidget(dropdown);
    page.block(u"فیلد متن و فهرست کشویی"_s, fields);

    page.block(u"تراشه‌های انتخاب"_s,
               Page::row({new AppSelectionChip(u"امروز"_s, true, {}), new AppSelectionChip(u"این هفته"_s, false, {}),
                          new AppSelectionChip(u"همه"_s, false, {})},
                         8));
    page.block(u"لغزنده ۱ تا ۱۰ (ارقام لاتین)"_s, new AppSlider(7.5, {}, u"انرژی لازم"_s, u"کم"_s, u"زیاد"_s));

    auto *switches = new QWidget;
    auto *switchRow = new QHBoxLayout(switches);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(16);
    // On and off, first enabled and then disabled, so the four looks stand in one row.
    switchRow->addWidget(new AppSwitch(true));
    switchRow->addWidget(new AppSwitch(false));
    auto *offDisabled = new AppSwitch(false);
    offDisabled->setEnabled(false);
    switchRow->addWidget(offDisabled);
    auto *onDisabled = new AppSwitch(true);
    onDisabled->setEnabled(false);
    switchRow->addWidget(onDisabled);
    switchRow->addStretch(1);
    page.block(u"کلید روشن و خاموش (روشن، خاموش، غیرفعال)"_s, switches);

    // The last segment has no icon, which shows how one without an icon lines up with its
    // neighbours.
    const QList<AppSegment> modes{{u"today"_s, u"امروز"_s, u"today_rounded"_s},
                                  {u"month"_s, u"این ماه"_s, u"calendar_today_rounded"_s},
                                  {u"all"_s, u"همه"_s, std::nullopt}};
    auto *segments = new QWidget;
    auto *segmentColumn = new QVBoxLayout(segments);
    segmentColumn->setContentsMargins(0, 0, 0, 0);
    segmentColumn->setSpacing(12);
    segmentColumn->addWidget(new AppSegmentedControl(modes, u"month"_s, {}));
    auto *segmentsOff = new AppSegmentedControl({{u"day"_s, u"روز"_s, std::nullopt},
                                                 {u"week"_s, u"هفته"_s, std::nullopt},
                                                 {u"month"_s, u"ماه"_s, std::nullopt}},
                                                u"week"_s, {});
    segmentsOff->setEnabled(false);
    segmentColumn->addWidget(segmentsOff);
    page.block(u"انتخاب بخشی (یک انتخاب، بدون تیک؛ دومی غیرفعال)"_s, segments);

    auto *pullHost = new QScrollArea;
    pullHost->setFrameShape(QFrame::NoFrame);
    pullHost->setWidgetResizable(true);
    pullHost->setFixedHeight(72);
    auto *pullContent = new QWidget;
    auto *pullColumn = new QVBoxLayout(pullContent);
    auto timers = std::make_shared<ManualTimers>();
    // A refresh that runs until the page is gone, so the picture shows it running.
    SharedFuture<void> held;
    // The list and the function below hold copies of one future. Completing the copy in the list
    // is what ends the wait, so the copies have to share their state.
    heldRefreshes().push_back(held);
    auto *pull = new AppPullToRefresh(
        pullHost, [held]() -> QCoro::Task<void> { co_await held; }, pullContent, timers);
    pullColumn->addWidget(pull);
    pullColumn->addWidget(new AppText(u"فهرست پس از بازخوانی"_s, TypeRole::bodyMedium));
    pullHost->setWidget(pullContent);
    after.push_back([pull, timers] {
        // The refresh goes first because fireAll() runs just what is queued at that moment; timers
        // started by the refresh after it would stay waiting.
        spawnReported(pull->refresh());
        timers->fireAll();
    });
    page.block(u"کشیدن برای بازخوانی (در حال بازخوانی)"_s, pullHost);

    auto *dates = new QWidget;
    auto *dateColumn = new QVBoxLayout(dates);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(12);
    auto *day = new DateTimePicker(DateTimePickerMode::date);
    day->setLabel(u"روز"_s);
    // The pickers that have a value get fixed ones, and two of these fall on 4 March 2025, the day
    // main() sets as today. That keeps the pictures the same from one day to the next.
    day->setValue(DateTime::local(2025, 3, 4, 9, 30));
    dateColumn->addWidget(day);
    auto *time = new DateTimePicker(DateTimePickerMode::time);
    time->setLabel(u"ساعت"_s);
    time->setValue(DateTime::local(2025, 3, 4, 7, 5));
    dateColumn->addWidget(time);
    auto *both = new DateTimePicker(DateTimePickerMode::dateAndTime);
    both->setLabel(u"زمان شروع"_s);
    both->setValue(DateTime::local(2025, 3, 20, 18, 45));
    both->setAllowClear(true);
    dateColumn->addWidget(both);
    // No value is set, so the placeholder and the error message appear together.
    auto *missing = new DateTimePicker(DateTimePickerMode::dateAndTime);
    missing->setLabel(u"موعد"_s);
    missing->setErrorText(u"زمان را انتخاب کنید"_s);
    dateColumn->addWidget(missing);
    auto *off = new DateTimePicker(DateTimePickerMode::date);
    off->setLabel(u"غیرفعال"_s);
    off->setValue(DateTime::local(2025, 3, 4));
    // Clearing is allowed but the picker is disabled, so the picture shows what becomes of the
    // clear control in that state.
    off->setAllowClear(true);
    off->setEnabled(false);
    dateColumn->addWidget(off);
    page.block(u"فیلد تاریخ و ساعت"_s, dates);
}

// Something to sit behind the surfaces.
QWidget *backdrop(int width)
{
    // Filled with the window colour, so that dialogs and their dimming have an opaque page behind
    // them.
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(page);
    const int margin = int(AppBreakpoints::horizontalPagePadding(width));
    column->setContentsMargins(margin, 20, margin, 20);
    column->setSpacing(12);
    column->addWidget(new AppText(u"کارهای امروز"_s, TypeRole::headlineSmall));
    for (const QString &text :
         {u"مرور برنامه هفته"_s, u"تماس با دفتر"_s, u"نوشتن گزارش"_s, u"پیاده‌روی عصر"_s})
        column->addWidget(textCard(text, u"ساعت ۱۰ تا ۱۱"_s, AppCardVariant::outlined));
    column->addStretch(1);
    return page;
}

// A scene that needs a whole window. `build` gets a window that is already shown and has a
// backdrop, and may open a surface over it or replace the content.
struct WindowSection {
    QString name;
    std::function<void(QWidget *window, OverlayHost *host)> build;
};

// Draws one window scene at a fixed height, where render() lets the page decide its height: 844
// for the width of 390 and 900 for the others. Surfaces place themselves within the window, so its
// size must be settled before they open.
QPixmap renderWindow(int width, const WindowSection &section)
{
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    // Lets show() do the full layout and polishing without putting a window on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    host->setContent(backdrop(width));
    window->show();
    // The backdrop is laid out before the scene is built, because scenes read the window's size
    // and place things over its content.
    QApplication::processEvents();
    section.build(window.get(), host);
    // A surface may get its final size over several rounds, as wrapped text changes a height and
    // the height moves the surface. Events are handled before each relayout so that it works with
    // the newest sizes. A scene without a surface has none to lay out again.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::processEvents();
        if (OverlaySurface *top = host->topSurface())
            top->relayout();
    }
    QPixmap picture = window->grab();
    // The grab is a copy, so the window can go now. Events that its end leaves in the queue are
    // handled here and do not run into the next scene.
    window.reset();
    QApplication::processEvents();
    return picture;
}

// Shows the tones as a still list in the content, and one real message through the shared feedback
// controller on top. main() must have set that controller before.
void feedbackWindow(QWidget *window, OverlayHost *host)
{
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(content);
    const int margin = int(AppBreakpoints::horizontalPagePadding(window->width()));
    column->setContentsMargins(margin, 20, margin, 20);
    column->setSpacing(10);
    column->addWidget(new AppText(u"لحن‌های پیام"_s, TypeRole::headlineSmall));
    const std::pair<QString, AppDynamicIslandTone> tones[] = {
        {u"برنامه به‌روزرسانی شد"_s, AppDynamicIslandTone::success},
        {u"عنوان را وارد کنید"_s, AppDynamicIslandTone::warning},
        {u"ذخیره ناموفق بود"_s, AppDynamicIslandTone::error},
        {u"در حال ذخیره"_s, AppDynamicIslandTone::loading},
        {u"یادآوری فردا ساعت ۹"_s, AppDynamicIslandTone::info},
        {u"آنلاین"_s, AppDynamicIslandTone::online},
        {u"آفلاین"_s, AppDynamicIslandTone::offline},
    };
    for (const auto &[text, tone] : tones) {
        auto *island = new AppDynamicIsland;
        // Stays in place for loading and info. Error and warning share one icon and are told apart
        // by their tone.
        QString icon = u"info_outline_rounded"_s;
        if (tone == AppDynamicIslandTone::success)
            icon = u"check_circle_rounded"_s;
        else if (tone == AppDynamicIslandTone::error || tone == AppDynamicIslandTone::warning)
            icon = u"error_outline_rounded"_s;
        else if (tone == AppDynamicIslandTone::online)
            icon = u"wifi_rounded"_s;
        else if (tone == AppDynamicIslandTone::offline)
            icon = u"cloud_off_rounded"_s;
        island->setState({text, icon, tone, std::nullopt, {}, tone == AppDynamicIslandTone::loading});
        // Taken from the size hint after the state is set, since the hint depends on the text and
        // the icon.
        island->setFixedSize(island->sizeHint());
        column->addWidget(island, 0, Qt::AlignLeading);
    }
    column->addStretch(1);
    auto *feedback = new AppFeedbackHost(content, AppFeedback::controller());
    host->setContent(feedback);
    // The message must still be there at the grab. The controller was given timers that are not
    // fired, so no timeout can take it away.
    AppFeedback::show(u"کار حذف شد"_s,
                      {.actionLabel = u"برگرداندن"_s, .onAction = [] {}, .duration = std::chrono::milliseconds(0)});
    feedback->placeIsland();
}

// A scene on a page that grows with its content. `build` fills the page and may leave steps for
// later, which render() runs once the page is shown.
struct Section {
    QString name;
    std::function<void(Page &, AfterShown &)> build;
};

// Lays the page out at its width and height and grabs it.
QPixmap render(Page &page, AfterShown &after)
{
    // The order matters: the page is shown and laid out first, then the steps run, and the height
    // is measured last, because a step can change how much room the content needs.
    QWidget *root = page.root();
    root->setAttribute(Qt::WA_DontShowOnScreen);
    // 800 is a starting height that the passes below replace; the width is final.
    root->resize(page.width(), 800);
    root->show();
    QApplication::processEvents();
    // Frames of animations are set with motion allowed, then everything is still again.
    AppMotionPolicy::setPlatformReduceMotion(false);
    for (auto &step : after)
        step();
    // Back to still before the measuring passes, so no new animation starts there. The frames held
    // by freezeAt() are paused and keep their place.
    AppMotionPolicy::setPlatformReduceMotion(true);
    // Wrapped text makes the height depend on the width, and a resize can change the layout again,
    // so the height is worked out three times to let it settle.
    for (int pass = 0; pass < 3; ++pass) {
        root->layout()->activate();
        const int height = root->hasHeightForWidth() ? root->heightForWidth(page.width())
                                                     : root->layout()->totalHeightForWidth(page.width());
        // The larger of the two is taken, so the page is not cut below the layout's minimum when
        // the height for the width comes out smaller or is not available.
        root->resize(page.width(), std::max(height, root->layout()->totalMinimumSize().height()));
        QApplication::processEvents();
    }
    return root->grab();
}

} // namespace
} // namespace vevuvi

// Everything is set up first, then the pictures are drawn theme by theme and width by width, and
// at the end the files themselves are checked. One bad picture does not stop the run; it is
// counted and turns the exit code to 1.
int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Must come before QApplication, which picks its platform when it is constructed. A platform
    // set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"gallery"_s;
    // Creates missing parent folders as well and succeeds if the folder is already there, so a
    // repeated run writes into the same place.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // Still pictures: nothing runs by itself.
    AppMotionPolicy::setFollowApplicationState(false);
    // The resting state for the whole run. render() allows motion just while its steps run.
    AppMotionPolicy::setPlatformReduceMotion(true);

    // motion() takes a third argument, so a lambda adapts it and gives each page new timers. With
    // shared ones, callbacks left from a deleted page could be fired on the next.
    const std::vector<Section> sections = {
        {u"foundations"_s, foundations},
        {u"motion"_s, [](Page &page, AfterShown &after) { motion(page, after, std::make_shared<ManualTimers>()); }},
        {u"charts"_s, charts},
        {u"inputs"_s, inputs},
    };
    // Fixed time for the pickers (today 14 Esfand 1403) and the pill.
    const auto clock = std::make_shared<FixedClock>(DateTime::local(2025, 3, 4, 10, 0));
    // Set before any page is built, so that the pickers find the fixed day from the start.
    PickerClock::set(clock);
    AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, std::make_shared<ManualTimers>()));
    std::vector<WindowSection> windows = {
        {u"dialog_confirmation"_s,
         [](QWidget *, OverlayHost *host) {
             // The task ends when someone answers the dialog, which does not happen here. It is
             // therefore started and not awaited; waiting for it would stop the run.
             spawnBestEffort(ConfirmationDialog::show(
                 host, u"حذف کار"_s,
                 u"این کار و زیرکارهایش حذف می‌شوند. ادامه می‌دهی؟"_s,
                 u"حذف"_s));
         }},
        {u"dialog_sheet"_s,
         [](QWidget *, OverlayHost *host) {
             // Passed as a function, so the sheet makes its body itself and a further call would
             // give a new widget.
             std::function<QWidget *()> builder = [] {
                 auto *body = new QWidget;
                 auto *column = new QVBoxLayout(body);
                 column->setContentsMargins(0, 0, 0, 0);
                 column->setSpacing(12);
                 auto *name = new AppTextField(u"کتاب‌خوانی"_s);
                 name->setLabel(u"نام عادت"_s);
                 column->addWidget(name);
                 column->addWidget(
                     new AppText(u"هر روز ساعت ۲۱ یادآوری می‌شود."_s, TypeRole::bodyMedium));
                 column->addWidget(new PrimaryButton(u"ذخیره"_s, [] {}));
                 return body;
             };
             spawnBestEffort(BottomSheetContainer::show<bool>(host, u"عادت جدید"_s, builder));
         }},
        {u"dialog_delete"_s,
         [](QWidget *, OverlayHost *host) {
             spawnBestEffort(showAppDeleteConfirmation(
                 host, u"حذف یادداشت"_s, u"این یادداشت برای همیشه حذف می‌شود."_s,
                 u"حذف یادداشت"_s));
         }},
        {u"picker_calendar"_s,
         [](QWidget *, OverlayHost *host) {
             // The chosen day is 20 March while today is 4 March, so the marks for the selected
             // day and for today fall on different days of one month.
             spawnBestEffort(AppCalendarPicker::show(host, DateTime::local(2025, 3, 20), u"تاریخ سررسید"_s));
         }},
        {u"picker_time"_s,
         [](QWidget *window, OverlayHost *host) {
             spawnBestEffort(AppTimePicker::show(host, TimeOfDay{7, 5}, u"ساعت یادآوری"_s, u"هر روز"_s));
             // The surface has to be up before topSurface() is asked for it below.
             QApplication::processEvents();
             if (AppBreakpoints::isDesktop(window)) {
                 auto *picker = host->topSurface()->findChild<AppTimePickerSurface *>();
                 // One past 23, the last hour of a day. The draft is then applied, so on desktop
                 // widths the picture shows how the picker answers an hour that does not exist.
                 // Narrower widths have no such step and show 7:05.
                 picker->hourField()->lineEdit()->setText(u"24"_s);
                 picker->applyDesktopDraft();
             }
         }},
        {u"feedback_pill"_s, feedbackWindow},
    };
    // The guide scenes have the same signature as the window scenes above, so they are added to
    // the list and drawn by the same loop.
    for (auto &[name, build] : guideWindowScenes())
        windows.push_back({name, build});
    // A shard draws the sections at some of the widths; the last one also draws the shell's scenes.
    const gallery::GalleryShard shard = gallery::galleryShard();
    // Collects the paths that should exist at the end, also those whose writing failed.
    QStringList expected;
    int failures = 0;
    // Without shards the two themes and five widths give ten rounds. A round draws 4 pages and 8
    // windows, 6 from the list above and 2 guides, so 10 × 12 = 120 pictures before the shell's
    // scenes.
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        // Before the pages are built, because charts() reads its colour from the theme while
        // building.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        // Starts again for each theme, so a shard draws the same widths in light and in dark. The
        // count goes up for skipped widths too, otherwise the shards would not agree on which
        // position is which.
        int position = 0;
        for (int width : {390, 800, 1100, 1300, 1500}) {
            if (!shard.takes(position++))
                continue;
            for (const Section &section : sections) {
                Page page(width);
                AfterShown after;
                section.build(page, after);
                page.finish();
                const QString path = gallery::picturePath(folder, section.name, brightness, width);
                // Noted before the writing, so a picture that fails is also reported as missing
                // below if no file is there.
                expected.append(path);
                if (!gallery::writePicture(render(page, after), path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ++failures;
                }
                // Page does not delete its root, so it is done here, after the grab. The held
                // refreshes are completed when the page is gone and can no longer change, and the
                // list is emptied so that the next page finds just its own.
                delete page.root();
                for (SharedFuture<void> &held : heldRefreshes())
                    held.complete();
                heldRefreshes().clear();
            }
            for (const WindowSection &section : windows) {
                const QString path = gallery::picturePath(folder, section.name, brightness, width);
                expected.append(path);
                if (!gallery::writePicture(renderWindow(width, section), path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ++failures;
                }
            }
        }
    }
    // The index counts from 0, so this holds for one shard alone, and also for a run that is not
    // split, where the index is 0 and the count 1.
    if (shard.index == shard.count - 1) {
        failures += renderShellScenes(folder, expected);
        failures += renderNavigationScenes(folder, expected);
    }
    // Looks at the files themselves, so an empty file counts as a failure even if writing it was
    // reported as done. Good paths go to the standard output and problems to the error output, so
    // a script can read the list. std::as_const keeps the loop from detaching the shared list.
    for (const QString &path : std::as_const(expected)) {
        const QFileInfo info(path);
        if (!info.exists() || info.size() == 0) {
            std::fprintf(stderr, "missing %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    // A picture can be counted twice, once when writing fails and once when it is found missing,
    // so the number is not a count of pictures. It matters just whether it is zero.
    return failures == 0 ? 0 : 1;
}
