#pragma once
// The player's side of the HUD: life and colour go to the gauges, the floor
// number is kept for the run scene, and the twelve status-icon slots show the
// running speed changes, buffs, debuffs, stun and invisibility. The combine
// and change rules are shared with the enemy labels.
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class BasicParam;
class BattleMainUIBridge;
class CharacterParam;
struct ColorRGB;
class CustomItemPanel;
class ItemData;

class Indicator : public CustomBehaviour {
    PLATFORM_REGISTRABLE(Indicator);

public:
    static constexpr int PlayerIconSize = 55;
    static constexpr int StunItemId = 30;
    static constexpr int InvisibleItemId = 32;

    struct Parameter {
        std::shared_ptr<BasicParam> Param;
        platform::Ref<CustomItemPanel> Panel;
    };

    void SetFloorNo(int no);
    int GetFloorNo() const { return _floorNoInt; }
    void SetLife(int life, int lifeMax, bool init);
    void SetColor(const ColorRGB& status, bool init);
    // Rebuilds the icons from param when they changed; the two flags decide nothing.
    void SetStatus(bool isActEnd, bool isMove, const CharacterParam& param);
    void ClearStatus();
    const std::vector<Parameter>& Params() const { return _params; }
    CustomItemPanel* StunPanel() const;
    CustomItemPanel* InvisiblePanel() const;

    // The speed changes with at least one turn left and the buffs and debuffs
    // with at least two, in display order, in one work list shared by every
    // caller (use it before the next call).
    static const std::vector<std::shared_ptr<BasicParam>>& CombineParam(const CharacterParam& param);
    static bool IsChange(const std::vector<std::shared_ptr<BasicParam>>& param, const std::vector<Parameter>& hasParams,
                         int stunCount, int bufStunCount, bool invisible, bool preInvisible, int maxCount);
    static bool IsCreate(const BasicParam* param, const std::vector<Parameter>& hasParams);
    static bool IsIn(const BasicParam* par, const std::vector<std::shared_ptr<BasicParam>>& param);
    // The item a modifier shows: a speed record's item or a buff's battle item.
    static std::shared_ptr<ItemData> IconItem(const BasicParam& param);

    static CustomItemPanel* AddImage(platform::RectTransform* parent, std::shared_ptr<ItemData> data, int size);
    static CustomItemPanel* AddImageStun(platform::RectTransform* parent, int size);
    static CustomItemPanel* AddImageInvisible(platform::RectTransform* parent, int size);

    platform::Ref<BattleMainUIBridge> _mainUI;

private:
    int _floorNoInt = -1;
    std::vector<Parameter> _params;
    int _preStunCount = 0;
    bool _preInvisible = false;
    platform::Ref<CustomItemPanel> _stunPanel;
    platform::Ref<CustomItemPanel> _invisiblePanel;
    static inline std::vector<std::shared_ptr<BasicParam>> _combineParamBuf;
};
