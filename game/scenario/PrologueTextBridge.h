#pragma once
// One line of the prologue or epilogue: fades in over 2 s, and out again once told.
#include <memory>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class PrologueTextBridge : public CustomBehaviour {
public:
    // A line of the template under the parent at height y: language font,
    // dark grey and transparent, fading in. None without a template.
    static PrologueTextBridge* Create(const std::shared_ptr<platform::Template>& prefab, platform::GameObject* parent,
                                      const std::string& str, float y);

    void SetDown() { _down = true; }
    float Alpha() const { return _alpha; }

protected:
    void Start() override { _text = GetComponent<platform::Text>(); }
    void Update() override;

private:
    float _alpha = 0.0f;
    platform::Ref<platform::Text> _text;
    bool _down = false;
};
