/*
 * Pins down the exception that carries a storage failure: its text form, its stored fields and the
 * names of its failure types. The text tests build exceptions with and without a box name and key
 * and compare the result word for word. The names test then walks the whole enum in both
 * directions, between number and name.
 */
#include "core/errors/app_database_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vevuvi;
using namespace Qt::StringLiterals;

TEST(AppDatabaseException_TextForm_NullForAbsentBoxAndKey, TextForm)
{
    const AppDatabaseException bare(DatabaseFailureType::close, u"A database operation failed."_s, u"close database"_s);
    // An absent box name or key is written as the word null, so the text has the same five parts
    // in each case.
    EXPECT_EQ(bare.toString(), u"AppDatabaseException(type: close, message: A database operation failed., "
                               u"operation: close database, boxName: null, key: null)"_s);
    EXPECT_STREQ(bare.what(), bare.toString().toUtf8().constData());
    EXPECT_FALSE(bare.hasKey());
    EXPECT_FALSE(bare.recoverable());

    const AppDatabaseException textKey(DatabaseFailureType::read, u"m"_s, u"get value"_s, u"vevuvi_tasks"_s,
                                       Value(u"task-1"_s));
    EXPECT_EQ(
        textKey.toString(),
        u"AppDatabaseException(type: read, message: m, operation: get value, boxName: vevuvi_tasks, key: task-1)"_s);

    // A negative integer is refused as a key elsewhere, yet the exception must still be able to
    // carry and print it.
    const AppDatabaseException intKey(DatabaseFailureType::invalidKey,
                                      u"Vorrel keys must be String or non-negative int."_s, u"validate key"_s,
                                      std::nullopt, Value(-3));
    EXPECT_TRUE(intKey.toString().endsWith(u"boxName: null, key: -3)"_s));
}

TEST(AppDatabaseException_Fields_KeptAsGiven, Fields)
{
    // Two exception_ptr values are equal when they refer to the same exception object, so the
    // comparison below shows that this very cause was kept.
    const auto cause = std::make_exception_ptr(std::runtime_error("disk"));
    const AppDatabaseException e(DatabaseFailureType::insufficientStorage, u"There is not enough free storage space."_s,
                                 u"put value"_s, u"vevuvi_notes"_s, Value(4), true, cause);
    EXPECT_EQ(e.type(), DatabaseFailureType::insufficientStorage);
    EXPECT_EQ(e.message(), u"There is not enough free storage space."_s);
    EXPECT_EQ(e.operation(), u"put value"_s);
    EXPECT_EQ(e.boxName(), u"vevuvi_notes"_s);
    EXPECT_EQ(e.key(), Value(4));
    EXPECT_TRUE(e.recoverable());
    EXPECT_EQ(e.cause(), cause);
    // The text comes from what() of the wrapped std::runtime_error.
    EXPECT_EQ(e.causeText(), u"disk"_s);
    // No trace was passed to the constructor, so the exception has to supply one itself.
    EXPECT_FALSE(e.stackTrace().isEmpty());
}

TEST(DatabaseFailureType_Names_NineteenRoundTrip, Names)
{
    // The position in this list is the enum's numeric value: "read" at index 1 must match the
    // enumerator with value 1. Reordering the enum breaks the loop below.
    const QStringList names{u"unknown"_s,
                            u"read"_s,
                            u"write"_s,
                            u"delete"_s,
                            u"clear"_s,
                            u"flush"_s,
                            u"compact"_s,
                            u"migration"_s,
                            u"timeout"_s,
                            u"permissionDenied"_s,
                            u"insufficientStorage"_s,
                            u"encryption"_s,
                            u"corruptedData"_s,
                            u"boxNotOpen"_s,
                            u"invalidBox"_s,
                            u"invalidKey"_s,
                            u"notInitialized"_s,
                            u"close"_s,
                            u"incompatibleSchema"_s};
    ASSERT_EQ(names.size(), 19);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(enumName(static_cast<DatabaseFailureType>(i)), names.at(i));
        EXPECT_EQ(enumFromName<DatabaseFailureType>(names.at(i)), static_cast<DatabaseFailureType>(i));
    }
    // The valid values run from 0 to 18, so 19 is the first one past the end and yields an empty
    // name.
    EXPECT_EQ(enumName(static_cast<DatabaseFailureType>(19)), QString());
}
