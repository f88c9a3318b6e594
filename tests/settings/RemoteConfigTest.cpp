#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace {

// A one-thread HTTP server on 127.0.0.1 that answers every request with one scripted answer and
// records the request lines and bodies. It stops after `lifetime` even when nobody calls.
class LoopbackServer {
  public:
    LoopbackServer(int status, std::string body) : status_(status), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path = "/config") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    void serve() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 50) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }
    void answer(int client) {
        std::string request;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        while (true) {
            pollfd wait{client, POLLIN, 0};
            if (::poll(&wait, 1, 2000) <= 0) break;
            ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
            if (headerEnd == std::string::npos &&
                (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                auto at = request.find("Content-Length:");
                wanted = headerEnd + 4 + (at == std::string::npos ? 0 : std::stoul(request.substr(at + 15)));
            }
            if (headerEnd != std::string::npos && request.size() >= wanted) break;
        }
        std::string line = request.substr(0, request.find("\r\n"));
        std::string body = headerEnd == std::string::npos ? "" : request.substr(headerEnd + 4);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(line + "|" + body);
        }
        std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                            " X\r\nContent-Length: " + std::to_string(body_.size()) +
                            "\r\nConnection: close\r\n\r\n" + body_;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int status_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// Requests run one after another and their completions arrive in order, so once a probe sent
// after the request under test has completed, that request has completed too.
void sendProbeAndWait(const std::string& url) {
    bool done = false;
    engine::HttpClient::getInstance().post(
        url, "probe", [&done](const engine::HttpResponse&) { done = true; }, 5.0);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::getInstance().drain(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done) << "probe never completed";
}

int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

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
    EXPECT_EQ(cJSON_GetInt(nullptr), 0);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("f")), 3.75f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("sf")), 1.5f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("n")), 42.0f);
    EXPECT_FLOAT_EQ(cJSON_GetFloat(at("junk")), 0.0f);
    EXPECT_TRUE(cJSON_GetBool(at("t")));
    EXPECT_FALSE(cJSON_GetBool(at("z")));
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
    EXPECT_GE(c->tk_receive_time, before);
    EXPECT_LE(c->tk_receive_time, static_cast<int32_t>(std::time(nullptr)));
    EXPECT_EQ(c->tk_error_version, 0);
    EXPECT_EQ(c->tk_ad_select, 30);
    EXPECT_EQ(c->tk_ad_result, 10);
    EXPECT_EQ(c->tk_ad_wall, 90);

    c->parseJson(R"({"ver_err":23,"ad_select":5,"ad_result":"6","ad_wall":7.9,"other":1})");
    EXPECT_EQ(c->tk_error_version, 23);
    EXPECT_EQ(c->tk_ad_select, 5);
    EXPECT_EQ(c->tk_ad_result, 6);
    EXPECT_EQ(c->tk_ad_wall, 7);
    EXPECT_EQ(c->tk_reget_time, 60);
}

TEST_F(RemoteConfigTest, TextThatIsNotJsonChangesNothing) {
    Config* c = Config::getInstance();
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
    c->setConfigEndpoint(server.url());
    c->requestConfig();
    sendProbeAndWait(server.url("/probe"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "POST /config HTTP/1.1|ver=23&pf=1");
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
    for (Case test :
         {Case{"not JSON", 200, "Service Unavailable"}, Case{"error status", 500, R"({"reget":1})"}}) {
        Config::destroyInstance();
        LoopbackServer server(test.status, test.body);
        Config* c = Config::getInstance();
        c->setConfigEndpoint(server.url());
        c->requestConfig();
        sendProbeAndWait(server.url("/probe"));
        EXPECT_EQ(server.requests().size(), 2u) << test.name;
        EXPECT_EQ(c->tk_receive_time, 0) << test.name;
        EXPECT_EQ(c->tk_reget_time, 3600) << test.name;
    }
}

TEST_F(RemoteConfigTest, UnreachableEndpointChangesNothing) {
    LoopbackServer probe(200, "{}");
    Config* c = Config::getInstance();
    c->setConfigEndpoint("http://127.0.0.1:" + std::to_string(closedPort()) + "/config");
    c->requestConfig();
    sendProbeAndWait(probe.url("/probe"));
    EXPECT_EQ(c->tk_receive_time, 0);
    EXPECT_EQ(c->tk_reget_time, 3600);
}

TEST_F(RemoteConfigTest, NoRequestWhileValidOrWithoutEndpoint) {
    LoopbackServer server(200, R"({"reget":1})");
    Config* c = Config::getInstance();
    // Received just now: still valid for tk_reget_time seconds.
    c->setConfigEndpoint(server.url());
    c->tk_receive_time = static_cast<int32_t>(std::time(nullptr));
    c->requestConfig();
    // No endpoint: never asks.
    c->tk_receive_time = 0;
    c->setConfigEndpoint("");
    c->requestConfig();
    sendProbeAndWait(server.url("/probe"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "POST /probe HTTP/1.1|probe");
    EXPECT_EQ(c->tk_reget_time, 3600);
}

}  // namespace
