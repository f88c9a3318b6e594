#pragma once
// Asynchronous HTTP POST: requests run one after another on a worker thread; each completion is
// delivered on the main thread through MainThreadQueue. HTTPS peers and host names are verified.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
    /// True when the exchange completed with a status of 200 to 299.
    bool succeeded = false;
    /// HTTP status, 0 when no answer arrived.
    long status = 0;
    std::string body;
    /// Transport error text (empty when an answer arrived).
    std::string error;
};

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// Longest answer body taken; a longer one ends the exchange as a failure.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    /// Longest exchange, and the time-out of a request that names none that bounds it.
    static constexpr double kMaxTimeoutSeconds = 60.0;

    static HttpClient& getInstance();

    /// Queues a POST of `body` to `url` (http or https only). `headers` are full lines such as
    /// "Content-Type: application/json". `callback` runs on the main thread once, with the answer
    /// or the error, unless the client shuts down first. `timeoutSeconds` bounds the whole exchange,
    /// answer included (kMaxTimeoutSeconds at most), 10 seconds at most of it for establishing the
    /// connection.
    void post(const std::string& url, const std::string& body, Callback callback,
              double timeoutSeconds = 30.0, const std::vector<std::string>& headers = {});
    /// Stops the worker: a running transfer is aborted and queued requests are dropped without
    /// their callbacks. Called at exit; later posts are dropped too.
    void shutdown();

    ~HttpClient();

  private:
    struct Request {
        std::string url;
        std::string body;
        std::vector<std::string> headers;
        double timeout;
        Callback callback;
    };
    HttpClient();
    void run();
    HttpResponse perform(const Request& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::thread worker_;
    /// Set under `mutex_` for the wait; also read by a running transfer, hence atomic.
    std::atomic<bool> stopping_{false};
};

}  // namespace engine
