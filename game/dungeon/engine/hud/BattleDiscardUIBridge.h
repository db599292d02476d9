#pragma once
// The discard window shown when an item is found while its bag section is
// full: the eight items of the section, the found item in its own cell, the
// chosen item's detail, a confirm and a cancel button over a dimmed screen.
#include <functional>
#include <string>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "game/dungeon/engine/hud/ItemOverflowWindow.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

class ItemFrameComponent;

// The detail panel of the chosen item: its name and its text.
class ItemQuickDetail {
public:
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::Text> Detail;
    void SetItemData(const ItemData* item);
    void SetActive(bool flg);
};

class BattleDiscardUIComponents {
public:
    void Build(platform::GameObject* ui);
    // Replaces what a click on the dimmed screen does.
    void SetupBackClickCancel(std::function<void()> onClick);

    ItemQuickDetail QuickDetail;
    platform::Ref<platform::GameObject> Background;
    platform::Ref<platform::Text> ItemLimitTitle;
    platform::Ref<platform::Text> ItemLimitMessage;
    std::vector<ItemFrameComponent*> ItemFrames;
    platform::Ref<ItemFrameComponent> DropFrame;
    platform::Ref<platform::Button> DecideButton;
    platform::Ref<platform::Button> CloseButton;

private:
    platform::Ref<platform::EventTrigger> _backTrigger;
};

class BattleDiscardUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleDiscardUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleDiscardUI";
    static constexpr int FrameCount = 8;

    // Creates the window, holds the bag (onLock) and binds the cancel paths:
    // the close button and the dimmed screen destroy the window, then call onCancel.
    static void Instantiate(ItemOverflowWindow::OnDecideClick onDecide, std::function<void()> onCancel,
                            ItemBagControl::OnLockUnLock onLock, ItemBagControl::OnLockUnLock onUnLock,
                            std::function<void(BattleDiscardUIBridge*)> onComplete);

    BattleDiscardUIComponents& Components() { return _components; }
    ItemOverflowWindow* Window() const { return _window.get(); }
    void Close();

protected:
    void Awake() override;

private:
    platform::Ref<ItemOverflowWindow> _window;
    BattleDiscardUIComponents _components;
};
