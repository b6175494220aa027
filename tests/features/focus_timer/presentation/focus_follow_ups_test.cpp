// The list of the sources a focus session links to: which follow-up a finished session gets and
// which setup a source's item gets.
#include "features/focus_timer/presentation/focus_follow_ups.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The follow-ups built here write to `ran` through `this`, so the order and number of runs can be
// read from that one list.
class FocusFollowUpsTest : public ::testing::Test {
protected:
    // A follow-up that notes its name and the session's id.
    FocusFollowUp noting(QString name)
    {
        // The body does not suspend, so it has run to its end when the call returns, and `name` is
        // read while the lambda still exists.
        return [this, name](QWidget *, FocusSession session) -> QCoro::Task<void> {
            ran << name + u":"_s + session.id;
            co_return;
        };
    }
    static FocusSession sessionOf(QString sourceType)
    {
        FocusSession session;
        session.id = u"f1"_s;
        session.sourceType = std::move(sourceType);
        session.sourceId = u"x"_s;
        return session;
    }

    ServiceLocator container;
    QStringList ran;
};

TEST_F(FocusFollowUpsTest, ASessionRunsOnlyTheFollowUpOfItsSourceType)
{
    // The list belongs to the container: asking again gives the same one, so features can add to
    // it independently.
    const std::shared_ptr<FocusFollowUps> followUps = FocusFollowUps::of(container);
    EXPECT_EQ(FocusFollowUps::of(container), followUps) << "one list per container";
    followUps->add(u"book"_s, noting(u"book"_s));
    followUps->add(u"education_study"_s, noting(u"study"_s));
    followUps->add(u"book"_s, noting(u"book again"_s)); // replaces the first

    const std::pair<QString, QStringList> cases[] = {
        {u"book"_s, {u"book again:f1"_s}},
        {u"education_study"_s, {u"study:f1"_s}},
        {u"task"_s, {}},
        {QString(), {}},
    };
    for (const auto &[sourceType, expected] : cases) {
        ran.clear();
        QCoro::Task<void> run = followUps->run(nullptr, sessionOf(sourceType));
        // Ready at once, without pumping the event loop, since neither the matching follow-up nor
        // the empty case waits for anything.
        EXPECT_TRUE(run.isReady()) << sourceType.toStdString();
        EXPECT_EQ(ran, expected) << sourceType.toStdString();
    }
    EXPECT_FALSE(followUps->followUpOf(u"task"_s));
}

TEST_F(FocusFollowUpsTest, ASetupIsAskedOfItsSourceOnly_AndAFollowUpAloneHasNone)
{
    FocusFollowUps followUps;
    followUps.add(u"education_study"_s, noting(u"study"_s));
    QStringList asked;
    followUps.addSetup(u"book"_s, [&asked](QString id) -> QCoro::Task<std::optional<FocusSetupArguments>> {
        asked << id;
        // The source itself answers that the item does not exist.
        if (id != u"b1")
            co_return std::nullopt;
        FocusSetupArguments arguments;
        arguments.sourceId = id;
        co_return arguments;
    });
    EXPECT_EQ(testing::waitFor(followUps.setupFor(u"book"_s, u"b1"_s))->sourceId, u"b1"_s);
    EXPECT_FALSE(testing::waitFor(followUps.setupFor(u"book"_s, u"gone"_s)).has_value());
    // Comes back empty without asking the book setup, although the id is one it knows. The list in
    // `asked` tells this apart from the refusal above, where the setup was asked.
    EXPECT_FALSE(testing::waitFor(followUps.setupFor(u"education_study"_s, u"b1"_s)).has_value());
    EXPECT_FALSE(testing::waitFor(followUps.setupFor(u"task"_s, u"b1"_s)).has_value());
    EXPECT_EQ(asked, (QStringList{u"b1"_s, u"gone"_s}));
    EXPECT_FALSE(followUps.followUpOf(u"book"_s)) << "a setup adds no follow-up";
}

} // namespace
} // namespace vevuvi
