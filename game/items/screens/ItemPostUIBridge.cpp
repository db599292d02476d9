/*
 * Builds the share card and fills it for one item. Instantiate loads the prefab and hands the card
 * to the callback, Awake finds the child objects by path and prepares their texts, and SetItemData
 * then writes the item into them. Awake has to come first, since SetItemData uses the three text
 * sets without testing them. Most other layout pieces are held in Refs and skipped when absent.
 */
#include "game/items/screens/ItemPostUIBridge.h"

#include <algorithm>
#include <string>

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/InitializeSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemLabels.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/ShareSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/RichText.h"

PLATFORM_REGISTER_COMPONENT(ItemPostUIBridge, "ItemPostUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

constexpr const char* kPost = "SafeArea/ItemPostUI/";

// Wraps the description texts of one detail block. The block path has no trailing slash:
// "Detail/ItemDetail" under the post root leads to "Detail/ItemDetail/Comment/TextSet" and its
// sibling CommentText. The returned set itself is never null, even if a lookup finds nothing.
std::unique_ptr<TextSetComponent> MakeTextSet(platform::GameObject* ui, const std::string& block) {
    auto set = std::make_unique<TextSetComponent>(
        platform::UILayout::FindRect(ui, block + "/Comment/TextSet"),
        platform::UILayout::Find<platform::Text>(ui, block + "/Comment/CommentText"), false);
    set->LineSpacing(ItemLabels::LineSpacing(1.25f));
    return set;
}

// Each channel goes into its own text, and a missing text drops only that channel.
void WriteColor(const platform::Ref<platform::Text>& r, const platform::Ref<platform::Text>& g,
                const platform::Ref<platform::Text>& b, const ColorRGB& c) {
    if (r) r->SetText(std::to_string(c.GetR()));
    if (g) g->SetText(std::to_string(c.GetG()));
    if (b) b->SetText(std::to_string(c.GetB()));
}

// Switches the whole object, so everything below the frame appears or disappears with it.
void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

}  // namespace

// Defined here because TextSetComponent is only forward declared in the header, and the unique_ptr
// members need its full type to delete it.
ItemPostUIBridge::~ItemPostUIBridge() = default;

void ItemPostUIBridge::Instantiate(OnComplete onComplete) {
    CustomResourceSystem::Instantiate<ItemPostUIBridge>(PrefabPath, std::move(onComplete));
}

// Does all the lookups once, so later code works on the stored members and not on paths. Nothing
// here depends on the item; that part waits for SetItemData.
void ItemPostUIBridge::Awake() {
    using platform::UILayout;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    Setup();
    platform::GameObject* ui = UI();
    const std::string post = kPost;
    BottomUI = UILayout::FindRect(ui, "SafeArea/ItemPostBottomUI");
    TopUI = UILayout::FindRect(ui, "SafeArea/ItemPostTopUI");
    WdgtImage = UILayout::FindRect(ui, post + "Wdgt");
    ItemDetailFrame = UILayout::FindRect(ui, post + "Detail/ItemDetail");
    SkillDetailFrame = UILayout::FindRect(ui, post + "Detail/PieceDetail");
    EquipDetailFrame = UILayout::FindRect(ui, post + "Detail/EquipDetail");
    CloseButton = UILayout::Find<platform::Button>(ui, "SafeArea/ItemPostBottomUI/CloseButton");
    TwitterButton = UILayout::Find<platform::Button>(ui, "SafeArea/ItemPostTopUI/TwitterButton");

    if (auto* back = UILayout::FindObject(ui, post + "BG")) back->AddComponent<FullScreenToleSize>()->Resize(0.99f);
    // The bands run off the screen's top and bottom edges whatever its height.
    if (auto* top = UILayout::FindRect(ui, "SafeArea/BBBand"); top && TopUI) {
        // Starts from TopUI's position so that x and z match it, and only y is replaced. The
        // larger value wins: a raw height of 1136 gives 1280, one of 1920 stays 1920.
        platform::Vector3 p = TopUI->Position();
        p.y = std::max(InitializeSystem::HeightRaw, 1280.0f);
        top->SetPosition(p);
    }
    if (auto* bottom = UILayout::FindRect(ui, "SafeArea/TBBand"); bottom && BottomUI) {
        // Same scheme as the top band, with x and z taken from BottomUI and y put at 0.
        platform::Vector3 p = BottomUI->Position();
        p.y = 0;
        bottom->SetPosition(p);
    }
    // Only the Image component goes. The object stays, because SetItemData uses it as the parent
    // of the item's picture.
    if (WdgtImage) WdgtImage->gameObject()->RemoveComponent<platform::Image>();

    ItemDetail = MakeTextSet(ui, post + "Detail/ItemDetail");
    SkillDetail = MakeTextSet(ui, post + "Detail/PieceDetail");
    EquipDetail = MakeTextSet(ui, post + "Detail/EquipDetail");
    // Finds a text and gives it BoldText in one step; used for the nine colour value texts.
    auto bold = [&](const std::string& path) {
        auto* t = UILayout::Find<platform::Text>(ui, path);
        BoldText::Add(t);
        return t;
    };
    SkillStatusR = bold(post + "Detail/PieceDetail/Status/RText");
    SkillStatusG = bold(post + "Detail/PieceDetail/Status/GText");
    SkillStatusB = bold(post + "Detail/PieceDetail/Status/BText");
    SkillCostR = bold(post + "Detail/PieceDetail/Cost/RText");
    SkillCostG = bold(post + "Detail/PieceDetail/Cost/GText");
    SkillCostB = bold(post + "Detail/PieceDetail/Cost/BText");
    EquipStatusR = bold(post + "Detail/EquipDetail/Status/RText");
    EquipStatusG = bold(post + "Detail/EquipDetail/Status/GText");
    EquipStatusB = bold(post + "Detail/EquipDetail/Status/BText");
    // For labels that are written once and don't change with the item, so the text is not kept in
    // a member. A layout without the label is passed over.
    auto caption = [&](const std::string& path, const std::string& text) {
        if (auto* t = UILayout::Find<platform::Text>(ui, path)) {
            MultiText::Add(t, false);
            t->SetText(text);
        }
    };
    caption(post + "Detail/PieceDetail/Status/StatusText", MessageTextSystem::UI_Status());
    caption(post + "Detail/EquipDetail/Status/StatusText", MessageTextSystem::UI_Status());
    caption(post + "Detail/PieceDetail/Cost/CostText", MessageTextSystem::UI_UseCost());
    AuthorName = UILayout::Find<platform::Text>(ui, post + "Name/NameText");
    ItemName = UILayout::Find<platform::Text>(ui, post + "Text");
    if (AuthorName) MultiText::Add(AuthorName.get(), true);
    if (ItemName) MultiText::Add(ItemName.get(), true);
    // The listener captures nothing and looks the systems up at press time, so it holds no pointer
    // to the card. Without a ShareSystem the press only plays its sound.
    if (TwitterButton) TwitterButton->onClick.AddListener([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
        if (ShareSystem* share = ShareSystem::Instance()) share->Tweet();
    });
}

