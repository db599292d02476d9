/*
 * Reads each request line straight from the socket, so its length is bounded by MaxRequestLine
 * rather than by httplib. ServeOne cuts the query off, replays the shortened line and the bytes
 * already read through a PrefixedStream, and files the raw target under a private header that
 * FullTarget reads back. process_and_close_socket repeats this on one connection, with
 * WaitForNextRequest between requests, and closes the socket at the end. A single deadline per
 * request covers both the line and the rest.
 */
#include "tools/webservice/LongTargetServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

namespace loopback {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* TargetHeader = "X-Loopback-Full-Target";
constexpr int WaitMilliseconds = 5000;

// A hang-up or socket error also counts as ready; the recv or send that follows reports it.
bool WaitFor(int fd, short events, int milliseconds = WaitMilliseconds) {
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

// Bytes of a request wait only until its deadline, however slowly they come.
bool WaitUntil(int fd, Clock::time_point deadline) {
    // The cast drops fractions, so less than one millisecond left counts as expired. The check for
    // a positive rest matters because poll takes a negative timeout as "wait for ever".
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 && WaitFor(fd, POLLIN, static_cast<int>(left));
}

void Address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int result = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                            : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ip.clear();
    port = 0;
    if (result != 0 || address.ss_family != AF_INET) return;
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(v4->sin_port);
}

// A socket with bytes already read put back in front.
class PrefixedStream final : public httplib::Stream {
public:
    PrefixedStream(int fd, std::string prefix, Clock::time_point deadline)
        : _fd(fd), _prefix(std::move(prefix)), _deadline(deadline) {}

    bool is_readable() const override { return _offset < _prefix.size() || WaitUntil(_fd, _deadline); }
    bool is_writable() const override { return WaitFor(_fd, POLLOUT); }
    ssize_t read(char* ptr, size_t size) override {
        // Bytes put back are handed out before the socket is touched, and one call never mixes the
        // two: with 10 left and room for 4096 it returns 10.
        if (_offset < _prefix.size()) {
            const size_t n = std::min(size, _prefix.size() - _offset);
            std::copy_n(_prefix.data() + _offset, n, ptr);
            _offset += n;
            return static_cast<ssize_t>(n);
        }
        if (!WaitUntil(_fd, _deadline)) return -1;
        return ::recv(_fd, ptr, size, 0);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // Writing waits up to WaitMilliseconds and ignores the request's deadline, so a slow reply
        // is not cut off by it. MSG_NOSIGNAL turns a closed peer into an error result instead of a
        // SIGPIPE.
        if (!WaitFor(_fd, POLLOUT)) return -1;
        return ::send(_fd, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(_fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(_fd, false, ip, port); }
    socket_t socket() const override { return _fd; }

private:
    int _fd;
    std::string _prefix;
    size_t _offset = 0;
    Clock::time_point _deadline;
};

}  // namespace

LongTargetServer::LongTargetServer() {
    new_task_queue = [] { return new httplib::ThreadPool(Workers); };
}

std::string LongTargetServer::FullTarget(const httplib::Request& request) {
    return request.get_header_value(TargetHeader);
}

bool LongTargetServer::process_and_close_socket(socket_t sock) {
    // A reply goes out in several writes; on a kept connection, waiting for
    // the client's delayed acknowledgement would hold each one back.
    const int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    bool served = false;
    for (int count = 0; count < KeepAliveMax; ++count) {
        // The first request is not waited for here, since ServeOne's own deadline covers it. When
        // a later wait ends idle, the result stays that of the last request served.
        if (count > 0 && !WaitForNextRequest(sock)) break;
        bool closed = false;
        served = ServeOne(sock, count + 1 == KeepAliveMax, closed);
        if (!served || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

bool LongTargetServer::WaitForNextRequest(socket_t sock) const {
    // Idle in short slices so that stopping the server is not held up.
    constexpr int Slice = 100;
    // With 5000 ms in slices of 100, at most 50 polls, and is_running is looked at before each.
    for (int waited = 0; waited < KeepAliveMilliseconds && is_running(); waited += Slice) {
        pollfd entry{sock, POLLIN, 0};
        const int ready = ::poll(&entry, 1, Slice);
        if (ready < 0) return false;
        if (ready > 0) return (entry.revents & POLLIN) != 0;
    }
    return false;
}

bool LongTargetServer::ServeOne(socket_t sock, bool last, bool& closed) {
    // A request that does not arrive whole in time is dropped, so slow or
    // half-sent ones cannot hold the workers.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(RequestMilliseconds);
    // The request line, and whatever came with it in the same reads.
    std::string received;
    std::size_t lineEnd = std::string::npos;
    char buffer[8192];
    while ((lineEnd = received.find("\r\n")) == std::string::npos && received.size() < MaxRequestLine) {
        if (!WaitUntil(sock, deadline)) break;
        const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
    }
    if (lineEnd == std::string::npos) return false;
    const std::string line = received.substr(0, lineEnd);
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    // "GET /a?x=1 HTTP/1.1" has its outer spaces at 3 and 10, so the target is the 6 characters
    // from 4. Using the last space keeps raw spaces inside a target; a line with a single space is
    // dropped.
    if (firstSpace == std::string::npos || lastSpace <= firstSpace) return false;
    const std::string target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string path = target.substr(0, target.find('?'));
    const std::string shortLine = line.substr(0, firstSpace + 1) + path + line.substr(lastSpace);
    PrefixedStream stream(sock, shortLine + received.substr(lineEnd), deadline);
    return process_request(stream, last, closed, [&](httplib::Request& request) {
        // Headers are a multimap, so a client's own header of this name must go first or it could
        // be read in place of the real target.
        request.headers.erase(TargetHeader);
        request.headers.emplace(TargetHeader, target);
    });
}

}  // namespace loopback
