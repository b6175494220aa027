/*
 * Checks the value behaviour of Failure: equality and hashing, text form, and what survives when a
 * specific failure is stored as a plain Failure. The specific types serve as constructors here,
 * and the assertions then work on the general type.
 */
#include "core/errors/failure.h"

#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

using namespace vevuvi;
using namespace Qt::StringLiterals;

TEST(Failure_Equality_KindMessageAndCodeOnly, Equality)
{
    // Only this one carries a stack trace and a context map, so the equalities below prove that
    // neither takes part in comparison or hashing.
    const Failure a = NotFoundFailure(u"m"_s, u"c"_s, StackTrace::current(), {{Value(u"k"_s), Value(1)}});
    const Failure b = NotFoundFailure(u"m"_s, u"c"_s);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Both hash entry points are checked because Qt containers use qHash and standard unordered
    // containers use std::hash; equal failures must agree in each.
    EXPECT_EQ(std::hash<Failure>{}(a), std::hash<Failure>{}(b));

    // Same message and code, another kind.
    EXPECT_NE(a, Failure(ConflictFailure(u"m"_s, u"c"_s)));
    // Message, code and the true flag all match, which leaves the kind as the only difference.
    EXPECT_NE(Failure(NetworkFailure(u"m"_s, u"c"_s, true)), Failure(DatabaseFailure(u"m"_s, u"c"_s, true)));
    EXPECT_NE(a, Failure(NotFoundFailure(u"m2"_s, u"c"_s)));
    EXPECT_NE(a, Failure(NotFoundFailure(u"m"_s, u"c2"_s)));

    // The first two elements are equal and collapse into one; the conflict differs by kind, so
    // three inputs leave two entries.
    const QSet<Failure> set{a, b, ConflictFailure(u"m"_s, u"c"_s)};
    EXPECT_EQ(set.size(), 2);
}

TEST(Failure_TextForm_NamesTypeCodeAndMessage, TextForm)
{
    EXPECT_EQ(Failure(UnknownFailure(u"پیام"_s, u"unknown_error"_s)).toString(),
              u"UnknownFailure(code: unknown_error, message: پیام)"_s);
    // The retry flag does not appear in the text.
    EXPECT_EQ(Failure(NetworkFailure(u"m"_s, u"c"_s, false)).toString(), u"NetworkFailure(code: c, message: m)"_s);
    EXPECT_EQ(Failure(TimeoutFailure(u"m"_s, u"c"_s)).typeName(), u"TimeoutFailure"_s);
    EXPECT_EQ(Failure(ConflictFailure(u"m"_s, u"c"_s)).typeName(), u"ConflictFailure"_s);
    EXPECT_EQ(Failure(NotFoundFailure(u"m"_s, u"c"_s)).typeName(), u"NotFoundFailure"_s);
    EXPECT_EQ(Failure(PermissionFailure(u"m"_s, u"c"_s)).typeName(), u"PermissionFailure"_s);
    EXPECT_EQ(Failure(AuthenticationFailure(u"m"_s, u"c"_s)).typeName(), u"AuthenticationFailure"_s);
    EXPECT_EQ(Failure(DatabaseFailure(u"m"_s, u"c"_s, true)).typeName(), u"DatabaseFailure"_s);
    EXPECT_EQ(Failure(ValidationFailure(u"m"_s, u"c"_s)).typeName(), u"ValidationFailure"_s);
}

TEST(Failure_HeldAsBase_KeepsKindAndExtraFields, Slicing)
{
    // The object is copied into a Failure value, so data held only in a derived part would be cut
    // off. Kind, field errors and the retry flag must therefore live in Failure itself.
    const Failure validation = ValidationFailure(u"m"_s, u"c"_s, {{u"title"_s, u"لازم"_s}});
    EXPECT_EQ(validation.kind(), FailureKind::validation);
    EXPECT_EQ(validation.fieldErrors().value(u"title"_s), u"لازم"_s);
    const Failure database = DatabaseFailure(u"m"_s, u"c"_s, true);
    EXPECT_TRUE(database.isRetryable());
    // Built without a retry argument, a timeout reports that it is not retryable.
    EXPECT_FALSE(Failure(TimeoutFailure(u"m"_s, u"c"_s)).isRetryable());
}
