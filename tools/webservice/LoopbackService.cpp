/*
 * Runs the service on its own thread and turns HTTP requests into operation replies. The route set
 * up in Start passes each request to Handle, which serves a master-data file or deciphers the two
 * values, applies the fault set for the operation and calls AnswerLocked. That one checks the
 * caller's codes, runs the handler found by ServiceOperations and issues the next code; Answer
 * enters there directly. One mutex guards the state, faults, files, request log and random
 * generator, and it is released during delays so that other requests go on.
 */
#include "tools/webservice/LoopbackService.h"

#include <algorithm>
#include <chrono>

#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/WebApi.h"
#include "game/online/wire/WireJson.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "tools/webservice/LongTargetServer.h"
#include "tools/webservice/ServiceOperations.h"

namespace loopback {

namespace {

// The closing slash is needed: Handle compares this as a prefix, and MasterAddress appends its
// folder straight after it.
constexpr const char* BasePath = "/QuillmereApiServer/";
constexpr const char* MasterFolder = "Master/";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Raw Base64 and percent-encoded values both come out as the Base64 text: a
// "+" stays a "+", and a space (a form-encoded "+") turns back into one.
std::string LenientDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so a "%" too near the end, or one followed by
        // other characters, is copied as it stands. "%2B" gives 2 * 16 + 11 = 43, the "+".
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        // Only a literal space is turned into "+"; "%20" was decoded above and stays a space.
        out.push_back(c == ' ' ? '+' : c);
    }
    return out;
}

// name=value pairs split at the first "=" only: Base64 ends in "=" fill.
std::map<std::string, std::string> ParsePairs(std::string_view text) {
    std::map<std::string, std::string> pairs;
    std::size_t start = 0;
    // The bound includes the end of the text, so empty text makes one round with an empty pair and
    // adds nothing. After the last pair start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(start, end - start);
        // Splitting comes before decoding, so an encoded "&" or "=" inside a value does not cut
        // it. A piece without "=" is skipped, and emplace keeps the first of two equal names.
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos)
            pairs.emplace(LenientDecode(pair.substr(0, equals)), LenientDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

// None stands both for a missing name and for a value that does not decipher; Handle answers 400
// to either.
std::optional<std::string> Field(const std::map<std::string, std::string>& pairs, const char* name) {
    auto it = pairs.find(name);
    if (it == pairs.end()) return std::nullopt;
    return Encrypt::Dec(it->second);
}

// The operation of a path below the base; the six paths written with a
// leading slash arrive with two slashes in a row, and one is accepted too.
const ServerAddress::Operation* FindOperation(std::string_view rest) {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    for (const ServerAddress::Operation& operation : ServerAddress::Operations()) {
        std::string_view path = operation.Path;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        if (path == rest) return &operation;
    }
    return nullptr;
}

// "masterEnc42.json" -> 42, "masterEncTest.json" -> none; false for others.
bool MasterVersion(std::string_view name, std::optional<int64_t>& version) {
    constexpr std::string_view Prefix = "masterEnc";
    constexpr std::string_view Suffix = ".json";
    // At least one character must stand between the two parts: "masterEnc.json" has 9 + 5 = 14
    // characters and is refused. The check also keeps the length computed below from wrapping
    // round.
    if (name.size() <= Prefix.size() + Suffix.size() || name.substr(0, Prefix.size()) != Prefix ||
        name.substr(name.size() - Suffix.size()) != Suffix)
        return false;
    const std::string_view middle = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
    if (middle == "Test") {
        // None is a key of its own in _masterFiles, so the test file is looked up like any
        // numbered one.
        version.reset();
        return true;
    }
    int64_t value = 0;
    for (const char c : middle) {
        // The bound is tested before the multiplication, so value * 10 + 9 still fits in 64 bits;
        // a longer number is refused instead of overflowing. Leading zeros are accepted: "042"
        // names version 42.
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) return false;
        value = value * 10 + (c - '0');
    }
    version = value;
    return true;
}

}  // namespace

LoopbackService::LoopbackService() : LoopbackService(Options{}) {}

// Seeding from random_device makes the codes and ids differ from run to run, so tests must read
// them from the replies.
LoopbackService::LoopbackService(Options options) : _options(options), _random(std::random_device{}()) {}

// Destroying a std::thread that is still joinable ends the program, so the listener is joined
// first.
LoopbackService::~LoopbackService() {
    Stop();
}

