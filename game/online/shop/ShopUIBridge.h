#pragma once
// The pack list: the three rainbow-stone packs, each a row with the store's
// price for its product. Without a store (the desktop) the rows show no
// price, take no taps and the comment says the store is unavailable.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class ShopPUIBridge;

class ShopUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ShopUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ShopUI";
    // The master item that names and describes the packs.
    static constexpr int PackItemId = 14;
    using Action = std::function<void()>;

    // Passes the screen on once its row template has loaded too.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<ShopUIBridge> onComplete);
    void SetEvents(Action buySmallStone, Action buyMiddleStone, Action buyBigStone);
    void SetInteractable(bool interactable);

    ~ShopUIBridge() override;

    std::unique_ptr<ScrollViewComponent> ScrollView;
    platform::Ref<platform::Text> Comment;
    const std::vector<ShopPUIBridge*>& Rows() const { return _puiPanel; }

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Template> _prefabPUI;
    std::vector<ShopPUIBridge*> _puiPanel;
    float _scrollSizeY = 0;
};
