// Renders the support screens: the tickets (empty, a list with status chips and unread marks, a
// failure, the offline banner), a conversation (bubbles on both sides, a failed send with its
// retry, a closed ticket), a new ticket (empty and with field errors) and the unread badge, in
// the light and the dark theme at 390, 1100 and 1500 points, one PNG per scene, theme and width.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     support_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/errors/network_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/domain/support_repository.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_tickets_page.h"
#include "features/support/ui/support_unread_badge.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// The id that ties the scenes together: the first ticket of the list has it, the conversation is
// started with it, and getTicket answers with it whatever id is asked for.
const QString galleryTicketId = u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s;

// Both times hang on hoursAgo: with 1, the last message is at 09:00 on 15 June and the ticket was
// created 49 hours before now, at 09:00 on 13 June. The 48 extra hours keep the creation ahead of
// the last message.
SupportTicket galleryTicket(const QString &id, const QString &subject, SupportTicketCategory category,
                            SupportTicketStatus status, int hoursAgo, bool answered)
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = subject;
    t.category = category;
    t.status = status;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = (galleryNow() - std::chrono::hours(hoursAgo)).toUtc();
    // An answered ticket has support's message as its last one, so the two times are equal.
    // Otherwise the admin time keeps its default.
    if (answered)
        t.lastAdminMessageAt = t.lastMessageAt;
    t.createdAt = (galleryNow() - std::chrono::hours(hoursAgo + 48)).toUtc();
    t.updatedAt = t.lastMessageAt;
    return t;
}

// Ordered from the newest to the oldest last message (1, 5, 30 and 80 hours ago). badgeRow picks
// tickets by their index here, so a new order changes that scene too.
QList<SupportTicket> galleryTickets()
{
    using C = SupportTicketCategory;
    using S = SupportTicketStatus;
    return {galleryTicket(galleryTicketId, u"برنامه امروز ذخیره نمی‌شود"_s, C::technical,
                          S::waitingUser, 1, true),
            galleryTicket(u"00000000-0000-4000-8000-000000000002"_s, u"تمدید اشتراک سالانه"_s, C::billing,
                          S::waitingAdmin, 5, false),
            galleryTicket(u"00000000-0000-4000-8000-000000000003"_s, u"پیشنهاد برای نمودار خواب"_s, C::feedback,
                          S::resolved, 30, true),
            galleryTicket(u"00000000-0000-4000-8000-000000000004"_s, u"تغییر ایمیل حساب"_s, C::account, S::closed, 80,
                          true)};
}

// The number n gives a message both its id and its time, so a higher n is a later message. With n
// = 1 it is 53 minutes old (09:07), with n = 4 it is 32 minutes old (09:28). From n = 9 on, the
// time would lie after the gallery's now.
SupportMessage galleryMessage(int n, SupportSenderType sender, const QString &body)
{
    SupportMessage m;
    // Padded to two digits, so 1 becomes 01 and the last group of the id keeps its twelve digits
    // up to n = 99.
    m.messageId = u"00000000-0000-4000-8000-1000000000%1"_s.arg(n, 2, 10, QChar(u'0'));
    m.senderType = sender;
    m.body = body;
    m.createdAt = (galleryNow() - std::chrono::minutes(60 - n * 7)).toUtc();
    return m;
}

// A server that answers from what it holds, at once.
class GalleryServer final : public SupportRepository {
public:
    // No value makes listTickets fail, while an empty list is a good answer without tickets. The
    // empty scene and the error scene differ only in this.
    std::optional<QList<SupportTicket>> tickets;
    // Used for the ticket that getTicket returns. The tickets in the list carry their own status.
    SupportTicketStatus status = SupportTicketStatus::waitingUser;
    bool failSend = false;
    // The ticket list fails as a lost connection instead of a server error.
    bool offline = false;

    // Packs the server error once for the calls that fail with it. Rethrowing the pointer keeps
    // the type, so a caller can still catch a NetworkException and read its kind.
    static std::exception_ptr down()
    {
        return std::make_exception_ptr(NetworkException(u"x"_s, u"server_error"_s, NetworkFailureKind::server, 500));
    }

    QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory, QString, QString) override
    {
        // The co_return below is never reached, but it makes this function a coroutine. The
        // exception is therefore kept in the task and comes out where the task is awaited, not at
        // the call itself.
        std::rethrow_exception(down());
        co_return CreateSupportTicketResult{};
    }
    QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs) override
    {
        // Has to come before the plain check for missing tickets, which would turn the lost
        // connection into a server error. When tickets are set, offline has no effect and the list
        // is returned.
        if (!tickets && offline)
            throw NetworkException(u"x"_s, u"network_unavailable"_s, NetworkFailureKind::noConnection);
        if (!tickets)
            std::rethrow_exception(down());
        co_return SupportTicketPage{*tickets, false};
    }
    QCoro::Task<SupportTicketDetail> getTicket(QString) override
    {
        co_return SupportTicketDetail{galleryTicket(galleryTicketId,
                                                    u"برنامه امروز ذخیره نمی‌شود"_s,
                                                    SupportTicketCategory::technical, status, 1, true),
                                      std::nullopt, std::nullopt};
    }
    QCoro::Task<SupportMessagePage> listMessages(QString, std::optional<DateTime>,
                                                 std::optional<QString> after) override
    {
        // A request for what follows a known message gets an empty page. Without this, each such
        // request would bring the same four messages again.
        if (after)
            co_return SupportMessagePage{};
        co_return SupportMessagePage{
            {galleryMessage(
                 1, SupportSenderType::user,
                 u"سلام، برنامه امروزم بعد از بستن برنامه پاک می‌شود."_s),
             galleryMessage(2, SupportSenderType::admin,
                            u"سلام، ممنون که خبر دادید. نسخه برنامه و زمان آخرین ذخیره را بفرستید."_s),
             galleryMessage(3, SupportSenderType::system, u"وضعیت گفتگو به «پاسخ پشتیبانی رسیده» تغییر کرد."_s),
             galleryMessage(4, SupportSenderType::user, u"نسخه ۲.۳ است و ساعت ۹ صبح ذخیره کردم."_s)},
            false};
    }
    QCoro::Task<SendSupportMessageResult> sendMessage(QString, QString, QString) override
    {
        std::rethrow_exception(down());
        co_return SendSupportMessageResult{};
    }
    QCoro::Task<MarkSupportTicketReadResult> markRead(QString, QString id) override
    {
        // The read time is the gallery's now, which is later than the newest message at 09:28.
        co_return MarkSupportTicketReadResult{id, galleryNow().toUtc()};
    }
    QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString) override { co_return {}; }
    QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString) override { co_return {}; }
};

// A store that keeps nothing, except the cached list it is given.
class GalleryStore final : public SupportLocalDataSource {
public:
    // Returned for any status filter. The cache calls below drop what they get, so only the scene
    // that builds the store can fill this.
    std::optional<SupportTicketPage> page;
    QCoro::Task<void> cacheTicketPage(QSet<SupportTicketStatus>, SupportTicketPage) override { co_return; }
    std::optional<SupportTicketPage> readTicketPage(const QSet<SupportTicketStatus> &) const override { return page; }
    QCoro::Task<void> cacheTicketDetail(SupportTicketDetail) override { co_return; }
    std::optional<SupportTicketDetail> readTicketDetail(const QString &) const override { return std::nullopt; }
    QCoro::Task<void> cacheMessages(QString, SupportMessagePage) override { co_return; }
    std::optional<SupportMessagePage> readMessages(const QString &) const override { return std::nullopt; }
    QCoro::Task<void> saveCreateDraft(SupportCreateDraft) override { co_return; }
    std::optional<SupportCreateDraft> readCreateDraft() const override { return std::nullopt; }
    QCoro::Task<void> deleteCreateDraft() override { co_return; }
    QCoro::Task<void> saveMessageDraft(QString, QString) override { co_return; }
    std::optional<QString> readMessageDraft(const QString &) const override { return std::nullopt; }
    QCoro::Task<void> deleteMessageDraft(QString) override { co_return; }
    QCoro::Task<void> prepareForAccountSwitch() override { co_return; }
};

class GalleryUuids final : public UuidService {
public:
    // The same id each time, so pictures do not vary. It also means that two messages sent in one
    // scene would share an id; conversationPage sends one at most.
    QString generate() const override { return u"00000000-0000-4000-8000-00000000ffff"_s; }
    QString generateSortable() const override { return generate(); }
};

// Local and UTC time are the same instant as the one the tickets and messages are counted back
// from, so their ages come out the same in each run.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return galleryNow().toUtc(); }
};

// The two arguments select the state: a list shows it, no list gives the server error, and no list
// with cached set gives the lost connection over a stored list. A list together with cached would
// still be answered by the server.
QWidget *ticketsPage(std::optional<QList<SupportTicket>> tickets, bool cached)
{
    auto server = std::make_shared<GalleryServer>();
    server->tickets = std::move(tickets);
    auto store = std::make_shared<GalleryStore>();
    if (cached) {
        store->page = SupportTicketPage{galleryTickets(), false};
        server->offline = true;
    }
    auto tracker = std::make_shared<SupportUnreadTracker>();
    auto bloc = std::make_shared<SupportTicketListBloc>(store, server, tracker);
    auto *page = new SupportTicketsPage(SupportTicketsPage::Inputs{bloc, tracker, {}, {}, [] { return galleryNow(); }});
    // Added once the page exists, so the page can follow the loading from its first state.
    bloc->add(SupportTicketListStarted{});
    return page;
}

