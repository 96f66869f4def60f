// Desktop notifications, run under a private session bus (dbus-run-session) with a notification
// server of the test's own that records what it receives; and the hand-off of a notification due
// after the game has closed to the user timer service.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include "ads/k_game_notification.h"
#include "ads/notification_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/notify/desktop_notifications.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

using namespace std::chrono_literals;

// The freedesktop notification interface's Notify, answered on a thread of its own.
class NotificationServer {
public:
    // An urgency left at -1 means the message carried no such hint, since a real one arrives as an
    // unsigned byte.
    struct Received {
        std::string app, icon, title, body, channel;
        int urgency = -1;
        int timeout = 0;
    };

    // The object is added before the name is requested, so a client that can see the name also
    // finds Notify behind it. `this` goes along as the userdata that Notify casts back. If a step
    // fails, ready_ stays false and no thread starts, which is why the tests assert ready() first.
    NotificationServer() {
        if (sd_bus_open_user(&bus_) < 0 ||
            sd_bus_add_object_vtable(bus_, &slot_, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVtable, this) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) {
            return;
        }
        ready_ = true;
        thread_ = std::thread([this] {
            // A positive result means a message was handled and more may be queued, so it asks
            // again at once. Otherwise it sleeps for at most 20000 microseconds, and that 20 ms
            // also bounds how long the destructor waits for stop_ to be noticed.
            while (!stop_) {
                if (sd_bus_process(bus_, nullptr) > 0) {
                    continue;
                }
                sd_bus_wait(bus_, 20000);
            }
        });
    }
    // The thread has to be joined before the slot and the bus are released, because its loop uses
    // the bus until it ends. After a failed constructor there is no thread to join.
    ~NotificationServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        sd_bus_slot_unref(slot_);
        if (bus_) {
            sd_bus_flush_close_unref(bus_);
        }
    }
    bool ready() const { return ready_; }

    // What arrived, once `count` have (or after `poll` has been run for `patience`).
    template <typename Poll>
    std::vector<Received> WaitFor(std::size_t count, Poll poll,
                                  std::chrono::milliseconds patience = 2s) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end) {
            // Runs on the test's thread and outside the lock, so Notify can store a message in the
            // meantime. It is repeated on each round because the service under test sends from its
            // poll, not by itself.
            poll();
            std::unique_lock lock(mutex_);
            if (received_.size() >= count) {
                break;
            }
            // Waits 10 ms at most and then polls again; an early wake does no harm, as the loop
            // checks the count anew.
            changed_.wait_for(lock, 10ms);
        }
        // The loop's own lock ended with its scope, so the copy needs a new one. After a timeout
        // the list may be shorter than `count`, and callers check its size. It holds all messages
        // since the server started, not just the new ones.
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    // Runs on the server's thread, inside sd_bus_process. Arguments come out of the message
    // strictly in signature order, so those the tests don't need must still be read or skipped to
    // reach the ones behind them.
    static int Notify(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
        auto* self = static_cast<NotificationServer*>(userdata);
        Received r;
        const char *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
        std::uint32_t replaces = 0;
        sd_bus_message_read(m, "susss", &app, &replaces, &icon, &title, &body);
        // The pointers refer to memory owned by the message, so the text is copied before the
        // message goes away.
        r.app = app, r.icon = icon, r.title = title, r.body = body;
        sd_bus_message_skip(m, "as");
        sd_bus_message_enter_container(m, 'a', "{sv}");
        // Each hint is a key with a variant value. The call returns 0 at the end of the array,
        // which ends the loop.
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            if (std::string(key) == "urgency") {
                std::uint8_t u = 0;
                sd_bus_message_read(m, "v", "y", &u);
                r.urgency = u;
            } else if (std::string(key) == "x-skirmish-channel") {
                const char* channel = nullptr;
                sd_bus_message_read(m, "v", "s", &channel);
                r.channel = channel;
            } else {
                // An unknown hint's value still has to be consumed, or leaving the entry fails and
                // the reads after it go astray.
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        std::int32_t timeout = 0;
        sd_bus_message_read(m, "i", &timeout);
        r.timeout = timeout;
        {
            std::lock_guard lock(self->mutex_);
            self->received_.push_back(r);
        }
        self->changed_.notify_all();
        // Incremented before use, so the first id is 1; the protocol doesn't allow 0. Only the
        // server's thread touches next_, hence no lock.
        return sd_bus_reply_method_return(m, "u", ++self->next_);
    }
    // The input signature must match what Notify reads, and "u" the id it replies with.
    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
    // Guards received_, which the server's thread fills and the test's thread copies.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
    std::uint32_t next_ = 0;
};

