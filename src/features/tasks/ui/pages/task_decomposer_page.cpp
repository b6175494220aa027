/*
 * Shows a form that splits one task into parts and hands the result to a TaskBloc as a task
 * update. A progress ring fills the page until the model finds the task in the bloc's state; then
 * the form is built and replaces it. Mode cards, chips, count buttons and the part editor change
 * the model and then call refresh(), which copies the model back into the widgets, so the model
 * alone holds mode, total, size and parts. Replies to a save arrive through onBlocChanged(), which
 * compares request ids to tell this page's save from someone else's.
 */
#include "features/tasks/ui/pages/task_decomposer_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/uuid.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/ui/widgets/task_block_editor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using SplitMode = TaskDecomposerModel::SplitMode;

// Minutes offered as the total when the task has no estimate of its own; with an estimate these
// chips are not built.
constexpr int totalChoices[] = {30, 60, 90, 120, 180};
// Minutes offered as the length of one part, shown in the time panel whether or not the task has
// an estimate.
constexpr int blockSizeChoices[] = {25, 45, 60};

// Linear blend of each channel, alpha included: t = 0 gives a, t = 1 gives b. A channel going from
// 0.2 to 0.6 at t = 0.25 becomes 0.3. Blending alpha is what lets a translucent fill turn into a
// solid one, and lets bar segments fade in from nothing.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// A rounded square holding one icon; its colours move over 190 ms when it is (de)selected.
class IconTile final : public QWidget {
public:
    IconTile(QString icon, int extent, QWidget *parent = nullptr)
        : QWidget(parent), _icon(std::move(icon)), _animation(new QVariantAnimation(this))
    {
        setFixedSize(extent, extent);
        // The animation drives only a fraction from 0 to 1. The colours at either end are worked
        // out in paintEvent(), so one animation serves fill and glyph in both directions.
        _animation->setStartValue(0.0);
        _animation->setEndValue(1.0);
        _animation->setEasingCurve(AppMotionCurves::standard());
        connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _t = value.toDouble();
            update();
        });
    }

    void setHighlighted(bool on)
    {
        // The page's refresh() calls this after every model change, so an unchanged value must do
        // nothing; otherwise editing a part would restart the fade each time.
        if (on == _on)
            return;
        _on = on;
        // The fade starts from the colours last painted, not from the opposite state's colours, so
        // switching back halfway through continues from the current mix without a jump. Before the
        // first paint _shown is empty, which makes paintEvent() use the target for both ends: a
        // tile highlighted while the page is being built appears in its final colours at once.
        _from = _shown;
        const auto duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::selection);
        if (duration.count() <= 0) {
            // With no time to animate, the fraction goes straight to its end and one repaint shows
            // the target colours.
            _t = 1.0;
            update();
            return;
        }
        _animation->stop();
        _animation->setDuration(int(duration.count()));
        // Set before the start so that a paint arriving ahead of the first animation step still
        // draws the old colours.
        _t = 0.0;
        _animation->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        // A pair is fill first, glyph second. Selected is a solid primary fill with an onPrimary
        // glyph; unselected is a 12% primary fill with a primary glyph. The target is looked up at
        // each paint, so it follows the theme in force at that moment.
        const std::pair<QColor, QColor> target =
            _on ? std::pair{c.primary, c.onPrimary} : std::pair{withOpacity(c.primary, 0.12), c.primary};
        const std::pair<QColor, QColor> from = _from.value_or(target);
        // Stored as well as drawn, because the next setHighlighted() takes its starting colours
        // from here.
        _shown = {mix(from.first, target.first, _t), mix(from.second, target.second, _t)};
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, _shown->first);
        // The icon takes 55% of the width and is centred: a 40 pixel tile gets a 22 pixel glyph
        // with 9 pixels around it.
        const double glyph = width() * 0.55;
        AppIcons::paint(painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), _icon,
                        _shown->second);
    }

