/*
 * One test that succeeds as soon as this source builds.
 */
#include <gtest/gtest.h>
TEST(BoxstorePlaceholder, Builds) { SUCCEED(); }
