/*
 * Fills one row of a ranking. Setup finds the controls by their paths in the row's layout and
 * keeps references to them; SetRankData then writes one record into those references, so Setup has
 * to run first. A control that was not found is skipped. Texts and bars are set at once, while the
 * character picture gets its colour and position in a callback and the equipment icons are made by
 * RankingEquipIcon.
 */
#include "game/online/ranking/RankingPUIBridge.h"

#include "game/core/ArialText.h"
#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/online/ranking/RankingEquipIcon.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/scenario/CharacterImage.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(RankingPUIBridge, "RankingPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {

constexpr const char* kPanel = "SafeArea/RankingPUI/Panel/";

void ShowRank(const platform::Ref<platform::RectTransform>& mark, bool shown) {
    if (mark) mark->gameObject()->SetActive(shown);
}

// A channel's three numbers, or "-" for a missing item.
void SetChannels(int id, int r, int g, int b, platform::Text* tr, platform::Text* tg, platform::Text* tb) {
    // Only a negative id counts as missing; an item with id 0 still shows its numbers.
    const bool none = id < 0;
    if (tr) tr->SetText(none ? "-" : std::to_string(r));
    if (tg) tg->SetText(none ? "-" : std::to_string(g));
    if (tb) tb->SetText(none ? "-" : std::to_string(b));
}

}  // namespace

void RankingPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    // Without a loader the callback still runs, with null, so that a caller waiting for the
    // template is not left hanging.
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        onComplete(nullptr);
    }
}

RankingPUIBridge* RankingPUIBridge::Instantiate(platform::GameObject* parent,
                                                const std::shared_ptr<platform::Template>& rowTemplate,
                                                platform::RectTransform* parentRect) {
    return InstantiateRow<RankingPUIBridge>(parent, rowTemplate, parentRect);
}

void RankingPUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    // Finds a text, makes it bold and returns a reference to it. The calls further down that drop
    // the result, such as those for the labels of the first three places, are made for the bold
    // style alone.
    auto bold = [&](const std::string& path) {
        platform::Text* text = UILayout::Find<platform::Text>(ui, panel + path);
        BoldText::Add(text);
        return platform::Ref<platform::Text>(text);
    };
    CharaWdgtFrame = UILayout::FindRect(ui, panel + "Wdgt");
    // The mask clips the character picture to the frame, and its own graphic stays hidden. It is
    // added only where the frame has none, so a template that brings its own mask keeps it.
    if (CharaWdgtFrame && CharaWdgtFrame->gameObject()->GetComponent<platform::Mask>() == nullptr)
        CharaWdgtFrame->gameObject()->AddComponent<platform::Mask>()->showMaskGraphic = false;
    StatusR = UILayout::Find<platform::Slider>(ui, panel + "SliderHpRGB/R/RSlider");
    TextR = bold("SliderHpRGB/R/Text");
    StatusG = UILayout::Find<platform::Slider>(ui, panel + "SliderHpRGB/G/GSlider");
    TextG = bold("SliderHpRGB/G/Text");
    StatusB = UILayout::Find<platform::Slider>(ui, panel + "SliderHpRGB/B/BSlider");
    TextB = bold("SliderHpRGB/B/Text");
    NameText = UILayout::Find<platform::Text>(ui, panel + "DungeonName/NameText");
    ArialText::Add(NameText.get());
    BoldText::Add(NameText.get());
    // Another player's name is shown as typed, never read as markup.
    if (NameText) NameText->supportRichText = false;
    ScoreText = UILayout::Find<platform::Text>(ui, panel + "DungeonName/ScoreText");
    if (ScoreText) MultiText::Add(ScoreText.get(), true);
    EquipWeaponWdgt = UILayout::FindRect(ui, panel + "EquipWeapon/Wdgt");
    WeaponR = bold("EquipWeapon/Status/RText");
    WeaponG = bold("EquipWeapon/Status/GText");
    WeaponB = bold("EquipWeapon/Status/BText");
    EquipArmorWdgt = UILayout::FindRect(ui, panel + "EquipArmor/Wdgt");
    ArmorR = bold("EquipArmor/Status/RText");
    ArmorG = bold("EquipArmor/Status/GText");
    ArmorB = bold("EquipArmor/Status/BText");
    RankOut = UILayout::FindRect(ui, panel + "Rank/RankOut");
    RankOutText = bold("Rank/RankOut/Text");
    Rank3 = UILayout::FindRect(ui, panel + "Rank/Rank3");
    bold("Rank/Rank3/Txt/3Text");
    bold("Rank/Rank3/Txt/Text");
    Rank2 = UILayout::FindRect(ui, panel + "Rank/Rank2");
    bold("Rank/Rank2/Txt/2Text");
    bold("Rank/Rank2/Txt/Text");
    Rank1 = UILayout::FindRect(ui, panel + "Rank/Rank1");
    bold("Rank/Rank1/Txt/1Text");
    bold("Rank/Rank1/Txt/Text");
}

