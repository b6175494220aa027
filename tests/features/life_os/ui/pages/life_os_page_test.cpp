// The Life hub page: what it shows of a feature list at each width, and where its taps go.
#include "features/life_os/ui/pages/life_os_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/navigation/vevuvi_social_footer.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/life_os/ui/widgets/life_entries.h"
#include "features/life_os/ui/widgets/life_overview_strip.h"
#include "features/life_os/ui/widgets/pinned_life_access.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/widget_events.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using C = FeatureCategory;

// Pinned comes before shown, so "true, false" is a feature pinned but hidden and "false, false" is
// one merely hidden. Features are enabled here; a test that needs one switched off changes the
// field afterwards.
AppFeature feature(const QString &id, FeatureCategory category, bool pinned = false, bool shown = true)
{
    AppFeature f;
    f.id = id;
    f.title = u"عنوان "_s + id;
    f.category = category;
    f.enabled = true;
    f.showInLife = shown;
    f.pinnedInLife = pinned;
    return f;
}

// Runs the tests under reduced motion, so that sizes and turns are at their end without animation
// time having to pass. The setting is static and outlives the fixture, which is why the destructor
// takes it back.
class LifeOsPageTest : public ::testing::Test {
protected:
    LifeOsPageTest() { AppMotionPolicy::setPlatformReduceMotion(true); }
    ~LifeOsPageTest() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    // Builds a shown page of the given width, 900 high, and pumps events before handing it out, so
    // its layout has had a chance to run. The callbacks capture the fixture, so a page must not
    // outlive it; the tests hold their pages as locals.
    std::unique_ptr<LifeOsPage> page(QList<AppFeature> features, int width)
    {
        LifeHubPageInputs inputs;
        inputs.features = std::move(features);
        inputs.open = [this](const QString &path) { opened.append(path); };
        // Recorded as a word without a slash, so that the settings opener can be told from a path
        // passed to open.
        inputs.openAccountSettings = [this] { opened.append(u"settings"_s); };
        auto made = std::make_unique<LifeOsPage>(std::move(inputs));
        made->resize(width, 900);
        made->show();
        testing::pumpTurns(5, 3);
        return made;
    }

    // Searches the whole tree below the root by the start of the object name. The colon matters in
    // the prefix "life:", which finds module entries but not "life-wellness" or
    // "life-desktop-workspace".
    static QList<QWidget *> named(QWidget *root, const QString &prefix)
    {
        QList<QWidget *> found;
        for (QWidget *child : root->findChildren<QWidget *>()) {
            if (child->objectName().startsWith(prefix))
                found.append(child);
        }
        return found;
    }

    // Taps in the order they arrived. page() doesn't empty it, so a test that taps in a loop
    // clears it first or the earlier rounds would show up in its comparison.
    QStringList opened;
};

TEST_F(LifeOsPageTest, WithoutModules_OnlyThePartnerEntryTheEmptyStateAndTheFooter)
{
    // Two ways to have no modules: an empty list, and a list whose features don't qualify, one
    // because it is core although pinned, the other because it is not set to show.
    const QList<AppFeature> none[] = {
        {},
        {feature(u"tasks"_s, C::core, true), feature(u"water"_s, C::lifestyle, true, false)},
    };
    for (const QList<AppFeature> &features : none) {
        for (const int width : {390, 1100}) {
            const auto hub = page(features, width);
            ASSERT_NE(hub->partnerEntry(), nullptr);
            EXPECT_PERSIAN_EQ(hub->partnerEntry()->titleText()->text(), u"همراه"_s);
            ASSERT_NE(hub->emptyState(), nullptr) << width;
            EXPECT_PERSIAN_EQ(hub->emptyState()->titleText()->text(), u"هنوز بخشی برای زندگی فعال نیست"_s);
            EXPECT_NE(hub->footer(), nullptr);
            EXPECT_EQ(hub->overviewStrip(), nullptr);
            EXPECT_EQ(hub->pinnedAccess(), nullptr);
            EXPECT_TRUE(hub->panels().isEmpty());
            EXPECT_TRUE(named(hub.get(), u"life:"_s).isEmpty());
            // Compares two booleans, so that the actions must be present at 1100 and absent at
            // 390.
            EXPECT_EQ(hub->desktopActions() != nullptr, width == 1100);
            opened.clear();
            hub->emptyState()->manageButton()->click();
            testing::clickWidget(hub->partnerEntry());
            // The order follows the two clicks above: the empty state's button first, then the
            // partner entry, which works without modules too.
            EXPECT_EQ(opened, (QStringList{u"/settings/features"_s, u"/life/partner"_s}));
        }
    }
}