// Starting again restarts the listener only; state, faults, master files and the request log are
// kept. When the port cannot be bound, no server is left behind.
bool LoopbackService::Start(int port) {
    Stop();
    _server = std::make_unique<LongTargetServer>();
    _server->set_payload_max_length(8u << 20);
    // Runs on the server's worker threads, several at a time, so it reaches shared members only
    // through Handle and Delay, which take the lock themselves.
    auto route = [this](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = Handle(request.method, LongTargetServer::FullTarget(request), request.body);
        if (reply.StallAfter) {
            // A transfer that stops part way: the rest never comes while the
            // client still listens.
            const std::size_t sent = std::min(*reply.StallAfter, reply.Body.size());
            response.set_content_provider(
                reply.Body.size(), "application/octet-stream",
                [this, body = reply.Body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                    // The closure owns a copy of the body because it is called after the route has
                    // returned. With 1000 bytes and a stall after 300, the header promises 1000,
                    // the first call sends 300, and the next call, at offset 300, falls into the
                    // waiting loop.
                    if (offset < sent) return sink.write(body.data() + offset, sent - offset);
                    // Looks every 50 ms whether the client has gone; Delay returns false as soon
                    // as Stop is called, so a stalled transfer does not hold up the shutdown.
                    while (sink.is_writable() && Delay(50)) {
                    }
                    return false;
                });
            return;
        }
        if (reply.NoLength) {
            response.set_chunked_content_provider(
                "application/octet-stream", [body = reply.Body](size_t offset, httplib::DataSink& sink) {
                    // The first call sends the whole body; the next arrives with the offset at its
                    // end and closes the chunk sequence. An empty body goes straight to done.
                    if (offset < body.size()) return sink.write(body.data() + offset, body.size() - offset);
                    sink.done();
                    return true;
                });
            return;
        }
        if (reply.Drop) {
            // Headers promise a body that never comes.
            response.set_content_provider(
                64, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.status = reply.Status;
        response.set_content(reply.Body, "text/plain");
    };
    // Both methods are routed for every path, so that Handle decides between 404 and 405 itself.
    _server->Get(".*", route);
    _server->Post(".*", route);
    const std::string host = "127.0.0.1";
    if (port == 0) {
        _port = _server->bind_to_any_port(host);
        if (_port <= 0) {
            _server.reset();
            _port = 0;
            return false;
        }
    } else if (_server->bind_to_port(host, port)) {
        _port = port;
    } else {
        _server.reset();
        return false;
    }
    // The thread borrows the server by raw pointer. Stop must therefore join the thread before it
    // resets _server.
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // Gives the listener up to 2000 sleeps of 1 ms, about two seconds, to come up before Start
    // reports the outcome.
    for (int i = 0; i < 2000 && !_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _server->is_running();
}

// The order matters: the flag is raised and the waiters woken first, because the join lasts until
// the workers are finished and one of them may be sitting in Delay. The lock is not held across
// the join, since those workers need it. The flag is lowered at the end so that delays work again
// after another Start.
void LoopbackService::Stop() {
    if (!_server) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _port = 0;
    std::lock_guard lock(_mutex);
    _stopping = false;
}

// Holds a usable port only after a successful Start; before that, and after Stop, the port in it
// is 0.
std::string LoopbackService::BaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(_port) + BasePath;
}

std::string LoopbackService::MasterAddress() const {
    return BaseAddress() + MasterFolder;
}

void LoopbackService::SetStrictCodes(bool strict) {
    std::lock_guard lock(_mutex);
    _options.StrictCodes = strict;
}

// Replaces the earlier fault of that operation whole, including what was left of its Times.
void LoopbackService::SetFault(const std::string& operation, const Fault& fault) {
    std::lock_guard lock(_mutex);
    _faults[operation] = fault;
}

void LoopbackService::ClearFaults() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

ServiceState LoopbackService::State() const {
    std::lock_guard lock(_mutex);
    return _state;
}

bool LoopbackService::Save(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return _state.Save(path);
}

bool LoopbackService::Load(const std::string& path) {
    std::lock_guard lock(_mutex);
    return _state.Load(path);
}

void LoopbackService::SetMasterFile(std::optional<int64_t> version, std::string bytes) {
    std::lock_guard lock(_mutex);
    _masterFiles[version] = std::move(bytes);
}

bool LoopbackService::ServeShippedMaster() {
    const auto text = platform::Resources::Load<platform::TextAsset>(MasterData::ShippedResourcePath);
    if (!text) return false;
    // With exceptions switched off, broken JSON yields a discarded value, which the is_object test
    // below turns away.
    const auto document = nlohmann::json::parse(text->Text(), nullptr, false);
    if (!document.is_object() || !document.contains("VersionDate") || !document["VersionDate"].is_number_integer())
        return false;
    const int64_t version = document["VersionDate"].get<int64_t>();
    // The text is enciphered as loaded, not written out again from the parsed document, so a
    // client deciphers exactly the shipped bytes.
    const std::optional<platform::Bytes> enciphered = Encrypt::Enc(platform::AsBytes(text->Text()));
    if (!enciphered) return false;
    // The file is in place before its version is announced, so a login cannot learn of a version
    // that is not served yet. Both calls lock the mutex themselves; it must not be held here.
    SetMasterFile(version, std::string(enciphered->begin(), enciphered->end()));
    Edit([version](ServiceState& state) { state.BundleVer = version; });
    return true;
}

std::vector<ReceivedRequest> LoopbackService::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

void LoopbackService::ClearReceived() {
    std::lock_guard lock(_mutex);
    _received.clear();
}

// True when the full time has passed, false when Stop cut it short. The wait releases the mutex,
// so other requests are answered meanwhile. The caller must not hold the mutex already.
bool LoopbackService::Delay(int milliseconds) {
    std::unique_lock lock(_mutex);
    return !_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return _stopping; });
}

