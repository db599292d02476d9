/*
 * Small stateless rules used by several item screens, so that names, captions and spacing come out
 * the same on each. The text rules choose a string or number from the item, its record or the
 * current language; LoadPicture is the asynchronous one.
 */
#include "game/items/screens/ItemLabels.h"

#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/data/ItemJsonData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/UseItem.h"
#include "platform/object/Ref.h"
#include "platform/ui/UILayout.h"

std::string ItemLabels::NameWithLevel(const ItemData& item, const char* plus) {
    std::string name = item.ViewName();
    // The cast to a pointer gives null for other kinds instead of throwing. With "+" as the sign,
    // level 0 yields the bare name and level 2 yields the name followed by "+2".
    if (item.Strong() >= 1 && dynamic_cast<const UseItem*>(&item) == nullptr)
        name += std::string(plus) + std::to_string(item.Strong());
    return name;
}

std::string ItemLabels::StatusCaption(const ItemJsonData* record) {
    // A missing record is allowed and falls through to the general status word.
    if (record != nullptr && record->Type == ItemJsonData::ItemType::Weapon) return MessageTextSystem::UI_AttackPower();
    if (record != nullptr && record->Type == ItemJsonData::ItemType::Armor) return MessageTextSystem::UI_DefensePower();
    return MessageTextSystem::UI_Status();
}

float ItemLabels::LineSpacing(float normal) {
    const auto language = MessageTextSystem::Language();
    // The caller's value is ignored for these two languages: the detail block passes 1.125 and
    // gets 1.0.
    if (language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch) return 1.0f;
    return normal;
}

void ItemLabels::LockMark(platform::GameObject* layout, const std::string& lockPath) {
    // A mark drawn as a picture has no word.
    platform::GameObject* word = platform::UILayout::FindObject(layout, lockPath + "/Text");
    if (auto* text = word ? word->GetComponent<platform::Text>() : nullptr) {
        MultiText::Add(text, false);
        MultiText::SetFittedText(text, MessageTextSystem::UI_Item_Lock());
    }
}

void ItemLabels::LoadPicture(CustomItemPanel* panel, const std::shared_ptr<ItemData>& item) {
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || panel == nullptr || !item) return;
    platform::Ref<CustomItemPanel> ref(panel);
    // The callback holds the item itself but only a reference to the panel, so the item stays
    // alive until the sprites arrive while the panel may be destroyed in the meantime. The colour
    // is read on arrival, not when the load is requested.
    resources->LoadSpriteResources(item->ItemPath(), [ref, item](std::shared_ptr<SpriteResources> sprites) {
        if (!ref) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(item->Color());
    });
}
