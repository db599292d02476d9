#pragma once
// One present of the present box: its name, what it is for, and its icon.
// A stone present shows no amount. An item the master data does not know,
// or a category the game does not know, keeps the layout's texts and an
// empty icon.
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/items/model/ItemPanel.h"
#include "game/online/wire/ServerDefine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PresentItemDataResponse;

class PresentPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(PresentPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/PresentPUI";

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static PresentPUIBridge* Instantiate(platform::GameObject* parent,
                                         const std::shared_ptr<platform::Template>& rowTemplate,
                                         platform::RectTransform* parentRect);

    void Setup(platform::RectTransform* parentRect) override;
    void SetItemData(ServerDefine::ItemCategoryId itemCategoryId, const PresentItemDataResponse& item);

    platform::Ref<platform::Text> NameText;
    platform::Ref<platform::Text> CommentText;
    platform::Ref<platform::Text> CommentText2;
    platform::Ref<platform::Image> ItemFrame;
    ItemPanel* Icon() const { return _icon.get(); }

private:
    platform::Ref<ItemPanel> _icon;
};
