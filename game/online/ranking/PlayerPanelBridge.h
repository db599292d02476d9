#pragma once
// A player's row of the ranking panel screen: the service's place, the name,
// the turns, the character picture in the run's colour with its numbers, and
// the weapon and armour with theirs. Its controls are assigned in its template.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "game/scenario/CharacterImage.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RankingDataResponse;

class PlayerPanelBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PlayerPanelBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/PlayerPanel";
    static constexpr int EquipIconSize = 45;

    static void Instantiate(std::function<void(PlayerPanelBridge*)> onComplete);
    void SetRankingData(const RankingDataResponse& response);
    static float GetWidth() { return 600; }
    static float GetHeight() { return 100; }

    platform::Text* Ranking() const { return _ranking.get(); }
    platform::Text* PlayerName() const { return _playerName.get(); }
    platform::Text* UseTurn() const { return _useTurn.get(); }
    platform::Text* Status() const { return _status.get(); }
    platform::Text* WeaponStatus() const { return _weaponStatus.get(); }
    platform::Text* ArmorStatus() const { return _armorStatus.get(); }
    platform::RectTransform* Weapon() const { return _weapon.get(); }
    platform::RectTransform* Armor() const { return _armor.get(); }

private:
    platform::Ref<platform::Text> _ranking, _playerName, _useTurn;
    platform::Ref<DiziImage> _image;
    platform::Ref<platform::RectTransform> _weapon, _armor;
    platform::Ref<platform::Text> _status, _weaponStatus, _armorStatus;
};
