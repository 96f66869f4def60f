#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// Small file and process helpers shared by the preference store tests.
namespace skirmish::engine::prefs_test {

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files in `folder` whose names start with `prefix`, sorted.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            std::string_view prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Runs SQL on a store's file through a connection of its own, behind the store's back.
inline void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs `body` in a forked child and returns its wait status. The child leaves with _exit and the
// value `body` returns, so nothing of the test runner runs twice.
template <typename Body>
int RunInChild(Body body) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Runs `body(acks)` in a forked child, kills it with SIGKILL after `delayUs` microseconds and
// returns the numbers it wrote to `acks` before it died, in order. `body` never returns: it
// works until it is killed, and _exits with its own code if something fails, which the
// assertion reports ("stopped by itself").
template <typename Body>
std::vector<std::int32_t> KillChildAfter(useconds_t delayUs, Body body) {
    std::vector<std::int32_t> acknowledged;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe for the child";
        return acknowledged;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        body(pipeEnds[1]);
        _exit(99);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "fork failed";
        return acknowledged;
    }
    usleep(delayUs);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    std::int32_t number = 0;
    while (read(pipeEnds[0], &number, sizeof number) == sizeof number) {
        acknowledged.push_back(number);
    }
    close(pipeEnds[0]);
    return acknowledged;
}

}  // namespace skirmish::engine::prefs_test
