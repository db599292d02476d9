#include "game/items/screens/ItemEnhanceDialogUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/SkillItem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemEnhanceDialogUIBridge, "ItemEnhanceDialogUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

constexpr const char* kRoot = "SafeArea/ItemEnhanceDialogUI/";

// The text table's "{0}" and "{1}" placeholders.
std::string FormatTwo(std::string format, const std::string& first, const std::string& second) {
    const std::string args[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + args[i].size()))
            format.replace(at, mark.size(), args[i]);
    }
    return format;
}

platform::Text* TextAt(platform::GameObject* ui, const std::string& name) {
    return platform::UILayout::Find<platform::Text>(ui, kRoot + name);
}

void Write(platform::GameObject* ui, const std::string& name, const std::string& text) {
    if (platform::Text* t = TextAt(ui, name)) t->SetText(text);
}

std::string Channel(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

void ItemEnhanceDialogUIBridge::Instantiate(OnComplete onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<ItemEnhanceDialogUIBridge>(PrefabPath, std::move(onComplete));
}

void ItemEnhanceDialogUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    for (const char* name : {"TitleText", "CaptionText", "BeforeText", "AfterText", "CommentText", "CostText"})
        if (platform::Text* text = TextAt(ui, name)) MultiText::Add(text, false);
    _okButton = platform::UILayout::Find<platform::Button>(ui, std::string(kRoot) + "OKButton");
    platform::Ref<ItemEnhanceDialogUIBridge> self(this);
    if (_okButton) _okButton->onClick.AddListener([self] {
        if (self && self->_onEnd) self->_onEnd();
    });
}

void ItemEnhanceDialogUIBridge::SetItemData(const std::shared_ptr<ItemData>& itemData, const ColorRGB& beforeColor,
                                            const ColorRGB& afterColor) {
    platform::GameObject* ui = UI();
    if (!itemData) return;
    Write(ui, "TitleText",
          FormatTwo(MessageTextSystem::UI_ItemEnhanceDialogTitle(), itemData->ViewName(),
                    "＋" + std::to_string(itemData->Strong())));
    auto rgb = [](const ColorRGB& c) { return "R " + Channel(c.R) + "  G " + Channel(c.G) + "  B " + Channel(c.B); };
    Write(ui, "BeforeText", rgb(beforeColor));
    Write(ui, "AfterText", rgb(afterColor));
    ItemJsonData::ItemType type = itemData->JsonData() ? itemData->JsonData()->Type : ItemJsonData::ItemType::None;
    Write(ui, "CaptionText", type == ItemJsonData::ItemType::Weapon  ? MessageTextSystem::UI_AttackPower()
                             : type == ItemJsonData::ItemType::Armor ? MessageTextSystem::UI_DefensePower()
                                                                     : MessageTextSystem::UI_Status());
    auto* skill = dynamic_cast<const SkillItem*>(itemData.get());
    if (platform::GameObject* cost = platform::UILayout::FindObject(ui, std::string(kRoot) + "CostText"))
        cost->SetActive(skill != nullptr);
    if (skill != nullptr) Write(ui, "CostText", rgb(skill->SkillCost()));
    Write(ui, "CommentText", itemData->Detail());
    platform::GameObject* place = platform::UILayout::FindObject(ui, std::string(kRoot) + "Icon");
    CustomItemPanel* icon = CustomItemPanel::Instantiate(place, nullptr, 120, 120);
    icon->ItemData = itemData;
    icon->SetViewDetailOption(false);
    if (ResourceSystem* resources = ResourceSystem::Get()) {
        platform::Ref<CustomItemPanel> ref(icon);
        resources->LoadSpriteResources(itemData->ItemPath(), [ref, itemData](std::shared_ptr<SpriteResources> s) {
            if (!ref) return;
            ref->SetSprite(std::move(s));
            ref->SetColor(itemData->Color());
        });
    }
}
