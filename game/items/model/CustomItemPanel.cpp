/*
 * Builds an item icon from a UI object, a PanelImage and the image's touch object, and turns
 * touches into callbacks. Instantiate creates the object and Initialize gives it its image; before
 * that, image setters do nothing and the getters return zero or null. A tap goes to the click
 * callback. A long press must pass the two detail switches, then reaches the down callback, and
 * last opens the detail window.
 */
#include "game/items/model/CustomItemPanel.h"

#include "game/core/SequenceManager.h"
#include "game/data/EquipJsonData.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/EquipItem.h"
#include "game/items/screens/ItemDetailUIBridge.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(CustomItemPanel, "CustomItemPanel") {}

namespace {
// A detail window or share card that went with its scene cannot turn long presses back on.
const bool kViewDetailResetsWithScenes = [] {
    // Registered by the initialiser of a namespace constant, so nobody has to call it, but
    // AddSceneLoadListener must already work during static initialisation. The bool only gives the
    // initialiser something to set.
    SequenceManager::AddSceneLoadListener([] { CustomItemPanel::ViewDetail = true; });
    return true;
}();
}  // namespace

CustomItemPanel* CustomItemPanel::Instantiate(platform::GameObject* parent, platform::RectTransform* parentRect,
                                              int width, int height) {
    platform::GameObject* o = platform::UILayout::CreateUIObject("CustomItemPanel", nullptr);
    auto* panel = o->AddComponent<CustomItemPanel>();
    panel->Initialize(parent, parentRect, width, height);
    return panel;
}

void CustomItemPanel::Initialize(platform::GameObject* parent, platform::RectTransform* parentRect, int width,
                                 int height) {
    if (parent != nullptr) SetParent(parent->transform());
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform()))
        rect->SetSizeDelta(platform::Vector2{static_cast<float>(width), static_cast<float>(height)});
    // The size goes to the panel's own rectangle and to the image, and the touch object comes from
    // the image, so it can only be fetched after this line.
    _panelImage.emplace(gameObject(), parentRect, width, height);
    _touch = _panelImage->GetTouchObject();
    // The touch events hold this Ref and test it instead of capturing a bare this, so a touch that
    // arrives after the panel is gone does nothing.
    platform::Ref<CustomItemPanel> self(this);
    if (_touch)
        _touch->SetEvents(
            [self] {
                if (self) self->OnClick();
            },
            [self] {
                if (self) self->OnDown();
            });
}

// Position and scale are reset after attaching, so an icon moved between frames does not carry its
// old offset along. A caller that wants another position must set it after this call.
void CustomItemPanel::SetParent(platform::Transform* parent) {
    transform()->SetParent(parent, false);
    SetLocalPosition(platform::Vector3{0, 0, 0});
    transform()->SetLocalScale(platform::Vector3{1, 1, 1});
}

// Through the layout rectangle, so the layout keeps the position.
void CustomItemPanel::SetLocalPosition(const platform::Vector3& position) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform()))
        rect->SetLocalPosition(position);
    else
        transform()->SetLocalPosition(position);
}

platform::Vector3 CustomItemPanel::LocalPosition() {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform())) return rect->LocalPosition();
    return transform()->LocalPosition();
}

void CustomItemPanel::SetActive(bool flg) { gameObject()->SetActive(flg); }

bool CustomItemPanel::IsTouch(platform::Vector2 screenPosition) const {
    return _touch && _touch->IsTouch(screenPosition);
}

float CustomItemPanel::GetWidth() const { return _panelImage ? _panelImage->GetWidth() : 0.0f; }
float CustomItemPanel::GetHeight() const { return _panelImage ? _panelImage->GetHeight() : 0.0f; }

void CustomItemPanel::SetSprite(std::shared_ptr<SpriteResources> sprites) {
    if (_panelImage) _panelImage->SetSprite(std::move(sprites));
    // Setting a sprite also shows the panel, even when the sprite is null or there is no image
    // yet. Code that wants it hidden must call SetActive(false) afterwards.
    gameObject()->SetActive(true);
}

std::shared_ptr<SpriteResources> CustomItemPanel::GetSprite() const {
    return _panelImage ? _panelImage->GetSprite() : nullptr;
}

void CustomItemPanel::SetColor(const platform::Color& color) {
    if (_panelImage) _panelImage->SetColor(color);
}

void CustomItemPanel::SetRaycastTarget(bool flg) {
    if (_panelImage) _panelImage->SetRaycastTarget(flg);
}

void CustomItemPanel::SetLock(bool flg) {
    if (_panelImage) _panelImage->SetLock(flg);
}

// A plain icon has no action of its own; derived panels override this.
void CustomItemPanel::Use(ItemBagControl*) {}

void CustomItemPanel::OnClick() {
    // Passes the item held at the moment of the tap, which may be null, so callbacks must accept
    // null.
    if (_onClick) _onClick(ItemData);
}

void CustomItemPanel::OnDown() {
    // Either switch being off swallows the press completely, the down callback included.
    // _viewDetailOption is weaker: it only holds back the window, after the callback has run.
    if (!ViewDetail || !LocalViewDetail) return;
    if (_onDown) _onDown(ItemData);
    if (!_viewDetailOption) return;
    OpenDetail();
}

void CustomItemPanel::OpenDetail() const {
    // Stays null outside a run, without a player, or for an item that is not equipment; the window
    // then opens with no item to compare.
    std::shared_ptr<::ItemData> equipped;
    if (GameSingleton::Exists()) {
        ::GameEngine* engine = GameSingleton::Instance()->GameEngine();
        ::PlayerObject* player = engine ? engine->Player() : nullptr;
        auto* equip = dynamic_cast<const EquipItem*>(ItemData.get());
        if (player != nullptr && equip != nullptr) {
            // Weapons are compared with the worn weapon and armours with the worn armour, never
            // across kinds.
            if (equip->Type() == EquipJsonData::EquipType::Weapon) equipped = player->WeaponItem();
            if (equip->Type() == EquipJsonData::EquipType::Armor) equipped = player->ArmorItem();
        }
    }
    auto nothing = [] {};
    ItemDetailUIBridge::Instantiate(ItemData, equipped, ViewCost, nothing, nothing, nullptr);
}