TEST_F(LifeOsPageTest, TheWellnessEntryStandsOnlyInAHealthPanel)
{
    struct Case {
        QList<AppFeature> features;
        bool wellness;
    };
    // The middle case has a health feature in the list, but hidden. It makes no health panel, and
    // so no wellness entry, which shows that the entry depends on shown modules and not on the
    // feature being enabled.
    const Case cases[] = {
        {{feature(u"goals"_s, C::growth), feature(u"notes"_s, C::personalManagement)}, false},
        {{feature(u"water"_s, C::lifestyle, false, false), feature(u"books"_s, C::growth)}, false},
        {{feature(u"water"_s, C::lifestyle), feature(u"books"_s, C::growth)}, true},
    };
    for (const Case &c : cases) {
        // One width for each layout: compact, desktop and wide.
        for (const int width : {390, 1100, 1500}) {
            const auto hub = page(c.features, width);
            const QList<QWidget *> entries = named(hub.get(), u"life-wellness"_s);
            ASSERT_EQ(entries.size(), c.wellness ? 1 : 0) << width;
            if (c.wellness) {
                // The health panel stands first, before growth, so the entry found by name must be
                // the one that the first panel holds.
                EXPECT_EQ(hub->panels().front()->entry(), entries.front());
                opened.clear();
                testing::clickWidget(entries.front());
                EXPECT_EQ(opened, QStringList{u"/life/wellness"_s});
            }
        }
    }
}

TEST_F(LifeOsPageTest, APinnedModuleShowsInQuickAccessAndInItsDomain_BothOpenItsPath)
{
    // Budget is pinned but not shown, so it must be missing from the quick access and must not
    // bring a personal panel with it. That leaves two panels: health at index 0 and growth at
    // index 1.
    const auto hub = page({feature(u"water"_s, C::lifestyle), feature(u"books"_s, C::growth, true),
                           feature(u"budget"_s, C::personalManagement, true, false)},
                          390);
    ASSERT_NE(hub->pinnedAccess(), nullptr);
    EXPECT_EQ(hub->pinnedAccess()->tileIds(), QStringList{u"books"_s});
    ASSERT_EQ(hub->panels().size(), 2);
    EXPECT_EQ(hub->panels()[1]->shownModuleIds(), QStringList{u"books"_s});
    EXPECT_TRUE(named(hub.get(), u"life:budget"_s).isEmpty());
    AppCard *tile = hub->pinnedAccess()->tileFor(u"books"_s);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->tactileSurface(), nullptr);
    // In the quick access the click goes to the tile's tactile surface, while in the panel it goes
    // to the row itself.
    testing::clickWidget(tile->tactileSurface());
    testing::clickWidget(hub->panels()[1]->rowFor(u"books"_s));
    EXPECT_EQ(opened, (QStringList{u"/life/books"_s, u"/life/books"_s}));
}

