#pragma once
// Posts a sample receipt to the store's sandbox receipt-verification
// endpoint. The sample is a generated dummy of the store's form (a JSON
// object whose "receipt-data" holds Base64 text), never a real receipt.
#include <string>

#include "platform/codec/JsonRecord.h"
#include "platform/routine/Routine.h"

class VeryfyTest {
public:
    class Receipt {
    public:
        std::string Store;
        std::string TransactionID;
        std::string Payload;
    };

    // The sandbox's base address (no trailing "/"); a development setting.
    // Without one nothing is sent.
    static inline std::string SandboxAddress;
    static constexpr const char* VerifyPath = "/verifyReceipt";
    static constexpr const char* ContentType = "application/json;charset=UTF-8";

    // The fixed sample: 6755 characters.
    static const std::string& SampleReceipt();

    // receipt: a receipt in the JSON form of Receipt (parsed, not used further).
    platform::Routine Veryfy(std::string receipt);

    // The last reply text of status 200, for the developer's debugger.
    const std::string& LastReply() const { return _lastReply; }

private:
    std::string _lastReply;
};
RECORD_FIELDS(VeryfyTest::Receipt, Store, TransactionID, Payload)
