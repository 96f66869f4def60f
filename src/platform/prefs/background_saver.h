#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/store_probe.h"

// Internal to the preference store: the writer thread that commits saves off the game's thread.
namespace skirmish::engine::prefs_detail {

class StoreDatabase;

// Takes the values the game hands over and commits them to the store's file in one durable
// transaction each, on a thread of its own, so that a frame never waits on the disk. Saves that
// are asked for while a commit is under way join the next transaction: there is at most one
// commit in flight and one waiting. A commit that fails keeps its values for the next save and
// says so in a warning naming the file.
//
// Every request has a ticket, numbered upwards; a ticket is durable once its values (and all
// earlier ones) are on disk. The game's thread makes every request; the database is used by
// the writer while it commits and by the game's thread only between TakeAll and
// Saved/Unsaved, when the writer has nothing to do.
class BackgroundSaver {
public:
    using Ticket = std::uint64_t;  // 0 asks for nothing and is always durable
    enum class Status { Saving, Durable, Failed };

    BackgroundSaver(StoreDatabase& database, std::filesystem::path file);
    // Finishes every save already asked for (a requested save is not lost on a normal exit),
    // then stops the thread.
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    // Hands over `newer` (values changed since the last hand-over; they win over any value
    // already held for the same key) and asks for a save of everything held, returning its
    // ticket. With nothing newer it asks again only for values a failed save kept, and
    // otherwise returns the latest ticket. Never waits for the disk; the thread starts at the
    // first request. Should the system refuse a thread, it warns once and commits here instead.
    Ticket Request(StoredValues newer);
    Status StatusOf(Ticket ticket) const;

    // For a save on the caller's own thread: waits for the commit in flight to end, then takes
    // every value held and not yet durable. The ticket is the latest one: once the caller's
    // save commits, all tickets are durable.
    struct Held {
        StoredValues values;
        Ticket ticket = 0;
    };
    Held TakeAll();
    // The caller's save of everything up to `ticket` committed.
    void Saved(Ticket ticket);
    // The caller's save failed: its values are held again, for the next save.
    void Unsaved(Held held);

    // True when nothing is held or in flight.
    bool Idle() const;
    // Keys held or in flight, not yet durable, leaving out those `alsoPending` counts elsewhere.
    std::size_t CountHeld(const std::function<bool(const std::string&)>& alsoPending) const;

private:
    void Run();
    // Takes the waiting values, commits them with the lock released and publishes the result.
    void CommitWaiting(std::unique_lock<std::mutex>& lock);

    StoreDatabase& database_;
    const std::filesystem::path file_;

    mutable std::mutex mutex_;      // guards everything below
    std::condition_variable wake_;  // work for the writer, or the end of a commit
    StoredValues waiting_;          // values for the next transaction
    StoredValues committing_;       // the transaction in flight: only the writer changes it
    bool busy_ = false;             // a commit is in flight
    bool stopping_ = false;
    bool inline_ = false;   // no thread could be started: commits happen in Request
    Ticket requested_ = 0;  // the latest ticket handed out
    Ticket attempted_ = 0;  // the latest ticket a commit (in flight or done) covers
    Ticket durable_ = 0;    // every ticket up to this one is on disk
    Ticket failed_ = 0;     // the ticket of the last commit, when it failed and none followed
    std::thread thread_;
};

}  // namespace skirmish::engine::prefs_detail