// Five health modules are one more than a compact panel shows at first. The test opens and closes
// such a panel, then checks the two ways to have no toggle: exactly four modules, or a desktop
// width.
TEST_F(LifeOsPageTest, ACompactPanelOfMoreThanFourCollapses_ADesktopOneNever)
{
    const QList<AppFeature> five{feature(u"nutrition"_s, C::lifestyle), feature(u"water"_s, C::lifestyle),
                                 feature(u"weight"_s, C::lifestyle), feature(u"cycle"_s, C::lifestyle),
                                 feature(u"sports"_s, C::lifestyle)};
    {
        const auto hub = page(five, 390);
        LifeDomainPanel *panel = hub->panels().value(0);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->countText(), nullptr);
        EXPECT_EQ(panel->countText()->text(), u"۵"_s);
        EXPECT_EQ(panel->shownModuleIds(), (QStringList{u"nutrition"_s, u"water"_s, u"weight"_s, u"cycle"_s}));
        // The fifth row can't be looked up at all while the panel is collapsed, which is a
        // stronger condition than being hidden.
        EXPECT_EQ(panel->rowFor(u"sports"_s), nullptr);
        ASSERT_NE(panel->toggleButton(), nullptr);
        // The label counts the rows left out: 5 modules less the 4 shown gives 1 more.
        EXPECT_PERSIAN_EQ(panel->toggleButton()->label(), u"۱ بخش دیگر"_s);
        // Has to be read before the click, as the wait below compares the new height with it.
        const int collapsedHeight = panel->height();
        panel->toggleButton()->click();
        // The page makes room for the fifth row rather than squeezing the others, once its
        // layout has run (later in a slower build).
        EXPECT_TRUE(testing::pumpUntil([&] { return panel->height() > collapsedHeight; }));
        // The wait above ends at the first growth, so events are pumped again before the rows' own
        // heights are compared with their size hints.
        testing::pumpTurns(5, 3);
        EXPECT_EQ(panel->shownModuleIds().size(), 5);
        for (const QString &id : panel->shownModuleIds())
            EXPECT_GE(panel->rowFor(id)->height(), panel->rowFor(id)->sizeHint().height()) << id.toStdString();
        ASSERT_NE(panel->rowFor(u"sports"_s), nullptr);
        EXPECT_TRUE(panel->rowFor(u"sports"_s)->isVisibleTo(panel));
        EXPECT_PERSIAN_EQ(panel->toggleButton()->label(), u"نمایش کمتر"_s);
        panel->toggleButton()->click();
        EXPECT_EQ(panel->shownModuleIds().size(), 4);
    }
    {
        // Four modules are the most that fit without a toggle, so the bound is "more than four"
        // and not "four or more".
        const auto hub = page(five.mid(0, 4), 390);
        EXPECT_EQ(hub->panels().front()->toggleButton(), nullptr);
        EXPECT_EQ(hub->panels().front()->shownModuleIds().size(), 4);
    }
    for (const int width : {1100, 1500}) {
        const auto hub = page(five, width);
        LifeDomainPanel *panel = hub->panels().front();
        EXPECT_FALSE(panel->isCompact());
        EXPECT_EQ(panel->toggleButton(), nullptr);
        EXPECT_EQ(panel->countText(), nullptr);
        EXPECT_EQ(panel->shownModuleIds().size(), 5);
    }
}

