#pragma once
// One row of the ranking list: the dungeon's number, name, the player's best
// record, ten colour chips of its floors and the new mark. The row darkens
// under the finger; a click opens the dungeon's ranking.
#include <array>
#include <functional>
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MasterDataUtil.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TouchObject;

class RankingListPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(RankingListPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/RankingListPUI";
    using Action = std::function<void()>;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    // The row's layout goes under parent (the list content); its touches
    // count inside parentRect only. None for a template without a row.
    static RankingListPUIBridge* Instantiate(platform::GameObject* parent,
                                             const std::shared_ptr<platform::Template>& rowTemplate,
                                             platform::RectTransform* parentRect);

    void Setup(platform::RectTransform* parentRect) override;
    void SetEvent(Action onClick) { _onClick = std::move(onClick); }
    void SetColor(const std::array<platform::Color, MasterDataUtil::DungeonColorCount>& colors);
    void Normal();
    void Dark();
    void OnClick();

    platform::Ref<platform::Text> LayerCountText;
    platform::Ref<platform::Text> BestRecord;
    std::array<platform::Ref<platform::Image>, MasterDataUtil::DungeonColorCount> DungeonColor;
    std::unique_ptr<TextSetComponent> DungeonName;
    platform::Ref<platform::RectTransform> NewLabel;
    platform::Ref<platform::Image> Background;

private:
    platform::Color _backColor;
    platform::Ref<TouchObject> _touch;
    Action _onClick;
};
