/*
 * Checks how identifiers are put into request paths. A table drives the encoding alone, inside a
 * builder and inside a whole request address, so it is also seen after base and path are joined.
 * Further tests cover the refused dot segments and the fixed text around the identifier in each
 * listed builder.
 */
#include "core/errors/core_error.h"
#include "core/network/api_endpoints.h"
#include "core/network/http_types.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

TEST(ApiEndpoints_Segment_EncodesEachIdAsOneSegment, Encoding)
{
    // Letters, digits and -_.!~*'() stay as they are; the other characters become percent escapes
    // of their UTF-8 bytes, so the four letters of the Persian word give eight escapes and the
    // emoji gives four. A percent sign is escaped too: "%41" becomes "%2541", or a server would
    // decode it to "A". The names "..." and "../x" are accepted, the latter because its escaped
    // slash keeps it one segment.
    const QList<std::pair<QString, QString>> table{
        {u"a/b"_s, u"a%2Fb"_s},
        {u"two words"_s, u"two%20words"_s},
        {u"سلام"_s, u"%D8%B3%D9%84%D8%A7%D9%85"_s},
        {u"😀"_s, u"%F0%9F%98%80"_s},
        {u"a..b"_s, u"a..b"_s},
        {u"..."_s, u"..."_s},
        {u"../x"_s, u"..%2Fx"_s},
        {u"AZaz09-_.!~*'()"_s, u"AZaz09-_.!~*'()"_s},
        {u"%41"_s, u"%2541"_s},
        {u"?#&=+:@;,$[]"_s, u"%3F%23%26%3D%2B%3A%40%3B%2C%24%5B%5D"_s},
        {u"a\\b\"c<>"_s, u"a%5Cb%22c%3C%3E"_s},
        {u"\n\t"_s, u"%0A%09"_s},
        {u""_s, u""_s},
    };
    for (const auto &[id, encoded] : table) {
        EXPECT_EQ(ApiEndpoints::segment(id), encoded) << id.toStdString();
        EXPECT_EQ(ApiEndpoints::story(id), u"/api/v1/stories/"_s + encoded);
        // The encoded segment survives the client's address building unchanged.
        HttpRequest request;
        request.baseUrl = QUrl(u"https://api.example.test/base/"_s);
        request.path = ApiEndpoints::supportMessages(id);
        // The base ends in a slash and the path begins with one, yet a single slash is expected
        // between them. "%2F" must not turn back into a slash, and "%25" must not be escaped
        // again.
        EXPECT_EQ(request.uri().toString(QUrl::FullyEncoded),
                  u"https://api.example.test/base/api/v1/support/tickets/"_s + encoded + u"/messages"_s)
            << id.toStdString();
    }
}

// "%2E" is "." to QUrl and to servers, so a dot segment cannot be carried as an identifier.
TEST(ApiEndpoints_DotSegment_Refused, Encoding)
{
    EXPECT_THROW(ApiEndpoints::segment(u".."_s), ArgumentError);
    // Builders must pass the refusal on, and the two-part builder checks both of its arguments.
    EXPECT_THROW(ApiEndpoints::partnerBlockSpace(u".."_s), ArgumentError);
    EXPECT_THROW(ApiEndpoints::partnerSharingItem(u"task"_s, u"."_s), ArgumentError);
    EXPECT_THROW(ApiEndpoints::partnerSharingItem(u".."_s, u"x"_s), ArgumentError);
}

