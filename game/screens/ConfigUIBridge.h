/*
 * Splits the options panel into holders of widgets and the bridge that gives them meaning.
 * ConfigUIComponents looks up the parts in one prefab and owns the tabs; ConfigUIBridge owns that
 * object, attaches its handlers and mirrors the settings in ConfigDataStruct. A choice travels
 * from a tab through its callback to a handler, then to the services and the save. LoadConfig goes
 * the other way, from the services to the tabs.
 */
#pragma once
// The options panel: name, music and effect volumes, scenario skip, language,
// the transfer-code button and the help link. Every change is applied and
// saved at once; there is no confirm for the panel as a whole.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/core/CustomImageButtonComponent.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/DropdownComponent.h"
#include "game/core/OnOffTab.h"
#include "game/core/TabComponent.h"
#include "game/data/LanguageJsonData.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// Five steps 0-4; the selected step shows its FalseTab look.
class VolumeTab {
public:
    using OnTabClick = std::function<void(int step)>;
    // tag is the path of the tab group and must end in a slash, since the look's name is appended
    // to it directly.
    VolumeTab(platform::GameObject* ui, const std::string& tag);
    // Each tab's event holds the address of this object, so the events of a copy would still reach
    // the original.
    VolumeTab(const VolumeTab&) = delete;
    VolumeTab& operator=(const VolumeTab&) = delete;

    // Replaces the earlier callback and does not run the new one for the step already selected.
    void SetEvents(OnTabClick onClick) { _onClick = std::move(onClick); }
    // Clicks step v (its callback runs); other values do nothing.
    void SetVolume(int v);
    // step indexes the tabs unchecked and must be 0 to 4; SetVolume is the entry that checks.
    void OnClick(int step);
    int Selected() const { return _selected; }

private:
    std::array<std::unique_ptr<TabComponent>, 5> _v;
    OnTabClick _onClick;
    int _selected = 0;
};

class LanguageDropdown {
public:
    explicit LanguageDropdown(platform::GameObject* ui);
    platform::Ref<platform::RectTransform> SselectLanguage;
    platform::Ref<platform::Image> Background, Icon, PulldownBack, PulldownBottomButtonBack, PulldownButtonBack;
    platform::Ref<platform::Text> Text, PulldownText;
};

// The constructor always makes the unique_ptr members, so the setters use them untested. The Ref
// members depend on what the prefab holds and are tested before use.
class ConfigUIComponents {
public:
    explicit ConfigUIComponents(platform::GameObject* ui);
    void SetBgmVolume(int v) { BgmVolume->SetVolume(v); }
    void SetSeVolume(int v) { SeVolume->SetVolume(v); }
    void SetScenarioSkip(bool on) { ScenarioSkip->SetOnOff(on); }

    platform::Ref<platform::RectTransform> BG;
    platform::Ref<platform::Button> ChangeNameButton;
    platform::Ref<platform::Text> NameText;
    std::unique_ptr<VolumeTab> BgmVolume;
    std::unique_ptr<VolumeTab> SeVolume;
    std::unique_ptr<OnOffTab> ScenarioSkip;
    platform::Ref<platform::Button> Transfer;
    std::unique_ptr<LanguageDropdown> Language;
    platform::Ref<platform::Button> Help;
};

class ConfigUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ConfigUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ConfigUI";
    // The game's help page, opened in the browser.
    static constexpr const char* HelpPage = "https://halvenworks.example/quillmere/help/";
    static constexpr size_t MaxNameLength = 6;
    // The order is tied to LanguageJsonData::Language, because index and enum value are cast into
    // each other; reordering one alone would select the wrong language.
    static constexpr const char* LanguageNames[4] = {"Japanese", "English", "Korean", "Chinese"};

    // A copy for readers of ConfigData(), written by LoadConfig and the handlers; changing it
    // alone has no effect on sound, text or save.
    struct ConfigDataStruct {
        int BgmVolume = 0;
        int SeVolume = 0;
        bool ScenarioSkip = false;
        LanguageJsonData::Language Language = LanguageJsonData::Language::Jp;
    };

    static void Instantiate(std::function<void(ConfigUIBridge*)> onComplete);

    void LoadConfig();
    platform::Routine SaveName();
    void OnBgmVolume(int step);
    void OnSeVolume(int step);
    void OnScenarioSkipOn();
    void OnScenarioSkipOff();
    void OnSelectLanguage(const std::string& text);

    ConfigUIComponents* Components() const { return _components.get(); }
    const ConfigDataStruct& ConfigData() const { return _configData; }
    platform::InputField* NameField() const { return _nameSetting.get(); }
    DropdownComponent* LanguageList() const { return _dropdown.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSkip(bool on);

    // Filled through the field names registered in the .cpp; Awake makes the name field and the
    // dropdown from them.
    std::shared_ptr<platform::Template> _nameFieldTemplate;
    std::shared_ptr<platform::Template> _dropdownTemplate;
    // Null until Awake, and so is what Components() returns.
    std::unique_ptr<ConfigUIComponents> _components;
    ConfigDataStruct _configData;
    platform::Ref<platform::InputField> _nameSetting;
    platform::Ref<DropdownComponent> _dropdown;
};
