#pragma once
// The message log window of a dungeon run: a framed scroll view holding the
// whole backlog text, with a close button.
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class BattleLogUIComponents {
public:
    platform::Ref<platform::RectTransform> Frame;
    platform::Ref<platform::ScrollRect> ScrollView;
    platform::Ref<platform::Text> BandText;
    platform::Ref<platform::Text> LogText;
    platform::Ref<platform::Button> Close;

    // The text, with the scroll content as tall as the text wants.
    void SetLogText(const std::string& text);
};

class BattleLogUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleLogUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleLogUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleLogUIBridge> onComplete);

    BattleLogUIComponents Components;
};