// Of the operation's fault only the parts AnswerLocked reads take effect here. Delay, status, drop
// and body kind belong to Handle, and Times is not counted down.
std::string LoopbackService::Answer(const std::string& operation, const std::string& requestJson,
                                    const std::string& headerJson) {
    std::lock_guard lock(_mutex);
    auto it = _faults.find(operation);
    return AnswerLocked(operation, requestJson, headerJson, it == _faults.end() ? Fault{} : it->second);
}

LoopbackService::Reply LoopbackService::Handle(const std::string& method, const std::string& target,
                                               const std::string& form) {
    const std::size_t question = target.find('?');
    const std::string_view path = std::string_view(target).substr(0, question);
    const std::string_view query =
        question == std::string::npos ? std::string_view() : std::string_view(target).substr(question + 1);
    if (path.substr(0, std::string_view(BasePath).size()) != BasePath) return {404, "no such service"};
    const std::string_view rest = path.substr(std::string_view(BasePath).size());

    if (rest.substr(0, std::string_view(MasterFolder).size()) == MasterFolder) {
        std::optional<int64_t> version;
        if (method != "GET" || !MasterVersion(rest.substr(std::string_view(MasterFolder).size()), version))
            return {404, "no such file"};
        Fault fault;
        std::string bytes;
        {
            std::lock_guard lock(_mutex);
            auto it = _masterFiles.find(version);
            if (it == _masterFiles.end()) return {404, "no such file"};
            // Copied under the lock, so a delayed or slow transfer neither holds the lock nor is
            // disturbed by a later SetMasterFile.
            bytes = it->second;
            if (auto f = _faults.find(MasterFault); f != _faults.end()) fault = f->second;
        }
        if (fault.DelayMilliseconds > 0 && !Delay(fault.DelayMilliseconds)) return {503, "", true};
        if (fault.Status != 200) return {fault.Status, "failure"};
        Reply reply{200, std::move(bytes)};
        reply.StallAfter = fault.StallAfterBytes;
        reply.NoLength = fault.NoLength;
        return reply;
    }

    const ServerAddress::Operation* operation = FindOperation(rest);
    if (!operation) return {404, "no such operation"};
    const char* expected = operation->Method == ServerAddress::Method::Post ? "POST" : "GET";
    if (method != expected) return {405, "wrong method"};

    // A POST is read from its form alone and a GET from its query alone.
    const auto pairs = ParsePairs(method == "POST" ? std::string_view(form) : query);
    const std::optional<std::string> requestJson = Field(pairs, WebApi::RequestData);
    const std::optional<std::string> headerJson = Field(pairs, WebApi::HeaderData);

    Fault fault;
    {
        std::lock_guard lock(_mutex);
        // Logged before any fault or refusal, so delayed, dropped and undecipherable requests show
        // up in Received as well.
        if (_options.KeepReceived)
            _received.push_back({method, operation->Name, target, form, requestJson, headerJson});
        if (auto it = _faults.find(operation->Name); it != _faults.end()) {
            // The fault is copied out before its entry may be erased. Times 2 drops to 1 on the
            // first request and to 0 on the second, which is still spoiled; the third finds no
            // entry. Times 0 is not counted, so that fault stays until it is replaced or cleared.
            fault = it->second;
            if (it->second.Times > 0 && --it->second.Times == 0) _faults.erase(it);
        }
    }
    if (fault.DelayMilliseconds > 0 && !Delay(fault.DelayMilliseconds)) return {503, "", true};
    if (fault.DropConnection) return {200, "", true};
    if (fault.Status != 200) return {fault.Status, "failure"};
    // Tested after the faults, so a forced status or dropped connection wins over undecipherable
    // values.
    if (!requestJson || !headerJson) return {400, "RequestData and HeaderData must decipher"};

    std::string json;
    {
        // The lock is taken a second time because Delay, which lies in between, takes it itself.
        std::lock_guard lock(_mutex);
        json = AnswerLocked(operation->Name, *requestJson, *headerJson, fault);
    }
    switch (fault.Reply) {
        case Fault::Body::PlainJson:
            return {200, json};
        case Fault::Body::Garbage:
            // By now the operation has been carried out and the account's code may have moved;
            // only the reply is spoiled, as when a real answer is lost on the way.
            return {200, "<html><body>Service Unavailable</body></html>"};
        case Fault::Body::Enciphered:
            break;
    }
    const std::optional<std::string> enciphered = Encrypt::Enc(json);
    if (!enciphered) return {500, "the cipher is not configured"};
    return {200, *enciphered};
}

