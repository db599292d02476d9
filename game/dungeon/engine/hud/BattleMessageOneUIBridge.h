#pragma once
// One floating line of the dungeon's message log, built from the line
// template under the log anchor.
#include <memory>
#include <string>

#include "platform/asset/Template.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class BattleMessageOneUIBridge {
public:
    // Builds the template's tree under the parent and initialises it; none
    // when the template is missing.
    static std::shared_ptr<BattleMessageOneUIBridge> Instantiate(platform::GameObject* parent,
                                                                 const std::shared_ptr<platform::Template>& prefab);

    // Lines start at height 0 (the window places them) and show no backing plate.
    void Initialize();
    void SetText(const std::string& text);
    void SetPosition(const platform::Vector3& position);
    void Destroy();
    platform::GameObject* GameObject() const { return _ui.get(); }
    platform::Text* Text() const { return _text.get(); }

private:
    platform::Ref<platform::GameObject> _ui;
    platform::Ref<platform::Text> _text;
};
