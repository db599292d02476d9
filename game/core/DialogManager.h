#pragma once
// The modal dialogs, run as routines: a caller yields one of them and goes on
// the step after the player has answered. The singleton lives on a resident
// object of the initial scene; the routines are static and never need it.
// The game lock is a separate flag: the information overlay and the scenario
// layer write it, the dungeon input reads it, and no dialog touches it.
#include <memory>
#include <string>

#include "game/core/DialogUIBridge.h"
#include "game/core/SingletonBehaviour.h"
#include "game/data/ColorRGB.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class ItemData;

class DialogManager : public SingletonBehaviour<DialogManager> {
    PLATFORM_REGISTRABLE(DialogManager);

public:
    struct DialogOk {
        std::string Title;
        std::string Message;
        DialogUIBridge::OnClick OnClick;  // required
    };

    struct DialogYesNo {
        std::string Title;
        std::string Message;
        // A tap on the darkened background answers No.
        bool DefaultNo = true;
        DialogUIBridge::OnClick OnYes;  // required
        DialogUIBridge::OnClick OnNo;   // required
    };

    static platform::Routine OpenOk(DialogOk setting);
    static platform::Routine OpenYesNo(DialogYesNo setting);
    // The first start's name entry: stores the name and sends it to the server.
    static platform::Routine NameEntry();
    // The before-and-after colours of an enhancement; the dialog is gone when it ends.
    static platform::Routine ItemEnhanceDialog(std::shared_ptr<ItemData> itemData, ColorRGB beforeColor,
                                               ColorRGB afterColor);

    // While set, the dungeon input is held. Process-wide, initially false.
    static bool GameLock() { return _gameLock; }
    static void SetGameLock(bool locked) { _gameLock = locked; }

private:
    static inline bool _gameLock = false;
};