private:
    QString _icon;
    bool _on = false;
    double _t = 1.0;
    std::optional<std::pair<QColor, QColor>> _from;
    std::optional<std::pair<QColor, QColor>> _shown;
    QVariantAnimation *_animation;
};

// One way of dividing: an outlined, tappable card highlighted while its mode is chosen.
class ModeCard final : public AppCard {
public:
    ModeCard(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
             QWidget *parent = nullptr)
        : AppCard(nullptr, parent)
    {
        // The content is assembled in the constructor body and handed over with setChild(), since
        // the base class is constructed first and so starts with a null child.
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        _tile = new IconTile(icon, 40, content);
        row->addWidget(_tile, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *titleText = new AppText(title, TypeRole::titleSmall, content);
        titleText->setMaxLines(1);
        texts->addWidget(titleText);
        auto *subtitleText = new AppText(subtitle, TypeRole::bodySmall, content);
        subtitleText->setMuted(true);
        subtitleText->setMaxLines(2);
        texts->addWidget(subtitleText);
        row->addLayout(texts, 1);
        setChild(content);
        setVariant(AppCardVariant::outlined);
        setSemanticsLabel(title);
        setOnTap(std::move(onTap));
    }

    // Border and background are given explicit colours only while the mode is chosen; nullopt
    // withdraws them. The tile runs its own fade, so it is told separately. The dynamic property
    // makes the state readable from outside through QObject::property().
    void setHighlighted(bool on)
    {
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        setBorderColor(on ? std::optional<QColor>(c.primary) : std::nullopt);
        setBackgroundColor(on ? std::optional<QColor>(withOpacity(c.primary, 0.08)) : std::nullopt);
        _tile->setHighlighted(on);
        setProperty("highlighted", on);
    }

private:
    IconTile *_tile;
};

// The parts as one bar, each segment as wide as its minutes.
class DivisionBar final : public QWidget {
public:
    explicit DivisionBar(QWidget *parent = nullptr) : QWidget(parent), _animation(new QVariantAnimation(this))
    {
        setObjectName(u"taskDecomposerDivisionBar"_s);
        setFixedHeight(10);
        _animation->setStartValue(0.0);
        _animation->setEndValue(1.0);
        _animation->setEasingCurve(AppMotionCurves::standard());
        connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _t = value.toDouble();
            update();
        });
    }

    // Replaces all segments, but fades in only those added at the end. Going from 2 to 4 parts
    // sets _appearFrom to 2, so segments 0 and 1 are drawn solid while 2 and 3 fade in. An equal
    // or smaller count is just repainted with the new widths, and the first list ever set appears
    // at once, because there was nothing before it to grow from.
    void setWeights(QList<int> weights)
    {
        // The old count has to be read before the move below replaces the list.
        const int before = int(_weights.size());
        _weights = std::move(weights);
        // New segments fade in from the page colour.
        if (_weights.size() > before && before > 0) {
            const auto duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::standard);
            _appearFrom = before;
            if (duration.count() > 0) {
                _animation->stop();
                _animation->setDuration(int(duration.count()));
                _t = 0.0;
                _animation->start();
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        // Segments alternate between primary and this colour so that neighbours stay distinct;
        // secondary stands in when the theme has no valid tertiary colour.
        const QColor odd = c.tertiary.isValid() ? c.tertiary : c.secondary;
        const double gap = 2;
        double sum = 0;
        for (const int weight : _weights)
            sum += weight;
        // Covers an empty list and a list of zeros alike; the sum is a divisor below and must be
        // positive.
        if (_weights.isEmpty() || sum <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // Clipping to one pill shape rounds only the outer ends of the bar; the inner edges
        // between segments stay straight.
        painter.setClipPath(clip);
        // The gaps are taken off before the width is shared out, so the last segment ends exactly
        // at the edge. With weights 25, 25 and 10 in 304 pixels, 300 are left after two gaps; the
        // segments are 125, 125 and 50 wide and start at 0, 127 and 254.
        const double available = width() - gap * double(_weights.size() - 1);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        double x = 0;
        for (int i = 0; i < _weights.size(); ++i) {
            const double w = available * _weights[i] / sum;
            QColor colour = i % 2 == 0 ? c.primary : odd;
            // Only segments from _appearFrom onwards take part in the fade. They blend from the
            // same colour at zero alpha, so the hue stays constant while they appear.
            if (i >= _appearFrom && _t < 1.0)
                colour = mix(withOpacity(colour, 0.0), colour, _t);
            // x counts from the leading edge, so right-to-left layouts mirror it. In the 304 pixel
            // example the first segment then starts at 304 - 0 - 125 = 179.
            const QRectF segment(rtl ? width() - x - w : x, 0, w, height());
            painter.fillRect(segment, colour);
            x += w + gap;
        }
    }

private:
    QList<int> _weights;
    int _appearFrom = 0;
    double _t = 1.0;
    QVariantAnimation *_animation;
};

AppCard *glassCard(QWidget *content)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    return card;
}

