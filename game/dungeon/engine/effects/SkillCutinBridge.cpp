/*
 * Shows a character image sliding across the screen for a skill, with the map camera's UI hidden
 * meanwhile. Initialize plays the sound, hides the UI, sets up the canvas and requests the image,
 * which is coloured when it arrives. Update moves the holder by elapsed time and calls SetEnd,
 * which brings the UI back and destroys the object.
 */
#include "game/dungeon/engine/effects/SkillCutinBridge.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "game/core/InitializeSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/scenario/CharacterImage.h"
#include "platform/object/Time.h"
#include "platform/render/Camera.h"

PLATFORM_REGISTER_COMPONENT(SkillCutinBridge, "SkillCutinBridge") {
    type.Field("_canvas", &SkillCutinBridge::_canvas).Field("_locate", &SkillCutinBridge::_locate);
}

void SkillCutinBridge::Instantiate(MapCamera* camera, const platform::Color& mainColor,
                                   const platform::Color& weaponColor, const platform::Color& armorColor,
                                   std::function<void(SkillCutinBridge*)> onComplete) {
    // Held as a reference, not a raw pointer, because the camera may be gone by the time the
    // template has loaded.
    platform::Ref<MapCamera> cameraRef(camera);
    CustomResourceSystem::Instantiate<SkillCutinBridge>(
        PrefabPath, [cameraRef, mainColor, weaponColor, armorColor, onComplete](SkillCutinBridge* cutin) {
            // Initialize runs before onComplete, so the caller receives a cut-in already set up. A
            // failed load still reaches onComplete, with null.
            if (cutin != nullptr) cutin->Initialize(cameraRef.get(), mainColor, weaponColor, armorColor);
            if (onComplete) onComplete(cutin);
        });
}

DiziActionImage* SkillCutinBridge::Image() const { return _image.get(); }

void SkillCutinBridge::Initialize(MapCamera* camera, const platform::Color& mainColor,
                                  const platform::Color& weaponColor, const platform::Color& armorColor) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().CutinSe);
    // Kept so that SetEnd can show again the same UI that is hidden here.
    _camera = camera;
    if (camera != nullptr)
        if (platform::GameObject* ui = camera->GetUICanvas()) ui->SetActive(false);
    if (platform::Canvas* canvas = _canvas.get()) {
        canvas->renderMode = platform::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera != nullptr ? camera->MainCamera() : nullptr;
        canvas->planeDistance = 1.0f;
        canvas->sortingLayerName = "MapMask";
        if (InitializeSystem::Tablet)
            if (auto* scaler = canvas->GetComponent<platform::CanvasScaler>()) scaler->matchWidthOrHeight = 1.0f;
    }
    platform::Ref<SkillCutinBridge> self(this);
    platform::GameObject* parent = _locate ? _locate->gameObject() : gameObject();
    DiziActionImage::Instantiate(parent, [self, mainColor, weaponColor, armorColor](CharacterImage* made) {
        auto* image = dynamic_cast<DiziActionImage*>(made);
        if (image == nullptr) return;
        // The cut-in can end before its image has loaded; the late image is then destroyed, as
        // nothing else here would own it.
        if (!self) {
            platform::Object::Destroy(image->gameObject());
            return;
        }
        self->_image = image;
        image->SetColor(mainColor);
        image->SetWeaponColor(weaponColor);
        image->SetArmorColor(armorColor);
        image->SetDark(false);
    });
}

void SkillCutinBridge::Update() {
    _time += platform::Time::DeltaTime();
    // Our own slide: in from the right, a hold, out to the left.
    if (platform::RectTransform* locate = _locate.get()) {
        const float width = locate->Width();
        float x = 0.0f;
        // With a width of 800, x starts at 800, is 400 halfway through SlideTime and reaches 0 at
        // its end, where it holds.
        if (_time < SlideTime) x = width * (1.0f - _time / SlideTime);
        // Halfway through the closing slide x is -400. The min stops a long last frame from
        // pushing it beyond one full width.
        if (_time > EndTime - SlideTime) x = -width * std::min(1.0f, (_time - (EndTime - SlideTime)) / SlideTime);
        const platform::Vector2 p = locate->AnchoredPosition();
        locate->SetAnchoredPosition({x, p.y});
    }
    if (_time >= EndTime) SetEnd();
}

void SkillCutinBridge::SetEnd() {
    // The guard makes a repeated call harmless: the UI is switched on and the object destroyed
    // just once.
    if (_end) return;
    _end = true;
    // The UI comes back only through this call, so an ending that bypassed SetEnd would leave it
    // hidden.
    if (MapCamera* camera = _camera.get())
        if (platform::GameObject* ui = camera->GetUICanvas()) ui->SetActive(true);
    platform::Object::Destroy(gameObject());
}
