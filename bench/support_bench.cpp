// Support over the box store and the local test server, as the screens use them.
// - The cache and drafts: the cache and preferences boxes holding 1,000 tickets' entries
//   (detail, messages and a message draft each) and a year's worth (12,000). Timed: one
//   new-ticket draft save and one ticket-detail cache write. Each touches its one key, so the
//   year's write should cost about the same as the thousand's (ratio <= 1.5). CPU times.
// - The unread badge's full recount (`_refreshAll`) over 300 tickets (3 pages, 150 answered)
//   against the local server's support routes on 127.0.0.1, the server on a thread of its own:
//   wall time, requests, and the CPU of the recount's own thread (the HTTP exchange runs on
//   Qt's network thread and the server's) as a share of the wall time, user and system apart.
// - The same recount with the answers the real run received handed back from memory by a
//   transport under the same client (no socket, no wait for the network): its thread's CPU is
//   the recount's own work outside I/O, given as a share of the real run's wall (<= 5 %).
// - The conversation's first frame (built, laid out and painted) over a loaded conversation of
//   2,000 messages against 50 (ratio <= 1.5). CPU times.
// Run: taskset -c 12-14 build-release/bench/support_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_state.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/network/http_api_client.h"
#include "core/network/qt_http_transport.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_repository.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_unread_badge.h"
#include "support/local_server/support_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"

#include <QApplication>
#include <QHash>
#include <QPixmap>
#include <QThread>

#include <benchmark/benchmark.h>

#include <QCoroTask>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The index into this array is what the benchmarks receive as `size`; it also picks the name in
// `kSizeNames` and the slot in `caches`, so the two arrays must keep the same length and order.
const int kSizes[] = {1000, 12000};
// These names end up in the benchmark names, and `main` looks up "BM_DraftSave/1k" and
// "BM_DraftSave/year" literally for the ratios, so a renamed size has to be renamed there too.
const char *const kSizeNames[] = {"1k", "year"};

// Depends on `i` alone, so two calls with the same number give the same ticket: the in-memory
// repository and the conversation both use `benchTicket(1)` and agree on its id. The number is
// padded to twelve digits, so 7 ends in 000000000007, and its last message is 7 * 60 seconds
// before 08:00, at 07:53.
SupportTicket benchTicket(int i)
{
    SupportTicket t;
    t.ticketId = u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'));
    t.subject = u"گفتگوی شماره %1"_s.arg(i);
    t.category = SupportTicketCategory::technical;
    t.status = i % 2 ? SupportTicketStatus::waitingUser : SupportTicketStatus::waitingAdmin;
    t.priority = SupportTicketPriority::normal;
    t.version = 3;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 8) + std::chrono::seconds(-60 * i);
    t.createdAt = DateTime::utc(2025, 1, 1);
    t.updatedAt = t.lastMessageAt;
    return t;
}

// A store with both boxes filled directly through the database, and the data source under test on
// top of it. `store` is declared first and so destroyed last, after the database and the data
// source built over it.
struct SupportCache {
    explicit SupportCache(int tickets) : store(u"support_bench"_s)
    {
        for (const char16_t *box : {DatabaseBoxes::cache, DatabaseBoxes::preferences})
            open.push_back(store.openFresh(QString::fromUtf16(box)));
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        local = std::make_shared<VorrelSupportLocalDataSource>(database, std::make_shared<SystemClockService>());
        // The boxes hold `tickets` tickets' entries: a cached detail and messages page in the
        // cache box and a message draft in the preferences box, each the size the screens write.
        const QString cache = QString::fromUtf16(DatabaseBoxes::cache);
        const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
        for (int i = 0; i < tickets; ++i) {
            const SupportTicket t = benchTicket(i);
            ValueMap detail;
            detail.insert(u"ticketId"_s, t.ticketId);
            detail.insert(u"subject"_s, t.subject);
            detail.insert(u"status"_s, u"waiting_user"_s);
            detail.insert(u"lastMessageAt"_s, t.lastMessageAt.toIso8601String());
            ValueList messages;
            // Four short messages stand for a cached page. The id joins ticket and message number,
            // so message 3 of ticket 12 is "12-3".
            for (int m = 0; m < 4; ++m) {
                ValueMap message;
                message.insert(u"messageId"_s, u"%1-%2"_s.arg(i).arg(m));
                message.insert(u"body"_s, u"متن پیام %1 در گفتگوی %2"_s.arg(m).arg(i));
                messages.append(Value(message));
            }
            // True for the last ticket only, which is i = 999 of 1,000. It is passed with the
            // final write to each box: the messages entry in the cache box and the draft in the
            // preferences box. The detail entry passes false even then, because the messages entry
            // still follows it into the same box.
            const bool last = i + 1 == tickets;
            database->put(cache, Value(u"bench.detail."_s + t.ticketId), Value(detail), false);
            database->put(cache, Value(u"bench.messages."_s + t.ticketId), Value(messages), last);
            database->put(preferences, Value(u"bench.draft."_s + t.ticketId), Value(u"پیش‌نویس پاسخ"_s),
                          last);
        }
    }

