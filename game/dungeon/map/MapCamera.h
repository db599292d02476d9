#pragma once
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "game/core/FunctionCurve.h"
#include "game/data/ColorRGB.h"
#include "game/data/DungeonJsonData.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

class GameEngine;
class GraphicSetting;
class RenderPipeline;
class SkyModelBridge;
class SnowParticle;

// The dungeon camera: follows the player with an eased look point, tilts to
// a high view while the player drags upward, carries the sky dome (drawn by
// a second camera that sees only the sky layer) and the front snow, passes
// the look settings on and owns the canvas of the dungeon's popups.
class MapCamera : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MapCamera);

public:
    static inline bool QuarterView = false;
    static inline float DragRate = 0.0f;

    static void Instantiate(std::function<void(MapCamera*)> onComplete);

    void Initialize();
    void Setup(platform::Transform* target, DungeonJsonData::MapPattern pattern);
    void Execute();
    // The pointer's vertical distance from where the drag started (up is
    // positive); 0 when the drag ends.
    static void SetDragY(float y);
    // The drag the camera follows: its distance and whether one is under way.
    static float DragY() { return _dragY; }
    static bool DragMode() { return _dragMode; }
    void ResetSnowPosition();
    void SetGraphicSetting(const GraphicSetting& g);
    void SetParticle(const GraphicSetting& g, SnowParticle* particle);
    void SetUIParent(platform::GameObject* child) const;
    // The object of the popup canvas; none when the template has none.
    platform::GameObject* GetUICanvas() const;
    void ClearUICanvas();
    platform::Camera* MainCamera() const { return _mainCamera.get(); }
    platform::Camera* SubCamera() const { return _subCamera.get(); }
    SkyModelBridge* SkyModel() const;
    SnowParticle* FrontParticle() const;

    // Picks the popup style from the colours of a critical hit, logs the
    // critical-hit message and shows the number at the screen point of the hit.
    void CreateDamageEffect(GameEngine& gameEngine, const platform::Vector3& position, const ColorRGB& color,
                            int damage, bool heal);
    platform::GameObject* ParentSkyModel() const { return _parentSkyModel.get(); }
    bool Lock = false;

protected:
    // The sky parent is a root of its own; it goes with the camera.
    void OnDestroy() override;

private:
    float _tgtOfs = -3.3f;
    float _posOfsY = 9.0f;
    float _posOfsZ = -11.0f;
    float _sideOfs = 0.0f;
    float _sideOfsTgt = 0.0f;
    platform::Ref<platform::Canvas> _uiCanvas;
    platform::Ref<platform::Transform> _snowLocate;
    float _tgtOfsHigh = -2.6f;
    float _posOfsYHigh = 12.8f;
    float _posOfsZHigh = -4.5f;
    platform::Ref<platform::Transform> _target;
    platform::Ref<SkyModelBridge> _skyModel;
    platform::Ref<RenderPipeline> _renderPipeline;
    platform::Ref<SnowParticle> _backParticle, _frontParticle, _backPlantParticle, _frontPlantParticle,
        _backFlowerParticle, _frontFlowerParticle;
    platform::Vector3 _preTargetPosition;
    platform::Vector3 _preCameraTargetPosition;
    float _snowSpring = 0.001f;
    platform::Vector3 _snowLocatePosition;
    platform::Ref<platform::GameObject> _parentSkyModel;
    float _skyRadius = 0.0f;
    platform::Ref<platform::Camera> _mainCamera;
    platform::Ref<platform::Camera> _subCamera;
    FunctionCurve _curveCameraDrag;

    static inline float _dragY = 0.0f;
    static inline bool _dragMode = false;
};
