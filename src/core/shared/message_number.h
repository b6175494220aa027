#pragma once

#include <QList>
#include <QString>

#include <concepts>
#include <optional>

namespace vevuvi {

// A state whose one-shot texts (a success message, a failure) carry a number: `messageNumber`
// grows each time one of `oneShotMessages()` appears or changes, so a page tells each new
// message once by its number, also a text equal to the last one (cleared in between), and an
// unchanged state delivered again tells nothing. A machine may also raise the number itself.
template <typename S>
concept NumberedMessages = requires(const S &state, S &next)
{
    {
        state.oneShotMessages()
        } -> std::convertible_to<QList<std::optional<QString>>>;
    next.messageNumber = quint64{};
};

// The number `next` carries after `previous`: one more when a one-shot text of `next` is new,
// never less than before (a state built afresh keeps the count). A machine calls it on each
// state it emits.
template <NumberedMessages S>
quint64 nextMessageNumber(const S &previous, const S &next)
{
    if (next.messageNumber > previous.messageNumber)
        return next.messageNumber;
    const QList<std::optional<QString>> before = previous.oneShotMessages();
    const QList<std::optional<QString>> after = next.oneShotMessages();
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] && !after[i]->isEmpty() && (i >= before.size() || before[i] != after[i]))
            return previous.messageNumber + 1;
    }
    return previous.messageNumber;
}

} // namespace vevuvi
