#include "game/data/ItemJsonData.h"

const std::string& ItemJsonData::GetViewName(LanguageJsonData::Language lang) const {
    return ViewNameClass.GetString(lang);
}

const std::string& ItemJsonData::GetDetail(LanguageJsonData::Language lang) const {
    return DetailClass.GetString(lang);
}
