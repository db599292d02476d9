/*
 * Small scene components that either build their objects in Start or Awake, or push colours onto
 * objects from Update. Models and screens are created through callbacks, so a component holds
 * nothing until its callback has run, and its getter returns null until then. The callbacks
 * capture a Ref to the component instead of a bare pointer, because the scene may be closed before
 * they run. Most components stand alone and share no state with the others.
 */
#include "game/devtools/look/LookScenes.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/data/ColorCalc.h"
#include "game/data/ColorRGB.h"
#include "game/data/Gaussian.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/map/FloorModelBridge.h"
#include "game/dungeon/map/SkyModelBridge.h"
#include "game/dungeon/map/WallModelBridge.h"
#include "game/scenario/CharacterImage.h"
#include "platform/input/Input.h"
#include "platform/object/Random.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BackgroundTestMain, "BackgroundTestMain") {
    type.Field("_character", &BackgroundTestMain::_character);
}
PLATFORM_REGISTER_COMPONENT(GraphicTestMain, "GraphicTestMain") {}
PLATFORM_REGISTER_COMPONENT(CharaModelTest, "CharaModelTest") { type.Field("_model", &CharaModelTest::_model); }
PLATFORM_REGISTER_COMPONENT(CharaViewMain, "CharaViewMain") { type.Field("_diziImage", &CharaViewMain::_diziImage); }
PLATFORM_REGISTER_COMPONENT(ModelTestMain, "ModelTestMain") {
    type.Field("_charaColor", &ModelTestMain::_charaColor)
        .Field("_floorColor", &ModelTestMain::_floorColor)
        .Field("_skyColor", &ModelTestMain::_skyColor)
        .Field("_skyColorOffset", &ModelTestMain::_skyColorOffset)
        .Field("_character", &ModelTestMain::_character)
        .Field("_floor", &ModelTestMain::_floor)
        .Field("_sky", &ModelTestMain::_sky);
}
PLATFORM_REGISTER_COMPONENT(DamageEffectTest, "DamageEffectTest") {}
PLATFORM_REGISTER_COMPONENT(DamageEffectTestMain, "DamageEffectTestMain") {}
PLATFORM_REGISTER_COMPONENT(RandomizeColor, "RandomizeColor") {
    type.Field("_src", &RandomizeColor::_src).Field("_snap", &RandomizeColor::_snap).Field("_random", &RandomizeColor::_random);
}
PLATFORM_REGISTER_COMPONENT(ResultAnimationTestMain, "ResultAnimationTestMain") {}
PLATFORM_REGISTER_COMPONENT(ResourceMain, "ResourceMain") {}

void BackgroundTestMain::Start() {
    if (CharacterModelBridge* character = _character.get()) character->SetWeapon(platform::Color(0, 1, 0.3f, 1));
    using Pattern = DungeonJsonData::MapPattern;
    platform::Ref<BackgroundTestMain> self(this);
    // Both bounds are inclusive, so -5 to 4 gives 10 tiles a side and 100 floor models in all.
    for (int x = FloorMin; x <= FloorMax; ++x)
        for (int z = FloorMin; z <= FloorMax; ++z)
            FloorModelBridge::Instantiate(Pattern::Ptn1, x, z, [self](FloorModelBridge* floor) {
                if (floor == nullptr) return;
                // The tint is drawn inside the callback, so which tile gets which colour depends
                // on the order in which the models arrive.
                floor->SetColor(platform::Random::Range(0, 2) == 0 ? platform::Color(1, 0.2f, 0, 1)
                                                                   : platform::Color(0.2f, 1, 0, 1));
                // The floor is tinted even if this scene object is gone; it is just not recorded
                // for stepping.
                if (self) self->_floors.emplace_back(floor);
            });
    for (int x = WallMin; x <= WallMax; ++x)
        for (int z = WallMin; z <= WallMax; ++z) {
            // The wall loop covers the whole square from -7 to 6 and skips the floor block inside
            // it: 14 * 14 - 10 * 10 = 96 walls, a ring two cells thick.
            const bool inFloor = x >= FloorMin && x <= FloorMax && z >= FloorMin && z <= FloorMax;
            if (inFloor) continue;
            WallModelBridge::Instantiate(Pattern::Ptn1, x, z);
            // Counts the walls asked for, not the models that have arrived, so WallCount is final
            // when Start returns while FloorCount can still grow.
            ++_walls;
        }
}

void BackgroundTestMain::Update() {
    // A floor model may be destroyed while its entry stays in the list, so each Ref is tested
    // before the step.
    for (auto& floor : _floors)
        if (floor) floor->Execute();
}

CharacterModelBridge* GraphicTestMain::Model() const { return _model.get(); }

void GraphicTestMain::Start() {
    platform::Ref<GraphicTestMain> self(this);
    CharacterModelBridge::Instantiate([self](CharacterModelBridge* model) {
        if (!self || model == nullptr) return;
        self->_model = model;
        model->SetWeapon(platform::Color(1, 0.5f, 0.5f, 1));
        model->SetColor(platform::Color(0.75f, 0.25f, 0.25f, 1));
    });
}

void CharaModelTest::Start() {
    if (CharacterModelBridge* model = _model.get()) model->SetColor(platform::Color(1, 1, 1, 1));
}

void CharaViewMain::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    // The flag flips even when no image is set, so Dark follows the number of presses: true after
    // the first, false after the second.
    _dark = !_dark;
    if (CharacterImage* image = _diziImage.get()) {
        image->SetColor(platform::Color(1, 0, 0, 1));
        image->SetDark(_dark);
    }
}

