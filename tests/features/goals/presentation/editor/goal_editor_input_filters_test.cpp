#include "features/goals/presentation/editor/goal_editor_input_filters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct FilterCase {
    QString (*filter)(const QString &);
    QString typed;
    QString kept;
};

class GoalEditorInputFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(GoalEditorInputFilterTest, KeepsWhatTheFieldAccepts)
{
    EXPECT_EQ(GetParam().filter(GetParam().typed), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalEditorInputFilterTest,
    ::testing::Values(
        FilterCase{goalDecimalInput, u"12.3456"_s, u"12.345"_s}, FilterCase{goalDecimalInput, u"1,5"_s, u"1,5"_s},
        FilterCase{goalDecimalInput, u"--3"_s, u"-"_s}, FilterCase{goalDecimalInput, u"5a7"_s, u"5"_s},
        FilterCase{goalDecimalInput, u"1.2.3"_s, u"1.2"_s}, FilterCase{goalDecimalInput, u"۱۲٫۵x"_s, u"۱۲٫۵"_s},
        FilterCase{goalDecimalInput, u"٣,٥۰۰۱"_s, u"٣,٥۰۰"_s}, FilterCase{goalIntegerInput, u"۳a٠"_s, u"۳٠"_s},
        FilterCase{goalIntegerInput, u"3x0"_s, u"30"_s}, FilterCase{goalWeightInput, u"100.555"_s, u"100.55"_s},
        FilterCase{goalWeightInput, u"-5"_s, u""_s}, FilterCase{goalWeightInput, u"۷۰٫۲۵۵"_s, u"۷۰٫۲۵"_s}));

} // namespace
} // namespace vevuvi