WrappingRow *chipRow(QWidget *parent)
{
    auto *row = new WrappingRow(8, parent);
    row->setPackedAtStart(true);
    return row;
}

} // namespace

// Puts the ring into the stack as its first page, then tries to fill the form from the bloc. With
// a null bloc nothing is loaded and the ring remains.
TaskDecomposerPage::TaskDecomposerPage(QString taskId, TaskBloc *bloc, QWidget *parent)
    : QWidget(parent), _taskId(std::move(taskId)), _bloc(bloc)
{
    setObjectName(u"taskDecomposerPage"_s);
    _body = new QStackedWidget;
    auto *waiting = new QWidget;
    auto *waitingLayout = new QVBoxLayout(waiting);
    auto *ring = new AppProgressRing(32, 3, waiting);
    ring->setObjectName(u"taskDecomposerProgress"_s);
    waitingLayout->addWidget(ring, 0, Qt::AlignCenter);
    _body->addWidget(waiting);

    CompactPageAppBarOptions bar;
    bar.icon = u"account_tree_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تقسیم کار"_s, bar);
    options.maxContentWidth = contentMaxWidth;
    options.safeArea = true;
    auto *scaffold = new AppScaffold(_body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // Connected before TaskStarted is added, so the changes that follow from it cannot be
        // missed.
        connect(_bloc, &TaskBloc::changed, this, &TaskDecomposerPage::onBlocChanged);
        // Loading is requested only from the initial state; a bloc already loading or loaded by
        // the opener is used as it is.
        if (_bloc->state().status == TaskViewStatus::initial)
            _bloc->add(TaskStarted{});
    }
    // The bloc may hold the task already, in which case no further change signal is certain to
    // come. Calling the handler directly builds the form straight away.
    onBlocChanged();
}

TaskDecomposerPage::~TaskDecomposerPage() = default;

// A coroutine, so its arguments are taken by value and stay valid across the co_await. The result
// is whatever the route was popped with, or an empty std::any when there is no context or no
// navigator.
QCoro::Task<std::any> TaskDecomposerPage::push(QWidget *context, QString taskId, TaskBloc *bloc)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator)
        co_return std::any{};
    // The builder holds the bloc weakly: should the bloc be destroyed before the page is built,
    // the page receives null, which its constructor accepts.
    QPointer<TaskBloc> held(bloc);
    auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(
        [taskId, held]() -> QWidget * { return new TaskDecomposerPage(taskId, held.data()); }));
    QCoro::Task<std::any> pushed = navigator->push(std::move(route));
    std::any result = co_await pushed;
    co_return result;
}

bool TaskDecomposerPage::isWaiting() const
{
    return !_model.initialized;
}

// Null until buildContent() has created the cards.
QWidget *TaskDecomposerPage::modeCard(TaskDecomposerModel::SplitMode mode) const
{
    return mode == SplitMode::time ? _timeCard : _stepsCard;
}

QWidget *TaskDecomposerPage::currentPanel() const
{
    return _panel ? _panel->current() : nullptr;
}

