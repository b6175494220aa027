/*
 * Drives the avatar cubit through binding, preview, upload, removal and retry, with a fake
 * repository and picker but the real encrypted cache in a temporary folder. The fixture stores the
 * cubit's state at every changed signal, so a test can compare the path of statuses as well as the
 * final state, the cached bytes and the number of fetches. Server answers are futures: a settled
 * one lets a call run through, while a pending one holds it so that the states in between can be
 * checked. An account has to be bound before a preview, and a preview comes before an upload.
 */
#include "account_fakes.h"
#include "core/errors/network_exception.h"
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "features/account/data/encrypted_file_account_avatar_cache.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class FixedKey final : public EncryptionKeyProvider {
public:
    explicit FixedKey(char fill) : _key(32, fill) {}
    QCoro::Task<QByteArray> getOrCreateKey() override
    {
        QByteArray key = _key; // a copy: co_return of a member may move out of it
        co_return key;
    }

private:
    QByteArray _key;
};

// Pictures in these tests start with "PIC"; anything else does not decode.
class PrefixPictureCheck final : public AccountAvatarPictureCheck {
public:
    // The test strings rely on this prefix: "PIC-server" counts as a picture, while "GIF89a" and
    // "not a picture" do not, although they are stored and encrypted like any other bytes.
    bool decodes(const QByteArray &bytes) const override { return bytes.startsWith("PIC"); }
};

// Gives the same answer on every pick. An error, once set, wins over the answer, and the call is
// still counted.
class FakePicker final : public AccountAvatarPicker {
public:
    std::optional<AccountAvatarCandidate> answer;
    std::exception_ptr error;
    int picks = 0;
    QCoro::Task<std::optional<AccountAvatarCandidate>> pick() override
    {
        ++picks;
        // Thrown inside the coroutine, so the error reaches whoever awaits the task and not the
        // caller of pick() itself.
        if (error)
            std::rethrow_exception(error);
        // Copied for the same reason as the key above: a later pick must find the answer still
        // there.
        std::optional<AccountAvatarCandidate> copy = answer;
        co_return copy;
    }
};

// Wraps the exception so that a fake answer can fail with it. The status is empty for failures
// without an HTTP response, such as a time-out.
std::exception_ptr networkError(NetworkFailureKind kind, std::optional<int> status, QString message = u"خطای شبکه"_s)
{
    return std::make_exception_ptr(NetworkException(std::move(message), u"network_error"_s, kind, status));
}

User avatarUser(const QString &id, bool present)
{
    User user = accountUser(id);
    user.avatarPresent = present;
    return user;
}

class AvatarCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connected after the cubit is built, so the initial idle state is not among the recorded
        // ones.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { states.push_back(cubit->state()); });
    }
    // Also runs after tests whose futures are already settled, so complete() has to accept a
    // second call. The cubit is closed last, once the suspended calls have their answers.
    void TearDown() override
    {
        // Nothing may stay suspended at the end of a test.
        repository->avatarAnswer.complete(QByteArray());
        repository->uploadAnswer.complete(AccountAvatarUploadResult{true, false});
        repository->removeAnswer.complete(AccountAvatarDeleteResult{});
        cubit->close();
    }

    std::shared_ptr<EncryptedFileAccountAvatarCache> cacheWithKey(char fill)
    {
        return std::make_shared<EncryptedFileAccountAvatarCache>(
            std::make_shared<AesGcmEncryptionService>(std::make_shared<FixedKey>(fill)),
            QDir(temp.path()).filePath(u"account_avatar_cache_v1"_s));
    }
    void bind(const std::optional<User> &user) { vevuvi::testing::waitFor(cubit->bind(user)); }
    std::optional<QByteArray> cached(const QString &id) { return vevuvi::testing::waitFor(cache->read(id)); }
    void putInCache(const QString &id, const QByteArray &bytes) { vevuvi::testing::waitFor(cache->write(id, bytes)); }
    // Covers what was recorded since states was last cleared, so a test clears it just before the
    // step it wants to observe.
    QList<AccountAvatarStatus> statuses() const
    {
        QList<AccountAvatarStatus> out;
        for (const AccountAvatarState &state : states)
            out.append(state.status);
        return out;
    }
    // Counts log entries that equal the bare call name. Calls with arguments are logged as one
    // longer string, as for uploadAvatar below.
    int fetches() const { return int(repository->calls.count(u"getAvatarBytes"_s)); }
    // Brings user-1 to ready with the server's picture shown and cached, then forgets the states
    // on the way. It takes effect only if user-1 is not already bound and ready, since binding the
    // same ready account again does nothing; tests that loop bind nullopt first.
    void bindPresentAccount(const QByteArray &serverBytes = "PIC-server")
    {
        repository->avatarAnswer = FakeAccountRepository::settled(serverBytes);
        bind(avatarUser(u"user-1"_s, true));
        // A failed ASSERT leaves just this helper, not the calling test, and states is then not
        // cleared.
        ASSERT_EQ(cubit->state().status, AccountAvatarStatus::ready);
        states.clear();
    }
    // "PIC-new" is 7 bytes long, which is the 7 at the end of the logged upload call.
    AccountAvatarCandidate candidate() const { return {"PIC-new", u"me-cropped.png"_s, u"image/png"_s}; }

    QTemporaryDir temp;
    std::shared_ptr<FakeAccountRepository> repository = std::make_shared<FakeAccountRepository>();
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    // The order of these members matters: the cache needs temp for its folder, and the cubit needs
    // the repository, picker and cache to exist.
    std::shared_ptr<EncryptedFileAccountAvatarCache> cache = cacheWithKey('k');
    std::shared_ptr<AccountAvatarCubit> cubit =
        std::make_shared<AccountAvatarCubit>(repository, picker, cache, std::make_shared<PrefixPictureCheck>());
    std::vector<AccountAvatarState> states;
};

TEST_F(AvatarCubitTest, StartsIdleAndNamesItsStatuses)
{
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::idle);
    EXPECT_FALSE(cubit->state().canDelete());
    EXPECT_EQ(toString(AccountAvatarStatus::unavailable), u"AccountAvatarStatus.unavailable"_s);
    // The busy test separates running work from waiting for the user: a preview is not busy, so an
    // upload can start from it.
    EXPECT_TRUE(isBusy(AccountAvatarStatus::deleting));
    EXPECT_FALSE(isBusy(AccountAvatarStatus::preview));
}