    bench::BenchStore store;
    // Holds on to the opened boxes for as long as the cache lives.
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<VorrelSupportLocalDataSource> local;
};

// One filled cache per size, made on first use and shared by the draft and detail benchmarks and
// by their repetitions. `main` empties the slots before it returns.
std::unique_ptr<SupportCache> caches[std::size(kSizes)];

SupportCache &cacheOf(std::size_t size)
{
    // Filling 12,000 tickets is slow, so it happens once. The benchmarks call this before their
    // timed loop, which keeps the filling out of the measured time.
    if (!caches[size])
        caches[size] = std::make_unique<SupportCache>(kSizes[size]);
    return *caches[size];
}

// Times one complete save per iteration: `waitFor` runs the event loop until the task has
// finished, so the next save starts only after the previous one is done.
void draftSave(benchmark::State &state, std::size_t size)
{
    SupportCache &c = cacheOf(size);
    int n = 0;
    for (auto _ : state) {
        // The counter changes the message on each pass, so no two saves in a row carry the same
        // text. Building the draft is inside the loop and is part of the time, at the same cost
        // for both sizes.
        SupportCreateDraft draft{u"برنامه ذخیره نمی‌شود"_s, SupportTicketCategory::technical,
                                 u"متن پیام تا این‌جا %1"_s.arg(++n)};
        QCoro::waitFor(c.local->saveCreateDraft(std::move(draft)));
    }
}

void detailWrite(benchmark::State &state, std::size_t size)
{
    SupportCache &c = cacheOf(size);
    SupportTicket t = benchTicket(7);
    for (auto _ : state) {
        // The version goes from 3 to 4 on the first pass and on from there, so each write carries
        // a value that differs from the one before it.
        ++t.version;
        QCoro::waitFor(c.local->cacheTicketDetail(SupportTicketDetail{t, std::nullopt, std::nullopt}));
    }
}

// A support server in memory for the conversation: one ticket and its messages in pages of 200.
class MemorySupportRepository final : public SupportRepository {
public:
    // The messages are stored oldest first, one minute apart, and `listMessages` pages through
    // them in that order. Every third one, starting with message 0, comes from an admin, so the
    // page has both kinds of sender to lay out.
    explicit MemorySupportRepository(int messages)
    {
        _detail.ticket = benchTicket(1);
        for (int i = 0; i < messages; ++i) {
            SupportMessage m;
            m.messageId = u"10000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'));
            m.senderType = i % 3 == 0 ? SupportSenderType::admin : SupportSenderType::user;
            m.body = u"متن پیام شماره %1 در این گفتگو، کمی بلندتر از یک خط تا بشکند."_s.arg(i);
            m.createdAt = DateTime::utc(2025, 1, 1) + std::chrono::minutes(i);
            _messages.append(m);
        }
    }

    QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory, QString, QString) override
    {
        // The `co_return` below is never reached, but it makes this function a coroutine. The
        // exception is therefore kept in the task and raised where the task is awaited, not at the
        // call.
        throw std::logic_error("not used");
        co_return CreateSupportTicketResult{};
    }
    QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs) override { co_return SupportTicketPage{}; }
    QCoro::Task<SupportTicketDetail> getTicket(QString) override { co_return _detail; }
    QCoro::Task<SupportMessagePage> listMessages(QString, std::optional<DateTime>,
                                                 std::optional<QString> afterMessageId) override
    {
        // The cursor is the id of the last message the caller has; without one the page starts at
        // the beginning. The time argument is not used. After message 199 the scan stops at 199
        // and the step past it gives 200, so the page holds messages 200 to 399.
        qsizetype start = 0;
        if (afterMessageId) {
            while (start < _messages.size() && _messages[start].messageId != *afterMessageId)
                ++start;
            // An id that is not in the list leaves `start` one past the size here. `mid` then
            // returns an empty list and `hasMore` is false, so the caller sees the end of the
            // conversation.
            ++start;
        }
        SupportMessagePage page;
        page.messages = _messages.mid(start, 200);
        // With 2,000 messages the page that starts at 1800 is the tenth and last, since 1800 + 200
        // is not below 2,000. With 50 messages the first page is already the last.
        page.hasMore = start + 200 < _messages.size();
        co_return page;
    }
    QCoro::Task<SendSupportMessageResult> sendMessage(QString, QString, QString) override
    {
        throw std::logic_error("not used");
        co_return SendSupportMessageResult{};
    }
    // Confirms whatever id it is given, with a fixed time, and keeps no read state.
    QCoro::Task<MarkSupportTicketReadResult> markRead(QString, QString lastReadMessageId) override
    {
        co_return MarkSupportTicketReadResult{lastReadMessageId, DateTime::utc(2025, 6, 15, 8)};
    }
    QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString) override
    {
        co_return ChangeSupportTicketStateResult{_detail.ticket};
    }
    QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString) override
    {
        co_return ChangeSupportTicketStateResult{_detail.ticket};
    }

