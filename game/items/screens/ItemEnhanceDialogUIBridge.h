#pragma once
// The result of an enhancement: the item's name and new level, its colour
// before and after, its description and icon. Its OK button calls the end
// handler; the dialog does not remove itself.
#include <functional>
#include <memory>

#include "game/core/CustomUIBridge.h"
#include "game/data/ColorRGB.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class ItemData;
class TextSetComponent;

class ItemEnhanceDialogUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemEnhanceDialogUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemEnhanceDialogUI";
    using OnEnd = std::function<void()>;
    using OnComplete = std::function<void(ItemEnhanceDialogUIBridge*)>;

    // Asynchronous; none when the template is missing.
    static void Instantiate(OnComplete onComplete);
    ~ItemEnhanceDialogUIBridge() override;
    void SetItemData(const std::shared_ptr<ItemData>& itemData, const ColorRGB& beforeColor,
                     const ColorRGB& afterColor);
    void SetEvents(OnEnd onEnd) { _onEnd = std::move(onEnd); }
    platform::Button* OkButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<TextSetComponent> _commentText;
    platform::Ref<platform::Button> _okButton;
    OnEnd _onEnd;
};
