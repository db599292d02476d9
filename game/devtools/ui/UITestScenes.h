#pragma once
// Mock-ups and loaders of UI pieces for the development scenes: the name
// entry dialog, the battle UI, the stone exchange screen, and the empty
// controllers of otherwise empty test scenes.
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class ExchangeStoneUI;

class NameEntryDialogTestBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(NameEntryDialogTestBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/NameEntryDialogTest";
    static constexpr int MaxLength = 6;
    using OnDecide = std::function<void(const std::string&)>;

    static void Instantiate(std::function<void(NameEntryDialogTestBridge*)> onComplete);
    void SetupEvents(OnDecide onDecide, std::function<void()> onCancel);
    platform::InputField* Input() const { return _inputField.get(); }

protected:
    // Keeps the entry to six characters, cut between characters, never inside one.
    void Update() override;

private:
    platform::Ref<platform::InputField> _inputField;
    platform::Ref<platform::Button> _decideBtn;
    platform::Ref<platform::Button> _cancelBtn;
};

class BattleUITestBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleUITestBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/BattleUITest";
    static void Instantiate(std::function<void(BattleUITestBridge*)> onComplete);
};

class ExchangeStoneTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ExchangeStoneTestMain);

public:
    void OnExchange() {}

private:
    platform::Ref<ExchangeStoneUI> _exchangeStoneUI;  // set in the scene
};

// The controllers of the scenes that show a layout on its own: the two
// mock-ups above are loaded by them.
class NameEntryDialogTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(NameEntryDialogTestMain);

public:
    NameEntryDialogTestBridge* Dialog() const { return _dialog.get(); }
    const std::string& Decided() const { return _decided; }
    int Cancels() const { return _cancels; }

protected:
    void Start() override;

private:
    platform::Ref<NameEntryDialogTestBridge> _dialog;
    std::string _decided;
    int _cancels = 0;
};

class BattleUITestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleUITestMain);

public:
    BattleUITestBridge* Screen() const { return _screen.get(); }

protected:
    void Start() override;

private:
    platform::Ref<BattleUITestBridge> _screen;
};

class HomeMainTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(HomeMainTest);
};
class MainUITestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MainUITestMain);
};
class MapChipTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MapChipTestMain);
};
class SerializeMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SerializeMain);
};
