/*
 * Builds one row of the present list and fills it for a given category. Load fetches the row's
 * template, Instantiate makes a row from it, Setup looks up the row's controls by path, and
 * SetItemData then writes the texts and starts the icon. Sprites arrive through a callback, so the
 * texts can stand before the picture does. Controls the layout lacks are skipped.
 */
#include "game/online/presents/PresentPUIBridge.h"

#include "game/core/ResourceSystem.h"
#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemPaths.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(PresentPUIBridge, "PresentPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {

constexpr const char* kPanel = "SafeArea/PresentPUI/Panel/";

// The colour layer is fixed at index 0, so the order of the paths matters: the coloured stones put
// their color sprite first.
ItemPaths Layers(std::vector<std::string> paths) {
    ItemPaths layers;
    layers.Paths = std::move(paths);
    layers.ColorLayer = 0;
    return layers;
}

// A null icon is accepted and ignored, which lets the stone cases call this without a check of
// their own.
void LoadIcon(ItemPanel* icon, const ItemPaths& paths, platform::Color tint) {
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || icon == nullptr) return;
    // The list may be rebuilt while the sprites load. The Ref turns empty when its panel is
    // destroyed, and the late result is then dropped instead of being written to a dead object.
    platform::Ref<ItemPanel> ref(icon);
    resources->LoadSpriteResources(paths, [ref, tint](std::shared_ptr<SpriteResources> sprites) {
        if (!ref) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(tint);
    });
}

}  // namespace

void PresentPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still runs, with null, so a caller that waits for it can
        // go on.
        onComplete(nullptr);
    }
}

PresentPUIBridge* PresentPUIBridge::Instantiate(platform::GameObject* parent,
                                                const std::shared_ptr<platform::Template>& rowTemplate,
                                                platform::RectTransform* parentRect) {
    return InstantiateRow<PresentPUIBridge>(parent, rowTemplate, parentRect);
}

void PresentPUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    NameText = UILayout::Find<platform::Text>(ui, panel + "NameText");
    CommentText = UILayout::Find<platform::Text>(ui, panel + "CommentText");
    CommentText2 = UILayout::Find<platform::Text>(ui, panel + "Comment2Text");
    ItemFrame = UILayout::Find<platform::Image>(ui, panel + "ItemFrame/BG");
    // The texts come from the service's records and the master data: plain.
    for (platform::Text* text : {NameText.get(), CommentText.get(), CommentText2.get()})
        if (text != nullptr) text->supportRichText = false;
}

void PresentPUIBridge::SetItemData(ServerDefine::ItemCategoryId itemCategoryId, const PresentItemDataResponse& item) {
    using Category = ServerDefine::ItemCategoryId;
    // Blanked before the category is looked at, so this text goes even for an unknown item or
    // category.
    if (CommentText2) CommentText2->SetText("");
    if (ItemFrame) {
        // Each call adds a new panel to the frame, so call this once per row, as
        // PresentUIBridge::SetPresentData does for the rows it creates.
        ItemPanel* icon =
            ItemPanel::Instantiate(ItemFrame->gameObject(), ItemFrame->rectTransform(), ItemPanel::PanelSize, ItemPanel::PanelSize);
        if (icon != nullptr) {
            icon->SetRaycastTarget(false);
            icon->LocalViewDetail = false;
            _icon = icon;
        }
    }
    auto set = [](const platform::Ref<platform::Text>& text, const std::string& value) {
        if (text) text->SetText(value);
    };
    const std::vector<std::string> coloured = {"Sprite/Item/master/item_dreamcrystal_color_01",
                                               "Sprite/Item/master/item_dreamcrystal_01"};
    // There is no default case: a category outside these five leaves the name and first comment
    // untouched and the new panel without a sprite.
    switch (itemCategoryId) {
        case Category::Item: {
            std::shared_ptr<ItemJsonData> record = MasterData::ConvertItemId(item.ItemId);
            // An unknown id gives no record and so no item. The check below covers both that and a
            // failed creation, which is why record can be used after it without another test.
            std::shared_ptr<ItemData> made =
                record ? ItemManager::CreateItem(record, 0,
                                                 ColorRGB(static_cast<float>(item.R), static_cast<float>(item.G),
                                                          static_cast<float>(item.B)),
                                                 true, false, 0, false)
                       : nullptr;
            // An item the game does not know stays a plain row.
            if (!made) return;
            set(NameText, record->GetViewName(MessageTextSystem::Language()).value_or(""));
            set(CommentText, made->Detail());
            // Guarded here because the item is written to the panel directly, before LoadIcon
            // makes its own null check.
            if (_icon) {
                _icon->ItemData = made;
                LoadIcon(_icon.get(), made->ItemPath(), made->Color());
            }
            return;
        }
        case Category::StoneR:
        case Category::StoneG:
        case Category::StoneB: {
            // Relies on the three stone categories having consecutive values in the order R, G, B.
            // StoneG then gives 1, which picks the green name and the tint (0, 1, 0); StoneB gives
            // 2 and the tint (0, 0, 1).
            const int channel = static_cast<int>(itemCategoryId) - static_cast<int>(Category::StoneR);
            set(NameText, channel == 0   ? MessageTextSystem::UI_RedStone()
                          : channel == 1 ? MessageTextSystem::UI_GreenStone()
                                         : MessageTextSystem::UI_BlueStone());
            set(CommentText, MessageTextSystem::UI_StrongItem());
            LoadIcon(_icon.get(), Layers(coloured),
                     platform::Color(channel == 0 ? 1.0f : 0.0f, channel == 1 ? 1.0f : 0.0f, channel == 2 ? 1.0f : 0.0f, 1));
            return;
        }
        case Category::StoneVezudov:
            set(NameText, MessageTextSystem::UI_VezudovStone());
            set(CommentText, MessageTextSystem::UI_ExchangeMaterial());
            LoadIcon(_icon.get(), Layers({"Sprite/Item/master/item_dreamcrystal_02"}), platform::Color(1, 1, 1, 1));
            return;
    }
}
