/*
 * Draws the scene list anew on each pass and asks the sequencer for a scene when its button is
 * pressed.
 */
#include "game/devtools/launcher/DevelopSceneMenu.h"

#include <string>

#include "game/core/SeqBasic.h"
#include "game/core/SequenceManager.h"
#include "game/devtools/launcher/DevelopScenes.h"
#include "game/devtools/launcher/SeqDevelopTest.h"
#include "platform/device/Screen.h"

PLATFORM_REGISTER_COMPONENT(SeqDevelopTest, "SeqDevelopTest") {}
PLATFORM_REGISTER_COMPONENT(DevelopSceneMenu, "DevelopSceneMenu") {}

void DevelopSceneMenu::OnGui() {
    constexpr float scale = 2.0f;
    platform::GuiScale doubled(scale);
    // The area is measured in scaled units: a screen 1920 wide gives 960, and the margin of 10 on
    // both sides leaves 940.
    const float width = static_cast<float>(platform::Screen::Width()) / scale;
    const float height = static_cast<float>(platform::Screen::Height()) / scale;
    platform::Gui::BeginArea({10, 10, width - 20, height - 20});
    platform::Gui::Label("Development scenes");
    platform::Gui::BeginScrollView(_scroll);
    for (std::string_view scene : DevelopScenes::All()) {
        // An unpressed button only moves on to the next, and a press does not leave the loop, so
        // the scroll view and area are always closed.
        if (!platform::Gui::Button(scene, SeqBasic::GetMinWidth(), SeqBasic::GetMinHeight())) continue;
        SequenceManager* sequencer = SequenceManager::Instance();
        // A press while a scene change fades is ignored, as every scene button is.
        if (sequencer != nullptr && !sequencer->IsFade())
            sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
    }
    platform::Gui::EndScrollView();
    platform::Gui::EndArea();
}
