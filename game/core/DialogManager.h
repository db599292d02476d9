#pragma once
// The dialog manager: the game lock, which the information overlay and the
// scenario layer write and the dungeon input reads, and the Yes/No question a
// scene waits on. The dialog screen draws the open question and answers it;
// until the player answers, the asking routine waits.
#include <functional>
#include <optional>
#include <string>

#include "platform/routine/Routine.h"

class DialogManager {
public:
    struct DialogYesNo {
        std::string Title;
        std::string Message;
        // A tap on the dark background answers No.
        bool DefaultNo = true;
        std::function<void()> OnYes;
        std::function<void()> OnNo;
    };

    // While set, the dungeon input is held. Process-wide, initially false.
    static bool GameLock() { return _gameLock; }
    static void SetGameLock(bool locked) { _gameLock = locked; }

    // Opens the question and ends on an answer, after calling OnYes or OnNo.
    static platform::Routine OpenYesNo(DialogYesNo dialog);
    // The question waiting for its answer, if any.
    static const DialogYesNo* OpenQuestion() { return _open ? &*_open : nullptr; }
    // The player's answer to the open question; ignored when none is open.
    static void Answer(bool yes);

private:
    static inline bool _gameLock = false;
    static inline std::optional<DialogYesNo> _open;
    static inline std::optional<bool> _answer;
};
