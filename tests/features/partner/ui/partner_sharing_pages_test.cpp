// The partner pages' readings of the shared items, the received page over a scripted feed and
// the scrolled pages' room below the feedback pill.
#include "features/partner/ui/pages/partner_bulk_selection_sheet.h"
#include "features/partner/ui/pages/partner_dashboard_view.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "features/partner/ui/pages/partner_ui_common.h"

#include "core/design_system/typography/app_text.h"
#include "core/shared/broadcast.h"
#include "core/shared/value.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/pill_window.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The label is read from item.featureId because feature has already been moved from. Any id other
// than "tasks", a blank one included, gets the habits label, so tests that care about blanks must
// look at featureId. Every item carries the same updatedAt, which means its position in a list is
// the only thing that sets it apart in time.
PartnerShareItem receivedItem(QString feature, QString id, ValueMap projection = {})
{
    PartnerShareItem item;
    item.featureId = std::move(feature);
    item.featureLabel = item.featureId == u"tasks" ? u"کارها"_s : u"عادت‌ها"_s;
    item.recordId = std::move(id);
    item.projection = std::move(projection);
    item.updatedAt = DateTime::utc(2025, 6, 15, 6, 0);
    return item;
}

TEST(PartnerItemReadingTest, ProgressComesFromTheFirstKeyThatGivesAWholeNumber)
{
    // An empty progress stands for an item with no usable number, which is a different answer from
    // 0.
    struct Case {
        const char *name;
        ValueMap projection;
        std::optional<int> progress;
    };
    // A key whose value is no whole number does not end the search: the texts "half" and "12.5"
    // are both skipped and the 30 under percentage wins. A real number is rounded instead, and
    // 12.5 giving 13 tells rounding away from zero apart from rounding to even, which would give
    // 12. Whole-number text such as "70" is accepted, and 130 comes back unclamped.
    const Case cases[] = {
        {"rounded", ValueMap{{Value(u"progress"_s), Value(45.6)}}, 46},
        {"half away from zero", ValueMap{{Value(u"progress"_s), Value(12.5)}}, 13},
        {"word passed over", ValueMap{{Value(u"progress"_s), Value(u"half"_s)}, {Value(u"percentage"_s), Value(30)}},
         30},
        {"decimal text passed over",
         ValueMap{{Value(u"progress"_s), Value(u"12.5"_s)}, {Value(u"percentage"_s), Value(30)}}, 30},
        {"whole text", ValueMap{{Value(u"completionPercent"_s), Value(u"70"_s)}}, 70},
        {"over a hundred kept", ValueMap{{Value(u"progress"_s), Value(130)}}, 130},
        {"none", ValueMap{{Value(u"title"_s), Value(u"x"_s)}}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(partner_ui::itemProgress(receivedItem(u"tasks"_s, u"r"_s, c.projection)), c.progress) << c.name;
}

TEST(PartnerItemReadingTest, StatusLabelsIgnoreCaseAndUnknownStatusesGiveNone)
{
    // Several stored spellings share one label: DONE and completed read the same, as do
    // in_progress and Active. An unknown status such as "later" gives nullopt rather than its raw
    // text, so callers need to handle an item with no label.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"DONE"_s, u"انجام شده"_s},      {u"completed"_s, u"انجام شده"_s}, {u"in_progress"_s, u"در حال انجام"_s},
        {u"Active"_s, u"در حال انجام"_s}, {u"canceled"_s, u"لغوشده"_s},     {u"later"_s, std::nullopt},
    };
    for (const auto &[status, label] : cases)
        EXPECT_EQ(partner_ui::itemStatusLabel(
                      receivedItem(u"tasks"_s, u"r"_s, ValueMap{{Value(u"status"_s), Value(status)}})),
                  label)
            << status.toStdString();
    // Text made only of spaces counts as blank. The name then falls back to a fixed word, while
    // initialOf returns the fallback its caller passed in.
    EXPECT_EQ(partner_ui::partnerName(u"   "_s), u"همراهت"_s);
    EXPECT_EQ(partner_ui::initialOf(u"  "_s, u"ه"_s), u"ه"_s);
    EXPECT_EQ(partner_ui::digits(130), u"۱۳۰"_s);
}

TEST(PartnerReceivedGroupsTest, GroupsKeepFirstSeenOrderAndDropBlankOrFilteredFeatures)
{
    // The second tasks item comes after habits and the blank feature, so t2 must join the group t1
    // opened instead of starting a new one. Four items therefore end as two groups: t1 with t2,
    // then h1.
    const QList<PartnerShareItem> feed{receivedItem(u"tasks"_s, u"t1"_s), receivedItem(u"habits"_s, u"h1"_s),
                                       receivedItem(u" "_s, u"b1"_s), receivedItem(u"tasks"_s, u"t2"_s)};
    const auto all = PartnerReceivedSharingPage::groupsOf(feed, std::nullopt);
    ASSERT_EQ(all.size(), 2);
    ASSERT_EQ(all[0].size(), 2);
    EXPECT_EQ(all[0][0].recordId, u"t1"_s);
    EXPECT_EQ(all[0][1].recordId, u"t2"_s);
    EXPECT_EQ(all[1][0].recordId, u"h1"_s);
    // A filter that matches nothing gives no groups at all, not one empty group. The received
    // page's empty card rests on this.
    EXPECT_TRUE(PartnerReceivedSharingPage::groupsOf({receivedItem(u"habits"_s, u"h1"_s)}, u"tasks"_s).isEmpty());
}

TEST(PartnerLayoutsTest, ColumnsFollowTheBreakpoints)
{
    // 1023 and 1024 pin the lower breakpoint as inclusive: one column up to 1023 and two from
    // 1024. Three columns are already there at exactly 1440.
    const std::tuple<double, int, int> cases[] = {{900, 1, 1},  {1023, 1, 1}, {1024, 2, 2},
                                                  {1200, 2, 2}, {1440, 3, 3}, {1500, 3, 3}};
    for (const auto &[width, dashboard, received] : cases) {
        EXPECT_EQ(PartnerDashboardView::columnsFor(width), dashboard) << width;
        EXPECT_EQ(PartnerReceivedSharingPage::columnsFor(width), received) << width;
    }
}

TEST(PartnerSharingDecisionTest, TickAndUntickFollowTheMode)
{
    using D = PartnerShareDecision;
    // In mode all, an item is already shared by its feature, so a tick only needs to inherit. In
    // mode selected nothing is shared by default, so a tick must say shared outright. An untick is
    // private_ in both modes.
    EXPECT_EQ(PartnerFeatureSharingPage::decisionFor(true, PartnerShareMode::all), D::inherit);
    EXPECT_EQ(PartnerFeatureSharingPage::decisionFor(false, PartnerShareMode::all), D::private_);
    EXPECT_EQ(PartnerFeatureSharingPage::decisionFor(true, PartnerShareMode::selected), D::shared);
    EXPECT_EQ(PartnerFeatureSharingPage::decisionFor(false, PartnerShareMode::selected), D::private_);
}

TEST(PartnerBulkSheetTest, TheMapListsTickedIdsInTickOrderWithTheModesDecision)
{
    PartnerSharePolicy policy;
    policy.feature = PartnerShareFeature{u"tasks"_s, u"کارها"_s, true, false};
    policy.mode = PartnerShareMode::all;
    // The sheet lists a, b, c, but the ticks below come in the order c, a, b, so a result in list
    // order would fail the checks.
    PartnerBulkSelectionSheet sheet(
        policy, {receivedItem(u"tasks"_s, u"a"_s), receivedItem(u"tasks"_s, u"b"_s), receivedItem(u"tasks"_s, u"c"_s)});
    sheet.setTicked(u"c"_s, true);
    sheet.setTicked(u"a"_s, true);
    sheet.setTicked(u"b"_s, true);
    // Unticking removes b from the result altogether; it is not returned with some other decision.
    // What remains is c, then a.
    sheet.setTicked(u"b"_s, false);
    const auto shown = sheet.resultFor(true);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], std::pair(u"c"_s, PartnerShareDecision::inherit));
    EXPECT_EQ(shown[1], std::pair(u"a"_s, PartnerShareDecision::inherit));
    // The argument picks the decision for the ticked ids: true gives what the mode uses for a
    // tick, here inherit, and false gives private_.
    EXPECT_EQ(sheet.resultFor(false)[0].second, PartnerShareDecision::private_);
}