private:
    SupportTicketDetail _detail;
    QList<SupportMessage> _messages;
};

// The sizes become part of the benchmark names, and `main` asks for the ratio of "/2000" to "/50"
// by name.
const int kConversationSizes[] = {50, 2000};

// A conversation loaded in its machine, as the page finds it when it opens.
struct LoadedConversation {
    // Returns only when the conversation is completely loaded, so that the benchmark over it
    // measures the page and not the loading.
    explicit LoadedConversation(int messages) : cache(1)
    {
        timers = std::make_shared<QtTimerSource>();
        bloc = std::make_shared<SupportConversationBloc>(SupportConversationBloc::Dependencies{
            cache.local, std::make_shared<MemorySupportRepository>(messages), std::make_shared<SupportUnreadTracker>(),
            DefaultUuidService::shared(), timers, std::make_shared<SystemClockService>()});
        bloc->add(SupportConversationStarted{benchTicket(1).ticketId});
        // The bloc loads asynchronously on this thread, so events must be processed here for it to
        // advance. All three conditions are needed: the repository hands out at most 200 messages
        // at a time, so a conversation of 2,000 has to be waited for until the tenth page is in
        // and no further page is loading.
        while (bloc->state().status != SupportConversationStatus::ready || bloc->state().loadingMore
               || bloc->state().messages.size() < messages)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The bloc is closed while its timers and cache are still alive. The members then go in
    // reverse order, the bloc first and the cache last.
    ~LoadedConversation() { bloc->close(); }

    SupportCache cache;
    std::shared_ptr<QtTimerSource> timers;
    std::shared_ptr<SupportConversationBloc> bloc;
};

std::unique_ptr<LoadedConversation> conversations[std::size(kConversationSizes)];

// Each iteration builds a new page over the same loaded bloc. The loading happens before the loop,
// on the first call for a size, and is not timed.
void conversationFirstFrame(benchmark::State &state, std::size_t size)
{
    if (!conversations[size])
        conversations[size] = std::make_unique<LoadedConversation>(kConversationSizes[size]);
    LoadedConversation &c = *conversations[size];
    for (auto _ : state) {
        auto page = std::make_unique<SupportConversationPage>(
            SupportConversationPage::Inputs{c.bloc, c.cache.local, c.timers, nullptr});
        page->setLayoutDirection(Qt::RightToLeft);
        page->resize(1100, 800);
        page->show();
        // Delivers the events that showing the page has queued, so that pending layout work is
        // done inside the measured frame. `grab` then paints the page with its children into a
        // pixmap.
        QCoreApplication::processEvents();
        const QPixmap frame = page->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        // The page is destroyed and its remaining events are handled before the next one is built,
        // so pages do not pile up. The timer is not paused, so this teardown counts in the figure
        // for both sizes.
        page.reset();
        QCoreApplication::processEvents();
    }
    // A plain counter, reported as it stands and not averaged: it shows that the frame was really
    // drawn over the full 50 or 2,000 messages.
    state.counters["messages"] = double(c.bloc->state().messages.size());
}

constexpr int kRecountTickets = 300;
// Must match the seeding in `ServerThread::run`, where the even numbers among the 300 tickets are
// the answered ones. `warmUp` compares the unread count with it and fails the benchmark when they
// differ.
constexpr int kAnsweredTickets = 150;
const QString kRecountUser = u"bench-user"_s;

// The support routes of the local server, seeded with the user's 300 tickets, served from a
// thread of their own as the server program serves them.
class ServerThread final : public QThread {
public:
    // Ends the event loop in `run` and waits for the thread to finish before the members go, since
    // `run` uses the mutex, the condition and the fields.
    ~ServerThread() override
    {
        quit();
        wait();
    }

