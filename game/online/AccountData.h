#pragma once
// The online account's state while the game runs.
#include <cstdint>
#include <string>

class ResponseBase;

class AccountData {
public:
    int NextCode = 0;
    int UniqueId = 0;
    std::string OpenId;
    int UpdateVer = 0;
    int64_t BundleVer = 0;
    int MaxItem = 0;
    int ContinueStone = 0;
    int SaleColorFactor = 0;
    int SaleNonColorFactor = 0;

    // Keeps the reply's next code; a missing reply, or one whose document
    // carried no next code, changes nothing.
    void SetNextCode(const ResponseBase* response);
    // Local-server login: the local item limit and sale factors; the other
    // fields keep their values.
    void SetLocalLoginData();
};