// Meant to be called once per card: each call adds a new picture and removes no earlier one. A
// null item leaves the card as it was.
void ItemPostUIBridge::SetItemData(const std::shared_ptr<ItemData>& itemData) {
    if (!itemData) return;
    if (WdgtImage) {
        ItemPanel* panel = ItemPanel::Instantiate(WdgtImage->gameObject(), nullptr, 512, 512);
        // The large picture is for display only: it takes no touches and opens no detail window,
        // whatever the global ViewDetail says.
        panel->SetRaycastTarget(false);
        panel->LocalViewDetail = false;
        panel->ItemData = itemData;
        Picture = panel;
        ItemLabels::LoadPicture(panel, itemData);
    }
    // The name is escaped so that markup characters in it are shown as text and don't restyle the
    // card. Without a NetworkSystem the field is emptied.
    if (AuthorName)
        AuthorName->SetText(NetworkSystem::Instance() ? platform::RichText::Escape(NetworkSystem::Instance()->Name())
                                                      : "");
    // All three blocks are hidden first so that at most one is visible. An item of none of the
    // three classes below shows no block but still gets its picture and name.
    Show(ItemDetailFrame, false);
    Show(SkillDetailFrame, false);
    Show(EquipDetailFrame, false);
    // The item's class picks the block, not a type value. Equipment has colour values but no cost
    // row.
    if (dynamic_cast<const EquipItem*>(itemData.get()) != nullptr) {
        Show(EquipDetailFrame, true);
        EquipDetail->SetText(itemData->Detail());
        WriteColor(EquipStatusR, EquipStatusG, EquipStatusB, itemData->ViewColor());
    } else if (const auto* skill = dynamic_cast<const SkillItem*>(itemData.get())) {
        Show(SkillDetailFrame, true);
        SkillDetail->SetText(itemData->Detail());
        WriteColor(SkillStatusR, SkillStatusG, SkillStatusB, itemData->ViewColor());
        // The cost comes from SkillItem and not from ItemData, which is why this branch keeps the
        // cast pointer.
        WriteColor(SkillCostR, SkillCostG, SkillCostB, skill->SkillCost());
    } else if (dynamic_cast<const UseItem*>(itemData.get()) != nullptr) {
        // Use items show their description only, with no colour values.
        Show(ItemDetailFrame, true);
        ItemDetail->SetText(itemData->Detail());
    }
    // Outside the branches, so the name is written for every kind of item.
    if (ItemName) ItemName->SetText(ItemLabels::NameWithLevel(*itemData, ItemLabels::AsciiPlus));
}