TEST_F(AvatarCubitTest, NewAccountShowsTheCachedPictureThenTheServersOrKeepsTheCachedOneOnFailure)
{
    // The path lists every status emitted by one bind. With a cached picture it is loading, ready
    // with the cached bytes, then ready again with either the server's bytes or the cached ones
    // plus a failure. Without one, a failed fetch goes straight from loading to unavailable.
    struct Case {
        const char *name;
        bool cachedPicture;
        SharedFuture<QByteArray> answer;
        AccountAvatarStatus end;
        std::optional<QByteArray> endBytes;
        QList<AccountAvatarStatus> path;
    };
    const std::exception_ptr timeout = networkError(NetworkFailureKind::timeout, std::nullopt);
    // Empty or undecodable bytes count as a failed fetch even though the call itself succeeds.
    // "GIF89a" therefore ends with "PIC-cached" still shown and still in the cache.
    const QList<Case> cases = {
        {"cached, fetched",
         true,
         FakeAccountRepository::settled(QByteArray("PIC-server")),
         AccountAvatarStatus::ready,
         QByteArray("PIC-server"),
         {AccountAvatarStatus::loading, AccountAvatarStatus::ready, AccountAvatarStatus::ready}},
        {"cached, time-out",
         true,
         FakeAccountRepository::failed<QByteArray>(timeout),
         AccountAvatarStatus::ready,
         QByteArray("PIC-cached"),
         {AccountAvatarStatus::loading, AccountAvatarStatus::ready, AccountAvatarStatus::ready}},
        {"nothing cached, time-out",
         false,
         FakeAccountRepository::failed<QByteArray>(timeout),
         AccountAvatarStatus::unavailable,
         std::nullopt,
         {AccountAvatarStatus::loading, AccountAvatarStatus::unavailable}},
        {"zero bytes",
         false,
         FakeAccountRepository::settled(QByteArray()),
         AccountAvatarStatus::unavailable,
         std::nullopt,
         {AccountAvatarStatus::loading, AccountAvatarStatus::unavailable}},
        {"server bytes that do not decode",
         true,
         FakeAccountRepository::settled(QByteArray("GIF89a")),
         AccountAvatarStatus::ready,
         QByteArray("PIC-cached"),
         {AccountAvatarStatus::loading, AccountAvatarStatus::ready, AccountAvatarStatus::ready}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each case, user-1 to user-5, makes every bind a new account and keeps one
        // case's cached file out of the next.
        const QString id = u"user-%1"_s.arg(++n);
        if (c.cachedPicture)
            putInCache(id, "PIC-cached");
        states.clear();
        repository->avatarAnswer = c.answer;
        bind(avatarUser(id, true));
        EXPECT_EQ(statuses(), c.path);
        EXPECT_EQ(cubit->state().status, c.end);
        EXPECT_EQ(cubit->state().imageBytes, c.endBytes);
        EXPECT_EQ(cubit->state().accountId, id);
        EXPECT_TRUE(cubit->state().accountAvatarPresent);
        // Both kinds of ready end here, so the bytes tell them apart: "PIC-server" means the fetch
        // worked and was cached, while "PIC-cached" must come with a failure and its message.
        if (c.end == AccountAvatarStatus::ready && c.endBytes == QByteArray("PIC-server")) {
            EXPECT_FALSE(cubit->state().failure);
            EXPECT_EQ(cached(id), QByteArray("PIC-server"));
        } else {
            ASSERT_TRUE(cubit->state().failure);
            EXPECT_EQ(cubit->state().message, cubit->state().failure->message());
            // A failed fetch leaves the cached picture in place.
            EXPECT_EQ(cached(id), c.cachedPicture ? std::optional<QByteArray>("PIC-cached") : std::nullopt);
        }
    }
}

TEST_F(AvatarCubitTest, BindingTheSameReadyAccountAgainEmitsNothingAndFetchesNothing)
{
    bindPresentAccount();
    const int before = fetches();
    bind(avatarUser(u"user-1"_s, true));
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(fetches(), before);

    // A new account whose flag is clear drops its cached file.
    putInCache(u"user-2"_s, "PIC-old");
    bind(avatarUser(u"user-2"_s, false));
    // The one recorded state belongs to user-2: the repeated bind of user-1 added none, and a
    // clear flag skips loading and goes directly to absent.
    EXPECT_EQ(statuses(), QList{AccountAvatarStatus::absent});
    EXPECT_FALSE(cached(u"user-2"_s));
    EXPECT_EQ(fetches(), before);

    // The same account whose flag was cleared: absent, and its (new) cached file stays.
    bindPresentAccount();
    bind(avatarUser(u"user-1"_s, false));
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::absent);
    EXPECT_FALSE(cubit->state().imageBytes);
    // Differs from user-2 above: clearing the flag on the account already shown removes the
    // picture from the state but leaves the file alone.
    EXPECT_TRUE(cached(u"user-1"_s));

    bind(std::nullopt);
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::idle);
    EXPECT_FALSE(cubit->state().accountId);
}