// The rows' box grows over 330 ms and the toggle's icon turns half a turn over 190 ms; under
// reduced motion both are at their end at once.
TEST_F(LifeOsPageTest, ExpandingGrowsTheRowsAndTurnsTheIcon_AtOnceUnderReducedMotion)
{
    const QList<AppFeature> five{feature(u"nutrition"_s, C::lifestyle), feature(u"water"_s, C::lifestyle),
                                 feature(u"weight"_s, C::lifestyle), feature(u"cycle"_s, C::lifestyle),
                                 feature(u"sports"_s, C::lifestyle)};
    // Following the application state is switched off for this test before a page exists, as it
    // needs a pass in which the animations really run.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // Overrides the fixture's setting. The first pass needs motion, which the fixture's
        // constructor has turned off.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        const auto hub = page(five, 390);
        LifeDomainPanel *panel = hub->panels().value(0);
        ASSERT_NE(panel, nullptr);
        AppMotionSize *box = panel->rowsBox();
        AppButton *toggle = panel->toggleButton();
        ASSERT_NE(toggle, nullptr);
        // The height with four rows, taken before the click, is what the later checks measure
        // growth against.
        const int collapsed = box->shownSize().height();
        toggle->click();
        // This is the turn the icon is heading for, and it is set by the click itself in both
        // passes. shownIconTurn is how far the icon has got, and lags behind while the animation
        // runs.
        EXPECT_DOUBLE_EQ(toggle->iconTurn(), 0.5);
        if (reduced) {
            // Even without motion the target changes only when the layout has measured the fifth
            // row, so the test waits for it. From then on the shown size must equal the target
            // with no animation running.
            EXPECT_TRUE(testing::pumpUntil([&] { return box->targetSize().height() > collapsed; }));
            EXPECT_FALSE(box->sizeDriver()->isAnimating());
            EXPECT_EQ(box->shownSize(), box->targetSize());
            EXPECT_DOUBLE_EQ(toggle->shownIconTurn(), 0.5);
            continue;
        }
        // The rows' new height is measured once their layout has run.
        ASSERT_TRUE(testing::pumpUntil([&] { return box->sizeDriver()->isAnimating(); }));
        EXPECT_EQ(box->sizeDriver()->animation()->duration(), 330);
        EXPECT_EQ(toggle->iconTurnAnimation()->controller()->animation()->duration(), 190);
        // After 96 ms both animations are under way and neither is finished, as they last 190 and
        // 330 ms. That is why the height and the turn must lie strictly between start and end.
        testing::advanceAnimations(96ms, 8ms);
        EXPECT_GT(box->shownSize().height(), collapsed);
        EXPECT_LT(box->shownSize().height(), box->targetSize().height());
        EXPECT_GT(toggle->shownIconTurn(), 0.0);
        EXPECT_LT(toggle->shownIconTurn(), 0.5);
        // Brings the total to 396 ms, past the longer of the two durations, so both must now be at
        // their end.
        testing::advanceAnimations(300ms);
        EXPECT_EQ(box->shownSize(), box->targetSize());
        EXPECT_DOUBLE_EQ(toggle->shownIconTurn(), 0.5);
        testing::pumpTurns(5, 3);
        // shownSize belongs to the animation, while height() is what the parent's layout has
        // granted. The events pumped above let the panel catch up before the two are compared.
        EXPECT_GE(box->height(), box->targetSize().height()) << "the panel gives the grown box its room";
        EXPECT_TRUE(panel->rowFor(u"sports"_s)->isVisibleTo(panel));
    }
    // The fixture's destructor resets reduced motion but not the following of the application
    // state, so the test turns that back on itself.
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(LifeOsPageTest, TheStripCountsTheDomains_AChipForEachThatHasModules)
{
    // Three health and two personal modules make the total of 5. Growth has none, so it gets no
    // chip, not one with a zero.
    const auto hub =
        page({feature(u"water"_s, C::lifestyle), feature(u"weight"_s, C::lifestyle), feature(u"cycle"_s, C::lifestyle),
              feature(u"notes"_s, C::personalManagement), feature(u"alarms"_s, C::personalManagement)},
             390);
    ASSERT_NE(hub->overviewStrip(), nullptr);
    EXPECT_PERSIAN_EQ(hub->overviewStrip()->totalText()->text(), u"۵ بخش فعال"_s);
    EXPECT_EQ(hub->overviewStrip()->chipTexts(), (QStringList{u"سلامت ۳"_s, u"شخصی ۲"_s}));
    hub->overviewStrip()->manageButton()->click();
    EXPECT_EQ(opened, QStringList{u"/settings/features"_s});
}