TEST(ApiEndpoints_Builders_PathsAndSuffixes, Paths)
{
    using One = std::function<QString(const QString &)>;
    // The identifier holds a slash, so a builder that skipped the encoding would add a path
    // segment and fail its row. Similar names differ in route: partnerBlockSpace ends in /block
    // under a space, while partnerBlock sits under /blocks.
    const QList<std::pair<One, QString>> table{
        {ApiEndpoints::partnerSpace, u"/api/v1/partner/spaces/a%2Fb"_s},
        {ApiEndpoints::partnerPause, u"/api/v1/partner/spaces/a%2Fb/pause"_s},
        {ApiEndpoints::partnerResume, u"/api/v1/partner/spaces/a%2Fb/resume"_s},
        {ApiEndpoints::partnerBlockSpace, u"/api/v1/partner/spaces/a%2Fb/block"_s},
        {ApiEndpoints::partnerInvite, u"/api/v1/partner/invites/a%2Fb"_s},
        {ApiEndpoints::partnerBlock, u"/api/v1/partner/blocks/a%2Fb"_s},
        {ApiEndpoints::partnerSharingPolicy, u"/api/v1/partner/sharing/policies/a%2Fb"_s},
        {ApiEndpoints::partnerSharingItems, u"/api/v1/partner/sharing/items/a%2Fb"_s},
        {ApiEndpoints::partnerSharedTask, u"/api/v1/partner/shared/tasks/a%2Fb"_s},
        {ApiEndpoints::partnerSharedHabit, u"/api/v1/partner/shared/habits/a%2Fb"_s},
        {ApiEndpoints::partnerSharedGoal, u"/api/v1/partner/shared/goals/a%2Fb"_s},
        {ApiEndpoints::partnerSharedEvent, u"/api/v1/partner/shared/events/a%2Fb"_s},
        {ApiEndpoints::partnerSharedStatus, u"/api/v1/partner/shared/statuses/a%2Fb"_s},
        {ApiEndpoints::periodPartnerConnection, u"/api/v1/period/partner/connections/a%2Fb"_s},
        {ApiEndpoints::periodPartnerConnectionSnapshot, u"/api/v1/period/partner/connections/a%2Fb/snapshot"_s},
        {ApiEndpoints::periodPartnerConnectionPermissions, u"/api/v1/period/partner/connections/a%2Fb/permissions"_s},
        {ApiEndpoints::periodPartnerInvite, u"/api/v1/period/partner/invites/a%2Fb"_s},
        {ApiEndpoints::story, u"/api/v1/stories/a%2Fb"_s},
        {ApiEndpoints::storyView, u"/api/v1/stories/a%2Fb/view"_s},
        {ApiEndpoints::storyComplete, u"/api/v1/stories/a%2Fb/complete"_s},
        {ApiEndpoints::supportTicket, u"/api/v1/support/tickets/a%2Fb"_s},
        {ApiEndpoints::supportMessages, u"/api/v1/support/tickets/a%2Fb/messages"_s},
        {ApiEndpoints::supportRead, u"/api/v1/support/tickets/a%2Fb/read"_s},
        {ApiEndpoints::supportClose, u"/api/v1/support/tickets/a%2Fb/close"_s},
        {ApiEndpoints::supportReopen, u"/api/v1/support/tickets/a%2Fb/reopen"_s},
        {ApiEndpoints::backup, u"/api/v1/backups/a%2Fb"_s},
        {ApiEndpoints::restoreBackup, u"/api/v1/backups/a%2Fb/restore"_s},
        {ApiEndpoints::file, u"/api/v1/files/a%2Fb"_s},
        {ApiEndpoints::restoreFile, u"/api/v1/files/a%2Fb/restore"_s},
        {ApiEndpoints::notificationDevice, u"/api/v1/notifications/devices/a%2Fb"_s},
        {ApiEndpoints::revokeSession, u"/api/v1/auth/sessions/a%2Fb"_s},
    };
    for (const auto &[build, path] : table)
        EXPECT_EQ(build(u"a/b"_s), path);

    // This builder takes two identifiers, so it does not fit the table. Each is encoded on its own
    // and the slash between them stays a separator: "a b" and "x/y" become a%20b/x%2Fy.
    EXPECT_EQ(ApiEndpoints::partnerSharingItem(u"task"_s, u"id 1"_s), u"/api/v1/partner/sharing/items/task/id%201"_s);
    EXPECT_EQ(ApiEndpoints::partnerSharingItem(u"a b"_s, u"x/y"_s), u"/api/v1/partner/sharing/items/a%20b/x%2Fy"_s);
    // An empty identifier is not refused; the path then ends in its slash.
    EXPECT_EQ(ApiEndpoints::backup(u""_s), u"/api/v1/backups/"_s);
}

} // namespace
