#pragma once
// A small HTTP server on 127.0.0.1 for one test. It answers every request through a reply
// function, records what it was sent, and stops on destruction or after 30 seconds at most.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};  ///< waited before answering
        /// When on, `body` is sent as chunks over and over until the client hangs up (or 20 s
        /// pass), `pause` apart.
        bool endless = false;
        std::chrono::milliseconds pause{0};
    };
    using Reply = std::function<Answer(const std::string& request)>;

    explicit LoopbackServer(Reply reply);
    /// Gives every request the same answer.
    LoopbackServer(int status, std::string body);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path = "/config") const;
    /// Every request received so far, whole (request line, headers and body), in order.
    std::vector<std::string> requests();
    /// The last request received, or empty.
    std::string lastRequest();

  private:
    void serve();
    void handle(int client);
    void sendEndlessly(int client, const Answer& answer);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

/// A loopback port on which nothing listens.
int closedPort();

}  // namespace test