// The colours are read again on each frame, so a change to a field shows without a restart. Any of
// the three models may be left unset.
void ModelTestMain::Update() {
    if (CharacterModelBridge* character = _character.get()) character->SetColor(_charaColor);
    if (FloorModelBridge* floor = _floor.get()) {
        floor->SetColor(_floorColor);
        // A floor model shows its tint only as it is stepped.
        floor->Execute();
    }
    if (SkyModelBridge* sky = _sky.get()) {
        sky->SetColor(_skyColor);
        sky->SetColorOffset(_skyColorOffset);
    }
}

// Counts decimal digits by dividing by ten until one digit is left: 132 becomes 13, then 1, which
// makes 3. Zero and negative numbers never enter the loop and give 1.
int DamageEffectTest::Digit(int number) {
    int digits = 1;
    for (int rest = number; rest >= 10; rest /= 10) ++digits;
    return digits;
}

void DamageEffectTest::Awake() {
    for (int number : {1, 2, 5, 5}) {
        platform::GameObject* object = platform::UILayout::CreateUIObject("number", gameObject());
        auto* image = object->AddComponent<platform::Image>();
        // The image is recorded before its sprite is loaded, so the list keeps the order 1, 2, 5,
        // 5 whichever sprite arrives first. It also holds all four images when there is no
        // resource system.
        _numbers.emplace_back(image);
        platform::Ref<platform::Image> target(image);
        if (CustomResourceSystem* loader = CustomResourceSystem::Instance())
            loader->Load<platform::Sprite>("Sprite/DamageNo/W" + std::to_string(number),
                                           [target](std::shared_ptr<platform::Sprite> sprite) {
                                               // The image can be destroyed while its sprite loads,
                                               // and a failed load hands over null; in both cases
                                               // nothing is changed.
                                               if (!target || !sprite) return;
                                               target->sprite = sprite;
                                               // The native size is taken from the sprite, so the
                                               // sprite has to be assigned first.
                                               target->SetNativeSize();
                                           });
    }
}

void DamageEffectTestMain::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    using Type = DamageEffectUIBridge::ColorType;
    // One press spawns nine effects at once, one for each listed colour type and all showing 132,
    // so the colours can be compared side by side.
    for (Type type : {Type::K, Type::R, Type::G, Type::B, Type::RG, Type::GB, Type::RB, Type::W, Type::H})
        DamageEffectUIBridge::Instantiate(type, Value, nullptr);
}

void RandomizeColor::Start() {
    // Warms the normal draws up; the numbers are not used.
    for (int i = 0; i < 1000000; ++i) Gaussian::Calc(0.0f, 3.0f);
}

void RandomizeColor::Update() {
    // The HSV fields are results, overwritten on each frame from _r, _g and _b; setting them by
    // hand has no lasting effect. Pure red (1, 0, 0) gives hue 0 with saturation and value 1.
    platform::Color::RGBToHSV(platform::Color(_r, _g, _b, 1), _h, _s, _v);
    // The source image shows the colour after its trip through HSV and back, so an error in either
    // conversion would be visible here.
    if (_src) _src->color = platform::Color::HSVToRGB(_h, _s, _v);
    if (_snap) _snap->color = platform::Color(_fruitR, _fruitG, _fruitB, 1);
}

// Starts from the source colour only; the _fruit values play no part. The result goes to the image
// alone and is not kept in the _result fields.
void RandomizeColor::CalcRandomColor() {
    ColorRGB seed;
    seed.ImportColor(platform::Color(_r, _g, _b, 1));
    if (_random) _random->color = ColorCalc::RandomColor(seed).ConvertColor();
}

// Runs the snap formula with the source colour first and the _fruit colour as the sample. The
// result is kept in the _result fields and shown on the same image CalcRandomColor uses, so that
// image shows whichever ran last.
void RandomizeColor::SnapColor() {
    ColorRGB src, sample;
    src.ImportColor(platform::Color(_r, _g, _b, 1));
    sample.ImportColor(platform::Color(_fruitR, _fruitG, _fruitB, 1));
    const platform::Color result = ColorCalc::SnapColor(src, sample).ConvertColor();
    _resultR = result.r;
    _resultG = result.g;
    _resultB = result.b;
    if (_random) _random->color = result;
}

void RandomizeColor::OnGui() {
    // The scale object has to stay alive while the buttons are drawn, so it is a named local and
    // not a temporary.
    platform::GuiScale doubled(2.0f);
    if (platform::Gui::Button("CalcRandomColor", 200, 40)) CalcRandomColor();
    if (platform::Gui::Button("SnapColor", 200, 40)) SnapColor();
}

ResultUIBridge* ResultAnimationTestMain::Screen() const { return _screen.get(); }

void ResultAnimationTestMain::Start() {
    platform::Ref<ResultAnimationTestMain> self(this);
    // A null screen is stored as it comes, so Screen returns null both before the callback and
    // after a failed creation.
    ResultUIBridge::Instantiate([self](ResultUIBridge* screen) {
        if (self) self->_screen = screen;
    });
}

PlayerObject* ResourceMain::Player() const { return _player.get(); }

void ResourceMain::Start() {
    platform::Ref<ResourceMain> self(this);
    PlayerObject::Instantiate(nullptr, [self](PlayerObject* player) {
        if (self) self->_player = player;
    });
}
