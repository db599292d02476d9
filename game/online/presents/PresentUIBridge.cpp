/*
 * Runs the present box screen: it loads the screen and the row template, finds the controls, and
 * rebuilds the rows from a reply. Instantiate reports the screen after the template request has
 * answered, so SetPresentData belongs after that callback. The row pointers in _puiPanel are
 * shared by the building, stacking and clearing steps and must match the rows that exist.
 */
#include "game/online/presents/PresentUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/presents/PresentPUIBridge.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(PresentUIBridge, "PresentUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/PresentUI/";
}

PresentUIBridge::~PresentUIBridge() = default;

void PresentUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<PresentUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<PresentUIBridge>(PrefabPath, [onComplete](PresentUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The screen can be destroyed while the row template loads. The Ref then yields null, and
        // the callback still runs, so the caller learns that there is no screen.
        platform::Ref<PresentUIBridge> ref(screen);
        PresentPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_prefabPUI = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void PresentUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* title = UILayout::Find<platform::Text>(ui, root + "TitleText")) {
        MultiText::Add(title, true);
        title->SetText(MessageTextSystem::UI_PresentBox());
    }
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    GetBtn = UILayout::Find<platform::Button>(ui, root + "TrueButton");
    if (auto* label = UILayout::Find<platform::Text>(ui, root + "TrueButton/Text")) {
        MultiText::Add(label, true);
        label->SetText(MessageTextSystem::UI_Batch_Get());
    }
    ItemCount = UILayout::Find<platform::Text>(ui, root + "ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    ScrollView = ScrollViewComponent::FromScrollSet(ui, root);
    // The layout's own height is kept before rows change it; SetPresentData uses it as the minimum
    // content height.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
}

void PresentUIBridge::SetPresentData(const ResponseGetPresentBoxList& present) {
    const std::string count = std::to_string(present.Items.size());
    if (ItemCount) ItemCount->SetText(count + "/" + count);
    // The old rows go first, so a second call replaces the list instead of adding to it. The count
    // above is already set, even when there is no content to hold rows.
    Clear();
    if (!ScrollView->Content) return;
    platform::RectTransform* viewport = ScrollView->Viewport.get();
    for (const PresentItemDataResponse& item : present.Items) {
        PresentPUIBridge* row = PresentPUIBridge::Instantiate(ScrollView->Content->gameObject(), _prefabPUI, viewport);
        // Rows made so far stay and are still stacked below, while the count keeps the full number
        // of presents.
        if (row == nullptr) break;
        row->SetItemData(static_cast<ServerDefine::ItemCategoryId>(item.CategoryId), item);
        _puiPanel.push_back(row);
    }
    // Never shorter than the layout's own content, and shrinking with the list.
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
}

void PresentUIBridge::Clear() {
    // The rows are raw pointers, so the list is emptied right after they are destroyed and Rows()
    // hands out no dead ones.
    for (PresentPUIBridge* row : _puiPanel) row->Destroy();
    _puiPanel.clear();
    ScrollView->ClearContent();
}
