#pragma once
// What the game keeps on the device between launches: five account values by
// key (four preferences and the login password, which lives in the
// credential store, never among the preferences) and the local save
// document, an enciphered JSON file in the documents directory.
//
// Callers change the document's fields and then call Save; the account values
// reach their stores through BasicSave. The password is never logged.
#include <optional>
#include <string>

#include "game/core/SingletonBehaviour.h"
#include "game/data/LocalSaveJsonData.h"
#include "game/data/SaveData.h"
#include "game/items/model/ItemSortUtil.h"

class LocalSaveSystem : public SingletonBehaviour<LocalSaveSystem> {
public:
    // How the document was found when the instance woke.
    enum class LoadNotice {
        Loaded,      // the save file read
        FirstStart,  // no save file: a fresh document was written
        SetAside,    // the file did not decipher or parse: kept aside, fresh document
        NoCipher,    // the cipher's pass phrase is missing: the file is left alone,
                     // a fresh document lives in memory and nothing can be saved
    };

    static constexpr const char* _defaultPass = "qqq-qqq-qqq-qqq";
    static constexpr const char* _loginIdTag = "halvenworks.quillmere.LoginId";
    static constexpr const char* _loginPasswordTag = "halvenworks.quillmere.LoginPassword";
    static constexpr const char* _nameTag = "halvenworks.quillmere.Name";
    static constexpr const char* _firstTag = "halvenworks.quillmere.First";
    static constexpr const char* _firstClearTag = "halvenworks.quillmere.FirstClear";
    static constexpr const char* FileName = "/LocalData.dat";

    int LoginId = -1;
    std::string LoginPassword = _defaultPass;
    std::string Name = "Dizi";
    bool First = true;
    bool FirstClear = true;
    Norvik::SaveData<LocalSaveJsonData> LocalData;

    // LocalData.Data, never none after waking.
    LocalSaveJsonData& Data() { return *LocalData.Data(); }

    // False when the file could not be written; the previous file is then intact.
    bool Save();
    // Saves made between HoldSaves and ReleaseSaves reach the file once, at
    // the release, in one atomic write: a kill keeps all of them or none.
    void HoldSaves();
    // Writes what the held saves changed. False when it could not: the
    // document is then back to what it held at HoldSaves.
    bool ReleaseSaves();
    // False when a store did not keep its values.
    bool BasicSave();
    bool SetLoginId(int loginId, const std::string& password);
    bool Clear();
    bool SaveSortType(ItemSortUtil::TabType tab, ItemSortUtil::SortType sort);
    bool IsCreatedPassword() const { return LoginPassword != _defaultPass; }
    // Twelve symbols from the OS random source, as "abc-def-ghi-jkl"; stored
    // and saved. None (and nothing changed) when the random source fails.
    std::optional<std::string> CreatePassword();
    // A password of that form, neither stored nor saved: an account's
    // credentials are kept only once the service has created it.
    static std::optional<std::string> NewPassword();

    LoadNotice Notice() const { return _notice; }
    // Where a damaged save file was put; empty unless Notice is SetAside.
    const std::string& SetAsidePath() const { return _setAsidePath; }
    // True the first time it is asked after a damaged file was set aside, so
    // the player is told once.
    bool TakeSetAsideNotice() {
        bool tell = _notice == LoadNotice::SetAside && !_setAsideTold;
        _setAsideTold = true;
        return tell;
    }

protected:
    void OnSingletonAwake() override;

private:
    // The document as it was when saves were held; none while they are not.
    std::optional<LocalSaveJsonData> _heldFrom;
    bool _heldChanged = false;
    void ReadAccountValues();
    void LoadDocument();
    void StartFresh();

    LoadNotice _notice = LoadNotice::Loaded;
    std::string _setAsidePath;
    bool _setAsideTold = false;
};
