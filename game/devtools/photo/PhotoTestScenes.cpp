/*
 * These scenes drive the photo panels without the screens that normally surround them. Panels come
 * either from the scene or from a callback, and work that has to wait runs in a coroutine: filling
 * the list waits for the master data, and showing a picture waits for its texture. Callbacks hold
 * a Ref to their component, so a late one does nothing once the scene is gone.
 */
#include "game/devtools/photo/PhotoTestScenes.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/items/model/SkillItem.h"
#include "game/screens/PhotoFilterBridge.h"
#include "game/screens/PhotoSettingBridge.h"
#include "platform/object/Random.h"

PLATFORM_REGISTER_COMPONENT(PhotoTestMain, "PhotoTestMain") {}
PLATFORM_REGISTER_COMPONENT(GalleryTestMain, "GalleryTestMain") {}
PLATFORM_REGISTER_COMPONENT(PhotoSettingTestMain, "PhotoSettingTestMain") {
    type.Field("_photoSettingBridge", &PhotoSettingTestMain::_photoSettingBridge);
}
PLATFORM_REGISTER_COMPONENT(FilterTestMain, "FilterTestMain") {
    type.Field("_photoFilterBridge", &FilterTestMain::_photoFilterBridge);
}

void PhotoTestMain::Start() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
}

PhotoFilterBridge* GalleryTestMain::FilterPanel() const { return _photoFilterBridge.get(); }
PhotoSettingBridge* GalleryTestMain::SettingPanel() const { return _photoSettingBridge.get(); }

void GalleryTestMain::Start() {
    // The two panels are requested independently and may arrive in either order, so each getter
    // can return null while the other already has its panel.
    platform::Ref<GalleryTestMain> self(this);
    PhotoFilterBridge::Instantiate([self](PhotoFilterBridge* panel) {
        if (self) self->_photoFilterBridge = panel;
    });
    PhotoSettingBridge::Instantiate([self](PhotoSettingBridge* panel) {
        if (self) self->_photoSettingBridge = panel;
    });
}

platform::Routine PhotoSettingTestMain::Fill() {
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    // The panel is looked up after the wait, as it may have been destroyed meanwhile. Leaving here
    // keeps IsFilled false.
    PhotoSettingBridge* panel = _photoSettingBridge.get();
    if (panel == nullptr) co_return;
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    for (const std::string& name : items.GetAllList()) {
        auto record = items.FindName(name);
        // Items of other kinds fail the cast and are skipped, and so is a name without a record,
        // since casting a null pointer gives null.
        if (!dynamic_cast<const SkillJsonData*>(record.get())) continue;
        auto item = std::make_shared<SkillItem>();
        // Each channel is drawn separately on a scale of 0 to 255, not 0 to 1.
        const ColorRGB color(static_cast<float>(platform::Random::Range(0, 256)),
                             static_cast<float>(platform::Random::Range(0, 256)),
                             static_cast<float>(platform::Random::Range(0, 256)));
        item->Initialize(record, platform::Random::Range(0, 11), color, true, -1, false);
        panel->AddItem(item);
        ++_added;
    }
    panel->ViewSkill();
    // The panel gets a handler that does nothing, so using an item in this scene has no effect.
    panel->SetOnUse([](ItemPanel*, std::shared_ptr<ItemData>) {});
    _filled = true;
}

void FilterTestMain::Awake() {
    PhotoFilterBridge* panel = _photoFilterBridge.get();
    if (panel == nullptr) return;
    platform::Ref<FilterTestMain> self(this);
    // Only the first callback, the picked path, is acted on; the texture handed to the second one
    // is ignored.
    panel->Initialize([self](std::optional<std::string> path) { if (self) self->OnLoad(std::move(path)); },
                      [](std::shared_ptr<platform::Texture>) {});
}

void FilterTestMain::OnLoad(std::optional<std::string> path) {
    // No path and an empty path are both treated as nothing picked, and the current picture stays.
    if (!path || path->empty()) return;
    StartCoroutine(LoadPicture(*path));
}

// The path is taken by value because the coroutine suspends during the load and outlives the
// argument of OnLoad.
platform::Routine FilterTestMain::LoadPicture(std::string path) {
    // Straight from the file: a path pasted into an address broke on spaces, '#' and '%'.
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    platform::Ref<FilterTestMain> self(this);
    co_yield loader->LoadAsyncTexture(path, [self](std::shared_ptr<platform::Texture> texture) {
        // The scene, the texture and the panel are tested again after the load. Loaded therefore
        // counts pictures that reached the panel, not attempts.
        if (!self || !texture || !self->_photoFilterBridge) return;
        self->_photoFilterBridge->SetTexture(std::move(texture));
        ++self->_loaded;
    });
}