    // Starts the thread; the server's address and the user's token once it listens.
    std::pair<QUrl, QString> startServing()
    {
        start();
        std::unique_lock lock(_mutex);
        // The predicate covers a server that was ready before this wait began, as well as wakeups
        // without a notification. An empty token in the result means that the server did not
        // start.
        _ready.wait(lock, [this] { return _listening; });
        return {_url, _token};
    }

protected:
    // The server and its routes are locals of this function, so they are created, run and
    // destroyed on the thread whose event loop serves them. Only the address and the token cross
    // to the other thread, under the mutex.
    void run() override
    {
        testing::FakeApiServer server;
        server.setKeepLog(false);
        testing::FakeAuthRoutes auth(server);
        testing::SupportRoutes support(server, auth, 3'600'000);
        ValueMap tickets;
        const DateTime newest = DateTime::utc(2025, 6, 15, 8);
        for (int i = 0; i < kRecountTickets; ++i) {
            const QString id = u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'));
            // Each ticket is seven minutes older than the one before it: ticket 2 has its last
            // message at 07:46. No two tickets share a time, so their order by time is
            // unambiguous.
            const QString at = (newest + std::chrono::minutes(-7 * i)).toIso8601String();
            // Tickets 0, 2, 4 and so on, 150 of the 300. They get an admin message time, and with
            // no read message recorded below they are the ones the recount has to report as
            // unread.
            const bool answered = i % 2 == 0;
            ValueMap ticket{{u"ticketId"_s, id},
                            {u"subject"_s, u"گفتگوی شماره %1"_s.arg(i)},
                            {u"category"_s, u"technical"_s},
                            {u"status"_s, answered ? u"waiting_user"_s : u"waiting_admin"_s},
                            {u"priority"_s, u"normal"_s},
                            {u"version"_s, 2},
                            {u"lastMessageAt"_s, at},
                            {u"lastUserMessageAt"_s, at},
                            {u"lastAdminMessageAt"_s, answered ? Value(at) : Value()},
                            {u"resolvedAt"_s, Value()},
                            {u"closedAt"_s, Value()},
                            {u"createdAt"_s, DateTime::utc(2025, 1, 1).toIso8601String()},
                            {u"updatedAt"_s, at}};
            tickets.insert(id, ValueMap{{u"ticket"_s, ticket},
                                        {u"messages"_s, ValueList()},
                                        {u"lastReadMessageId"_s, Value()},
                                        {u"lastReadAt"_s, Value()}});
        }
        // The state is keyed by user and then by ticket id. The token below is issued for the same
        // user, which is how the recount comes to see these tickets.
        support.restoreKeptState(ValueMap{{kRecountUser, tickets}});
        const bool listening = server.start();
        {
            std::lock_guard lock(_mutex);
            _url = server.baseUrl();
            _token = listening ? auth.signInAs(kRecountUser).accessToken : QString();
            // Set after a failed start too, because it releases the waiter in `startServing`;
            // without that the caller would wait forever. Address and token are written first
            // under the same lock, so the waiter reads them complete.
            _listening = true;
        }
        _ready.notify_all();
        // Serves until the destructor calls `quit`. After a failed start there is nothing to
        // serve, and the thread runs straight to its end.
        if (listening)
            exec();
        server.stop();
    }

private:
    std::mutex _mutex;
    std::condition_variable _ready;
    bool _listening = false;
    QUrl _url;
    QString _token;
};

// Counts the calls on their way to the server.
class CountingSupportRepository final : public SupportRepository {
public:
    // Every method adds one and returns the inner repository's own task, so the wrapper puts no
    // coroutine of its own into the measured work. What is counted is calls to the repository, at
    // the moment they are made.
    explicit CountingSupportRepository(std::shared_ptr<SupportRepository> inner) : _inner(std::move(inner)) {}

    QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory category, QString message,
                                                        QString subject) override
    {
        ++requests;
        return _inner->createTicket(category, std::move(message), std::move(subject));
    }
    QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs args) override
    {
        ++requests;
        return _inner->listTickets(std::move(args));
    }
    QCoro::Task<SupportTicketDetail> getTicket(QString ticketId) override
    {
        ++requests;
        return _inner->getTicket(std::move(ticketId));
    }
    QCoro::Task<SupportMessagePage> listMessages(QString ticketId, std::optional<DateTime> afterCreatedAt,
                                                 std::optional<QString> afterMessageId) override
    {
        ++requests;
        return _inner->listMessages(std::move(ticketId), afterCreatedAt, std::move(afterMessageId));
    }
    QCoro::Task<SendSupportMessageResult> sendMessage(QString ticketId, QString clientMessageId,
                                                      QString message) override
    {
        ++requests;
        return _inner->sendMessage(std::move(ticketId), std::move(clientMessageId), std::move(message));
    }
    QCoro::Task<MarkSupportTicketReadResult> markRead(QString ticketId, QString lastReadMessageId) override
    {
        ++requests;
        return _inner->markRead(std::move(ticketId), std::move(lastReadMessageId));
    }
    QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString ticketId) override
    {
        ++requests;
        return _inner->closeTicket(std::move(ticketId));
    }
    QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString ticketId) override
    {
        ++requests;
        return _inner->reopenTicket(std::move(ticketId));
    }

    qint64 requests = 0;

