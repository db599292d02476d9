/*
 * Holds the table of service operations and fills the base addresses from the deployment settings.
 * The header's accessors pick a table row by position and put the selected base in front of its
 * path, so LoadAddresses has to run before an address is asked for.
 */
#include "game/online/wire/ServerAddress.h"

#include "platform/device/DeploySettings.h"

// The row order is a contract with the numbers given to At in the header: BuyStone is At(21), so a
// row inserted above it would shift that address and those after it. Too many rows for
// OperationCount fail to compile, but too few leave entries with null names and paths.
const std::array<ServerAddress::Operation, ServerAddress::OperationCount>& ServerAddress::Operations() {
    static constexpr Method Get = Method::Get;
    // Built once and kept until the program ends, so the pointers Find returns stay valid.
    static const std::array<Operation, OperationCount> table{{
        {"AppInit", "AppInit", Get},
        {"IsAvailableLoginId", "Login/IsAvailableLoginId", Get},
        {"Login", "Login/Login", Get},
        {"TestService", "Login/Service/TestService", Get},
        {"GetStone", "Login/Service/GetStone", Get},
        {"UseStone", "Login/Service/UseStone", Get},
        {"ExchangeStone", "Login/Service/ExchangeStone", Get},
        {"GetPlayerData", "Login/Service/GetPlayerData", Get},
        {"GetItem", "Login/Service/GetItem", Get},
        {"GetItemList", "Login/Service/GetItemList", Get},
        {"UseItem", "Login/Service/UseItem", Get},
        {"CreateTransferId", "Login/Service/CreateTransferId", Get},
        {"TransferAccount", "Login/Service/TransferAccount", Get},
        {"GetPresentBoxList", "Login/Service/GetPresentBoxList", Get},
        {"GetPresentBox", "Login/Service/GetPresentBox", Get},
        {"IsAvailablePresentBox", "Login/Service/IsAvailablePresentBox", Get},
        {"UploadPlayResult", "Login/UploadPlayResult", Get},
        {"UploadDatabase", "Login/Service/UploadDatabase", Get},
        {"UpdateRank", "Login/Service/UpdateRank", Get},
        {"UploadDungeonScore", "Login/Service/UploadDungeonScore", Get},
        {"StrongItem", "Login/Service/StrongItem", Get},
        {"BuyStone", "Login/Service/BuyStone", Method::Post},
        {"GetRankingData", "/Login/Service/GetRankingData", Get},
        {"GetDungeonClear", "/Login/Service/GetDungeonClear", Get},
        {"SaleItem", "/Login/Service/SaleItem", Get},
        {"GetExchangeItemList", "/Login/Service/GetExchangeItemList", Get},
        {"SetPlayerName", "/Login/Service/SetPlayerName", Get},
        {"UpdateItemLock", "/Login/Service/UpdateItemLock", Get},
        {"CheckVersion", "Login/Service/CheckVersion", Get},
    }};
    return table;
}

// Matches the whole name, case included, and not the path: "SaleItem" is found,
// "/Login/Service/SaleItem" is not.
const ServerAddress::Operation* ServerAddress::Find(std::string_view name) {
    for (const Operation& operation : Operations())
        if (name == operation.Name) return &operation;
    return nullptr;
}

bool ServerAddress::LoadAddresses(const std::string& settingsPath) {
    // Cleared before loading, so a failed load leaves all four addresses empty instead of keeping
    // earlier values, and HasService is then false.
    svAddr.clear();
    testSvAddr.clear();
    masterDataAddr.clear();
    storePageAddr.clear();
    platform::DeploySettings settings;
    if (settings.Load(settingsPath) != platform::DeploySettings::Status::Loaded) return false;
    // Each key is optional by itself. A result of true means the file was loaded, not that a
    // service address was in it; HasService answers that.
    if (auto value = settings.Find(ServiceSetting)) svAddr = *value;
    if (auto value = settings.Find(TestServiceSetting)) testSvAddr = *value;
    if (auto value = settings.Find(MasterDataSetting)) masterDataAddr = *value;
    if (auto value = settings.Find(StorePageSetting)) storePageAddr = *value;
    return true;
}
