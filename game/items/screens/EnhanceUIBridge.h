/*
 * Keeps what the two enhancement screens share, and leaves to each subclass only its Kind, the
 * panel type it builds and the way the result is shown. A subclass's Instantiate loads its own
 * prefab and passes the component on, after which Initialize takes the three actions. The Set
 * methods put in the target, the material and the held stones, and the Reset methods are their
 * counterparts for the two items. The getters lend out the panels, buttons, icons and items
 * without giving up ownership.
 */
#pragma once
// The enhancement screen: the target (base), the material and the preview of
// the target after the step, each in a detail panel with its icon, the
// stones it costs (red where too few are held) and the enhance and close
// buttons. It computes the preview with the enhancement rules and sends
// nothing. The equipment and skill-piece screens are twins of this class.
#include <functional>
#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/data/ColorRGB.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ColorDetailComponent;

class EnhanceUIBridge : public CustomUIBridge {
public:
    using Action = std::function<void()>;

    // Only declared here, because the unique_ptr members point to ColorDetailComponent, which this
    // header merely forward-declares. Deleting them needs the complete type, so the body belongs
    // where that type is included.
    ~EnhanceUIBridge() override;

    void Initialize(Action onUpStrong, Action onUpMaterial, Action onDecideStrong);
    void SetStrong(ItemPanel* itemPanel);
    void SetStrongUpdate(const std::shared_ptr<ItemData>& item);
    void SetStrongItemData(const std::shared_ptr<ItemData>& item);
    void SetMaterial(ItemPanel* itemPanel);
    void CalcStatus();
    void ResetStrong();
    void ResetMaterial();
    // Replaces the three counts and does nothing else: no cost label or panel is touched by this
    // call. SetHasStone(3, 0, 5) stores 3.0, 0.0 and 5.0.
    void SetHasStone(int stoneR, int stoneG, int stoneB) { _hasStoneRGB = ColorRGB(static_cast<float>(stoneR), static_cast<float>(stoneG), static_cast<float>(stoneB)); }
    // The getter returns a reference to the member, so a later change of target shows through it.
    // Copy the shared_ptr to hold on to the present item.
    const std::shared_ptr<ItemData>& GetStrongItemData() const { return _strongItemData; }
    const std::shared_ptr<ItemData>& GetMaterialItemData() const { return _materialItemData; }

    // Borrowed pointers: the bridge owns the panels, so callers must neither delete them nor keep
    // them longer than the bridge. They are null while no panel has been made.
    ColorDetailComponent* BasePanel() const { return _base.get(); }
    ColorDetailComponent* MaterialPanel() const { return _materialPanel.get(); }
    ColorDetailComponent* ResultPanel() const { return _combine.get(); }
    platform::Button* StrongButton() const { return _strongBtn.get(); }
    platform::Button* ChangeBaseButton() const { return _changeBaseBtn.get(); }
    platform::Button* ChangeMaterialButton() const { return _changeMaterialBtn.get(); }
    ItemPanel* StrongIcon() const { return _activeStrong.get(); }
    ItemPanel* ResultIcon() const { return _activeCombine.get(); }

    platform::Ref<platform::Text> _useStoneR, _useStoneG, _useStoneB, _useStone7;
    platform::Ref<platform::Button> CloseBtn;

protected:
    // Prefix is a bare pointer that Kind does not own, so it must point to text that outlives the
    // Kind, such as a literal. Title carries its own copy.
    struct Kind {
        const char* Prefix;
        std::string Title;
    };
    // Must not be called from the base constructor, because the subclass's override is not in
    // place until its own construction begins.
    virtual Kind GetKind() const = 0;
    virtual std::unique_ptr<ColorDetailComponent> MakePanel(platform::GameObject* ui, const std::string& tag,
                                                            const std::string& label) const = 0;
    // The result panel's preview form of the target after the step.
    virtual void ShowResult(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& target,
                            const ColorRGB& newColor) const = 0;
    void Awake() override;

private:
    ItemPanel* MakeIcon(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& item);
    void ClearCosts();

    std::unique_ptr<ColorDetailComponent> _base, _materialPanel, _combine;
    platform::Ref<platform::Button> _strongBtn, _changeBaseBtn, _changeMaterialBtn;
    platform::Ref<ItemPanel> _activeStrong, _activeMaterial, _activeCombine;
    std::shared_ptr<ItemData> _strongItemData, _materialItemData;
    // Starts at zero, so no stones count as held until SetHasStone is called.
    ColorRGB _hasStoneRGB{0, 0, 0};
};

class EnhanceEquipUIBridge : public EnhanceUIBridge {
    PLATFORM_REGISTRABLE(EnhanceEquipUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/EnhanceEquipUI";
    static void Instantiate(std::function<void(EnhanceEquipUIBridge*)> onComplete) {
        CustomResourceSystem::Instantiate<EnhanceEquipUIBridge>(PrefabPath, std::move(onComplete));
    }

protected:
    Kind GetKind() const override;
    std::unique_ptr<ColorDetailComponent> MakePanel(platform::GameObject* ui, const std::string& tag,
                                                    const std::string& label) const override;
    void ShowResult(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& target,
                    const ColorRGB& newColor) const override;
};

class EnhancePieceUIBridge : public EnhanceUIBridge {
    PLATFORM_REGISTRABLE(EnhancePieceUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/EnhancePieceUI";
    static void Instantiate(std::function<void(EnhancePieceUIBridge*)> onComplete) {
        CustomResourceSystem::Instantiate<EnhancePieceUIBridge>(PrefabPath, std::move(onComplete));
    }

protected:
    Kind GetKind() const override;
    std::unique_ptr<ColorDetailComponent> MakePanel(platform::GameObject* ui, const std::string& tag,
                                                    const std::string& label) const override;
    void ShowResult(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& target,
                    const ColorRGB& newColor) const override;
};
