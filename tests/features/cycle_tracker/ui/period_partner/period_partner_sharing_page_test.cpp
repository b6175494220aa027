// The owner's sharing page over scripted sharing services: the level's permissions, which main
// card a space shows, and the older shares listed for ending (a former space's share among them).
#include "features/cycle_tracker/ui/period_partner/period_partner_sharing_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/test_page_stack.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Answers `listConnections` with whatever the test put in `connections`, and notes in `enabled`
// the permissions of each activation. The other calls complete with empty values, so a test can't
// learn from this class that they were made.
class SharingPageRepository final : public PeriodPartnerRepository {
public:
    QList<PeriodPartnerConnection> connections;
    QList<PeriodPartnerPermissions> enabled;

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        QList<PeriodPartnerConnection> copy = connections;
        co_return copy;
    }
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString) override { co_return PeriodPartnerSnapshot{}; }
    QCoro::Task<void> revokeConnection(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString) override { co_return PeriodPartnerConnection{}; }
    QCoro::Task<void> revokeInvite(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString, PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) override
    {
        // `connections` stays as it was, so listing again after an activation still returns the
        // shares the test set.
        enabled << permissions;
        co_return PeriodPartnerConnection{.id = u"new"_s, .partnerSpaceLinked = true};
    }
};

// An empty `space` means the user has no partner space, which is also the state a test starts
// from.
class SharingPageSpace final : public PartnerRepository {
public:
    std::optional<PartnerSpace> space;
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> copy = space;
        co_return copy;
    }
};

// Reports no stored invite for any user, so no invite takes part in what the page shows.
class SharingPageInvites final : public PeriodPartnerInviteStore {
public:
    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> clear(QString) override { co_return; }
};

