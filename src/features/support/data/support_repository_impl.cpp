/*
 * Checks and normalizes the arguments of the support operations, then passes them to the remote
 * data source and unwraps the entity from the model that comes back. Checks run before the
 * request, so bad input costs no network call and ends in a ValidationException with a code and
 * per-field messages. The public operations are coroutines, so that exception reaches the caller
 * when the task is awaited, not at the call itself. Failures of the remote source pass through
 * unchanged. New tickets get their ids here, while message ids come from the caller.
 */
#include "features/support/data/support_repository_impl.h"
#include "core/extensions/string_x.h"

#include "core/errors/app_exception.h"
#include "core/shared/uuid_service.h"
#include "features/support/data/support_remote_data_source.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Unknown is the state of an unset or unrecognized category; refusing it here keeps a null
// category out of the request body.
void requireCategory(SupportTicketCategory category)
{
    if (category == SupportTicketCategory::unknown)
        throw ValidationException(
            u"دسته‌بندی گفتگو معتبر نیست."_s, u"support_category_invalid"_s,
            FieldErrors{{u"category"_s, u"یک دسته‌بندی معتبر انتخاب کنید."_s}});
}

} // namespace

SupportRepositoryImpl::SupportRepositoryImpl(std::shared_ptr<SupportRemoteDataSource> remote,
                                             std::shared_ptr<UuidService> uuids)
    : _remote(std::move(remote)), _uuids(std::move(uuids))
{
}

void SupportRepositoryImpl::_requireUuid(const QString &value, const QString &field)
{
    // Static, so the expression is built on the first call and reused afterwards.
    static const QRegularExpression pattern(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s,
        QRegularExpression::CaseInsensitiveOption);
    // These two ids need their own test because the pattern refuses them: the nil id has 0 where
    // the variant must be 8, 9, a or b, and the max id has f as its version digit.
    if (value == u"00000000-0000-0000-0000-000000000000"_s || value == u"ffffffff-ffff-ffff-ffff-ffffffffffff"_s)
        return;
    // The length test is not redundant: `$` also matches before a final line break, so a valid id
    // followed by one would pass the pattern. 32 digits and 4 hyphens make 36; with the line break
    // it is 37 and refused.
    if (value.size() == 36 && pattern.match(value).hasMatch())
        return;
    // The field name becomes part of the code: "ticketId" gives "support_ticketId_invalid".
    throw ValidationException(u"شناسه پشتیبانی معتبر نیست."_s, u"support_"_s + field + u"_invalid"_s,
                              FieldErrors{{field, u"شناسه معتبر نیست."_s}});
}

QString SupportRepositoryImpl::_normalizeRequiredText(const QString &text, const QString &field, int maximum)
{
    // Trimmed before both checks, so text of mere spaces counts as empty and surrounding spaces do
    // not use up the limit. The trimmed text is what gets sent.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw ValidationException(u"این فیلد نباید خالی باشد."_s, u"support_"_s + field + u"_required"_s,
                                  FieldErrors{{field, u"این فیلد را کامل کنید."_s}});
    // size() counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // counts as two. A text of exactly `maximum` units is accepted.
    if (trimmed.size() > maximum)
        throw ValidationException(
            u"متن واردشده از حد مجاز طولانی‌تر است."_s,
            u"support_"_s + field + u"_too_long"_s,
            FieldErrors{{field, u"حداکثر "_s + StringX::persianNumber(maximum) + u" نویسه مجاز است."_s}});
    return trimmed;
}

void SupportRepositoryImpl::_validateCursorPair(bool hasInstant, const QString &instantField, bool hasId,
                                                const QString &idField)
{
    // Both present or both absent is fine. One alone does not mark a position in the list, so the
    // error names both fields.
    if (hasInstant == hasId)
        return;
    throw ValidationException(u"اطلاعات صفحه‌بندی ناقص است."_s, u"support_cursor_incomplete"_s,
                              FieldErrors{{instantField, u"این مقدار باید همراه شناسه صفحه ارسال شود."_s},
                                          {idField, u"این مقدار باید همراه زمان صفحه ارسال شود."_s}});
}

QCoro::Task<CreateSupportTicketResult> SupportRepositoryImpl::createTicket(SupportTicketCategory category,
                                                                           QString message, QString subject)
{
    CreateSupportTicketRequestModel request;
    // The order of the checks decides which error the user sees: with both subject and message
    // empty, the subject is reported first. The category comes last.
    request.subject = _normalizeRequiredText(subject, u"subject"_s, subjectMaxLength);
    request.message = _normalizeRequiredText(message, u"message"_s, messageMaxLength);
    requireCategory(category);
    request.category = category;
    // Ids are generated anew on each call, so calling again after a failure sends a different
    // ticket id and message id.
    request.ticketId = _uuids->generate();
    // Even generated ids are checked, so a generator that returns something else fails here and
    // not at the server.
    _requireUuid(request.ticketId, u"ticketId"_s);
    request.clientMessageId = _uuids->generate();
    _requireUuid(request.clientMessageId, u"clientMessageId"_s);
    const CreateSupportTicketResultModel result = co_await _remote->createTicket(request);
    co_return result.entity;
}

