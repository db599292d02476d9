#pragma once
// The scenario layer of a dungeon run. It switches the dungeon screen between
// the adventure part (a script runs over the dungeon view with stand images
// and typed dialogue, dungeon input held) and the game part (the message
// window shows the battle log), and passes every game message to the window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenario/AdvScriptEngine.h"
#include "game/scenario/AdventureParam.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class AdventureScreen;
class GraphicSetting;
class MapCamera;
class MessageWindow;
class TurnSystem;

class AdventureSystem {
public:
    enum class AdvPartType : int { None = 0, Adventure = 1, Game = 2 };

    static constexpr const char* ScriptPath = "DeliveryResource/Script/";

    // Asks for the overlay at once; it is kept when it arrives.
    AdventureSystem(MapCamera* camera, MessageWindow* message);
    ~AdventureSystem();
    AdventureSystem(const AdventureSystem&) = delete;
    AdventureSystem& operator=(const AdventureSystem&) = delete;

    void Initialize() {}
    bool IsSetup() const;
    void SetPartType(AdvPartType type);
    void SetScript(std::string_view script);
    // Loads the floor's script and starts it, saving the look settings first.
    // Ends once the script runs, or at once with the input lock released when
    // there is nothing to run (no overlay, no such script, or an empty one), so
    // a floor never waits for a scenario that cannot come.
    platform::Routine StartFloorScript(std::string scriptName, GraphicSetting* setting);
    void Execute(AdventureParam& param);
    void AddGameMessage(bool view, const TurnSystem* turnSystem, const std::string& message,
                        const std::vector<std::string>& args = {});
    void SkipGameMessage();
    void SetDisable();
    void ForceFinish() {}

    AdvPartType PartType() const { return _advPartType; }
    AdventureScreen* Screen() const;
    const AdvScriptEngine& ScriptEngine() const { return _scriptEngine; }

private:
    // What the overlay's callback may still reach after the layer is gone.
    struct ScreenSlot {
        platform::Ref<AdventureScreen> Screen;
        bool Answered = false;
    };

    static void ReleaseInputLock();

    AdvPartType _advPartType = AdvPartType::None;
    MapCamera* _camera = nullptr;
    std::shared_ptr<ScreenSlot> _screen;
    platform::Ref<MessageWindow> _message;
    AdvScriptEngine _scriptEngine;
    int _backlogDelay = 0;
};