// A wall clock the test moves.
struct TestClock {
    std::chrono::system_clock::time_point now{
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 14}};
    // The returned function reads `now` through this object, so moving `now` is seen at the next
    // call. The clock must outlive the service, and the tests declare it first.
    engine::DesktopNotifications::Clock Reader() {
        return [this] { return now; };
    }
};

// PATH pointed at a folder of stand-ins for the user timer service; the fake systemd-run
// writes its arguments, one a line, into `record`.
class FakeTimerService {
public:
    // Without the timer the folder stays empty, so a search of PATH finds neither program.
    explicit FakeTimerService(bool withTimer) : oldPath_(std::getenv("PATH")) {
        if (withTimer) {
            // Quoting "$@" keeps an argument with spaces on one line. The script names its shell
            // by full path and needs just the shell's own commands, since PATH holds nothing but
            // this folder. A second run would overwrite the record.
            Script("systemd-run",
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                       record().string() + "\"\n");
            Script("busctl", "#!/bin/sh\nexit 0\n");
        }
        // Replaces PATH instead of adding to it, so a real systemd-run on the machine can't be
        // picked up.
        setenv("PATH", folder_.path().c_str(), 1);
    }
    ~FakeTimerService() { setenv("PATH", oldPath_.c_str(), 1); }
    std::filesystem::path record() const { return folder_.path() / "args.txt"; }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Empty if the fake was never run, because the record then doesn't exist.
    std::vector<std::string> Arguments() const {
        std::vector<std::string> args;
        std::ifstream in(record());
        for (std::string line; std::getline(in, line);) {
            args.push_back(line);
        }
        return args;
    }

private:
    void Script(const std::string& name, const std::string& text) {
        const auto file = folder_.path() / name;
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before it is made executable.
        std::ofstream(file) << text;
        chmod(file.c_str(), 0755);
    }
    engine::TemporaryFolder folder_{"fake-timer"};
    std::string oldPath_;
};

engine::ScheduledNotification Reminder(std::string title, std::chrono::seconds delay) {
    engine::ScheduledNotification n;
    n.channelId = "game_Channel";
    n.title = std::move(title);
    n.text = "A new match is ready.";
    n.smallIcon = "my_custom_icon_id";
    n.delay = delay;
    return n;
}

TEST(DesktopNotifications, EachSendShowsAtItsTimeWithItsTitleAndText) {
    NotificationServer server;
    ASSERT_TRUE(server.ready()) << "no private session bus: run this under dbus-run-session";
    TestClock clock;
    engine::DesktopNotifications service("Skirmish", {}, clock.Reader());
    service.RegisterChannel(NotificationManager::GameChannel());
    ASSERT_TRUE(service.connected());
    const auto poll = [&service] { service.Poll(); };

    service.Schedule(Reminder("Now", 0s));
    service.Schedule(Reminder("Now", 0s));  // the same twice: two notifications
    service.Schedule(Reminder("In a minute", 60s));
    std::vector<NotificationServer::Received> got = server.WaitFor(2, poll);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& r : got) {
        EXPECT_EQ(r.title, "Now");
        EXPECT_EQ(r.body, "A new match is ready.");
        EXPECT_EQ(r.app, "Skirmish");
        EXPECT_EQ(r.icon, "my_custom_icon_id");
        EXPECT_EQ(r.channel, "game_Channel");
        EXPECT_EQ(r.urgency, 1);  // the channel's high importance, short of critical
        EXPECT_EQ(r.timeout, -1);
    }
    clock.now += 59s;
    // One second short of due: the third never comes, so this waits out its 200 ms and returns the
    // first two.
    EXPECT_EQ(server.WaitFor(3, poll, 200ms).size(), 2u) << "shown before its minute";
    // The clock now stands at exactly 60 s, which has to count as due.
    clock.now += 1s;
    got = server.WaitFor(3, poll);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].title, "In a minute");
    EXPECT_EQ(service.pending(), 0u);
}

