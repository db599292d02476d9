/*
 * Builds the list of skill kinds that count from the master data and keeps the owned pieces in a
 * second list. Both numbers use the same test (no enemy piece, skill data present), so owned and
 * total can be compared. An owned piece that fails the test stays in the list and is only left out
 * of the count.
 */
#include "game/screens/GallerySystem.h"

#include <algorithm>
#include <string>

#include "game/data/ItemDatabase.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/items/model/ItemData.h"
#include "game/screens/PhotoFile.h"

namespace {

bool IsEnemyPiece(const std::string& systemName) { return systemName.find("I_Enemy") != std::string::npos; }

}  // namespace

void GallerySystem::Initialize() {
    MasterData* master = MasterData::Instance();
    if (master == nullptr) return;
    // Appends without clearing, so a second call on the same object would double the total.
    for (const auto& skill : master->ItemDatabase().GetSkills())
        if (skill && !IsEnemyPiece(skill->Name) && skill->Ref_SkillJsonData) _skillItems.push_back(skill);
}

bool GallerySystem::InGallery(const ItemData& itemData) const {
    if (!itemData.JsonData()) return false;
    const int id = itemData.JsonData()->Id;
    return std::any_of(_gallerys.begin(), _gallerys.end(), [id](const std::shared_ptr<ItemData>& owned) {
        return owned && owned->JsonData() && owned->JsonData()->Id == id;
    });
}

void GallerySystem::AddItem(std::shared_ptr<ItemData> itemData) {
    if (!itemData || InGallery(*itemData)) return;
    _gallerys.push_back(std::move(itemData));
}

bool GallerySystem::Counts(const ItemData& itemData) {
    // The cast gives null for absent master data and for kinds that aren't skills, so both count
    // as false.
    const auto* skill = dynamic_cast<const SkillJsonData*>(itemData.JsonData().get());
    return skill != nullptr && !IsEnemyPiece(skill->Name) && skill->Ref_SkillJsonData;
}

int GallerySystem::OwnedCount() const {
    return static_cast<int>(std::count_if(_gallerys.begin(), _gallerys.end(),
                                          [](const std::shared_ptr<ItemData>& owned) { return owned && Counts(*owned); }));
}

void GallerySystem::AllReset() { PhotoFile::AllReset(); }
