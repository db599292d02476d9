#pragma once
// The screen world with a scene controller of the item-keeping scenes made
// in it, run until its set-up has ended, and helpers that tap list pictures.
#include <gtest/gtest.h>

#include <string>

#include "ScreenTestWorld.h"
#include "game/items/model/ItemPanel.h"
#include "platform/object/GameObject.h"

class ItemKeepingWorld : public ScreenWorld {
protected:
    template <class Seq>
    Seq* Launch(typename Seq::State idle, int frames = 120) {
        auto* seq = platform::GameObject::Create("Scene")->AddComponent<Seq>();
        for (int i = 0; i < frames && seq->CurrentState() != idle; ++i) Step();
        EXPECT_EQ(seq->CurrentState(), idle);
        Steps(3);  // pictures arrive
        return seq;
    }
    // Taps the picture of a laid-out slot, as the list's tap would.
    template <class Screen>
    static std::shared_ptr<ItemData> Tap(Screen& screen, size_t index) {
        EXPECT_LT(index, screen.ShownSlots().size());
        if (index >= screen.ShownSlots().size()) return nullptr;
        ItemPanel* panel = screen.ShownSlots()[index].Panel.get();
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        screen.OnUse(panel, panel->ItemData);
        return panel->ItemData;
    }
    // Owns a locked item.
    void OwnLocked(int itemId, int multiId, int level, int r, int g, int b) {
        Save().ItemDatabase.ItemDatas.push_back({0, itemId, multiId, 0, level, 0, r, g, b, true});
        _network->LocalSv().Load();
    }
};