TEST(DesktopNotifications, TheGamesNotificationsGoOutOnItsChannel) {
    NotificationServer server;
    ASSERT_TRUE(server.ready());
    engine::Engine engine;
    engine.CreateLiveScene("Menu");
    auto service = std::make_shared<engine::DesktopNotifications>(
        "Skirmish", std::filesystem::path(SKIRMISH_ASSET_DIR) / "sprites");
    engine.Facility<engine::NotificationPlatform>().Install(service);
    auto* manager = engine.CreateObject("Notifications")->AddComponent<NotificationManager>();
    engine.Tick();  // registers the channel
    const std::vector<K_GameNotification> shipped =
        LoadGameNotifications(std::filesystem::path(SKIRMISH_ASSET_DIR) / "notifications.json");
    ASSERT_FALSE(shipped.empty());
    K_GameNotification now = shipped.front();
    // No delay, because this service runs on its default clock and the test can't move it on.
    now.TimeDelayInMinutes = 0;
    manager->SendNotification(now);
    manager->SendNotification(now);
    // Here the engine's tick drives the service; nothing calls its Poll directly.
    const auto got = server.WaitFor(2, [&engine] { engine.Tick(); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].title, now.Title);
    EXPECT_EQ(got[1].body, now.Content);
    EXPECT_EQ(got[1].channel, "game_Channel");
    // The channel's small icon, as the picture the game ships under its resource name.
    EXPECT_EQ(got[1].icon, "file://" + (std::filesystem::path(SKIRMISH_ASSET_DIR) / "sprites" /
                                        "my_custom_icon_id.png")
                                           .string());
}

TEST(DesktopNotifications, OneDueAfterTheGameClosedGoesToTheUserTimerWithoutAShell) {
    FakeTimerService timers(true);
    TestClock clock;
    // Shell syntax on purpose: a shell would expand it or split it, whereas a plain argument list
    // passes it on unchanged.
    const std::string title = "Back soon $(touch pwned); echo hi";
    {
        engine::DesktopNotifications service("Skirmish", {}, clock.Reader());
        service.RegisterChannel(NotificationManager::GameChannel());
        service.Schedule(Reminder(title, 1440min));
        clock.now += 10min;
    }  // the game closes
    // Read straight after the service is destroyed, so the hand-off must have finished by the time
    // its destructor returns.
    const std::vector<std::string> args = timers.Arguments();
    ASSERT_FALSE(args.empty()) << "systemd-run was not run";
    const auto has = [&args](const std::string& a) {
        return std::find(args.begin(), args.end(), a) != args.end();
    };
    EXPECT_TRUE(has("--user"));
    // 1440 min is 86400 s, and 600 s of it have passed: 85800.
    EXPECT_TRUE(has("--on-active=85800s"));  // the day less the ten minutes played
    EXPECT_TRUE(has(title));                 // one argument, as written
    EXPECT_TRUE(has("A new match is ready."));
    EXPECT_TRUE(has((timers.folder() / "busctl").string()));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(timers.folder() / "pwned"));
}

TEST(DesktopNotifications, WithoutATimerServiceOrABusItSaysSoOnceAndGoesOn) {
    FakeTimerService noTimers(false);
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before the variable is unset, as the pointer from getenv may not survive that.
    const std::string saved = address ? address : "";
    const engine::TemporaryFolder runtime("no-bus");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With no address set, sd-bus looks for a socket in the runtime folder, so that must point to
    // an empty one as well.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    engine::LogCapture log;
    {
        engine::DesktopNotifications service("Skirmish");
        service.RegisterChannel(NotificationManager::GameChannel());
        EXPECT_FALSE(service.connected());
        service.Schedule(Reminder("Now", 0s));
        service.Schedule(Reminder("Later", 3600s));
        service.Schedule(Reminder("Later too", 7200s));
        service.Poll();
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    // Counted, not just searched for, because one line each is what is being tested: three
    // notifications share one bus message, and the two still waiting at the close share one
    // dropped message.
    int busLines = 0, droppedLines = 0;
    for (const engine::LogLine& line : log.lines()) {
        busLines += line.message.find("no D-Bus session bus") != std::string::npos;
        droppedLines += line.message.find("dropped") != std::string::npos;
    }
    EXPECT_EQ(busLines, 1);
    EXPECT_EQ(droppedLines, 1);
    EXPECT_TRUE(log.Contains("'Later', 'Later too'"));
    EXPECT_TRUE(log.Contains("systemd-run is not on PATH"));
}

}  // namespace
}  // namespace skirmish
