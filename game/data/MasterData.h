#pragma once
// The singleton that loads the master data: the cached, enciphered copy the
// last download left in the documents directory when it reads and carries
// the current format version, otherwise the copy shipped with the game.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/SingletonBehaviour.h"
#include "game/data/DungeonDatabase.h"
#include "game/data/EnemyDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/MasterJsonDataExport.h"
#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "game/data/SystemFactor.h"
#include "platform/routine/Routine.h"

class MasterData : public SingletonBehaviour<MasterData> {
public:
    static constexpr const char* CacheFileName = "masterEnc.json";
    static constexpr const char* ShippedResourcePath = "DeliveryResource/Param/master";
    // Loading takes up to about 20 bytes of memory per byte of document at
    // its peak (tests/memory measures it), so a larger cache would not fit
    // on a phone: it is refused unread. The shipped copy is about a twentieth
    // of this.
    static constexpr std::uintmax_t MaxCacheBytes = 4u * 1024u * 1024u;

    MasterData() = default;

    // True once a document has been accepted.
    bool IsInitialized() const { return _isInitialized; }
    // True when the shipped copy itself could not be read or was rejected: the
    // game cannot go on, and start-up reports it instead of waiting for ever.
    // Cleared by the next accepted document.
    bool IsFailed() const { return _isFailed; }
    int64_t VersionDate() const { return _versionDate; }

    // The databases and constants are made once and refilled in place.
    ::ItemDatabase& ItemDatabase() { return _itemDatabase; }
    ::SkillDatabase& SkillDatabase() { return _skillDatabase; }
    ::PassivDatabase& PassivDatabase() { return _passivDatabase; }
    ::EnemyDatabase& EnemyDatabase() { return _enemyDatabase; }
    ::DungeonDatabase& DungeonDatabase() { return _dungeonDatabase; }
    const ::SystemFactor& SystemFactor() const { return _systemFactor; }

    // Clears IsInitialized and loads from the documents directory.
    void Reload();
    // dirPath ends in "/". A cached copy that reads is accepted inside this
    // call; one that does not (also one above MaxCacheBytes, or one that does
    // not fit in the memory left) is deleted and the shipped copy requested, which
    // may arrive at once or in a later frame. A new Load drops a shipped
    // request still pending, so an older document never overwrites a newer one.
    void Load(const std::string& dirPath);
    // Accepts a parsed document of the current format version: fills the
    // databases, links the records and sets IsInitialized.
    bool parse(const MasterJsonDataExport& masterData);
    // The same, moving the document's lists into the databases.
    bool parse(MasterJsonDataExport&& masterData);

    // The item record of an id, or none (also when no MasterData exists).
    static std::shared_ptr<ItemJsonData> ConvertItemId(int itemId);
    // True for weapons, armours and skill pieces: the kinds that can be enhanced.
    static bool IsStrong(int itemId);

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    template <class Root>
    bool Accept(Root&& masterData);
    bool LoadCache(const std::string& path);
    platform::Routine LoadShipped();

    bool _isInitialized = false;
    bool _isFailed = false;
    int64_t _versionDate = 0;
    ::ItemDatabase _itemDatabase;
    ::SkillDatabase _skillDatabase;
    ::PassivDatabase _passivDatabase;
    ::EnemyDatabase _enemyDatabase;
    ::DungeonDatabase _dungeonDatabase;
    ::SystemFactor _systemFactor;
};