// The caller must hold _mutex. Works in three stages: decide whether the request is accepted,
// build the reply by refusal or by handler, then settle the next code.
std::string LoopbackService::AnswerLocked(const std::string& operation, const std::string& requestJson,
                                          const std::string& headerJson, const Fault& fault) {
    const ServiceOperations::Operation* handler = ServiceOperations::Find(operation);
    RequestHeader header;
    const bool headerRead = WireJson::Read(headerJson, header);
    const bool strict = _options.StrictCodes;
    OperationContext context{_state, nullptr, _random};

    bool accepted = headerRead && handler;
    Account* account = nullptr;
    if (accepted && ServiceOperations::IsPreAccount(operation)) {
        // Lax mode still needs a readable header. Strict mode wants exactly (-1, 0), as no account
        // is known yet.
        accepted = !strict || (header.UniqueId == -1 && header.NextCode == 0);
    } else if (accepted) {
        RequestBase base;
        const bool baseRead = WireJson::Read(requestJson, base);
        // The account is looked up by the id in the header. In strict mode the record must repeat
        // that id and code, and the code must be the account's current one.
        account = _state.FindByUniqueId(header.UniqueId);
        accepted = baseRead && account;
        if (accepted && strict)
            accepted = header.NextCode == account->NextCode && base.UniqueId == header.UniqueId &&
                       base.NextCode == header.NextCode;
        // Set only once every check has passed, which is why handlers of operations with an
        // account use Caller without testing it.
        if (accepted) context.Caller = account;
    }

    // A refusal made here carries the operation's own record, its fields at their defaults.
    auto refusal = [&](int resCode) {
        nlohmann::ordered_json json = handler ? handler->Refusal() : nlohmann::ordered_json(ResponseBase{});
        json["ResCode"] = resCode;
        return json;
    };
    nlohmann::ordered_json reply;
    if (!accepted) {
        // One code stands for every refusal at this stage: an unreadable header or record, an
        // unknown operation or account, or a wrong code.
        reply = refusal(StaleCode);
    } else if (fault.ForceResCode) {
        // The handler is not run, so balances, items and scores stay untouched; only the next code
        // may still move.
        reply = refusal(*fault.ForceResCode);
    } else if (operation == "Login" && fault.Ban) {
        ResponseLogin refused;
        refused.ResCode = LoginFailed;
        refused.Ban = true;
        reply = refused;
    } else {
        reply = handler->Answer(context, requestJson);
        // A reply without ResCode counts as -1, not as a success. The announced versions are
        // replaced only in a login that succeeded.
        if (operation == "Login" && reply.value("ResCode", -1) == Success) {
            if (fault.UpdateVer) reply["UpdateVer"] = *fault.UpdateVer;
            if (fault.BundleVer) reply["BundleVer"] = *fault.BundleVer;
        }
    }

    // A fresh code in every reply the game takes the code of; the account
    // keeps it as its current one. Where the game takes a success's code
    // only, a refusal moves nothing and repeats the code the request carried.
    const bool refused = reply.value("ResCode", -1) != Success;
    if (refused && handler && !handler->CodeFromEveryReply) {
        reply["NextCode"] = header.NextCode;
    } else {
        // The range leaves out 0, the code that requests before an account carry, and its upper
        // end fits in an int.
        const int code = std::uniform_int_distribution<int>(1, 999'999'999)(_random);
        // Caller is used rather than the account found above, because Login sets it and
        // TransferAccount moves it to another record, erasing the first.
        if (context.Caller) {
            context.Caller->NextCode = code;
        } else if (account && !ServiceOperations::IsPreAccount(operation)) {
            // A stale code: the account's own moves on, so the game's next
            // request carries the code it just took.
            account->NextCode = code;
        }
        reply["NextCode"] = code;
    }
    // Taken out last: ResCode was needed above, and the account keeps the fresh code even though
    // the reply no longer shows it.
    if (fault.OmitResCode) reply.erase("ResCode");
    if (fault.OmitNextCode) reply.erase("NextCode");
    // With the replace handler, text that is not valid UTF-8 comes out with substitute characters
    // instead of throwing. An indent of -1 keeps the JSON on one line.
    return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace loopback
