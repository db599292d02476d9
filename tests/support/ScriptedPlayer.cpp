/*
 * Plays the game frame by frame through simulated input. NextInput drains a queue of prepared
 * input states and calls Decide when that queue is empty; Decide either queues taps and key
 * presses or sets a direction to hold, and Frame hands the result to the headless back end and
 * steps it. Walking and fighting are planned by a breadth-first search over the floor's cells,
 * repeated from the live engine state at each decision. Decisions go into a log of text lines, and
 * Digest hashes that log with the final state, so a change to a log text changes the digests too.
 */
#include "tests/support/ScriptedPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <queue>
#include <sstream>
#include <thread>
#include <utility>

#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/MoneyJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/BagContent.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/UseItem.h"
#include "game/online/NetworkSystem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace testsupport {

namespace {

// The result and discard screens are copies of their own templates, so each
// stands at a root: looking there spares a walk through the whole floor
// every frame.
template <class T>
T* ShownScreen() {
    // Only the root itself is asked for the component, not its children, and an inactive root is
    // passed over, so a hidden screen counts as not shown.
    for (platform::GameObject* root : platform::World::Roots())
        if (root->ActiveInHierarchy())
            if (T* screen = root->GetComponent<T>()) return screen;
    return nullptr;
}

using Stick = StickDirection;
using platform::KeyCode;

// The order matters: the straight directions come before the corners, so PlanFrom settles a tie
// between equally short ways, or between two enemies beside the player, in favour of the earlier
// entry. Changing the order changes seeded runs and their digests.
constexpr std::array<Stick, 8> kDirections{Stick::Left,    Stick::Right,    Stick::Top,        Stick::Bottom,
                                           Stick::TopLeft, Stick::TopRight, Stick::BottomLeft, Stick::BottomRight};

const char* NameOf(Stick d) {
    switch (d) {
        case Stick::Left: return "left";
        case Stick::Right: return "right";
        case Stick::Top: return "up";
        case Stick::Bottom: return "down";
        case Stick::TopLeft: return "up-left";
        case Stick::TopRight: return "up-right";
        case Stick::BottomLeft: return "down-left";
        case Stick::BottomRight: return "down-right";
        default: return "none";
    }
}

// The keys a person holds for a direction: W A S D, two at once for a corner.
platform::InputState Keys(Stick d) {
    // The pointer is parked outside the screen so that holding a key does not also hover over or
    // touch an element.
    platform::InputState s;
    s.pointerPosition = {-1, -1};
    const auto hold = [&s](KeyCode k) { s.keys[static_cast<size_t>(k)] = true; };
    // Positive y is up, hence W. A corner such as up-left gives dx -1 and dy 1 and so holds A and
    // W together.
    const auto [dx, dy] = CharacterObject::DirectionStep(d);
    if (dx < 0) hold(KeyCode::A);
    if (dx > 0) hold(KeyCode::D);
    if (dy > 0) hold(KeyCode::W);
    if (dy < 0) hold(KeyCode::S);
    return s;
}

platform::RectTransform* RectOf(const platform::GameObject* object) {
    return object != nullptr ? object->GetComponent<platform::RectTransform>() : nullptr;
}

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy() && !object->IsDestroyPending();
}

// Whether the floor lets a character step from (x, y) in d, whoever stands
// there: the floor's step rule reads the occupancy layer, which is cleared
// for the one question and put back at once (the engine rebuilds it every
// frame anyway).
bool TerrainAllows(MapObject& map, int x, int y, Stick d) {
    const auto [dx, dy] = CharacterObject::DirectionStep(d);
    MapData& layer = map.MapLayer();
    // The bounds test has to come before the chip is fetched, since the neighbour of an edge cell
    // lies outside the layer.
    if (!layer.IsInside(x + dx, y + dy)) return false;
    MapChip& chip = layer.GetMapChip(x + dx, y + dy);
    // The chip is held by reference, so the change is visible to IsMove. There must be no return
    // between clearing the type and putting it back, or the cell would stay marked as empty.
    const MapChip::ChipType kept = chip.Type;
    chip.SetChipType(MapChip::ChipType::None);
    const bool allowed = map.IsMove(x, y, d);
    chip.SetChipType(kept);
    return allowed;
}

