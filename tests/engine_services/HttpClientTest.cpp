/*
 * Drives the HTTP client's post against a small server on the loopback interface and checks what
 * the answer callback receives: status, body, success flag and error text. postAndWait is the
 * common path: it posts, then drains the main-thread queue in a loop until the callback has stored
 * the response. The tests vary the server's status, delay and body size, the time-out and the URL.
 * An exchange that breaks off must reach the callback too, with status or body left empty and an
 * error text, so that a caller is not left waiting.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

using test::LoopbackServer;

// Drains the main-thread queue as the director would until the answer arrives (bounded).
std::optional<engine::HttpResponse> postAndWait(const std::string& url, const std::string& body,
                                                double timeout, std::thread::id* calledOn = nullptr,
                                                const std::vector<std::string>& headers = {}) {
    // Doubles as the loop's end signal: it stays empty until the callback has run, and an empty
    // return tells the caller that no answer came at all, as opposed to an answer that reports a
    // failure.
    std::optional<engine::HttpResponse> answer;
    engine::HttpClient::getInstance().post(
        url, body,
        [&](const engine::HttpResponse& response) {
            answer = response;
            if (calledOn) *calledOn = std::this_thread::get_id();
        },
        timeout, headers);
    // Ten seconds is longer than the 5-second time-out most callers pass, so the client's own
    // time-out gets to report first.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::getInstance().drain(0.0);
        std::this_thread::sleep_for(2ms);
    }
    return answer;
}

TEST(HttpClient, PostsTheBodyAndHeadersAndAnswersOnTheMainThread) {
    LoopbackServer server([](const std::string&) {
        return LoopbackServer::Answer{200, "{\"tk_ad_select\":3}"};
    });
    std::thread::id calledOn;
    auto answer = postAndWait(server.url(), "version=1.0&lang=ja", 5.0, &calledOn,
                              {"Content-Type: application/x-www-form-urlencoded"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"tk_ad_select\":3}");
    EXPECT_EQ(answer->error, "");
    // The callback ran inside drain on this thread, not on a thread of the client, so callers need
    // no locking for what it touches.
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    const std::string request = server.lastRequest();
    // rfind with position 0 can match only at the very start, so this tests the prefix without
    // searching the whole request.
    EXPECT_EQ(request.rfind("POST /config HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The body is 19 characters long and ends the request, so nothing may follow it.
    EXPECT_EQ(request.substr(request.size() - 19), "version=1.0&lang=ja");
}

TEST(HttpClient, ReportsStatusesOutsideTwoHundredAsFailures) {
    for (int status : {201, 204, 301, 404, 500}) {
        LoopbackServer server([status](const std::string&) {
            return LoopbackServer::Answer{status, "oops"};
        });
        auto answer = postAndWait(server.url(), "x", 5.0);
        ASSERT_TRUE(answer.has_value()) << status;
        EXPECT_EQ(answer->status, status);
        // Of these statuses 201 and 204 count as success. 301 is reported as it came, as a
        // failure.
        EXPECT_EQ(answer->succeeded, status < 300) << status;
        // HTTP allows no body with 204, so the server's "oops" must not show up there; the failing
        // statuses still hand their body over.
        EXPECT_EQ(answer->body, status == 204 ? "" : "oops");
    }
}

TEST(HttpClient, GivesUpAfterTheTimeOut) {
    LoopbackServer server([](const std::string&) { return LoopbackServer::Answer{200, "late", 3000ms}; });
    auto started = std::chrono::steady_clock::now();
    auto answer = postAndWait(server.url(), "x", 0.3);
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->succeeded);
    // Status 0 stands for an exchange that ended without an HTTP answer.
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
    // The bound lies under the server's 3000 ms delay, so passing it proves that the client did
    // not wait for the late answer; the rest above 0.3 s is slack for a slow machine.
    EXPECT_LT(took, 2500ms);
}

TEST(HttpClient, TakesAnAnswerUpToItsLimitAndRefusesALongerOne) {
    struct Case {
        size_t bytes;
        bool taken;
    };
    // The limit itself is still accepted; one byte more is the smallest refused size.
    for (Case test :
         {Case{engine::HttpClient::kMaxBodyBytes, true}, Case{engine::HttpClient::kMaxBodyBytes + 1, false},
          Case{4 * engine::HttpClient::kMaxBodyBytes, false}}) {
        LoopbackServer server(200, std::string(test.bytes, 'x'));
        auto answer = postAndWait(server.url(), "x", 5.0);
        ASSERT_TRUE(answer.has_value()) << test.bytes;
        EXPECT_EQ(answer->succeeded, test.taken) << test.bytes;
        // A refused answer arrives with an empty body, not with its first part, so a caller cannot
        // mistake a cut text for a whole one.
        EXPECT_EQ(answer->body.size(), test.taken ? test.bytes : 0u) << test.bytes;
        EXPECT_EQ(answer->error.empty(), test.taken) << test.bytes;
    }
}

TEST(HttpClient, AnEndlessAnswerEndsAtTheLimitOrAtTheTimeOut) {
    // One way for an answer to go on without end: the size of a piece, the pause between pieces
    // and the time-out given to the client.
    struct Case {
        size_t chunk;
        std::chrono::milliseconds pause;
        double timeout;
        const char* says;  ///< what the error says ended it
    };
    // A flood ends at the size limit, long before its time-out; a trickle that never reaches the
    // limit ends at the time-out of the whole exchange.
    for (Case test : {Case{16384, 0ms, 30.0, "answer longer than"}, Case{1, 50ms, 0.5, "timed out"}}) {
        // The flood's 30 s time-out exceeds the 10 s that postAndWait waits, so only the size
        // limit can end it in time. The trickle sends about ten bytes in its 0.5 s; as data keeps
        // arriving, a time-out that counted idle time alone would not fire.
        LoopbackServer server([&](const std::string&) {
            LoopbackServer::Answer answer{200, std::string(test.chunk, 'x')};
            answer.endless = true;
            answer.pause = test.pause;
            return answer;
        });
        auto answer = postAndWait(server.url(), "x", test.timeout);
        ASSERT_TRUE(answer.has_value()) << test.chunk;
        EXPECT_FALSE(answer->succeeded) << test.chunk;
        EXPECT_EQ(answer->body, "") << test.chunk;
        EXPECT_NE(answer->error.find(test.says), std::string::npos) << answer->error;
    }
}

TEST(HttpClient, ReportsAnUnreachableEndpoint) {
    const int port = test::closedPort();

    auto answer = postAndWait("http://127.0.0.1:" + std::to_string(port) + "/config", "x", 5.0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST(HttpClient, RefusesSchemesOtherThanHttp) {
    // A client that followed file URLs would return the contents of a local file as the body,
    // hence the check for an empty one. The last entry has no scheme at all.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        auto answer = postAndWait(url, "x", 5.0);
        ASSERT_TRUE(answer.has_value()) << url;
        EXPECT_FALSE(answer->succeeded) << url;
        EXPECT_EQ(answer->body, "") << url;
        EXPECT_FALSE(answer->error.empty()) << url;
    }
}

// The child exits with 0 only if shutdown returned within 3 s and neither post called back. The
// 100 ms sleep lets the first transfer get under way, and the drain before the verdict gives a
// callback that was wrongly queued its chance to run.
TEST(HttpClientDeathTest, ShutdownAbortsARunningTransferAndDropsLaterPosts) {
    // This style starts the test program afresh for the child instead of just forking, which
    // matters in a process with threads: a fork copies only the calling one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process: shutting the client down is final for its process.
    EXPECT_EXIT(
        {
            LoopbackServer server([](const std::string&) {
                return LoopbackServer::Answer{200, "slow", 10000ms};
            });
            bool called = false;
            auto& client = engine::HttpClient::getInstance();
            client.post(
                server.url(), "x", [&](const engine::HttpResponse&) { called = true; }, 30.0);
            std::this_thread::sleep_for(100ms);
            auto started = std::chrono::steady_clock::now();
            client.shutdown();
            // Far below the server's delay: the transfer was cut, not waited for.
            bool quick = std::chrono::steady_clock::now() - started < 3s;
            client.post(
                server.url(), "x", [&](const engine::HttpResponse&) { called = true; }, 30.0);
            engine::MainThreadQueue::getInstance().drain(0.0);
            std::exit(quick && !called ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
