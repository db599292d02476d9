/*
 * Draws the clear button at double scale; once Draw returns true, Clear is followed by Save, if a
 * save system exists.
 */
#include "game/devtools/utility/SaveDataSettingMain.h"

#include "game/data/LocalSaveSystem.h"

PLATFORM_REGISTER_COMPONENT(SaveDataSettingMain, "SaveDataSettingMain") {}

void SaveDataSettingMain::OnGui() {
    platform::GuiScale doubled(2.0f);
    if (!_clear.Draw(ClearLabel)) return;
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
        save->Clear();
        save->Save();
    }
}