// A 404 means the account has no picture after all, so the cached copy goes too, unlike after a
// time-out. The state clears its own present flag and raises the refresh revision from 0 to 1.
TEST_F(AvatarCubitTest, NotFoundMarksTheAccountMissingUntilARetry)
{
    putInCache(u"user-1"_s, "PIC-cached");
    repository->avatarAnswer =
        FakeAccountRepository::failed<QByteArray>(networkError(NetworkFailureKind::notFound, 404));
    bind(avatarUser(u"user-1"_s, true));
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::absent);
    EXPECT_FALSE(cubit->state().accountAvatarPresent);
    EXPECT_FALSE(cubit->state().imageBytes);
    EXPECT_EQ(cubit->state().accountRefreshRevision, 1);
    // Looks at the file directly, because a read through the cache deletes a file it cannot open
    // and would hide one left behind.
    EXPECT_FALSE(QFile::exists(cache->fileFor(u"user-1"_s)));
    EXPECT_EQ(fetches(), 1);

    // The reloaded account still claims a picture: offer a retry instead of fetching at once.
    bind(avatarUser(u"user-1"_s, true));
    // The mark from the 404 outlasts repeated binds of the same account. If each of them fetched,
    // every reload that still claims a picture would ask the server again for one it does not
    // have.
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::unavailable);
    bind(avatarUser(u"user-1"_s, true));
    bind(avatarUser(u"user-1"_s, true));
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::unavailable);
    EXPECT_EQ(fetches(), 1);

    repository->avatarAnswer = FakeAccountRepository::settled(QByteArray("PIC-back"));
    // An explicit reload gets past the mark, so the count goes from 1 to 2.
    vevuvi::testing::waitFor(cubit->reload());
    EXPECT_EQ(fetches(), 2);
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
    EXPECT_EQ(cubit->state().imageBytes, QByteArray("PIC-back"));
}

TEST_F(AvatarCubitTest, ACacheFileThatDoesNotOpenOrDrawIsDeletedAndFetchedAgain)
{
    const QString path = cache->fileFor(u"user-1"_s);
    struct Damage {
        const char *name;
        std::function<void()> apply;
    };
    // The first three files fail in the cache itself. The last one decrypts correctly and fails in
    // the picture check, so the cubit has to catch it.
    const QList<Damage> damages = {
        {"moved from another account",
         [&] {
             putInCache(u"user-9"_s, "PIC-foreign");
             // QFile::rename does not overwrite, so the target has to be gone before the foreign
             // file can take its place.
             QFile::remove(path);
             QFile::rename(cache->fileFor(u"user-9"_s), path);
         }},
        {"cut short",
         [&] {
             putInCache(u"user-1"_s, "PIC-cached");
             QFile file(path);
             const QByteArray all = (file.open(QIODevice::ReadOnly), file.readAll());
             file.close();
             QFile::remove(path);
             QFile out(path);
             out.open(QIODevice::WriteOnly);
             out.write(all.left(all.size() / 2));
         }},
        {"under another key",
         [&] { vevuvi::testing::waitFor(cacheWithKey('x')->write(u"user-1"_s, "PIC-other-key")); }},
        {"opens but does not draw", [&] { putInCache(u"user-1"_s, "not a picture"); }},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        // Unbinding makes user-1 a new account again. Otherwise, from the second round on, the
        // bind would find it ready and never look at the damaged file.
        bind(std::nullopt);
        damage.apply();
        ASSERT_TRUE(QFile::exists(path));
        states.clear();
        repository->avatarAnswer = FakeAccountRepository::settled(QByteArray("PIC-server"));
        bind(avatarUser(u"user-1"_s, true));
        // A single ready shows that the damaged copy was not displayed first; a good cached
        // picture would give two. The extra parentheses keep the macro from splitting the list at
        // its comma.
        EXPECT_EQ(statuses(), (QList{AccountAvatarStatus::loading, AccountAvatarStatus::ready}));
        EXPECT_EQ(cubit->state().imageBytes, QByteArray("PIC-server"));
        EXPECT_EQ(cached(u"user-1"_s), QByteArray("PIC-server"));
        QFile::remove(path);
    }
}

