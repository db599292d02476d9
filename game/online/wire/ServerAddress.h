#pragma once
// The addresses of the web service's 29 operations: one table of names, paths
// and methods, joined to the service's base address. The two base addresses
// are deployment settings ("ServiceAddress", "TestServiceAddress"), read
// once at start like the cipher's pass phrase; while none is set the game has
// no web service and the addresses are mere paths.
#include <array>
#include <string>
#include <string_view>

class ServerAddress {
public:
    enum class Method { Get, Post };
    struct Operation {
        const char* Name;
        // Joined to the base as it stands; six begin with a slash, which the
        // service receives as two slashes in a row.
        const char* Path;
        ServerAddress::Method Method;
    };
    static constexpr int OperationCount = 29;

    static constexpr const char* ServiceSetting = "ServiceAddress";
    static constexpr const char* TestServiceSetting = "TestServiceAddress";
    // Where the versioned master-data files are served, ending in "/", and
    // the game's page in the application store; settings of the deployment.
    static constexpr const char* MasterDataSetting = "MasterDataAddress";
    static constexpr const char* StorePageSetting = "StorePageAddress";

    // Selects the development server.
    static inline bool Develop = false;
    // Base addresses, each ending in "QuillmereApiServer/".
    static inline std::string svAddr;
    static inline std::string testSvAddr;
    static inline std::string masterDataAddr;
    static inline std::string storePageAddr;

    // Reads the addresses from the deployment settings; a missing key leaves
    // that address empty. False when the file is missing or malformed.
    static bool LoadAddresses(const std::string& settingsPath);
    // A service address is configured: without one the game plays locally.
    static bool HasService() { return !SvAddr().empty(); }

    static const std::string& SvAddr() { return Develop ? testSvAddr : svAddr; }

    // The operations in the order of the class.
    static const std::array<Operation, OperationCount>& Operations();
    // The entry of a name, none when no operation bears it.
    static const Operation* Find(std::string_view name);

    static std::string AppInit() { return At(0); }
    static std::string IsAvailableLoginId() { return At(1); }
    static std::string Login() { return At(2); }
    static std::string TestService() { return At(3); }
    static std::string GetStone() { return At(4); }
    static std::string UseStone() { return At(5); }
    static std::string ExchangeStone() { return At(6); }
    static std::string GetPlayerData() { return At(7); }
    static std::string GetItem() { return At(8); }
    static std::string GetItemList() { return At(9); }
    static std::string UseItem() { return At(10); }
    static std::string CreateTransferId() { return At(11); }
    static std::string TransferAccount() { return At(12); }
    static std::string GetPresentBoxList() { return At(13); }
    static std::string GetPresentBox() { return At(14); }
    static std::string IsAvailablePresentBox() { return At(15); }
    static std::string UploadPlayResult() { return At(16); }
    static std::string UploadDatabase() { return At(17); }
    static std::string UpdateRank() { return At(18); }
    static std::string UploadDungeonScore() { return At(19); }
    static std::string StrongItem() { return At(20); }
    static std::string BuyStone() { return At(21); }
    static std::string GetRankingData() { return At(22); }
    static std::string GetDungeonClear() { return At(23); }
    static std::string SaleItem() { return At(24); }
    static std::string GetExchangeItemList() { return At(25); }
    static std::string SetPlayerName() { return At(26); }
    static std::string UpdateItemLock() { return At(27); }
    static std::string CheckVersion() { return At(28); }

private:
    static std::string At(int index) { return SvAddr() + Operations()[static_cast<std::size_t>(index)].Path; }
};
