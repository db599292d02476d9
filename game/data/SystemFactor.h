#pragma once
// The game's built-in rule constants. They are fixed in the program; master
// data never overrides them, so every member is const and Load does nothing.
// Instance members are reached through the one object MasterData owns;
// class-wide members are read directly.

class SystemFactor {
public:
    SystemFactor() = default;

    // Master data carries no rule constants; loading calls this and nothing changes.
    void Load();

    // Damage and defence formulas.
    const float PlayerAttackFactor = 100.0f;
    const float EnemyAttackFactor = 150.0f;
    const float WeaponAdj = 25.0f;
    const float AttackBuffAdj = 100.0f;
    const float AttackDebuffAdj = 100.0f;
    const float ArmorAdj = 25.0f;
    const float DefenseBuffAdj = 100.0f;
    const float DefenseDebuffAdj = 100.0f;
    const int AttackAdd = 0;
    const float DefenseAdd = 100.0f;
    // Defence multipliers by colour relation.
    const float Advantage = 1.0f;
    const float Unfavor = 0.0f;
    const float Equal = 0.01f;
    // The normal attack.
    const int DefaultSkill = 100;
    const float DefaultSkillFactor = 100.0f;
    // Growth with the floor.
    const int FloorEnemyColor = 10;
    const int FloorEnemyHp = 4;
    const int EnemyDropColor = 10;
    const int FloorItemColor = 10;
    const int FloorItemStrong = 20;
    const int ItemColorRandomMin = -5;
    const int ItemColorRandomMax = 5;

    // Critical hits.
    static constexpr int DefaultCriticalRate = 10;
    static constexpr float DefaultCriticalPower = 1.0f;
    static constexpr float CriticalOccuBuffAdj = 1.0f;
    static constexpr float CriticalOccuDebuffAdj = 1.0f;
    static constexpr float CriticalPowerBuffAdj = 100.0f;
    static constexpr float CriticalPowerDebuffAdj = 100.0f;
    // Regeneration.
    static constexpr int RecoverCostR = 1;
    static constexpr int RecoverCostG = 1;
    static constexpr int RecoverCostB = 1;
    static constexpr int RecoverCostTime = 5;
    static constexpr int RecoverLife = 5;
    static constexpr int RecoverTime = 2;
    static constexpr int SpeedMax = 3;
    // Enhancement: stones to enhance from level n is CostStrong<n>; level 10 and above use CostStrong10.
    static constexpr int StrongMax = 10;
    static constexpr int CostStrong0 = 5;
    static constexpr int CostStrong1 = 10;
    static constexpr int CostStrong2 = 15;
    static constexpr int CostStrong3 = 20;
    static constexpr int CostStrong4 = 25;
    static constexpr int CostStrong5 = 30;
    static constexpr int CostStrong6 = 35;
    static constexpr int CostStrong7 = 40;
    static constexpr int CostStrong8 = 45;
    static constexpr int CostStrong9 = 50;
    static constexpr int CostStrong10 = 0;
    // A continue paid in stones.
    static constexpr int ContinueUpColorR = 20;
    static constexpr int ContinueUpColorG = 20;
    static constexpr int ContinueUpColorB = 20;
    // Bag and carry-in sizes.
    static constexpr int BagEquipCount = 8;
    static constexpr int BagSkillCount = 8;
    static constexpr int BagItemCount = 8;
    // Stone exchange rates shown.
    static constexpr int RedStoneRate = 3;
    static constexpr int GreenStoneRate = 3;
    static constexpr int BlueStoneRate = 3;
    // Enemy wandering weights, relative to the enemy's heading.
    static constexpr int EnemyTopMove = 50;
    static constexpr int EnemyLeftMove = 30;
    static constexpr int EnemyRightMove = 30;
    static constexpr int EnemyBottomMove = 1;
    static constexpr int EnemyTopLeftMove = 20;
    static constexpr int EnemyTopRightMove = 20;
    static constexpr int EnemyBottomLeftMove = 1;
    static constexpr int EnemyBottomRightMove = 1;
    static constexpr int EnemyStreetAddMove = 10;
    static constexpr int EnemyMoveWeightMax = 50;
    static constexpr int EnemyStreetHomingRange = 3;
    static constexpr int EnemyMoveForceStreetSearch = 8;
    static constexpr int EnemyMoveForceStreetSearchRate = 50;
    static constexpr int EnemyMoveForceStreetSearchInit = 5;
    // The local-server account.
    static constexpr int LocalSaleColorFactor = 3;
    static constexpr int LocalSaleNonColorFactor = 1;
    static constexpr int LocalMaxItem = 500;
    static constexpr int PhenixRecoverPenalty = 10;
};
