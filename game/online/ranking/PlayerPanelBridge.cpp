/*
 * Fills one ranking row from a service record: place, player name, turns, the player's colour, and
 * the weapon and armour with their own colours. SetRankingData does it all in one pass, and a
 * control missing from the template is skipped without affecting the others.
 */
#include "game/online/ranking/PlayerPanelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/online/ranking/RankingEquipIcon.h"
#include "game/online/wire/ScoreRecords.h"

PLATFORM_REGISTER_COMPONENT(PlayerPanelBridge, "PlayerPanelBridge") {
    type.Field("_ranking", &PlayerPanelBridge::_ranking)
        .Field("_playerName", &PlayerPanelBridge::_playerName)
        .Field("_useTurn", &PlayerPanelBridge::_useTurn)
        .Field("_image", &PlayerPanelBridge::_image)
        .Field("_weapon", &PlayerPanelBridge::_weapon)
        .Field("_armor", &PlayerPanelBridge::_armor)
        .Field("_status", &PlayerPanelBridge::_status)
        .Field("_weaponStatus", &PlayerPanelBridge::_weaponStatus)
        .Field("_armorStatus", &PlayerPanelBridge::_armorStatus);
}

namespace {

// The gap decides the shape: 255, 0 and 10 with a space give "R:255 G:0 B:10" on one line, while a
// line break puts the channels on three lines.
std::string Channels(int r, int g, int b, const char* gap) {
    return "R:" + std::to_string(r) + gap + "G:" + std::to_string(g) + gap + "B:" + std::to_string(b);
}

}  // namespace

void PlayerPanelBridge::Instantiate(std::function<void(PlayerPanelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<PlayerPanelBridge>(PrefabPath, std::move(onComplete));
}

void PlayerPanelBridge::SetRankingData(const RankingDataResponse& response) {
    if (_ranking) _ranking->SetText(std::to_string(response.Order) + "位");
    // Another player's name is shown as typed, never read as markup.
    if (_playerName) {
        _playerName->supportRichText = false;
        _playerName->SetText(response.PlayerName);
    }
    if (_useTurn) _useTurn->SetText(std::to_string(response.UseTurn) + "ターン");
    if (_image) {
        // Channels are scaled from 0..255 to 0..1, so 51 becomes 0.2; alpha is fixed at 1.
        _image->SetColor(platform::Color(static_cast<float>(response.R) / 255.0f, static_cast<float>(response.G) / 255.0f,
                                         static_cast<float>(response.B) / 255.0f, 1));
        _image->SetDark(false);
    }
    if (_status) _status->SetText(Channels(response.R, response.G, response.B, " "));
    if (_weaponStatus) _weaponStatus->SetText(Channels(response.WR, response.WG, response.WB, "\n"));
    if (_armorStatus) _armorStatus->SetText(Channels(response.AR, response.AG, response.AB, "\n"));
    // The icon takes the weapon's colour, not the player's. The id is passed on unchecked, so an
    // id without a weapon is left to RankingEquipIcon::Create; the armour below works the same
    // way.
    if (_weapon)
        RankingEquipIcon::Create(_weapon->gameObject(), _weapon.get(), response.WeaponId, response.WR, response.WG,
                                 response.WB, EquipIconSize);
    if (_armor)
        RankingEquipIcon::Create(_armor->gameObject(), _armor.get(), response.ArmorId, response.AR, response.AG,
                                 response.AB, EquipIconSize);
}
