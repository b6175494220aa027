/*
 * Checks ids and invite codes, then passes each repository call on to a
 * PeriodPartnerRemoteDataSource. The methods are coroutines, so a refusal travels inside the
 * returned task and surfaces when that task is awaited, with the data source never called. The
 * unlinked source lists no connections and throws for its other operations, while the two stores
 * check the user id before they give an empty or default read. Apart from the repository's shared
 * data source pointer, no state is kept.
 */
#include "features/partner/cycle_link/period_partner_services.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Leaves out I, O, 0 and 1, so a code holding one of them is refused rather than corrected.
// Letters are upper case only, which is why normalizeInviteCode folds case before looking
// characters up.
const QString inviteAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789"_s;
constexpr qsizetype inviteCodeLength = 16;

// The id as given, refused when blank.
QString requireId(const QString &id)
{
    // Trimming serves the test only: " a1 " passes and goes on with its spaces, while "  " throws.
    if (id.trimmed().isEmpty())
        throw ValidationException(u"شناسه اتصال معتبر نیست."_s, u"period_partner_id_invalid"_s);
    return id;
}

// Run first by the store methods below. A blank user raises ArgumentError, where a blank
// connection id raises ValidationException.
void requireUser(const QString &userId)
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
}

// Each caller follows this with a co_return that is never reached but makes the function a
// coroutine. Without it the exception would leave at the call itself instead of being kept in the
// task for whoever awaits it.
[[noreturn]] void unlinked()
{
    throw AppException(u"اشتراک پریود با همراه هنوز در این نسخه در دسترس نیست."_s, u"period_partner_unavailable"_s);
}

} // namespace

PeriodPartnerRepositoryImpl::PeriodPartnerRepositoryImpl(std::shared_ptr<PeriodPartnerRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QString PeriodPartnerRepositoryImpl::normalizeInviteCode(const QString &inviteCode)
{
    QString code = inviteCode;
    // Separators go first so that the length test counts code characters: "abcd-efgh jklm-npqr"
    // has 19 characters and becomes the 16 of "ABCDEFGHJKLMNPQR". A tab or line break is stripped
    // at the ends only; one inside the code fails the alphabet test.
    code.remove(u'-');
    code.remove(u' ');
    code = code.trimmed().toUpper();
    const bool valid = code.size() == inviteCodeLength
                       && std::ranges::all_of(code, [](QChar c) { return inviteAlphabet.contains(c); });
    if (!valid)
        throw ValidationException(u"کد اتصال معتبر نیست."_s, u"period_partner_invite_invalid"_s,
                                  FieldErrors{{u"inviteCode"_s, u"کد ۱۶ کاراکتری را کامل وارد کنید."_s}});
    return code;
}

QCoro::Task<QList<PeriodPartnerConnection>> PeriodPartnerRepositoryImpl::listConnections()
{
    // The copy sits in the coroutine frame and keeps the data source alive across the await, even
    // if this repository is destroyed meanwhile. The methods below do the same.
    const auto remote = _remote;
    co_return co_await remote->listConnections();
}

QCoro::Task<PeriodPartnerSnapshot> PeriodPartnerRepositoryImpl::getSnapshot(QString connectionId)
{
    const QString id = requireId(connectionId);
    const auto remote = _remote;
    co_return co_await remote->getSnapshot(id);
}

QCoro::Task<void> PeriodPartnerRepositoryImpl::revokeConnection(QString connectionId)
{
    const QString id = requireId(connectionId);
    const auto remote = _remote;
    co_await remote->revokeConnection(id);
}

QCoro::Task<PeriodPartnerConnection> PeriodPartnerRepositoryImpl::acceptInvite(QString inviteCode)
{
    const QString code = normalizeInviteCode(inviteCode);
    const auto remote = _remote;
    co_return co_await remote->acceptInvite(code);
}

QCoro::Task<void> PeriodPartnerRepositoryImpl::revokeInvite(QString inviteId)
{
    const QString id = requireId(inviteId);
    const auto remote = _remote;
    co_await remote->revokeInvite(id);
}

QCoro::Task<PeriodPartnerConnection>
PeriodPartnerRepositoryImpl::updatePermissions(QString connectionId, PeriodPartnerPermissions permissions)
{
    // Only the id is checked; the permissions go on as they came.
    const QString id = requireId(connectionId);
    const auto remote = _remote;
    co_return co_await remote->updatePermissions(id, permissions);
}

QCoro::Task<PeriodPartnerConnection>
PeriodPartnerRepositoryImpl::enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions)
{
    const auto remote = _remote;
    co_return co_await remote->enableSharingWithCurrentPartner(permissions);
}

QCoro::Task<QList<PeriodPartnerConnection>> UnlinkedPeriodPartnerRemoteDataSource::listConnections()
{
    // Succeeds with an empty list, so a caller that merely lists connections needs no error path
    // for the unlinked state.
    co_return QList<PeriodPartnerConnection>{};
}

QCoro::Task<PeriodPartnerSnapshot> UnlinkedPeriodPartnerRemoteDataSource::getSnapshot(QString)
{
    unlinked();
    co_return PeriodPartnerSnapshot{};
}

QCoro::Task<void> UnlinkedPeriodPartnerRemoteDataSource::revokeConnection(QString)
{
    unlinked();
    co_return;
}

QCoro::Task<PeriodPartnerConnection> UnlinkedPeriodPartnerRemoteDataSource::acceptInvite(QString)
{
    unlinked();
    co_return PeriodPartnerConnection{};
}

QCoro::Task<void> UnlinkedPeriodPartnerRemoteDataSource::revokeInvite(QString)
{
    unlinked();
    co_return;
}

QCoro::Task<PeriodPartnerConnection> UnlinkedPeriodPartnerRemoteDataSource::updatePermissions(QString,
                                                                                              PeriodPartnerPermissions)
{
    unlinked();
    co_return PeriodPartnerConnection{};
}

QCoro::Task<PeriodPartnerConnection>
UnlinkedPeriodPartnerRemoteDataSource::enableSharingWithCurrentPartner(PeriodPartnerPermissions)
{
    unlinked();
    co_return PeriodPartnerConnection{};
}

QCoro::Task<std::optional<PeriodPartnerInvite>> NoPeriodPartnerInviteStore::read(QString userId)
{
    requireUser(userId);
    co_return std::nullopt;
}

QCoro::Task<void> NoPeriodPartnerInviteStore::clear(QString userId)
{
    requireUser(userId);
    co_return;
}

QCoro::Task<PeriodPartnerSupportPreferences> EmptyPeriodPartnerSupportPreferenceStore::read(QString userId)
{
    requireUser(userId);
    co_return PeriodPartnerSupportPreferences{};
}

QCoro::Task<void> EmptyPeriodPartnerSupportPreferenceStore::write(QString userId, PeriodPartnerSupportPreferences)
{
    // The user check comes first: a blank id gives ArgumentError, any other id the AppException
    // below.
    requireUser(userId);
    throw AppException(u"ترجیحات همراهی در این نسخه ذخیره نشد."_s, u"period_partner_support_unavailable"_s);
    co_return;
}

} // namespace vevuvi
