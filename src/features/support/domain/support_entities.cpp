/*
 * Converts the support enums to and from their API texts through one text table per enum. An
 * enumerator's numeric value is its index in the table, so both directions read the same array.
 * Unknown has no entry: it turns into an empty string on the way out and is the fallback on the
 * way in.
 */
#include "features/support/domain/support_entities.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

template <typename E, std::size_t N>
QString toApi(E value, const std::array<const char16_t *, N> &texts)
{
    // Unknown is declared last, one past the table, so it fails the bound. For statuses N is 5:
    // waitingAdmin is 1 and gives "waiting_admin", unknown is 5 and gives an empty string.
    const auto index = std::size_t(value);
    return index < N ? QString::fromUtf16(texts[index]) : QString();
}

template <typename E, std::size_t N>
E fromApi(const QString &text, const std::array<const char16_t *, N> &texts, E fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QStringView(texts[i]))
            return E(i);
    }
    return fallback;
}

// The tables must follow the declaration order of their enums; an enumerator inserted on one side
// alone shifts the texts after it.
constexpr std::array<const char16_t *, 5> statusTexts = {u"open", u"waiting_admin", u"waiting_user", u"resolved",
                                                         u"closed"};
constexpr std::array<const char16_t *, 4> priorityTexts = {u"low", u"normal", u"high", u"urgent"};
constexpr std::array<const char16_t *, 6> categoryTexts = {u"general", u"technical", u"account",
                                                           u"billing", u"feedback",  u"other"};
constexpr std::array<const char16_t *, 3> senderTexts = {u"user", u"admin", u"system"};

} // namespace

QString supportTicketStatusToApi(SupportTicketStatus value)
{
    return toApi(value, statusTexts);
}
QString supportTicketPriorityToApi(SupportTicketPriority value)
{
    return toApi(value, priorityTexts);
}
QString supportTicketCategoryToApi(SupportTicketCategory value)
{
    return toApi(value, categoryTexts);
}
QString supportSenderTypeToApi(SupportSenderType value)
{
    return toApi(value, senderTexts);
}

SupportTicketStatus supportTicketStatusFromApi(const QString &text)
{
    return fromApi(text, statusTexts, SupportTicketStatus::unknown);
}
SupportTicketPriority supportTicketPriorityFromApi(const QString &text)
{
    return fromApi(text, priorityTexts, SupportTicketPriority::unknown);
}
SupportTicketCategory supportTicketCategoryFromApi(const QString &text)
{
    return fromApi(text, categoryTexts, SupportTicketCategory::unknown);
}
SupportSenderType supportSenderTypeFromApi(const QString &text)
{
    return fromApi(text, senderTexts, SupportSenderType::unknown);
}

} // namespace vevuvi
