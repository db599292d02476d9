/*
 * Loads the assets that stay resident, the set a dungeon needs, the icons of owned items, and the
 * sprites of a single request. The two set loaders issue their requests together, count the
 * answers and yield until the counts meet. LoadSprites instead waits for each sprite in turn,
 * because the order of its result matters. Item and enemy names or ids become asset paths through
 * the master data, and those without a record are left out.
 */
#include "game/core/ResourceSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/data/DungeonJsonData.h"
#include "game/data/FileUtil.h"
#include "game/data/MasterData.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/Sprite.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/FileSystem.h"

namespace {

// Requests and answers of one run of a set; shared with the callbacks, which
// may answer after the routine was dropped.
struct LoadCount {
    int requests = 0;
    int answers = 0;
    // True at once when nothing was requested, so an empty set does not wait.
    bool Done() const { return answers >= requests; }
};

const char* const kEffects[] = {"Damage", "DiscoverWarp", "NormalHit", "SkillHit", "Skill", "EnemySkillHit",
                                "EnemySkill", "Warp", "Field", "Move", "Chant", "Buff", "Debuff", "Lla",
                                "Stun", "Vuze", "Heal", "Push"};

// Gives 16 paths: four frames in two variants each, then eight icons.
std::vector<std::string> SkillSprites() {
    std::vector<std::string> paths;
    for (int frame = 1; frame <= 4; ++frame)
        for (int variant = 1; variant <= 2; ++variant)
            paths.push_back("Sprite/Item/skill/skill_frame_0" + std::to_string(frame) + "_0" +
                            std::to_string(variant));
    for (int icon = 1; icon <= 8; ++icon) paths.push_back("Sprite/Item/skill/skill_icon_0" + std::to_string(icon));
    return paths;
}

}  // namespace

// Returns 183 paths: 12 fixed ones, 170 damage digits and the screen lock.
std::vector<std::string> ResourceSystem::ResidentPaths() {
    std::vector<std::string> paths{"Prefab/UI/DialogUI",
                                   "Sprite/Item/master/item_dreamcrystal_01",
                                   "Sprite/Item/master/item_dreamcrystal_02",
                                   "Sprite/Item/master/item_dreamcrystal_color_01",
                                   "Sprite/Item/master/armor_color_01",
                                   "Sprite/Item/master/weapon_color_01",
                                   "Sprite/Item/master/item_seed_color_01",
                                   "Sprite/Item/master/item_flower_color_01",
                                   "Sprite/Item/master/item_fruit_color_01",
                                   "Sprite/Item/Shadow",
                                   "Sprite/MaskBase",
                                   "Sprite/MapMask"};
    static const char* const kSets[] = {"300B", "300G", "300R", "300GB", "300K", "300RB", "300RG", "300W", "B",
                                        "G",    "R",    "GB",   "K",     "H",    "RB",    "RG",    "W"};
    // Each of the 17 sets has its own sprite per digit, so set "300B" and digit 0 give
    // "Sprite/DamageNo/300B0".
    for (int d = 0; d <= 9; ++d)
        for (const char* set : kSets) paths.push_back(std::string("Sprite/DamageNo/") + set + std::to_string(d));
    paths.emplace_back("Prefab/UI/ScreenLock");
    return paths;
}

void ResourceSystem::SystemLoad() {
    // The font of an assigned FontSample wins over the platform's system font.
    _fontSystem = FontSample ? FontSample->font : platform::Font::SystemFont();
    for (const std::string& path : ResidentPaths()) CustomResourceSystem::SystemLoad<platform::Asset>(path);
}

