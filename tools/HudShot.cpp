// Draws a shipped floor with the battle HUD over it in an offscreen window and
// writes the frame as PNG, for a person to look at:
//   hud_shot OUT.png MODE      MODE: hud, bag, damage, banner, discard, result,
//                              lines, log, vignette, resultitem, resultsale
// hud: gauges on their way to new values, counters, the normal pad, the
// player's model with its companion and an enemy's model ahead of it with its
// label (numbers shown). bag: the bag popup with three weapons, the first
// equipped. lines: three floating message lines, two with colours. log: the
// message log window open over the floor. vignette: the hud picture with a
// dark violet vignette on the map camera.
// damage: a critical number rising over the player. banner: the floor title
// card at full view. discard: the player picks up a ninth weapon: the discard
// window over the full equipment section, one bag weapon chosen.
// result: the result panel of a cleared run with a new record.
// resultitem: its item page opened from the bag button, a weapon tapped and
// one carried. resultsale: the page's sale mode with two items on the list.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/data/FileUtil.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "game/scenario/AdventureParam.h"
#include "game/scenario/MessageWindow.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/data/EnemyDatabase.h"
#include "game/core/CustomResourceSystem.h"
#include "game/items/model/BagContent.h"
#include "game/items/model/ItemBag.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/object/Random.h"
#include "platform/object/World.h"
#include "tests/support/FloorScene.h"

namespace {

std::shared_ptr<ItemData> Weapon(MasterData& master, size_t index, int strong) {
    const auto& weapons = master.ItemDatabase().GetWeapons();
    if (weapons.empty()) return nullptr;
    auto record = weapons[index % weapons.size()];
    return ItemManager::CreateItem(record, strong, ColorRGB{}, false, index % 2 == 0, -1, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png hud|bag|damage|banner|discard|result|lines|log|vignette|resultitem|resultsale\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1], mode = argv[2];
    platform::SdlWindowOptions window;
    window.offscreen = true;
    platform::SdlBackend backend;
    if (!backend.Open(window)) {
        std::fprintf(stderr, "hud_shot: %s\n", backend.Error().c_str());
        return 1;
    }
    const auto step = [&backend](int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) backend.Step(delta);
    };
    testsupport::FloorScene scene;
    platform::GameObject::Create("Input")->AddComponent<InputController>();
    const auto samples = scene.Samples();
    bool built = false;
    for (unsigned seed = 1; seed < 20 && !built; ++seed) {
        platform::Random::InitState(seed);
        built = scene.Build(samples.front().Dungeon, samples.front().Floor);
        if (!built) scene.Clear();
    }
    if (!built) {
        std::fprintf(stderr, "hud_shot: no floor\n");
        return 1;
    }
    // The player on the start cell (the scene's stand-in keeps the camera on it).
    const MapChip* start = scene.Map->MapPlace()->StartChip;
    PlayerObject* player = nullptr;
    PlayerObject::Instantiate(scene.Dungeon.get(), [&player](PlayerObject* p) { player = p; });
    player->SetPosition(start->X, start->Y);
    player->DownAnim();
    scene.Engine.SetPlayer(player);
    // An enemy of the floor on the first free cell near the player, nearer the camera first.
    int ex = start->X, ey = start->Y - 2;
    for (const auto& [dx, dy] : {std::pair{1, -2}, std::pair{0, -2}, std::pair{-1, -2}, std::pair{1, -1}, std::pair{2, 0}, std::pair{-2, 0}}) {
        const auto& data = scene.Map->MapData();
        if (data.IsInside(start->X + dx, start->Y + dy) && data.GetMapChip(start->X + dx, start->Y + dy).IsWalkable()) {
            ex = start->X + dx;
            ey = start->Y + dy;
            break;
        }
    }
    std::shared_ptr<EnemyJsonData> record;
    for (const auto& f : scene.Dungeon ? scene.Dungeon->Floors : std::vector<std::shared_ptr<FloorJsonData>>{})
        for (const auto& a : f ? f->Arranges : std::vector<std::shared_ptr<ArrangeJsonData>>{})
            for (const std::string_view name : a ? a->Enemys : platform::TextList{})
                if (!record) record = scene.Master()->EnemyDatabase().Find(name);
    EnemyObject* enemy = nullptr;
    CustomResourceSystem::Instantiate<EnemyObject>(EnemyObject::PrefabPath, [&enemy](EnemyObject* e) { enemy = e; });
    step(2);
    if (enemy != nullptr) {
        enemy->Initialize(*scene.Map, record, scene.Dungeon, *scene.Floor, {});
        enemy->SetPosition(ex, ey);
        enemy->Face(CharacterObject::CalcDirection(ex, ey, start->X, start->Y));
    }
    scene.Engine.SetMapCamera(scene.Camera);
    step(2);
    if (enemy != nullptr) enemy->CreateStatus(&scene.Engine);
    scene.Map->SetAnalyzeRgb(true);

