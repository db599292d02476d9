#pragma once
// The game's loader: the resident set loaded once at start-up, and the font
// the text widgets use for Korean and Chinese.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Font.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class ResourceSystem : public CustomResourceSystem {
    PLATFORM_REGISTRABLE(ResourceSystem);

public:
    static ResourceSystem* Get() { return dynamic_cast<ResourceSystem*>(Instance()); }

    // Loads the resident set into the resident cache, in its fixed order.
    void SystemLoad();
    // The paths of the resident set, in load order (the font excluded).
    static std::vector<std::string> ResidentPaths();
    std::shared_ptr<platform::Font> FontSystem() const { return _fontSystem; }

    // The dungeon and item sets come with the item model; until then a dungeon
    // has nothing to preload and the routine ends at once.
    platform::Routine PreLoad(const DungeonJsonData* dungeonData) override;

    platform::Ref<platform::Text> FontSample;

private:
    std::shared_ptr<platform::Font> _fontSystem;
};
