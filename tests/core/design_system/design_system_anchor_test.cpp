/*
 * The one test succeeds unconditionally, so compiling, linking and starting are what it checks.
 */
#include <gtest/gtest.h>
TEST(DesignSystemAnchor, Builds) { SUCCEED(); }
