// The frame of the cycle pages: scrolled to its end, a page's last row stands clear of the
// status pill at the bottom of the window.
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"
#include "features/cycle_tracker/ui/cycle_log_page.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"
#include "features/cycle_tracker/ui/cycle_settings_page.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/pill_window.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vevuvi {
namespace {

using Machine = std::shared_ptr<CycleTrackingMachine>;

// Runs the same check on each page through a common base pointer. A page with a frame of its own
// is covered by adding a row to the table.
TEST(CyclePageFrameTest, ScrolledToTheEnd_TheLastRowIsClearOfTheStatusPill)
{
    struct Case {
        const char *name;
        std::function<CyclePageFrame *(Machine)> make;
    };
    const Case cases[] = {
        {"settings", [](Machine m) { return new CycleSettingsPage(m); }},
        {"advanced settings", [](Machine m) { return new CycleAdvancedSettingsPage(m); }},
        {"log",
         [](Machine m) {
             // A fixed day keeps the log page independent of the date on which the test runs.
             return new CycleLogPage({.machine = m, .now = [] { return DateTime::local(2025, 6, 15); }});
         }},
        {"today", [](Machine m) { return new CycleSectionPage(CycleSection::today, m, {}); }},
        {"calendar", [](Machine m) { return new CycleSectionPage(CycleSection::calendar, m, {}); }},
        {"insights", [](Machine m) { return new CycleSectionPage(CycleSection::insights, m, {}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Machine and window are made anew for each case, so no page, scroll position or state
        // carries over to the next.
        auto machine = std::make_shared<testing::ScriptedCycleMachine>();
        machine->set(testing::loadedCycleState(false));
        testing::PillWindow shown(1400, 900);
        CyclePageFrame *page = c.make(machine);
        shown.host->setContent(page);
        // Layout and the pill need some event turns before their geometry can be measured.
        testing::pumpTurns(5, 5);
        // A hidden pill would make the overlap check below meaningless, so its presence is
        // required first.
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // Zero means the last row just touches the pill's edge; a positive value means it is
        // covered.
        EXPECT_LE(shown.contentOverlapAtEnd(page->scrollArea()), 0);
    }
}

} // namespace
} // namespace vevuvi
