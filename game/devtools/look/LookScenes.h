#pragma once
// Development scenes for the look of the game: models and their colours, the
// hero's stand image, the floor with its walls, damage numbers, the colour
// formulas, the result screen and the player's resources. Their only output
// is what they draw.
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/immediate/Gui.h"

class CharacterImage;
class CharacterModelBridge;
class FloorModelBridge;
class PlayerObject;
class ResultUIBridge;
class SkyModelBridge;

class BackgroundTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BackgroundTestMain);

public:
    static constexpr int FloorMin = -5, FloorMax = 4;  // the floor block, inclusive
    static constexpr int WallMin = -7, WallMax = 6;    // the ring of walls around it
    int FloorCount() const { return static_cast<int>(_floors.size()); }
    int WallCount() const { return _walls; }
    const std::vector<platform::Ref<FloorModelBridge>>& Floors() const { return _floors; }

protected:
    void Start() override;
    // The floor models fade to their tint only when they are stepped.
    void Update() override;

private:
    platform::Ref<CharacterModelBridge> _character;  // set in the scene
    std::vector<platform::Ref<FloorModelBridge>> _floors;
    int _walls = 0;
};

class GraphicTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(GraphicTestMain);

public:
    CharacterModelBridge* Model() const;

protected:
    void Start() override;

private:
    platform::Ref<CharacterModelBridge> _model;
};

class CharaModelTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CharaModelTest);

protected:
    void Start() override;

private:
    platform::Ref<CharacterModelBridge> _model;  // set in the scene
};

// Each primary press colours the hero's stand image red and turns its dark
// shading on or off.
class CharaViewMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CharaViewMain);

public:
    bool Dark() const { return _dark; }

protected:
    void Update() override;

private:
    platform::Ref<CharacterImage> _diziImage;  // set in the scene
    bool _dark = false;
};

// The colours of its fields on the character, floor and sky models, every
// frame, so they can be tuned while the scene runs.
class ModelTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ModelTestMain);

public:
    platform::Color _charaColor = platform::Color::White();
    platform::Color _floorColor = platform::Color::White();
    platform::Color _skyColor = platform::Color::White();
    float _skyColorOffset = 1.0f;

protected:
    void Update() override;

private:
    platform::Ref<CharacterModelBridge> _character;  // set in the scene
    platform::Ref<FloorModelBridge> _floor;          // set in the scene
    platform::Ref<SkyModelBridge> _sky;              // set in the scene
};

// Four digit images, 1, 2, 5 and 5, under its own object.
class DamageEffectTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DamageEffectTest);

public:
    static int Digit(int number);
    const std::vector<platform::Ref<platform::Image>>& Numbers() const { return _numbers; }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::Image>> _numbers;
};

class DamageEffectTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DamageEffectTestMain);

public:
    static constexpr int Value = 132;

protected:
    void Update() override;
};

class RandomizeColor : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(RandomizeColor);

public:
    void CalcRandomColor();
    void SnapColor();
    // The scene's two buttons.
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    float _r = 1, _g = 0, _b = 0;
    float _fruitR = 0, _fruitG = 1, _fruitB = 0;
    float _h = 0, _s = 0, _v = 0;
    float _resultR = 0, _resultG = 0, _resultB = 0;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Image> _src, _snap, _random;  // set in the scene
};

class ResultAnimationTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ResultAnimationTestMain);

public:
    ResultUIBridge* Screen() const;

protected:
    void Start() override;

private:
    platform::Ref<ResultUIBridge> _screen;
};

class ResourceMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ResourceMain);

public:
    PlayerObject* Player() const;

protected:
    void Start() override;

private:
    platform::Ref<PlayerObject> _player;
};
