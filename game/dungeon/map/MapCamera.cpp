/*
 * Moves the dungeon camera and what travels with it: the sky dome, the front snow and the popup
 * canvas. Instantiate runs Initialize before handing the camera out; Setup then takes the target
 * and requests the sky and snow, which attach themselves in callbacks. Each Execute places the
 * sky, eases the look point, shifts the snow, works out the drag tilt and finally sets the
 * camera's own transform from those results. The drag state is static, so input code can call
 * SetDragY without a camera at hand.
 */
#include "game/dungeon/map/MapCamera.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/run/RenderPipeline.h"
#include "game/dungeon/map/SkyModelBridge.h"
#include "game/dungeon/map/SnowParticle.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/render/LayerMask.h"
#include "platform/ui/RectTransform.h"


using platform::Vector3;

void MapCamera::Instantiate(std::function<void(MapCamera*)> onComplete) {
    CustomResourceSystem::Instantiate<MapCamera>("Prefab/Camera", [onComplete = std::move(onComplete)](MapCamera* camera) {
        if (camera != nullptr) camera->Initialize();
        if (onComplete) onComplete(camera);
    });
}

void MapCamera::Initialize() {
    _renderPipeline = GetComponent<RenderPipeline>();

    _mainCamera = GetComponent<platform::Camera>();
    platform::GameObject* sub = platform::GameObject::Create("__sub camera", gameObject());
    auto* subCamera = sub->AddComponent<platform::Camera>();
    // The copy has to come first, because the lines below replace some of the values it brings
    // over.
    if (_mainCamera) subCamera->CopyFrom(*_mainCamera);
    subCamera->cullingMask = platform::LayerMask::GetMask("SkyDome");
    subCamera->clearFlags = platform::Camera::ClearFlags::Nothing;
    subCamera->backgroundColor = platform::Color(0, 0, 0, 0);
    subCamera->useOcclusionCulling = false;
    subCamera->depth = 0;
    _subCamera = subCamera;

    platform::GameObject* skyParent = platform::GameObject::Create("__parent sky model");
    skyParent->transform()->SetPosition(Vector3(0, 0, 0));
    skyParent->transform()->SetRotation(platform::Quaternion());
    _parentSkyModel = skyParent;

    _skyRadius = platform::CosmeticRandom::Range(0.0f, 3.14f);

    _curveCameraDrag.Clear();
    _curveCameraDrag.Power = 2.0f;
    // The first 20 units of drag leave the rate at 0, so a small movement does not tilt the view;
    // it reaches 1 at 150.
    _curveCameraDrag.AddKey({FunctionCurve::InterpolateMode::Linear, 0.0f, 0.0f});
    _curveCameraDrag.AddKey({FunctionCurve::InterpolateMode::Linear, 20.0f, 0.0f});
    _curveCameraDrag.AddKey({FunctionCurve::InterpolateMode::Linear, 150.0f, 1.0f});

    // QuarterView is read only here, so changing it later does not move a camera that is already
    // initialised.
    _tgtOfs = QuarterView ? -3.1f : -3.3f;
    _posOfsY = QuarterView ? 8.5f : 9.0f;
    _posOfsZ = QuarterView ? -10.0f : -11.0f;
    _sideOfs = QuarterView ? 2.5f : 0.0f;
    _sideOfsTgt = QuarterView ? 0.8f : 0.0f;
}

void MapCamera::Setup(platform::Transform* target, DungeonJsonData::MapPattern pattern) {
    _target = target;
    const Vector3 p = target != nullptr ? target->Position() : Vector3();
    _preTargetPosition = p;
    _preCameraTargetPosition = p;
    if (_parentSkyModel) _parentSkyModel->transform()->SetPosition(p);

    // The look point starts at the camera's own place and not at the target, so the first Execute
    // calls ease it in. A height of 9 becomes 5.4 after one call and 3.24 after two.
    _preTargetPosition = p + Vector3(0, _posOfsY, _posOfsZ);
    transform()->SetPosition(_preTargetPosition);
    transform()->LookAt(Vector3(p.x, p.y, p.z + _tgtOfs));

    // Removes the sky of an earlier Setup. With the reference cleared, Execute skips the sky until
    // the new one arrives.
    if (SkyModelBridge* old = _skyModel.get()) platform::Object::Destroy(old->gameObject());
    _skyModel.Reset();
    // The callbacks hold this reference instead of a bare pointer because the camera may be gone
    // when they run. They then destroy the object they were given, which would otherwise stay in
    // the scene without a parent.
    platform::Ref<MapCamera> self(this);
    SkyModelBridge::Instantiate(pattern, [self](SkyModelBridge* sky) {
        if (sky == nullptr) return;
        if (!self || !self->_parentSkyModel) {
            platform::Object::Destroy(sky->gameObject());
            return;
        }
        self->_skyModel = sky;
        sky->gameObject()->SetParent(self->_parentSkyModel.get(), false);
        sky->transform()->SetLocalPosition(Vector3(0, 0, 0));
        sky->transform()->SetLocalRotation(platform::Quaternion());
        self->_parentSkyModel->transform()->SetLocalScale(Vector3(3, 3, 3));
    });

    if (SnowParticle* old = _frontParticle.get()) platform::Object::Destroy(old->gameObject());
    _frontParticle.Reset();
    const bool deepSnow = pattern == DungeonJsonData::MapPattern::Ptn3;
    // The share of its gap to the look point that the snow's trailing point closes per Execute, so
    // the snow of Ptn3 trails longer.
    _snowSpring = deepSnow ? 0.002f : 0.01f;
    SnowParticle::Instantiate(deepSnow ? "Snow2" : "Snow", [self](SnowParticle* snow) {
        if (snow == nullptr) return;
        if (!self || !self->_snowLocate) {
            platform::Object::Destroy(snow->gameObject());
            return;
        }
        snow->gameObject()->SetParent(self->_snowLocate->gameObject(), false);
        snow->transform()->SetLocalPosition(Vector3(0, 0, 0));
        snow->transform()->SetLocalRotation(platform::Quaternion());
        self->_frontParticle = snow;
    });
    if (_snowLocate) _snowLocatePosition = _snowLocate->LocalPosition();
}

