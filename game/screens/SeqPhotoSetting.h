#pragma once
// The photo-setting scene: the player's skill pieces in a list; a tapped
// piece opens the filter panel with its photo, and the panel's saved window
// becomes the kind's 512 by 512 photo. A button removes every photo after a
// question.
#include <memory>
#include <optional>
#include <string>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/PhotoFilterBridge.h"
#include "game/screens/PhotoSettingBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemData;

class SeqPhotoSetting : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqPhotoSetting);

public:
    enum class State : int { Init = 0, LoadItemList = 1, MainUpdate = 2, LoadTexture = 3 };
    CLASS_ENUM_NAMES(State, Init, LoadItemList, MainUpdate, LoadTexture)

    State CurrentState() const { return _stateMachine.Current(); }
    PhotoFilterBridge* FilterPanel() const { return _photoFilterBridge.get(); }
    PhotoSettingBridge* ListPanel() const { return _photoSettingBridge.get(); }

    // A tap on a listed piece; only while the scene idles.
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);
    void OnLoad(std::optional<std::string> path);
    void OnSave(std::shared_ptr<platform::Texture> texture);
    void AllReset();

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine LoadItemList();
    platform::Routine MainUpdate();
    platform::Routine LoadTexture();
    platform::Routine ConfirmReset();
    ROUTINE_METHODS(SeqPhotoSetting, Init, LoadItemList, MainUpdate, LoadTexture)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<PhotoFilterBridge> _photoFilterBridge;
    platform::Ref<PhotoSettingBridge> _photoSettingBridge;
    std::optional<std::string> _filePath;
    std::shared_ptr<ItemData> _selectItemData;
    bool _resetAsked = false;
};