// An item without a skill record gives a null pointer here, for which both casts yield null, so it
// counts as not healing.
bool Heals(const UseItem& item) {
    const SkillTypeJsonData* record = item.SkillJsonData().get();
    return dynamic_cast<const RecoverJsonData*>(record) != nullptr ||
           dynamic_cast<const RateRecoverJsonData*>(record) != nullptr;
}

// Gives the first healing item in the order of the bag's panels, not the strongest. The panel
// still belongs to the bag content; use the pointer at once and do not keep it over frames.
CustomItemPanel* HealingPanel(PlayerObject& player) {
    BagContent* content = player.ItemBag().GetUseContent();
    if (content == nullptr) return nullptr;
    for (const auto& panel : content->ItemPanels())
        if (panel)
            if (const auto* use = dynamic_cast<const UseItem*>(panel->ItemData.get()); use && Heals(*use))
                return panel.get();
    return nullptr;
}

std::string StateName(GameEngine::State state) {
    for (const auto& entry : EnumNames<GameEngine::State>())
        if (entry.Value == state) return std::string(entry.Name);
    return "?";
}

// Takes the running hash as a parameter so that calls can be chained over several texts. The bytes
// are read as unsigned char, because a negative char would be sign-extended and flip the upper
// bits of the hash; the multiplication wraps around at 64 bits by design.
uint64_t Fnv1a(uint64_t hash, std::string_view text) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

// ---- reading the game --------------------------------------------------------

GameEngine* ScriptedPlayer::Engine() {
    // Null outside a run, so the readers below test for it and return something empty instead.
    return GameSingleton::Exists() ? GameSingleton::Instance()->GameEngine() : nullptr;
}

PlayerObject* ScriptedPlayer::Player() {
    GameEngine* engine = Engine();
    return engine != nullptr ? engine->Player() : nullptr;
}

// Whoever is listed here has a Param and more than 0 life. PlanFrom and Where rely on that and
// read Param->Life without a test of their own.
std::vector<EnemyObject*> ScriptedPlayer::Enemies() {
    std::vector<EnemyObject*> living;
    if (GameEngine* engine = Engine())
        for (CharacterObject* c : engine->CharacterManager().Characters())
            if (auto* enemy = dynamic_cast<EnemyObject*>(c);
                enemy && !enemy->IsDead() && enemy->Param && enemy->Param->Life > 0 &&
                !enemy->gameObject()->IsDestroyPending())
                living.push_back(enemy);
    return living;
}

// The list may hold null entries as far as this method is concerned; PlanFrom tests each one
// before reading its cell.
std::vector<ItemObject*> ScriptedPlayer::FloorItems() {
    GameEngine* engine = Engine();
    MapObject* map = engine != nullptr ? engine->MapObject() : nullptr;
    if (map == nullptr || map->MapPlace() == nullptr) return {};
    return map->MapPlace()->ItemManager().Items();
}

BasicObject* ScriptedPlayer::Goal() {
    GameEngine* engine = Engine();
    return engine != nullptr ? engine->GetGoalObject() : nullptr;
}

ScriptedPlayer::BagContents ScriptedPlayer::ReadBag() {
    BagContents bag;
    PlayerObject* player = Player();
    if (player == nullptr) return bag;
    for (const auto& item : player->ItemBag().GetAllItems()) {
        if (!item || !item->JsonData()) continue;
        // This test comes first, so a carried-in item lands in CarriedLeft whatever its kind, and
        // a carried-in stone adds nothing to the stone sums.
        if (item->Bring()) {
            bag.CarriedLeft.push_back(item->JsonData()->Id);
        } else if (const auto* stone = dynamic_cast<const StoneJsonData*>(item->JsonData().get())) {
            bag.StoneR += stone->StoneR;
            bag.StoneG += stone->StoneG;
            bag.StoneB += stone->StoneB;
            bag.StoneFree += stone->StoneVezudov;
        } else {
            // Coins and status items go into Found as well, so FoundUnlisted is a part of Found
            // and not an addition to it.
            bag.Found.push_back(item->JsonData()->Id);
            const ItemData::ItemType kind = item->GetItemType();
            if (kind == ItemData::ItemType::Status || kind == ItemData::ItemType::Coin) ++bag.FoundUnlisted;
        }
    }
    return bag;
}

