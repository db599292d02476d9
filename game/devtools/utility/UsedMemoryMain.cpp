/*
 * Draws the text from UIViewUsedMemory at double scale, or a fixed line when there is none.
 */
#include "game/devtools/utility/UsedMemoryMain.h"

#include "game/devtools/utility/UIViewUsedMemory.h"

PLATFORM_REGISTER_COMPONENT(UsedMemoryMain, "UsedMemoryMain") {}

void UsedMemoryMain::OnGui() {
    platform::GuiScale doubled(2.0f);
    const auto text = UIViewUsedMemory::CalcMemory();
    platform::Gui::Label(text ? *text : "Used memory: unknown");
}