    BattleMainUIBridge* hud = nullptr;
    BattleMainUIBridge::Instantiate([&](BattleMainUIBridge* h) { hud = h; });
    step(2);
    if (hud == nullptr) {
        std::fprintf(stderr, "hud_shot: no HUD\n");
        return 1;
    }
    Indicator* indicator = hud->IndicatorUI();
    indicator->SetFloorNo(3);
    indicator->SetLife(100, 120, true);
    indicator->SetColor(ColorRGB{200, 120, 60}, true);
    hud->SetRedStone(12);
    hud->SetGreenStone(3);
    hud->SetBlueStone(0);
    hud->SetVezudovStone(25);
    indicator->SetLife(54, 120, false);
    indicator->SetColor(ColorRGB{90, 180, 60}, false);
    const auto frame = [&](int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            hud->Execute();
            player->Execute(&scene.Engine);
            if (enemy != nullptr) enemy->Execute(&scene.Engine);
            scene.Frame();
            backend.Step(delta);
        }
    };
    frame(3);
    player->SetViewItemBag(false);

    ItemBag& bag = player->ItemBag();
    if (mode == "bag") {
        for (size_t i = 0; i < 3; ++i) bag.AddItem(Weapon(*scene.Master(), i, static_cast<int>(i)));
        frame(3);
        bag.SetView(true, BattleItemUIBridge::TabMode::Equip, -1);
        if (bag.GetEquipCount() > 0) bag.GetEquipContent()->ItemPanels()[0]->OnClick();
        frame(3);
        bag.SetView(true, BattleItemUIBridge::TabMode::Equip, -1);
    } else if (mode == "lines" || mode == "log") {
        MessageWindow* window = hud->_window.get();
        if (window != nullptr) {
            hud->StartCoroutine(window->Initialize());
            frame(3);
            MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
            class Turns : public TurnSystem {
            public:
                void Set(int turn) { UseTurnCount = turn; }
            } turns;
            const char* texts[] = {"ディジは奥へ進んだ。", "ディジの攻撃！ <color=#ff5050>24</color> のダメージ！",
                                   "スライムを倒した。", "<color=#60ff60>HPが 12 回復した。</color>"};
            for (int i = 0; i < 4; ++i) {
                turns.Set(i + 1);
                window->Add(true, &turns, texts[i]);
            }
            if (mode == "log") window->BtnOpenBacklog();
            // The scenario layer moves the lines up in play.
            AdventureParam param;
            for (int i = 0; i < 30; ++i) {
                window->Execute(param);
                frame(1);
            }
        }
    } else if (mode == "vignette") {
        // The run's look settings reach the map camera's post-processing every frame.
        scene.Setting->Vradius = 0.55f;
        scene.Setting->Vsoft = 0.3f;
        scene.Setting->Vcolor = platform::Color(0.25f, 0.12f, 0.4f, 1);
    } else if (mode == "damage") {
        frame(10);
        DamageEffectUIBridge::Instantiate(DamageEffectUIBridge::ColorType::R, 1280, [&](DamageEffectUIBridge* number) {
            if (number == nullptr || !scene.Camera) return;
            number->gameObject()->SetParent(scene.Camera->GetUICanvas(), false);
            if (auto* rect = number->GetRectTransform())
                rect->SetPosition(scene.Camera->MainCamera()->WorldToScreenPoint(scene.Player->transform()->Position()));
        });
        frame(14);
    } else if (mode == "banner") {
        GameProductionBridge* production = nullptr;
        GameProductionBridge::Instantiate([&](GameProductionBridge* p) { production = p; });
        frame(2);
        if (production != nullptr) {
            const auto& name = scene.Dungeon ? scene.Dungeon->GetName(MessageTextSystem::Language()) : std::nullopt;
            production->SetFloorNo(name.value_or(""), 3);
            production->FadeStart({});
        }
        frame(60);
    } else if (mode == "discard") {
        for (size_t i = 0; i < 8; ++i) bag.AddItem(Weapon(*scene.Master(), i, static_cast<int>(i % 3)));
        frame(3);
        ItemObject* found = platform::GameObject::Create("Found")->AddComponent<ItemObject>();
        found->SetItemData(Weapon(*scene.Master(), 9, 2));
        found->SetPosition(start->X, start->Y);
        player->GetItem(&scene.Engine, found, {});
        frame(6);
        BattleDiscardUIBridge* ui = platform::FindObjectOfType<BattleDiscardUIBridge>();
        if (ui != nullptr && ui->Window() != nullptr && ui->Window()->Content().Count() > 2)
            ui->Window()->SetRemoveItem(ui->Window()->Content().ItemPanels()[2].get(), 2);
    }
    const bool itemPage = mode == "resultitem" || mode == "resultsale";
    if (mode == "result" || itemPage) {
        // The player's name lives in the save: a save of its own in a fresh folder.
        char folder[] = "/tmp/hud_shot_XXXXXX";
        if (mkdtemp(folder) != nullptr) Norvik::FileUtil::SetUserDocumentsPath(std::string(folder) + "/");
        platform::GameObject* services = platform::GameObject::Create("Services");
        services->AddComponent<LocalSaveSystem>();
        // A new save takes the machine's language; the shot is of the Japanese game.
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
        auto* network = services->AddComponent<NetworkSystem>();
        network->AccountData().SetName("ディジ");
        auto score = std::make_shared<ResponseUploadDungeonScore>();
        score->NewRecord = true;
        score->DungeonId = scene.Dungeon ? scene.Dungeon->Id : 0;
        score->RecordNo = 42;
        score->PreRecordNo = 57;
        network->DungeonScore = score;
        const auto& weapons = scene.Master()->ItemDatabase().GetWeapons();
        for (size_t i = 0; i < 3 && i < weapons.size(); ++i) {
            auto stock = std::make_shared<ItemStock::Item>();
            stock->ItemId = weapons[i]->Id;
            stock->Strong = static_cast<int>(i);
            stock->Bring = i == 0;
            stock->R = 180;
            network->ItemStockBackup().push_back(stock);
        }
        if (itemPage) {
            // The page's colour and cost lines come from the shipped text table.
            MessageTextSystem::Initialize();
            // The page lists what the local server holds: a few of each kind, two carried.
            network->SetLocalServer();
            network->AccountData().SetLocalLoginData();
            auto& owned = services->GetComponent<LocalSaveSystem>()->Data().ItemDatabase.ItemDatas;
            const auto& skills = scene.Master()->ItemDatabase().GetSkills();
            const auto& uses = scene.Master()->ItemDatabase().GetUses();
            for (size_t i = 0; i < 7 && i < weapons.size(); ++i)
                owned.push_back({0, weapons[i]->Id, static_cast<int>(i), 0, static_cast<int>(i % 4), 0, 180, 60 + 20 * static_cast<int>(i), 40, i == 2});
            for (size_t i = 0; i < 3 && i < skills.size(); ++i)
                owned.push_back({0, skills[i]->Id, 0, 0, 1, 0, 40, 160, 90, false});
            for (size_t i = 0; i < 2 && i < uses.size(); ++i) owned.push_back({0, uses[i]->Id, 0, 0, 0, 0, 0, 0, 0, false});
            network->LocalSv().Load();
            for (const auto& row : owned)
                if (row.ItemId == weapons[0]->Id || (!skills.empty() && row.ItemId == skills[0]->Id)) {
                    auto carried = std::make_shared<ItemDataResponse>();
                    carried->ItemId = row.ItemId;
                    carried->MultiId = row.MultiId;
                    network->ItemStock().AddBring(carried);
                }
        }
        ResultUIBridge* result = nullptr;
        ResultUIBridge::Instantiate([&](ResultUIBridge* made) { result = made; });
        frame(2);
        if (result != nullptr) {
            RequestUploadDungeonScore run;
            run.R = 220;
            run.G = 90;
            run.B = 60;
            result->StartCoroutine(result->Execute(true, run, {}));
        }
        frame(50);
        ItemBringBridge* page = result != nullptr ? result->ItemBring() : nullptr;
        if (itemPage && page != nullptr && result->ItemBagBtn() != nullptr) {
            result->ItemBagBtn()->onClick.Invoke();
            frame(4);
            const auto tapFirst = [&](const ScrollContentBody& grid, size_t index) {
                if (grid.ItemPanels().size() <= index) return;
                auto* panel = dynamic_cast<ItemPanel*>(grid.ItemPanels()[index].get());
                if (panel != nullptr) page->OnUse(panel, panel->ItemData);
            };
            tapFirst(page->ItemListContent(), 1);
            page->Bring();
            frame(4);
            tapFirst(page->ItemListContent(), 2);
            if (mode == "resultsale") {
                page->OnSaleClick();
                page->AddSale();
                frame(2);
                tapFirst(page->ItemListContent(), 0);
                page->AddSale();
                frame(2);
                tapFirst(page->ItemListContent(), 3);
            }
            frame(4);
        }
    }
    frame(12);
    backend.CaptureNextFrame();
    frame(1);
    if (!backend.SaveCapturedFrame(out)) {
        std::fprintf(stderr, "hud_shot: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("hud_shot: %s (%s)\n", out.c_str(), mode.c_str());
    return 0;
}
