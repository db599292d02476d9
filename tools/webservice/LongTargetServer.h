#pragma once
// cpp-httplib's server as Debian builds it refuses request lines longer than
// 8 KB, and a GET of the web service can carry hundreds of items in its query.
// This server reads the request line itself, hands httplib the path alone and
// keeps the whole raw target for the handler ("FullTarget"). A connection is
// kept for further requests while it is used; each request must arrive whole
// within RequestMilliseconds; workers are many, so a few slow or idle clients
// do not stall the rest.
#include <httplib.h>

#include <string>

namespace loopback {

class LongTargetServer : public httplib::Server {
public:
    // The raw request target of a request served here.
    static std::string FullTarget(const httplib::Request& request);
    // Longest request line read.
    static constexpr std::size_t MaxRequestLine = 4u << 20;
    static constexpr int RequestMilliseconds = 3000;
    static constexpr std::size_t Workers = 48;
    // A kept connection waits this long for its next request, and serves at
    // most this many.
    static constexpr int KeepAliveMilliseconds = 5000;
    static constexpr int KeepAliveMax = 100;

    LongTargetServer();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool WaitForNextRequest(socket_t sock) const;
    bool ServeOne(socket_t sock, bool last, bool& closed);
};

}  // namespace loopback
