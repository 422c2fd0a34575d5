/*
 * Checks a loader of shared libraries against the system's math library: candidate names are tried
 * until one opens, functions are bound to typed pointers, and a failure is reported through Ok and
 * Error.
 */
#include "platform/loader/SharedLibrary.h"

#include <gtest/gtest.h>

namespace tilerise::platform {
namespace {

TEST(SharedLibrary, TakesTheFirstNameThatOpensAndBindsItsFunctions) {
    SharedLibrary math({"libtilerise-none.so.9", "libm.so.6"});
    double (*cosine)(double) = nullptr;
    math.Bind("cos", cosine);
    // Stops the test here on failure, since cosine would still be null when called below.
    ASSERT_TRUE(math.Ok()) << math.Error();
    EXPECT_EQ(math.Error(), "");
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SharedLibrary, AMissingLibraryOrSymbolIsNamedAndNothingIsBound) {
    SharedLibrary none({"libtilerise-none.so.9", "libtilerise-none.so"});
    void (*function)() = nullptr;
    none.Bind("cos", function);
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(none.Error().find("libtilerise-none.so.9"), std::string::npos) << none.Error();
    // The colon matters: without it the search would also match the start of the first name,
    // "libtilerise-none.so.9", and prove nothing about the second.
    EXPECT_NE(none.Error().find("libtilerise-none.so:"), std::string::npos) << none.Error();

    SharedLibrary math({"libm.so.6"});
    math.Bind("tilerise_no_such_function", function);
    EXPECT_FALSE(math.Ok());
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(math.Error(), "no symbol tilerise_no_such_function");
}

}  // namespace
}  // namespace tilerise::platform
