#pragma once
// One row of the ranking view: the place (marks for the first three), the
// player's name and turns, the character's colour as a tinted picture and
// three bars, and the run's weapon and armour with their colours. Names come
// from other players and are shown as plain text.
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class RankingDataResponse;

class RankingPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(RankingPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/RankingPUI";
    static constexpr int EquipIconSize = 80;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static RankingPUIBridge* Instantiate(platform::GameObject* parent,
                                         const std::shared_ptr<platform::Template>& rowTemplate,
                                         platform::RectTransform* parentRect);

    void Setup(platform::RectTransform* parentRect) override;
    // rank is the row's place in the reply, from 1.
    void SetRankData(const RankingDataResponse& rankData, int rank);

    platform::Ref<platform::RectTransform> CharaWdgtFrame;
    platform::Ref<platform::Slider> StatusR;
    platform::Ref<platform::Text> TextR;
    platform::Ref<platform::Slider> StatusG;
    platform::Ref<platform::Text> TextG;
    platform::Ref<platform::Slider> StatusB;
    platform::Ref<platform::Text> TextB;
    platform::Ref<platform::Text> NameText;
    platform::Ref<platform::Text> ScoreText;
    platform::Ref<platform::RectTransform> EquipWeaponWdgt;
    platform::Ref<platform::Text> WeaponR, WeaponG, WeaponB;
    platform::Ref<platform::RectTransform> EquipArmorWdgt;
    platform::Ref<platform::Text> ArmorR, ArmorG, ArmorB;
    platform::Ref<platform::RectTransform> RankOut, Rank3, Rank2, Rank1;
    platform::Ref<platform::Text> RankOutText;
};
