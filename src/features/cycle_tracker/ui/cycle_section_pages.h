#pragma once

#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <functional>
#include <memory>

namespace vevuvi {

class AppGuideFirstVisitTrigger;
class AppGuideScope;
class AppIconButton;
class CycleOverviewPage;

// One section of the owner's home as its page frame: the section's app bar, the busy bar and
// the section bar at the top of its content. The history and insights sections ask the
// machine for the analytics when they are first built.
class CycleSectionPage final : public CyclePageFrame {
    Q_OBJECT

public:
    static const QString todaySubtitle;
    static const QString changeExperienceLabel;
    static const QString notReadyText;
    static const QString trackingSettingsLabel;
    static const QString settingsLabel;
    static const QString predictionSettingsLabel;

    // With a guide scope the today section offers the feature's guide when first shown and
    // places its three anchors.
    CycleSectionPage(CycleSection section, std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                     std::function<void()> onChangeExperience = {}, AppGuideScope *guideScope = nullptr,
                     QWidget *parent = nullptr);

    CycleSection section() const noexcept { return _section; }
    CycleSectionBar *sectionBar() const noexcept { return _bar; }
    // Null unless the today section was given a change-experience callback.
    AppIconButton *changeExperienceButton() const noexcept { return _change; }
    // The today section's content; null on the other sections.
    CycleOverviewPage *overview() const noexcept { return _overview; }
    // The sheet of the tracked fields, unless busy.
    void openTrackingSettings();
    // Pushes the settings page on the same machine.
    void openSettings();
    // The settings page's cycle-sharing entry; none hides it.
    void setOpenSharing(std::function<void(QWidget *from)> openSharing) { _openSharing = std::move(openSharing); }
    // The overview's support-center entry; none leaves it doing nothing.
    void setOpenSupport(std::function<void(QWidget *from)> openSupport) { _openSupport = std::move(openSupport); }
    // The prediction settings sheet (the calendar's bar).
    void openPredictionSettings();
    // The pill setup sheet on the current plan; a saved plan goes to the machine.
    void openPillSetup();
    // Null without a guide scope or on the other sections.
    AppGuideFirstVisitTrigger *guideTrigger() const noexcept { return _guideTrigger; }

private:
    CycleSectionPage(CycleSection section, std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                     AppIconButton *change, AppGuideScope *guideScope, QWidget *parent);
    void render();
    void addNotReadyCard();

    CycleSection _section;
    std::shared_ptr<CycleTrackingMachine> _machine;
    CycleSectionBar *_bar;
    AppIconButton *_change = nullptr;
    std::function<void(QWidget *from)> _openSharing;
    std::function<void(QWidget *from)> _openSupport;
    CycleOverviewPage *_overview = nullptr;
    AppGuideFirstVisitTrigger *_guideTrigger = nullptr;
};

} // namespace vevuvi
