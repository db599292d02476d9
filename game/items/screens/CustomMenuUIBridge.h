#pragma once
// The customise hub's menu: four buttons to the enhancement, sale and item
// list scenes under a title and a comment.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class CustomMenuUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(CustomMenuUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/CustomMenuUI";
    static void Instantiate(std::function<void(CustomMenuUIBridge*)> onComplete);

    platform::Ref<platform::Button> StrongEquipBtn;
    platform::Ref<platform::Button> StrongSkillBtn;
    platform::Ref<platform::Button> SaleItemBtn;
    platform::Ref<platform::Button> ItemListBtn;

protected:
    void Awake() override;
};
