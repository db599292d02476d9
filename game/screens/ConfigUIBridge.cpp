/*
 * Builds the options panel from its prefab and turns a choice into an immediate effect and a save.
 * Awake finds the widgets and attaches the handlers; LoadConfig, which needs Awake to have run,
 * then copies the services' current values into _configData and shows them on the widgets. The
 * services are fetched at each use and skipped when absent, so the panel still works without them.
 * The name is different from the other settings: typing only trims it, and it is passed on when
 * SaveName runs.
 */
#include "game/screens/ConfigUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/codec/Utf8.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ConfigUIBridge, "ConfigUIBridge") {
    type.Base<CustomUIBridge>()
        .Field("_nameFieldTemplate", &ConfigUIBridge::_nameFieldTemplate)
        .Field("_dropdownTemplate", &ConfigUIBridge::_dropdownTemplate);
}

namespace {
// Steps count from 0 but the prefab's nodes from 1: for the music tab, TrueTab and step 0 give
// "SafeArea/ConfigUI/BGM/Tab/TrueTab/1".
std::string StepPath(const std::string& tag, const char* look, int step) {
    return tag + look + "/" + std::to_string(step + 1);
}

void Save() {
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Save();
}
}  // namespace

VolumeTab::VolumeTab(platform::GameObject* ui, const std::string& tag) {
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<CustomImageButtonComponent> lit, unlit;
        // Steps 0 to 3 are bare icons; step 4 has a background and a text reading MAX, so it needs
        // another component and other child paths.
        if (i < 4) {
            auto icon = [&](const char* look) {
                const std::string path = StepPath(tag, look, i) + "/Icon";
                return std::make_shared<ImageButtonImgComponent>(platform::UILayout::FindRect(ui, path),
                                                                 platform::UILayout::Find<platform::Image>(ui, path));
            };
            lit = icon("TrueTab");
            unlit = icon("FalseTab");
        } else {
            auto labelled = [&](const char* look) {
                const std::string path = StepPath(tag, look, i);
                return std::make_shared<ImageButtonComponent>(
                    platform::UILayout::FindRect(ui, path), platform::UILayout::Find<platform::Image>(ui, path + "/BG"),
                    platform::UILayout::Find<platform::Text>(ui, path + "/Text"), "MAX");
            };
            lit = labelled("TrueTab");
            unlit = labelled("FalseTab");
        }
        // Both arguments have the same type, so the compiler would not notice them swapped: the
        // FalseTab look goes first.
        _v[i] = std::make_unique<TabComponent>(unlit, lit);
        _v[i]->SetEvent([this, i] { OnClick(i); });
    }
    // Selects step 0 while _onClick is still empty, so building the panel neither changes nor
    // saves a volume.
    OnClick(0);
}

// All tabs go off before one goes on, which leaves exactly one selected. _selected is set before
// the callback, so a handler that asks Selected() gets the new step.
void VolumeTab::OnClick(int step) {
    for (auto& tab : _v) tab->SetEnable(false);
    _v[step]->SetEnable(true);
    _selected = step;
    if (_onClick) _onClick(step);
}

void VolumeTab::SetVolume(int v) {
    if (v >= 0 && v <= 4) OnClick(v);
}

LanguageDropdown::LanguageDropdown(platform::GameObject* ui) {
    const std::string tag = "SafeArea/ConfigUI/Language/";
    SselectLanguage = platform::UILayout::FindRect(ui, tag + "SelectLanguage");
    Background = platform::UILayout::Find<platform::Image>(ui, tag + "SelectLanguage/BG");
    Icon = platform::UILayout::Find<platform::Image>(ui, tag + "SelectLanguage/Icon");
    Text = platform::UILayout::Find<platform::Text>(ui, tag + "SelectLanguage/Text");
    PulldownBack = platform::UILayout::Find<platform::Image>(ui, tag + "PullDown/Background");
    PulldownBottomButtonBack = platform::UILayout::Find<platform::Image>(ui, tag + "PullDown/ChButton/Background");
    PulldownButtonBack = platform::UILayout::Find<platform::Image>(ui, tag + "PullDown/EnButton/Background");
    PulldownText = platform::UILayout::Find<platform::Text>(ui, tag + "PullDown/JaButton/Text");
    // The prefab's own list is hidden, because the list in use is the DropdownComponent that Awake
    // creates and sets up with parts found here.
    if (platform::GameObject* pull = platform::UILayout::FindObject(ui, tag + "PullDown")) pull->SetActive(false);
}