// Saving is blocked while this page awaits an answer, when the bloc is gone, and while anyone's
// save is running on the shared bloc. The null test must come before the state is read, as _bloc
// is a QPointer and can become null at any time.
bool TaskDecomposerPage::isSavingBlocked() const
{
    return _requestId.has_value() || !_bloc || _bloc->state().status == TaskViewStatus::saving;
}

// Runs on each bloc change and once from the constructor. It first tries to initialise the model
// and build the form, then settles any save in progress. The outcome depends on whose request id
// the state carries: ours and ready closes the page, ours and failed reopens saving, and a foreign
// result reopens saving only if our request was never seen in the state.
void TaskDecomposerPage::onBlocChanged()
{
    if (_bloc && _model.initializeFrom(_bloc->state(), _taskId)) {
        buildContent();
        refresh();
    }
    if (!_bloc)
        return;
    const TaskState &state = _bloc->state();
    // A save of ours that was taken for dropped but went through still closes the page.
    if (state.status == TaskViewStatus::ready && _sentRequestId && state.requestId == _sentRequestId) {
        // Both ids are cleared before closing, so a later change carrying the same id cannot close
        // the page twice. Testing _sentRequestId for a value first matters because two empty
        // optionals compare equal.
        _requestId.reset();
        _sentRequestId.reset();
        refreshActions();
        close();
        return;
    }
    if (_requestId) {
        // Once our id has appeared in the state, for example while saving, the bloc has taken up
        // the request. A foreign result seen after that says nothing about ours, so the wait goes
        // on.
        const bool ours = state.requestId == _requestId;
        if (ours)
            _seenOwnState = true;
        if (state.status == TaskViewStatus::ready || state.status == TaskViewStatus::failure) {
            if (ours) {
                // A failure stays in the task state; the working list stays for another try.
                _requestId.reset();
                // Only a failure gets here, since a ready state with our id has already returned
                // above. The request is finished, so neither id is kept and the next save()
                // creates new ones.
                _sentRequestId.reset();
            } else if (!_seenOwnState) {
                // Dropped while another screen saved: saving is open again, nothing lost.
                _requestId.reset();
            }
        }
    }
    refreshActions();
}

