/*
 * Builds the gallery screen and fills its grid from a GallerySystem. Instantiate creates the
 * screen, then loads the row template; SetGallery needs that template, so it belongs after the
 * completion callback. Awake finds the widgets by path, and most later code tolerates a widget
 * that wasn't found. SetGallery rebuilds the rows and hands each cell a callback to OnUse, which
 * shows the tapped piece enlarged, reports it to the GallerySystem and moves the highlight.
 */
#include "game/screens/GalleryUIBridge.h"

#include <algorithm>
#include <string>

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/screens/GallerySystem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(GalleryUIBridge, "GalleryUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

constexpr const char* kPrefix = "SafeArea/GalleryUI/";

bool CloseLineSpacing() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    // Without save data the wider spacing applies.
    if (save == nullptr) return false;
    const auto language = save->Data().Language;
    return language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch;
}

}  // namespace

GalleryUIBridge::~GalleryUIBridge() = default;

void GalleryUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<GalleryUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<GalleryUIBridge>(PrefabPath, [onComplete](GalleryUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The screen may be destroyed while the row template loads. The reference then reads as
        // null, the template is dropped and the caller gets null, so onComplete must handle a null
        // screen in both failure cases.
        platform::Ref<GalleryUIBridge> ref(screen);
        GalleryPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_rowTemplate = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void GalleryUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    // Registers the text and sets its value; a path missing from the prefab is skipped.
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = UILayout::Find<platform::Text>(ui, p + path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    if (auto* back = UILayout::FindObject(ui, p + "BG")) back->AddComponent<FullScreenToleSize>();
    SkillImage = UILayout::Find<platform::Image>(ui, p + "PieceDetail/ItemFrame/BG");
    SkillName = UILayout::Find<platform::Text>(ui, p + "PieceDetail/NameText");
    if (SkillName) MultiText::Add(SkillName.get(), true);
    Detail = std::make_unique<TextSetComponent>(UILayout::FindRect(ui, p + "PieceDetail/Comment/TextSet"),
                                                UILayout::Find<platform::Text>(ui, p + "PieceDetail/Comment/CommentText"),
                                                false);
    Detail->LineSpacing(CloseLineSpacing() ? 1.0f : 1.25f);
    ItemCount = UILayout::Find<platform::Text>(ui, p + "ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    ScrollView = ScrollViewComponent::FromScrollSet(ui, p);
    label("ItemCount/Text", false, MessageTextSystem::UI_Possession());
    SortDropdown = std::make_unique<SortDropdownComponent>(ui, p + "Sort/");
    ResetBtn = UILayout::Find<platform::Button>(ui, p + "FalseButton");
    CustomizeBtn = UILayout::Find<platform::Button>(ui, p + "TrueButton");
    label("FalseButton/Text", true, MessageTextSystem::UI_Reset());
    label("TrueButton/Text", true, MessageTextSystem::UI_Customize());
    label("TitleText", true, MessageTextSystem::UI_Gallery_Text());
    // Stays off until OnUse has a piece to customise.
    if (CustomizeBtn) CustomizeBtn->SetInteractable(false);
    // The gallery has no sorting.
    for (const char* hidden : {"PullDown", "Sort"})
        if (auto* o = UILayout::FindObject(ui, p + hidden)) o->SetActive(false);
}

void GalleryUIBridge::ResetDetail() {
    _selectItem.reset();
    if (SkillName) SkillName->SetText("-");
    if (Detail) Detail->SetText("-");
    // The enlarged panel is a child of this image, so it goes too.
    if (SkillImage) SkillImage->gameObject()->DestroyChildren();
}

void GalleryUIBridge::SetGallery(GallerySystem* gallery) {
    _gallerySystem = gallery;
    ResetDetail();
    if (gallery == nullptr) return;
    if (ItemCount)
        ItemCount->SetText(std::to_string(gallery->OwnedCount()) + "/" + std::to_string(gallery->SkillCount()));

    // _listItems holds raw frame pointers taken from these rows, so rows and both lists are
    // cleared together; a leftover entry would dangle in OnUse.
    for (GalleryPUIBridge* row : _listPUIs)
        if (row) row->Destroy();
    _listPUIs.clear();
    if (ScrollView) ScrollView->ClearContent();
    _listItems.clear();

    platform::GameObject* content = ScrollView && ScrollView->Content ? ScrollView->Content->gameObject() : nullptr;
    platform::RectTransform* viewport = ScrollView ? ScrollView->Viewport.get() : nullptr;
    platform::Ref<GalleryUIBridge> self(this);
    // Tapping a panel after the screen is gone does nothing, as the callback holds only a checked
    // reference.
    auto onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    };
    float total = 0.0f;
    const auto& owned = gallery->Gallerys();
    for (size_t k = 0; k < owned.size(); ++k) {
        // Pieces fill a row cell by cell, and cell 0 opens a new row. If a row had four cells,
        // piece 5 would go to cell 1 of the second row.
        const int cell = static_cast<int>(k % GalleryPUIBridge::CellCount);
        if (cell == 0) {
            GalleryPUIBridge* row =
                content != nullptr ? GalleryPUIBridge::Instantiate(content, _rowTemplate, viewport) : nullptr;
            // Without a row the code below would call back() on a list that may be empty, so
            // filling stops here.
            if (row == nullptr) break;
            // Provisional: rows are stacked downwards from 0, since the final height is known only
            // after the loop.
            row->SetPosition({0.0f, -row->GetHeight() * static_cast<float>(_listPUIs.size())});
            total += row->GetHeight();
            _listPUIs.push_back(row);
        }
        GalleryPUIBridge* row = _listPUIs.back();
        ItemPanel* panel = row->SetItemData(cell, owned[k], viewport, onUse);
        _listItems.push_back({platform::Ref<ItemPanel>(panel), row->Frame(cell)});
    }
    if (ScrollView && ScrollView->Content) {
        // The content never gets shorter than it already is. Moving each row up by half the
        // content height less half its own puts the first row at the top, measured from the
        // middle. Three rows of 100 in a content of 200 give height 300, and their y goes from 0,
        // -100, -200 to 100, 0, -100.
        const float height = std::max(total, ScrollView->Content->SizeDelta().y);
        for (GalleryPUIBridge* row : _listPUIs) {
            const platform::Vector2 at = row->GetPosition();
            row->SetPosition({at.x, at.y + height / 2 - row->GetHeight() / 2});
        }
        ScrollView->SetContentHeight(height);
    }
}

void GalleryUIBridge::OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData) {
    // Taps are dropped while details are switched off, while the list isn't accepting, or when
    // panel or piece is missing.
    if (!CustomItemPanel::ViewDetail || !Accepting || itemPanel == nullptr || !itemData) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    // Only one enlarged piece exists at a time, so the previous one goes before its reference is
    // overwritten below.
    if (_selectItem && _selectItem->itemPanel) platform::Object::Destroy(_selectItem->itemPanel->gameObject());
    if (_gallerySystem != nullptr) _gallerySystem->SelectedItem(itemData);

    ItemPanel* large = nullptr;
    if (SkillImage) {
        large = ItemPanel::Instantiate(SkillImage->gameObject(), nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
        // The sprite is taken from the tapped panel, so nothing has to be loaded again.
        large->SetSprite(itemPanel->GetSprite());
        large->SetColor(itemData->Color());
        large->ItemData = itemData;
        large->LocalViewDetail = false;
    }
    _selectItem = SelectItem{itemData, platform::Ref<ItemPanel>(large)};
    if (CustomizeBtn) CustomizeBtn->SetInteractable(true);
    if (SkillName) SkillName->SetText(itemData->ViewName());
    if (Detail) Detail->SetText(itemData->Detail());
    // Going over every frame switches the old highlight off and the new one on in one pass,
    // without remembering which was lit.
    for (const ItemStruct& item : _listItems)
        if (item.Frame != nullptr && item.Frame->Select)
            item.Frame->Select->gameObject()->SetActive(item.Panel.get() == itemPanel);
}
