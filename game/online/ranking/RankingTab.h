#pragma once
// The total / monthly / last-month tab strip of the ranking view. A tab is
// lit only when its handler takes the tap: a tap the scene refuses (a
// ranking is still loading) leaves the strip as it was, so the lit tab
// always names the rows shown or being loaded.
#include <functional>
#include <memory>
#include <string>

#include "game/core/TabComponent.h"
#include "platform/object/GameObject.h"

class RankingTab {
public:
    // True when the tap was taken.
    using Action = std::function<bool()>;

    // Builds the three tabs from the layout under the prefix, total lit.
    RankingTab(platform::GameObject* layout, const std::string& tag);
    RankingTab(const RankingTab&) = delete;
    RankingTab& operator=(const RankingTab&) = delete;

    void SetEvents(Action onTotal, Action onMonthly, Action onLast);
    void OnClickTotal();
    void OnClickMonthly();
    void OnClickLastMonthly();

    TabComponent* TotalTab() const { return _totalTab.get(); }
    TabComponent* MonthlyTab() const { return _monthlyTab.get(); }
    TabComponent* LastMonthlyTab() const { return _lastMonthlyTab.get(); }

private:
    void Select(int index, const Action& action);

    std::unique_ptr<TabComponent> _totalTab, _monthlyTab, _lastMonthlyTab;
    Action _onTotal, _onMonthly, _onLast;
};