private:
    std::shared_ptr<SupportRepository> _inner;
};

// User and system time of all threads of the process together, which includes the server's thread
// and Qt's network thread. With 1.25 s of user and 0.5 s of system time the result is 1.75.
double processCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The calling thread's user and system CPU, in seconds.
struct ThreadCpu {
    double user = 0;
    double system = 0;
};

// `RUSAGE_THREAD` is specific to Linux and covers only the thread that makes the call, so both
// readings of a difference have to be taken on the thread being measured.
ThreadCpu threadCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return {double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
            double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6};
}

// The answers of the recount as they came off the wire, by address (the recount only reads).
struct RecordedAnswer {
    // The answers are looked up by address alone; the method is kept beside them so that the
    // replay can refuse a request to the same address with another method.
    QString method;
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray rawBody;
};
using RecordedAnswers = QHash<QUrl, RecordedAnswer>;

// The wire, keeping each answer while `recording` is on.
class RecordingTransport final : public HttpTransport {
public:
    RecordingTransport(std::shared_ptr<HttpTransport> wire, std::shared_ptr<RecordedAnswers> answers)
        : _wire(std::move(wire)), _answers(std::move(answers))
    {
    }

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        // Address and method are copied out before the request is moved into the wire. An empty
        // address marks a request that is not to be kept. The choice is made here, before the
        // wait, so switching `recording` off does not lose an answer already on its way.
        const QUrl address = recording ? request.uri() : QUrl();
        const QString method = request.method;
        QCoro::Task<HttpResponse> sending = _wire->send(std::move(request));
        HttpResponse response = co_await std::move(sending);
        // A repeated address replaces the earlier answer. When the wire throws, the exception
        // leaves at the `co_await` above and nothing is stored.
        if (!address.isEmpty())
            _answers->insert(address, RecordedAnswer{method, response.statusCode, response.headers, response.rawBody});
        co_return response;
    }

    // On from the start so that the warm-up recount is captured. `LiveRecount` turns it off
    // afterwards, which keeps the copying of answers out of the timed recounts.
    bool recording = true;

private:
    std::shared_ptr<HttpTransport> _wire;
    std::shared_ptr<RecordedAnswers> _answers;
};

// Hands back the recorded answers from memory, decoded as the wire's transport decodes them:
// no socket, no wait.
class ReplayTransport final : public HttpTransport {
public:
    explicit ReplayTransport(std::shared_ptr<const RecordedAnswers> answers) : _answers(std::move(answers)) {}

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        // The address, as the wire's transport builds it for each request.
        const auto found = _answers->constFind(request.uri());
        // A request the real run never made fails like a lost connection instead of getting an
        // invented answer.
        if (found == _answers->constEnd() || found->method != request.method)
            throw HttpFailure(HttpFailureKind::connectionError, request, u"No answer was recorded."_s);
        HttpResponse response;
        response.statusCode = found->statusCode;
        response.headers = found->headers;
        response.rawBody = found->rawBody;
        // Moved only now, because the lookup and the failure above still need the request.
        response.request = std::move(request);
        // Needs the status, headers and raw body already in place. The raw bytes are decoded again
        // for each request, so the cost of decoding stays in the CPU time of the run from memory.
        QtHttpTransport::decodeWholeAnswer(response);
        co_return response;
    }

private:
    std::shared_ptr<const RecordedAnswers> _answers;
};

// What the real run talked to and what it was answered, for the run from memory.
struct Recording {
    // The replay finds answers by their full address, so its client must be built on the same base
    // address as the real run, even though that server may have stopped by then.
    QUrl baseUrl;
    HttpHeaders headers;
    std::shared_ptr<const RecordedAnswers> answers;
};
// Filled by `LiveRecount` after a successful warm-up and read by `refreshAllFromMemory`. A later
// `LiveRecount` replaces it as a whole, so address, headers and answers belong to the same run.
std::optional<Recording> recording;

// The client as the program configures it, over another transport.
std::shared_ptr<HttpApiClient> clientOver(const QUrl &url, const HttpHeaders &headers,
                                          const std::shared_ptr<TimerSource> &timers,
                                          std::function<std::shared_ptr<HttpTransport>()> transport)
{
    // This client is built only for its options. The one returned takes those options over but
    // sends through the transport that the callback makes, and the callback is called once.
    const auto configured =
        HttpApiClient::configured(url, headers, std::make_shared<testing::FakeNetworkInfo>(), timers);
    return std::make_shared<HttpApiClient>(
        std::make_shared<HttpClient>(configured->httpClient()->options(), transport()),
        std::make_shared<testing::FakeNetworkInfo>());
}