TEST_F(LifeOsPageTest, TheStripReadsFromTheStartEdge_TheTotalAtTheRightInRightToLeft)
{
    for (const int width : {390, 1280}) {
        const auto hub = page({feature(u"water"_s, C::lifestyle)}, width);
        ASSERT_NE(hub->overviewStrip(), nullptr);
        testing::pumpTurns(5, 3);
        const AppText *total = hub->overviewStrip()->totalText();
        // The geometry of the total is in its parent's coordinates, so it can be compared with the
        // parent's own rect without mapping.
        const QWidget *row = total->parentWidget();
        EXPECT_EQ(row->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(total->geometry().right(), row->rect().right()) << width;
        EXPECT_EQ(testing::lineStartGaps(row), QList<int>{0}) << width << ": one line, from the right edge";
    }
}

TEST_F(LifeOsPageTest, TheLayoutClassIsTheWidthThePageIsGiven)
{
    struct Case {
        int width;
        bool desktop;
        bool wide;
    };
    // Both sides of each bound are here: 1023 is compact and 1024 desktop, 1439 is desktop and
    // 1440 wide.
    const Case cases[] = {
        {390, false, false}, {1023, false, false}, {1024, true, false}, {1439, true, false}, {1440, true, true}};
    const QList<AppFeature> features{feature(u"water"_s, C::lifestyle), feature(u"goals"_s, C::growth)};
    for (const Case &c : cases) {
        const auto hub = page(features, c.width);
        EXPECT_EQ(hub->isDesktop(), c.desktop) << c.width;
        EXPECT_EQ(hub->isWide(), c.wide) << c.width;
        // The app bar and the desktop actions exclude each other: a compact page has the first, a
        // desktop page the second.
        EXPECT_EQ(hub->appBar() != nullptr, !c.desktop) << c.width;
        EXPECT_EQ(hub->desktopActions() != nullptr, c.desktop) << c.width;
        EXPECT_EQ(named(hub.get(), u"life-desktop-workspace"_s).size(), c.desktop ? 1 : 0) << c.width;
        for (LifeDomainPanel *panel : hub->panels())
            EXPECT_EQ(panel->isCompact(), !c.desktop) << c.width;
    }
    // A page that grows past the bound is laid out again.
    const auto hub = page(features, 1023);
    // One pixel more crosses the bound. The same page object must change its layout and give up
    // its app bar, not just pages built at the new width.
    hub->resize(1024, 900);
    testing::pumpTurns(5, 3);
    EXPECT_TRUE(hub->isDesktop());
    EXPECT_EQ(hub->appBar(), nullptr);
}

// A page keeps what its user has done when its width or inputs change. For each change the test
// expands the health panel, scrolls to 150, applies the change, and expects the same panel object,
// still expanded, at the same scroll position.
TEST_F(LifeOsPageTest, AnExpandedPanelAndTheScrollStay_AcrossAWidthClassAFeatureSwitchAndAPin)
{
    const QList<AppFeature> features{feature(u"nutrition"_s, C::lifestyle), feature(u"water"_s, C::lifestyle),
                                     feature(u"weight"_s, C::lifestyle),    feature(u"cycle"_s, C::lifestyle),
                                     feature(u"sports"_s, C::lifestyle),    feature(u"goals"_s, C::growth),
                                     feature(u"books"_s, C::growth),        feature(u"notes"_s, C::personalManagement)};
    // Returns a function that holds its own copy of the list and hands it to a page as new inputs,
    // so one list can be applied to several pages.
    const auto withInputs = [this](QList<AppFeature> list) {
        return [this, list](LifeOsPage *hub) {
            LifeHubPageInputs inputs;
            inputs.features = list;
            inputs.open = [this](const QString &path) { opened.append(path); };
            hub->setInputs(std::move(inputs));
        };
    };
    QList<AppFeature> booksOff = features;
    // By position: index 6 is books and index 5, used below, is goals. A feature added before them
    // in the list above shifts both.
    booksOff[6].enabled = false;
    QList<AppFeature> goalsPinned = features;
    goalsPinned[5].pinnedInLife = true;
    struct Change {
        const char *name;
        std::function<void(LifeOsPage *)> apply;
    };
    const Change changes[] = {
        {"a medium width", [](LifeOsPage *hub) { hub->resize(700, 300); }},
        {"a desktop width and back",
         [](LifeOsPage *hub) {
             // The events pumped between the two resizes let the desktop layout take effect.
             // Without them the page might go from 390 back to 390 with nothing in between to
             // survive.
             hub->resize(1100, 300);
             testing::pumpTurns(5, 3);
             hub->resize(390, 300);
         }},
        {"a feature switched off", withInputs(booksOff)},
        {"a feature pinned", withInputs(goalsPinned)},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const auto hub = page(features, 390);
        // The low height leaves content to scroll, which a page 900 high might not have.
        hub->resize(390, 300);
        testing::pumpTurns(5, 3);
        // A QPointer becomes null when its object is deleted, so a panel that was built again
        // shows up as a failed check and not as a dangling pointer.
        const QPointer<LifeDomainPanel> health = hub->panels().value(0);
        ASSERT_NE(health, nullptr);
        ASSERT_NE(health->toggleButton(), nullptr);
        health->toggleButton()->click();
        testing::pumpTurns(5, 3);
        QScrollBar *bar = hub->scrollArea()->verticalScrollBar();
        // setValue clamps to the maximum. With a shorter range the bar would stop below 150 and
        // the check at the end of the loop would fail for the wrong reason.
        ASSERT_GT(bar->maximum(), 150);
        bar->setValue(150);

        change.apply(hub.get());
        testing::pumpTurns(5, 3);
        ASSERT_FALSE(health.isNull()) << "the panel was built again";
        // Together with the check above this excludes a second panel being put in the old one's
        // place while the old one lives on.
        EXPECT_EQ(hub->panels().value(0), health.data());
        EXPECT_TRUE(health->isExpanded());
        EXPECT_EQ(health->shownModuleIds().size(), 5);
        EXPECT_EQ(bar, hub->scrollArea()->verticalScrollBar());
        EXPECT_EQ(bar->value(), 150);
    }
    // What a new list changes shows at once.
    const auto hub = page(features, 390);
    // No events are pumped between the new inputs and the checks, so the page must update its
    // panels, pins and strip within setInputs itself.
    withInputs(booksOff)(hub.get());
    EXPECT_EQ(hub->panels().value(1)->shownModuleIds(), QStringList{u"goals"_s});
    EXPECT_EQ(hub->pinnedAccess(), nullptr);
    withInputs(goalsPinned)(hub.get());
    ASSERT_NE(hub->pinnedAccess(), nullptr);
    EXPECT_EQ(hub->pinnedAccess()->tileIds(), QStringList{u"goals"_s});
    // goalsPinned was copied from the full list, so books is back and growth counts 2. Pinning
    // goals doesn't count it twice.
    EXPECT_EQ(hub->overviewStrip()->chipTexts(), (QStringList{u"سلامت ۵"_s, u"رشد ۲"_s, u"شخصی ۱"_s}));
    withInputs({})(hub.get());
    EXPECT_TRUE(hub->panels().isEmpty());
    EXPECT_NE(hub->emptyState(), nullptr);
    EXPECT_EQ(hub->overviewStrip(), nullptr);
}

TEST_F(LifeOsPageTest, TheSettingsShortcutRunsTheSettingsOpener)
{
    for (const int width : {390, 1100}) {
        const auto hub = page({}, width);
        // The shortcut sits in the app bar on a compact page and in the desktop actions otherwise,
        // so the search starts from whichever one the page has.
        QWidget *root = hub->appBar() ? static_cast<QWidget *>(hub->appBar()) : hub->desktopActions();
        ASSERT_NE(root, nullptr);
        auto *shortcut = root->findChild<QAbstractButton *>(u"appSettingsShortcut"_s);
        ASSERT_NE(shortcut, nullptr) << width;
        opened.clear();
        testing::clickWidget(shortcut);
        EXPECT_EQ(opened, QStringList{u"settings"_s}) << width;
    }
}

TEST(PinnedLifeAccess, ColumnsFollowTheWidthItIsGiven)
{
    struct Case {
        bool desktop;
        double width;
        int columns;
    };
    // The desktop flag matters only from 980 up: there a desktop gets 4 columns, while 1200
    // without the flag stays at 3. Below that the width alone decides, with 3 columns from 640 and
    // 2 under it.
    const Case cases[] = {{true, 980, 4},  {true, 979, 3},  {false, 1200, 3}, {true, 640, 3},
                          {false, 640, 3}, {false, 639, 2}, {true, 300, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(PinnedLifeAccess::columnsFor(c.desktop, c.width), c.columns) << c.width;
}

} // namespace
} // namespace vevuvi
