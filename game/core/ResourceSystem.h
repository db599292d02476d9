#pragma once
// The game's loader: the resident set loaded once at start-up, the font the
// text widgets use for Korean and Chinese, and the sets loaded ahead of use:
// everything one dungeon run needs, the icons of the player's items, and the
// pictures of one item.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SpriteResources.h"
#include "game/items/model/ItemPaths.h"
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

    // Issues every load a dungeon run needs at once and ends when all have
    // answered (at once when everything is cached).
    platform::Routine PreLoad(const DungeonJsonData* dungeonData) override;
    // The skill frames and icons and the icons of the owned items. Without an
    // item list it loads the fixed set only.
    platform::Routine LoadHasItemIcon();
    // One item's pictures, one after another: the photo first when the recipe
    // names one that exists, then one element per path (none where nothing is).
    platform::Routine LoadSprites(ItemPaths paths, SpriteResources::OnComplete onComplete);
    // Starts LoadSprites on the loader's own runner.
    void LoadSpriteResources(const ItemPaths& paths, SpriteResources::OnComplete onComplete);

    platform::Ref<platform::Text> FontSample;

private:
    std::shared_ptr<platform::Font> _fontSystem;
};
