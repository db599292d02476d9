/*
 * Declares the list panel; the collected items and the grid that shows them are separate, and
 * ViewSkill brings the grid up to date.
 */
#pragma once
// The photo-setting scene's list: the player's skill pieces in a grid, and
// the button that removes every photo.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/ScrollViewUI.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ScrollContentBody.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class ItemData;
// A forward declaration is enough here; the .cpp needs the full type for its dynamic_cast.
class SkillItem;

class PhotoSettingBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PhotoSettingBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/PhotoSetting";
    static constexpr int ContentWidth = 440;

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotoSettingBridge> onComplete);

    void SetEvent(std::function<void()> onAllReset);
    void SetOnUse(ItemPanel::OnUse onUse) { _itemListContent.SetOnUse(std::move(onUse)); }
    // Pieces only; anything else is not listed.
    void AddItem(const std::shared_ptr<ItemData>& itemData);
    // Empties the list but leaves the panels on screen until the next ViewSkill.
    void ClearItem() { _listSkills.clear(); }
    void ViewSkill();
    // Does nothing; a handler for the panels is set through SetOnUse.
    void OnUse(ItemPanel*, std::shared_ptr<ItemData>) {}

    // A live reference, not a copy: later AddItem and ClearItem calls change what the caller sees.
    const std::vector<std::shared_ptr<ItemData>>& Skills() const { return _listSkills; }
    const ScrollContentBody& Grid() const { return _itemListContent; }
    platform::Button* AllResetButton() const { return _buttonAllReset.get(); }

protected:
    void Awake() override;

private:
    platform::Ref<ScrollViewUI> _scrollView;
    platform::Ref<platform::Button> _buttonAllReset;
    ScrollContentBody _itemListContent;
    std::vector<std::shared_ptr<ItemData>> _listSkills;
};
