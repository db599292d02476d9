#pragma once
// The real HTTP client, on libcurl. Each request drives its own transfer a
// little further whenever it is polled, so nothing runs between frames and
// releasing a request stops it at once. HTTPS uses libcurl's standard
// certificate and host checks; plain HTTP is refused unless the host is a
// loopback address (the test service, a developer's own machine). Redirects
// are not followed and only http and https are spoken. The requests of one
// client keep their connections open for the next request to the same host.
#include <memory>

#include "platform/device/Http.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    class Connections;

    CurlHttpClient();
    ~CurlHttpClient() override;

    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override;
    std::unique_ptr<HttpRequest> PostForm(const std::string& url, const HttpFormFields& fields,
                                          const HttpLimits& limits) override;
    std::unique_ptr<HttpRequest> Download(const std::string& url, const std::string& path,
                                          const HttpLimits& limits) override;
    std::unique_ptr<HttpRequest> PostBody(const std::string& url, const std::string& body,
                                          const std::string& contentType, const HttpLimits& limits) override;

    // The scheme and host rule above; error names the refusal.
    static bool AddressAllowed(const std::string& url, std::string& error);

private:
    std::shared_ptr<Connections> _connections;
};

}  // namespace platform
