/*
 * Hosts the sections of the cycle feature in a stack and switches between them. The today page is
 * built at once, the others when first selected, and built pages are kept. Sections switch through
 * select(), and going back from another section leads to today first.
 */
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"

#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/pop_guard.h"
#include "features/cycle_tracker/ui/cycle_message_presenter.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

CycleOwnerHomePage::CycleOwnerHomePage(Inputs inputs, QWidget *parent) : QWidget(parent), _in(std::move(inputs))
{
    setObjectName(u"CycleOwnerHomePage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *stackHost = new QWidget;
    _stack = new QStackedLayout(stackHost);
    _stack->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppFirstVisibleReveal(u"feature:cycle"_s, stackHost, this));
    _messages = new CycleMessagePresenter(_in.machine, this);

    // The callbacks hold the page through a QPointer, so one that runs after the page is destroyed
    // does nothing.
    QPointer<CycleOwnerHomePage> self(this);
    PopGuard::install(
        this, [self] { return self && self->_selected != CycleSection::today; },
        [self]() -> QCoro::Task<bool> {
            if (self)
                self->select(CycleSection::today);
            co_return false;
        });

    _pages[std::size_t(CycleSection::today)] = build(CycleSection::today);
    _stack->setCurrentWidget(_pages[std::size_t(CycleSection::today)]);
}

QWidget *CycleOwnerHomePage::build(CycleSection section)
{
    QPointer<CycleOwnerHomePage> self(this);
    CycleSelectSection select = [self](CycleSection next) {
        if (self)
            self->select(next);
    };
    QWidget *page = nullptr;
    // A supplied builder goes first; if it is absent or returns null, the standard section page is
    // used.
    if (_in.buildSection)
        page = _in.buildSection(section, select);
    if (!page) {
        auto *own =
            new CycleSectionPage(section, _in.machine, select,
                                 section == CycleSection::today ? _in.onChangeExperience : std::function<void()>{},
                                 section == CycleSection::today ? _in.guideScope : nullptr);
        own->setOpenSharing(_in.onOpenSharing);
        own->setOpenSupport(_in.onOpenSupport);
        page = own;
    }
    // Adding the page to the stack also gives it its parent, and so its owner.
    _stack->addWidget(page);
    return page;
}

void CycleOwnerHomePage::select(CycleSection section)
{
    if (section == _selected)
        return;
    QWidget *previous = _pages[std::size_t(_selected)];
    _selected = section;
    // A reference into the array, so a page built below is stored for the next visit.
    QWidget *&page = _pages[std::size_t(section)];
    if (!page)
        page = build(section);
    // Animations are switched on before the page appears, and off for the previous one after it
    // has left the screen.
    AppMotionPolicy::setAnimationsDisabled(page, false);
    _stack->setCurrentWidget(page);
    if (previous)
        AppMotionPolicy::setAnimationsDisabled(previous, true);
}

// Returns true when the step back was used up by returning to today, false when the caller has to
// handle it.
bool CycleOwnerHomePage::handleBack()
{
    if (_selected == CycleSection::today)
        return false;
    select(CycleSection::today);
    return true;
}

} // namespace vevuvi