// Answers every call at once from its public fields, which a test fills before it builds a page.
// getFeed ignores its arguments, so a page that filters by feature still receives the whole feed
// and has to drop the other features itself.
class FeedOnlyRepository final : public PartnerSharingRepository {
public:
    QList<PartnerShareItem> feed;
    PartnerSharingOverview overview;
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return overview; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return QList<PartnerShareItem>{}; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        // The caller gets a list of its own and feed stays intact, so several pages can load from
        // the same repository.
        QList<PartnerShareItem> copy = feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }
};

// An invalidation source that stays silent unless a test sends through stream. The error callback
// is dropped, so a listener can't be told of a failure here.
class ReceivedInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

TEST(PartnerReceivedPageTest, ATasksFilterOverHabitsShowsTheEmptyCardAndTheTitlesUseTheFallbackName)
{
    auto repository = std::make_shared<FeedOnlyRepository>();
    // The feed holds habits only while the page is filtered to tasks, so the load succeeds and yet
    // nothing is left to show.
    repository->feed = {receivedItem(u"habits"_s, u"h1"_s)};
    auto timers = std::make_shared<testing::FakeTimerSource>();
    PartnerReceivedSharingPage page(repository, std::make_shared<ReceivedInvalidations>(), timers, nullptr, u"  "_s,
                                    u"tasks"_s);
    EXPECT_EQ(page.title(), u"کارهای همراهت"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return page.cubit()->state().status == PartnerSharingStatus::ready; }));
    // The cubit's ready state comes before the check on the widgets, so a few more events are run
    // to let the page rebuild from that state.
    testing::waitForEvents(5);
    EXPECT_NE(page.findChild<QWidget *>(u"partner-received-empty"_s), nullptr);
    EXPECT_EQ(page.findChild<QWidget *>(u"partner-feature-group"_s), nullptr);

    // The same feed without a filter must show a group, which proves that the empty card above
    // came from the filter and not from a failed load. A missing name and a name of spaces both
    // lead to the fallback in the title.
    PartnerReceivedSharingPage all(repository, std::make_shared<ReceivedInvalidations>(), timers, nullptr, std::nullopt,
                                   std::nullopt);
    EXPECT_EQ(all.title(), u"از همراهت"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return all.cubit()->state().status == PartnerSharingStatus::ready; }));
    testing::waitForEvents(5);
    EXPECT_NE(all.findChild<QWidget *>(u"partner-feature-group"_s), nullptr);
}

