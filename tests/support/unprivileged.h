#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace skirmish::testing {

// Root ignores file permissions, so a test about an unwritable file or folder means nothing when
// the suite runs as root (as CI does). This runs `body` in a child process that has handed
// `folder` to the unprivileged user "nobody" (uid and gid 65534) and become that user; as any
// other user it simply runs `body` here. The child's failures fail the test.
inline void RunUnprivileged(const std::filesystem::path& folder,
                            const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            (void)lchown(entry.path().c_str(), kNobody, kNobody);
        }
        if (chown(folder.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 ||
            setuid(kNobody) != 0) {
            std::_Exit(3);
        }
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged check crashed";
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not become the user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged check failed (its output is above)";
}

}  // namespace skirmish::testing