DialogUIBridge* ScriptedPlayer::OpenDialog() {
    // A dialog waiting to be destroyed is skipped, so one that was just answered does not get a
    // second tap while it goes away.
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) return d;
    return nullptr;
}

std::string ScriptedPlayer::DialogKey(const DialogUIBridge& dialog) {
    struct Key {
        const char* Name;
        std::string (*Text)();
    };
// Turns each message key into a pair of its name and the function giving its text. Keeping the
// function instead of the text means the comparison uses the text as it is at the time of the
// call.
#define QM_SCRIPTED_KEY(key, text) Key{#key, &MessageTextSystem::key},
    static const Key keys[] = {QM_GAME_MESSAGE_KEYS(QM_SCRIPTED_KEY)};
#undef QM_SCRIPTED_KEY
    const platform::Text* comment = platform::UILayout::Find<platform::Text>(dialog.UI(), "SafeArea/DialogUI/Comment/Text");
    const std::string message = comment != nullptr ? comment->text() : std::string();
    const std::string title = dialog.Title() != nullptr ? dialog.Title()->text() : std::string();
    // The message is compared before the title, and the first key with an equal text wins if
    // several share it. An empty text is skipped, since it would match any key whose own text is
    // empty.
    for (const std::string* shown : {&message, &title}) {
        if (shown->empty()) continue;
        for (const Key& key : keys)
            if (key.Text() == *shown) return key.Name;
    }
    return {};
}

// ---- acting ------------------------------------------------------------------

bool ScriptedPlayer::TapAt(platform::Vector2 screen) {
    // The release copies the press and so keeps its position: both happen at the same point, as a
    // click needs. Neither state holds a key, so a direction held before is let go for these two
    // frames. The result is true in every case, which lets Tap pass it on.
    platform::InputState press;
    press.pointerHeld = true;
    press.pointerPosition = screen;
    platform::InputState release = press;
    release.pointerHeld = false;
    _queued.push_back(press);
    _queued.push_back(release);
    return true;
}

// An empty path means root itself. A null root, a hidden element or one without a rectangle gives
// false and queues nothing, so callers may pass a button that might be missing and count or log
// only on true. The position is worked out now, so an element that moves before the press arrives
// can be missed.
bool ScriptedPlayer::Tap(const platform::GameObject* root, std::string_view path) {
    platform::GameObject* target = path.empty() ? const_cast<platform::GameObject*>(root)
                                                : platform::UILayout::FindObject(root, path);
    platform::RectTransform* rect = RectOf(target);
    if (!Shown(target) || rect == nullptr) return false;
    return TapAt(platform::EventSystem::ScreenCenterOf(*rect));
}

platform::InputState ScriptedPlayer::NextInput() {
    // Nothing is decided while input is still queued, so a sequence is not interrupted halfway. A
    // tap decided when the frame count is 10 is logged as f10, sends its press and release in the
    // next two frames, and the next decision is made at 12.
    if (_queued.empty()) Decide();
    ++_frames;
    // With nothing queued, the direction chosen by this very decision is held for one frame; a
    // walk goes on because each new decision chooses it again.
    if (_queued.empty()) return Keys(_held);
    platform::InputState state = _queued.front();
    _queued.pop_front();
    return state;
}

void ScriptedPlayer::Frame() {
    platform::Input::SetState(NextInput());
    // Read before the step, because the step itself may finish the request, and this frame should
    // still be slowed down.
    const bool waiting = _policy.Paced && NetworkSystem::Exists() && NetworkSystem::Instance()->IsBusy();
    platform::Headless::Step(_policy.FrameTime);
    if (waiting) std::this_thread::sleep_for(std::chrono::duration<float>(_policy.FrameTime));
}

