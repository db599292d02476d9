/*
 * Turns effect requests into loaded, coloured and placed effects, either at once or through a
 * waiting list that Update counts down. Both routes end in Create, so a delayed effect is treated
 * exactly like an immediate one.
 */
#include "game/dungeon/engine/effects/EffectManager.h"

#include "game/core/SoundManager.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(EffectManager, "EffectManager") {}

void EffectManager::Create(const std::string& name, const platform::Color& color, int x, int y) {
    // The template arrives later: colour and place are set when it does.
    CustomGameEffectBridge::Instantiate(name, [color, x, y](CustomGameEffectBridge* effect) {
        // A load that yields nothing is dropped silently.
        if (effect == nullptr) return;
        effect->SetColor(color);
        effect->SetPositionWithCameraOffset(BasicObject::CalcPosition(x, y));
    });
}

void EffectManager::CreateEffect(const std::string& name, const platform::Color& color, int x, int y,
                                 bool immediate) {
    if (immediate) {
        Create(name, color, x, y);
        return;
    }
    // LagTime here is the class constant of 0.25 seconds, copied into the entry as its own
    // countdown.
    _effectStacks.push_back(EffectStack{LagTime, name, color, x, y});
}

void EffectManager::CreateSe(const std::shared_ptr<platform::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(clip);
}

void EffectManager::Update() {
    const float dt = platform::Time::DeltaTime();
    // With frames of 0.1 seconds an entry goes 0.15, 0.05, -0.05 and is created on the third
    // frame. Entries due together keep their request order.
    for (EffectStack& e : _effectStacks) e.LagTime -= dt;
    // Taken off the list first: a creation may ask for more effects.
    std::vector<EffectStack> due;
    for (auto it = _effectStacks.begin(); it != _effectStacks.end();) {
        if (it->LagTime <= 0.0f) {
            due.push_back(std::move(*it));
            it = _effectStacks.erase(it);
        } else {
            ++it;
        }
    }
    for (const EffectStack& e : due) Create(e.Name, e.Color, e.X, e.Y);
}
