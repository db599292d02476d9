/*
 * Keeps a list of skill items and shows it as panels in a scroll view. AddItem just collects;
 * nothing appears until ViewSkill rebuilds the grid from the list.
 */
#include "game/screens/PhotoSettingBridge.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/SkillItem.h"

PLATFORM_REGISTER_COMPONENT(PhotoSettingBridge, "PhotoSettingBridge") {
    type.Field("_scrollView", &PhotoSettingBridge::_scrollView).Field("_buttonAllReset", &PhotoSettingBridge::_buttonAllReset);
}

void PhotoSettingBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotoSettingBridge> onComplete) {
    CustomResourceSystem::Instantiate<PhotoSettingBridge>(PrefabPath, std::move(onComplete));
}

void PhotoSettingBridge::Awake() {
    _itemListContent.Initialize(_scrollView ? _scrollView->GetContent() : nullptr);
    _itemListContent.SetWidth(ContentWidth);
    if (_buttonAllReset)
        if (auto* label = _buttonAllReset->gameObject()->Find("Text"))
            if (auto* text = label->GetComponent<platform::Text>()) {
                MultiText::Add(text, true);
                text->SetText(MessageTextSystem::UI_Reset());
            }
}

void PhotoSettingBridge::SetEvent(std::function<void()> onAllReset) {
    if (_buttonAllReset) _buttonAllReset->onClick.AddListener(std::move(onAllReset));
}

// The cast does the filtering: a null pointer or another kind of item fails it and is dropped
// silently. Duplicates are kept.
void PhotoSettingBridge::AddItem(const std::shared_ptr<ItemData>& itemData) {
    if (dynamic_cast<SkillItem*>(itemData.get()) != nullptr) _listSkills.push_back(itemData);
}

void PhotoSettingBridge::ViewSkill() {
    // The old panels go first; otherwise a second call would show the pieces twice.
    _itemListContent.ClearItemPanel();
    platform::RectTransform* view = _scrollView ? _scrollView->GetScrollView() : nullptr;
    for (const auto& skill : _listSkills) _itemListContent.AddItem(skill, view, nullptr, false);
    // A normalized position of 1 is the top of the list, so a rebuilt grid starts at its first
    // row.
    if (_scrollView && _scrollView->GetScrollRect()) _scrollView->GetScrollRect()->SetVerticalNormalizedPosition(1.0f);
}