// Plays at least one frame when maxFrames is above 0, as the request is looked at after stepping.
// A request for the run's own scene does not end the loop. The final state is stored on both ways
// out, since Digest includes it.
std::string ScriptedPlayer::PlayToLeave(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        const SequenceManager* sequencer = SequenceManager::Instance();
        const std::string requested = sequencer != nullptr ? sequencer->Request().SceneName : std::string();
        if (!requested.empty() && requested != SceneDef::Game) {
            _finalState = FinalState();
            Log("leave for " + requested);
            return requested;
        }
    }
    _finalState = FinalState();
    return {};
}

// Waits for the confirm button and not just for the screen, which may stand earlier than its
// button. Running out of frames gives null but stores the final state all the same.
ResultUIBridge* ScriptedPlayer::PlayToResult(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        auto* result = ShownScreen<ResultUIBridge>();
        if (result != nullptr && result->DecideBtn() && Shown(result->DecideBtn()->gameObject())) {
            _finalState = FinalState();
            Log("the result screen");
            return result;
        }
    }
    _finalState = FinalState();
    return nullptr;
}

// The order of the tests is the order of priority: a dialog, the result screen, the discard
// screen, the story lines, and last the play itself. An open dialog ends the decision even if no
// button could be tapped yet, while a result or discard screen whose button is not shown lets the
// later tests run.
void ScriptedPlayer::Decide() {
    // Lets go of the direction first, so a branch that does not choose one leaves the player
    // standing.
    _held = Stick::Newtral;
    if (DialogUIBridge* dialog = OpenDialog()) {
        AnswerDialog(*dialog);
        return;
    }
    if (auto* result = ShownScreen<ResultUIBridge>();
        result && _policy.ConfirmResult && result->DecideBtn() &&
        Tap(result->DecideBtn()->gameObject(), "")) {
        Log("confirm the result");
        return;
    }
    // A full bag section: the new find is thrown away.
    if (auto* discard = ShownScreen<BattleDiscardUIBridge>();
        discard && discard->UI() && Tap(discard->UI(), "SafeArea/DiscardItem/DiscardItem/CloseButton")) {
        // The find stays where it lies; walking onto it again would only ask again.
        if (PlayerObject* player = Player()) _refused.emplace_back(player->TargetX, player->TargetY);
        Log("throw the find away");
        return;
    }
    GameEngine* engine = Engine();
    PlayerObject* player = Player();
    if (engine == nullptr || player == nullptr) return;

    // A floor counts as entered once its data pointer differs from the last one seen and the
    // engine has left Initialize and FadeOut. The map must exist too, as the log line reads its
    // size. The old pointer is kept for comparison only and never read through.
    if (const FloorData* floor = engine->ActiveFloorData(); floor != nullptr && floor != _floorSeen &&
                                                           engine->MapObject() != nullptr &&
                                                           engine->CurrentState() != GameEngine::State::Initialize &&
                                                           engine->CurrentState() != GameEngine::State::FadeOut) {
        _floorSeen = floor;
        // The refused cells belong to the floor just left; kept, they would hide finds lying at
        // the same coordinates on this one.
        _refused.clear();
        ++_floorsEntered;
        MapData& cells = engine->MapObject()->MapData();
        std::ostringstream line;
        line << "floor " << floor->FloorNo() << " " << cells.Width() << "x" << cells.Height() << " at " << Where()
             << " enemies " << Enemies().size() << " items " << FloorItems().size();
        Log(line.str());
    }
    const int state = static_cast<int>(engine->CurrentState());
    // Logs a state when it changes, not in each frame, to keep the log short.
    if (state != _lastState) {
        _lastState = state;
        Log(std::string("state ") + StateName(engine->CurrentState()));
    }

    BattleMainUIBridge* hud = engine->BattleMainUI();
    // The floor's story lines: the skip control, as a person in a hurry does.
    if (engine->CurrentState() == GameEngine::State::AdventureStart) {
        // If the skip button is missing or hidden, a tap at half the width and 0.6 of the height
        // does instead; on a screen of 1280 by 720 that is (640, 432).
        if (hud != nullptr && hud->GetSkipButton() && Tap(hud->GetSkipButton()->gameObject(), ""))
            Log("skip the story");
        else
            TapAt({platform::Screen::Width() * 0.5f, platform::Screen::Height() * 0.6f});  // on to the next line
        return;
    }
    if (engine->CurrentState() == GameEngine::State::GameMain) DecidePlay(*engine, *player);
}