TEST_F(AvatarCubitTest, UploadSendsTheCandidateReportsClampedProgressAndCachesIt)
{
    bindPresentAccount();
    cubit->previewCandidate(candidate());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::preview);
    // During a preview the state holds both pictures: the old one stays in imageBytes and the new
    // one waits in pendingCandidate.
    EXPECT_EQ(cubit->state().imageBytes, QByteArray("PIC-server"));

    // A pending answer keeps the upload suspended. The task runs up to that point as soon as it is
    // called, so the next line already sees uploading.
    repository->uploadAnswer = SharedFuture<AccountAvatarUploadResult>();
    auto upload = cubit->uploadPending();
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::uploading);
    EXPECT_TRUE(cubit->state().pendingCandidate);
    EXPECT_TRUE(repository->calls.contains(u"uploadAvatar me-cropped.png image/png 7"_s));
    // Busy: neither a second candidate, a retry nor a removal starts.
    cubit->previewCandidate(candidate());
    vevuvi::testing::waitFor(cubit->deleteAvatar());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::uploading);
    // Reports are clamped to the range 0 to 1: 0.4 passes through, 1.7 becomes 1.0 and -0.2
    // becomes 0.0.
    for (const auto &[report, shown] : std::vector<std::pair<double, double>>{{0.4, 0.4}, {1.7, 1.0}, {-0.2, 0.0}}) {
        repository->uploadProgress(report);
        EXPECT_DOUBLE_EQ(cubit->state().uploadProgress, shown);
    }
    repository->uploadAnswer.complete(AccountAvatarUploadResult{true, true});
    // The answer has to be completed before this wait, or the upload would have nothing to resume
    // it.
    vevuvi::testing::waitFor(upload);
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
    // These bytes come from the candidate, since the fake server would still answer a fetch with
    // "PIC-server".
    EXPECT_EQ(cubit->state().imageBytes, QByteArray("PIC-new"));
    EXPECT_FALSE(cubit->state().pendingCandidate);
    EXPECT_DOUBLE_EQ(cubit->state().uploadProgress, 1.0);
    EXPECT_EQ(cubit->state().accountRefreshRevision, 1);
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"تصویر پروفایل با موفقیت تغییر کرد."_s);
    EXPECT_EQ(cached(u"user-1"_s), QByteArray("PIC-new"));
    // Shows that the deleteAvatar call made during the upload returned without reaching the
    // repository.
    EXPECT_FALSE(repository->calls.contains(u"removeAvatar"_s));
}

TEST_F(AvatarCubitTest, AnUploadTheServerDoesNotBindOrRefusesDropsTheCandidate)
{
    struct Case {
        const char *name;
        SharedFuture<AccountAvatarUploadResult> answer;
        QString message;
    };
    // In the first case the request succeeds but its first flag is false, which counts as a
    // failure too: the picture was stored but not bound to the account.
    const QList<Case> cases = {
        {"not bound", FakeAccountRepository::settled(AccountAvatarUploadResult{false, false}),
         u"تصویر ذخیره شد اما وضعیت حساب تأیید نشد."_s},
        {"413", FakeAccountRepository::failed<AccountAvatarUploadResult>(networkError(NetworkFailureKind::server, 413)),
         u"حجم تصویر بیشتر از حد مجاز ۱۰ مگابایت است."_s},
        {"422",
         FakeAccountRepository::failed<AccountAvatarUploadResult>(networkError(NetworkFailureKind::validation, 422)),
         u"این تصویر قابل استفاده نیست. یک JPEG، PNG یا WebP ثابت و معتبر انتخاب کنید."_s},
    };
    // Bound once for all cases. This works because each refusal returns to ready with the old
    // picture, from where the next preview can start.
    bindPresentAccount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cubit->previewCandidate(candidate());
        repository->uploadAnswer = c.answer;
        vevuvi::testing::waitFor(cubit->uploadPending());
        EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
        EXPECT_EQ(cubit->state().imageBytes, QByteArray("PIC-server"));
        EXPECT_FALSE(cubit->state().pendingCandidate);
        EXPECT_DOUBLE_EQ(cubit->state().uploadProgress, 0.0);
        ASSERT_TRUE(cubit->state().message);
        EXPECT_PERSIAN_EQ(*cubit->state().message, c.message);
        EXPECT_EQ(cubit->state().accountRefreshRevision, 0);
    }
    // Without a picture shown before, a failed first upload rests at absent.
    bind(avatarUser(u"user-2"_s, false));
    cubit->previewCandidate(candidate());
    // The same settled future is used a second time; it keeps its answer after being awaited.
    repository->uploadAnswer = cases[0].answer;
    vevuvi::testing::waitFor(cubit->uploadPending());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::absent);
}

