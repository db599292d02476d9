/*
 * Expands the key list into one assignment per key, filling only Jp and leaving the other
 * languages as LanguageJsonData initialises them.
 */
#include "game/data/GameMessageJsonData.h"

namespace {

LanguageJsonData JapaneseOnly(const char* text) {
    LanguageJsonData data;
    data.Jp = text;
    return data;
}

}  // namespace

#define QM_GAME_MESSAGE_DEFAULT(key, text) key = JapaneseOnly(text);
GameMessageJsonData::GameMessageJsonData() {
    QM_GAME_MESSAGE_KEYS(QM_GAME_MESSAGE_DEFAULT)
}
#undef QM_GAME_MESSAGE_DEFAULT