void ScriptedPlayer::AnswerDialog(DialogUIBridge& dialog) {
    const std::string key = DialogKey(dialog);
    const auto answer = _policy.Answers.find(key);
    // A dialog without a listed key, including one whose text matched no key, is answered with
    // Yes.
    const bool yes = answer == _policy.Answers.end() || answer->second;
    platform::Button* button = nullptr;
    // A shown OK button takes precedence over the listed answer, which then has no effect. If the
    // chosen button cannot be tapped yet, nothing is queued and the next frame tries again.
    if (dialog.OkBtn() && Shown(dialog.OkBtn()->gameObject()))
        button = dialog.OkBtn();
    else
        button = yes ? dialog.YesBtn() : dialog.NoBtn();
    if (button != nullptr && Tap(button->gameObject(), ""))
        Log("dialog " + (key.empty() ? std::string("?") : key) + (button == dialog.OkBtn() ? " ok" : yes ? " yes" : " no"));
}

// While any of these conditions fails, DecidePlay queues no attack and does not open the bag; at
// most it holds a key for the next step of a walk.
bool ScriptedPlayer::ReadyForInput(GameEngine& engine, PlayerObject& player) {
    // The turn processing asks the player each frame while the turn is its
    // own and every act has ended, whatever is left of the action order.
    return engine.CurrentState() == GameEngine::State::GameMain && !engine.IsGoal && !engine.PlayerDeath() &&
           engine.CharacterManager().IsEnemyActEnd() &&
           engine.TurnSystem().IsPermissionTurn() && player.IsActEnd() && !InputController::CurrentInputLock();
}

