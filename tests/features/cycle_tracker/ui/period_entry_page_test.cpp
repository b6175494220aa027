// The cycle entry page: the stored role picks the owner's screens, the partner's page or the
// choice; a choice being saved shows the loading page; failures show the choice with its error
// line; "نوع استفاده" goes back to the choice and forgets the role.
#include "features/cycle_tracker/ui/period_entry_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/shared/shared_future.h"
#include "features/partner/period_pages/least_period_partner_page.h"
#include "support/event_pump.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using EntryFace = PeriodEntryPage::Face;

// Roles kept in memory; each call can fail, and writes can wait until the test lets them go.
class MemoryRoleStore final : public PeriodExperiencePreferenceStore {
public:
    // Being a coroutine, it hands its exception to whoever awaits the task and not to the caller
    // of read(), so failRead exercises the page's awaiting path. The id comes by value and lives
    // in the coroutine frame.
    QCoro::Task<std::optional<PeriodExperienceRole>> read(QString userId) override
    {
        // Counted before the failure check, so a read that throws is counted as well.
        ++reads;
        if (failRead)
            throw std::runtime_error("read");
        const auto found = roles.find(userId);
        // find() keeps a lookup from inserting an entry: an unknown user gives nullopt and the map
        // stays as it was, which the count() checks on roles depend on.
        co_return found == roles.end() ? std::nullopt : std::optional<PeriodExperienceRole>(found->second);
    }
    // The order is gate, then failure, then storing: a held write leaves the map untouched until
    // the gate opens, and a failed one never changes it.
    QCoro::Task<void> write(QString userId, PeriodExperienceRole role) override
    {
        if (holdWrite) {
            // The copy sits in the coroutine frame, so the wait uses its own handle and not the
            // member.
            const SharedFuture<void> wait = writeGate;
            co_await wait;
        }
        if (failWrite)
            throw std::runtime_error("write");
        roles.insert_or_assign(userId, role);
    }
    // The throw comes before the erase, so a failed clear leaves the old role readable. Erasing an
    // id that isn't stored does nothing.
    QCoro::Task<void> clear(QString userId) override
    {
        if (failClear)
            throw std::runtime_error("clear");
        roles.erase(userId);
        co_return;
    }

    std::map<QString, PeriodExperienceRole> roles;
    bool failRead = false;
    bool failWrite = false;
    bool failClear = false;
    bool holdWrite = false;
    SharedFuture<void> writeGate;
    int reads = 0;
};

class PeriodEntryPageTest : public ::testing::Test {
protected:
    // Opens the gate for a write that may still be suspended and turns the event loop so it can
    // finish while the store and the other members exist; the body of a destructor runs before its
    // members go. Tests that opened the gate themselves complete it a second time here.
    ~PeriodEntryPageTest() override
    {
        store->writeGate.complete();
        testing::pumpTurns(5, 5);
    }

    // Pages made from one fixture share the same store and partner pages, which is how a reopened
    // page sees what an earlier one saved. The builder captures the fixture, so a page must not
    // outlive it; the tests keep their pages in locals, which die first.
    PeriodEntryPageInputs inputsFor(const QString &userId)
    {
        PeriodEntryPageInputs inputs;
        inputs.userId = userId;
        inputs.preferences = store;
        inputs.partnerPages = partners;
        inputs.ownerBuilder = [this](std::function<void()> change) -> QWidget * {
            ++ownerBuilds;
            // A later build overwrites this, so changeExperience belongs to the page that built
            // its owner screens last.
            changeExperience = std::move(change);
            return new QLabel(u"owner"_s);
        };
        return inputs;
    }
    std::unique_ptr<PeriodEntryPage> openPage(const QString &userId = u"u1"_s)
    {
        auto page = std::make_unique<PeriodEntryPage>(inputsFor(userId));
        page->resize(800, 700);
        return page;
    }
    // Waits for the face itself and not a fixed number of turns, giving up after the limit with
    // false. Callers wrap it in ASSERT_TRUE so that a page that never arrives stops the test
    // before current() is used.
    static bool settledOn(PeriodEntryPage &page, EntryFace face)
    {
        return testing::pumpUntil([&] { return page.face() == face; }, 2000);
    }
    // Searches the current screen alone, so it gives null when another face is up. The tests
    // dereference the result directly and therefore settle on the choice first.
    static AppCard *card(PeriodEntryPage &page, const QString &name)
    {
        return page.current() ? page.current()->findChild<AppCard *>(name) : nullptr;
    }
    static bool showsError(PeriodEntryPage &page)
    {
        return page.current() && page.current()->findChild<QWidget *>(u"period-role-error"_s) != nullptr;
    }

