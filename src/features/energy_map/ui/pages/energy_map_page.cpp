/*
 * Shows the bloc's state as one of three views: a progress ring, a setup button, or the map with
 * energy and tasks. The constructor builds the fixed frame, subscribes to the bloc and asks for a
 * load; from then on, render() rebuilds the body on each state change. A resize rebuilds the map
 * too when it crosses the breakpoint. User actions leave through the input callbacks or go to the
 * bloc as events.
 */
#include "features/energy_map/ui/pages/energy_map_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/widgets/energy_recommendation_card.h"
#include "features/energy_map/ui/widgets/energy_timeline.h"
#include "features/tasks/ui/widgets/task_card.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The holder's layout takes over the child, so deleting the holder deletes both. Equal stretches
// above and below keep the child in the middle.
QWidget *centred(QWidget *child)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

} // namespace

EnergyMapPage::EnergyMapPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc))
{
    setObjectName(u"energy-map-page"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"الگوی روزانه انرژی و پیشنهادهای مناسب"_s;
    bar.icon = u"bolt_rounded"_s;
    // The callbacks are optional; a button without one does nothing when pressed.
    auto *tune = new AppIconButton(u"tune_rounded"_s, u"تنظیم نقشهٔ انرژی"_s, [this] {
        if (_inputs.onOpenSetup)
            _inputs.onOpenSetup();
    });
    tune->setObjectName(u"energy-open-setup"_s);
    auto *sun = new AppIconButton(u"wb_sunny_rounded"_s, u"چک‌این صبحگاهی"_s, [this] {
        if (_inputs.onOpenCheckIn)
            _inputs.onOpenCheckIn();
    });
    sun->setObjectName(u"energy-open-check-in"_s);
    bar.actions = {tune, sun};
    _body = new QWidget;
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"نقشهٔ انرژی"_s, std::move(bar));
    auto *scaffold = new AppScaffold(_body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // Subscribe before adding the event, so the states it causes are seen. Without a bloc the page
    // stays on the setup view.
    if (_bloc) {
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { render(); });
        _bloc->add(EnergyStarted{_inputs.userId});
    }
    render();
}

EnergyMapPage::~EnergyMapPage() = default;

void EnergyMapPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilding is costly, so it happens just when the arrangement flips. In the other views the
    // flag alone is updated, and the next map render uses it.
    const bool side = event->size().width() >= AppBreakpoints::expandedMin;
    if (side != _sideBySide) {
        _sideBySide = side;
        if (_view == View::map)
            render();
    }
}

void EnergyMapPage::render()
{
    // takeAt hands over the layout item but leaves its widget alive, so both are released here.
    // The widget goes through deleteLater because a render can start from a callback of a widget
    // inside the body being replaced.
    while (QLayoutItem *item = _bodyLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // These point into the body just removed. Clearing them first makes the accessors return null,
    // and the task count zero, in views that lack those parts.
    _setup = nullptr;
    _card = nullptr;
    _timeline = nullptr;
    _energyPart = nullptr;
    _taskPart = nullptr;
    _taskCount = 0;
    const EnergyState state = _bloc ? _bloc->state() : EnergyState{};
    if (state.status == EnergyViewStatus::loading) {
        _view = View::loading;
        _bodyLayout->addWidget(centred(new AppProgressRing(32, 3)));
        return;
    }
    // Decided by the profile and not by the status: a failed or saving state that still has a
    // profile keeps showing the map.
    if (!state.profile) {
        _view = View::setup;
        _setup = new PrimaryButton(u"تنظیم نقشهٔ انرژی"_s, [this] {
            if (_inputs.onOpenSetup)
                _inputs.onOpenSetup();
        });
        _setup->setFullWidth(false);
        _setup->setObjectName(u"energy-setup-button"_s);
        _bodyLayout->addWidget(centred(_setup));
        return;
    }
    _view = View::map;
    const double gap = AppBreakpoints::sectionGap(width());

    _energyPart = new QWidget;
    _energyPart->setObjectName(u"energy-part"_s);
    auto *energy = new QVBoxLayout(_energyPart);
    energy->setContentsMargins(0, 0, 0, 0);
    energy->setSpacing(10);
    // The estimate can be missing although a profile exists; the card is then left out and the
    // timeline moves up.
    if (state.current) {
        _card = new EnergyRecommendationCard(*state.current);
        energy->addWidget(_card);
        energy->addSpacing(int(gap));
    }
    energy->addWidget(new AppText(u"الگوی روزانه"_s, TypeRole::titleMedium));
    _timeline = new EnergyTimeline(*state.profile);
    energy->addWidget(_timeline);
    energy->addStretch(1);

    _taskPart = new QWidget;
    _taskPart->setObjectName(u"task-part"_s);
    auto *tasks = new QVBoxLayout(_taskPart);
    tasks->setContentsMargins(0, 0, 0, 0);
    tasks->setSpacing(10);
    tasks->addWidget(new AppText(u"کارهای متناسب با انرژی"_s, TypeRole::titleMedium));
    // The list comes best first, so the cut keeps the best five; with three tasks, mid returns
    // three. _taskCount counts the cards shown, not the tasks found.
    for (const Task &task : state.recommendedTasks.mid(0, 5)) {
        tasks->addWidget(new TaskCard(task));
        ++_taskCount;
    }
    tasks->addStretch(1);

    auto *content = new QWidget;
    content->setMaximumWidth(1280);
    QBoxLayout *parts = _sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout(content))
                                    : static_cast<QBoxLayout *>(new QVBoxLayout(content));
    parts->setContentsMargins(16, 12, 16, 32);
    parts->setSpacing(int(gap));
    // Side by side, the energy part gets 6 shares of the width and the task part 5, so 1100 free
    // pixels split into about 600 and 500. Stacked, neither part claims extra height.
    parts->addWidget(_energyPart, _sideBySide ? 6 : 0);
    parts->addWidget(_taskPart, _sideBySide ? 5 : 0);
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->addWidget(content, 1, Qt::AlignTop);
    auto *scroll = makeScrollColumn(holder, ScrollColumnBackground::transparent);
    // A weak pointer, so the pull callback does not prolong the bloc's life. The bloc may also be
    // closed while still referenced, hence the second check.
    std::weak_ptr<EnergyBloc> bloc = _bloc;
    auto *pull = new AppPullToRefresh(scroll, [bloc]() -> QCoro::Task<void> {
        if (std::shared_ptr<EnergyBloc> b = bloc.lock(); b && !b->isClosed())
            b->add(EnergyRefreshRequested{});
        // The task ends once the event is handed over, without waiting for the reload; its
        // progress shows through the loading state.
        co_return;
    });
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addWidget(pull);
    listColumn->addWidget(scroll, 1);
    _bodyLayout->addWidget(new AppFirstVisibleReveal(u"feature:energy-map"_s, list));
}

} // namespace vevuvi
