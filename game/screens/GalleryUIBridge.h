/*
 * Declares the screen with its widgets, the grid's rows and cells, and the current selection.
 * Widgets are held by checked references, while rows and frames are plain pointers that stay valid
 * only until SetGallery rebuilds the grid.
 */
#pragma once
// The gallery screen: the grid of owned skill-piece kinds, their count over
// the kinds that exist, and the enlarged piece with its name and text.
#include <memory>
#include <optional>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/SortDropdownComponent.h"
#include "game/core/TextSetComponent.h"
#include "game/items/model/ItemPanel.h"
#include "game/screens/GalleryPUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GallerySystem;
class ItemData;

class GalleryUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(GalleryUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/GalleryUI";

    // One filled grid cell. Frame belongs to its row, so an entry must not outlive that row.
    struct ItemStruct {
        platform::Ref<ItemPanel> Panel;
        GalleryItemFrameComponent* Frame = nullptr;
    };
    // The picked piece with its enlarged panel; the panel is null when there was no image to put
    // it under.
    struct SelectItem {
        std::shared_ptr<ItemData> itemData;
        platform::Ref<ItemPanel> itemPanel;
    };

    ~GalleryUIBridge() override;
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<GalleryUIBridge> onComplete);

    // Replaces the whole grid and clears the detail, so pointers from Rows() or Items() are stale
    // afterwards.
    void SetGallery(GallerySystem* gallery);
    void ResetDetail();
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);

    const std::vector<GalleryPUIBridge*>& Rows() const { return _listPUIs; }
    const std::vector<ItemStruct>& Items() const { return _listItems; }
    ItemPanel* SelectedPanel() const { return _selectItem ? _selectItem->itemPanel.get() : nullptr; }

    platform::Ref<platform::Image> SkillImage;
    platform::Ref<platform::Text> SkillName;
    std::unique_ptr<TextSetComponent> Detail;
    platform::Ref<platform::Text> ItemCount;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    std::unique_ptr<SortDropdownComponent> SortDropdown;
    platform::Ref<platform::Button> ResetBtn;
    platform::Ref<platform::Button> CustomizeBtn;
    // Taps on the grid count only while set (not while the list loads).
    bool Accepting = false;

protected:
    void Awake() override;

private:
    // Set by Instantiate once loaded; SetGallery creates every row from it.
    std::shared_ptr<platform::Template> _rowTemplate;
    std::vector<GalleryPUIBridge*> _listPUIs;
    std::vector<ItemStruct> _listItems;
    std::optional<SelectItem> _selectItem;
    // Not owned. It is used on each accepted tap, so it must outlive the screen or be replaced
    // through SetGallery.
    GallerySystem* _gallerySystem = nullptr;
};
