/*
 * Passes floor title and fade requests on to the banner component, and switches the banner and its
 * canvas on or off together. The three references are registered as fields by name, and each
 * method checks the one it needs, so a missing part makes its request do nothing.
 */
#include "game/dungeon/engine/run/GameProductionBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/engine/hud/BattleStartEndUIBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"

PLATFORM_REGISTER_COMPONENT(GameProductionBridge, "GameProductionBridge") {
    type.Field("_canvas", &GameProductionBridge::_canvas)
        .Field("_battleStartEnd", &GameProductionBridge::_battleStartEnd)
        .Field("_graphicSetting", &GameProductionBridge::_graphicSetting);
}

void GameProductionBridge::Instantiate(std::function<void(GameProductionBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<GameProductionBridge>(PrefabPath, std::move(onComplete));
}

GraphicSetting* GameProductionBridge::GetGraphicSetting() const { return _graphicSetting.get(); }
BattleStartEndUIBridge* GameProductionBridge::Banner() const { return _battleStartEnd.get(); }

void GameProductionBridge::SetFloorNo(const std::string& dungeonName, int no) {
    if (BattleStartEndUIBridge* banner = Banner()) banner->SetFloorSetting(dungeonName, no);
}

void GameProductionBridge::FadeStart(CustomFade::Action onComplete) {
    if (BattleStartEndUIBridge* banner = Banner()) banner->SetFadeStart(std::move(onComplete));
}

void GameProductionBridge::FadeIn(const platform::Color&, const platform::Color&, CustomFade::Action onComplete) {
    // Banner and canvas are switched on before the fade is requested. FadeStart does not do this,
    // so there the caller has to see to it.
    SetFadeActive(true);
    if (BattleStartEndUIBridge* banner = Banner()) banner->SetFadeIn(std::move(onComplete));
}

void GameProductionBridge::FadeOut(CustomFade::Action onComplete, CustomFade::Action onFadeIn) {
    SetFadeActive(true);
    if (BattleStartEndUIBridge* banner = Banner()) banner->SetFadeOut(std::move(onComplete), std::move(onFadeIn));
}

void GameProductionBridge::SetFadeActive(bool flg) {
    if (BattleStartEndUIBridge* banner = Banner()) banner->SetActive(flg);
    if (_canvas) _canvas->gameObject()->SetActive(flg);
}

void GameProductionBridge::Execute() {
    // Black at an alpha of 0.2. It is written on each call, so a mask colour set elsewhere lasts
    // only until the next Execute.
    if (GraphicSetting* g = GetGraphicSetting()) g->DungeonMaskColor = platform::Color{0.0f, 0.0f, 0.0f, 0.2f};
}
