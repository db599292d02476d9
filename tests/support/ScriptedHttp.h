#pragma once
// A scriptable HTTP client for frame-exact tests: every request it makes
// waits until the test finishes it (a reply, a transport failure), so a test
// decides in which frame a reply arrives. Installed for the lifetime of the
// guard; the real client comes back afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Http.h"

namespace testsupport {

class ScriptedHttpRequest final : public platform::HttpRequest {
public:
    std::string Method;
    std::string Url;
    platform::HttpFormFields Fields;
    platform::HttpLimits Limits;
    int Polls = 0;
    bool Aborted = false;
    bool Released = false;

    void Reply(int status, std::string body) {
        _done = true;
        _status = status;
        _body = std::move(body);
    }
    void Fail(std::string error) {
        _done = true;
        _failed = true;
        _error = std::move(error);
    }

    bool IsDone() override {
        ++Polls;
        return _done;
    }
    void Abort() override {
        Aborted = true;
        if (!_done) Fail("request aborted");
    }
    bool TransportFailed() const override { return _failed; }
    int Status() const override { return _status; }
    const std::string& Body() const override { return _body; }
    const std::string& Error() const override { return _error; }
    float Progress() override { return _done ? 1.0f : 0.0f; }

private:
    bool _done = false;
    bool _failed = false;
    int _status = 0;
    std::string _body;
    std::string _error;
};

class ScriptedHttpClient final : public platform::HttpClient {
public:
    // The requests made so far, in order. The client keeps the state of each
    // one; the caller owns a thin handle that marks it released.
    std::vector<std::shared_ptr<ScriptedHttpRequest>> Requests;
    // When set, every new request has this status and body at once.
    std::optional<std::pair<int, std::string>> ReplyAtOnce;

    std::unique_ptr<platform::HttpRequest> Get(const std::string& url, const platform::HttpLimits& limits) override {
        return Make("GET", url, {}, limits);
    }
    std::unique_ptr<platform::HttpRequest> PostForm(const std::string& url, const platform::HttpFormFields& fields,
                                                    const platform::HttpLimits& limits) override {
        return Make("POST", url, fields, limits);
    }
    std::unique_ptr<platform::HttpRequest> Download(const std::string& url, const std::string&,
                                                    const platform::HttpLimits& limits) override {
        return Make("DOWNLOAD", url, {}, limits);
    }

private:
    class Handle final : public platform::HttpRequest {
    public:
        explicit Handle(std::shared_ptr<ScriptedHttpRequest> state) : _state(std::move(state)) {}
        ~Handle() override { _state->Released = true; }
        bool IsDone() override { return _state->IsDone(); }
        void Abort() override { _state->Abort(); }
        bool TransportFailed() const override { return _state->TransportFailed(); }
        int Status() const override { return _state->Status(); }
        const std::string& Body() const override { return _state->Body(); }
        const std::string& Error() const override { return _state->Error(); }
        float Progress() override { return _state->Progress(); }

    private:
        std::shared_ptr<ScriptedHttpRequest> _state;
    };

    std::unique_ptr<platform::HttpRequest> Make(const char* method, const std::string& url,
                                                const platform::HttpFormFields& fields,
                                                const platform::HttpLimits& limits) {
        auto state = std::make_shared<ScriptedHttpRequest>();
        state->Method = method;
        state->Url = url;
        state->Fields = fields;
        state->Limits = limits;
        if (ReplyAtOnce) state->Reply(ReplyAtOnce->first, ReplyAtOnce->second);
        Requests.push_back(state);
        return std::make_unique<Handle>(state);
    }
};

// Installs a scripted client while alive.
class ScriptedHttpScope {
public:
    ScriptedHttpScope() : Client(std::make_shared<ScriptedHttpClient>()) { platform::Http::Install(Client); }
    ~ScriptedHttpScope() { platform::Http::Install(nullptr); }
    ScriptedHttpScope(const ScriptedHttpScope&) = delete;
    ScriptedHttpScope& operator=(const ScriptedHttpScope&) = delete;
    std::shared_ptr<ScriptedHttpClient> Client;
};

}  // namespace testsupport
