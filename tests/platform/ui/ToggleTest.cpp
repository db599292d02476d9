/*
 * Checks that a toggle flips on a press, shows its state through its graphic, and notifies
 * listeners only when the value changes.
 */
#include "platform/ui/Toggle.h"

#include <vector>

#include "UiFixture.h"

namespace {

class ToggleTest : public UiFixture {};

TEST_F(ToggleTest, AClickFlipsItAndOnlyChangesAreReported) {
    platform::GameObject* o = AddImage("Toggle", nullptr, {0, 0}, {80, 80});
    auto* toggle = o->AddComponent<platform::Toggle>();
    auto* check = AddImage("Check", o, {0, 0}, {40, 40})->GetComponent<platform::Image>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle->isOn());
    Press(canvasObject, "Toggle");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // The check mark sits on the toggle: pressing it flips the toggle too.
    Press(canvasObject, "Toggle/Check");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // It is already on, so nothing is reported.
    toggle->SetIsOn(true);
    // The graphic still follows a silent change. Since the value is now off, the next
    // SetIsOn(true) is a real change, which leaves two trues in a row.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));

    // A press on a toggle that is not interactable changes and reports nothing.
    toggle->SetInteractable(false);
    Press(canvasObject, "Toggle");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 3u);
}

}  // namespace