void RankingPUIBridge::SetRankData(const RankingDataResponse& rankData, int rank) {
    if (NameText) NameText->SetText(rankData.PlayerName);
    if (ScoreText) ScoreText->SetText("Turn " + std::to_string(rankData.UseTurn));
    // The bars and the tint take each channel as a fraction of 255, while the texts below show the
    // raw number: an R of 51 sets the bar to 51 / 255 = 0.2 and the text to "51".
    const float r = static_cast<float>(rankData.R) / 255.0f;
    const float g = static_cast<float>(rankData.G) / 255.0f;
    const float b = static_cast<float>(rankData.B) / 255.0f;
    // The bars only display a value here, so they are moved without raising the slider's change
    // event.
    if (StatusR) StatusR->SetValueWithoutNotify(r);
    if (StatusG) StatusG->SetValueWithoutNotify(g);
    if (StatusB) StatusB->SetValueWithoutNotify(b);
    if (TextR) TextR->SetText(std::to_string(rankData.R));
    if (TextG) TextG->SetText(std::to_string(rankData.G));
    if (TextB) TextB->SetText(std::to_string(rankData.B));
    // A negative weapon or armour id puts "-" in its three texts. The icons further down need no
    // such check, since Create adds nothing for an id that converts to no item.
    SetChannels(rankData.WeaponId, rankData.WR, rankData.WG, rankData.WB, WeaponR.get(), WeaponG.get(), WeaponB.get());
    SetChannels(rankData.ArmorId, rankData.AR, rankData.AG, rankData.AB, ArmorR.get(), ArmorG.get(), ArmorB.get());

    if (CharaWdgtFrame) {
        const platform::Color tint{r, g, b, 1};
        // The picture may arrive after this call has returned, so the callback takes the tint by
        // value and uses nothing of the row or the record.
        DiziImage::Instantiate(CharaWdgtFrame->gameObject(), [tint](CharacterImage* image) {
            if (image == nullptr) return;
            image->SetDark(false);
            image->SetColor(tint);
            // The half scale and the shift of -230 in y decide which part of the picture shows
            // through the frame's mask.
            image->SetScale(platform::Vector2{0.5f, 0.5f});
            image->SetPosition(platform::Vector2{0, -230});
        });
    }
    if (EquipWeaponWdgt)
        RankingEquipIcon::Create(EquipWeaponWdgt->gameObject(), EquipWeaponWdgt.get(), rankData.WeaponId, rankData.WR,
                                 rankData.WG, rankData.WB, EquipIconSize);
    if (EquipArmorWdgt)
        RankingEquipIcon::Create(EquipArmorWdgt->gameObject(), EquipArmorWdgt.get(), rankData.ArmorId, rankData.AR,
                                 rankData.AG, rankData.AB, EquipIconSize);

    // All four marks are hidden first, so that at most one is visible afterwards, whatever the
    // template or an earlier call left active.
    for (const auto* mark : {&RankOut, &Rank3, &Rank2, &Rank1}) ShowRank(*mark, false);
    if (rank == 1) {
        ShowRank(Rank1, true);
    } else if (rank == 2) {
        ShowRank(Rank2, true);
    } else if (rank == 3) {
        ShowRank(Rank3, true);
    } else {
        // Every rank other than 1, 2 and 3 shares this mark and has its number written out: 4
        // becomes "4位".
        ShowRank(RankOut, true);
        if (RankOutText) RankOutText->SetText(std::to_string(rank) + "位");
    }
}
