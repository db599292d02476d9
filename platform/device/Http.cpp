/*
 * Keeps the one installed client and encodes text for addresses and forms. The static request
 * methods reach the client through Current, which creates the default on first use, so a client
 * installed before any request means the default is never built.
 */
#include "platform/device/Http.h"

#include "platform/device/CurlHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient>& Http::Installed() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

const std::shared_ptr<HttpClient>& Http::Current() {
    auto& client = Installed();
    // An empty slot is also what Install(nullptr) leaves, so the default returns with the next
    // request.
    if (!client) client = std::make_shared<CurlHttpClient>();
    return client;
}

void Http::Install(std::shared_ptr<HttpClient> client) {
    Installed() = std::move(client);
}

std::string Http::PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could be negative and
        // index outside Hex. Here it becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        }
    }
    return out;
}

std::string Http::FormEncode(const HttpFormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so an empty out marks the first field even when names are
        // empty. The pairs a, "1 2" and b, "&" give "a=1%202&b=%26".
        if (!out.empty()) out.push_back('&');
        out += PercentEncode(name);
        out.push_back('=');
        out += PercentEncode(value);
    }
    return out;
}

namespace {
class NoBodyRequest final : public HttpRequest {
public:
    bool IsDone() override { return true; }
    void Abort() override {}
    bool TransportFailed() const override { return true; }
    int Status() const override { return 0; }
    const std::string& Body() const override { return _body; }
    const std::string& Error() const override { return _error; }
    float Progress() override { return 0.0f; }

private:
    std::string _body;
    std::string _error = "this client sends no raw body";
};
}  // namespace

// The fallback for clients that do not override it: the request is finished from the start, so a
// polling caller sees the failure at its first check.
std::unique_ptr<HttpRequest> HttpClient::PostBody(const std::string&, const std::string&, const std::string&,
                                                  const HttpLimits&) {
    return std::make_unique<NoBodyRequest>();
}

}  // namespace platform
