/*
 * Builds three tabs, each from two buttons in the layout, and lets a handler decide whether a tap
 * switches them. The three click methods all end in Select, which asks the stored handler first
 * and changes the tabs only if it agrees. Handlers are attached with SetEvents after construction.
 */
#include "game/online/ranking/RankingTab.h"

#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

namespace {

std::shared_ptr<CustomImageButtonComponent> Button(platform::GameObject* layout, const std::string& path,
                                                   const std::string& label) {
    return std::make_shared<ImageButtonComponent>(platform::UILayout::FindRect(layout, path),
                                                  platform::UILayout::Find<platform::Image>(layout, path + "/BG"),
                                                  platform::UILayout::Find<platform::Text>(layout, path + "/Text"),
                                                  label);
}

// The tag is joined on as it stands, so it must bring its own slash: "Tab/" with "Tab1" gives
// "Tab/TrueTab/Tab1" and "Tab/FalseTab/Tab1".
std::unique_ptr<TabComponent> Tab(platform::GameObject* layout, const std::string& tag, const std::string& name,
                                  const std::string& label) {
    return std::make_unique<TabComponent>(Button(layout, tag + "TrueTab/" + name, label),
                                          Button(layout, tag + "FalseTab/" + name, label));
}

}  // namespace

RankingTab::RankingTab(platform::GameObject* layout, const std::string& tag)
    : _totalTab(Tab(layout, tag, "Tab1", MessageTextSystem::UI_Ranking_Total())),
      _monthlyTab(Tab(layout, tag, "Tab2", MessageTextSystem::UI_Ranking_Monthly())),
      _lastMonthlyTab(Tab(layout, tag, "Tab3", MessageTextSystem::UI_Ranking_Last())) {
    _totalTab->SetEvent([this] { OnClickTotal(); });
    _monthlyTab->SetEvent([this] { OnClickMonthly(); });
    _lastMonthlyTab->SetEvent([this] { OnClickLastMonthly(); });
    // No handler is stored yet, so this calls nothing and just enables the first tab.
    OnClickTotal();
}

void RankingTab::SetEvents(Action onTotal, Action onMonthly, Action onLast) {
    _onTotal = std::move(onTotal);
    _onMonthly = std::move(onMonthly);
    _onLast = std::move(onLast);
}

void RankingTab::OnClickTotal() { Select(0, _onTotal); }
void RankingTab::OnClickMonthly() { Select(1, _onMonthly); }
void RankingTab::OnClickLastMonthly() { Select(2, _onLast); }

// An empty action counts as consent; one that returns false leaves the three tabs untouched.
void RankingTab::Select(int index, const Action& action) {
    // The handler may change the scene's state: run a copy.
    if (Action run = action; run && !run()) return;
    _totalTab->SetEnable(index == 0);
    _monthlyTab->SetEnable(index == 1);
    _lastMonthlyTab->SetEnable(index == 2);
}
