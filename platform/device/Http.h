#pragma once
// The HTTP client service. A request runs inside the platform; the game polls
// it once per frame and never blocks on it. Destroying a request releases it
// and stops its transfer.
//
// The default client is CurlHttpClient (real HTTPS with the standard
// certificate checks; plain HTTP only to a loopback address). Tests may
// install a scripted client.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    // Polls the transfer; true once it has ended in any way.
    virtual bool IsDone() = 0;
    // Ends a transfer still under way as a transport failure; a finished
    // one keeps its result.
    virtual void Abort() = 0;
    // No reply at all: no connection, its own time-out, an abort, a refused
    // address. Error() then describes it.
    virtual bool TransportFailed() const = 0;
    virtual int Status() const = 0;
    virtual const std::string& Body() const = 0;
    virtual const std::string& Error() const = 0;
    // Share of the body received, 0..1 (0 while the length is unknown).
    virtual float Progress() = 0;
};

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpLimits {
    // Whole transfer, in seconds; 0 is none.
    int TimeoutSeconds = 0;
    // A longer body ends the transfer as a transport failure; 0 is none.
    std::size_t MaxBodyBytes = 0;
    // A download that receives nothing for this long fails; 0 is none.
    int StallSeconds = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The address is sent exactly as given.
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) = 0;
    // A URL-encoded form, fields in the given order.
    virtual std::unique_ptr<HttpRequest> PostForm(const std::string& url, const HttpFormFields& fields,
                                                  const HttpLimits& limits) = 0;
    // Streams the body into path + ".part" and renames it over path only when
    // the whole body arrived with status 200; otherwise path is untouched.
    // Body() stays empty.
    virtual std::unique_ptr<HttpRequest> Download(const std::string& url, const std::string& path,
                                                  const HttpLimits& limits) = 0;
    // A POST of a raw body with its content type (a JSON document, say). A
    // client that cannot send one answers a request failed in transport.
    virtual std::unique_ptr<HttpRequest> PostBody(const std::string& url, const std::string& body,
                                                  const std::string& contentType, const HttpLimits& limits);
};

class Http {
public:
    static std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) {
        return Current()->Get(url, limits);
    }
    static std::unique_ptr<HttpRequest> PostForm(const std::string& url, const HttpFormFields& fields,
                                                 const HttpLimits& limits) {
        return Current()->PostForm(url, fields, limits);
    }
    static std::unique_ptr<HttpRequest> Download(const std::string& url, const std::string& path,
                                                 const HttpLimits& limits) {
        return Current()->Download(url, path, limits);
    }
    static std::unique_ptr<HttpRequest> PostBody(const std::string& url, const std::string& body,
                                                 const std::string& contentType, const HttpLimits& limits) {
        return Current()->PostBody(url, body, contentType, limits);
    }

    // None puts the default client back.
    static void Install(std::shared_ptr<HttpClient> client);

    // RFC 3986 percent-encoding: everything but letters, digits and "-._~".
    static std::string PercentEncode(std::string_view text);
    // name=value pairs joined by "&", both percent-encoded.
    static std::string FormEncode(const HttpFormFields& fields);

private:
    static const std::shared_ptr<HttpClient>& Current();
    static std::shared_ptr<HttpClient>& Installed();
};

}  // namespace platform
