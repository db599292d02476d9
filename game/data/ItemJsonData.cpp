/*
 * Picks a record's text by language and hands back GetString's reference without copying it.
 */
#include "game/data/ItemJsonData.h"

const platform::OptionalText& ItemJsonData::GetViewName(LanguageJsonData::Language lang) const {
    return ViewNameClass.GetString(lang);
}

const platform::OptionalText& ItemJsonData::GetDetail(LanguageJsonData::Language lang) const {
    return DetailClass.GetString(lang);
}