// Lets pending work run, then carries out `deleteLater()` at once. Without the second step,
// widgets already replaced would still be found by `findChildren` and would spoil the counts in
// these tests.
void settleSharingPage()
{
    testing::pumpTurns();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The linked flag follows from the id: with `std::nullopt` the share is unlinked, with any id it
// counts as linked to that space.
PeriodPartnerConnection ownerShare(const QString &id, std::optional<QString> spaceId)
{
    return {.id = id,
            .role = PeriodPartnerRole::owner,
            .partnerSpaceId = spaceId,
            .partnerSpaceLinked = spaceId.has_value()};
}

TEST(PeriodPartnerSharingPageTest, EachLevelSendsItsPermissions)
{
    using Level = PeriodSharingLevel;
    const PeriodPartnerPermissions timing{
        .shareCyclePhase = true, .sharePredictedPeriod = true, .shareGeneralCalendar = true};
    // The three switches matter only at `selectedDetails`. The first row has all of them on and
    // still sends the phase alone, and the second sends plain timing. At `selectedDetails` with
    // everything off the result equals timing; with mood and pain on, the last three values become
    // true, false, true.
    const struct {
        Level level;
        bool mood, symptoms, pain;
        PeriodPartnerPermissions sent;
    } rows[] = {
        {Level::statusOnly, true, true, true, {.shareCyclePhase = true}},
        {Level::timing, true, false, true, timing},
        {Level::selectedDetails, false, false, false, timing},
        {Level::selectedDetails, true, false, true, {true, true, true, true, false, true}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PeriodPartnerSharingPage::selectedPermissions(row.level, row.mood, row.symptoms, row.pain), row.sent)
            << int(row.level);
}

TEST(PeriodPartnerSharingPageTest, OlderSharesAreTheUnlinkedAndThoseOfAFormerSpace)
{
    // Seen from space `s2`, the share without a space and the one of `s1` are older shares, and
    // the one of `s2` is left out. The result keeps the order of the input.
    const QList<PeriodPartnerConnection> owners{ownerShare(u"legacy"_s, std::nullopt),
                                                ownerShare(u"current"_s, u"s2"_s), ownerShare(u"former"_s, u"s1"_s)};
    QStringList ids;
    for (const PeriodPartnerConnection &share : PeriodPartnerSharingPage::legacyShares(owners, u"s2"_s))
        ids << share.id;
    EXPECT_EQ(ids, (QStringList{u"legacy"_s, u"former"_s}));
    // Without a current space no share can belong to it, so all three are listed.
    EXPECT_EQ(PeriodPartnerSharingPage::legacyShares(owners, std::nullopt).size(), 3);
}

// The fixture keeps its own pointers to the fakes it gives the page, so a test can set what the
// page will load and afterwards read what the page sent.
class PeriodPartnerSharingPageBodyTest : public ::testing::Test {
protected:
    std::shared_ptr<SharingPageRepository> sharing = std::make_shared<SharingPageRepository>();
    std::shared_ptr<SharingPageSpace> space = std::make_shared<SharingPageSpace>();

    // The page loads while this settles, so `space` and `sharing->connections` have to be filled
    // before the call; later changes do not reach what was already loaded.
    std::unique_ptr<PeriodPartnerSharingPage> open()
    {
        auto page = std::make_unique<PeriodPartnerSharingPage>(
            u"u1"_s,
            PeriodPartnerPageServices{sharing, space, std::make_shared<SharingPageInvites>(),
                                      std::make_shared<testing::FakeClockService>()},
            [] {});
        page->resize(390, 900);
        settleSharingPage();
        return page;
    }

    // Counts at any depth by object name, and includes hidden widgets.
    static int named(const QWidget *root, const QString &name)
    {
        return int(root->findChildren<QWidget *>(name).size());
    }
};

TEST_F(PeriodPartnerSharingPageBodyTest, TheMainCardFollowsTheSpaceAndItsShare)
{
    // Each row expects one main card. No space gives the no-companion card even though an old
    // share exists, and a paused space gives the paused card although its share is linked. A share
    // of `s1` does not count for `s2`, so that row offers activation and lists the share for
    // ending; only a share of `s2` itself gives the linked card.
    const struct {
        std::optional<PartnerSpace> space;
        QList<PeriodPartnerConnection> connections;
        QString card;
        int legacy;
    } rows[] = {
        {std::nullopt, {ownerShare(u"old"_s, std::nullopt)}, u"period-sharing-no-companion"_s, 1},
        {PartnerSpace{.id = u"s2"_s, .status = PartnerSpaceStatus::paused},
         {ownerShare(u"c"_s, u"s2"_s)},
         u"period-sharing-paused"_s,
         0},
        {PartnerSpace{.id = u"s2"_s}, {ownerShare(u"former"_s, u"s1"_s)}, u"period-sharing-activation"_s, 1},
        {PartnerSpace{.id = u"s2"_s}, {ownerShare(u"c"_s, u"s2"_s)}, u"period-sharing-linked"_s, 0},
    };
    for (const auto &row : rows) {
        space->space = row.space;
        sharing->connections = row.connections;
        // A new page for each row, since the fakes are read when it opens.
        const auto page = open();
        EXPECT_EQ(named(page.get(), row.card), 1) << row.card.toStdString();
        EXPECT_EQ(named(page.get(), u"period-sharing-legacy-end"_s), row.legacy) << row.card.toStdString();
    }
}

TEST_F(PeriodPartnerSharingPageBodyTest, ActivatingUntouchedSendsThePhaseAlone)
{
    space->space = PartnerSpace{.id = u"s2"_s};
    const auto page = open();
    const QList<QWidget *> buttons = page->findChildren<QWidget *>(u"period-sharing-activate"_s);
    // Stops the test here if the button is missing, because `first()` needs a list that is not
    // empty.
    ASSERT_EQ(buttons.size(), 1);
    qobject_cast<QAbstractButton *>(buttons.first())->click();
    settleSharingPage();
    // No level was chosen before the click, so this is what the page's initial choice sends: the
    // same set as `statusOnly`.
    EXPECT_EQ(sharing->enabled, (QList<PeriodPartnerPermissions>{{.shareCyclePhase = true}}));

    page->chooseLevel(PeriodSharingLevel::selectedDetails);
    // Choosing this level brings up three switches, as many as the detail flags that
    // `selectedPermissions` takes.
    EXPECT_EQ(page->findChildren<QWidget *>(u"period-sharing-switch"_s).size(), 3);
}

TEST_F(PeriodPartnerSharingPageBodyTest, AChosenLevelGlidesIntoItsHighlight_AtOnceWhereMotionIsReduced)
{
    space->space = PartnerSpace{.id = u"s2"_s};
    for (const bool reduced : {false, true}) {
        // The policy is static and outlives the page, so it is set before each page opens and put
        // back after the loop for the tests that follow.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        const auto page = open();
        page->show();
        settleSharingPage();
        page->chooseLevel(PeriodSharingLevel::timing);
        // Only deferred deletes run here, not the full settling: a tile waiting for deletion would
        // be counted among the three below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<AppCard *> tiles = page->findChildren<AppCard *>(u"period-sharing-level"_s);
        ASSERT_EQ(tiles.size(), 3);
        const QColor primary = AppTheme::of(page.get()).colorScheme.primary;
        // Counts only glides that are running, because a finished animation object may still be a
        // child of the tile.
        const auto glides = [](const AppCard *tile) {
            int running = 0;
            for (const QVariantAnimation *glide :
                 tile->findChildren<QVariantAnimation *>(u"period-sharing-level-glide"_s))
                running += glide->state() == QAbstractAnimation::Running ? 1 : 0;
            return running;
        };
        // The tiles in level order: the one left, the one chosen, one untouched.
        EXPECT_EQ(glides(tiles[0]), reduced ? 0 : 1) << reduced;
        EXPECT_EQ(glides(tiles[1]), reduced ? 0 : 1) << reduced;
        EXPECT_EQ(glides(tiles[2]), 0) << reduced;
        // 95 ms is part of the way through the glide. With motion the chosen tile is not yet at
        // the primary colour; with reduced motion it has been there from the start. The tile left
        // behind has already moved off primary in both runs.
        testing::advanceAnimations(std::chrono::milliseconds(95));
        EXPECT_EQ(tiles[1]->effectiveBorder() == primary, reduced) << "half way only where not reduced";
        EXPECT_EQ(tiles[0]->effectiveBorder() == primary, false) << reduced;
        // 295 ms in total is past the end of the glide, so both runs must now look the same: the
        // chosen tile in primary, the one left behind equal to the one never touched.
        testing::advanceAnimations(std::chrono::milliseconds(200));
        EXPECT_EQ(glides(tiles[0]) + glides(tiles[1]), 0) << reduced;
        EXPECT_EQ(tiles[1]->effectiveBorder(), primary) << reduced;
        EXPECT_EQ(tiles[0]->effectiveBorder(), tiles[2]->effectiveBorder()) << "back to plain";
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST_F(PeriodPartnerSharingPageBodyTest, PushedOverTheNavigator_OnlyForASignedInUser)
{
    auto window = std::make_unique<QWidget>();
    window->resize(800, 900);
    // The window is the parent and owns the stack.
    auto *stack = new testing::TestPageStack(window.get());
    stack->setRoot(new QWidget);
    window->show();
    const PeriodPartnerPageServices services{sharing, space, std::make_shared<SharingPageInvites>(),
                                             std::make_shared<testing::FakeClockService>()};
    // An id of spaces alone counts as not signed in: nothing is pushed and the depth stays at 1,
    // the root page.
    QCoro::Task<> none = pushPeriodPartnerSharingPage(stack->container(), u"  "_s, services, {});
    EXPECT_EQ(stack->depth(), 1);
    QCoro::Task<> pushed = pushPeriodPartnerSharingPage(stack->container(), u"u1"_s, services, {});
    // The transition is finished first, so that `topPage()` is read from a stack at rest.
    stack->finishTransitions();
    settleSharingPage();
    EXPECT_NE(qobject_cast<PeriodPartnerSharingPage *>(stack->topPage()), nullptr);
    // The page is taken off and its deferred deletion carried out while the window and the
    // services are still alive.
    stack->pop();
    stack->finishTransitions();
    settleSharingPage();
}

} // namespace
} // namespace vevuvi