void ScriptedPlayer::DecidePlay(GameEngine& engine, PlayerObject& player) {
    // The bag window: the item tab, the healing item, then close it.
    if (BattleItemUIBridge* bag = player.ItemBag().UI(); bag != nullptr && bag->IsView()) {
        // After one item has been used the panel is taken as null, so the passes that follow go
        // straight to closing the window instead of using a second item.
        CustomItemPanel* panel = _bagUsed ? nullptr : HealingPanel(player);
        if (panel != nullptr && bag->CurrentTab() != BattleItemUIBridge::TabMode::Item) {
            // The tab is looked for at several paths, and the first one shown gets the tap. If
            // none is shown, the code falls through and closes the bag.
            for (const char* tab : {"ItemPop/Tab/FalseTab/ItemTab", "ItemPop/Tab/TrueTab/ItemTab",
                                    "SafeArea/BattleItemUI/ItemTab"})
                if (Tap(bag->UI(), tab)) return;
        } else if (panel != nullptr && Tap(panel->gameObject(), "")) {
            _bagUsed = true;
            // Counts the tap on the item, not the life gained from it.
            ++_heals;
            Log("use " + panel->ItemData->SystemName() + " at " + Where());
            return;
        }
        if (bag->CloseButton() && Tap(bag->CloseButton()->gameObject(), "")) Log("close the bag");
        return;
    }

    if (!ReadyForInput(engine, player)) {
        // Walking on: the next step is planned from the cell being entered,
        // so the key is already held when the step ends.
        if (player.TargetX != player.X || player.TargetY != player.Y) {
            // For a player at X 4 walking to TargetX 5 the plan starts from 5. Any plan other than
            // a step leaves the key released, so the player stops in the cell it enters and
            // decides there.
            const Plan next = PlanFrom(engine, player, player.TargetX, player.TargetY);
            if (next.What == Plan::Kind::Step) _held = next.Direction;
        }
        return;
    }
    // Reached with the bag closed and a command awaited, so the next visit to the bag may use an
    // item again.
    _bagUsed = false;

    const int life = player.Param ? player.Param->Life : 0;
    const int lifeMax = player.Param ? player.Param->LifeMax : 0;
    // With HealBelow 0.5 and a maximum of 30, a life of 14 opens the bag and 15 does not. The test
    // for a healing item is needed: without it a weak player with none would open and close the
    // bag over and over.
    if (_policy.HealBelow > 0.0f && lifeMax > 0 && static_cast<float>(life) < _policy.HealBelow * static_cast<float>(lifeMax) &&
        HealingPanel(player) != nullptr) {
        BattleMainUIBridge* hud = engine.BattleMainUI();
        if (hud != nullptr && hud->GetItemBagButton() && Tap(hud->GetItemBagButton()->gameObject(), "")) {
            Log("open the bag at " + Where());
            return;
        }
    }

    // The count starts again in each new cell. Below, it grows with each decision for a step, so
    // thirty of them from one cell are tried and the 31st becomes a wait.
    if (player.X != _stallX || player.Y != _stallY) {
        _stallX = player.X;
        _stallY = player.Y;
        _stalled = 0;
    }
    Plan plan = PlanFrom(engine, player, player.X, player.Y);
    // A step that will not come (the way is held): spend the turn instead, so
    // the others move.
    if (plan.What == Plan::Kind::Step && ++_stalled > 30) plan = {Plan::Kind::Wait, Stick::Newtral, "blocked"};

    BattleMainUIBridge* hud = engine.BattleMainUI();
    platform::GameObject* attack = hud != nullptr && hud->GetAttackButton() ? hud->GetAttackButton()->gameObject() : nullptr;
    switch (plan.What) {
        case Plan::Kind::Step:
            // The key is chosen anew in each frame until the step begins, so the cell is compared
            // with the last one to log a step once rather than per frame.
            if (_held != plan.Direction && _lastStep != std::make_pair(player.X, player.Y))
                Log("step " + std::string(NameOf(plan.Direction)) + " from " + Where() + " " + plan.Why);
            _lastStep = {player.X, player.Y};
            _held = plan.Direction;
            break;
        case Plan::Kind::Attack:
            // Turn to the enemy (a step into its cell only turns), let go, tap ATTACK.
            _queued.push_back(Keys(plan.Direction));
            // The released frame between turning and tapping keeps the press short, so it stays a
            // turn. With the tap's two frames the whole attack takes four, and the next decision
            // comes after them.
            _queued.push_back(Keys(Stick::Newtral));
            if (Tap(attack, "")) {
                ++_attacks;
                Log("attack " + std::string(NameOf(plan.Direction)) + " from " + Where() + " " + plan.Why);
            }
            break;
        case Plan::Kind::Wait:
            // Gives the step thirty more tries after the turn has been spent.
            _stalled = 0;
            // A press shorter than the walking threshold only turns.
            if (plan.Direction != Stick::Newtral) {
                _queued.push_back(Keys(plan.Direction));
                _queued.push_back(Keys(Stick::Newtral));
            }
            // Waiting is a swing too, since that is what uses up a turn. A plan without a
            // direction swings the way the player already faces.
            if (Tap(attack, "")) Log("wait at " + Where() + " " + plan.Why);
            break;
        case Plan::Kind::None:
            break;
    }
}

