/*
 * Makes a text line from a template and moves its opacity a little each frame. Create gives the
 * text its font, spacing and a fully transparent colour, then adds this component; from there
 * Update raises the alpha until SetDown reverses the direction.
 */
#include "game/scenario/PrologueTextBridge.h"

#include <algorithm>

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"

PrologueTextBridge* PrologueTextBridge::Create(const std::shared_ptr<platform::Template>& prefab,
                                               platform::GameObject* parent, const std::string& str, float y) {
    platform::GameObject* line = platform::Instantiate(prefab, parent);
    if (line == nullptr) return nullptr;
    if (auto* rect = dynamic_cast<platform::RectTransform*>(line->transform())) rect->SetLocalPosition({0.0f, y, 0.0f});
    platform::Text* text = line->GetComponent<platform::Text>();
    if (text != nullptr) {
        MultiText* multi = MultiText::Add(text, false);
        multi->SetText(str);
        const auto language = MessageTextSystem::Language();
        const bool tight = language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch;
        multi->LineSpacing(tight ? 1.0f : 1.25f);
        text->color = platform::Color{0.2f, 0.2f, 0.2f, 0.0f};
    }
    return line->AddComponent<PrologueTextBridge>();
}

void PrologueTextBridge::Update() {
    const float step = 0.5f * platform::Time::DeltaTime();
    // Reversing goes on from the current value: at 0.6, fading out takes 0.6 / 0.5 = 1.2 s. The
    // clamps hold the alpha within 0 to 1.
    _alpha = _down ? std::max(0.0f, _alpha - step) : std::min(1.0f, _alpha + step);
    if (platform::Text* text = _text.get()) text->color.a = _alpha;
}
