#pragma once
// The bag popup of a dungeon run: eight item frames, the equipment, skill and
// use-item tab buttons and a close button, over the bag control that holds
// the run's item icons.
#include <functional>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class ItemBagControl;
class ItemFrameComponent;

class BattleItemUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleItemUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleItemUI";
    static constexpr int FrameCount = 8;
    enum class TabMode { None = 0, Equip = 1, Skill = 2, Item = 3 };
    using OnComplete = std::function<void(BattleItemUIBridge*)>;

    // Asynchronous: onComplete gets the popup once it exists (none when the
    // template is missing).
    static void Instantiate(OnComplete onComplete);

    ItemBagControl* Control() const { return _control.get(); }
    platform::Button* CloseButton() const { return _closeButton.get(); }
    // None shows the tab shown last (the equipment tab at first).
    void SetView(bool flg, TabMode mode);
    TabMode CurrentTab() const { return _tabMode; }
    bool IsView() const;
    const std::vector<ItemFrameComponent*>& Frames() const { return _frames; }

protected:
    void Awake() override;

private:
    void ShowTab(TabMode mode);

    platform::Ref<ItemBagControl> _control;
    platform::Ref<platform::Button> _closeButton;
    platform::Ref<platform::Button> _tabButtons[3];
    std::vector<ItemFrameComponent*> _frames;
    TabMode _tabMode = TabMode::Equip;
};