// Tries in order: an enemy beside the cell, the nearest target, the goal, the nearest enemy on a
// goalless floor for a plain policy, and an enemy to stand beside when attacks are off. A target
// that cannot be reached falls through to the next choice. The start is passed in because it may
// be the cell being entered; it must lie inside the floor, as the search indexes it without a
// test.
ScriptedPlayer::Plan ScriptedPlayer::PlanFrom(GameEngine& engine, PlayerObject& player, int x, int y) {
    MapObject* map = engine.MapObject();
    if (map == nullptr) return {};
    const std::vector<EnemyObject*> enemies = Enemies();
    const auto enemyAt = [&enemies](int cx, int cy) -> EnemyObject* {
        for (EnemyObject* e : enemies)
            if (e->X == cx && e->Y == cy) return e;
        return nullptr;
    };

    if (_policy.Attack)
        for (Stick d : kDirections) {
            const auto [dx, dy] = CharacterObject::DirectionStep(d);
            // The terrain is asked as well, so an enemy next to the player but behind something
            // that forbids the step is not attacked.
            if (EnemyObject* e = enemyAt(x + dx, y + dy); e && TerrainAllows(*map, x, y, d))
                return {Plan::Kind::Attack, d, "enemy life " + std::to_string(e->Param->Life)};
        }

    // Breadth first over the floor's cells; enemies block the way but end a
    // search as targets, as items do. The plain way runs through them: an
    // enemy in it is met and fought there.
    const bool through = _policy.Plain;
    MapData& cells = map->MapData();
    const int w = cells.Width(), h = cells.Height();
    // Holds for each cell the first direction of the way that reached it. Fail marks a cell not
    // reached yet and Newtral the start.
    std::vector<Stick> first(static_cast<size_t>(w * h), Stick::Fail);
    // Numbers the cells column by column: with a height of 20, cell (3,5) is 3 * 20 + 5 = 65. Only
    // cells inside the floor give a unique number.
    const auto index = [h](int cx, int cy) { return static_cast<size_t>(cx * h + cy); };
    std::vector<std::pair<int, int>> targets;
    if (_policy.Attack && !_policy.Plain)
        for (EnemyObject* e : enemies) targets.emplace_back(e->X, e->Y);
    if (_policy.PickUp && !_policy.Plain)
        for (ItemObject* item : FloorItems())
            if (item != nullptr && std::find(_refused.begin(), _refused.end(),
                                             std::make_pair(item->X, item->Y)) == _refused.end())
                targets.emplace_back(item->X, item->Y);
    const auto isTarget = [&targets](int cx, int cy) {
        return std::find(targets.begin(), targets.end(), std::make_pair(cx, cy)) != targets.end();
    };
    const auto search = [&](const auto& wanted) -> Stick {
        // The table is shared by all searches of one plan, so marks of an earlier one must be
        // wiped.
        std::fill(first.begin(), first.end(), Stick::Fail);
        std::queue<std::pair<int, int>> open;
        first[index(x, y)] = Stick::Newtral;
        open.emplace(x, y);
        while (!open.empty()) {
            const auto [cx, cy] = open.front();
            open.pop();
            for (Stick d : kDirections) {
                const auto [dx, dy] = CharacterObject::DirectionStep(d);
                const int nx = cx + dx, ny = cy + dy;
                if (!cells.IsInside(nx, ny) || first[index(nx, ny)] != Stick::Fail) continue;
                if (!TerrainAllows(*map, cx, cy, d)) continue;
                // A neighbour of the start takes the direction walked, and cells farther out
                // inherit it. On open floor from (2,2), cell (3,2) gets Right and (4,2) takes
                // Right over from it, so the search can return the first step without tracing the
                // way back.
                const Stick via = first[index(cx, cy)] == Stick::Newtral ? d : first[index(cx, cy)];
                first[index(nx, ny)] = via;
                // Tested when a cell is found and before it is checked for an enemy, so an enemy's
                // cell can be the target although the way does not lead on through it. As a
                // diagonal step counts the same as a straight one, the first hit is the nearest in
                // steps.
                if (wanted(nx, ny)) return via;
                if (through || enemyAt(nx, ny) == nullptr) open.emplace(nx, ny);
            }
        }
        return Stick::Fail;
    };
    if (!targets.empty())
        if (Stick d = search(isTarget); d != Stick::Fail) return {Plan::Kind::Step, d, "to the nearest"};
    // Standing on the goal already, the plan moves on to the later choices, as the search does not
    // test its own start.
    if (BasicObject* goal = Goal(); goal && !(goal->X == x && goal->Y == y)) {
        const int gx = goal->X, gy = goal->Y;
        if (Stick d = search([gx, gy](int cx, int cy) { return cx == gx && cy == gy; }); d != Stick::Fail)
            return {Plan::Kind::Step, d, "to the goal"};
    }
    if (_policy.Plain && Goal() == nullptr && !enemies.empty())
        if (Stick d = search([&enemyAt](int cx, int cy) { return enemyAt(cx, cy) != nullptr; });
            d != Stick::Fail)
            return {Plan::Kind::Step, d, "to the keeper"};
    if (!_policy.Attack && !enemies.empty()) {
        // Nothing else to go to: beside an enemy the waiting turns are its,
        // spent with a swing away from it.
        if (Stick d = search([&enemyAt](int cx, int cy) { return enemyAt(cx, cy) != nullptr; });
            d != Stick::Fail) {
            // The search gives only the first step, so the neighbouring cell shows whether the
            // enemy is already beside the player or still farther off.
            const auto [dx, dy] = CharacterObject::DirectionStep(d);
            if (enemyAt(x + dx, y + dy) == nullptr) return {Plan::Kind::Step, d, "to an enemy"};
            // Takes the first direction without an enemy in it and does not ask the terrain, as
            // the press is meant to turn the player and not to move it. With enemies on all eight
            // sides the loop ends and the plain wait below applies.
            for (Stick away : kDirections) {
                const auto [ax, ay] = CharacterObject::DirectionStep(away);
                if (enemyAt(x + ax, y + ay) == nullptr) return {Plan::Kind::Wait, away, "beside an enemy"};
            }
        }
    }
    (void)player;
    return {Plan::Kind::Wait, Stick::Newtral, "nothing to do"};
}

