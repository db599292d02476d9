#pragma once
// The run's presentation object: the floor title card on its own canvas and
// the run's look settings.
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/dungeon/engine/run/CustomFade.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Canvas.h"

class BattleStartEndUIBridge;
class GraphicSetting;

class GameProductionBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(GameProductionBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/GameProduction";
    static void Instantiate(std::function<void(GameProductionBridge*)> onComplete);

    void SetFloorNo(const std::string& dungeonName, int no);
    // The cover is opaque at once; the names appear and the sequence completes at 1.7 s.
    void FadeStart(CustomFade::Action onComplete);
    // The colours of the old and new floor are passed on; the card draws nothing from them.
    void FadeIn(const platform::Color& start, const platform::Color& color, CustomFade::Action onComplete);
    void FadeOut(CustomFade::Action onComplete, CustomFade::Action onFadeIn);
    void SetFadeActive(bool flg);
    // Every frame of a run: the fog mask's colour.
    void Execute();
    GraphicSetting* GetGraphicSetting() const;
    BattleStartEndUIBridge* Banner() const;
    platform::Canvas* Canvas() const { return _canvas.get(); }

    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<BattleStartEndUIBridge> _battleStartEnd;
    platform::Ref<GraphicSetting> _graphicSetting;
};
