/*
 * Holds a story back until both resident services exist, looking again after each yield, and loads
 * the prologue text prefab, giving null if that asset is not a template.
 */
#include "game/scenario/StoryStartUp.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "platform/asset/Resources.h"

platform::Routine StoryStartUp::WaitForServices() {
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
}

std::shared_ptr<platform::Template> StoryStartUp::LineTemplate() {
    return std::dynamic_pointer_cast<platform::Template>(platform::Resources::Load("Prefab/UI/PrologueText"));
}
