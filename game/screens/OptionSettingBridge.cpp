/*
 * Draws a small options panel and stores its choices. ViewGUI both draws the controls and reads
 * their results, so it has to be called for each pass, and it changes the network name and the
 * save data in memory. Writing them out is left to Save, which the holder has to run separately.
 */
#include "game/screens/OptionSettingBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/codec/Utf8.h"
#include "platform/ui/immediate/Gui.h"

PLATFORM_REGISTER_COMPONENT(OptionSettingBridge, "OptionSettingBridge") {}

void OptionSettingBridge::Instantiate(OnComplete onComplete) {
    CustomResourceSystem::Instantiate<OptionSettingBridge>(PrefabPath, std::move(onComplete));
}

void OptionSettingBridge::ViewGUI(float minWidth, float minHeight) {
    using platform::Gui;
    NetworkSystem* network = NetworkSystem::Instance();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    const std::string name = network ? network->Name() : std::string();
    Gui::BeginHorizontal();
    Gui::Label("Name:");
    Gui::Label(name);
    Gui::EndHorizontal();
    const std::string typed = platform::Utf8::Cut(Gui::TextField(name), MaxNameLength);
    // Comparing with the name drawn in this pass avoids needless calls. A stored name over six
    // characters also differs after the cut, so it is shortened without any typing.
    if (network && typed != name) network->SetName(typed);
    if (save) {
        // A reference, so the toggle writes straight into the save data.
        bool& allSkip = save->Data().AdventureData.AllSkip;
        allSkip = Gui::Toggle(allSkip, "AdventureAllSkip");
    }
    Gui::BeginHorizontal();
    const bool japanese = Gui::Button("日本語");
    const bool english = Gui::Button("English");
    Gui::EndHorizontal();
    // This changes just the stored value; the texts switch language on "Decide".
    if (save && japanese) save->Data().Language = LanguageJsonData::Language::Jp;
    if (save && english) save->Data().Language = LanguageJsonData::Language::En;
    if (Gui::Button("Decide", minWidth, minHeight)) {
        // The language is applied before the action runs, so texts the action fetches are already
        // in the new one.
        if (save) MessageTextSystem::SetLanguage(save->Data().Language);
        if (_onDecide) _onDecide();
    }
}

platform::Routine OptionSettingBridge::Save(bool name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Save();
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
        save->BasicSave();
        save->Save();
    }
    // Local data is saved by now, so the wait for the server cannot hold it up.
    if (!name) co_return;
    if (NetworkSystem* network = NetworkSystem::Instance()) co_yield network->SetPlayerName();
}
