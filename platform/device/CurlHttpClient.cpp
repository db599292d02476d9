/*
 * Runs HTTP requests on libcurl without blocking, each with its own multi handle and all of one
 * client's requests sharing connections. An address is checked first; a refused one yields a
 * request that is already done and failed. Otherwise the request is configured fully, then
 * started, and from there it advances only when the caller polls IsDone, Progress or Abort, which
 * all go through Pump. Finish settles the outcome once, and a download moves from its part file to
 * its real name only there.
 */
#include "platform/device/CurlHttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // The global setup must come before any other libcurl call and run once per process, so each
    // place that creates handles comes through here first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    // 127.0.0.0/8, written as a dotted quad.
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4)
        return a == 127 && b < 256 && c < 256 && d < 256;
    return false;
}

// A request that ended before it began (a refused address).
class FailedRequest final : public HttpRequest {
public:
    explicit FailedRequest(std::string error) : _error(std::move(error)) {}
    bool IsDone() override { return true; }
    void Abort() override {}
    bool TransportFailed() const override { return true; }
    int Status() const override { return 0; }
    const std::string& Body() const override { return _body; }
    const std::string& Error() const override { return _error; }
    float Progress() override { return 0.0f; }

private:
    std::string _body;
    std::string _error;
};

}  // namespace

