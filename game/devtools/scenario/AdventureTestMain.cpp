/*
 * Runs the scenario system on a sample script. Start builds the system from the scene's camera and
 * message window, and Update executes it with the mouse state, also before its setup is done and
 * while the script is loading. Once the system reports that it is set up, the script is requested
 * and its text handed over on arrival.
 */
#include "game/devtools/scenario/AdventureTestMain.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/scenario/AdventureSystem.h"
#include "game/scenario/MessageWindow.h"
#include "platform/asset/TextAsset.h"
#include "platform/input/Input.h"

PLATFORM_REGISTER_COMPONENT(AdventureTestMain, "AdventureTestMain") {
    type.Field("_camera", &AdventureTestMain::_camera).Field("_messageWindow", &AdventureTestMain::_messageWindow);
}

AdventureTestMain::AdventureTestMain() = default;
// Defined here because the header only declares AdventureSystem, and the unique_ptr needs the
// complete type to delete it.
AdventureTestMain::~AdventureTestMain() = default;

void AdventureTestMain::Start() {
    _adventureSystem = std::make_unique<AdventureSystem>(_camera.get(), _messageWindow.get());
}

void AdventureTestMain::Update() {
    if (!_adventureSystem) return;
    if (_first && _adventureSystem->IsSetup()) {
        // Cleared before the request, so that later updates do not load the script again while it
        // is on its way; a load that yields no text is not repeated.
        _first = false;
        _adventureSystem->SetPartType(AdventureSystem::AdvPartType::Adventure);
        if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
            platform::Ref<AdventureTestMain> self(this);
            loader->Load<platform::TextAsset>(SampleScriptPath, [self](std::shared_ptr<platform::TextAsset> text) {
                if (!self || !text || !self->_adventureSystem) return;
                self->_adventureSystem->SetScript(text->Text());
                self->_loaded = true;
            });
        }
    }
    AdventureParam param;
    param.MouseDown = platform::Input::GetMouseButtonDown(0);
    _adventureSystem->Execute(param);
}
