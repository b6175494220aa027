/*
 * Checks the text and the stored value of an error about one bad argument, using a small table of
 * cases.
 */
#include "core/errors/argument_value_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(ArgumentValueError, TextNamesTheArgumentAndShowsTheValue)
{
    // Text values appear in quotes with their spaces kept, numbers appear bare, and an empty name
    // drops the parentheses.
    const struct {
        Value value;
        QString name;
        QString text;
    } cases[] = {
        {-1, u"id"_s, u"Invalid argument (id): Must not be negative.: -1"_s},
        {u" x::y "_s, u"identifier"_s, u"Invalid argument (identifier): Must not be negative.: \" x::y \""_s},
        {Value(), QString(), u"Invalid argument: Must not be negative.: null"_s},
    };
    for (const auto &c : cases) {
        const ArgumentValueError error(c.value, c.name, u"Must not be negative."_s);
        EXPECT_EQ(error.toString(), c.text);
        EXPECT_EQ(error.invalidValue(), c.value);
    }
}

} // namespace
} // namespace vevuvi
