#include "game/data/ItemJsonData.h"

const std::optional<std::string>& ItemJsonData::GetViewName(LanguageJsonData::Language lang) const {
    return ViewNameClass.GetString(lang);
}

const std::optional<std::string>& ItemJsonData::GetDetail(LanguageJsonData::Language lang) const {
    return DetailClass.GetString(lang);
}
