#pragma once
// The small ranking row of the result scene: a place and a name, the
// player's own row tinted light red. Its controls are assigned in its template.
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RankingPanelBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(RankingPanelBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/RankingPanel";

    static void Instantiate(std::function<void(RankingPanelBridge*)> onComplete);
    void Initialize(bool self, int rank, const std::string& name);

    platform::Image* Background() const { return _image.get(); }
    platform::Text* Rank() const { return _rank.get(); }
    platform::Text* Name() const { return _name.get(); }

private:
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::Text> _rank;
    platform::Ref<platform::Text> _name;
};
