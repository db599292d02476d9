#pragma once
// The dungeon HUD. What exists so far is its message part: the message panel
// with its text and speaker label, the anchor of the log lines and the skip
// and log buttons, all set in the layout "Prefab/UI/BattleMainUI".
#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class MessageWindow;

class BattleMainUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleMainUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleMainUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleMainUIBridge> onComplete);

    enum class MoveMode { Normal = 0, Fast = 1 };

    platform::Ref<MessageWindow> _window;
    platform::Ref<platform::RectTransform> _messageWindow;
    platform::Ref<platform::Text> _txtMessage;
    platform::Ref<platform::RectTransform> _nameLabel;
    platform::Ref<platform::Text> _txtNameLabel;
    platform::Ref<platform::RectTransform> _locateMessage;
    platform::Ref<platform::Button> _btnSkip;
    platform::Ref<platform::Button> _btnLog;

    // Hiding the panel hides the skip button too.
    void SetViewMessage(bool flag);
    void SetViewSkip(bool flag);
    void SetMoveMode(MoveMode mode);
    MoveMode Mode() const { return _mode; }

protected:
    // Fits the safe area and applies the UI scale.
    void Awake() override;

private:
    platform::Ref<platform::RectTransform> _safeArea;
    MoveMode _mode = MoveMode::Normal;
};
