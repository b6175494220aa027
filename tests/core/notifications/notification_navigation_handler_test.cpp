/*
 * Checks how a notification's route and entity id become an app path, and how that path is then
 * pushed. The handler asks a NotificationRouteTarget for entity paths and known locations, and the
 * fake here answers from fixed data and logs pushes. Resolving and pushing are tested apart: the
 * table covers resolve() alone, while the Handle tests steer the push through failPushes and
 * popped.
 */
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

NotificationPayload payloadOf(const QString &route, const std::optional<QString> &entityId)
{
    return NotificationPayload(route, {.entityId = entityId});
}

// Entity paths are tagged by builder; known paths come from a short list.
class FakeRouteTarget final : public NotificationRouteTarget {
public:
    QStringList known{u"/tasks/abc"_s, u"/nightly-review"_s, u"/life/education"_s};
    QStringList pushed;
    bool failPushes = false;
    SharedFuture<std::any> popped;

    QString entityPath(Entity entity, const QString &id) const override
    {
        // Indexed by the enumerator's value, so the names must stay in the order in which Entity
        // declares them.
        static const char *const names[] = {"task", "habit", "goal", "supportTicket"};
        return QString::fromLatin1(names[int(entity)]) + u':' + id;
    }

    std::optional<QString> knownPath(const QString &location) const override
    {
        QString path = location;
        // Drops one trailing slash, so "/tasks/abc/" finds "/tasks/abc". The size check keeps a
        // lone "/" from becoming empty.
        if (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        return known.contains(path) ? std::optional(path) : std::nullopt;
    }

    QCoro::Task<std::any> pushNamed(QString path) override
    {
        // Logged before the failure check, so a test can see which path was tried even when the
        // push throws.
        pushed.append(path);
        if (failPushes)
            throw StateError(u"no navigator state"_s);
        // Stays suspended until the test completes popped, as a real push lasts until its page is
        // closed.
        co_return co_await popped;
    }
};

struct ResolveCase {
    QString route;
    std::optional<QString> entityId;
    QString expected;
};

class NotificationNavigationHandlerTest : public ::testing::Test {
protected:
    // Shared with the handler so that tests can change the fake and read its log. It must be
    // declared before handler, which is built from it.
    std::shared_ptr<FakeRouteTarget> target = std::make_shared<FakeRouteTarget>();
    NotificationNavigationHandler handler{target};
};

TEST_F(NotificationNavigationHandlerTest, Resolve_FirstMatchingRowWins)
{
    const std::optional<QString> none;
    // Entity names given without an id fall back to the dashboard, except support, which has a
    // page of its own. Names such as today and profile ignore an id.
    const ResolveCase cases[] = {
        {u"today"_s, none, u"/dashboard"_s},
        {u"today"_s, u"abc"_s, u"/dashboard"_s},
        {u"task"_s, u"abc"_s, u"task:abc"_s},
        {u"task"_s, none, u"/dashboard"_s},
        {u"habit"_s, u"h1"_s, u"habit:h1"_s},
        {u"habit"_s, none, u"/dashboard"_s},
        {u"goal"_s, u"g1"_s, u"goal:g1"_s},
        {u"goal"_s, none, u"/dashboard"_s},
        {u"profile"_s, u"x"_s, u"/settings/profile"_s},
        {u"notification_center"_s, none, u"/settings/notifications"_s},
        {u"support"_s, u"t1"_s, u"supportTicket:t1"_s},
        {u"support"_s, none, u"/support"_s},
        {u"partner"_s, u"p"_s, u"/life/partner"_s},
        // Local paths only when the route table knows them.
        {u"/tasks/abc"_s, none, u"/tasks/abc"_s},
        {u"/tasks/abc/"_s, u"other"_s, u"/tasks/abc"_s},
        {u"/nightly-review"_s, none, u"/nightly-review"_s},
        {u"/no/such/page"_s, none, u"/dashboard"_s},
        // Names compare exactly; anything else leads to today.
        {u"TODAY"_s, none, u"/dashboard"_s},
        {u"Task"_s, u"abc"_s, u"/dashboard"_s},
        {u" task"_s, u"abc"_s, u"/dashboard"_s},
        {u"Partner"_s, none, u"/dashboard"_s},
        {u"tasks/abc"_s, none, u"/dashboard"_s},
        {u"settings"_s, none, u"/dashboard"_s},
        {u""_s, none, u"/dashboard"_s},
    };
    for (const ResolveCase &c : cases) {
        SCOPED_TRACE(c.route.toStdString() + " / " + c.entityId.value_or(u"<none>"_s).toStdString());
        EXPECT_EQ(handler.resolve(c.route, c.entityId), c.expected);
        // The payload overload must agree with the two-argument one on every row.
        EXPECT_EQ(handler.resolve(payloadOf(c.route, c.entityId)), c.expected);
    }
    EXPECT_TRUE(target->pushed.isEmpty()); // resolving never navigates
}

TEST_F(NotificationNavigationHandlerTest, Handle_PushesResolvedRoute_AndCompletesBeforeTheRouteIsPopped)
{
    auto handled = handler.handle(payloadOf(u"task"_s, u"abc"_s));
    EXPECT_EQ(target->pushed, QStringList{u"task:abc"_s});
    // Ready although popped is still open: waiting for the pop would keep the caller hanging for
    // as long as the page is shown.
    ASSERT_TRUE(handled.isReady());
    testing::waitFor(handled);
    // Lets the suspended push finish. The second push below finds popped already completed and
    // does not suspend on it.
    target->popped.complete(std::any(1));

    auto unknown = handler.handle(payloadOf(u"/no/such/page"_s, std::nullopt));
    EXPECT_EQ(target->pushed, (QStringList{u"task:abc"_s, u"/dashboard"_s}));
    testing::waitFor(unknown);
}

TEST_F(NotificationNavigationHandlerTest, Handle_FailingPush_ReachesTheCaller)
{
    target->failPushes = true;
    auto handled = handler.handle(payloadOf(u"today"_s, std::nullopt));
    // Not waiting for the pop must not hide an error raised while the push starts.
    EXPECT_THROW(testing::waitFor(handled), StateError);
    EXPECT_EQ(target->pushed, QStringList{u"/dashboard"_s});
}

} // namespace
} // namespace vevuvi
