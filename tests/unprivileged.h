#pragma once
// Tests of what a user who may not read or write a file gets. The superuser may read and write any
// file, so under it such a test skips, saying why; ctest's unit_tests.unprivileged
// (tests/run_unprivileged.py) runs every test whose name holds "Unprivileged" again as an
// unprivileged user, so that a run as root (CI's) tests them all the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>

namespace wymo {

// The name the unprivileged run picks these tests by.
inline bool test_named_unprivileged() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr && (std::string_view(info->name()).find("Unprivileged") != std::string_view::npos ||
                               std::string_view(info->test_suite_name()).find("Unprivileged") != std::string_view::npos);
}

}  // namespace wymo

// Opens such a test: it must be named so that the unprivileged run finds it, and it skips under
// the superuser.
#define WYMO_SKIP_FOR_THE_SUPERUSER()                                                                     \
    do {                                                                                                  \
        ASSERT_TRUE(::wymo::test_named_unprivileged())                                                    \
            << "a test that skips for the superuser holds \"Unprivileged\" in its name, or no run tests it"; \
        if (::geteuid() == 0)                                                                             \
            GTEST_SKIP() << "the superuser may read and write any file: unit_tests.unprivileged runs this " \
                            "test as an unprivileged user";                                               \
    } while (false)
