/*
 * Sends POST requests one at a time on a worker thread and hands each answer back through the main
 * thread's queue. post() appends to a queue guarded by a mutex and wakes run(), which takes the
 * oldest request, blocks in perform() for the whole transfer and then posts the callback with the
 * response. The stopping flag ends it all: post() drops new work, the wait in run() returns, and
 * the progress hook aborts a transfer under way.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    // Points at the client's stopping_, which outlives the transfer because shutdown() joins the
    // worker before the members go.
    const std::atomic<bool>* stopping;
    bool tooLarge = false;
};

constexpr long kConnectTimeoutMs = 10000;

// The body never grows past the limit, so the subtraction below cannot wrap. With 65000 of 65536
// bytes held, a piece of 536 still fits and one of 537 is refused.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Anything but the whole piece aborts the transfer: a server cannot fill our memory.
    if (n > HttpClient::kMaxBodyBytes - transfer.body.size()) {
        // perform() tests this flag before the result code, because libcurl itself reports only a
        // write error.
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, n);
    return n;
}

// A non-zero answer aborts the transfer, so shutdown never waits for a slow server.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpClient& HttpClient::getInstance() {
    // The queue is created first so that it outlives the client's shutdown at exit.
    MainThreadQueue::getInstance();
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started in the body, not in the initialiser list: stopping_ is declared after worker_ and
    // must exist before run() reads it.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    // Joins the worker first, so that the global clean-up cannot run while a transfer is still
    // inside libcurl.
    shutdown();
    curl_global_cleanup();
}

void HttpClient::post(const std::string& url, const std::string& body, Callback callback,
                      double timeoutSeconds, const std::vector<std::string>& headers) {
    // A time-out that bounds nothing (zero, negative, not a number) would let a slow server
    // hold the worker for good.
    if (!(timeoutSeconds > 0.0 && timeoutSeconds <= kMaxTimeoutSeconds)) timeoutSeconds = kMaxTimeoutSeconds;
    std::lock_guard lock(mutex_);
    // Read under the lock that shutdown() sets it under, so no request enters the queue after it
    // was cleared.
    if (stopping_) return;
    queue_.push_back({url, body, headers, timeoutSeconds, std::move(callback)});
    wake_.notify_one();
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The mutex is free again here, since the worker needs it to leave its wait. A second call,
    // such as the destructor's after an explicit shutdown, finds nothing to join.
    if (worker_.joinable()) worker_.join();
}

void HttpClient::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the mutex, so post() does not wait for the network.
        HttpResponse response = perform(request);
        if (stopping_) return;
        MainThreadQueue::getInstance().post(
            [callback = std::move(request.callback), response = std::move(response)] {
                if (callback) callback(response);
            });
    }
}

HttpResponse HttpClient::perform(const Request& request) {
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& line : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) break;
        // For a list with entries curl_slist_append returns the same head, so reset() alone would
        // free the list it is about to own.
        headers.release();
        headers.reset(grown);
    }
    Transfer transfer{{}, &stopping_};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so the request must live until the transfer ends. The
    // explicit size below lets the body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress hook only with this option off; without it shutdown() would wait
    // for the transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // Signals are not thread-safe; time-outs then rely on the threaded resolver.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout * 1000.0));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);

    CURLcode code = curl_easy_perform(c);
    if (transfer.tooLarge) {
        response.error = "answer longer than " + std::to_string(kMaxBodyBytes) + " bytes";
        return response;
    }
    if (code != CURLE_OK) {
        // Not every error fills the buffer; an empty one falls back to the general text for the
        // code.
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    // A 404 is still an answer: status and body are kept, error stays empty and only succeeded is
    // false.
    response.succeeded = response.status >= 200 && response.status < 300;
    return response;
}

}  // namespace engine