// Runs only after initializeFrom() returned true, because it dereferences _model.task. It creates
// the widgets without their changing content: mode highlights, panel, preview line and save action
// are all filled in by the refresh() that follows.
void TaskDecomposerPage::buildContent()
{
    const Task &task = *_model.task;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content = new QWidget;
    _content->setObjectName(u"taskDecomposerContent"_s);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(14);

    // Summary of the task.
    {
        auto *summary = new QWidget;
        auto *row = new QHBoxLayout(summary);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto *tile = new IconTile(u"account_tree_rounded"_s, 48, summary);
        // Set before the first paint and never changed, so this tile is simply drawn in its
        // selected colours.
        tile->setHighlighted(true);
        row->addWidget(tile, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addStretch(1);
        auto *title = new AppText(task.title(), TypeRole::titleMedium, summary);
        title->setObjectName(u"taskDecomposerTitle"_s);
        title->setMaxLines(2);
        texts->addWidget(title);
        // A task without an estimate shows its title alone; the stretches above and below keep the
        // text centred beside the tile either way.
        if (task.estimatedDuration()) {
            auto *estimate = new AppText(
                u"زمان تقریبی: "_s
                    + TaskDecomposerModel::durationText(TaskDecomposerModel::wholeMinutes(*task.estimatedDuration())),
                TypeRole::bodyMedium, summary);
            estimate->setMuted(true);
            texts->addWidget(estimate);
        }
        texts->addStretch(1);
        row->addLayout(texts, 1);
        auto *card = new AppCard(summary);
        card->setObjectName(u"taskDecomposerSummary"_s);
        card->setPadding(14);
        column->addWidget(card);
    }

    column->addWidget(new AppText(u"چطور می‌خواهی این کار را تقسیم کنی؟"_s,
                                  TypeRole::titleSmall, _content));

    auto *modes = new QHBoxLayout;
    modes->setSpacing(10);
    _timeCard = new ModeCard(
        u"schedule_rounded"_s, u"بر اساس زمان"_s, u"بخش‌های زمانی منظم"_s,
        [this] { selectMode(SplitMode::time); }, _content);
    _timeCard->setObjectName(u"taskDecomposerModeTime"_s);
    _stepsCard = new ModeCard(
        u"format_list_numbered_rounded"_s, u"به چند بخش"_s, u"بدون وابستگی به زمان"_s,
        [this] { selectMode(SplitMode::steps); }, _content);
    _stepsCard->setObjectName(u"taskDecomposerModeSteps"_s);
    modes->addWidget(_timeCard, 1);
    modes->addWidget(_stepsCard, 1);
    column->addLayout(modes);

    _panel = new AppCrossFadeStack(_content);
    _panel->setObjectName(u"taskDecomposerPanel"_s);
    column->addWidget(_panel);

    _previewSection = new QWidget(_content);
    _previewSection->setObjectName(u"taskDecomposerPreview"_s);
    auto *preview = new QVBoxLayout(_previewSection);
    preview->setContentsMargins(0, 4, 0, 0);
    preview->setSpacing(10);
    auto *header = new QHBoxLayout;
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    headerTexts->addWidget(new AppText(u"بخش‌های این کار"_s, TypeRole::titleSmall, _previewSection));
    _previewLine = new AppText(QString(), TypeRole::bodySmall, _previewSection);
    _previewLine->setObjectName(u"taskDecomposerPreviewLine"_s);
    _previewLine->setMuted(true);
    headerTexts->addWidget(_previewLine);
    header->addLayout(headerTexts, 1);
    auto *swap = new AppIconView(u"swap_vert_rounded"_s, 22, _previewSection);
    header->addWidget(swap, 0, Qt::AlignVCenter);
    preview->addLayout(header);
    // The editor reports a complete new list, which replaces the model's. The refresh() that
    // follows updates count, division bar and preview line, and also passes the list back to the
    // editor through setBlocks().
    _editor = new TaskBlockEditor(
        _model.blocks,
        [this](QList<TaskBlock> blocks) {
            _model.blocks = std::move(blocks);
            refresh();
        },
        [this] { addStep(); });
    auto *sized = new AppMotionSize(_editor, Qt::AlignTop | Qt::AlignLeading, _previewSection);
    preview->addWidget(sized);
    column->addWidget(_previewSection);
    column->addStretch(1);
    scroll->setWidget(_content);

    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(scroll, 1);
    auto *actions = new QWidget(page);
    auto *actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(16, 8, 16, 12);
    // Created with an empty action; refreshActions() attaches save() once there are parts and
    // nothing blocks saving.
    _save = new PrimaryButton(u"ذخیره بخش‌ها"_s, {}, actions);
    _save->setObjectName(u"taskDecomposerSave"_s);
    _save->setIconName(u"check_rounded"_s);
    actionsRow->addWidget(_save);
    pageColumn->addWidget(actions);
    _body->addWidget(page);
    _body->setCurrentWidget(page);
}

// Copies the whole model into the widgets and is safe to call before the form exists, when it does
// nothing. The panel has to be rebuilt before refreshPanel(), which works on the control pointers
// that the rebuild sets.
void TaskDecomposerPage::refresh()
{
    if (!_content)
        return;
    static_cast<ModeCard *>(_timeCard)->setHighlighted(_model.mode == SplitMode::time);
    static_cast<ModeCard *>(_stepsCard)->setHighlighted(_model.mode == SplitMode::steps);
    // The separate flag is needed for the first call: with no mode chosen, _panelMode and the
    // model's mode are both empty and compare equal, so without it the hint panel would never be
    // built. Later calls rebuild only when the mode changes, so choosing a chip or editing a part
    // keeps the existing controls.
    if (!_panelBuilt || _panelMode != _model.mode)
        rebuildPanel();
    refreshPanel();
    const bool hasParts = !_model.blocks.isEmpty();
    _previewSection->setVisible(hasParts);
    _previewLine->setText(hasParts ? _model.previewLine() : QString());
    _editor->setBlocks(_model.blocks);
    refreshActions();
}

// Clears every panel control pointer, then lets the builder for the current mode set its own.
// refreshPanel() uses the null pointers and empty lists to know which controls exist, so a pointer
// left over from the previous panel would make it update widgets that are on their way out.
void TaskDecomposerPage::rebuildPanel()
{
    _totalChips.clear();
    _sizeChips.clear();
    _totalText = nullptr;
    _divisionPreview = nullptr;
    _divisionEmpty = nullptr;
    _divisionBar = nullptr;
    _count = nullptr;
    _remove = nullptr;
    _addPart = nullptr;
    QWidget *next = !_model.mode                     ? buildHintPanel()
                    : _model.mode == SplitMode::time ? buildTimePanel()
                                                     : buildStepsPanel();
    AppCrossFadeStack::Transition transition;
    // The first panel appears without a fade, as there is no earlier one to replace.
    transition.duration = _panelBuilt ? AppMotionPolicy::effectiveDuration(this, AppMotionDurations::selection)
                                      : std::chrono::milliseconds(0);
    transition.enterCurve = AppMotionCurves::standard();
    transition.leaveCurve = AppMotionCurves::standard();
    _panel->switchTo(next, transition);
    _panelMode = _model.mode;
    _panelBuilt = true;
}

QWidget *TaskDecomposerPage::buildHintPanel()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new AppIconView(u"touch_app_rounded"_s, 28, content), 0, Qt::AlignVCenter);
    auto *text = new AppText(
        u"یکی از دو روش بالا را انتخاب کن تا بخش‌ها ساخته شوند."_s,
        TypeRole::bodyMedium, content);
    text->setObjectName(u"taskDecomposerChooseHint"_s);
    row->addWidget(text, 1);
    AppCard *card = glassCard(content);
    card->setObjectName(u"taskDecomposerHintPanel"_s);
    return card;
}

