/*
 * Runs the result panel that slides in over the dungeon. Awake finds the controls by layout path,
 * gathers the moving ones under one new object, fills the first tab and starts loading the item
 * page. Update then advances two curves, and ApplyCurves copies them to the background's alpha and
 * the panel's height. Execute writes the texts of the run from the last score upload and connects
 * the confirm button. ShowTab rebuilds the item cells from the network system's stock backup on
 * each change of tab.
 */
#include "game/dungeon/engine/hud/ResultUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/DungeonDatabase.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/TextFormat.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/scenario/CharacterImage.h"
#include "game/screens/ShareSystem.h"
#include "platform/device/Screen.h"
#include "platform/object/Time.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/RichText.h"

PLATFORM_REGISTER_COMPONENT(ResultUIBridge, "ResultUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

using platform::UILayout;
const std::string kRoot = "SafeArea/ResultUI/";

void Style(platform::Text* text, bool bold) { MultiText::Add(text, bold); }

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

// An item whose type matches none of the three tabs is shown on no tab.
bool OfTab(const ItemData& item, ResultUIBridge::Tab tab) {
    switch (tab) {
        case ResultUIBridge::Tab::Equip: return item.GetItemType() == ItemData::ItemType::Equip;
        case ResultUIBridge::Tab::Skill: return item.GetItemType() == ItemData::ItemType::Skill;
        case ResultUIBridge::Tab::Item: return item.GetItemType() == ItemData::ItemType::Use;
    }
    return false;
}

// A negative number stands for no record and gives "-", while 0 gives "0".
std::string RecordText(int no) { return no < 0 ? std::string("-") : std::to_string(no); }

}  // namespace

// Without a resource system the callback still runs, with null, so a caller waiting for it is not
// left hanging.
void ResultUIBridge::Instantiate(std::function<void(ResultUIBridge*)> onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<ResultUIBridge>(PrefabPath, std::move(onComplete));
}

void ResultUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    _backBG = UILayout::Find<platform::Image>(ui, kRoot + "Black50BG");
    if (_backBG) _backBG->gameObject()->AddComponent<FullScreenToleSize>();
    // This new object carries all that slides. The dark background is not moved under it, so it
    // fades in place while the panel drops.
    if (platform::GameObject* panel = UILayout::FindObject(ui, "SafeArea/ResultUI")) {
        platform::GameObject* locate = UILayout::CreateUIObject("Locate", panel);
        _locate = dynamic_cast<platform::RectTransform*>(locate->transform());
        _locate->SetLocalPosition({0.0f, 0.0f, 0.0f});
        _locate->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    platform::GameObject* locate = _locate ? _locate->gameObject() : nullptr;
    // Everything is looked up by its layout path first; the moves under the
    // sliding panel come after, since they change those paths.
    std::vector<platform::GameObject*> toMove;
    // Only collects the object; the change of parent happens near the end of Awake. A path that is
    // not in the layout is skipped.
    const auto moveUnder = [&](const std::string& path) {
        if (platform::GameObject* o = UILayout::FindObject(ui, kRoot + path)) toMove.push_back(o);
    };
    moveUnder("BG");
    if (auto* title = UILayout::Find<platform::Text>(ui, kRoot + "TitleText")) {
        Style(title, true);
        title->SetText(MessageTextSystem::UI_Result_Text());
    }
    moveUnder("TitleText");
    _dungeonName = UILayout::Find<platform::Text>(ui, kRoot + "Result/Txt/1Text");
    Style(_dungeonName.get(), false);
    _message = UILayout::Find<platform::Text>(ui, kRoot + "Result/Txt/2Text");
    Style(_message.get(), false);
    _charaWdgt = UILayout::FindRect(ui, kRoot + "CharaWdgt");
    // The mask cuts the character image to this area without drawing a graphic of its own.
    if (_charaWdgt) _charaWdgt->gameObject()->AddComponent<platform::Mask>()->showMaskGraphic = false;
    moveUnder("CharaWdgt");
    moveUnder("Result");
    moveUnder("GetItem");
    moveUnder("ItemPop");
    _nowRecord = UILayout::FindRect(ui, kRoot + "Result/Record");
    _newRecord = UILayout::FindRect(ui, kRoot + "Result/NewRecord");
    for (const char* title : {"Result/Record/TitleText", "Result/BestRecord/TitleText", "Result/NewRecord/TitleText"})
        Style(UILayout::Find<platform::Text>(ui, kRoot + title), true);
    _bestScore = UILayout::Find<platform::Text>(ui, kRoot + "Result/BestRecord/CountText");
    _newScore = UILayout::Find<platform::Text>(ui, kRoot + "Result/NewRecord/CountText");
    _nowScore = UILayout::Find<platform::Text>(ui, kRoot + "Result/Record/CountText");
    for (platform::Text* t : {_bestScore.get(), _newScore.get(), _nowScore.get()}) Style(t, true);
    _decideBtn = UILayout::Find<platform::Button>(ui, kRoot + "TrueButton");
    Style(UILayout::Find<platform::Text>(ui, kRoot + "TrueButton/Text"), true);
    moveUnder("TrueButton");
    _twitterMiniBtn = UILayout::Find<platform::Button>(ui, kRoot + "TwitterMiniButton");
    moveUnder("TwitterMiniButton");
    _itemBagBtn = UILayout::Find<platform::Button>(ui, kRoot + "ItemBagButton");
    if (auto* text = UILayout::Find<platform::Text>(ui, kRoot + "ItemBagButton/Text")) {
        Style(text, true);
        text->SetText(MessageTextSystem::UI_ItemSort_Bag());
    }
    moveUnder("ItemBagButton");

    // The layout counts its frames from 1, so index 0 holds ItemFrame1 and index 7 holds
    // ItemFrame8. The list has to be filled before the first ShowTab call below, which places
    // items through it.
    _itemFrames.assign(FrameCount, nullptr);
    for (int i = 0; i < FrameCount; ++i)
        _itemFrames[static_cast<size_t>(i)] =
            ItemFrameComponent::Create(ui, kRoot + "ItemPop/ItemFrame" + std::to_string(i + 1));
    platform::Ref<ResultUIBridge> self(this);
    // Both arrays follow the order of the Tab enum, because the loop index is cast to a Tab. A new
    // or moved tab has to change in all three places, and in the loop's count.
    const char* tabs[] = {"EquipTab", "SkillTab", "ItemTab"};
    const std::string labels[] = {MessageTextSystem::UI_Equip(), MessageTextSystem::UI_Skill_Short(),
                                  MessageTextSystem::UI_Item()};
    for (int t = 0; t < 3; ++t) {
        _tabButtons[t] = UILayout::Find<platform::Button>(ui, kRoot + "ItemPop/Tab/" + tabs[t]);
        if (!_tabButtons[t]) continue;
        if (auto* text = UILayout::Find<platform::Text>(_tabButtons[t]->gameObject(), "Text")) {
            Style(text, true);
            text->SetText(labels[t]);
        }
        const Tab tab = static_cast<Tab>(t);
        // The listener holds a Ref, not a bare pointer, so a click after the screen is gone does
        // nothing.
        _tabButtons[t]->onClick.AddListener([self, tab] {
            if (self) self->ShowTab(tab);
        });
    }
    // The screen opens on the equipment tab, quietly.
    ShowTab(Tab::Equip, false);
    if (_twitterMiniBtn)
        _twitterMiniBtn->onClick.AddListener([] {
            PlayButton();
            if (ShareSystem* share = ShareSystem::Instance()) share->Tweet();
        });

    // Until the item page has loaded, a press does nothing and makes no sound.
    if (_itemBagBtn)
        _itemBagBtn->onClick.AddListener([self] {
            if (!self || !self->_itemBring) return;
            PlayButton();
            self->_itemBring->gameObject()->SetActive(true);
        });

    // The true argument keeps each part where it stands in the world. That is why this runs while
    // the new parent is still at zero: were it raised first, the parts would stay in place now and
    // end up too low once it came down.
    for (platform::GameObject* o : toMove)
        if (locate != nullptr) o->SetParent(locate, true);

    // The alpha goes from 0 to 1 between keys 0.0 and 0.3. The panel starts 1.3 screen heights up
    // and reaches its place at key 0.5; on a screen 1920 high it starts at 2496.
    _alphaCurve.Power = 2.0f;
    _alphaCurve.AddKey({FunctionCurve::InterpolateMode::Accel, 0.0f, 0.0f});
    _alphaCurve.AddKey({FunctionCurve::InterpolateMode::Linear, 0.3f, 1.0f});
    _moveCurve.Power = 4.0f;
    _moveCurve.AddKey({FunctionCurve::InterpolateMode::Decel, 0.0f, 1.3f * static_cast<float>(platform::Screen::Height())});
    _moveCurve.AddKey({FunctionCurve::InterpolateMode::Linear, 0.5f, 0.0f});
    // Applied once here so that the panel already stands at its starting height and the background
    // is clear before the first Update.
    ApplyCurves();
    LoadItemBring();
}

