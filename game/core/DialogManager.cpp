#include "game/core/DialogManager.h"

#include <utility>

platform::Routine DialogManager::OpenYesNo(DialogYesNo dialog) {
    // A scene that leaves while asking takes its question along.
    struct Close {
        ~Close() {
            _open.reset();
            _answer.reset();
        }
    } close;
    _open = std::move(dialog);
    _answer.reset();
    while (!_answer) co_yield nullptr;
    const bool yes = *_answer;
    DialogYesNo answered = std::move(*_open);
    _open.reset();
    if (yes) {
        if (answered.OnYes) answered.OnYes();
    } else if (answered.OnNo) {
        answered.OnNo();
    }
}

void DialogManager::Answer(bool yes) {
    if (_open) _answer = yes;
}
