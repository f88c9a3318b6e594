
/*
 * Checks how Config takes its settings from a JSON answer, both by handing text straight to
 * parseJson and by a real HTTP exchange with a local LoopbackServer, and how the cJSON readers
 * turn values into numbers and booleans. In the HTTP tests requestConfig posts to the server,
 * sendProbeAndWait drains the main-thread queue until a later request has completed, and only then
 * are the recorded requests and the Config fields compared. Config is a singleton shared by the
 * tests, so the fixture, and each loop that needs fresh defaults, destroys it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "settings/Config.h"
#include "settings/JsonReaders.h"
#include "support/LoopbackServer.h"

namespace {

using test::closedPort;
using test::LoopbackServer;

// "request line|body" of a recorded request.
std::string lineAndBody(const std::string& request) {
    // The 4 skips the blank line "\r\n\r\n" itself; a request without one gets an empty body. A
    // probe thus reads "POST /probe HTTP/1.1|probe".
    auto headerEnd = request.find("\r\n\r\n");
    std::string body = headerEnd == std::string::npos ? "" : request.substr(headerEnd + 4);
    return request.substr(0, request.find("\r\n")) + "|" + body;
}

// Requests run one after another and their completions arrive in order, so once a probe sent
// after the request under test has completed, that request has completed too.
void sendProbeAndWait(const std::string& url) {
    bool done = false;
    engine::HttpClient::getInstance().post(
        url, "probe", [&done](const engine::HttpResponse&) { done = true; }, 5.0);
    // The deadline turns a lost completion into a failed test instead of an endless loop.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        // Completions run from this queue, so without draining it here neither the probe's
        // callback nor the one of the request under test would take effect.
        engine::MainThreadQueue::getInstance().drain(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper: the calling test
    // records the failure and goes on.
    ASSERT_TRUE(done) << "probe never completed";
}

// Destroying the singleton on both sides gives a test the defaults (receive time 0, wait 3600)
// whatever ran before, and leaves no changed values behind.
class RemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { Config::destroyInstance(); }
    void TearDown() override { Config::destroyInstance(); }
};

TEST(JsonReaders, NumbersFromNumbersAndStrings) {
    cJSON* root = cJSON_Parse(
        R"({"n":42,"f":3.75,"neg":-7,"s":"60","sf":"1.5","junk":"abc","t":true,"z":false,"big":1e12,"s0":"0"})");
    ASSERT_NE(root, nullptr);
    auto at = [root](const char* key) { return cJSON_GetObjectItem(root, key); };
    struct IntCase {
        const char* key;
        int32_t value;
    };
    // Fractions are cut, not rounded (3.75 gives 3, "1.5" gives 1), text without a number gives 0,
    // and 1e12 stops at INT32_MAX instead of wrapping.
    for (IntCase c : std::initializer_list<IntCase>{{"n", 42},
                                                    {"f", 3},
                                                    {"neg", -7},
                                                    {"s", 60},
                                                    {"sf", 1},
                                                    {"junk", 0},
                                                    {"t", 1},
                                                    {"z", 0},
                                                    {"big", INT32_MAX}})
        EXPECT_EQ(cJSON_GetInt(at(c.key)), c.value) << c.key;
    // cJSON_GetObjectItem returns null for an absent key, so a missing value reads as 0.
    EXPECT_EQ(cJSON_GetInt(nullptr), 0);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("f")), 3.75f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("sf")), 1.5f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("n")), 42.0f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("junk")), 0.0f);
    EXPECT_TRUE(cJSON_GetBool(at("t")));
    EXPECT_FALSE(cJSON_GetBool(at("z")));
    // A string counts as true by its number: "60" is true, "0" is false.
    EXPECT_TRUE(cJSON_GetBool(at("s")));
    EXPECT_FALSE(cJSON_GetBool(at("s0")));
    EXPECT_FALSE(cJSON_GetBool(nullptr));
    cJSON_Delete(root);
}

TEST_F(RemoteConfigTest, ParseJsonAppliesPresentKeysOnly) {
    Config* c = Config::getInstance();
    int32_t before = static_cast<int32_t>(std::time(nullptr));
    c->parseJson(R"({"reget":"60"})");
    EXPECT_EQ(c->tk_reget_time, 60);
    // The clock is read before and after the parse; the bounds are inclusive because all three
    // times are whole seconds and may be equal.
    EXPECT_GE(c->tk_receive_time, before);
    EXPECT_LE(c->tk_receive_time, static_cast<int32_t>(std::time(nullptr)));
    EXPECT_EQ(c->tk_error_version, 0);
    EXPECT_EQ(c->tk_ad_select, 30);
    EXPECT_EQ(c->tk_ad_result, 10);
    EXPECT_EQ(c->tk_ad_wall, 90);

    // The second answer has no "reget", so the 60 from the first must survive it.
    c->parseJson(R"({"ver_err":23,"ad_select":5,"ad_result":"6","ad_wall":7.9,"other":1})");
    EXPECT_EQ(c->tk_error_version, 23);
    EXPECT_EQ(c->tk_ad_select, 5);
    EXPECT_EQ(c->tk_ad_result, 6);
    EXPECT_EQ(c->tk_ad_wall, 7);
    EXPECT_EQ(c->tk_reget_time, 60);
}

TEST_F(RemoteConfigTest, ValuesOutOfReasonOrNotWholeNumbersAreIgnored) {
    struct Case {
        const char* answer;
        int32_t version;  // tk_error_version after the answer (0 before)
        int32_t reget;    // tk_reget_time after it (3600 before)
    };
    // The limits are tested on both sides: a wait of 604800 s (7 × 86400) and a version of 1000
    // are taken, 604801 and 1001 are not. Each key is judged alone, so version 23 is kept beside a
    // refused wait. A string must be a number from end to end: "60s" and " 23" are refused.
    const Case cases[] = {
        {R"({"ver_err":23,"reget":604800})", 23, 604800},   {R"({"ver_err":"1000","reget":"0"})", 1000, 0},
        {R"({"ver_err":23,"reget":2147483647})", 23, 3600}, {R"({"ver_err":1001,"reget":604801})", 0, 3600},
        {R"({"ver_err":"99abc","reget":"60s"})", 0, 3600},  {R"({"ver_err":1e308,"reget":-1e308})", 0, 3600},
        {R"({"ver_err":-1,"reget":-60})", 0, 3600},         {R"({"ver_err":" 23","reget":""})", 0, 3600},
        {R"({"ver_err":true,"reget":[60]})", 0, 3600},      {R"({"ver_err":{"v":23},"reget":null})", 0, 3600},
    };
    for (const Case& test : cases) {
        Config::destroyInstance();
        Config* c = Config::getInstance();
        c->parseJson(test.answer);
        EXPECT_EQ(c->tk_error_version, test.version) << test.answer;
        EXPECT_EQ(c->tk_reget_time, test.reget) << test.answer;
        // Even an answer whose values are all refused stamps the receive time, since it was valid
        // JSON.
        EXPECT_GT(c->tk_receive_time, 0) << test.answer;
    }
}

TEST_F(RemoteConfigTest, AStoredWaitBeyondAWeekOrAnAnswerFromTheFutureIsAskedAgain) {
    struct Case {
        const char* name;
        int64_t receivedAgo;  // seconds before now
        int32_t reget;
        bool asks;
    };
    // The waits are written straight into the fields, past the limits of parseJson. 2147483647 s
    // would last decades, yet it holds after 518400 s (six days) and no longer after 691200 s
    // (eight), so the week caps it. A negative age puts the receipt in the future.
    const Case cases[] = {
        {"an hour's wait, received just now", 0, 3600, false},
        {"the longest wait, six days ago", 6 * 86400, 2147483647, false},
        {"the longest wait, eight days ago", 8 * 86400, 2147483647, true},
        {"received in a day to come", -86400, 3600, true},
    };
    for (const Case& test : cases) {
        Config::destroyInstance();
        LoopbackServer server(200, "{}");
        Config* c = Config::getInstance();
        c->tk_receive_time = static_cast<int32_t>(std::time(nullptr) - test.receivedAgo);
        c->tk_reget_time = test.reget;
        c->requestConfig(server.url());
        sendProbeAndWait(server.url("/probe"));
        // The probe is always one of the requests, so 2 means the config was asked for and 1 means
        // it was not.
        EXPECT_EQ(server.requests().size(), test.asks ? 2u : 1u) << test.name;
    }
}

TEST_F(RemoteConfigTest, TextThatIsNotJsonChangesNothing) {
    Config* c = Config::getInstance();
    // A marker value: text wrongly taken as an answer would replace it with the current time.
    c->tk_receive_time = 123;
    for (const char* text : {"", "<html>busy</html>", "{\"reget\":", "reget=60"}) {
        c->parseJson(text);
        EXPECT_EQ(c->tk_receive_time, 123) << text;
        EXPECT_EQ(c->tk_reget_time, 3600) << text;
    }
}

TEST_F(RemoteConfigTest, RequestPostsVersionAndAppliesAnswer) {
    LoopbackServer server(200, R"({"ver_err":30,"reget":"120","ad_wall":1})");
    Config* c = Config::getInstance();
    c->requestConfig(server.url());
    sendProbeAndWait(server.url("/probe"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(lineAndBody(requests[0]), "POST /config HTTP/1.1|ver=23&pf=1");
    EXPECT_EQ(c->tk_error_version, 30);
    EXPECT_EQ(c->tk_reget_time, 120);
    EXPECT_EQ(c->tk_ad_wall, 1);
    EXPECT_GT(c->tk_receive_time, 0);
}

TEST_F(RemoteConfigTest, FailedAnswersChangeNothing) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The error answer carries valid JSON, so only its status can keep "reget" at 3600.
    for (Case test :
         {Case{"not JSON", 200, "Service Unavailable"}, Case{"error status", 500, R"({"reget":1})"}}) {
        Config::destroyInstance();
        LoopbackServer server(test.status, test.body);
        Config* c = Config::getInstance();
        c->requestConfig(server.url());
        sendProbeAndWait(server.url("/probe"));
        // Shows that the request did reach the server; otherwise unchanged fields would prove
        // nothing.
        EXPECT_EQ(server.requests().size(), 2u) << test.name;
        EXPECT_EQ(c->tk_receive_time, 0) << test.name;
        EXPECT_EQ(c->tk_reget_time, 3600) << test.name;
    }
}

TEST_F(RemoteConfigTest, UnreachableEndpointChangesNothing) {
    LoopbackServer probe(200, "{}");
    Config* c = Config::getInstance();
    c->requestConfig("http://127.0.0.1:" + std::to_string(closedPort()) + "/config");
    // The probe goes to another server, but still completes after the failed request because the
    // client handles them in order.
    sendProbeAndWait(probe.url("/probe"));
    EXPECT_EQ(c->tk_receive_time, 0);
    EXPECT_EQ(c->tk_reget_time, 3600);
}

TEST_F(RemoteConfigTest, NoRequestWhileValidOrWithoutEndpoint) {
    LoopbackServer server(200, R"({"reget":1})");
    Config* c = Config::getInstance();
    // Received just now: still valid for tk_reget_time seconds.
    c->tk_receive_time = static_cast<int32_t>(std::time(nullptr));
    c->requestConfig(server.url());
    // No endpoint: never asks.
    c->tk_receive_time = 0;
    // With the receive time at 0 the wait is long over, so only the missing endpoint can hold this
    // call back.
    c->requestConfig("");
    sendProbeAndWait(server.url("/probe"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(lineAndBody(requests[0]), "POST /probe HTTP/1.1|probe");
    EXPECT_EQ(c->tk_reget_time, 3600);
}

}  // namespace
