/*
 * Tests a box across process boundaries: a writer killed in mid-work, a second opener while the
 * box is open, and a lock holder that dies. Child forks a process and carries 64-bit numbers back
 * through a pipe; report() writes them and next() reads them. Each child builds its own VorrelImpl
 * on the fixture's folder, so the two processes meet only in the files. A number is reported after
 * the work it stands for has returned, which lets the parent rely on it.
 */
#include "boxstore/file_system_error.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vevuvi;
using namespace vevuvi::boxstore;
using namespace vevuvi::boxstore::testing;

namespace {

// A forked child running `body`; it exits with body's result and never returns into the
// test program.
class Child {
public:
    template <typename F>
    explicit Child(F &&body)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            qFatal("pipe failed");
        // The pipe must exist before the fork so that both processes have it. Each then closes the
        // end it does not use: if the parent kept the write end open, its reads would never see
        // the end of the pipe after the child's death.
        _pid = ::fork();
        if (_pid == 0) {
            ::close(fds[0]);
            // An exception ends the child with status 2. Leaving through _exit skips the exit
            // handlers and static destructors copied from the test program.
            int code = 3;
            try {
                code = body(fds[1]);
            } catch (...) {
                code = 2;
            }
            ::_exit(code);
        }
        ::close(fds[1]);
        _read = fds[0];
    }

    ~Child()
    {
        // Once reaped, the process id may belong to another process, so it must not be killed
        // again. Waiting after the kill leaves no zombie.
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            wait();
        }
        ::close(_read);
    }

    // The next number the child reported, or -1 when it closed the pipe or took too long.
    qint64 next(int timeoutMs = 20000)
    {
        pollfd p{_read, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return -1;
        qint64 value = 0;
        char *out = reinterpret_cast<char *>(&value);
        size_t got = 0;
        // A read may return fewer than the eight bytes wanted, so it repeats until the number is
        // whole.
        while (got < sizeof value) {
            const ssize_t n = ::read(_read, out + got, sizeof value - got);
            if (n <= 0)
                return -1;
            got += size_t(n);
        }
        return value;
    }

    void kill() { ::kill(_pid, SIGKILL); }

    // The exit status as waitpid gives it.
    int wait()
    {
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _reaped = true;
        return status;
    }

private:
    pid_t _pid = -1;
    int _read = -1;
    bool _reaped = false;
};

void report(int fd, qint64 value)
{
    const char *data = reinterpret_cast<const char *>(&value);
    size_t sent = 0;
    while (sent < sizeof value) {
        const ssize_t n = ::write(fd, data + sent, sizeof value - sent);
        if (n <= 0)
            ::_exit(4);
        sent += size_t(n);
    }
}

} // namespace

using ProcessTest = StoreTest;

TEST_F(ProcessTest, KilledWriter_ReopensWithEveryBatchItCompleted)
{
    const QString folder = home;
    // Made before the fork, so the child's writes and the later opening here use the same key.
    const auto cipher = makeCipher(9);
    Child child([&](int fd) {
        VorrelImpl store;
        store.init(folder);
        const auto box = store.openBox(QStringLiteral("stream"), cipher);
        for (qint64 batch = 0; batch < 1000000; ++batch) {
            // A new key per batch, and keys rewritten over and over so that the box compacts.
            box->putAll({{FrameKey(QStringLiteral("batch:%1").arg(batch)), Value(batch)},
                         {FrameKey(QStringLiteral("slot:%1").arg(batch % 20)), Value(QString(200, u'x'))},
                         {FrameKey(u"latest"), Value(batch)}});
            report(fd, batch);
        }
        return 0;
    });

    qint64 last = -1;
    while (last < 600) {
        const qint64 batch = child.next();
        ASSERT_EQ(batch, last + 1) << "the writer stopped reporting";
        last = batch;
    }
    child.kill();
    // Numbers still in the pipe belong to batches that were completed before the kill, so they
    // count too. The loop ends with the -1 at the end of the pipe.
    for (qint64 batch; (batch = child.next(2000)) >= 0;)
        last = batch;
    const int status = child.wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const auto box = vorrel->openBox(QStringLiteral("stream"), cipher);
    for (qint64 batch = 0; batch <= last; ++batch)
        ASSERT_EQ(box->get(QStringLiteral("batch:%1").arg(batch)), std::optional<Value>(batch)) << batch;
    const qint64 latest = box->get(u"latest")->toInt();
    // The kill can fall between the write of a batch and its report. With 650 as the last number,
    // latest is 650 or 651, and batch:652 cannot exist.
    EXPECT_GE(latest, last);
    EXPECT_LE(latest, last + 1) << "at most the batch under way when the kill came";
    EXPECT_FALSE(box->containsKey(QStringLiteral("batch:%1").arg(last + 2)));
}

TEST_F(ProcessTest, SecondProcess_CannotOpenAnOpenBox)
{
    const auto box = vorrel->openBox(QStringLiteral("shared"));
    box->put(u"a", Value(1));
    const QString folder = home;
    Child child([&](int fd) {
        VorrelImpl store;
        store.init(folder);
        try {
            store.openBox(QStringLiteral("shared"));
            report(fd, 0);
        } catch (const FileSystemError &error) {
            report(fd, error.osErrorCode());
        }
        return 0;
    });
    // The child sends the error code of the refused opening; 0 would mean that it got the box.
    EXPECT_EQ(child.next(), EWOULDBLOCK);
    EXPECT_EQ(WEXITSTATUS(child.wait()), 0);
    EXPECT_EQ(box->get(u"a"), std::optional<Value>(1));
}

TEST_F(ProcessTest, KilledHolder_NextOpenSucceeds)
{
    {
        const auto box = vorrel->openBox(QStringLiteral("held"));
        box->put(u"a", Value(1));
    }
    // Lets go of the box here, so that the child can take its lock.
    restart();
    const QString folder = home;
    Child holder([&](int fd) {
        VorrelImpl store;
        store.init(folder);
        store.openBox(QStringLiteral("held"))->put(u"b", Value(2));
        report(fd, 1);
        ::pause();
        return 0;
    });
    ASSERT_EQ(holder.next(), 1);
    EXPECT_THROW(vorrel->openBox(QStringLiteral("held")), FileSystemError);
    holder.kill();
    // Killing only sends the signal. After the wait the process is gone and its lock with it, so
    // the opening below does not race against its exit.
    holder.wait();

    const auto box = vorrel->openBox(QStringLiteral("held"));
    EXPECT_TRUE(Value(box->toMap()) == Value(ValueMap{{u"a", 1}, {u"b", 2}}));
    box->close();
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("held"), QStringLiteral(".lock"))));
}
