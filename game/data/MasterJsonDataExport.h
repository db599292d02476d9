/*
 * Gathers the whole master data into one object: a version number, a date, and one typed list per
 * kind of item, skill effect, passive, enemy and dungeon. The document is read into this root
 * first, and MasterData::parse then hands it to the databases, which either share its records or
 * move its lists out. Records refer to one another by system name, and those links are resolved
 * only after loading.
 */
#pragma once
// Root record of the master-data document. Each list holds records of exactly
// its element type; there is no type tag in the records.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/data/EnemyJsonData.h"
#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/MoneyJsonData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/StatusJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/data/JsonSerializer.h"
#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonSharedRecord.h"

// Raise this together with the Version in the shipped document: a cached copy with another number
// gives way to the shipped one, and if that is rejected too, MasterData reports failure.
struct MasterDataVersion {
    // A document is accepted only when its Version equals this.
    static constexpr int FormatVer = 5;
};

// Copying a list copies pointers, so a database filled from a const root refers to the same
// records as the root. The name index dereferences each element, so a list it covers must hold no
// null.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

class MasterJsonDataExport {
public:
    // Starts at 0, which differs from FormatVer, so a root whose version was never filled in is
    // not accepted.
    int Version = 0;
    int64_t VersionDate = 0;

    RecordList<WeaponJsonData> Weapons;
    RecordList<ArmorJsonData> Armors;
    RecordList<CoinJsonData> Coins;
    RecordList<StoneJsonData> Stones;
    RecordList<SkillJsonData> Skills;
    RecordList<ColorBigJsonData> ColorBigs;
    RecordList<ColorSmallJsonData> ColorSmalls;
    RecordList<UseJsonData> Uses;

    // SkillDatabase searches in its own member order, not this one: a name used in both
    // AttackDebuffs and Analyzes finds the Analyzes record.
    RecordList<AttackJsonData> SkillAttacks;
    RecordList<BuffJsonData> SkillBuffs;
    RecordList<DebuffJsonData> SkillDebuffs;
    RecordList<ColorJsonData> SkillColors;
    RecordList<RecoverJsonData> SkillRecovers;
    RecordList<AttackDebuffJsonData> AttackDebuffs;
    RecordList<AttackDrainJsonData> AttackDrains;
    RecordList<AttackPushJsonData> AttackPushs;
    RecordList<BasillaJsonData> Basillas;
    RecordList<InvisibleJsonData> Invisible;
    RecordList<LlaJsonData> Llas;
    RecordList<QuickJsonData> Quicks;
    RecordList<SlowJsonData> Slows;
    RecordList<StopJsonData> Stops;
    RecordList<RateAttackJsonData> RateAttacks;
    RecordList<RateRecoverJsonData> RateRecovers;
    RecordList<RemyraJsonData> Remyras;
    RecordList<AnalyzeJsonData> Analyzes;
    RecordList<MoveJsonData> Moves;
    RecordList<CriticalOccuBuffJsonData> CriticalOccuBuffs;
    RecordList<CriticalOccuDebuffJsonData> CriticalOccuDebuffs;
    RecordList<CriticalPowerBuffJsonData> CriticalPowerBuffs;
    RecordList<CriticalPowerDebuffJsonData> CriticalPowerDebuffs;
    RecordList<NotActionJsonData> NotActions;
    RecordList<DavevaDropJsonData> DavevaDrops;
    RecordList<MemoryPrisnJsonData> MemoryPrisns;

    // PassivDatabase keeps this order. With 2 AttackHitStops and 3 DamageDrains, position 3 is the
    // second DamageDrains record (3 - 2 = index 1).
    RecordList<AttackHitStopPassivJsonData> AttackHitStops;
    RecordList<DamageDrainPassivJsonData> DamageDrains;
    RecordList<DamageHitStopPassivJsonData> DamageHitStops;
    RecordList<DefeatLifeRecoverJsonData> DefeatLifeRecovers;
    RecordList<ExpRgbUpPassivJsonData> ExpRgbUps;
    RecordList<FullHpAttackUpPassivJsonData> FullHpAttackUps;
    RecordList<FullHpDefenseUpPassivJsonData> FullHpDefenseUps;
    RecordList<HalfHpAttackUpPassivJsonData> HalfHpAttackUps;
    RecordList<HalfHpDefenseStrongPassivJsonData> HalfHpDefenseStrongs;
    RecordList<SkillCostDownPassivJsonData> SkillCostDowns;
    RecordList<CriticalPassivJsonData> Criticals;

    RecordList<EnemyJsonData> Enemys;
    RecordList<DungeonJsonData> Dungeons;
};
// Names every member of the class, so a new list has to be added here too.
RECORD_FIELDS_COMPILED_ONCE(MasterJsonDataExport, Version, VersionDate, Weapons, Armors, Coins, Stones, Skills, ColorBigs,
              ColorSmalls, Uses, SkillAttacks, SkillBuffs, SkillDebuffs, SkillColors, SkillRecovers,
              AttackDebuffs, AttackDrains, AttackPushs, Basillas, Invisible, Llas, Quicks, Slows, Stops,
              RateAttacks, RateRecovers, Remyras, Analyzes, Moves, CriticalOccuBuffs, CriticalOccuDebuffs,
              CriticalPowerBuffs, CriticalPowerDebuffs, NotActions, DavevaDrops, MemoryPrisns, AttackHitStops,
              DamageDrains, DamageHitStops, DefeatLifeRecovers, ExpRgbUps, FullHpAttackUps, FullHpDefenseUps,
              HalfHpAttackUps, HalfHpDefenseStrongs, SkillCostDowns, Criticals, Enemys, Dungeons)

// The whole tree is read in one source (MasterJsonDataExport.cpp).
extern template std::optional<MasterJsonDataExport>
Norvik::JsonSerializer::DeserializeWithin<MasterJsonDataExport>(platform::ByteView bytes,
                                                                std::size_t readable);