ConfigUIComponents::ConfigUIComponents(platform::GameObject* ui) {
    BG = platform::UILayout::FindRect(ui, "SafeArea/ConfigUI/BG");
    if (BG) BG->gameObject()->AddComponent<FullScreenToleSize>();
    struct Label {
        const char* path;
        std::string text;
        bool bold;
    };
    // The texts are read once, as the panel is built; OnSelectLanguage does not set them again.
    const Label labels[] = {
        {"SafeArea/ConfigUI/TitleText", MessageTextSystem::UI_Config(), true},
        {"SafeArea/ConfigUI/Comment/Text", MessageTextSystem::UI_Config_Text(), false},
        {"SafeArea/ConfigUI/Name/ChangeButton/Text", MessageTextSystem::UI_Change(), false},
        {"SafeArea/ConfigUI/BGM/Text", MessageTextSystem::UI_Config_BGM(), false},
        {"SafeArea/ConfigUI/SE/Text", MessageTextSystem::UI_Config_SE(), false},
        {"SafeArea/ConfigUI/SKIP/Text", MessageTextSystem::UI_Config_Skip(), false},
        {"SafeArea/ConfigUI/ID/Text", MessageTextSystem::UI_Config_TransferCode(), false},
        {"SafeArea/ConfigUI/ID/HELPButton/Text", MessageTextSystem::UI_Config_Transfer(), false},
        {"SafeArea/ConfigUI/Language/Text", "Select Language", false},
    };
    for (const Label& label : labels) {
        // A label whose node is not found is skipped, and the others are still set.
        if (auto* text = platform::UILayout::Find<platform::Text>(ui, label.path)) {
            MultiText::Add(text, label.bold);
            text->SetText(label.text);
        }
    }
    ChangeNameButton = platform::UILayout::Find<platform::Button>(ui, "SafeArea/ConfigUI/Name/ChangeButton");
    NameText = platform::UILayout::Find<platform::Text>(ui, "SafeArea/ConfigUI/Name/NameText");
    BgmVolume = std::make_unique<VolumeTab>(ui, "SafeArea/ConfigUI/BGM/Tab/");
    SeVolume = std::make_unique<VolumeTab>(ui, "SafeArea/ConfigUI/SE/Tab/");
    ScenarioSkip = std::make_unique<OnOffTab>(ui, "SafeArea/ConfigUI/SKIP/Tab/");
    Transfer = platform::UILayout::Find<platform::Button>(ui, "SafeArea/ConfigUI/ID/HELPButton");
    Language = std::make_unique<LanguageDropdown>(ui);
    Help = platform::UILayout::Find<platform::Button>(ui, "SafeArea/ConfigUI/HELPButton");
}

void ConfigUIBridge::Instantiate(std::function<void(ConfigUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<ConfigUIBridge>(PrefabPath, std::move(onComplete));
}

// The order counts: Setup goes before the first use of UI(), and the components must exist before
// handlers can be attached to them.
void ConfigUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    _components = std::make_unique<ConfigUIComponents>(ui);
    if (_components->Help) _components->Help->onClick.AddListener([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
        platform::UrlOpener::Open(HelpPage);
    });
    if (platform::Text* holder = _components->NameText.get()) {
        // The editable field is made from the template, with the name label's object as its place,
        // and then moved 20 units to the left.
        if (platform::GameObject* field = platform::Instantiate(_nameFieldTemplate, holder->gameObject())) {
            _nameSetting = field->GetComponent<platform::InputField>();
            platform::Vector3 p = field->transform()->LocalPosition();
            field->transform()->SetLocalPosition({p.x - 20.0f, p.y, p.z});
        }
        // The label now only gives the field its place; it is emptied so that its own text does
        // not show along with the typed name.
        holder->SetText("");
    }
    _components->ScenarioSkip->SetEvents([this] { OnScenarioSkipOn(); }, [this] { OnScenarioSkipOff(); });
    _components->BgmVolume->SetEvents([this](int step) { OnBgmVolume(step); });
    _components->SeVolume->SetEvents([this](int step) { OnSeVolume(step); });
    LanguageDropdown& language = *_components->Language;
    if (platform::GameObject* copy = platform::Instantiate(_dropdownTemplate, ui)) {
        _dropdown = copy->GetComponent<DropdownComponent>();
        if (_dropdown) {
            _dropdown->Initialize(language.SselectLanguage.get(), language.Background.get(), language.Icon.get(),
                                  language.Text.get(), language.PulldownBack.get(),
                                  language.PulldownButtonBack.get(), language.PulldownText.get(), 4);
            _dropdown->ClearOption();
            // The options are added in the order of LanguageNames, because LoadConfig selects one
            // by index: 1 has to be English.
            for (const char* name : LanguageNames) _dropdown->AddOption(name);
            _dropdown->SetEvents([this](const std::string& text) { OnSelectLanguage(text); });
        }
    }
}