// Finishes once every request has been answered. The dungeon data is read only before the first
// yield, so it must stay valid until the routine has got that far. Passing null loads the general
// set without maps, scripts or enemies.
platform::Routine ResourceSystem::PreLoad(const DungeonJsonData* dungeonData) {
    auto count = std::make_shared<LoadCount>();
    std::vector<std::string> icons;
    std::vector<std::string> enemies;
    auto request = [&]<class T>(const std::string& path) {
        // Counted before the load starts, so an answer that comes back immediately cannot get
        // ahead of its request.
        ++count->requests;
        // An answer counts whatever it carries, so an asset that comes back null does not hold up
        // the wait. The callback shares ownership of the counter and touches no local of the
        // routine.
        Load<T>(path, [count](std::shared_ptr<T>) { ++count->answers; });
    };
    // Loads each icon once, though the same item may be in the stock and on several floors. The
    // stock and the floor items below both go through here and share the list of paths already
    // requested.
    auto icon = [&](const std::string& recordPath) {
        if (recordPath.empty() || std::find(icons.begin(), icons.end(), recordPath) != icons.end()) return;
        icons.push_back(recordPath);
        request.template operator()<platform::Sprite>("Sprite/Item/master/" + recordPath);
    };

    for (const char* path : {"Prefab/Dungeon", "Prefab/Goal", "Prefab/Player", "Prefab/Enemy", "Prefab/Item",
                             "Prefab/Camera", "Prefab/GameProduction", "Prefab/UI/BattleDiscardUI",
                             "Prefab/UI/BattleItemUI", "Prefab/UI/BattleLogUI", "Prefab/UI/BattleMainUI",
                             "Prefab/UI/BattleMenuUI", "Prefab/UI/ItemDetailUI", "Prefab/UI/DamageEffectUI",
                             "Prefab/UI/GameOverUI", "Prefab/UI/GameClearUI", "Prefab/Adventure/AdventureScreen",
                             "Prefab/Adventure/DiziImage", "Prefab/Adventure/VuzeImage",
                             "Prefab/Adventure/DiziImage2", "Prefab/Adventure/VuzeImage2",
                             "Prefab/Adventure/DiziActionImage", "Prefab/Character/chara_dizi",
                             "Prefab/Cutin/Skill/SkillCutin", "Prefab/UI/EnemyUI", "Prefab/UI/EnemyBossUI"})
        request.template operator()<platform::Template>(path);
    for (const char* effect : kEffects)
        request.template operator()<platform::Template>(std::string("Prefab/Effect/Game/") + effect);
    for (const std::string& path : SkillSprites()) request.template operator()<platform::Sprite>(path);

    // Either system may be absent; stock icons need both, while the floor enemies and items
    // further down need only the master data.
    MasterData* master = MasterData::Instance();
    NetworkSystem* network = NetworkSystem::Instance();
    if (master && network) {
        // An owned id without a master record has no icon to load.
        for (const auto& entry : network->ItemStock().Stock())
            if (auto record = master->ItemDatabase().Find(entry->ItemId)) icon(record->Path);
    }

    if (dungeonData) {
        request.template operator()<platform::Template>("Prefab/Map/vezudov_map_step01");
        // The pattern picks the numbered models: Ptn1 loads floor, tree, wall and sky ending in
        // "01", Ptn2 the same four ending in "02". Ptn3 has no tree request. Other patterns add no
        // models beyond the common step.
        switch (dungeonData->Pattern) {
            case DungeonJsonData::MapPattern::Ptn1:
            case DungeonJsonData::MapPattern::Ptn2: {
                const std::string n = dungeonData->Pattern == DungeonJsonData::MapPattern::Ptn1 ? "01" : "02";
                for (const char* model : {"floor", "tree", "wall", "sky"})
                    request.template operator()<platform::Template>(std::string("Prefab/Map/vezudov_map_") + model + n);
                break;
            }
            case DungeonJsonData::MapPattern::Ptn3:
                for (const char* model : {"floor", "wall", "sky"})
                    request.template operator()<platform::Template>(std::string("Prefab/Map/vezudov_map_") + model + "03");
                break;
            default:
                break;
        }
        for (const auto& floor : dungeonData->Floors) {
            if (!floor) continue;
            if (!floor->FloorScript.empty())
                request.template operator()<platform::TextAsset>("DeliveryResource/Script/" + floor->FloorScript);
            for (const auto& arrange : floor->Arranges) {
                if (!arrange || !master) continue;
                for (const std::string_view name : arrange->Enemys) {
                    auto enemy = master->EnemyDatabase().Find(name);
                    // Compared by model path rather than by name, so different enemies that share
                    // a model cause one load.
                    if (!enemy || std::find(enemies.begin(), enemies.end(), enemy->Path) != enemies.end()) continue;
                    enemies.push_back(enemy->Path);
                    request.template operator()<platform::Template>("Prefab/Enemy/" + enemy->Path);
                }
                for (const auto* names : {&arrange->EquipItems, &arrange->StatusItems, &arrange->SkillItems,
                                          &arrange->UseItems})
                    for (const std::string_view name : *names)
                        if (auto record = master->ItemDatabase().FindName(name)) icon(record->Path);
            }
        }
    }

    while (!count->Done()) co_yield nullptr;
}

