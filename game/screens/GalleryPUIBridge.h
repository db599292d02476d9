#pragma once
// One row of the gallery grid: five cells, each a background that holds the
// kind's picture and a "selected" marker.
#include <array>
#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/items/model/ItemPanel.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class ItemData;

class GalleryItemFrameComponent {
public:
    GalleryItemFrameComponent(platform::GameObject* layout, const std::string& tag);
    void Reset();

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> Select;
};

class GalleryPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(GalleryPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/GalleryPUI";
    static constexpr int CellCount = 5;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static GalleryPUIBridge* Instantiate(platform::GameObject* parent,
                                         const std::shared_ptr<platform::Template>& rowTemplate,
                                         platform::RectTransform* parentRect);

    void Setup(platform::RectTransform* parentRect) override;
    // The kind's picture in cell index, tapped through onUse; none for a bad cell.
    ItemPanel* SetItemData(int index, const std::shared_ptr<ItemData>& itemData, platform::RectTransform* parentRect,
                           ItemPanel::OnUse onUse);
    GalleryItemFrameComponent* Frame(int index) const;

    std::array<std::unique_ptr<GalleryItemFrameComponent>, CellCount> ItemFrames;
};
