#pragma once
// Steps of the item-keeping journeys through the real controls: the menu
// bar's customise button, the hub's buttons, an enhancement step chosen in
// the popups, and waits for item pictures before they are tapped.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "JourneyFixture.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/items/screens/SeqCustomize.h"
#include "game/items/screens/SeqStrong.h"
#include "game/screens/HomeUIBridge.h"

namespace journey {

class ItemKeepingJourney : public JourneyFixture {
protected:
    bool TapBar(const char* name) {
        auto* bar = platform::FindObjectOfType<HomeUIBridge>();
        if (bar == nullptr) return false;
        return driver.Tap(bar->UI(), std::string("SafeArea/BHomeUI/FalseBtn/") + name) ||
               driver.Tap(bar->UI(), std::string("SafeArea/BHomeUI/TrueBtn/") + name);
    }
    // A picture shows once its picture set has arrived.
    bool TapPanel(ItemPanel* panel) {
        if (panel == nullptr) return false;
        platform::Ref<ItemPanel> ref(panel);
        driver.RunUntil([&] { return !ref || ref->gameObject()->ActiveInHierarchy(); }, 60);
        return ref && driver.Tap(*ref->gameObject()->GetComponent<platform::RectTransform>());
    }
    SeqCustomize* Hub() { return IdleIn<SeqCustomize>(SeqCustomize::State::MainUpdate); }
    // The hub's button, then the scene it leads to once it idles.
    template <class Seq>
    Seq* FromHub(const char* button, std::string_view scene, typename Seq::State state) {
        SeqCustomize* hub = Hub();
        EXPECT_NE(hub, nullptr);
        if (hub == nullptr) return nullptr;
        EXPECT_TRUE(driver.Tap(hub->Menu()->UI(), std::string("SafeArea/CustomMenuUI/") + button));
        EXPECT_TRUE(driver.RunTo(scene)) << platform::SceneManager::ActiveSceneName();
        return IdleIn<Seq>(state);
    }
    // Target and material from the popup (the first listed icon each), then
    // the enhance button; the step as the rules give it is kept in steps.
    void PressEnhance(SeqStrong& scene, const std::string& screenPrefix, const std::string& popupPrefix,
                      size_t target = 0) {
        EnhanceUIBridge& screen = *scene.Screen();
        EnhancePopupUIBridge& popup = *scene.Popup();
        ASSERT_TRUE(driver.Tap(screen.UI(), screenPrefix + "BaseDetail/ChangeButton"));
        driver.Frames(2);
        ASSERT_GT(popup.ShownSlots().size(), target);
        ASSERT_TRUE(TapPanel(popup.ShownSlots()[target].Panel.get()));
        ASSERT_TRUE(driver.Tap(popup.UI(), popupPrefix + "TotalPanel/TrueButton"));
        driver.Frames(2);
        ASSERT_TRUE(driver.Tap(screen.UI(), screenPrefix + "UseDetail/ChangeButton"));
        driver.Frames(2);
        ASSERT_FALSE(popup.ShownSlots().empty()) << "another copy";
        for (const auto& slot : popup.ShownSlots())
            EXPECT_EQ(slot.Panel->ItemData->SystemName(), screen.GetStrongItemData()->SystemName());
        ASSERT_TRUE(TapPanel(popup.ShownSlots()[0].Panel.get()));
        ASSERT_TRUE(driver.Tap(popup.UI(), popupPrefix + "TotalPanel/TrueButton"));
        driver.Frames(2);
        ASSERT_TRUE(screen.GetStrongItemData() && screen.GetMaterialItemData());
        Step step;
        step.ItemId = screen.GetStrongItemData()->JsonData()->Id;
        step.Level = screen.GetStrongItemData()->Strong();
        step.Color = screen.GetStrongItemData()->ViewColor();
        StrongSystem().CombineItem(step.ItemId, step.Level, step.Color, screen.GetMaterialItemData()->ViewColor());
        step.Cost = StrongSystem().CalcCombineCost(step.Level, screen.GetMaterialItemData()->ViewColor());
        // The previewed cost is the one shown.
        EXPECT_EQ(screen._useStoneR->text(), std::to_string(step.Cost.GetR()));
        EXPECT_EQ(screen._useStoneG->text(), std::to_string(step.Cost.GetG()));
        steps.push_back(step);
        ASSERT_TRUE(driver.Tap(screen.UI(), screenPrefix + "TotalPanel/TrueButton"));
    }
    // One whole step: pressed, its result dialog closed, back to the hub.
    void Enhance(SeqStrong& scene, const std::string& screenPrefix, const std::string& popupPrefix) {
        PressEnhance(scene, screenPrefix, popupPrefix);
        if (HasFatalFailure()) return;
        EnhanceUIBridge& screen = *scene.Screen();
        ItemEnhanceDialogUIBridge* result = nullptr;
        ASSERT_TRUE(driver.RunUntil([&] { return (result = platform::FindObjectOfType<ItemEnhanceDialogUIBridge>()); },
                                    300));
        driver.Frames(3);
        ASSERT_TRUE(driver.Tap(result->UI(), "SafeArea/ItemEnhanceDialogUI/OKButton"));
        ASSERT_TRUE(driver.RunUntil([&] { return scene.CurrentState() == SeqStrong::State::MainUpdate; }, 120));
        ASSERT_TRUE(driver.Tap(screen.UI(), screenPrefix + "CloseButton"));
        ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    }

    struct Step {
        int ItemId = 0;
        int Level = 0;
        ColorRGB Color;
        ColorRGB Cost;
    };
    std::vector<Step> steps;
};

}  // namespace journey