TEST(PartnerSharingPageTest, PausedCardsSayStoppedAndLockTheirSwitches_BlankFeaturesAreLeftOut)
{
    auto repository = std::make_shared<FeedOnlyRepository>();
    // supportsAll is the one policy setting that differs between the cards; it decides whether a
    // card offers the switch for sharing the whole feature.
    const auto policy = [](QString id, bool supportsAll) {
        return PartnerSharePolicy{PartnerShareFeature{id, u"بخش "_s + id, supportsAll, false},
                                  PartnerShareMode::selected, false, PartnerShareDetailLevel::standard};
    };
    // The leading true is the overview's paused state, which the subtitles and the locked switches
    // below depend on. The middle policy has an id of two spaces and must not get a card.
    repository->overview = {true, {policy(u"tasks"_s, true), policy(u"  "_s, true), policy(u"notes"_s, false)}};
    auto timers = std::make_shared<testing::FakeTimerSource>();
    PartnerSharingPage page(repository, std::make_shared<ReceivedInvalidations>(), timers);
    page.resize(1100, 900);
    page.show();
    // An overview that is still absent means the load has not ended, so the cards can only be
    // looked up after it has a value.
    ASSERT_TRUE(testing::pumpUntil([&] { return page.cubit()->state().overview.has_value(); }));
    testing::waitForEvents(5);
    // The page was resized to 1100 wide, enough for two columns.
    EXPECT_TRUE(page.twoColumns());
    EXPECT_NE(page.findChild<QWidget *>(u"partner-policy-card-tasks"_s), nullptr);
    EXPECT_NE(page.findChild<QWidget *>(u"partner-policy-card-notes"_s), nullptr);
    // Card names end in the raw feature id, so a card for the blank feature would be found under
    // these two spaces.
    EXPECT_EQ(page.findChild<QWidget *>(u"partner-policy-card-  "_s), nullptr);
    for (AppText *subtitle : page.findChildren<AppText *>(u"partner-policy-subtitle"_s))
        EXPECT_EQ(subtitle->text(), u"نمایش‌ها موقتاً متوقف شده‌اند"_s);
    struct Switch {
        const char16_t *key;
        bool present;
    };
    // Tasks supports sharing everything and has both switches. Notes does not, so its second
    // switch is absent rather than merely disabled.
    for (const Switch &s :
         {Switch{u"partner-share-enabled-tasks", true}, Switch{u"partner-share-whole-tasks", true},
          Switch{u"partner-share-enabled-notes", true}, Switch{u"partner-share-whole-notes", false}}) {
        QWidget *control = page.findChild<QWidget *>(QString::fromUtf16(s.key));
        // EXPECT_EQ lets the test go on after a mismatch, so the pointer is checked again before
        // isEnabled() is called on it.
        EXPECT_EQ(control != nullptr, s.present) << QString::fromUtf16(s.key).toStdString();
        if (control)
            EXPECT_FALSE(control->isEnabled()) << QString::fromUtf16(s.key).toStdString();
    }
}