void MapCamera::OnDestroy() {
    if (platform::GameObject* sky = _parentSkyModel.get()) platform::Object::Destroy(sky);
}

void MapCamera::SetDragY(float y) {
    // A downward drag still counts as a drag but is held at distance 0: -30 gives _dragMode true
    // and _dragY 0.
    _dragMode = y != 0.0f;
    _dragY = y < 0.0f ? 0.0f : y;
}

void MapCamera::Execute() {
    // Without a target the last look point stands in, so the view keeps its x and z.
    const Vector3 t = _target ? _target->Position() : _preTargetPosition;
    if (_skyModel && _parentSkyModel) {
        // The sky covers 0.7 of the target's path (x 10 gives 7), so it seems to shift less than
        // the floor does.
        _parentSkyModel->transform()->SetPosition(Vector3(0.7f * t.x, 0, 0.7f * t.z));
        _parentSkyModel->transform()->SetRotation(platform::Quaternion::AngleAxis(25.0f, Vector3(1, 0, 0)));
        _skyRadius += platform::Time::DeltaTime();
        _skyModel->transform()->SetLocalRotation(platform::Quaternion::AngleAxis(_skyRadius, Vector3(0, 1, 0)));
    }

    // Closes 40 percent of the gap per call: from 0 towards 10 it goes 4, 6.4, 7.84. The target's
    // height is ignored, so the look point settles at y 0.
    const Vector3 look = _preTargetPosition + (Vector3(t.x, 0, t.z) - _preTargetPosition) * 0.4f;
    _preTargetPosition = look;

    // This second point follows the first far more slowly, and the gap between them is what moves
    // the snow.
    const Vector3 lag = _preCameraTargetPosition + (look - _preCameraTargetPosition) * _snowSpring;
    _preCameraTargetPosition = lag;
    if (platform::Transform* snow = _snowLocate.get()) {
        // Back to the stored position first, or the shift below would add up from call to call.
        // With look x at 10 and lag x at 9, the snow moves by -1, against the camera's motion.
        snow->SetLocalPosition(_snowLocatePosition);
        snow->SetPosition(snow->Position() - (look - lag));
    }

    // After release the drag runs back from the curve's last frame at 1200 units a second: from
    // 150, a call of 1/60 second gives 130.
    if (!_dragMode) _dragY = _curveCameraDrag.Frame - 1200.0f * platform::Time::DeltaTime();
    _curveCameraDrag.SetFrame(_dragY);
    DragRate = _curveCameraDrag.GetValue();

    // DragRate blends the low view into the high one. With the header's defaults, a rate of 0.5
    // gives a height offset of 10.9 and a z offset of -7.75.
    transform()->SetPosition(Vector3(look.x + _sideOfs, look.y + _posOfsY + (_posOfsYHigh - _posOfsY) * DragRate,
                                     look.z + _posOfsZ + (_posOfsZHigh - _posOfsZ) * DragRate));
    // Aimed after the move, since the direction depends on where the camera now stands.
    transform()->LookAt(Vector3(look.x + _sideOfsTgt, look.y, look.z + _tgtOfs + (_tgtOfsHigh - _tgtOfs) * DragRate));
}

void MapCamera::ResetSnowPosition() {
    // Brings only the snow's trailing point to the target; the look point still eases there by
    // itself.
    if (_target) _preCameraTargetPosition = _target->Position();
}

