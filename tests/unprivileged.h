#pragma once
// Tests of what a user who may not read or write a file gets. A process that may pass over file
// permissions (the superuser, through CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH or CAP_FOWNER) may
// read and write any file, so under it such a test skips, saying why; ctest's
// unit_tests.unprivileged (tests/run_unprivileged.py) runs every test whose name holds
// "Unprivileged" again with those capabilities given up, so that a run as root (CI's) tests them
// all the same.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace wymo {

// The name the unprivileged run picks these tests by.
inline bool test_named_unprivileged() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr && (std::string_view(info->name()).find("Unprivileged") != std::string_view::npos ||
                               std::string_view(info->test_suite_name()).find("Unprivileged") != std::string_view::npos);
}

// Whether this process may pass over file permissions: one of the three capabilities effective
// (the superuser's when they cannot be read).
inline bool may_pass_over_file_permissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
    constexpr std::uint32_t FILE_CAPABILITIES =
        (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER);
    return (data[0].effective & FILE_CAPABILITIES) != 0;
}

}  // namespace wymo

// Opens such a test: it must be named so that the unprivileged run finds it, and it skips where
// the process may pass over file permissions.
#define WYMO_SKIP_FOR_THE_SUPERUSER()                                                                     \
    do {                                                                                                  \
        ASSERT_TRUE(::wymo::test_named_unprivileged())                                                    \
            << "a test that skips for the superuser holds \"Unprivileged\" in its name, or no run tests it"; \
        if (::wymo::may_pass_over_file_permissions())                                                     \
            GTEST_SKIP() << "this process may read and write any file: unit_tests.unprivileged runs this "  \
                            "test without the capabilities that allow it";                                \
    } while (false)
