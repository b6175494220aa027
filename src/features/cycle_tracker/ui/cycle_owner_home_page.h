#pragma once

#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QStackedLayout;

namespace vevuvi {

class AppGuideScope;
class CycleLinkOpener;
class CycleMessagePresenter;

// The home of a user who tracks her own cycle: the four section pages in one stack, each built
// the first time it is selected and kept from then on; only the selected one is shown, the
// others are hidden with their animations off. A back request on another section than today
// returns to today instead of leaving. The visit's messages are told here.
class CycleOwnerHomePage final : public QWidget {
    Q_OBJECT

public:
    // Builds a section's page, given the home's select-section callback.
    using SectionBuilder = std::function<QWidget *(CycleSection section, CycleSelectSection select)>;

    struct Inputs {
        std::shared_ptr<CycleTrackingMachine> machine;
        std::function<void()> onOpenPartnerSpace;
        // Present when the home is reached through the entry page.
        std::function<void()> onChangeExperience;
        // Default: the section pages of this feature.
        SectionBuilder buildSection;
        // The feature guide's scope: the overview offers the guide and holds its anchors.
        AppGuideScope *guideScope = nullptr;
        // Opens the sources' links; the desktop's URL handler when absent.
        std::shared_ptr<CycleLinkOpener> links;
        // Pushes the owner's cycle-sharing page over `from`; none hides its entry.
        std::function<void(QWidget *from)> onOpenSharing;
        // Pushes the owner's support center over `from`.
        std::function<void(QWidget *from)> onOpenSupport;
    };

    explicit CycleOwnerHomePage(Inputs inputs, QWidget *parent = nullptr);

    CycleSection selected() const noexcept { return _selected; }
    bool isBuilt(CycleSection section) const { return _pages[std::size_t(section)] != nullptr; }
    QWidget *sectionPage(CycleSection section) const { return _pages[std::size_t(section)]; }
    // Selecting the current section does nothing.
    void select(CycleSection section);
    // True when the request was taken (another section than today: today is selected).
    bool handleBack();
    CycleMessagePresenter *messages() const noexcept { return _messages; }
    const std::shared_ptr<CycleTrackingMachine> &machine() const noexcept { return _in.machine; }
    const std::shared_ptr<CycleLinkOpener> &links() const noexcept { return _in.links; }

private:
    QWidget *build(CycleSection section);

    Inputs _in;
    CycleSection _selected = CycleSection::today;
    std::array<QWidget *, 4> _pages{};
    QStackedLayout *_stack;
    CycleMessagePresenter *_messages;
};

} // namespace vevuvi