TEST_F(AvatarCubitTest, ClearingTheSessionDuringAnUploadIgnoresItsProgressAndAnswer)
{
    bindPresentAccount();
    cubit->previewCandidate(candidate());
    repository->uploadAnswer = SharedFuture<AccountAvatarUploadResult>();
    auto upload = cubit->uploadPending();
    // The upload is still suspended here. Its answer arrives later as a success, yet it must
    // neither change the state nor write the candidate to the cache.
    cubit->clearForSession();
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::idle);
    // Cleared after the switch to idle, so anything recorded from here on comes from the late
    // progress or answer.
    states.clear();
    repository->uploadProgress(0.5);
    repository->uploadAnswer.complete(AccountAvatarUploadResult{true, false});
    vevuvi::testing::waitFor(upload);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::idle);
    // The cache is not touched: neither cleared nor given the candidate.
    EXPECT_EQ(cached(u"user-1"_s), QByteArray("PIC-server"));
}

TEST_F(AvatarCubitTest, RemovalEndsAsDeletedAlsoOnNotFoundAndKeepsThePictureOnOtherFailures)
{
    struct Case {
        const char *name;
        SharedFuture<AccountAvatarDeleteResult> answer;
        AccountAvatarStatus end;
        QString message;
    };
    // The delete result says whether a picture is still there. False and a 404 both mean it is
    // gone and end at absent; true is a failure although the request itself succeeded.
    const QList<Case> cases = {
        {"removed", FakeAccountRepository::settled(AccountAvatarDeleteResult{false}), AccountAvatarStatus::absent,
         u"تصویر پروفایل حذف شد."_s},
        {"404",
         FakeAccountRepository::failed<AccountAvatarDeleteResult>(networkError(NetworkFailureKind::notFound, 404)),
         AccountAvatarStatus::absent, u"تصویر پروفایل حذف شد."_s},
        {"still present", FakeAccountRepository::settled(AccountAvatarDeleteResult{true}), AccountAvatarStatus::ready,
         u"حذف تصویر پروفایل از سمت سرور تأیید نشد."_s},
        {"503", FakeAccountRepository::failed<AccountAvatarDeleteResult>(networkError(NetworkFailureKind::server, 503)),
         AccountAvatarStatus::ready, u"تصویر فعلاً قابل دریافت نیست. کمی بعد دوباره تلاش کنید."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from a newly bound account, without the message, failure or missing
        // picture of the case before.
        bind(std::nullopt);
        bindPresentAccount();
        repository->removeAnswer = c.answer;
        vevuvi::testing::waitFor(cubit->deleteAvatar());
        EXPECT_EQ(statuses().first(), AccountAvatarStatus::deleting);
        EXPECT_EQ(cubit->state().status, c.end);
        ASSERT_TRUE(cubit->state().message);
        EXPECT_PERSIAN_EQ(*cubit->state().message, c.message);
        const bool deleted = c.end == AccountAvatarStatus::absent;
        EXPECT_EQ(cubit->state().accountAvatarPresent, !deleted);
        EXPECT_EQ(cubit->state().imageBytes.has_value(), !deleted);
        // The revision is 1 in both deleting cases and does not add up to 2, because the rebind
        // above starts it at 0 again.
        EXPECT_EQ(cubit->state().accountRefreshRevision, deleted ? 1 : 0);
        EXPECT_EQ(cached(u"user-1"_s).has_value(), !deleted);
        EXPECT_EQ(cubit->state().failure.has_value(), !deleted);
    }
}

TEST_F(AvatarCubitTest, PreviewPickingAndRetryOnlyRunWhereTheyApply)
{
    // Nothing bound: picking gives nothing without asking the picker.
    EXPECT_FALSE(vevuvi::testing::waitFor(cubit->selectAvatarCandidate()));
    EXPECT_EQ(picker->picks, 0);
    cubit->previewCandidate(candidate());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::idle);

    bindPresentAccount();
    cubit->cancelPreview();
    // Cancelling without a preview emits nothing, not even the same ready state again.
    EXPECT_TRUE(states.empty());
    picker->answer = candidate();
    EXPECT_EQ(vevuvi::testing::waitFor(cubit->selectAvatarCandidate())->fileName, u"me-cropped.png"_s);
    cubit->previewCandidate(candidate());
    cubit->cancelPreview();
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
    EXPECT_FALSE(cubit->state().pendingCandidate);

    // The picker's refusal reaches the state with its own message.
    picker->error = std::make_exception_ptr(
        ValidationException(u"حجم تصویر باید حداکثر ۱۰ مگابایت باشد."_s, u"avatar_file_too_large"_s));
    EXPECT_FALSE(vevuvi::testing::waitFor(cubit->selectAvatarCandidate()));
    // A refused file leaves the account's status as it was; just the message and failure are
    // added.
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"حجم تصویر باید حداکثر ۱۰ مگابایت باشد."_s);
    EXPECT_EQ(cubit->state().failure->code(), u"avatar_file_too_large"_s);

    // A retry while the picture is shown keeps it during the load and drops it on failure.
    repository->avatarAnswer = SharedFuture<QByteArray>();
    auto retry = cubit->reload();
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::loading);
    EXPECT_TRUE(cubit->state().imageBytes);
    EXPECT_FALSE(cubit->state().message);
    repository->avatarAnswer.completeWithError(networkError(NetworkFailureKind::server, 503));
    vevuvi::testing::waitFor(retry);
    // A failed reload ends differently from a failed first load: binding a new account falls back
    // to its cached picture and stays ready, while this drops the picture shown.
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::unavailable);
    EXPECT_FALSE(cubit->state().imageBytes);
}