// Waits for the item list first, then loads the fixed sprites and one icon per distinct path in
// it. The fixed sprites are requested even when no list came back.
platform::Routine ResourceSystem::LoadHasItemIcon() {
    std::shared_ptr<ResponseItemData> reply;
    if (NetworkSystem* network = NetworkSystem::Instance())
        co_yield network->GetItemList(
            [&reply](bool, std::shared_ptr<ResponseItemData> response) { reply = std::move(response); });

    auto count = std::make_shared<LoadCount>();
    auto request = [&](const std::string& path) {
        ++count->requests;
        Load<platform::Sprite>(path, [count](std::shared_ptr<platform::Sprite>) { ++count->answers; });
    };
    request("Sprite/Item/master/armor_color_01");
    request("Sprite/Item/master/weapon_color_01");
    for (const std::string& path : SkillSprites()) request(path);

    // A failed list leaves no reply; ids without a master record have no icon.
    MasterData* master = MasterData::Instance();
    if (reply && master) {
        std::vector<std::string> icons;
        for (const auto& item : reply->Items) {
            if (!item) continue;
            auto record = master->ItemDatabase().Find(item->ItemId);
            if (!record || record->Path.empty()) continue;
            // Several owned items can lead to the same picture; only the first asks for it.
            if (std::find(icons.begin(), icons.end(), record->Path) != icons.end()) continue;
            icons.push_back(record->Path);
            request("Sprite/Item/master/" + record->Path);
        }
    }

    while (!count->Done()) co_yield nullptr;
}

// Builds the list in a fixed order: the photo or its fallback first, if there is one, then Paths
// as given. Photo tells whether the first entry is a real photo. The paths are taken by value
// because the routine keeps reading them across yields, after the caller's own copy may be gone.
platform::Routine ResourceSystem::LoadSprites(ItemPaths paths, SpriteResources::OnComplete onComplete) {
    auto result = std::make_shared<SpriteResources>();
    // A name that is not a plain file name is treated like a missing photo, so the fallback below
    // still applies.
    if (paths.PhotoData && Norvik::FileUtil::IsPlainFileName(*paths.PhotoData)) {
        const std::string file = Norvik::FileUtil::GetDocumentsPath() + "/" + *paths.PhotoData;
        if (platform::FileSystem::Exists(file)) {
            // A texture already found under this path is used directly, and only otherwise is the
            // file read.
            std::shared_ptr<platform::Texture> texture = FindResourceTexture(file);
            if (!texture)
                co_yield LoadAsyncTexture(file, [&texture](std::shared_ptr<platform::Texture> t) {
                    texture = std::move(t);
                });
            // A file that is no picture gives no photo.
            if (texture) {
                result->Sprites.push_back(platform::Sprite::Create(texture));
                result->Photo = true;
            }
        }
    }
    // A listed photo whose file is gone (or no picture) shows the icon again.
    if (paths.PhotoData && !result->Photo && !paths.PhotoFallback.empty()) {
        // The outer optional tells "no answer yet" from "answered with no sprite". A bare pointer
        // would be null in both cases, and a failed load would then wait forever.
        auto answer = std::make_shared<std::optional<std::shared_ptr<platform::Sprite>>>();
        Load<platform::Sprite>(paths.PhotoFallback,
                               [answer](std::shared_ptr<platform::Sprite> sprite) { *answer = sprite; });
        while (!*answer) co_yield nullptr;
        result->Sprites.push_back(**answer);
    }
    // One load at a time keeps sprites and paths in the same order. A null answer is stored too,
    // so later sprites do not move up: with a photo and two paths, the second path is at index 2
    // even if the first failed.
    for (const std::string& path : paths.Paths) {
        auto answer = std::make_shared<std::optional<std::shared_ptr<platform::Sprite>>>();
        Load<platform::Sprite>(path, [answer](std::shared_ptr<platform::Sprite> sprite) { *answer = sprite; });
        while (!*answer) co_yield nullptr;
        result->Sprites.push_back(**answer);
    }
    if (onComplete) onComplete(result);
}

// Returns without waiting for the sprites; the result arrives through onComplete when the routine
// reaches its end.
void ResourceSystem::LoadSpriteResources(const ItemPaths& paths, SpriteResources::OnComplete onComplete) {
    StartRoutine(LoadSprites(paths, std::move(onComplete)));
}

PLATFORM_REGISTER_COMPONENT(ResourceSystem, "ResourceSystem") { type.Field("FontSample", &ResourceSystem::FontSample); }
