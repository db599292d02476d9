#pragma once
// The present box screen: the list of what the service has put aside for the
// player, its count and the one button that receives everything.
#include <memory>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PresentPUIBridge;
class ResponseGetPresentBoxList;

class PresentUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(PresentUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/PresentUI";

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<PresentUIBridge> onComplete);
    // One row per present in the reply's order; the count reads "n/n".
    void SetPresentData(const ResponseGetPresentBoxList& present);
    // Destroys the rows; the count keeps its text.
    void Clear();

    ~PresentUIBridge() override;

    std::unique_ptr<ScrollViewComponent> ScrollView;
    platform::Ref<platform::Button> GetBtn;
    platform::Ref<platform::Text> ItemCount;
    const std::vector<PresentPUIBridge*>& Rows() const { return _puiPanel; }

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Template> _prefabPUI;
    std::vector<PresentPUIBridge*> _puiPanel;
    float _scrollSizeY = 0;
};