TEST_F(AvatarCubitTest, MessagesComeFromTheStatusTableElseFromTheFailure)
{
    // All rows use the same failure kind, so the text can come only from the status number.
    const QList<std::pair<int, QString>> table = {
        {400, u"ارسال تصویر کامل نشد. دوباره تصویر را انتخاب کنید."_s},
        {401, u"نشست شما معتبر نیست. لطفاً دوباره وارد حساب شوید."_s},
        {403, u"برای تغییر تصویر، حساب باید فعال و پروفایل کامل شده باشد."_s},
        {409, u"تغییر تصویر با وضعیت فعلی حساب تداخل دارد. دوباره تلاش کنید."_s},
        {507, u"فضای ذخیره‌سازی حساب برای این تصویر کافی نیست."_s},
    };
    for (const auto &[status, text] : table) {
        SCOPED_TRACE(status);
        EXPECT_PERSIAN_EQ(accountAvatarFailureOf(networkError(NetworkFailureKind::server, status)).message, text);
    }
    // 500 has no text of its own in the table, so the message is whatever the failure carries.
    const AccountAvatarFailure other =
        accountAvatarFailureOf(networkError(NetworkFailureKind::server, 500, u"خطای سرور"_s));
    EXPECT_EQ(other.message, other.failure.message());
}

} // namespace
} // namespace vevuvi::testing
