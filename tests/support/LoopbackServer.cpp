/*
 * Answers HTTP requests from a test over a real socket. The constructor binds and listens before
 * it starts the thread, so the port is known and clients can queue at once. That thread runs
 * serve, which takes one client at a time and passes it to handle; handle reads the request,
 * records it under the mutex and then asks the reply function. Polling and the answer's delay go
 * in short slices that check stop_, which keeps the destructor's join brief.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdio>

namespace test {

namespace {

using namespace std::chrono_literals;

// The port is left at 0, so the kernel picks a free one; getsockname reads it back, and ntohs
// turns it into host byte order.
int bindLoopback(int socketFd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    port_ = bindLoopback(listener_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::LoopbackServer(int status, std::string body)
    : LoopbackServer([status, body = std::move(body)](const std::string&) {
          return Answer{status, body};
      }) {}

LoopbackServer::~LoopbackServer() {
    // Set before the join, because otherwise serve would run on to its 30-second limit. The
    // listener is closed only once the thread no longer polls it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string LoopbackServer::lastRequest() {
    std::lock_guard lock(mutex_);
    return requests_.empty() ? std::string{} : requests_.back();
}

void LoopbackServer::serve() {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 20) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        ::close(client);
    }
}

void LoopbackServer::handle(int client) {
    std::string request;
    char buffer[4096];
    // npos means that the headers are not complete yet, so the full size is still unknown.
    size_t expected = std::string::npos;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!stop_ && (expected == std::string::npos || request.size() < expected) &&
           std::chrono::steady_clock::now() < end) {
        pollfd wait{client, POLLIN, 0};
        if (::poll(&wait, 1, 20) <= 0) continue;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // The client hung up or the read failed before the request was whole: it is neither
        // recorded nor answered.
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
        size_t headerEnd = request.find("\r\n\r\n");
        if (headerEnd != std::string::npos && expected == std::string::npos) {
            size_t length = 0;
            size_t at = request.find("Content-Length:");
            // 15 is the length of "Content-Length:", and stoul skips the space after it. A match
            // behind headerEnd belongs to the body and does not count.
            if (at != std::string::npos && at < headerEnd) length = std::stoul(request.substr(at + 15));
            // The 4 is the blank line's "\r\n\r\n": headers ending at 100 with a length of 20 make
            // 124 bytes.
            expected = headerEnd + 4 + length;
        }
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    // Called without the lock, so a reply function may itself call requests or lastRequest.
    Answer answer = reply_(request);
    for (auto waited = 0ms; waited < answer.delay && !stop_; waited += 10ms)
        std::this_thread::sleep_for(10ms);
    if (answer.endless) {
        sendEndlessly(client, answer);
        return;
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(answer.status) +
        " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
        "\r\nConnection: close\r\n\r\n" + answer.body;
    ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
}

void LoopbackServer::sendEndlessly(int client, const Answer& answer) {
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                       " X\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    if (::send(client, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
    char size[32];
    // Chunk sizes are hexadecimal: a body of 26 bytes gives "1a".
    std::snprintf(size, sizeof size, "%zx\r\n", answer.body.size());
    const std::string chunk = size + answer.body + "\r\n";
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        if (::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) return;
        if (answer.pause > 0ms) std::this_thread::sleep_for(answer.pause);
    }
}

int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = bindLoopback(s);
    ::close(s);
    return port;
}

}  // namespace test
