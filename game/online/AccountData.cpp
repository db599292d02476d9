/*
 * Holds the session's account values and passes the login id, password and name through to the
 * local save. SetUniqueId stamps a request with the current next code and SetNextCode takes the
 * following one from a reply, so a request has to be stamped after the previous reply was taken
 * in.
 */
#include "game/online/AccountData.h"

#include "game/data/LocalSaveSystem.h"
#include "game/data/SystemFactor.h"
#include "game/online/wire/AccountRecords.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

int AccountData::LoginId() const {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save ? save->LoginId : -1;
}

std::string AccountData::LoginPassword() const {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save ? save->LoginPassword : std::string(LocalSaveSystem::_defaultPass);
}

std::string AccountData::Name() const {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save ? save->Name : std::string();
}

void AccountData::SetName(const std::string& name) {
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Name = name;
}

void AccountData::SetUniqueId(RequestBase& request) const {
    request.UniqueId = UniqueId;
    request.NextCode = NextCode;
}

void AccountData::SetNextCode(const ResponseBase* response) {
    if (response && response->HasNextCode()) NextCode = response->NextCode;
}

void AccountData::SetLoginData(const ResponseLogin& response) {
    UniqueId = response.UniqueId;
    OpenId = response.OpenId;
    SetName(response.Name);
    // Goes through SetNextCode so that a login reply without a code keeps the present one.
    SetNextCode(&response);
    UpdateVer = response.UpdateVer;
    BundleVer = response.BundleVer;
    MaxItem = response.MaxItem;
    ContinueStone = response.ContinueStone;
    SaleColorFactor = response.SaleColorFactor;
    SaleNonColorFactor = response.SaleNonColorFactor;
}

void AccountData::SetTransfer(const ResponseTransfer& response) {
    // Only the id changes; the next code, limits and sale factors stay.
    UniqueId = response.UniqueId;
}

void AccountData::SetLocalLoginData() {
    OpenId = "LocalServer";
    MaxItem = SystemFactor::LocalMaxItem;
    SaleColorFactor = SystemFactor::LocalSaleColorFactor;
    SaleNonColorFactor = SystemFactor::LocalSaleNonColorFactor;
}

bool AccountData::CreateAccount(int loginId, const std::string& password) {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!save) return false;
    // The save is written only if the id and password were accepted; either step failing gives
    // false.
    return save->SetLoginId(loginId, password) && save->BasicSave();
}

bool AccountData::LocalCreateAccount() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!save) return false;
    // Zero marks a local account, distinct from the -1 that LoginId() gives without a save system.
    save->LoginId = 0;
    return save->BasicSave();
}

bool AccountData::Save() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save && save->BasicSave();
}
