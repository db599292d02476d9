#include "game/online/wire/WebApi.h"

#include <memory>
#include <optional>
#include <utility>

#include "game/core/InfomationUIBridge.h"
#include "game/data/Encrypt.h"
#include "game/online/wire/RequestBase.h"
#include "game/online/wire/WireJson.h"
#include "platform/device/Http.h"
#include "platform/object/Time.h"

namespace {

// The connecting indicator of one request: lowered exactly once, also when
// the routine is dropped before its reply (a scene change).
class ConnectingIndicator {
public:
    ConnectingIndicator() { InfomationUIBridge::ViewConnecting(true); }
    ~ConnectingIndicator() { Lower(); }
    ConnectingIndicator(const ConnectingIndicator&) = delete;
    ConnectingIndicator& operator=(const ConnectingIndicator&) = delete;
    void Lower() {
        if (!_raised) return;
        _raised = false;
        InfomationUIBridge::ViewConnecting(false);
    }

private:
    bool _raised = true;
};

// Stands in for a request that could not be made: the cipher has no pass
// phrase. It ends as a transport failure like any request that never left.
class UnsentRequest final : public platform::HttpRequest {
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
    std::string _error = "the cipher is not configured";
};

std::string QueryValue(const std::string& value) {
    return WebApi::RawQuery ? value : platform::Http::PercentEncode(value);
}

}  // namespace

std::string WebApi::HeaderJson(int uniqueId, int next) {
    RequestHeader header;
    header.UniqueId = uniqueId;
    header.NextCode = next;
    return WireJson::Write(header);
}

std::string WebApi::QueryAddress(const std::string& url, const std::string& body, const std::string& header) {
    return url + "?" + RequestData + "=" + QueryValue(body) + "&" + HeaderData + "=" + QueryValue(header);
}

platform::Routine WebApi::Get(std::string url, int uniqueId, int next, std::string json, OnErrorCoroutine onError,
                              OnResponse onResponse) {
    return Send(false, std::move(url), uniqueId, next, std::move(json), std::move(onError), std::move(onResponse));
}

platform::Routine WebApi::Post(std::string url, int uniqueId, int next, std::string json, OnErrorCoroutine onError,
                               OnResponse onResponse) {
    return Send(true, std::move(url), uniqueId, next, std::move(json), std::move(onError), std::move(onResponse));
}

platform::Routine WebApi::Send(bool post, std::string url, int uniqueId, int next, std::string json,
                               OnErrorCoroutine onError, OnResponse onResponse) {
    ConnectingIndicator connecting;
    std::optional<std::string> body = Encrypt::Enc(json);
    std::optional<std::string> header = Encrypt::Enc(HeaderJson(uniqueId, next));
    // The plain text is not kept once it is enciphered.
    json.clear();
    json.shrink_to_fit();
    float elapsed = 0.0f;

    platform::HttpLimits limits;
    limits.TimeoutSeconds = TimeOut;
    limits.MaxBodyBytes = MaxReplyBytes;
    std::unique_ptr<platform::HttpRequest> request;
    if (!body || !header) {
        request = std::make_unique<UnsentRequest>();
    } else if (post) {
        request = platform::Http::PostForm(url, {{HeaderData, *header}, {RequestData, *body}}, limits);
    } else {
        request = platform::Http::Get(QueryAddress(url, *body, *header), limits);
    }

    for (;;) {
        elapsed += platform::Time::DeltaTime();
        if (elapsed >= static_cast<float>(TimeOut)) {
            // A reply that is already complete survives the abort.
            request->Abort();
            break;
        }
        if (request->IsDone()) break;
        co_yield nullptr;
    }

    bool error = false;
    if (request->TransportFailed()) {
        error = true;
        if (!onError && onResponse) onResponse(request->Error(), false);
    } else if (request->Status() == 200) {
        // The received text goes before the records are made from the
        // deciphered one: a large reply is held once, not twice.
        std::string text;
        if (std::optional<std::string> plain = Encrypt::Dec(request->Body())) {
            text = std::move(*plain);
        } else {
            text = request->Body();
        }
        request.reset();
        if (onResponse) onResponse(text, true);
    } else {
        error = true;
        if (!onError && onResponse) onResponse("ResCode:" + std::to_string(request->Status()), false);
    }
    connecting.Lower();
    request.reset();

    if (error && onError) {
        InfomationUIBridge::ViewDownloading(false);
        InfomationUIBridge::ViewNowloading(false);
        co_yield onError();
    }
}