// The limit is checked on each update, whatever changed the text. It applies to Utf8::Count and
// not to the byte length, so six kana, 18 bytes in UTF-8, still fit. The text is written back only
// when it is too long.
void ConfigUIBridge::Update() {
    if (!_nameSetting) return;
    const std::string& text = _nameSetting->text();
    if (platform::Utf8::Count(text) > MaxNameLength) _nameSetting->SetText(platform::Utf8::Cut(text, MaxNameLength));
}

void ConfigUIBridge::LoadConfig() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (_nameSetting && network) _nameSetting->SetText(network->Name());
    SoundManager* sound = SoundManager::Instance();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    // Without a service the defaults stand: volume 0, skip off and Jp.
    _configData.BgmVolume = sound ? sound->VolumeBgm() : 0;
    _configData.SeVolume = sound ? sound->VolumeSe() : 0;
    _configData.ScenarioSkip = save ? save->Data().AdventureData.AllSkip : false;
    _configData.Language = save ? save->Data().Language : LanguageJsonData::Language::Jp;
    // The two volume setters click their tabs, so OnBgmVolume and OnSeVolume run here as they do
    // for a tap: they play the button sound, apply the step and save it. A volume outside 0 to 4
    // leaves the tab on the step it had.
    _components->SetBgmVolume(_configData.BgmVolume);
    _components->SetSeVolume(_configData.SeVolume);
    _components->SetScenarioSkip(_configData.ScenarioSkip);
    const int language = static_cast<int>(_configData.Language);
    // The saved language doubles as the option's index; for a value outside 0 to 3 the list keeps
    // its present option.
    if (_dropdown && language >= 0 && language <= 3) _dropdown->SetOption(language);
}

// The sound manager's own Save is tried first. The plain file save is the fallback, for when there
// is no manager or its Save returns false.
void ConfigUIBridge::OnBgmVolume(int step) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        sound->PlayButtonSe();
        sound->SetVolumeBgm(step);
        // The sequence volume has no tab of its own and follows the music step.
        sound->SetVolumeSequence(step);
    }
    _configData.BgmVolume = step;
    // Both steps into the save record, then the file.
    if (sound == nullptr || !sound->Save()) Save();
}

void ConfigUIBridge::OnSeVolume(int step) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        // Heard at the new level: silent at 0.
        sound->SetVolumeSe(step);
        sound->PlayButtonSe();
    }
    _configData.SeVolume = step;
    // Both steps into the save record, then the file.
    if (sound == nullptr || !sound->Save()) Save();
}

// Both skip handlers end here. The flag must be in the save record before Save() writes it, or the
// file would keep the previous choice.
void ConfigUIBridge::SetSkip(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    _configData.ScenarioSkip = on;
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Data().AdventureData.AllSkip = on;
    Save();
}

void ConfigUIBridge::OnScenarioSkipOn() { SetSkip(true); }
void ConfigUIBridge::OnScenarioSkipOff() { SetSkip(false); }

// Finds the language by its displayed name: "Korean" matches index 2, which is cast to the enum,
// given to the text system and put in the save record. A name that matches none changes no
// language, though the button sound and the save still happen.
void ConfigUIBridge::OnSelectLanguage(const std::string& text) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    for (int i = 0; i < 4; ++i) {
        if (text != LanguageNames[i]) continue;
        _configData.Language = static_cast<LanguageJsonData::Language>(i);
        MessageTextSystem::SetLanguage(_configData.Language);
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Data().Language = _configData.Language;
    }
    Save();
}

// Without a network service this ends after the button sound and the name goes nowhere. Without a
// name field an empty name is sent.
platform::Routine ConfigUIBridge::SaveName() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    network->SetName(_nameSetting ? _nameSetting->text() : std::string());
    // SetPlayerName takes no argument, so the name has to be set on the service first.
    co_yield network->SetPlayerName();
    // Without a server nothing else keeps the name: the preferences do.
    if (network->IsLocalServer())
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->BasicSave();
}
