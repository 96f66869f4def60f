#include "platform/prefs/background_saver.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/store_database.h"
#include "platform/prefs/store_failure.h"
#include "platform/prefs/store_files.h"

namespace skirmish::engine::prefs_detail {

BackgroundSaver::BackgroundSaver(StoreDatabase& database, std::filesystem::path file)
    : database_(database), file_(std::move(file)) {}

BackgroundSaver::~BackgroundSaver() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

BackgroundSaver::Ticket BackgroundSaver::Request(StoredValues newer) {
    std::unique_lock lock(mutex_);
    // Values kept by a failed commit wait for a request; one asked for already will take them.
    const bool retry = !waiting_.empty() && attempted_ == requested_;
    if (newer.empty() && !retry) {
        return requested_;
    }
    // Moves each waiting value whose key has no newer one: the newer values stay.
    newer.merge(waiting_);
    waiting_.swap(newer);
    const Ticket ticket = ++requested_;
    if (!thread_.joinable() && !inline_) {
        try {
            thread_ = std::thread(&BackgroundSaver::Run, this);
        } catch (const std::system_error& error) {
            inline_ = true;
            Log::Warning("cannot start the thread that saves preferences to " + Quoted(file_) +
                         " (" + error.what() +
                         "); saving on the game's thread instead, which "
                         "may stall a frame");
        }
    }
    if (inline_) {
        CommitWaiting(lock);
    } else {
        lock.unlock();
        wake_.notify_all();
    }
    return ticket;
}

void BackgroundSaver::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || attempted_ < requested_; });
        if (attempted_ < requested_) {
            CommitWaiting(lock);
        } else {
            return;  // stopping, with every request attempted
        }
    }
}

void BackgroundSaver::CommitWaiting(std::unique_lock<std::mutex>& lock) {
    committing_.swap(waiting_);
    const Ticket ticket = requested_;
    attempted_ = ticket;
    failed_ = 0;
    busy_ = true;
    lock.unlock();

    // The game's thread may read committing_ meanwhile (counting); neither side changes it.
    const std::optional<Failure> failure = database_.Save(file_, [this] {
        for (const auto& [key, value] : committing_) {
            if (const int rc = database_.Upsert(key, value); rc != SQLITE_OK) {
                return rc;
            }
        }
        return SQLITE_OK;
    });

    lock.lock();
    if (failure) {
        // Values handed over during the commit are newer and win over the failed ones.
        waiting_.merge(committing_);
        const std::size_t kept = waiting_.size();
        // Said before the failure is published, so that whoever sees the save fail finds the
        // reason already in the log.
        lock.unlock();
        Log::Warning("could not save preferences to " + Quoted(file_) + ": " +
                     Describe(*failure, file_) + "; keeping " + std::to_string(kept) +
                     " unsaved changes in memory to retry at the next save");
        lock.lock();
        failed_ = ticket;
    } else {
        durable_ = ticket;
    }
    StoredValues done;
    done.swap(committing_);  // values that lost to newer ones; freed after the unlock
    busy_ = false;
    lock.unlock();
    wake_.notify_all();
    done.clear();
    lock.lock();
}

BackgroundSaver::Status BackgroundSaver::StatusOf(Ticket ticket) const {
    const std::lock_guard lock(mutex_);
    if (ticket <= durable_) {
        return Status::Durable;
    }
    return ticket <= failed_ ? Status::Failed : Status::Saving;
}

BackgroundSaver::Held BackgroundSaver::TakeAll() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !busy_; });
    Held held;
    held.values.swap(waiting_);
    held.ticket = requested_;
    // Every request is now the caller's to save: the writer finds nothing to do.
    attempted_ = requested_;
    failed_ = 0;
    return held;
}

void BackgroundSaver::Saved(Ticket ticket) {
    const std::lock_guard lock(mutex_);
    durable_ = std::max(durable_, ticket);
}

void BackgroundSaver::Unsaved(Held held) {
    const std::lock_guard lock(mutex_);
    waiting_.merge(held.values);
    failed_ = held.ticket;
}

bool BackgroundSaver::Idle() const {
    const std::lock_guard lock(mutex_);
    return !busy_ && waiting_.empty();
}

std::size_t BackgroundSaver::CountHeld(
    const std::function<bool(const std::string&)>& alsoPending) const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [key, value] : waiting_) {
        count += alsoPending(key) ? 0 : 1;
    }
    for (const auto& [key, value] : committing_) {
        count += alsoPending(key) || waiting_.contains(key) ? 0 : 1;
    }
    return count;
}

}  // namespace skirmish::engine::prefs_detail
