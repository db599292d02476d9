/*
 * Gives each scene name one spelling as a compile-time constant, so a mistyped field fails to
 * compile while a mistyped value would only show at run time. The scene controllers pass these
 * fields to SequenceManager::NextScene: SeqInit asks for Logo, SeqLogo for Login and the
 * development menu for Home.
 */
#pragma once
// The name of every scene. Requests name scenes only through these fields;
// names, not numbers, identify scenes (two scenes share 10, two share 21).
#include <string_view>

// The views point at string literals, which live as long as the program, so copies of them can be
// kept freely.
struct SceneDef {
    static constexpr std::string_view Init = "00_Init";
    static constexpr std::string_view DevelopTest = "01_DevelopTest";
    static constexpr std::string_view Logo = "10_Logo";
    static constexpr std::string_view Start = "10_Start";
    static constexpr std::string_view Home = "11_Home";
    static constexpr std::string_view Credit = "12_Credit";
    static constexpr std::string_view NameSetting = "13_NameSetting";
    static constexpr std::string_view OptionSetting = "14_OptionSetting";
    // Follows the logo scene although Start has the lower number: the numbers do not give the
    // order of play.
    static constexpr std::string_view Login = "15_Login";
    static constexpr std::string_view Prologue = "16_Prologue";
    static constexpr std::string_view Epilogue = "17_Epilogue";
    static constexpr std::string_view StageSelect = "20_StageSelect";
    static constexpr std::string_view BringItem = "21_BringItem";
    static constexpr std::string_view Game = "21_Game";
    static constexpr std::string_view Result = "22_Result";
    static constexpr std::string_view Customize = "30_Customize";
    static constexpr std::string_view StrongEquip = "32_StrongEquip";
    static constexpr std::string_view StrongSkill = "33_StrongSkill";
    static constexpr std::string_view SaleItem = "34_SaleItem";
    static constexpr std::string_view ItemList = "35_ItemList";
    static constexpr std::string_view Gallery = "40_Gallery";
    static constexpr std::string_view Photograph = "41_Photograph";
    static constexpr std::string_view PhotoSetting = "42_PhotoSetting";
    static constexpr std::string_view Shop = "50_Shop";
    static constexpr std::string_view BuyStone = "51_BuyStone";
    static constexpr std::string_view ExchangeStone = "52_ExchangeStone";
    static constexpr std::string_view TakeOver = "60_TakeOver";
    static constexpr std::string_view Ranking = "70_Ranking";
    static constexpr std::string_view RankingView = "71_RankingView";
    static constexpr std::string_view PresentBox = "80_PresentBox";
    // This name and the next carry no number, so code must not expect a numeric prefix in every
    // value.
    static constexpr std::string_view IapTest = "IapTest";
    static constexpr std::string_view ProtoType = "ProtoType";
    // The E07 values hold a number that their field names leave out, so a value cannot be built
    // from its field name. The prefix keeps them distinct where numbers recur, as 20 does in
    // E07_20_Game and 20_StageSelect.
    static constexpr std::string_view E07_Title = "E07_10_Title";
    static constexpr std::string_view E07_StageSelect = "E07_11_StageSelect";
    static constexpr std::string_view E07_Game = "E07_20_Game";
    static constexpr std::string_view E07_Result = "E07_30_Result";
    static constexpr std::string_view E07_GameOver = "E07_31_GameOver";
};