// Many features, many items of one's own and a long feed from the partner.
class ManyItemsRepository final : public PartnerSharingRepository {
public:
    // Builds twelve features, forty own items and forty feed items, so that each page is taller
    // than the 900 pixel window. The feed alternates, with p0 in habits, p1 in tasks and so on,
    // which gives two groups of twenty.
    ManyItemsRepository()
    {
        for (const QString &id : {u"tasks"_s, u"habits"_s, u"goals"_s, u"notes"_s, u"calendar"_s, u"wellness"_s,
                                  u"focus"_s, u"sleep"_s, u"books"_s, u"travel"_s, u"fitness"_s, u"water"_s})
            overview.policies.append({PartnerShareFeature{id, u"بخش "_s + id, true, false}, PartnerShareMode::selected,
                                      false, PartnerShareDetailLevel::standard});
        for (int i = 0; i < 40; ++i) {
            items.append(receivedItem(u"tasks"_s, u"own%1"_s.arg(i), ValueMap{{Value(u"title"_s), Value(u"کار"_s)}}));
            feed.append(receivedItem(i % 2 ? u"tasks"_s : u"habits"_s, u"p%1"_s.arg(i),
                                     ValueMap{{Value(u"title"_s), Value(u"مورد همراه"_s)}}));
        }
    }
    QCoro::Task<PartnerSharingOverview> getOverview() override
    {
        PartnerSharingOverview copy = overview;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override
    {
        QList<PartnerShareItem> copy = items;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        QList<PartnerShareItem> copy = feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

    PartnerSharingOverview overview;
    QList<PartnerShareItem> items;
    QList<PartnerShareItem> feed;
};

// Gives an empty avatar bundle at once, so the dashboard's load doesn't wait for pictures.
class PillAvatars final : public PartnerAvatarSource {
public:
    QCoro::Task<PartnerAvatarBundle> load() override { co_return PartnerAvatarBundle{}; }
};

TEST(PartnerPagesPillTest, AtTheEndOfEachScrolledPageTheLastRowEndsAboveThePill)
{
    auto repository = std::make_shared<ManyItemsRepository>();
    auto invalidations = std::make_shared<ReceivedInvalidations>();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10, 0));
    // Pages are built through a function, so each is created only when its own turn comes, and the
    // scroll area is looked up after the page has been shown and events have run.
    struct Case {
        const char *name;
        // The page, shown in the window, and its scroll area once loaded.
        std::function<QWidget *()> build;
        std::function<QScrollArea *(QWidget *)> scroll;
    };
    const auto firstScroll = [](QWidget *page) { return page->findChild<QScrollArea *>(); };
    // Declared outside the cases because the build function fills it and the end of the test must
    // still reach it to close it.
    std::shared_ptr<PartnerDashboardCubit> dashboard;
    const QList<Case> cases{
        {"dashboard",
         [&]() -> QWidget * {
             dashboard = std::make_shared<PartnerDashboardCubit>(std::make_shared<PillAvatars>(), invalidations,
                                                                 std::make_shared<NoPartnerSharedLifeRepository>(),
                                                                 repository, timers, clock);
             // The cubit finishes loading before the view is created, so the view starts with its
             // data.
             testing::waitFor(dashboard->load());
             return new PartnerDashboardView(PartnerSpace{.id = u"s"_s}, {}, dashboard, clock, timers);
         },
         [](QWidget *page) { return static_cast<PartnerDashboardView *>(page)->scrollArea(); }},
        {"sharing", [&]() -> QWidget * { return new PartnerSharingPage(repository, invalidations, timers); },
         firstScroll},
        {"feature",
         [&]() -> QWidget * {
             // The feature page works on the settings page's cubit. Making the settings page its
             // child keeps that cubit's page alive as long as the feature page and deletes the two
             // together. It is hidden explicitly because a child would otherwise appear when its
             // parent is shown.
             auto *settings = new PartnerSharingPage(repository, invalidations, timers);
             auto *feature = new PartnerFeatureSharingPage(u"tasks"_s, settings->cubit());
             settings->setParent(feature);
             settings->hide();
             // The overview has to be in before the feature is opened, since the feature's policy
             // is part of it.
             testing::pumpUntil([&] { return settings->cubit()->state().overview.has_value(); });
             testing::waitFor(settings->cubit()->openFeature(u"tasks"_s));
             return feature;
         },
         [](QWidget *page) { return page->findChild<QScrollArea *>(u"partner-feature-scroll"_s); }},
        {"received",
         [&]() -> QWidget * {
             return new PartnerReceivedSharingPage(repository, invalidations, timers, clock, u"سارا"_s, std::nullopt);
         },
         firstScroll},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so neither the scroll position nor the pill carries over
        // from the page before.
        testing::PillWindow shown(1400, 900);
        QWidget *page = c.build();
        shown.host->setContent(page);
        testing::waitForEvents(10);
        QScrollArea *scroll = c.scroll(page);
        ASSERT_TRUE(scroll);
        // A page that fits the window has no end to scroll to and would pass without testing
        // anything. The pill must be visible for the same reason.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // The first reading is discarded. Events then run so that the layout can settle at the end
        // of the page, and only the second reading counts. Zero or less means that the last row
        // does not reach under the pill.
        shown.contentOverlapAtEnd(scroll);
        testing::waitForEvents(5);
        EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
    }
    // The pointer is set only once the dashboard case has been built. By this point the loop's
    // windows are gone, so no shown view is still using the cubit when it closes.
    if (dashboard)
        dashboard->close();
}

} // namespace
} // namespace vevuvi