// Builds one of two variants. Without an estimate the user picks the total from chips, which fills
// _totalChips; with one, the total is a text line held in _totalText. Selection, text and division
// bar are left unset here and come from refreshPanel().
QWidget *TaskDecomposerPage::buildTimePanel()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new AppText(u"زمان کل کار"_s, TypeRole::titleSmall, content));
    if (!_model.task->estimatedDuration()) {
        auto *hint =
            new AppText(u"برای تقسیم زمانی، یک زمان تقریبی برای کل کار انتخاب کن."_s, TypeRole::bodySmall, content);
        hint->setMuted(true);
        column->addWidget(hint);
        WrappingRow *chips = chipRow(content);
        chips->setObjectName(u"taskDecomposerTotals"_s);
        for (const int minutes : totalChoices) {
            // The callback ignores the chip's own bool. The chosen value goes to the model, and
            // refreshPanel() then sets every chip from it, which keeps at most one selected.
            auto *chip = new AppSelectionChip(
                TaskDecomposerModel::durationText(minutes), false, [this, minutes](bool) { chooseTotal(minutes); },
                chips);
            chips->addWidget(chip);
            _totalChips.append({minutes, chip});
        }
        column->addWidget(chips);
    } else {
        _totalText = new AppText(QString(), TypeRole::bodyLarge, content);
        _totalText->setObjectName(u"taskDecomposerTotal"_s);
        column->addWidget(_totalText);
    }
    column->addWidget(new AppText(u"اندازه هر بخش"_s, TypeRole::titleSmall, content));
    WrappingRow *sizes = chipRow(content);
    sizes->setObjectName(u"taskDecomposerSizes"_s);
    for (const int minutes : blockSizeChoices) {
        auto *chip = new AppSelectionChip(
            StringX::persianNumber(minutes) + u" دقیقه"_s, false, [this, minutes](bool) { chooseBlockSize(minutes); },
            sizes);
        sizes->addWidget(chip);
        _sizeChips.append({minutes, chip});
    }
    column->addWidget(sizes);

    auto *preview = new QWidget(content);
    preview->setObjectName(u"taskDecomposerDivision"_s);
    auto *previewColumn = new QVBoxLayout(preview);
    previewColumn->setContentsMargins(0, 4, 0, 0);
    auto *empty = new AppText(
        u"بعد از انتخاب زمان کل، پیش‌نمایش بخش‌ها اینجا دیده می‌شود."_s,
        TypeRole::bodySmall, preview);
    empty->setObjectName(u"taskDecomposerDivisionEmpty"_s);
    empty->setMuted(true);
    previewColumn->addWidget(empty);
    _divisionEmpty = empty;
    _divisionBar = new DivisionBar(preview);
    previewColumn->addWidget(_divisionBar);
    column->addWidget(preview);
    _divisionPreview = preview;
    AppCard *card = glassCard(content);
    card->setObjectName(u"taskDecomposerTimePanel"_s);
    return card;
}

