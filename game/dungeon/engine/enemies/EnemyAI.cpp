/*
 * Builds an enemy's actions from its record and draws one per request, with chances proportional
 * to SelectRate. CalcRandomSelect filters by IsAction, fills a weighted pool, redraws while the
 * excluded previous action comes up, and keeps the result in _preAction for the next call.
 */
#include "game/dungeon/engine/enemies/EnemyAI.h"

#include <cmath>

#include "game/data/EnemyJsonData.h"
#include "platform/object/Random.h"

EnemyAI::EnemyAI(std::shared_ptr<EnemyJsonData> enemyData, int floorLevel, int enemyUniqueId)
    : _floorLevel(floorLevel), _enemyData(std::move(enemyData)) {
    if (!_enemyData) return;
    for (const auto& action : _enemyData->EnemyAI.Actions)
        if (action) _enemyActions.push_back(std::make_shared<EnemyAction>(action, enemyUniqueId));
}

float EnemyAI::CalcRange(int x, int y, int playerX, int playerY) {
    return std::sqrt(CalcRangeSqrt(x, y, playerX, playerY));
}

std::shared_ptr<EnemyAction> EnemyAI::CalcRandomSelect(int life, int lifeMax, int x, int y, int playerX,
                                                       int playerY) {
    const float range = CalcRange(x, y, playerX, playerY);
    // A character without maximum life counts as unhurt rather than dividing by zero.
    const int lifeRate = lifeMax > 0 ? static_cast<int>(static_cast<float>(life) / static_cast<float>(lifeMax) * 100.0f)
                                     : 100;
    _pool.clear();
    // An action enters the pool SelectRate times: rates 1 and 3 give four entries and chances of
    // 1/4 and 3/4.
    for (const auto& action : _enemyActions)
        if (action->IsAction(lifeRate, range, _floorLevel))
            for (int i = 0; i < action->SelectRate(); ++i) _pool.push_back(action.get());
    if (_pool.empty()) return nullptr;

    const EnemyAction* excluded = _preAction && !_preAction->ContinuousFlg() ? _preAction.get() : nullptr;
    const int size = static_cast<int>(_pool.size());
    EnemyAction* drawn = nullptr;
    for (int draw = 0; draw < DrawMax; ++draw) {
        drawn = _pool[static_cast<size_t>(platform::Random::Range(0, size))];
        if (drawn != excluded) break;
    }
    if (drawn == excluded) {
        // Forgetting the exclusion lets the action be drawn on the next call, so a lone
        // non-repeatable action alternates between being used and none.
        _preAction.reset();
        return nullptr;
    }
    for (const auto& action : _enemyActions)
        if (action.get() == drawn) _preAction = action;
    drawn->Use();
    return _preAction;
}