// The badge's services over `client`, with a cache of its own.
struct RecountRig {
    // The members are initialised in the order of their declaration, and `services` is put
    // together from the other three, so it has to stay the last of them.
    explicit RecountRig(const std::shared_ptr<HttpApiClient> &client)
        : repository(std::make_shared<CountingSupportRepository>(std::make_shared<SupportRepositoryImpl>(
            std::make_shared<VevuviSupportRemoteDataSource>(client), DefaultUuidService::shared()))),
          cache(1),
          tracker(std::make_shared<SupportUnreadTracker>()),
          services{tracker, repository, cache.local}
    {
    }

    // One untimed recount; false when it did not find the answered tickets.
    bool warmUp()
    {
        QCoro::waitFor(SupportUnreadBadge::_refreshAll(services));
        // Drops the calls of the warm-up, so that the counter reported later covers the timed
        // recounts alone.
        repository->requests = 0;
        return tracker->value().size() == kAnsweredTickets;
    }

    std::shared_ptr<CountingSupportRepository> repository;
    SupportCache cache;
    std::shared_ptr<SupportUnreadTracker> tracker;
    SupportUnreadBadge::Services services;
};

struct RecountCpu {
    double process = 0;
    ThreadCpu thread;
};

// Times `state`'s recounts, each from a cache that already holds the tickets.
void timeRecounts(benchmark::State &state, const SupportUnreadBadge::Services &services,
                  const CountingSupportRepository &repository, RecountCpu &cpu)
{
    for (auto _ : state) {
        // The process reading is taken first here and last below, so the thread's readings lie
        // inside it.
        const double before = processCpuSeconds();
        const ThreadCpu threadBefore = threadCpuSeconds();
        // `waitFor` runs the event loop on this thread, so the recount's continuations are charged
        // to this thread's CPU, while time spent waiting for an answer adds to the wall time only.
        QCoro::waitFor(SupportUnreadBadge::_refreshAll(services));
        const ThreadCpu threadAfter = threadCpuSeconds();
        cpu.process += processCpuSeconds() - before;
        cpu.thread.user += threadAfter.user - threadBefore.user;
        cpu.thread.system += threadAfter.system - threadBefore.system;
    }
    // `kAvgIterations` divides the total by the number of iterations: 40 calls over 10 recounts
    // are reported as 4. The unread count below is the state after the last recount and is not
    // divided.
    state.counters["requests"] = benchmark::Counter(double(repository.requests), benchmark::Counter::kAvgIterations);
    state.counters["unread"] = double(services.tracker->value().size());
    state.counters["process_cpu_ms"] = benchmark::Counter(cpu.process * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["thread_user_ms"] = benchmark::Counter(cpu.thread.user * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["thread_system_ms"] =
        benchmark::Counter(cpu.thread.system * 1e3, benchmark::Counter::kAvgIterations);
}

// The recount against the local server on a thread of its own, after one untimed recount
// (connections open, the cache holding the tickets) whose answers are kept in `recording`.
struct LiveRecount {
    // On failure `error` is set and the constructor returns early, so callers must check it before
    // they use `rig`, which is empty when the server did not start.
    LiveRecount()
    {
        const auto [url, token] = server.startServing();
        if (token.isEmpty()) {
            error = "the local server did not start";
            return;
        }
        HttpHeaders headers;
        headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
        auto timers = std::make_shared<QtTimerSource>();
        auto answers = std::make_shared<RecordedAnswers>();
        std::shared_ptr<RecordingTransport> wire;
        // The callback also stores the transport in `wire`, because the client keeps it out of
        // reach and its recording has to be switched off below. It runs before `clientOver`
        // returns, so capturing the locals by reference is sound.
        auto client = clientOver(url, headers, timers, [&] {
            wire = std::make_shared<RecordingTransport>(std::make_shared<QtHttpTransport>(timers), answers);
            return wire;
        });
        rig.emplace(client);
        if (!rig->warmUp()) {
            error = "the recount did not find the answered tickets";
            return;
        }
        // Recording stops before the answers are published in the global on the next line. Both
        // early returns above leave that global as it was.
        wire->recording = false;
        recording = Recording{url, headers, answers};
    }

    // Declared before `rig` and so destroyed after it: the client is gone before the server's
    // thread is stopped.
    ServerThread server;
    std::optional<RecountRig> rig;
    const char *error = nullptr;
};

void refreshAll(benchmark::State &state)
{
    // The library may call this function several times while it looks for an iteration count. Each
    // call starts its own server and does its own warm-up, both outside the timed loop.
    LiveRecount live;
    if (live.error) {
        bench::skipBeforeLoop(state, live.error);
        return;
    }
    RecountCpu cpu;
    timeRecounts(state, live.rig->services, *live.rig->repository, cpu);
}

// The same recount with the real run's answers handed back from memory: the recount's own work
// without any I/O of the network. The answers are those of BM_RefreshAll's first recount, or
// of one made here when it has not run yet.
void refreshAllFromMemory(benchmark::State &state)
{
    if (!recording || recording->answers->isEmpty()) {
        // Needed only for its side effect of filling `recording`. It ends with this block, so its
        // server is stopped before the run from memory begins.
        const LiveRecount live;
        if (live.error) {
            bench::skipBeforeLoop(state, live.error);
            return;
        }
    }
    auto timers = std::make_shared<QtTimerSource>();
    auto client = clientOver(recording->baseUrl, recording->headers, timers,
                             [&] { return std::make_shared<ReplayTransport>(recording->answers); });
    RecountRig rig(client);
    // This also fills the new rig's cache, so the timed recounts start from the same state as
    // those of the real run. It fails here if the recorded answers do not lead to the same 150
    // tickets.
    if (!rig.warmUp()) {
        bench::skipBeforeLoop(state, "the recount from memory did not find the answered tickets");
        return;
    }
    RecountCpu cpu;
    timeRecounts(state, rig.services, *rig.repository, cpu);
}

// Keeps the wall time of each repetition too, and the counters of the last.
class SupportReporter final : public bench::SpreadReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // With repetitions the library also reports means, medians and deviations as runs.
            // They are left out, since they would count as extra samples, and so are failed runs
            // and runs without iterations, which would divide by zero.
            if (run.error_occurred || run.iterations <= 0 || run.run_type != Run::RT_Iteration)
                continue;
            // The library gives the total over all iterations in seconds: 2 s over 40 iterations
            // is 0.05 s per recount.
            const double wall = run.real_accumulated_time / double(run.iterations);
            const double cpu = run.cpu_accumulated_time / double(run.iterations);
            // The function name is the name as registered, such as "BM_RefreshAll/300". The
            // library keeps its real-time suffix in a separate field, so `main` can look the
            // results up without it.
            wallTimes[run.run_name.function_name].push_back(wall);
            cpuTimes[run.run_name.function_name].push_back(cpu);
            cpuShares[run.run_name.function_name].push_back(wall > 0 ? cpu / wall : 0.0);
            // The counters are in ms per iteration, the wall in seconds.
            const double wallMs = wall * 1e3;
            // Divides ms by ms: 3 ms of user time in a wall time of 100 ms is stored as 0.03,
            // under the key "BM_RefreshAll/300:thread_user_ms".
            for (const char *name : {"thread_user_ms", "thread_system_ms"})
                if (const auto found = run.counters.find(name); found != run.counters.end() && wallMs > 0)
                    counterShares[run.run_name.function_name + ":" + name].push_back(double(found->second) / wallMs);
            counters[run.run_name.function_name] = run.counters;
        }
        // The base class must see the runs as well; `main` takes the spreads and median ratios
        // from it.
        SpreadReporter::ReportRuns(runs);
    }

    // Takes the values by copy, because it sorts them. For an even count the median is the mean of
    // the middle two: 1, 2, 3 and 10 give 2.5. The scale is applied only when printing, and an
    // empty list prints nothing.
    static void printValues(const char *label, std::vector<double> values, double scale, const char *unit)
    {
        if (values.empty())
            return;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
        std::printf("  %-34s %10.2f / %10.2f / %10.2f %s\n", label, values.front() * scale, median * scale,
                    values.back() * scale, unit);
    }

    // Times are kept in seconds and shares as fractions of 1, one entry per repetition; the scale
    // passed to `printValues` turns them into ms or percent.
    std::map<std::string, std::vector<double>> wallTimes;
    std::map<std::string, std::vector<double>> cpuTimes;
    std::map<std::string, std::vector<double>> cpuShares;
    std::map<std::string, std::vector<double>> counterShares;
    std::map<std::string, benchmark::UserCounters> counters;
};