// Offers a count between two buttons. _count starts empty and receives its number from
// refreshPanel(), so the number is always derived from the model's list of parts.
QWidget *TaskDecomposerPage::buildStepsPanel()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new AppText(u"تعداد بخش‌ها"_s, TypeRole::titleSmall, content));
    auto *note = new AppText(
        u"اسم و زمان هر بخش اختیاری است؛ می‌توانی بعداً هم تغییرشان بدهی."_s,
        TypeRole::bodySmall, content);
    note->setMuted(true);
    column->addWidget(note);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addStretch(1);
    // Both buttons compute the new count from the model at the moment of the tap, not from the
    // number on screen, which may still be fading.
    _remove = new AppIconButton(
        u"remove_rounded"_s, u"کم کردن بخش"_s, [this] { setManualCount(int(_model.blocks.size()) - 1); }, content);
    _remove->setObjectName(u"taskDecomposerRemovePart"_s);
    row->addWidget(_remove);
    _count = new AppCrossFadeStack(content);
    _count->setObjectName(u"taskDecomposerCount"_s);
    _count->setMinimumWidth(64);
    row->addWidget(_count);
    _addPart = new AppIconButton(
        u"add_rounded"_s, u"افزودن بخش"_s, [this] { setManualCount(int(_model.blocks.size()) + 1); }, content);
    _addPart->setObjectName(u"taskDecomposerAddPart"_s);
    row->addWidget(_addPart);
    row->addStretch(1);
    column->addLayout(row);
    AppCard *card = glassCard(content);
    card->setObjectName(u"taskDecomposerStepsPanel"_s);
    return card;
}

// Updates whichever controls the current panel has; for the hint panel it finds nothing to do.
void TaskDecomposerPage::refreshPanel()
{
    // total is optional, and an empty optional equals no number, so no chip is selected until a
    // total is chosen.
    for (const auto &[minutes, chip] : std::as_const(_totalChips))
        chip->setSelected(_model.total == minutes);
    for (const auto &[minutes, chip] : std::as_const(_sizeChips))
        chip->setSelected(_model.blockSize == minutes);
    if (_totalText)
        _totalText->setText(_model.total ? TaskDecomposerModel::durationText(*_model.total) : QString());
    if (_divisionPreview) {
        // Nothing at all when the parts add up to less than a minute.
        const bool empty = _model.blocks.isEmpty();
        const bool shown = !empty && _model.totalBlockMinutes() >= 1;
        _divisionEmpty->setVisible(empty);
        _divisionBar->setVisible(shown);
        _divisionPreview->setVisible(empty || shown);
        if (shown) {
            QList<int> weights;
            // A part without an estimate weighs 1, so it still shows as a thin segment: parts of
            // 25 minutes, none and 45 minutes give 25, 1 and 45.
            for (const TaskBlock &part : std::as_const(_model.blocks))
                weights << (part.estimatedDuration ? TaskDecomposerModel::wholeMinutes(*part.estimatedDuration) : 1);
            static_cast<DivisionBar *>(_divisionBar)->setWeights(weights);
        }
    }
    if (_count) {
        const QString text = StringX::persianNumber(int(_model.blocks.size()));
        auto *shown = qobject_cast<AppText *>(_count->current());
        // The number is replaced only when its text differs, so a refresh caused by renaming a
        // part does not fade the count into itself. On the first call current() yields no AppText,
        // and the number appears without a fade.
        if (!shown || shown->text() != text) {
            auto *number = new AppText(text, TypeRole::displaySmall);
            number->setObjectName(u"taskDecomposerCountText"_s);
            number->setAlignment(Qt::AlignCenter);
            number->setWordWrap(false);
            AppCrossFadeStack::Transition transition;
            transition.duration = shown ? AppMotionPolicy::effectiveDuration(this, AppMotionDurations::selection)
                                        : std::chrono::milliseconds(0);
            transition.enterCurve = AppMotionCurves::standard();
            transition.leaveCurve = AppMotionCurves::standard();
            _count->switchTo(number, transition);
        }
        // These limits keep the buttons from asking for fewer than one part or more than
        // maxManualCount.
        _remove->setEnabled(_model.blocks.size() > 1);
        _addPart->setEnabled(_model.blocks.size() < TaskDecomposerModel::maxManualCount);
    }
}

