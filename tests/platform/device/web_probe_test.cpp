#include "platform/device/web_probe.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/local_http_server.h"

namespace skirmish::engine {
namespace {

using test::LocalHttpServer;
using namespace std::chrono_literals;

// A frame loop around the probe: polls once a frame, a millisecond apart, until the transfer
// ends or `maxFrames` have run. Counts the frames, and the frames whose poll came back with
// nothing while the answer was still outstanding.
struct Frames {
    std::optional<WebProbe::Result> result;
    int frames = 0;
};

Frames PollUntilDone(WebProbe& probe, int maxFrames) {
    Frames run;
    while (run.frames < maxFrames && !run.result) {
        run.result = probe.Poll();
        ++run.frames;
        std::this_thread::sleep_for(1ms);
    }
    return run;
}

TEST(WebProbeTest, AnswersAndFailuresAsTheServerGivesThem) {
    struct Case {
        const char* what;
        LocalHttpServer::Answer answer;
        std::chrono::milliseconds delay;
        int status;
        bool ok;
        double atLeastSeconds;
        const char* errorHas;
    };
    const Case cases[] = {
        {"at once", LocalHttpServer::Answer::AtOnce, 0ms, 200, true, 0.0, ""},
        {"after 0.3 s", LocalHttpServer::Answer::AfterDelay, 300ms, 200, true, 0.3, ""},
        {"with a server error", LocalHttpServer::Answer::AtOnce, 0ms, 503, false, 0.0, "503"},
        // libcurl's clock ends a 0.5 s limit a millisecond early.
        {"never (the probe gives up)", LocalHttpServer::Answer::Never, 0ms, 200, false, 0.45,
         "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(c.answer, c.delay, c.status);
        WebProbe probe;
        std::string error;
        ASSERT_TRUE(probe.Start(server.url(), 0.5, error)) << error;
        const Frames run = PollUntilDone(probe, 20000);
        ASSERT_TRUE(run.result.has_value());
        EXPECT_EQ(run.result->ok, c.ok) << run.result->error;
        EXPECT_EQ(run.result->error.empty(), c.ok);
        EXPECT_NE(run.result->error.find(c.errorHas), std::string::npos) << run.result->error;
        EXPECT_GE(run.result->seconds, c.atLeastSeconds);
        EXPECT_FALSE(probe.inFlight());
        EXPECT_EQ(server.requests(), 1);
        if (c.atLeastSeconds > 0.0) {
            // Polls that waited for the network would have seen the answer in one frame.
            EXPECT_GT(run.frames, 10);
        }
    }
}

TEST(WebProbeTest, ARefusedConnectionIsAFailure) {
    WebProbe probe;
    std::string error;
    ASSERT_TRUE(probe.Start(LocalHttpServer::RefusedUrl(), 2.0, error)) << error;
    const Frames run = PollUntilDone(probe, 20000);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_FALSE(run.result->ok);
    EXPECT_EQ(run.result->status, 0);
    EXPECT_FALSE(run.result->error.empty());
}

// The heart of it: while the server sits on the request, every frame's poll comes straight back
// with nothing. A poll that blocked would only return once the server's hold limit let the
// answer go, so the first frames would already hold the result.
TEST(WebProbeTest, NoFrameWaitsWhileTheServerHoldsTheAnswer) {
    LocalHttpServer server(LocalHttpServer::Answer::WhenReleased);
    WebProbe probe;
    std::string error;
    ASSERT_TRUE(probe.Start(server.url(), 10.0, error)) << error;
    int framesWithNothing = 0;
    for (int frame = 0; frame < 200; ++frame) {
        if (!probe.Poll()) {
            ++framesWithNothing;
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(framesWithNothing, 200);
    EXPECT_TRUE(probe.inFlight());
    // One at a time: a second request is refused while the first is out.
    EXPECT_FALSE(probe.Start(server.url(), 10.0, error));
    EXPECT_EQ(error, "a probe is already in flight");
    server.Release();
    const Frames run = PollUntilDone(probe, 20000);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->ok) << run.result->error;
    EXPECT_EQ(run.result->status, 200);
}

TEST(WebProbeTest, OnlyWebAddressesAreFetched) {
    WebProbe probe;
    std::string error;
    // libcurl could read files or speak other protocols; an address from the store must not.
    ASSERT_TRUE(probe.Start("file:///etc/hostname", 1.0, error)) << error;
    const Frames run = PollUntilDone(probe, 2000);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_FALSE(run.result->ok);
    EXPECT_NE(run.result->error.find("rotocol"), std::string::npos) << run.result->error;
}

// A probe destroyed mid-request (the menu left while the network is slow) lets go at once.
TEST(WebProbeTest, DestroyingAProbeInFlightDoesNotWaitForTheAnswer) {
    LocalHttpServer server(LocalHttpServer::Answer::WhenReleased);
    server.holdLimit = 2000ms;
    {
        WebProbe probe;
        std::string error;
        ASSERT_TRUE(probe.Start(server.url(), 10.0, error)) << error;
        for (int frame = 0; frame < 5000 && server.requests() == 0; ++frame) {
            EXPECT_FALSE(probe.Poll());
            std::this_thread::sleep_for(1ms);
        }
    }
    // Had the destructor waited for the transfer to end, the answer would have gone out.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(server.answered(), 0);
}

}  // namespace
}  // namespace skirmish::engine