// What the requests of one client share: open connections, host names looked
// up and TLS sessions, so a request to a host spoken to before skips the
// connect and the handshake. Requests are driven on one thread only.
class CurlHttpClient::Connections {
public:
    Connections() {
        GlobalInit();
        _share = curl_share_init();
        // A multi handle has its own connection cache that dies with it. As each request has its
        // own multi handle, connections outlive a request only through this share. No lock
        // callbacks are set, which is why use has to stay on one thread.
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    // libcurl refuses to free a share that an easy handle still uses, so requests hold this object
    // through a shared_ptr and may outlive the client.
    ~Connections() { curl_share_cleanup(_share); }
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    CURLSH* Share() const { return _share; }

private:
    CURLSH* _share;
};

namespace {

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpLimits& limits, bool loopback,
                std::shared_ptr<CurlHttpClient::Connections> connections)
        : _limits(limits), _connections(std::move(connections)) {
        GlobalInit();
        _multi = curl_multi_init();
        _easy = curl_easy_init();
        curl_easy_setopt(_easy, CURLOPT_SHARE, _connections->Share());
        // libcurl does not fill the buffer for every failure; an empty one tells Finish to use the
        // generic text for the code.
        _errorBuffer[0] = '\0';
        curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Only the first address went through AddressAllowed, so a redirect is not followed. The
        // caller gets the 3xx status as an ordinary reply.
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlRequest::OnWrite);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        // A proxy of the environment has no business with our own machine.
        if (loopback) curl_easy_setopt(_easy, CURLOPT_PROXY, "");
        // Zero or less sets no total limit; 30 becomes 30000 milliseconds.
        if (limits.TimeoutSeconds > 0)
            curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.TimeoutSeconds) * 1000L);
        if (limits.StallSeconds > 0) {
            // Idle means no byte at all for that long, however slowly they came before.
            _lastByte = std::chrono::steady_clock::now();
            curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
            curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
            // libcurl calls the progress function only when this option is off.
            curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
        }
    }

    ~CurlRequest() override {
        // The order matters: the easy handle leaves the multi handle before either is freed, and
        // the header list goes after the easy handle that points to it. A file still open here
        // belongs to a download whose end was never taken, so its part file is removed.
        if (_started) curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        if (_headers) curl_slist_free_all(_headers);
        curl_multi_cleanup(_multi);
        CloseFile(false);
    }

    void SetForm(std::string form) {
        // libcurl keeps only the pointer to the post data, so the text must live in the member
        // before c_str is taken and stay unchanged during the transfer.
        _form = std::move(form);
        curl_easy_setopt(_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _form.c_str());
        // The explicit size lets a body contain zero bytes, which would otherwise end it early.
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(_form.size()));
    }

    void SetBody(std::string body, const std::string& contentType) {
        SetForm(std::move(body));
        // Replaces the form content type that libcurl sends with a POST by default.
        _headers = curl_slist_append(_headers, ("Content-Type: " + contentType).c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    }

    bool SetTarget(const std::string& path) {
        _path = path;
        _partPath = path + ".part";
        // The user's alone from the first byte, like the save: the file it
        // becomes keeps the mode.
        ::unlink(_partPath.c_str());
        const int fd = ::open(_partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) return false;
        _file = ::fdopen(fd, "wb");
        // The descriptor passes to the stream only when fdopen succeeds; on failure it still has
        // to be closed here.
        if (_file == nullptr) ::close(fd);
        return _file != nullptr;
    }

    void Start() {
        // Has to be set before Pump, which does nothing for a request that is not started.
        _started = true;
        curl_multi_add_handle(_multi, _easy);
        // The request goes out now; a reply that is already whole waits for
        // the caller's first look, so a download released unseen keeps the
        // file it would have replaced.
        Pump(false);
    }

    bool IsDone() override {
        Pump();
        return _done;
    }

    void Abort() override {
        // A transfer that has ended by now keeps its real outcome, and the abort then changes
        // nothing.
        Pump();
        if (_done) return;
        Finish(CURLE_ABORTED_BY_CALLBACK);
        // Set after Finish, which writes libcurl's own text for the abort code.
        _error = "request aborted";
    }

    bool TransportFailed() const override { return _transportFailed; }
    int Status() const override { return _status; }
    const std::string& Body() const override { return _body; }
    const std::string& Error() const override { return _error; }

    float Progress() override {
        Pump();
        if (_done && !_transportFailed) return 1.0f;
        curl_off_t total = -1;
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // Without an announced length there is no share to report, so progress stays 0 until
        // success makes it 1. With 512 of 2048 bytes received it is 0.25.
        if (total <= 0) return 0.0f;
        const float share = static_cast<float>(_received) / static_cast<float>(total);
        return share > 1.0f ? 1.0f : share;
    }

private:
    static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
        return static_cast<CurlRequest*>(self)->Write(data, size * count);
    }
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* request = static_cast<CurlRequest*>(self);
        if (std::chrono::steady_clock::now() - request->_lastByte <
            std::chrono::seconds(request->_limits.StallSeconds))
            return 0;
        // libcurl reports this end as a plain callback abort; the flag lets Finish name the stall
        // instead.
        request->_stalled = true;
        return 1;  // ends the transfer
    }

    size_t Write(const char* data, size_t length) {
        // The check comes before anything is stored: with a limit of 1000 and 900 received, a
        // block of 200 is refused whole, while one of 100 still fits. A limit of 0 means none.
        if (_limits.MaxBodyBytes > 0 && _received + length > _limits.MaxBodyBytes) {
            _tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        _received += length;
        _lastByte = std::chrono::steady_clock::now();
        // A short write, as on a full disk, returns 0, which libcurl takes as a write error and
        // ends the transfer.
        if (_file) return std::fwrite(data, 1, length, _file) == length ? length : 0;
        _body.append(data, length);
        return length;
    }

    // Moves the transfer on; its end is taken (the file kept, the outcome
    // set) only when `seen`.
    void Pump(bool seen = true) {
        if (_done || !_started) return;
        if (!_ended) {
            int running = 0;
            // Does what can be done without waiting and returns, so the transfer moves only as
            // often as the caller polls. The write and progress callbacks run inside this call.
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    // The code is copied out because the message does not survive removal of the
                    // handle in Finish.
                    _ended = message->data.result;
                    break;
                }
            }
        }
        // After Pump(false) the result stays in _ended, and the next polling call finishes without
        // touching the network again.
        if (_ended && seen) Finish(*_ended);
    }

    void Finish(CURLcode result) {
        _done = true;
        curl_multi_remove_handle(_multi, _easy);
        // Keeps the destructor from removing the handle a second time.
        _started = false;
        if (result == CURLE_OK) {
            long status = 0;
            // An HTTP error such as 404 arrives with CURLE_OK: it is a status for the caller, not
            // a transport failure.
            curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
            _status = static_cast<int>(status);
            // A file is whole only when its length was announced and met.
            curl_off_t length = -1;
            curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (_file && _status == 200 && (length < 0 || static_cast<std::uint64_t>(length) != _received)) {
                _transportFailed = true;
                _error = "download without its whole length";
            }
        } else {
            _transportFailed = true;
            // A partial body is not handed out after a failure.
            _body.clear();
            // The request's own flags are tested first, since libcurl knows these two ends only as
            // a write error and a callback abort.
            if (_tooLarge)
                _error = "reply larger than its limit";
            else if (_stalled)
                _error = "no data for " + std::to_string(_limits.StallSeconds) + " s";
            else
                _error = _errorBuffer[0] != '\0' ? _errorBuffer : curl_easy_strerror(result);
        }
        // Only a 200 keeps the file. The body of a 404 was written to the part file too, and must
        // not replace what is at the target path.
        CloseFile(!_transportFailed && _status == 200);
    }

    void CloseFile(bool keep) {
        if (!_file) return;
        // Buffered bytes may first fail to reach the disk here, so the flush result takes part in
        // the decision to rename.
        const bool flushed = std::fflush(_file) == 0;
        std::fclose(_file);
        _file = nullptr;
        std::error_code ec;
        if (keep && flushed) {
            // On POSIX the rename replaces an existing target in one step, so a reader sees the
            // old file or the new one, never a half.
            std::filesystem::rename(_partPath, _path, ec);
            if (!ec) return;
            // A transfer that went well still counts as failed when its file cannot be put in
            // place.
            _transportFailed = true;
            _error = "could not keep the downloaded file";
        }
        std::filesystem::remove(_partPath, ec);
    }

    HttpLimits _limits;
    // Kept until the transfer is cleaned up, which must come first.
    std::shared_ptr<CurlHttpClient::Connections> _connections;
    CURLM* _multi = nullptr;
    CURL* _easy = nullptr;
    char _errorBuffer[CURL_ERROR_SIZE];
    std::string _form;
    curl_slist* _headers = nullptr;
    std::string _body;
    std::string _error;
    std::string _path;
    std::string _partPath;
    std::FILE* _file = nullptr;
    // Counts bytes for the body and the file alike; the size limit, the progress and the length
    // check all rest on it.
    std::size_t _received = 0;
    int _status = 0;
    bool _started = false;
    bool _done = false;
    // How the transfer ended, before the caller has seen it.
    std::optional<CURLcode> _ended;
    bool _transportFailed = false;
    bool _stalled = false;
    std::chrono::steady_clock::time_point _lastByte;
    bool _tooLarge = false;
};