    std::shared_ptr<MemoryRoleStore> store = std::make_shared<MemoryRoleStore>();
    std::shared_ptr<LeastPeriodPartnerPages> partners = std::make_shared<LeastPeriodPartnerPages>();
    // Counts over all pages of one test, not per page.
    int ownerBuilds = 0;
    std::function<void()> changeExperience;
};

// One row of the table below: what the store holds before the page opens (nullopt stores no entry)
// and the face that must follow.
struct StoredRoleCase {
    const char *name;
    std::optional<PeriodExperienceRole> stored;
    EntryFace face;
};

class PeriodEntryStoredRoleTest : public PeriodEntryPageTest, public ::testing::WithParamInterface<StoredRoleCase> {};

TEST_P(PeriodEntryStoredRoleTest, TheFirstFrameLoads_ThenTheStoredRolePicksThePage)
{
    if (GetParam().stored)
        store->roles[u"u1"_s] = *GetParam().stored;
    auto page = openPage();
    // Checked before any event turn. The store answers without suspending, yet the page must still
    // start on its loading face.
    EXPECT_EQ(page->face(), EntryFace::loading);
    ASSERT_TRUE(settledOn(*page, GetParam().face));
    // The owner screens may be built for the owner row alone; building them for the other rows
    // would show up as a count of 1.
    EXPECT_EQ(ownerBuilds, GetParam().face == EntryFace::owner ? 1 : 0);
    // Compares two booleans, so it checks both directions: the partner row needs the partner page,
    // and the other rows must not have it.
    EXPECT_EQ(page->current()->objectName() == u"PeriodPartnerPage"_s, GetParam().face == EntryFace::partner);
}

// The lambda turns each row's name into the test's suffix, as in Roles/...nothing, so the names
// must be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Roles, PeriodEntryStoredRoleTest,
                         ::testing::Values(StoredRoleCase{"nothing", std::nullopt, EntryFace::choice},
                                           StoredRoleCase{"owner", PeriodExperienceRole::owner, EntryFace::owner},
                                           StoredRoleCase{"partner", PeriodExperienceRole::partner,
                                                          EntryFace::partner}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PeriodEntryPageTest, ChoosingTheOwner_SavesWhileTheWholePageLoads_AndIsKeptForTheNextVisit)
{
    store->holdWrite = true;
    auto page = openPage();
    ASSERT_TRUE(settledOn(*page, EntryFace::choice));
    card(*page, u"period-role-owner"_s)->tactileSurface()->activate();
    // No event turn has passed since the tap, so the switch to loading has to happen inside
    // activate().
    EXPECT_EQ(page->face(), EntryFace::loading);
    // These turns give the page the chance to move on too early; it must stay on loading because
    // the write still waits at the gate.
    testing::pumpTurns(5, 5);
    EXPECT_EQ(page->face(), EntryFace::loading);
    store->writeGate.complete();
    ASSERT_TRUE(settledOn(*page, EntryFace::owner));
    EXPECT_EQ(ownerBuilds, 1);

    // The first page is still alive here. The new one reaches the owner through the stored role,
    // with no tap.
    auto reopened = openPage();
    ASSERT_TRUE(settledOn(*reopened, EntryFace::owner));

    // Back to the choice: nothing stays stored, so the next visit asks again.
    ASSERT_TRUE(changeExperience);
    // Building the reopened page replaced the stored callback, so this call reaches that page and
    // not the first one.
    changeExperience();
    ASSERT_TRUE(settledOn(*reopened, EntryFace::choice));
    EXPECT_EQ(store->roles.count(u"u1"_s), 0u);
    auto third = openPage();
    ASSERT_TRUE(settledOn(*third, EntryFace::choice));
}

