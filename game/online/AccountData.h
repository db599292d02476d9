#pragma once
// The online account's state while the game runs. The login id, password and
// player name are not held here: they live in the local save.
#include <cstdint>
#include <string>

class RequestBase;
class ResponseBase;
class ResponseLogin;
class ResponseTransfer;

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

    // From the local save; -1 while no account is saved.
    int LoginId() const;
    std::string LoginPassword() const;
    std::string Name() const;
    // Changes the name in memory only; the next basic save keeps it.
    void SetName(const std::string& name);

    // Stamps a request with the account's id and the current next code.
    void SetUniqueId(RequestBase& request) const;
    // Keeps the reply's next code; a missing reply, or one whose document
    // carried no next code, changes nothing.
    void SetNextCode(const ResponseBase* response);
    void SetLoginData(const ResponseLogin& response);
    void SetTransfer(const ResponseTransfer& response);
    // Local-server login: the local item limit and sale factors; the other
    // fields keep their values.
    void SetLocalLoginData();
    // Keeps the login id the service issued together with the password the
    // account was created with; nothing is stored before the service agreed.
    // False when the stores did not keep them.
    bool CreateAccount(int loginId, const std::string& password);
    // Local-server mode: login id 0.
    bool LocalCreateAccount();
    bool Save();
};
