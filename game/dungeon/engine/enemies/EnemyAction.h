#pragma once
// One possible action of an enemy: its master-data limits, how often it was
// chosen, and the skill item it uses (none: the enemy moves instead).
#include <memory>
#include <string>

class BattleItem;
class EnemyActionJsonData;

class EnemyAction {
public:
    EnemyAction(std::shared_ptr<EnemyActionJsonData> action, int enemyUniqueId);

    // Within the use limit, the life share, the distance and the floor level.
    bool IsAction(int lifeRate, float range, int floorLevel) const;
    void Use() { ++_useCount; }
    int UseCount() const { return _useCount; }
    // A heal: the skill record is a recovery or a rate recovery.
    bool IsRecover() const;

    int SelectRate() const;
    bool ContinuousFlg() const;
    const std::string& Name() const;
    const EnemyActionJsonData& Record() const { return *_enemyAction; }

    // The area of the action's skill record; width and height -1 when the
    // record has none.
    int GetWidth() const;
    int GetHeight() const;
    int GetOffsetX() const;
    int GetOffsetY() const;

    std::shared_ptr<BattleItem> ItemData;

private:
    struct Area {
        int Width = -1;
        int Height = -1;
        int OffsetX = 0;
        int OffsetY = 0;
    };
    Area FindArea() const;

    std::shared_ptr<EnemyActionJsonData> _enemyAction;
    int _useCount = 0;
};