// ---- what happened -------------------------------------------------------------

void ScriptedPlayer::Log(std::string line) {
    GameEngine* engine = Engine();
    // Without an engine the turn is written as -1. A line reads like "f10 t7 close the bag".
    const int turn = engine != nullptr ? engine->TurnSystem().UseTurnCount : -1;
    _events.push_back("f" + std::to_string(_frames) + " t" + std::to_string(turn) + " " + line);
}

// Gives text such as "(4,7) life 14/30 e(5,7)6", where the last number is the life of the enemy at
// (5,7).
std::string ScriptedPlayer::Where() const {
    PlayerObject* player = Player();
    if (player == nullptr || !player->Param) return "(none)";
    std::ostringstream s;
    s << "(" << player->X << "," << player->Y << ") life " << player->Param->Life << "/" << player->Param->LifeMax;
    for (EnemyObject* e : Enemies()) s << " e(" << e->X << "," << e->Y << ")" << e->Param->Life;
    return s.str();
}

// Builds its line from game values alone, with no clock time or address in it, so equal runs give
// equal text. An asterisk after a name marks an item carried in from outside the run.
std::string ScriptedPlayer::FinalState() const {
    std::ostringstream s;
    GameEngine* engine = Engine();
    PlayerObject* player = Player();
    if (engine == nullptr) return "no run";
    s << "state " << StateName(engine->CurrentState()) << " over "
      << (engine->MainState == GameEngine::GameState::GameOver) << " death " << engine->IsDeath << " turns "
      << engine->TurnSystem().UseTurnCount;
    if (const FloorData* floor = engine->ActiveFloorData()) s << " floor " << floor->FloorNo();
    if (player != nullptr && player->Param) {
        s << " at (" << player->X << "," << player->Y << ") life " << player->Param->Life << "/"
          << player->Param->LifeMax << " bag";
        for (const auto& item : player->ItemBag().GetAllItems())
            if (item) s << " " << item->SystemName() << (item->Bring() ? "*" : "");
    }
    return s.str();
}

uint64_t ScriptedPlayer::Digest() const {
    uint64_t hash = 1469598103934665603ull;
    // The line break hashed after each event keeps the borders between lines in the digest: "ab"
    // followed by "c" is fed in differently from "a" followed by "bc".
    for (const std::string& line : _events) hash = Fnv1a(Fnv1a(hash, line), "\n");
    // Uses the state stored by PlayToLeave or PlayToResult, not the present one; before either has
    // ended it is empty and adds nothing.
    return Fnv1a(hash, _finalState);
}

}  // namespace testsupport