QWidget *conversationPage(SupportTicketStatus status, bool failedSend)
{
    auto server = std::make_shared<GalleryServer>();
    server->status = status;
    // Kept in a variable because the page below needs the same store as the bloc, through d.local.
    SupportConversationBloc::Dependencies d{
        std::make_shared<GalleryStore>(), server,  std::make_shared<SupportUnreadTracker>(),
        std::make_shared<GalleryUuids>(), nullptr, std::make_shared<GalleryClock>()};
    auto bloc = std::make_shared<SupportConversationBloc>(d);
    auto *page = new SupportConversationPage(SupportConversationPage::Inputs{bloc, d.local, nullptr});
    // This event is the only place where the ticket's id is handed over, so it has to come before
    // the send, which carries just the text.
    bloc->add(SupportConversationStarted{galleryTicketId});
    // GalleryServer's sendMessage throws, which is what turns this message into the failed one.
    if (failedSend)
        bloc->add(SupportConversationMessageSent{u"فایل گزارش را هم پیوست می‌کنم."_s});
    return page;
}

// The store has no draft to restore, so the form starts empty, and submitting it untouched is what
// brings out the field errors.
QWidget *createPage(bool withErrors)
{
    auto cubit = std::make_shared<CreateSupportTicketCubit>(std::make_shared<GalleryServer>());
    auto *page = new CreateSupportTicketPage(
        CreateSupportTicketPage::Inputs{cubit, std::make_shared<GalleryStore>(), nullptr, {}});
    if (withErrors)
        page->submit();
    return page;
}

QWidget *badgeRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(24, 24, 24, 24);
    auto tracker = std::make_shared<SupportUnreadTracker>();
    // Two made-up ids give the tracker a count of two from the start, ahead of any answer from the
    // server.
    tracker->replace({u"a"_s, u"b"_s});
    auto server = std::make_shared<GalleryServer>();
    // Positions 0 and 2 are tickets that support answered last. The one between them still waits
    // for support.
    server->tickets = QList<SupportTicket>{galleryTickets()[0], galleryTickets()[2]};
    // The refresh state is shared by all badges of the process, and this scene is built again for
    // each picture. It is reset before the badge is made so that an earlier picture leaves nothing
    // behind.
    SupportUnreadBadge::resetSharedRefresh();
    auto *badge =
        new SupportUnreadBadge(SupportUnreadBadge::Services{tracker, server, std::make_shared<GalleryStore>()});
    // The stretch gives the label the free width and pushes the badge to the far end of the row.
    // The stretch in the column below likewise holds the row at the top.
    layout->addWidget(new QLabel(u"پشتیبانی و پیام‌ها"_s), 1);
    layout->addWidget(badge);
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->addWidget(row);
    v->addStretch(1);
    return column;
}

// The name identifies the picture, and build has to return a new widget at each call, because one
// scene is drawn several times.
struct Scene {
    QString name;
    std::function<QWidget *()> build;
};

QPixmap render(const Scene &scene, int width)
{
    // The height follows the width: 390 gets 844, while 1100 and 1500 get 900.
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QWidget *content = scene.build();
    QPixmap picture;
    {
        window.show(content);
        // The blocs load through tasks and events, so the window needs time to settle before the
        // grab. Grabbed at once, a page could still show its loading state.
        gallery::settle(window.host(), 20);
        picture = window.grab(12);
        window.close();
    }
    // Handles what closing the window has posted while the window object still exists, so that it
    // does not spill into the next picture.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Holds functions and no widgets, since no QApplication has been made at this point and a
    // QWidget cannot be created without one.
    const QList<Scene> scenes{
        {u"tickets_empty"_s, [] { return ticketsPage(QList<SupportTicket>{}, false); }},
        {u"tickets_list"_s, [] { return ticketsPage(galleryTickets(), false); }},
        {u"tickets_error"_s, [] { return ticketsPage(std::nullopt, false); }},
        {u"tickets_offline"_s, [] { return ticketsPage(std::nullopt, true); }},
        {u"conversation"_s, [] { return conversationPage(SupportTicketStatus::waitingUser, false); }},
        {u"conversation_failed_send"_s, [] { return conversationPage(SupportTicketStatus::waitingUser, true); }},
        {u"conversation_closed"_s, [] { return conversationPage(SupportTicketStatus::closed, false); }},
        {u"new_ticket"_s, [] { return createPage(false); }},
        {u"new_ticket_field_errors"_s, [] { return createPage(true); }},
        {u"settings_badge"_s, badgeRow},
    };
    return gallery::runGallery(argc, argv, u"support_gallery"_s, [scenes] {
        QList<gallery::Picture> pictures;
        // Each picture captures its own copy of the scene, because it is drawn after this loop and
        // its reference are gone.
        for (const Scene &scene : scenes)
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
