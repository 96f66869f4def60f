#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace skirmish::testing {

// Runs `body` in a child process that sees `folder` on a read-only file system: a mount
// namespace of its own, where the folder is bind-mounted over itself read-only. The rest of the
// machine sees no change. Needs the right to make a mount namespace (root, as in CI); without it
// the test is skipped, saying so. The child's failures fail the test.
inline void RunOnReadOnlyMount(const std::filesystem::path& folder,
                               const std::function<void()>& body) {
    constexpr int kCannotMount = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        const char* path = folder.c_str();
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            std::_Exit(kCannotMount);
        }
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the read-only check crashed";
    if (WEXITSTATUS(status) == kCannotMount) {
        GTEST_SKIP() << "cannot mount " << folder << " read-only here (no mount namespace)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-only check failed (its output is above)";
}

}  // namespace skirmish::testing