// The size goes in as an extra argument of the function and not through the library's `Arg`, which
// would add its own suffix to the names that `main` searches for.
void registerAll()
{
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        const std::string suffix = std::string("/") + kSizeNames[size];
        benchmark::RegisterBenchmark(("BM_DraftSave" + suffix).c_str(), draftSave, size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DetailWrite" + suffix).c_str(), detailWrite, size)
            ->Unit(benchmark::kMicrosecond);
    }
    for (std::size_t size = 0; size < std::size(kConversationSizes); ++size)
        benchmark::RegisterBenchmark(("BM_ConversationFirstFrame/" + std::to_string(kConversationSizes[size])).c_str(),
                                     conversationFirstFrame, size)
            ->Unit(benchmark::kMillisecond);
    // A recount mostly waits, so the iteration count is chosen by wall time; by the thread's CPU
    // time it would grow far too large. Registered before the run from memory, which can then use
    // the answers recorded here.
    benchmark::RegisterBenchmark("BM_RefreshAll/300", refreshAll)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_RefreshAllFromMemory/300", refreshAllFromMemory)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Qt reads the variable when the application object is constructed, so it has to be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    registerAll();
    // Qt has already taken its own arguments out of the list, and this call takes the library's.
    // Whatever is left is unknown and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SupportReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per write (min / median / max):\n");
    for (const char *bench : {"BM_DraftSave/", "BM_DetailWrite/"})
        for (const char *size : kSizeNames)
            reporter.printSpread(std::string(bench) + size, 1e6, "µs");
    std::printf("Ratios of the medians, a year / 1k:\n");
    std::printf("  draft save    %.2f (target <= 1.5)\n", reporter.medianRatio("BM_DraftSave/year", "BM_DraftSave/1k"));
    std::printf("  detail write  %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_DetailWrite/year", "BM_DetailWrite/1k"));
    std::printf("\nThe conversation's first frame, CPU (min / median / max):\n");
    for (const int size : kConversationSizes)
        reporter.printSpread("BM_ConversationFirstFrame/" + std::to_string(size), 1e3, "ms");
    std::printf("  2,000 / 50 messages  %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_ConversationFirstFrame/2000", "BM_ConversationFirstFrame/50"));
    // The section is skipped when a filter on the command line left this benchmark out.
    if (const auto it = reporter.wallTimes.find("BM_RefreshAll/300"); it != reporter.wallTimes.end()) {
        std::printf("\nThe badge's recount over 300 tickets (min / median / max):\n");
        SupportReporter::printValues("wall", it->second, 1e3, "ms");
        // For a missing name `[]` yields an empty list, which `printValues` passes over.
        SupportReporter::printValues("CPU of the recount's thread", reporter.cpuShares["BM_RefreshAll/300"], 100.0,
                                     "% of wall (target <= 5)");
        SupportReporter::printValues("  of which user (Qt and ours)",
                                     reporter.counterShares["BM_RefreshAll/300:thread_user_ms"], 100.0, "% of wall");
        SupportReporter::printValues("  of which system (kernel)",
                                     reporter.counterShares["BM_RefreshAll/300:thread_system_ms"], 100.0, "% of wall");
        const benchmark::UserCounters &counters = reporter.counters["BM_RefreshAll/300"];
        const auto value = [&](const char *name) {
            const auto found = counters.find(name);
            return found == counters.end() ? 0.0 : double(found->second);
        };
        std::printf("  requests %.0f, unread %.0f, CPU of the whole process (server included) %.2f ms\n",
                    value("requests"), value("unread"), value("process_cpu_ms"));
    }
    // Needs both recounts, since the CPU of one is divided by the wall time of the other.
    if (const auto it = reporter.cpuTimes.find("BM_RefreshAllFromMemory/300");
        it != reporter.cpuTimes.end() && reporter.wallTimes.count("BM_RefreshAll/300")) {
        // The run from memory does the recount's own work without the network's I/O; its thread's
        // CPU over the real run's wall is the share of the wall spent outside I/O.
        std::vector<double> realWalls = reporter.wallTimes["BM_RefreshAll/300"];
        std::sort(realWalls.begin(), realWalls.end());
        const size_t n = realWalls.size();
        const double realWall = n % 2 == 1 ? realWalls[n / 2] : (realWalls[n / 2 - 1] + realWalls[n / 2]) / 2.0;
        std::vector<double> shares;
        for (const double cpu : it->second)
            shares.push_back(cpu / realWall);
        std::printf("\nThe same recount with the recorded answers from memory (min / median / max):\n");
        SupportReporter::printValues("wall", reporter.wallTimes["BM_RefreshAllFromMemory/300"], 1e3, "ms");
        SupportReporter::printValues("CPU of the recount's thread", it->second, 1e3, "ms");
        SupportReporter::printValues("CPU outside I/O", shares, 100.0, "% of the real run's wall (target <= 5)");
        const benchmark::UserCounters &counters = reporter.counters["BM_RefreshAllFromMemory/300"];
        const auto found = counters.find("requests");
        std::printf("  requests %.0f, against the real run's median wall %.2f ms\n",
                    found == counters.end() ? 0.0 : double(found->second), realWall * 1e3);
    }
    std::fflush(stdout);
    // These globals would otherwise be destroyed after `main` returns, when the application object
    // no longer exists. Closing the blocs and releasing their timers and stores is done here while
    // it still does.
    for (auto &conversation : conversations)
        conversation.reset();
    for (auto &cache : caches)
        cache.reset();
    benchmark::Shutdown();
    return 0;
}
