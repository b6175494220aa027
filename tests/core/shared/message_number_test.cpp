#include "core/shared/message_number.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A state with a success text and a failure text.
struct Told {
    std::optional<QString> message;
    std::optional<QString> failure;
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {message, failure}; }
};

static_assert(NumberedMessages<Told>);

struct NumberingCase {
    const char *name;
    // The states a machine emits in turn after an initial one without texts.
    QList<Told> emitted;
    // The numbers they carry once emitted.
    QList<quint64> numbers;
};

class MessageNumbering : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(MessageNumbering, GrowsOnlyWhenAOneShotTextAppearsOrChanges)
{
    Told current;
    QList<quint64> numbers;
    for (Told next : GetParam().emitted) {
        next.messageNumber = nextMessageNumber(current, next);
        numbers.append(next.messageNumber);
        current = next;
    }
    EXPECT_EQ(numbers, GetParam().numbers);
}

const QString failed = u"ذخیره ممکن نشد."_s;
const QString saved = u"ذخیره شد."_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageNumbering,
    ::testing::Values(
        NumberingCase{"NoText", {{}, {}}, {0, 0}},
        NumberingCase{"SameFailureTwiceWithAClearBetween", {{.failure = failed}, {}, {.failure = failed}}, {1, 1, 2}},
        NumberingCase{"TextKeptThroughLaterStates", {{.message = saved}, {.message = saved}}, {1, 1}},
        NumberingCase{"FailureUnderAKeptMessage", {{.message = saved}, {.message = saved, .failure = failed}}, {1, 2}},
        NumberingCase{"OtherText", {{.failure = failed}, {.failure = saved}}, {1, 2}},
        NumberingCase{"EmptyText", {{.message = u""_s}}, {0}},
        // The machine's own raise stands; a state built afresh (number 0) keeps the count.
        NumberingCase{"RaisedByTheMachine", {{.failure = failed}, {.failure = failed, .messageNumber = 5}}, {1, 5}},
        NumberingCase{"FreshStateKeepsTheCount", {{.failure = failed}, {.messageNumber = 0}}, {1, 1}}),
    [](const ::testing::TestParamInfo<NumberingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
