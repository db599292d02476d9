#pragma once
// What the loopback web service does for each of the 29 operations, on its
// state and apart from HTTP: a request text in, a reply record's JSON out.
// The caller has already found the account and checked its next code.
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/webservice/ServiceState.h"

namespace loopback {

// Result codes of refusals; 0 is success.
enum ResultCode : int {
    Success = 0,
    Refused = 1,       // the operation's own rule (balance, stock, receipt)
    StaleCode = 2,     // unknown account or a next code that is not the current one
    BadRequest = 3,    // the request text is not the record
    LoginFailed = 4,
};

struct OperationContext {
    ServiceState& State;
    // None for the three operations sent before an account is known.
    Account* Caller = nullptr;
    std::mt19937& Random;
};

class ServiceOperations {
public:
    using Handler = std::function<nlohmann::ordered_json(OperationContext&, const std::string& requestText)>;

    struct Operation {
        Handler Answer;
        // The operation's reply record with its defaults, for a refusal made
        // before the operation runs.
        std::function<nlohmann::ordered_json()> Refusal;
        // The game takes the code of a refused reply too; otherwise only that
        // of a success, so a refusal must not move the account's code.
        bool CodeFromEveryReply = true;
    };

    // The operation of a name, none for an unknown one.
    static const Operation* Find(const std::string& operation);
    // Operations answered without an account: their header is (-1, 0).
    static bool IsPreAccount(const std::string& operation);
};

}  // namespace loopback
