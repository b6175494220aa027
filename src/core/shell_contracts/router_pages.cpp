/*
 * Supplies a widget that follows state machines by replacing its child, and the framed pages shown
 * when a route has nothing else to display. The frame's back button follows the navigator: a
 * parent change or showing looks the navigator up, its canPopChanged signal is then connected, and
 * both ways end in refreshBack. The derived pages only fill the frame's body, with a stretch above
 * and below to centre their content.
 */
#include "core/shell_contracts/router_pages.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/state_machine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The empty Update tests false in rebuild, so each change replaces the child.
RebuildingView::RebuildingView(std::vector<std::shared_ptr<StateMachineBase>> machines,
                               std::function<QWidget *()> build, QWidget *parent)
    : RebuildingView(std::move(machines), std::move(build), Update{}, parent)
{
}

RebuildingView::RebuildingView(std::vector<std::shared_ptr<StateMachineBase>> machines,
                               std::function<QWidget *()> build, Update update, QWidget *parent)
    : QWidget(parent),
      _machines(std::move(machines)),
      _build(std::move(build)),
      _update(std::move(update)),
      _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    // Null machines are skipped. A machine listed twice is connected twice and rebuilds twice per
    // change.
    for (const auto &machine : _machines) {
        if (machine)
            connect(machine.get(), &StateMachineBase::changed, this, [this] { rebuild(); });
    }
    // The first child is built here, before any change is announced; with no child held yet, the
    // update function is not asked.
    rebuild();
}

void RebuildingView::rebuild()
{
    if (_child && _update && _update(_child))
        return;
    if (_child) {
        _layout->removeWidget(_child);
        // Deleted later, not at once: the state change may come from a handler still running
        // inside the old child.
        _child->deleteLater();
    }
    // The build function has to return a widget; the layout makes it a child of this view, which
    // then owns it.
    _child = _build();
    _layout->addWidget(_child);
}

RouterPageFrame::RouterPageFrame(const QString &title, QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"routerPageTopBar"_s);
    bar->setMinimumHeight(56);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 16, 4);
    // The standard back button, so the page stack shows no bar of its own above the page.
    _back = new AppBackButton(
        [this] {
            if (_navigator && _navigator->canPop())
                _navigator->pop();
        },
        u"بازگشت"_s, bar);
    _back->setObjectName(u"routerPageBack"_s);
    _back->setAccessibleName(u"بازگشت"_s);
    // Hidden until a navigator that can pop is found; none is stored during construction.
    _back->setVisible(false);
    barLayout->addWidget(_back);
    if (!title.isEmpty()) {
        _title = new AppText(title, TypeRole::titleLarge, bar);
        barLayout->addWidget(_title, 1, Qt::AlignVCenter);
    } else {
        barLayout->addStretch(1);
    }
    layout->addWidget(bar);

    auto *content = new QWidget(this);
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(content, 1);
}

AppNavigatorHandle *RouterPageFrame::navigator() const
{
    // Before the first parent change or show nothing is stored, so the lookup is made on the spot.
    return _navigator ? _navigator.data() : AppNavigatorHandle::of(this);
}

bool RouterPageFrame::event(QEvent *event)
{
    // Moving an ancestor sends this page no ParentChange; the Show case catches a navigator gained
    // that way.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        findNavigator();
    return QWidget::event(event);
}

void RouterPageFrame::findNavigator()
{
    AppNavigatorHandle *found = AppNavigatorHandle::of(this);
    if (found != _navigator) {
        // Without this, the former navigator would go on triggering this page's refreshes.
        if (_navigator)
            disconnect(_navigator, nullptr, this, nullptr);
        _navigator = found;
        if (found)
            connect(found, &AppNavigatorHandle::canPopChanged, this, [this] { refreshBack(); });
    }
    refreshBack();
}

void RouterPageFrame::refreshBack()
{
    const bool canPop = _navigator && _navigator->canPop();
    // A dialog open over the page makes the stack poppable, not the page itself: the button
    // stays as it was until the dialog is gone.
    const OverlayHost *overlays = _navigator ? _navigator->overlayHost() : nullptr;
    // isHidden() reads the button's own flag; isVisible() would also be false while the page
    // itself is not on screen. A button already showing falls through and stays shown.
    if (canPop && overlays && overlays->hasModal() && _back->isHidden())
        return;
    _back->setVisible(canPop);
}

PlaceholderPage::PlaceholderPage(const QString &path, QWidget *parent) : RouterPageFrame({}, parent), _path(path)
{
    setObjectName(u"placeholderPage"_s);
    // The route's path is kept for the router, never shown: a person reads only the message.
    auto *state = new EmptyState(u"این بخش هنوز آماده نیست."_s, QString(), u"schedule_rounded"_s);
    // The label comes from the EmptyState; the page only keeps a pointer to read the text back.
    _message = state->titleText();
    body()->addStretch(1);
    body()->addWidget(state, 0, Qt::AlignCenter);
    body()->addStretch(1);
}

QString PlaceholderPage::message() const
{
    return _message->text();
}

QString PlaceholderPage::path() const
{
    return _path;
}

MissingEntityPage::MissingEntityPage(const QString &entityName, QWidget *parent) : RouterPageFrame({}, parent)
{
    setObjectName(u"missingEntityPage"_s);
    _message = new AppText(entityName + u" موردنظر پیدا نشد."_s, TypeRole::titleMedium);
    _message->setAlignment(Qt::AlignHCenter);
    _message->setWordWrap(true);
    body()->addStretch(1);
    body()->addWidget(_message, 0, Qt::AlignCenter);
    body()->addStretch(1);
}

QString MissingEntityPage::message() const
{
    return _message->text();
}

UnknownRoutePage::UnknownRoutePage(std::function<void()> popToFirst, QWidget *parent)
    : RouterPageFrame(u"مسیر نامعتبر"_s, parent)
{
    setObjectName(u"unknownRoutePage"_s);
    // The way back is chosen at the click: popToFirst is kept by copy, and the navigator is looked
    // up only then, since the constructor has none stored yet.
    _home = new PrimaryButton(u"بازگشت به صفحهٔ اصلی"_s, [this, popToFirst] {
        if (popToFirst) {
            popToFirst();
            return;
        }
        // Without a given action: back to the navigator's first route.
        if (AppNavigatorHandle *nav = navigator())
            nav->popUntilFirst();
    });
    body()->addStretch(1);
    body()->addWidget(_home, 0, Qt::AlignCenter);
    body()->addStretch(1);
}

} // namespace vevuvi