// Gives back exactly one of two things: a configured request that is not yet started, or null with
// the failed request in refused.
std::unique_ptr<CurlRequest> MakeRequest(const std::string& url, const HttpLimits& limits,
                                         std::shared_ptr<CurlHttpClient::Connections> connections,
                                         std::unique_ptr<HttpRequest>& refused) {
    std::string error;
    if (!CurlHttpClient::AddressAllowed(url, error)) {
        refused = std::make_unique<FailedRequest>(std::move(error));
        return nullptr;
    }
    // Plain http has passed the check only for a loopback host, so this prefix is enough to bypass
    // the proxy.
    const bool loopback = url.rfind("http://", 0) == 0;
    return std::make_unique<CurlRequest>(url, limits, loopback, std::move(connections));
}

}  // namespace

CurlHttpClient::CurlHttpClient() : _connections(std::make_shared<Connections>()) {}

CurlHttpClient::~CurlHttpClient() = default;

bool CurlHttpClient::AddressAllowed(const std::string& url, std::string& error) {
    CURLU* parsed = curl_url();
    bool allowed = false;
    // No default scheme is asked for, so "example.com/x" fails to parse and is reported as
    // malformed.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "malformed address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        // The parts are copied first because libcurl allocated them and they must go back through
        // curl_free. A part that could not be read is null and becomes empty text.
        const std::string schemeText = scheme ? scheme : "";
        const std::string hostText = host ? host : "";
        curl_free(scheme);
        curl_free(host);
        if (schemeText == "https") {
            allowed = true;
        } else if (schemeText == "http") {
            allowed = IsLoopbackHost(hostText);
            if (!allowed) error = "plain HTTP is allowed only to a loopback address";
        } else {
            error = "only http and https addresses are spoken";
        }
    }
    curl_url_cleanup(parsed);
    return allowed;
}

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    std::unique_ptr<HttpRequest> refused;
    auto request = MakeRequest(url, limits, _connections, refused);
    if (!request) return refused;
    request->Start();
    return request;
}

std::unique_ptr<HttpRequest> CurlHttpClient::PostForm(const std::string& url, const HttpFormFields& fields,
                                                      const HttpLimits& limits) {
    std::unique_ptr<HttpRequest> refused;
    auto request = MakeRequest(url, limits, _connections, refused);
    if (!request) return refused;
    // The body has to be set before Start, which already begins sending.
    request->SetForm(Http::FormEncode(fields));
    request->Start();
    return request;
}

std::unique_ptr<HttpRequest> CurlHttpClient::Download(const std::string& url, const std::string& path,
                                                      const HttpLimits& limits) {
    std::unique_ptr<HttpRequest> refused;
    auto request = MakeRequest(url, limits, _connections, refused);
    if (!request) return refused;
    // Without a writable part file nothing is sent; the configured request is destroyed and a
    // failed one takes its place.
    if (!request->SetTarget(path)) return std::make_unique<FailedRequest>("could not write the download");
    request->Start();
    return request;
}

std::unique_ptr<HttpRequest> CurlHttpClient::PostBody(const std::string& url, const std::string& body,
                                                      const std::string& contentType, const HttpLimits& limits) {
    std::unique_ptr<HttpRequest> refused;
    auto request = MakeRequest(url, limits, _connections, refused);
    if (!request) return refused;
    request->SetBody(body, contentType);
    request->Start();
    return request;
}

}  // namespace platform