TEST_F(PeriodEntryPageTest, Failures_ShowTheChoiceWithItsErrorLine_ASuccessfulChoiceClearsIt)
{
    store->failRead = true;
    auto page = openPage();
    ASSERT_TRUE(settledOn(*page, EntryFace::choice));
    // A failed read ends on the same face as an empty store, so the error line is what tells the
    // two apart.
    EXPECT_TRUE(showsError(*page));

    store->failWrite = true;
    page->select(PeriodExperienceRole::partner);
    // Waits on the loading flag, since the expected face is the one the page had before the
    // choice.
    ASSERT_TRUE(testing::pumpUntil([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->face(), EntryFace::choice);
    // A role that could not be saved must not be taken on in memory either.
    EXPECT_FALSE(page->role().has_value());
    EXPECT_TRUE(showsError(*page));

    store->failWrite = false;
    // failRead is still set, so reaching the partner page shows that a choice takes effect without
    // reading the store again.
    page->select(PeriodExperienceRole::partner);
    ASSERT_TRUE(settledOn(*page, EntryFace::partner));
    EXPECT_FALSE(page->hasError());

    // A failed clear still returns to the choice; the old role is read on the next visit.
    store->failRead = false;
    // Reads work again from here so that the page opened at the end can show what the failed clear
    // left stored.
    store->failClear = true;
    auto *partnerPage = qobject_cast<LeastPeriodPartnerPage *>(page->current());
    ASSERT_NE(partnerPage, nullptr);
    ASSERT_NE(partnerPage->changeExperienceButton(), nullptr);
    partnerPage->changeExperienceButton()->click();
    ASSERT_TRUE(settledOn(*page, EntryFace::choice));
    EXPECT_FALSE(showsError(*page));
    auto next = openPage();
    // The fake throws before erasing, so the partner role saved above is still there for the next
    // visit.
    ASSERT_TRUE(settledOn(*next, EntryFace::partner));
}

TEST_F(PeriodEntryPageTest, TheRoleCards_StackBelow620_AndStandSideBySideFrom620)
{
    auto page = openPage();
    ASSERT_TRUE(settledOn(*page, EntryFace::choice));
    page->show();
    auto *cards = page->current()->findChild<QWidget *>(u"period-role-cards"_s);
    ASSERT_NE(cards, nullptr);
    AppCard *owner = card(*page, u"period-role-owner"_s);
    AppCard *partner = card(*page, u"period-role-partner"_s);
    // The two widths sit on either side of the breakpoint: 619 must stack and 620 must not.
    for (const auto &[width, sideBySide] : {std::pair{619, false}, std::pair{620, true}}) {
        SCOPED_TRACE(width);
        // Resizes the card row itself, so the page's own margins play no part in the width being
        // tested.
        cards->resize(width, 600);
        // Applies the pending layout now; without it the positions read below could still be those
        // of the previous width.
        cards->layout()->activate();
        EXPECT_EQ(owner->y() == partner->y(), sideBySide);
        if (sideBySide) {
            EXPECT_EQ(owner->width(), partner->width());
            // The owner card comes first: on the right under right-to-left.
            EXPECT_GT(owner->x(), partner->x());
        } else {
            EXPECT_LT(owner->y(), partner->y());
        }
    }
}

TEST_F(PeriodEntryPageTest, ANewUserId_ReadsHerRole_NeverThePreviousUsers)
{
    store->roles[u"u1"_s] = PeriodExperienceRole::owner;
    store->roles[u"u2"_s] = PeriodExperienceRole::partner;
    auto page = openPage(u"u1"_s);
    ASSERT_TRUE(settledOn(*page, EntryFace::owner));
    page->updateInputs(inputsFor(u"u2"_s));
    // The face must change inside updateInputs(), or the first user's owner screens would stay up
    // while the second user's role is being read.
    EXPECT_EQ(page->face(), EntryFace::loading);
    ASSERT_TRUE(settledOn(*page, EntryFace::partner));

    // The same inputs again read nothing.
    const int reads = store->reads;
    // inputsFor() makes a fresh builder, and std::function objects can't be compared with each
    // other, so sameness has to be judged by the other inputs.
    page->updateInputs(inputsFor(u"u2"_s));
    testing::pumpTurns(5, 5);
    EXPECT_EQ(store->reads, reads);
    EXPECT_EQ(page->face(), EntryFace::partner);
}

TEST_F(PeriodEntryPageTest, AWriteThatEndsAfterThePageWent_IsDropped)
{
    store->holdWrite = true;
    auto page = openPage();
    ASSERT_TRUE(settledOn(*page, EntryFace::choice));
    page->select(PeriodExperienceRole::owner);
    // The page goes while its write is suspended at the gate, so what follows the write must not
    // touch the destroyed page.
    page.reset();
    store->writeGate.complete();
    testing::pumpTurns(5, 5);
    EXPECT_EQ(ownerBuilds, 0);
    // The write itself still completes and stores the role; what is dropped is the page's
    // reaction, seen in the owner builder not being called.
    EXPECT_EQ(store->roles.count(u"u1"_s), 1u);
}

} // namespace
} // namespace vevuvi
