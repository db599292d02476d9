#pragma once
// A dungeon row as the stage selection and the ranking list both lay it
// out: the number, name, best record, ten colour chips of its floors and the
// new mark. The row darkens under the finger; a click runs its event.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MasterDataUtil.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TouchObject;

class DungeonRowPUIBridge : public CustomPUIBridge {
public:
    using Action = std::function<void()>;

    void SetEvent(Action onClick) { _onClick = std::move(onClick); }
    void SetColor(const std::array<platform::Color, MasterDataUtil::DungeonColorCount>& colors);
    // Back to the row's colour, then the event.
    void Click();

    platform::Ref<platform::Text> LayerCountText;
    platform::Ref<platform::Text> BestRecord;
    std::array<platform::Ref<platform::Image>, MasterDataUtil::DungeonColorCount> DungeonColor;
    std::unique_ptr<TextSetComponent> DungeonName;
    platform::Ref<platform::RectTransform> NewLabel;
    platform::Ref<platform::Image> Background;

protected:
    static void LoadRow(const char* path, CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    // Finds the row's parts under the panel path and makes the background
    // take the touches.
    void SetupRow(platform::RectTransform* parentRect, const std::string& panel);
    void Darken();
    void Restore();

private:
    platform::Color _backColor;
    platform::Ref<TouchObject> _touch;
    Action _onClick;
};