ItemBringBridge* ResultUIBridge::ItemBring() const { return _itemBring.get(); }

// Loads the item page in the background of the opening. Until the callback has run, _itemBring is
// empty, and the bag button's listener checks for that.
void ResultUIBridge::LoadItemBring() {
    platform::Ref<ResultUIBridge> self(this);
    // Over the panel but not sliding with it; it goes with the screen.
    platform::GameObject* parent = UILayout::FindObject(UI(), "SafeArea/ResultUI");
    ItemBringBridge::Instantiate(
        [self](ItemBringBridge* page) {
            if (page == nullptr) return;
            if (!self) {
                // The screen went while the page loaded: nothing would ever show or free it.
                platform::Object::Destroy(page->gameObject());
                return;
            }
            // Hidden at once, since only the bag button is to show it.
            page->gameObject()->SetActive(false);
            platform::Ref<ItemBringBridge> ref(page);
            // Closing hides the page instead of destroying it, so the bag button can open the same
            // page again.
            page->Initialize([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
            self->_itemBring = page;
            self->StartCoroutine(self->InitItemBring());
        },
        parent);
}

platform::Routine ResultUIBridge::InitItemBring() {
    // Init watches its own page; the screen's runner only carries it.
    if (ItemBringBridge* page = _itemBring.get()) co_yield page->Init();
}

// Only the height is replaced; x and z keep what the object already has.
void ResultUIBridge::ApplyCurves() {
    if (_backBG) _backBG->color.a = _alphaCurve.GetValue();
    if (platform::RectTransform* locate = _locate.get()) {
        const platform::Vector3 p = locate->LocalPosition();
        locate->SetLocalPosition({p.x, _moveCurve.GetValue(), p.z});
    }
}

void ResultUIBridge::Update() {
    _alphaCurve.Execute(1.0f);
    _moveCurve.Execute(1.0f);
    ApplyCurves();
}

// All the work is done in the first step, before the only yield. The result is held by reference,
// so the caller has to keep it alive until that step has run. The character image and the confirm
// button are set up even when there is no score; the texts then stay as they were.
platform::Routine ResultUIBridge::Execute(bool clear, const RequestUploadDungeonScore& result,
                                          std::function<void()> onFinish) {
    NetworkSystem* network = NetworkSystem::Instance();
    const ResponseUploadDungeonScore* score = network != nullptr ? network->DungeonScore.get() : nullptr;
    if (score != nullptr) {
        // The player's name goes into a sentence that may be read as rich text, so its tags are
        // escaped first.
        const std::string name = platform::RichText::Escape(network->Name());
        std::string dungeon;
        if (MasterData* master = MasterData::Instance())
            if (auto record = master->DungeonDatabase().FindId(score->DungeonId))
                if (const auto& text = record->GetName(MessageTextSystem::Language())) dungeon = *text;
        if (_dungeonName) _dungeonName->SetText(TextFormat::Format(MessageTextSystem::UI_Result_Msg1(), {dungeon, name}));
        if (_message)
            _message->SetText(TextFormat::Format(
                clear ? MessageTextSystem::UI_Result_Msg2() : MessageTextSystem::UI_Result_Msg3(), {name}));
        // Exactly one of the two boxes is shown: the new record or the plain record of this run.
        // Only the visible one gets its number below.
        if (_newRecord) _newRecord->gameObject()->SetActive(score->NewRecord);
        if (_nowRecord) _nowRecord->gameObject()->SetActive(!score->NewRecord);
        if (score->NewRecord) {
            if (_newScore) _newScore->SetText(std::to_string(score->RecordNo));
        } else if (_nowScore) {
            _nowScore->SetText(RecordText(score->RecordNo));
        }
        // This is the earlier record even when the run has just beaten it, so the new number does
        // not appear here. With no earlier record it shows a dash.
        if (_bestScore) _bestScore->SetText(RecordText(score->PreRecordNo));
    }
    // Worked out here and captured by value, because the image may arrive when the result is no
    // longer there to read.
    const platform::Color colour =
        ColorRGB{static_cast<float>(result.R), static_cast<float>(result.G), static_cast<float>(result.B)}.ConvertColor();
    if (_charaWdgt)
        DiziImage::Instantiate(_charaWdgt->gameObject(), [colour](CharacterImage* image) {
            // If the image fails to load, its area stays empty and the rest of the screen works as
            // usual.
            if (image == nullptr) return;
            image->SetDark(false);
            image->SetColor(colour);
            image->SetScale({1.4f, 1.4f});
            image->SetPosition({0.0f, -570.0f});
        });
    if (_decideBtn)
        _decideBtn->onClick.AddListener([onFinish = std::move(onFinish)] {
            PlayButton();
            if (onFinish) onFinish();
        });
    co_yield nullptr;
}

// Destroys the item panels but keeps the frames, which are reused for the next tab and so must
// lose their marks. A panel that is already gone is skipped.
void ResultUIBridge::ClearCells() {
    for (auto& panel : _panels)
        if (panel) platform::Object::Destroy(panel->gameObject());
    _panels.clear();
    for (ItemFrameComponent* frame : _itemFrames) {
        if (frame == nullptr) continue;
        frame->SetSelect(false);
        frame->SetStrong(0);
        frame->SetEquip(false);
        // An empty cell stays dark; only what the run carried in shows white.
        frame->SetBring(false);
    }
}

// The old cells are cleared before the stock is read, so without a network system the tab is still
// switched and coloured, but stays empty.
void ResultUIBridge::ShowTab(Tab tab, bool sound) {
    if (sound) PlayButton();
    _tab = tab;
    ClearCells();
    for (int t = 0; t < 3; ++t)
        if (auto* image = _tabButtons[t] ? _tabButtons[t]->GetComponent<platform::Image>() : nullptr)
            image->color = t == static_cast<int>(tab) ? platform::Color{0.62f, 0.5f, 0.92f, 1}
                                                      : platform::Color{0.3f, 0.26f, 0.4f, 1};
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) return;
    // Advances only for items of this tab, so they fill the cells without gaps. If the stock holds
    // equipment, a usable item and equipment, the equipment tab uses cells 0 and 1. Items beyond
    // the last frame are not shown.
    size_t cell = 0;
    for (const auto& record : network->ItemStockBackup()) {
        if (cell >= _itemFrames.size()) break;
        // Records marked as deleted remain in the backup list and have to be passed over here.
        if (!record || record->Delete) continue;
        auto converted =
            ItemUtil::ConvertItemData(record->ItemId, record->MultiId, record->Strong, record->R, record->G, record->B);
        if (!converted || !converted->ItemData || !OfTab(*converted->ItemData, tab)) continue;
        ItemFrameComponent* frame = _itemFrames[cell++];
        if (frame == nullptr) continue;
        std::shared_ptr<ItemData> item = converted->ItemData;
        CustomItemPanel* panel = CustomItemPanel::Instantiate(frame->GetLocate() ? frame->GetLocate()->gameObject() : nullptr,
                                                              frame->GetLocate(), ItemPanel::PanelSize, ItemPanel::PanelSize);
        panel->ItemData = item;
        panel->ItemFrame = frame;
        _panels.emplace_back(panel);
        // The item tab shows no strength; its frames keep the 0 set by ClearCells.
        if (tab != Tab::Item) frame->SetStrong(item->Strong());
        frame->SetBring(record->Bring);
        platform::Ref<CustomItemPanel> ref(panel);
        if (ResourceSystem* resources = ResourceSystem::Get())
            resources->LoadSpriteResources(item->ItemPath(), [ref, item](std::shared_ptr<SpriteResources> sprites) {
                // The sprites may arrive after another tab was opened and this panel destroyed.
                // The item itself is held by the callback, so its colour can still be read.
                if (!ref) return;
                ref->SetSprite(std::move(sprites));
                ref->SetColor(item->Color());
            });
    }
}

// Panels are added in cell order, so the result has that order too. Panels that no longer exist
// are left out.
std::vector<std::shared_ptr<ItemData>> ResultUIBridge::ShownItems() const {
    std::vector<std::shared_ptr<ItemData>> out;
    for (const auto& p : _panels)
        if (p) out.push_back(p->ItemData);
    return out;
}