// Called from onBlocChanged() even while the task is still being looked for, hence the null test
// on the button. Loading shows only when our own request is pending and the bloc is saving;
// another screen's save merely takes the action away.
void TaskDecomposerPage::refreshActions()
{
    if (!_save)
        return;
    const bool awaiting = _requestId.has_value();
    const bool saving = _bloc && _bloc->state().status == TaskViewStatus::saving;
    _save->setLoading(awaiting && saving);
    if (_model.blocks.isEmpty() || isSavingBlocked())
        _save->setAction({});
    else
        _save->setAction([this] { save(); });
}

// Public, so it can be called while the page is still waiting for its task; until the model is
// initialised the call is ignored. chooseTotal() and chooseBlockSize() follow the same rule.
void TaskDecomposerPage::selectMode(TaskDecomposerModel::SplitMode mode)
{
    if (!_model.initialized)
        return;
    _model.selectMode(mode);
    refresh();
}

void TaskDecomposerPage::chooseTotal(int minutes)
{
    if (!_model.initialized)
        return;
    _model.chooseTotal(minutes);
    refresh();
}

void TaskDecomposerPage::chooseBlockSize(int minutes)
{
    if (!_model.initialized)
        return;
    _model.chooseBlockSize(minutes);
    refresh();
}

void TaskDecomposerPage::setManualCount(int n)
{
    _model.setManualCount(n);
    refresh();
}

void TaskDecomposerPage::addStep()
{
    _model.addStep();
    refresh();
}

// Sends the parts as an update of the whole task, and leaves closing the page to onBlocChanged().
// The conditions are tested again here because callers other than the button can reach it. If the
// bloc's state no longer contains the task, the copy held by the model serves as the base.
void TaskDecomposerPage::save()
{
    if (_model.blocks.isEmpty() || !_model.task || isSavingBlocked())
        return;
    // Built on the task as held now, so changes made meanwhile (a completion, a sync) stay.
    const Task base = findTask(_bloc->state(), _taskId).value_or(*_model.task);
    std::optional<Task> updated;
    // If the parts cannot be turned into a task, the method leaves before any id is set, so
    // nothing is pending and the list can be edited and saved again.
    try {
        updated = _model.updatedTask(base);
    } catch (...) {
        return;
    }
    // The ids and the flag are set before the event is added, so a state change raised from within
    // add() would already be matched against this request. _seenOwnState starts over, as it
    // describes the latest request only.
    _requestId = uuidV4();
    _sentRequestId = _requestId;
    _seenOwnState = false;
    refreshActions();
    _bloc->add(TaskUpdateRequested{*updated, std::nullopt, _requestId});
}

void TaskDecomposerPage::close()
{
    // Through what holds the page: its editor surface, else its navigator entry.
    closeAdaptiveEditorSurface(this);
}

} // namespace vevuvi
