/*
 * Mocks up the list by placing lines under a locator and scrolling the locator rather than the
 * lines. Click adds a line and queues scroll steps in _move, Update works them off over time, and
 * Clear resets lines, steps and position together.
 */
#include "game/devtools/scenario/MessageWindowTest.h"

#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"

PLATFORM_REGISTER_COMPONENT(MessageWindowTest, "MessageWindowTest") {
    type.Field("_locate", &MessageWindowTest::_locate).Field("_textTemplate", &MessageWindowTest::_textTemplate);
}

void MessageWindowTest::Click() {
    if (!_textTemplate || !_locate) return;
    platform::GameObject* line = platform::Instantiate(_textTemplate, _locate.get());
    if (line == nullptr) return;
    if (auto* text = line->GetComponentInChildren<platform::Text>()) text->SetText(LineText);
    line->transform()->SetLocalPosition({0, 0, 0});
    _texts.emplace_back(line);
    // The place follows from the index: the first three lines stand at 18, -14 and -46.
    for (size_t i = 0; i < _texts.size(); ++i)
        if (platform::GameObject* shown = _texts[i].get())
            shown->transform()->SetLocalPosition({0, 18.0f - Mergine * static_cast<float>(i), 0});
    if (_texts.size() >= 3) ++_move;
    if (_texts.size() >= 4) {
        // The entry stays, emptied, so the places of the later lines keep counting on.
        for (auto& entry : _texts) {
            // One line goes per click: the fourth click removes entry 0, the fifth skips that
            // emptied entry and removes entry 1.
            if (!entry) continue;
            platform::Object::Destroy(entry.get());
            entry = nullptr;
            break;
        }
    }
}

void MessageWindowTest::Update() {
    if (_move <= 0 || !_locate) return;
    // Ten pitches a second, so one step takes about a tenth of a second.
    float step = platform::Time::DeltaTime() * Mergine * 10.0f;
    if (_length + step >= Mergine) {
        // Cut to what is left of the pitch, so that each step moves exactly 32 in total: with 30
        // done and a step of 5, only 2 is applied. Overshoot would add up and shift the list.
        step = Mergine - _length;
        _length = 0;
        --_move;
    } else {
        _length += step;
    }
    platform::Transform* t = _locate->transform();
    const auto p = t->LocalPosition();
    t->SetLocalPosition({p.x, p.y + step, p.z});
}

void MessageWindowTest::Clear() {
    _move = 0;
    _length = 0;
    for (auto& entry : _texts)
        if (entry) platform::Object::Destroy(entry.get());
    _texts.clear();
    if (_locate) _locate->transform()->SetLocalPosition({0, 0, 0});
}

void MessageWindowTest::OnGui() {
    platform::GuiScale doubled(2.0f);
    if (platform::Gui::Button("Click", 120, 40)) Click();
    if (platform::Gui::Button("Clear", 120, 40)) Clear();
}