QCoro::Task<SupportTicketPage> SupportRepositoryImpl::listTickets(ListTicketsArgs args)
{
    _validateCursorPair(args.beforeLastMessageAt.has_value(), u"beforeLastMessageAt"_s, args.beforeTicketId.has_value(),
                        u"beforeTicketId"_s);
    // Runs after the pair check, so an id seen here has its instant with it.
    if (args.beforeTicketId)
        _requireUuid(*args.beforeTicketId, u"beforeTicketId"_s);
    QStringList statuses;
    // Walks the enum by number up to closed, which gives a fixed order and names each status at
    // most once, whatever the order in the arguments. A status numbered above closed is not sent;
    // adding one there means moving this bound.
    for (int i = 0; i <= int(SupportTicketStatus::closed); ++i) {
        const auto status = SupportTicketStatus(i);
        if (args.statuses.contains(status))
            statuses.append(supportTicketStatusToApi(status));
    }
    // Out-of-range limits are adjusted, not refused: 0 becomes 1 and 500 becomes 100.
    const int limit = std::clamp(args.limit, 1, 100);
    std::optional<DateTime> before;
    // Converted to UTC so the cursor does not depend on the time zone the caller's value was in.
    if (args.beforeLastMessageAt)
        before = args.beforeLastMessageAt->toUtc();
    const SupportTicketPageModel page = co_await _remote->listTickets(statuses, limit, before, args.beforeTicketId);
    co_return page.entity;
}

QCoro::Task<SupportTicketDetail> SupportRepositoryImpl::getTicket(QString ticketId)
{
    _requireUuid(ticketId, u"ticketId"_s);
    const SupportTicketDetailModel detail = co_await _remote->getTicket(ticketId);
    co_return detail.entity;
}

QCoro::Task<SupportMessagePage> SupportRepositoryImpl::listMessages(QString ticketId,
                                                                    std::optional<DateTime> afterCreatedAt,
                                                                    std::optional<QString> afterMessageId)
{
    _requireUuid(ticketId, u"ticketId"_s);
    _validateCursorPair(afterCreatedAt.has_value(), u"afterCreatedAt"_s, afterMessageId.has_value(),
                        u"afterMessageId"_s);
    if (afterMessageId)
        _requireUuid(*afterMessageId, u"afterMessageId"_s);
    // The parameter is this coroutine's own copy, so overwriting it does not touch the caller's
    // value.
    if (afterCreatedAt)
        afterCreatedAt = afterCreatedAt->toUtc();
    // The page size is fixed here; callers control the position but not the length.
    const SupportMessagePageModel page =
        co_await _remote->listMessages(ticketId, messagePageSize, afterCreatedAt, afterMessageId);
    co_return page.entity;
}

QCoro::Task<SendSupportMessageResult> SupportRepositoryImpl::sendMessage(QString ticketId, QString clientMessageId,
                                                                         QString message)
{
    _requireUuid(ticketId, u"ticketId"_s);
    // Unlike in createTicket, the caller supplies this id, so it can send the same message again
    // under the same id.
    _requireUuid(clientMessageId, u"clientMessageId"_s);
    SendSupportMessageRequestModel request{clientMessageId,
                                           _normalizeRequiredText(message, u"message"_s, messageMaxLength)};
    const SendSupportMessageResultModel result = co_await _remote->sendMessage(request, ticketId);
    co_return result.entity;
}

QCoro::Task<MarkSupportTicketReadResult> SupportRepositoryImpl::markRead(QString ticketId, QString lastReadMessageId)
{
    _requireUuid(ticketId, u"ticketId"_s);
    _requireUuid(lastReadMessageId, u"lastReadMessageId"_s);
    MarkSupportTicketReadRequestModel request{lastReadMessageId};
    // The request is a local of this coroutine and stays alive until the await below has finished.
    QCoro::Task<MarkSupportTicketReadResultModel> call = _remote->markRead(request, ticketId);
    const MarkSupportTicketReadResultModel result = co_await std::move(call);
    co_return result.entity;
}

// The current state of the ticket is not looked up first; whether closing is possible is left to
// the server.
QCoro::Task<ChangeSupportTicketStateResult> SupportRepositoryImpl::closeTicket(QString ticketId)
{
    _requireUuid(ticketId, u"ticketId"_s);
    const ChangeSupportTicketStateResultModel result = co_await _remote->closeTicket(ticketId);
    co_return result.entity;
}

// Same checks as closeTicket, with the opposite request.
QCoro::Task<ChangeSupportTicketStateResult> SupportRepositoryImpl::reopenTicket(QString ticketId)
{
    _requireUuid(ticketId, u"ticketId"_s);
    const ChangeSupportTicketStateResultModel result = co_await _remote->reopenTicket(ticketId);
    co_return result.entity;
}

} // namespace vevuvi
