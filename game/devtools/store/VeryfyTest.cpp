/*
 * Builds a dummy receipt and posts it from a routine that checks the request once per step until
 * it is done.
 */
#include "game/devtools/store/VeryfyTest.h"

#include <memory>

#include "game/online/wire/WireJson.h"
#include "platform/codec/Base64.h"
#include "platform/device/Http.h"

const std::string& VeryfyTest::SampleReceipt() {
    static const std::string sample = [] {
        // A recognisable dummy payload; 5052 bytes make 6736 Base64 letters.
        const std::string marker = "quillmere-development-dummy-receipt;";
        std::string payload;
        while (payload.size() < 5052) payload += marker;
        // The marker has 36 letters, so the loop stops at 141 copies, 5076 bytes, and this cuts
        // the last one short. 5052 divides by 3, so the Base64 text needs no padding.
        payload.resize(5052);
        const platform::Bytes bytes(payload.begin(), payload.end());
        return "{\"receipt-data\":\"" + platform::Base64::Encode(bytes) + "\"}";
    }();
    return sample;
}

platform::Routine VeryfyTest::Veryfy(std::string receipt) {
    Receipt parsed;
    WireJson::Read(receipt, parsed);
    if (SandboxAddress.empty()) co_return;
    platform::HttpLimits limits;
    limits.TimeoutSeconds = 30;
    limits.MaxBodyBytes = 1u << 20;
    // The request goes with the routine, also when it is stopped half-way.
    std::unique_ptr<platform::HttpRequest> request =
        platform::Http::PostBody(SandboxAddress + VerifyPath, SampleReceipt(), ContentType, limits);
    while (!request->IsDone()) co_yield nullptr;
    // After a failed transfer or any other status the previous reply stays.
    if (!request->TransportFailed() && request->Status() == 200) _lastReply = request->Body();
}