// The settings are not kept here, so a sky or snow that loads afterwards gets its colours from the
// next call.
void MapCamera::SetGraphicSetting(const GraphicSetting& g) {
    if (SkyModelBridge* sky = _skyModel.get()) {
        sky->SetColor(g.SkyDomeColor);
        sky->SetColorOffset(g.SkyDomeOffsetColor);
    }
    if (platform::Transform* snow = _snowLocate.get(); snow != nullptr && snow->gameObject()->ActiveSelf() != g.FrontSnowEnable)
        snow->gameObject()->SetActive(g.FrontSnowEnable);
    if (RenderPipeline* pipeline = _renderPipeline.get()) pipeline->SetGraphicSetting(g);
    for (const auto* particle : {&_frontParticle, &_backParticle, &_backPlantParticle, &_frontPlantParticle,
                                 &_backFlowerParticle, &_frontFlowerParticle})
        if (SnowParticle* p = particle->get()) SetParticle(g, p);
}

void MapCamera::SetParticle(const GraphicSetting& g, SnowParticle* particle) {
    particle->SetColor(g.SnowMinColor, g.SnowMaxColor);
}

void MapCamera::SetUIParent(platform::GameObject* child) const {
    if (child != nullptr && _uiCanvas) child->SetParent(_uiCanvas->gameObject(), false);
}

platform::GameObject* MapCamera::GetUICanvas() const {
    return _uiCanvas ? _uiCanvas->gameObject() : nullptr;
}

void MapCamera::ClearUICanvas() {
    if (platform::GameObject* canvas = GetUICanvas()) canvas->DestroyChildren();
}

SkyModelBridge* MapCamera::SkyModel() const {
    return _skyModel.get();
}

SnowParticle* MapCamera::FrontParticle() const {
    return _frontParticle.get();
}

void MapCamera::CreateDamageEffect(GameEngine& gameEngine, const platform::Vector3& position, const ColorRGB& color,
                                   int damage, bool heal) {
    using Type = DamageEffectUIBridge::ColorType;
    // Only whether a channel is above zero matters, not its strength: (0.2, 0, 1) counts as red
    // and blue. With no channel set the style stays K, which logs no message.
    const bool r = color.R > 0.0f;
    const bool g = color.G > 0.0f;
    const bool b = color.B > 0.0f;
    Type style = Type::K;
    std::string message;
    if (r && !g && !b) {
        message = MessageTextSystem::RedCritical();
        style = Type::R;
    } else if (!r && g && !b) {
        message = MessageTextSystem::GreenCritical();
        style = Type::G;
    } else if (!r && !g && b) {
        message = MessageTextSystem::BlueCritical();
        style = Type::B;
    } else if (r && g && !b) {
        message = MessageTextSystem::RedGreenCritical();
        style = Type::RG;
    } else if (!r && g && b) {
        message = MessageTextSystem::GreenBlueCritical();
        style = Type::GB;
    } else if (r && !g && b) {
        message = MessageTextSystem::RedBlueCritical();
        style = Type::RB;
    } else if (r && g && b) {
        message = MessageTextSystem::WhiteCritical();
        style = Type::W;
    }
    if (style != Type::K)
        if (AdventureSystem* adventure = gameEngine.AdventureSystem())
            adventure->AddGameMessage(false, &gameEngine.TurnSystem(), message);
    // Taken now and not in the callback, so the popup marks where the hit was seen even if the
    // camera moves before the popup is ready.
    const platform::Vector3 screenPoint =
        _mainCamera ? _mainCamera->WorldToScreenPoint(position) : platform::Vector3{position.x, position.y, 0.0f};
    platform::Ref<MapCamera> self(this);
    // Healing replaces only the popup's style; the message above depends on the colours alone.
    DamageEffectUIBridge::Instantiate(heal ? Type::H : style, damage, [self, screenPoint](DamageEffectUIBridge* popup) {
        if (popup == nullptr) return;
        if (!self) {
            platform::Object::Destroy(popup->gameObject());
            return;
        }
        // Parented first, so that the scale and position below are set with the canvas already as
        // parent.
        self->SetUIParent(popup->gameObject());
        popup->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (platform::RectTransform* rect = popup->GetRectTransform())
            rect->SetPosition({screenPoint.x, screenPoint.y, 0.0f});
    });
}

// _frontParticle is not registered because Setup creates it; nothing above assigns the other five
// particle references.
PLATFORM_REGISTER_COMPONENT(MapCamera, "MapCamera") {
    type.Field("_uiCanvas", &MapCamera::_uiCanvas)
        .Field("_snowLocate", &MapCamera::_snowLocate)
        .Field("_tgtOfsHigh", &MapCamera::_tgtOfsHigh)
        .Field("_posOfsYHigh", &MapCamera::_posOfsYHigh)
        .Field("_posOfsZHigh", &MapCamera::_posOfsZHigh)
        .Field("_backParticle", &MapCamera::_backParticle)
        .Field("_backPlantParticle", &MapCamera::_backPlantParticle)
        .Field("_frontPlantParticle", &MapCamera::_frontPlantParticle)
        .Field("_backFlowerParticle", &MapCamera::_backFlowerParticle)
        .Field("_frontFlowerParticle", &MapCamera::_frontFlowerParticle);
}
