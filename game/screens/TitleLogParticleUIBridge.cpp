/*
 * Plants a star on one anchor after another following an opening pause, then shifts the colours of
 * all planted stars together. Awake sizes the star and flag lists to match the anchors, so one
 * index addresses the same place in all three. Update keeps separate clocks for the pause, the
 * planting and the colour steps.
 */
#include "game/screens/TitleLogParticleUIBridge.h"

#include "game/core/InitializeSystem.h"
#include "platform/asset/Resources.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(TitleLogParticleUIBridge, "TitleLogParticleUIBridge") {
    type.Field("_locate", &TitleLogParticleUIBridge::_locate);
}

void TitleLogParticleUIBridge::Instantiate(
    CustomResourceSystem::OnInstantiateComplete<TitleLogParticleUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<TitleLogParticleUIBridge>(PrefabPath, std::move(onComplete));
}

platform::Color TitleLogParticleUIBridge::FunctionColor::Calc(int index) {
    static constexpr float kColors[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    // The second modulo keeps negative indexes in range: -1 gives -1, then 5, hence the last
    // colour, while 7 gives 1.
    const int i = ((index % 6) + 6) % 6;
    return platform::Color{kColors[i][0], kColors[i][1], kColors[i][2], 0.8f};
}

void TitleLogParticleUIBridge::Awake() {
    _particle.resize(_locate.size());
    _create.assign(_locate.size(), false);
    _starTemplate = std::dynamic_pointer_cast<platform::Template>(platform::Resources::Load("Prefab/UI/TitleStarEffect"));
    for (auto& anchor : _locate) {
        if (!anchor) continue;
        // Anchors are spread by the global scale in x and y only; depth stays as laid out.
        platform::Vector3 p = anchor->LocalPosition();
        anchor->SetLocalPosition({p.x * InitializeSystem::Scale, p.y * InitializeSystem::Scale, p.z});
    }
}

void TitleLogParticleUIBridge::Update() {
    const float dt = platform::Time::DeltaTime();
    _start += dt;
    // The other two clocks stand still during the pause, so the first colour step comes more than
    // 6 s after the start.
    if (_start <= 3.0f) return;
    _cycle += dt;
    if (_cycle > 0.06f) {
        // Restarting from zero drops any excess, and one pass plants at most one star. With frames
        // of 0.05 s that is a star on every second frame.
        _cycle = 0.0f;
        const auto count = static_cast<int>(_locate.size());
        if (_index < count && !_create[_index]) {
            // Marked before the template and anchor are tested, so an empty anchor is passed over
            // rather than retried, and StarCount includes it.
            _create[_index] = true;
            if (_starTemplate && _locate[_index]) {
                platform::GameObject* star = _starTemplate->Instantiate(_locate[_index]->gameObject());
                if (star != nullptr) {
                    star->transform()->SetLocalPosition({0, 0, 0});
                    auto* system = star->GetComponentInChildren<platform::ParticleSystem>();
                    if (system != nullptr) system->startColor = platform::ParticleSystem::StartColor::Fixed(FunctionColor::Calc(_index));
                    _particle[_index] = system;
                }
            }
            ++_index;
        }
    }
    _colorTime += dt;
    if (_colorTime > 3.0f) {
        _colorTime = 0.0f;
        ++_ofsColor;
        for (size_t i = 0; i < _particle.size(); ++i)
            if (_create[i] && _particle[i])
                _particle[i]->startColor =
                    platform::ParticleSystem::StartColor::Fixed(FunctionColor::Calc(static_cast<int>(i) + _ofsColor));
    }
}

int TitleLogParticleUIBridge::StarCount() const {
    int n = 0;
    for (bool created : _create) n += created ? 1 : 0;
    return n;
}

platform::Color TitleLogParticleUIBridge::StarColor(int anchor) const {
    // An index out of range or an anchor without a star yields a default colour.
    if (anchor < 0 || anchor >= static_cast<int>(_particle.size()) || !_particle[anchor]) return {};
    return _particle[anchor]->startColor.colorMin;
}
