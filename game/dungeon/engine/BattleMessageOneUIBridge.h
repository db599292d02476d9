#pragma once
// One line of the dungeon's floating message log, built from the log-line
// template under the log anchor.
#include <memory>
#include <string>

#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

class BattleMessageOneUIBridge {
public:
    // None when the template is missing.
    static std::shared_ptr<BattleMessageOneUIBridge> Instantiate(platform::GameObject* parent,
                                                                 const std::shared_ptr<platform::Template>& prefab);

    void SetText(const std::string& text);
    void SetPosition(const platform::Vector3& position);
    void Destroy();
    platform::GameObject* GameObject() const { return _object.get(); }

private:
    platform::Ref<platform::GameObject> _object;
    platform::Ref<platform::Text> _text;
};
