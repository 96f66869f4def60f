/*
 * Plays many matches by running this program again as child processes and collecting what they
 * print. PlayMatchSeries() first queues every match as a Job, then loops: it starts children up to
 * the job limit, waits in poll() for output, and reaps a child once its pipe closes. A Job's slot
 * fixes where its report lands, so the result order does not depend on which match finishes first.
 * One thread does all of this, with no locking.
 */
#include "app/match_series.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <deque>

extern char** environ;

namespace skirmish {

namespace {

// The order here is the order of the reports when all modes are played.
constexpr GameModeType kEveryMode[] = {
    GameModeType::TDM,        GameModeType::KnivesOnly, GameModeType::ShotgunOnly,
    GameModeType::FreeForAll, GameModeType::Domination, GameModeType::Levels,
    GameModeType::ZombieMode,
};

struct Job {
    std::size_t slot = 0;  // where its report goes
    std::string what;      // "tdm seed 7", for messages
    std::vector<std::string> args;
};

// A started child with the read end of its output pipe and the text gathered so far.
struct Running {
    Job job;
    pid_t pid = -1;
    int out = -1;
    std::string text;
};

// Builds the child's whole command line, program path first, passing on the options that were set.
std::vector<std::string> MatchArgs(const std::string& program, const CommandLine& o,
                                   GameModeType mode, std::uint32_t seed) {
    std::vector<std::string> args = {
        program,  "--headless",        "--json", "--mode", HeadlessModeName(mode),
        "--seed", std::to_string(seed)};
    if (o.map) {
        args.insert(args.end(), {"--map", std::to_string(*o.map)});
    }
    // Multiplayer modes get no level, so one level option can accompany a series over all modes.
    if (o.level && !IsMultiplayerMode(mode)) {
        args.insert(args.end(), {"--level", std::to_string(*o.level)});
    }
    if (o.difficulty) {
        args.insert(args.end(), {"--difficulty", *o.difficulty});
    }
    return args;
}

// Starts a child with its standard output on a pipe and its standard error thrown away.
bool Start(Running& r, std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These run in the child in the order added: the pipe must become standard output before its
    // original descriptor is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers refer to the job's own strings, which must stay unchanged until the spawn call
    // returns.
    for (std::string& a : r.job.args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const int status = posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or the read end would never report end of
    // file and the match would never count as finished.
    close(pipeEnds[1]);
    if (status != 0) {
        close(pipeEnds[0]);
        error = r.job.what + ": cannot start " + argv[0] + " (" + std::strerror(status) + ")";
        return false;
    }
    r.out = pipeEnds[0];
    return true;
}

}  // namespace

MatchSeriesResult PlayMatchSeries(const std::string& program, const CommandLine& options) {
    std::deque<Job> waiting;
    std::vector<GameModeType> modes;
    if (options.allModes) {
        modes.assign(std::begin(kEveryMode), std::end(kEveryMode));
    } else {
        // Without allModes the caller must have set a mode; it is not checked here.
        modes.push_back(*options.mode);
    }
    const int count = options.matches.value_or(1);
    for (GameModeType mode : modes) {
        for (int i = 0; i < count; ++i) {
            // Starting at seed 7, three matches play 7, 8 and 9, the same seeds in each mode. The
            // sum is stored in 32 bits.
            const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(i);
            // Nothing leaves the queue while it is filled, so its size is the next free slot: 0,
            // 1, 2 and on.
            waiting.push_back({waiting.size(),
                               HeadlessModeName(mode) + " seed " + std::to_string(seed),
                               MatchArgs(program, options, mode, seed)});
        }
    }
    MatchSeriesResult result;
    result.reports.resize(waiting.size());
    std::vector<Running> running;
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && static_cast<int>(running.size()) < options.jobs) {
            Running r{std::move(waiting.front())};
            waiting.pop_front();
            std::string error;
            if (Start(r, error)) {
                running.push_back(std::move(r));
            } else {
                // A match that cannot start takes no place among the running ones, and the loop
                // goes on to the next.
                result.failures.push_back(error);
            }
        }
        std::vector<pollfd> fds;
        // Rebuilt each round so that fds[i] belongs to running[i].
        for (const Running& r : running) {
            fds.push_back({r.out, POLLIN, 0});
        }
        // A signal that interrupts the wait is no failure: revents are still 0, so the pass below
        // does nothing and the loop waits again.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            result.failures.push_back(std::string("poll: ") + std::strerror(errno));
            break;
        }
        // Goes backwards because finished children are erased: removing index 2 leaves 0 and 1
        // still matching their fds.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            Running& r = running[i];
            char buffer[8192];
            // One read per child and round, so a child with much output does not hold up the
            // others.
            const ssize_t n = read(r.out, buffer, sizeof buffer);
            if (n > 0) {
                r.text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file or a read error ends the match here; waitpid() then blocks until the
            // child has exited and frees its process entry.
            close(r.out);
            int status = 0;
            waitpid(r.pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) <= 1 && !r.text.empty()) {
                // Status 1 is a match that did not end by its rule: still a report to count.
                result.reports[r.job.slot] = std::move(r.text);
            } else {
                result.failures.push_back(
                    r.job.what + (WIFSIGNALED(status)
                                      ? ": killed by signal " + std::to_string(WTERMSIG(status))
                                      : ": exit status " + std::to_string(WEXITSTATUS(status))));
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Failed matches left their slots empty; dropping them keeps the remaining reports in order.
    std::erase_if(result.reports, [](const std::string& text) { return text.empty(); });
    return result;
}

}  // namespace skirmish
