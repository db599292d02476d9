#pragma once
// Dungeons, their floors and the floors' arrangements: the parameters of floor
// generation and what is placed on each floor.
#include <memory>
#include <string>
#include <vector>

#include "game/data/ColorRGB.h"
#include "game/data/LanguageJsonData.h"
#include "game/data/MinMaxValue.h"
#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonSharedRecord.h"
#include "platform/codec/TextList.h"

class ArrangeJsonData {
public:
    int Id = 0;
    MinMaxValue MapWidth;
    MinMaxValue MapHeight;
    int MinAreaSize = 0;
    int MinRoomSize = 0;
    int MinRoom = 0;
    int MaxRoom = 0;
    int CreateRoomRate = 0;   // percent
    int CreateRouteRate = 0;  // percent
    // The name lists are drawn from uniformly; a name may repeat to weigh it.
    // Each list is one block of texts, as a floor's lists are many and short.
    MinMaxValue StatusItemCount;
    platform::TextList StatusItems;
    MinMaxValue EquipItemCount;
    platform::TextList EquipItems;
    MinMaxValue SkillItemCount;
    platform::TextList SkillItems;
    MinMaxValue UseItemCount;
    platform::TextList UseItems;
    MinMaxValue CoinItemCount;
    platform::TextList CoinItems;
    MinMaxValue StoneItemCount;
    platform::TextList StoneItems;
    MinMaxValue EnemyCount;
    platform::TextList Enemys;
    MinMaxValue BossCount;
    platform::TextList Bosss;
};
RECORD_FIELDS(ArrangeJsonData, Id, MapWidth, MapHeight, MinAreaSize, MinRoomSize, MinRoom, MaxRoom,
              CreateRoomRate, CreateRouteRate, StatusItemCount, StatusItems, EquipItemCount, EquipItems,
              SkillItemCount, SkillItems, UseItemCount, UseItems, CoinItemCount, CoinItems, StoneItemCount,
              StoneItems, EnemyCount, Enemys, BossCount, Bosss)

class FloorJsonData {
public:
    int FloorNo = 0;  // counted from 0
    ColorRGB Color;
    int FloorLevel = 0;
    // When true no goal is placed; an enemy with CreateGoal makes it appear.
    bool NonCreateGoal = false;
    // Empty for none.
    std::string FloorScript;
    // One is drawn per run when the floor list is built.
    std::vector<std::shared_ptr<ArrangeJsonData>> Arranges;
};
RECORD_FIELDS(FloorJsonData, FloorNo, Color, FloorLevel, NonCreateGoal, FloorScript, Arranges)

class DungeonJsonData {
public:
    enum class MapPattern { Ptn1 = 0, Ptn2 = 1, Ptn3 = 2 };

    int Id = 0;
    std::string SystemName;
    LanguageJsonData NameClass;
    LanguageJsonData DetailClass;
    MapPattern Pattern = MapPattern::Ptn1;
    // Clearing the dungeon raises the player's rank to this when it is higher.
    int TerevanRank = 0;
    int InitPlayerHp = 0;
    ColorRGB InitPlayerColor;
    float InitPlayerAttack = 0;
    float InitPlayerDefense = 0;
    int LevelUpIncPlayerHp = 0;
    float LevelUpIncPlayerAttack = 0;
    float LevelUpIncPlayerDefense = 0;
    int FloorUpIncEnemyHp = 0;
    float FloorUpIncEnemyAttack = 0;
    float FloorUpIncEnemyDefense = 0;
    MinMaxValueFloat ColorRandomFactor;
    std::vector<std::shared_ptr<FloorJsonData>> Floors;

    // En 1, Kr 2, Ch 3, Ru 4; anything else gives Jp. No fallback on an empty text.
    const platform::OptionalText& GetName(LanguageJsonData::Language lang) const {
        return NameClass.GetString(lang);
    }
};
RECORD_FIELDS(DungeonJsonData, Id, SystemName, NameClass, DetailClass, Pattern, TerevanRank, InitPlayerHp,
              InitPlayerColor, InitPlayerAttack, InitPlayerDefense, LevelUpIncPlayerHp,
              LevelUpIncPlayerAttack, LevelUpIncPlayerDefense, FloorUpIncEnemyHp, FloorUpIncEnemyAttack,
              FloorUpIncEnemyDefense, ColorRandomFactor, Floors)
