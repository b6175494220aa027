/*
 * Guards the partner data source: codes are normalized and ids tested for blanks before a request
 * is made, and the source's result or error then passes through unchanged. As the methods are
 * coroutines, a failed check is thrown when the task is awaited, not at the call. The only member
 * is the shared data source, which each method copies before it awaits.
 */
#include "features/partner/data/partner_repository_impl.h"

#include "core/errors/app_exception.h"
#include "features/partner/data/partner_remote_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// 32 characters, without I, O, 0 and 1. Lower case is missing too, so lookups rely on the text
// being upper-cased first.
constexpr QStringView inviteAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Tests without changing: the caller still sends the id untrimmed. Space, invite and block ids
// share the one error code, so the code does not tell which kind was blank.
void checkId(const QString &id)
{
    if (id.trimmed().isEmpty())
        throw ValidationException(u"شناسه همراه معتبر نیست."_s, u"partner_id_invalid"_s);
}

} // namespace

PartnerRepositoryImpl::PartnerRepositoryImpl(std::shared_ptr<PartnerRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QString PartnerRepositoryImpl::normalizeInviteCode(const QString &code)
{
    QString text = code;
    text.remove(QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    text = text.trimmed().toUpper();
    // Measured after the separators are gone: "ABCD-EFGH-JKLM-NPQR" has 19 characters before and
    // 16 here. An empty code fails on length, as the loop has nothing to test.
    bool valid = text.size() == 16;
    for (const QChar c : text)
        valid = valid && inviteAlphabet.contains(c);
    if (!valid)
        throw ValidationException(u"کد دعوت معتبر نیست."_s, u"partner_invite_invalid"_s,
                                  FieldErrors{{u"inviteCode"_s, u"کد ۱۶ کاراکتری را کامل وارد کنید."_s}});
    return text;
}

QCoro::Task<std::optional<PartnerSpace>> PartnerRepositoryImpl::getCurrentSpace()
{
    // This copy keeps the data source alive while the request is pending, even if the repository
    // goes away. Reading _remote after a suspension would lack that guarantee.
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    co_return co_await remote->getState();
}

QCoro::Task<QList<PartnerBlock>> PartnerRepositoryImpl::listBlocks()
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    co_return co_await remote->listBlocks();
}

QCoro::Task<PartnerInvite> PartnerRepositoryImpl::createInvite()
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    co_return co_await remote->createInvite();
}

QCoro::Task<PartnerInvitePreview> PartnerRepositoryImpl::previewInvite(QString code)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    const QString normalized = normalizeInviteCode(code);
    co_return co_await remote->previewInvite(normalized);
}

QCoro::Task<PartnerSpace> PartnerRepositoryImpl::acceptInvite(QString code)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    // The same normalization as in previewInvite, so both accept the same spellings of a code and
    // send the identical text.
    const QString normalized = normalizeInviteCode(code);
    co_return co_await remote->acceptInvite(normalized);
}

QCoro::Task<void> PartnerRepositoryImpl::revokeInvite(QString inviteId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    // Throws before the source is called, so a blank id never becomes part of a request path.
    checkId(inviteId);
    co_await remote->revokeInvite(inviteId);
}

QCoro::Task<PartnerSpace> PartnerRepositoryImpl::pauseSpace(QString spaceId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    checkId(spaceId);
    co_return co_await remote->pauseSpace(spaceId);
}

QCoro::Task<PartnerSpace> PartnerRepositoryImpl::resumeSpace(QString spaceId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    checkId(spaceId);
    co_return co_await remote->resumeSpace(spaceId);
}

QCoro::Task<void> PartnerRepositoryImpl::disconnectSpace(QString spaceId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    checkId(spaceId);
    co_await remote->disconnectSpace(spaceId);
}

QCoro::Task<PartnerBlock> PartnerRepositoryImpl::blockPartner(QString spaceId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    checkId(spaceId);
    co_return co_await remote->blockPartner(spaceId);
}

QCoro::Task<void> PartnerRepositoryImpl::unblock(QString blockId)
{
    const std::shared_ptr<PartnerRemoteDataSource> remote = _remote;
    checkId(blockId);
    co_await remote->unblock(blockId);
}

} // namespace vevuvi
