#pragma once
// The bag world with a dungeon list in the master data (ids 1 to 34, the
// last four extra), the sequencer, and helpers that drive screens frame by
// frame as a scene would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../model/BagTestWorld.h"
#include "game/core/Coroutine.h"
#include "game/core/SequenceManager.h"
#include "game/data/DungeonJsonData.h"

class ScreenWorld : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        RecordList<DungeonJsonData> dungeons;
        for (int id = 1; id <= 34; ++id) {
            auto dungeon = std::make_shared<DungeonJsonData>();
            dungeon->Id = id;
            dungeon->NameClass.Jp = "D" + std::to_string(id);
            for (int f = 0; f < 3; ++f) {
                auto floor = std::make_shared<FloorJsonData>();
                floor->FloorNo = f;
                floor->Color = {static_cast<float>(40 * f), 100, 200};
                dungeon->Floors.push_back(floor);
            }
            dungeons.push_back(dungeon);
        }
        _master->DungeonDatabase().SetDungeons(dungeons);
        platform::GameObject::Create("Sequencer")->AddComponent<SequenceManager>();
    }

    // Runs the routine with world frames between its steps, at most `frames`.
    bool Run(platform::Routine routine, int frames = 200) {
        bool done = false;
        Coroutine runner;
        runner.Start(Until(std::move(routine), done));
        for (int i = 0; i < frames && !done; ++i) {
            runner.Update();
            if (!done) Step();
        }
        return done;
    }
    static platform::Routine Until(platform::Routine routine, bool& done) {
        co_yield std::move(routine);
        done = true;
    }

    template <class T>
    static T* Find() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* found = root->GetComponent<T>(); found && !root->IsDestroyPending()) return found;
        return nullptr;
    }

    static std::string TextAt(platform::GameObject* ui, const std::string& path) {
        auto* text = platform::UILayout::Find<platform::Text>(ui, path);
        return text != nullptr ? text->text() : std::string("<none>");
    }
    static bool Shown(const platform::Ref<platform::RectTransform>& rect) {
        return rect && rect->gameObject()->ActiveInHierarchy();
    }
};
