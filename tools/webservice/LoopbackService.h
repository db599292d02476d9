#pragma once
// A web service of our own on a loopback port that speaks the game's contract:
// the 29 operations under ".../QuillmereApiServer/", GET with "RequestData"
// and "HeaderData" in the query (BuyStone: the same two in a form POST), both
// enciphered; replies enciphered the same way. Query and form values are
// decoded leniently, raw Base64 or percent-encoded. It also serves master-data
// files at "Master/masterEnc<version>.json" and "Master/masterEncTest.json".
//
// Next codes: in strict mode a request must carry the account's current code
// in its header and its record. A reply issues a fresh code, except a refusal
// of an operation whose code the game takes from a success only: that one
// moves no code. The three operations sent before an account is known carry
// (-1, 0). Lax mode accepts any code. A refusal carries the operation's own
// reply record, its fields at their defaults.
//
// Fault knobs, per operation, let tests make it misbehave. Nothing is logged.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/webservice/ServiceState.h"

namespace loopback {

class LongTargetServer;

struct Fault {
    enum class Body { Enciphered, PlainJson, Garbage };
    // Waits this long before answering (ended early by Stop).
    int DelayMilliseconds = 0;
    // Anything but 200 is answered with this status and no record.
    int Status = 200;
    // Closes the connection after the headers, before the body.
    bool DropConnection = false;
    Body Reply = Body::Enciphered;
    bool OmitResCode = false;
    bool OmitNextCode = false;
    // Refuses with this code without doing the operation.
    std::optional<int> ForceResCode;
    // Spoils this many requests of its operation, then lifts (0: every request).
    int Times = 0;
    // Login: refuses as banned.
    bool Ban = false;
    // Login: announces these instead of the state's values.
    std::optional<int> UpdateVer;
    std::optional<int64_t> BundleVer;
    // Master-data files (the fault of MasterFault): sends this many bytes of
    // the promised body, then nothing more until the caller leaves.
    std::optional<std::size_t> StallAfterBytes;
    // Master-data files: sends the body whole but without its length (chunked).
    bool NoLength = false;
};

// One request as it arrived, for tests of the framing.
struct ReceivedRequest {
    std::string Method;
    std::string Operation;
    // The raw target (path and query) and, for a POST, the raw form.
    std::string Target;
    std::string Form;
    // The deciphered texts; none when absent or not deciphered.
    std::optional<std::string> RequestJson;
    std::optional<std::string> HeaderJson;
};

class LoopbackService {
public:
    struct Options {
        bool StrictCodes = true;
        // Kept in the received log; tests may want none.
        bool KeepReceived = true;
    };

    LoopbackService();
    explicit LoopbackService(Options options);
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one. False when it cannot.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return _port; }
    // "http://127.0.0.1:<port>/QuillmereApiServer/".
    std::string BaseAddress() const;
    // Where the master-data files are served.
    std::string MasterAddress() const;

    void SetStrictCodes(bool strict);
    void SetFault(const std::string& operation, const Fault& fault);
    void ClearFaults();

    // A copy of the state, or a change made under the service's lock.
    ServiceState State() const;
    template <class Fn>
    void Edit(Fn&& fn) {
        std::lock_guard lock(_mutex);
        fn(_state);
    }
    bool Save(const std::string& path) const;
    bool Load(const std::string& path);

    // Served as "masterEnc<version>.json" ("masterEncTest.json" for the
    // version none), byte for byte.
    void SetMasterFile(std::optional<int64_t> version, std::string bytes);
    // Serves the master data the game ships, enciphered as a download is, and
    // announces its version; false when it cannot be read.
    bool ServeShippedMaster();
    // The fault name that master-data files answer to (Status, Delay,
    // StallAfterBytes).
    static constexpr const char* MasterFault = "Master";

    std::vector<ReceivedRequest> Received() const;
    void ClearReceived();

    // Answers one operation as the HTTP route does, without HTTP: the reply
    // record's JSON for the two deciphered texts.
    std::string Answer(const std::string& operation, const std::string& requestJson, const std::string& headerJson);

private:
    struct Reply {
        int Status = 200;
        std::string Body;
        bool Drop = false;
        std::optional<std::size_t> StallAfter = std::nullopt;
        bool NoLength = false;
    };
    Reply Handle(const std::string& method, const std::string& target, const std::string& form);
    std::string AnswerLocked(const std::string& operation, const std::string& requestJson,
                             const std::string& headerJson, const Fault& fault);
    bool Delay(int milliseconds);

    Options _options;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    ServiceState _state;
    std::map<std::string, Fault> _faults;
    std::map<std::optional<int64_t>, std::string> _masterFiles;
    std::vector<ReceivedRequest> _received;
    std::mt19937 _random;
    std::unique_ptr<LongTargetServer> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace loopback
