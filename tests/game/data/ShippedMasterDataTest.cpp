// The master data shipped with the game is content we author: it must load,
// and every name a record gives must lead somewhere.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/enemies/EnemyAI.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/StrongSystem.h"
#include "game/scenario/AdvScriptMessage.h"
#include "game/scenario/AdvScriptParser.h"
#include "game/scenario/ScriptText.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"

namespace {

// Loads the shipped JSON into _root and hands it to a MasterData component, so tests can read the
// raw lists and the lookup databases side by side. The Ref_ pointers of the records in _root are
// checked after parse has run. A fatal failure in SetUp keeps the test body from running, so the
// tests use _master without checking it for null.
class ShippedMasterData : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        auto text = platform::Resources::Load<platform::TextAsset>(MasterData::ShippedResourcePath);
        ASSERT_NE(text, nullptr);
        auto parsed =
            Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(platform::ByteView(text->Bytes()));
        ASSERT_TRUE(parsed.has_value());
        // Kept as a member because the tests walk these lists after SetUp has returned.
        _root = std::move(*parsed);
        _master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
        ASSERT_TRUE(_master->parse(_root));
    }

    MasterJsonDataExport _root;
    // Not owned here: the component belongs to the game object it was added to.
    MasterData* _master = nullptr;
};

bool HasEveryLanguage(const LanguageJsonData& text) {
    // A text that is absent and one that is present but empty both fail. The absent case is tested
    // first because the second test dereferences the text.
    for (const auto* language : {&text.Jp, &text.En, &text.Kr, &text.Ch})
        if (!*language || (*language)->empty()) return false;
    return true;
}

// Hands each record to fn by reference, so a check written for a base class such as ItemJsonData
// or EquipJsonData serves lists of different record types. Entries are dereferenced without a
// test, so a list must not hold null.
template <class List, class Fn>
void ForEach(const List& list, Fn fn) {
    for (const auto& record : list) fn(*record);
}

TEST_F(ShippedMasterData, EveryReferenceResolves) {
    auto& items = _master->ItemDatabase();
    auto& passivs = _master->PassivDatabase();
    auto& enemies = _master->EnemyDatabase();

    // A passive is optional for equipment, so an empty name is skipped and only a name that is
    // given has to be found.
    auto equips = [&](const EquipJsonData& e) {
        if (!e.PassivName.empty()) {
            EXPECT_NE(passivs.FindPassiv(e.PassivName), nullptr) << e.Name << " -> " << e.PassivName;
        }
    };
    ForEach(_root.Weapons, equips);
    ForEach(_root.Armors, equips);
    // The type is a field of its own in the data and could disagree with the list that the record
    // stands in.
    ForEach(_root.Weapons, [](const WeaponJsonData& w) {
        EXPECT_EQ(w.EquipmentType, EquipJsonData::EquipType::Weapon) << w.Name;
    });
    ForEach(_root.Armors, [](const ArmorJsonData& a) {
        EXPECT_EQ(a.EquipmentType, EquipJsonData::EquipType::Armor) << a.Name;
    });
    // Unlike the passive of a weapon, the skill is mandatory for skill pieces and use items: a
    // record without a resolved effect fails even if its name is empty.
    ForEach(_root.Skills, [&](const SkillJsonData& s) {
        EXPECT_NE(s.Ref_SkillJsonData, nullptr) << s.Name << " -> " << s.Skill;
    });
    ForEach(_root.Uses, [&](const UseJsonData& u) {
        EXPECT_NE(u.Ref_SkillJsonData, nullptr) << u.Name << " -> " << u.Skill;
    });

    for (const auto& enemy : _root.Enemys) {
        SCOPED_TRACE(enemy->Name);
        // Bosses are enemies of this list too.
        EXPECT_GT(enemy->Life, 0);
        if (!enemy->Weapon.empty()) {
            EXPECT_NE(enemy->Ref_Weapon, nullptr) << enemy->Weapon;
        }
        if (!enemy->Armor.empty()) {
            EXPECT_NE(enemy->Ref_Armor, nullptr) << enemy->Armor;
        }
        // A slot with a rate of 0 is not looked up, so its item name may be empty or unknown.
        for (const auto* drop : {&enemy->DropItem1, &enemy->DropItem2, &enemy->DropItem3}) {
            if (drop->DropRate > 0) {
                EXPECT_NE(items.FindName(drop->ItemName), nullptr) << drop->ItemName;
            }
        }
        // Becomes true once one action has both a use limit other than 0 and a positive select
        // rate. An action with limit 0 and rate 50 does not count, while a negative limit does.
        bool choosable = false;
        for (const auto& action : enemy->EnemyAI.Actions) {
            // BasicMove is the one action name that may come without an item.
            if (action->ActionName != "BasicMove") {
                // Fatal, because the casts below would otherwise only report the same missing item
                // again. It ends the whole test, so later enemies and the dungeons are not checked
                // in that run.
                ASSERT_NE(action->Ref_ItemData, nullptr) << action->ActionName;
                // An action's item must carry something the engine can perform.
                auto skill = std::dynamic_pointer_cast<SkillJsonData>(action->Ref_ItemData);
                auto use = std::dynamic_pointer_cast<UseJsonData>(action->Ref_ItemData);
                auto weapon = std::dynamic_pointer_cast<WeaponJsonData>(action->Ref_ItemData);
                EXPECT_TRUE(skill || use || weapon) << action->ActionName;
            }
            choosable |= action->UseCountLimit != 0 && action->SelectRate > 0;
        }
        EXPECT_TRUE(choosable) << "no action can ever be chosen";
    }

    // Gathers boss names over all dungeons. Being a set, it counts a boss that appears on several
    // floors once, so the check at the end asks for five different bosses.
    std::set<std::string> bossNames;
    for (const auto& dungeon : _root.Dungeons) {
        SCOPED_TRACE(dungeon->SystemName);
        // The nested loops would pass without checking anything if a dungeon had no floors or a
        // floor had no arrangements, so empty lists end the test.
        ASSERT_FALSE(dungeon->Floors.empty());
        for (const auto& floor : dungeon->Floors) {
            SCOPED_TRACE("floor " + std::to_string(floor->FloorNo));
            ASSERT_FALSE(floor->Arranges.empty());
            for (const auto& arrange : floor->Arranges) {
                SCOPED_TRACE("arrange " + std::to_string(arrange->Id));
                // Checks one pair of name list and count range. The kind is passed in as a
                // predicate, so the same code serves all item lists of an arrangement.
                auto kinds = [&](const platform::TextList& names, const MinMaxValue& count,
                                 const std::function<bool(const ItemJsonData*)>& ofKind) {
                    // With a positive maximum, a floor may ask for an item of this kind, and an
                    // empty list would give it nothing to choose from.
                    if (count.Max > 0) {
                        EXPECT_FALSE(names.empty());
                    }
                    // An unknown name arrives at the predicate as null. A dynamic_cast of null
                    // yields null, so an unknown name and an item of the wrong kind fail in the
                    // same way. The pointer is used only within this expression, while the shared
                    // pointer it comes from is still alive.
                    for (const auto& name : names) EXPECT_TRUE(ofKind(items.FindName(name).get())) << name;
                };
                // The lambda returns the cast pointer, and std::function turns it into a bool:
                // non-null means that the record is of this kind.
                kinds(arrange->StatusItems, arrange->StatusItemCount,
                      [](auto* r) { return dynamic_cast<const StatusJsonData*>(r); });
                kinds(arrange->EquipItems, arrange->EquipItemCount,
                      [](auto* r) { return dynamic_cast<const EquipJsonData*>(r); });
                kinds(arrange->SkillItems, arrange->SkillItemCount,
                      [](auto* r) { return dynamic_cast<const SkillJsonData*>(r); });
                kinds(arrange->UseItems, arrange->UseItemCount,
                      [](auto* r) { return dynamic_cast<const UseJsonData*>(r); });
                kinds(arrange->CoinItems, arrange->CoinItemCount,
                      [](auto* r) { return dynamic_cast<const CoinJsonData*>(r); });
                kinds(arrange->StoneItems, arrange->StoneItemCount,
                      [](auto* r) { return dynamic_cast<const StoneJsonData*>(r); });
                if (arrange->EnemyCount.Max > 0) {
                    EXPECT_FALSE(arrange->Enemys.empty());
                }
                if (arrange->BossCount.Max > 0) {
                    EXPECT_FALSE(arrange->Bosss.empty());
                }
                for (const auto& name : arrange->Enemys) EXPECT_NE(enemies.Find(name), nullptr) << name;
                for (const auto& name : arrange->Bosss) {
                    EXPECT_NE(enemies.Find(name), nullptr) << name;
                    bossNames.emplace(name);
                }
                // A floor without its own goal needs an enemy that brings it.
                if (floor->NonCreateGoal) {
                    // One listed boss that creates the goal is enough for the name check, but the
                    // minimum count must also be above 0. With a count of 0..1 the floor could
                    // come up without a boss and so without a goal.
                    bool bringsGoal = false;
                    for (const auto& name : arrange->Bosss)
                        bringsGoal |= enemies.Find(name) && enemies.Find(name)->CreateGoal;
                    EXPECT_TRUE(bringsGoal && arrange->BossCount.Min > 0);
                }
                EXPECT_LE(arrange->MinRoom, arrange->MaxRoom);
                // An area must be at least two larger than the smallest room: a room size of 4
                // needs an area size of 6 or more.
                EXPECT_GE(arrange->MinAreaSize, arrange->MinRoomSize + 2);
                // RandomValue accepts reversed bounds, so a swapped pair would go unnoticed in
                // play. The data is held to the written order here.
                EXPECT_LE(arrange->MapWidth.Min, arrange->MapWidth.Max);
                EXPECT_LE(arrange->MapHeight.Min, arrange->MapHeight.Max);
            }
        }
    }
    EXPECT_GE(bossNames.size(), 5u);
}

TEST_F(ShippedMasterData, NamesAndIdsAreUniqueAndTextsInEveryLanguage) {
    // Both sets are shared by all calls of the lambda below, so ids and names must be unique
    // across weapons, armours, coins and the other item lists, not just within one list.
    std::set<int> itemIds;
    std::set<std::string> itemNames;
    auto item = [&](const ItemJsonData& r) {
        // insert reports false in second when the value is already present, which is how a
        // duplicate shows.
        EXPECT_TRUE(itemIds.insert(r.Id).second) << "item id " << r.Id;
        EXPECT_TRUE(itemNames.insert(r.Name).second) << r.Name;
        EXPECT_NE(r.Name, "None");
        EXPECT_TRUE(HasEveryLanguage(r.ViewNameClass)) << r.Name;
        EXPECT_TRUE(HasEveryLanguage(r.DetailClass)) << r.Name;
    };
    ForEach(_root.Weapons, item);
    ForEach(_root.Armors, item);
    ForEach(_root.Coins, item);
    ForEach(_root.Stones, item);
    ForEach(_root.Skills, item);
    ForEach(_root.ColorBigs, item);
    ForEach(_root.ColorSmalls, item);
    ForEach(_root.Uses, item);
    // Ties the database to the lists walked above: a record lost on the way in, or an item list
    // that this test does not visit, makes the two sizes differ.
    EXPECT_EQ(_master->ItemDatabase().GetAllList().size(), itemNames.size());

    // Enemies have a name set of their own, so an enemy may share its name with an item but not
    // with another enemy.
    std::set<std::string> enemyNames;
    ForEach(_root.Enemys, [&](const EnemyJsonData& e) {
        EXPECT_TRUE(enemyNames.insert(e.Name).second) << e.Name;
        EXPECT_TRUE(HasEveryLanguage(e.ViewNameClass)) << e.Name;
        EXPECT_FALSE(e.Path.empty()) << e.Name;
    });
    // Dungeons are likewise unique among themselves only, by id and by system name.
    std::set<int> dungeonIds;
    std::set<std::string> dungeonNames;
    ForEach(_root.Dungeons, [&](const DungeonJsonData& d) {
        EXPECT_TRUE(dungeonIds.insert(d.Id).second) << d.Id;
        EXPECT_TRUE(dungeonNames.insert(d.SystemName).second) << d.SystemName;
        EXPECT_TRUE(HasEveryLanguage(d.NameClass)) << d.SystemName;
        EXPECT_TRUE(HasEveryLanguage(d.DetailClass)) << d.SystemName;
    });
}

// A skill used on oneself logs its text with no target ({1}) and -1 as {2}:
// a healed amount shown through {2} read "recovers -1 life".
TEST_F(ShippedMasterData, SelfSkillTextsShowOnlyTheActorAndTheLastNumber) {
    // Takes the item base class, so one check fits effect records of different types. Only the
    // Japanese and English texts are searched, and an absent text is skipped rather than reported.
    auto check = [](const ItemJsonData& r) {
        for (const auto& text : {r.DetailClass.Jp, r.DetailClass.En}) {
            if (!text) continue;
            EXPECT_EQ(text->find("{1}"), std::string::npos) << r.Name << ": " << *text;
            EXPECT_EQ(text->find("{2}"), std::string::npos) << r.Name << ": " << *text;
        }
    };
    ForEach(_root.SkillRecovers, check);
    ForEach(_root.RateRecovers, check);
    ForEach(_root.SkillColors, check);
    ForEach(_root.SkillBuffs, check);
    ForEach(_root.CriticalOccuBuffs, check);
    ForEach(_root.CriticalPowerBuffs, check);
    ForEach(_root.Llas, check);
    ForEach(_root.Remyras, check);
    ForEach(_root.Quicks, check);
    ForEach(_root.Invisible, check);
    ForEach(_root.Analyzes, check);
}

TEST_F(ShippedMasterData, EveryRecordClassAndEveryKindIsPresent) {
    // The lists hold different record types, so each is reduced to its name and size, which lets
    // one loop check them. A new list in the export has to be added here by hand to be covered.
    const std::pair<const char*, size_t> lists[] = {
        {"Weapons", _root.Weapons.size()},
        {"Armors", _root.Armors.size()},
        {"Coins", _root.Coins.size()},
        {"Stones", _root.Stones.size()},
        {"Skills", _root.Skills.size()},
        {"ColorBigs", _root.ColorBigs.size()},
        {"ColorSmalls", _root.ColorSmalls.size()},
        {"Uses", _root.Uses.size()},
        {"SkillAttacks", _root.SkillAttacks.size()},
        {"SkillBuffs", _root.SkillBuffs.size()},
        {"SkillDebuffs", _root.SkillDebuffs.size()},
        {"SkillColors", _root.SkillColors.size()},
        {"SkillRecovers", _root.SkillRecovers.size()},
        {"AttackDebuffs", _root.AttackDebuffs.size()},
        {"AttackDrains", _root.AttackDrains.size()},
        {"AttackPushs", _root.AttackPushs.size()},
        {"Basillas", _root.Basillas.size()},
        {"Invisible", _root.Invisible.size()},
        {"Llas", _root.Llas.size()},
        {"Quicks", _root.Quicks.size()},
        {"Slows", _root.Slows.size()},
        {"Stops", _root.Stops.size()},
        {"RateAttacks", _root.RateAttacks.size()},
        {"RateRecovers", _root.RateRecovers.size()},
        {"Remyras", _root.Remyras.size()},
        {"Analyzes", _root.Analyzes.size()},
        {"Moves", _root.Moves.size()},
        {"CriticalOccuBuffs", _root.CriticalOccuBuffs.size()},
        {"CriticalOccuDebuffs", _root.CriticalOccuDebuffs.size()},
        {"CriticalPowerBuffs", _root.CriticalPowerBuffs.size()},
        {"CriticalPowerDebuffs", _root.CriticalPowerDebuffs.size()},
        {"NotActions", _root.NotActions.size()},
        {"DavevaDrops", _root.DavevaDrops.size()},
        {"MemoryPrisns", _root.MemoryPrisns.size()},
        {"AttackHitStops", _root.AttackHitStops.size()},
        {"DamageDrains", _root.DamageDrains.size()},
        {"DamageHitStops", _root.DamageHitStops.size()},
        {"DefeatLifeRecovers", _root.DefeatLifeRecovers.size()},
        {"ExpRgbUps", _root.ExpRgbUps.size()},
        {"FullHpAttackUps", _root.FullHpAttackUps.size()},
        {"FullHpDefenseUps", _root.FullHpDefenseUps.size()},
        {"HalfHpAttackUps", _root.HalfHpAttackUps.size()},
        {"HalfHpDefenseStrongs", _root.HalfHpDefenseStrongs.size()},
        {"SkillCostDowns", _root.SkillCostDowns.size()},
        {"Criticals", _root.Criticals.size()},
        {"Enemys", _root.Enemys.size()},
        {"Dungeons", _root.Dungeons.size()},
    };
    // The name is printed on failure, since the size alone would not tell which list is empty.
    for (auto [name, size] : lists) EXPECT_GT(size, 0u) << name;

    // Revive and memory items are use items of those effects.
    auto useOf = [&](SkillTypeJsonData::SkillType type) {
        // Looks for a use item by the type of the effect it resolves to, not by its name. An
        // unresolved reference is skipped here and reported by the reference test.
        for (const auto& use : _root.Uses)
            if (use->Ref_SkillJsonData && use->Ref_SkillJsonData->SkillTypes == type) return true;
        return false;
    };
    EXPECT_TRUE(useOf(SkillTypeJsonData::SkillType::DavevaDrop));
    EXPECT_TRUE(useOf(SkillTypeJsonData::SkillType::MemoryPrisn));
    EXPECT_TRUE(useOf(SkillTypeJsonData::SkillType::Recover));
}

// World-tree ranks run 0 to 2 (one home music each) and the first clear of a
// rank-2 dungeon plays the epilogue: only the last story dungeon has rank 2.
TEST_F(ShippedMasterData, FourStoryDungeonsOfRisingRankAndAnExtraOne) {
    // The order of this list matters: positions 0 to 3 are taken as the story dungeons in playing
    // order and position 4 as the extra one.
    const auto& dungeons = _master->DungeonDatabase().Dungeons();
    // Fatal because the code below indexes up to 4.
    ASSERT_EQ(dungeons.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        // Gives the ranks 1, 1, 1, 2 for the four story dungeons.
        EXPECT_EQ(dungeons[i]->TerevanRank, i < 3 ? 1 : 2) << dungeons[i]->SystemName;
        EXPECT_GE(dungeons[i]->Floors.size(), 3u);
        if (i > 0) {
            EXPECT_GT(dungeons[i]->InitPlayerHp, dungeons[i - 1]->InitPlayerHp);
            // Levels must not overlap between neighbours: the first floor of a dungeon has to lie
            // above the last floor of the one before. If that ended on level 10, this one has to
            // start at 11 or higher.
            EXPECT_GT(dungeons[i]->Floors.front()->FloorLevel, dungeons[i - 1]->Floors.back()->FloorLevel);
        }
    }
    EXPECT_EQ(dungeons[4]->Id, 31);  // the extra dungeon that is always open
    EXPECT_EQ(dungeons[4]->TerevanRank, 0);
    EXPECT_GE(dungeons[4]->Floors.size(), 10u);
    for (const auto& dungeon : dungeons) {
        for (size_t f = 0; f < dungeon->Floors.size(); ++f) {
            // Floor numbers start at 0 and follow the position in the list without gaps, so a list
            // of three floors must carry 0, 1 and 2.
            EXPECT_EQ(dungeon->Floors[f]->FloorNo, static_cast<int>(f)) << dungeon->SystemName;
            EXPECT_GE(dungeon->Floors[f]->Arranges.size(), 2u) << dungeon->SystemName;
        }
    }
}

TEST_F(ShippedMasterData, EveryNamedScriptResolvesAndParsesWithItsTexts) {
    MessageTextSystem::Initialize();
    // Collects the command types met in any script and any language, to be compared with the full
    // set after the loops.
    std::set<std::string> used;
    for (auto language : {LanguageJsonData::Language::Jp, LanguageJsonData::Language::En,
                          LanguageJsonData::Language::Kr, LanguageJsonData::Language::Ch}) {
        // Set before the scripts are parsed, so that the message texts checked below belong to
        // this language. Each script is therefore loaded and parsed once per language.
        MessageTextSystem::SetLanguage(language);
        for (const auto& dungeon : _master->DungeonDatabase().Dungeons()) {
            for (const auto& floor : dungeon->Floors) {
                // A floor without a scene is allowed here; where a scene is required is checked at
                // the end of the test.
                if (floor->FloorScript.empty()) continue;
                const std::string where = dungeon->SystemName + " " + floor->FloorScript;
                auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Script/" + floor->FloorScript);
                ASSERT_NE(text, nullptr) << where;
                // Every line that is not blank or a comment is a command: a typo would vanish silently.
                int lines = 0;
                // Cuts the line at the first semicolon before trimming. "Wait ; pause" leaves
                // "Wait" and counts, while "; note" leaves nothing and does not. Without a
                // semicolon, find returns npos and substr keeps the whole line.
                for (std::string_view line : ScriptText::Split(text->Text(), '\n'))
                    if (!ScriptText::Trim(line.substr(0, line.find(';'))).empty()) ++lines;
                const auto commands = AdvScriptParser::Parse(text->Text());
                EXPECT_EQ(static_cast<int>(commands.size()), lines) << where;
                // Tracks whether a Wait has followed the latest message. It starts true so that a
                // script without messages passes; Message, Wait, Message ends with false and
                // fails.
                bool waited = true;
                for (const auto& command : commands) {
                    // typeid on the dereferenced pointer gives the type of the actual command, not
                    // of its base class.
                    used.insert(typeid(*command).name());
                    if (auto* message = dynamic_cast<const AdvScriptMessage*>(command.get())) {
                        EXPECT_TRUE(message->MessageText && !message->MessageText->empty() &&
                                    *message->MessageText != "{NONE}")
                            << where << " line " << message->Line;
                        // {0} is the player's name: the hero never says it of themself.
                        if (message->CharaName == "zadi" && message->MessageText) {
                            EXPECT_EQ(message->MessageText->find("{0}"), std::string::npos)
                                << where << " line " << message->Line;
                        }
                        waited = false;
                    }
                    // Any Wait settles all messages before it, so several messages may share one.
                    if (dynamic_cast<const AdvScriptWait*>(command.get())) waited = true;
                }
                EXPECT_TRUE(waited) << where << ": lines after the last Wait would never show";
            }
        }
    }
    // The language is static state, so it is put back for the tests that run after this one.
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    std::set<std::string> all;
    for (const char* name : {"Message", "View", "Move", "Remove", "Tilt", "Nod", "Jump", "Wait", "Comment", "ChangeBgm",
                             "StopBgm", "Se", "FilterSepia", "FilterGrayScale", "FilterHue", "FilterNegaPosi",
                             "FilterDefault"}) {
        // The expected types come from the parser's own factory, so this set and the one gathered
        // from the scripts hold names made in the same way.
        auto command = AdvScriptParser::Create(name);
        all.insert(typeid(*command).name());
    }
    // Equality works in both directions: a command that no script uses fails, and so does a used
    // command that is absent from the list above.
    EXPECT_EQ(used, all) << "every command is used by some shipped script";

    // Each story dungeon opens with a scene and has one on the floor before its boss.
    for (const auto& dungeon : _master->DungeonDatabase().Dungeons()) {
        // Rank 0 marks the extra dungeon, which needs no scenes.
        if (dungeon->TerevanRank <= 0) continue;
        EXPECT_FALSE(dungeon->Floors.front()->FloorScript.empty()) << dungeon->SystemName;
        // Starts at 1 because each boss floor is compared with the one before it. A boss on floor
        // 3 requires a script on floor 2. Only the first arrangement of a floor decides whether it
        // counts as a boss floor.
        for (size_t f = 1; f < dungeon->Floors.size(); ++f) {
            if (dungeon->Floors[f]->Arranges.front()->BossCount.Max > 0) {
                EXPECT_FALSE(dungeon->Floors[f - 1]->FloorScript.empty()) << dungeon->SystemName << " floor " << f - 1;
            }
        }
    }
}

TEST_F(ShippedMasterData, ArrangementsExerciseEveryParameter) {
    // A freshly built arrangement supplies the default values. A field that equals its default
    // everywhere in the data would not show that it is read at all.
    ArrangeJsonData defaults;
    std::set<std::string> varied;
    // Records a field once some arrangement uses it. One arrangement is enough, and since the
    // names go into a set, repeated hits add nothing.
    auto note = [&](const char* field, bool differs) {
        if (differs) varied.insert(field);
    };
    auto range = [](const MinMaxValue& a, const MinMaxValue& b) { return a.Min != b.Min || a.Max != b.Max; };
    std::set<int> widths, areaSizes, roomRates, routeRates;
    for (const auto& dungeon : _root.Dungeons) {
        for (const auto& floor : dungeon->Floors) {
            for (const auto& a : floor->Arranges) {
                note("Id", a->Id != defaults.Id);
                // Differing from the default is not enough for a map side: it must also be a real
                // range. A width of 30..30 would leave nothing to draw and does not count.
                note("MapWidth", range(a->MapWidth, defaults.MapWidth) && a->MapWidth.Min < a->MapWidth.Max);
                note("MapHeight",
                     range(a->MapHeight, defaults.MapHeight) && a->MapHeight.Min < a->MapHeight.Max);
                note("MinAreaSize", a->MinAreaSize != defaults.MinAreaSize);
                note("MinRoomSize", a->MinRoomSize != defaults.MinRoomSize);
                note("MinRoom", a->MinRoom != defaults.MinRoom);
                note("MaxRoom", a->MaxRoom != defaults.MaxRoom);
                note("CreateRoomRate", a->CreateRoomRate != defaults.CreateRoomRate);
                note("CreateRouteRate", a->CreateRouteRate != defaults.CreateRouteRate);
                // The content lists count only when the arrangement can place something from them,
                // which takes both a positive maximum and at least one name.
                note("StatusItems", a->StatusItemCount.Max > 0 && !a->StatusItems.empty());
                note("EquipItems", a->EquipItemCount.Max > 0 && !a->EquipItems.empty());
                note("SkillItems", a->SkillItemCount.Max > 0 && !a->SkillItems.empty());
                note("UseItems", a->UseItemCount.Max > 0 && !a->UseItems.empty());
                note("CoinItems", a->CoinItemCount.Max > 0 && !a->CoinItems.empty());
                note("StoneItems", a->StoneItemCount.Max > 0 && !a->StoneItems.empty());
                note("Enemys", a->EnemyCount.Max > 0 && !a->Enemys.empty());
                note("Bosss", a->BossCount.Max > 0 && !a->Bosss.empty());
                // These sets ask for more than a departure from the default: the value must also
                // vary between arrangements, which the checks below see as a size above 1.
                widths.insert(a->MapWidth.Min);
                areaSizes.insert(a->MinAreaSize);
                roomRates.insert(a->CreateRoomRate);
                routeRates.insert(a->CreateRouteRate);
            }
        }
    }
    // The number of field names passed to note above. It has to change together with them.
    EXPECT_EQ(varied.size(), 17u);
    EXPECT_GT(widths.size(), 1u);
    EXPECT_GT(areaSizes.size(), 1u);
    EXPECT_GT(roomRates.size(), 1u);
    EXPECT_GT(routeRates.size(), 1u);
}

// Items are made as a floor or the player's stock makes them, so the colour
// rules of the item classes decide, not a reading of the records.
class ShippedItems : public ShippedMasterData {
protected:
    // The base class comes first because it provides the master data. The documents path is then
    // moved to the temporary directory before the save component is created, so that the component
    // starts out with that path.
    void SetUp() override {
        ShippedMasterData::SetUp();
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        platform::GameObject::Create("Save")->AddComponent<LocalSaveSystem>();
    }
    // The reverse order: the world is torn down while the path still leads to the temporary
    // directory, and only then is the path reset.
    void TearDown() override {
        ShippedMasterData::TearDown();
        Norvik::FileUtil::SetUserDocumentsPath("");
    }

    // Every enhanceable record: weapons, armours and skill pieces.
    std::vector<std::shared_ptr<ItemJsonData>> Enhanceable() const {
        std::vector<std::shared_ptr<ItemJsonData>> records;
        // The pointers are converted to the item base class and share ownership with _root, so no
        // record is copied.
        for (const auto& r : _root.Weapons) records.push_back(r);
        for (const auto& r : _root.Armors) records.push_back(r);
        for (const auto& r : _root.Skills) records.push_back(r);
        return records;
    }
    // One entry per floor of each dungeon, with repeated colours kept.
    std::vector<ColorRGB> FloorColours() const {
        std::vector<ColorRGB> colours;
        for (const auto& dungeon : _root.Dungeons)
            for (const auto& floor : dungeon->Floors) colours.push_back(floor->Color);
        return colours;
    }
    // Creates an item as if found on a floor. The other arguments are the same on each call, so
    // two results differ only through record, level and floor colour.
    static std::shared_ptr<ItemData> Found(const std::shared_ptr<ItemJsonData>& record, int strong,
                                           const ColorRGB& floorColour) {
        return ItemManager::CreateItem(record, strong, floorColour, false, false, -1, false);
    }

    TemporaryDirectory _documents;
};

// Compares exactly, without a tolerance, so even a small rounding drift in one channel counts as a
// change.
bool SameColour(const ColorRGB& a, const ColorRGB& b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

TEST_F(ShippedItems, AnItemOfAFixedColourKeepsItThroughEveryEnhancement) {
    // Two materials of a single channel, a mixed one and one with no colour at all, to try to pull
    // the item's colour in different directions.
    const ColorRGB materials[] = {{255, 0, 0}, {0, 0, 255}, {30, 60, 90}, {0, 0, 0}};
    std::set<std::string> fixed;
    for (const auto& record : Enhanceable()) {
        SCOPED_TRACE(record->Name);
        ASSERT_TRUE(MasterData::IsStrong(record->Id));
        // Fixed: every level found on every floor shows the same colour.
        const ColorRGB colour = Found(record, 0, _root.Dungeons.front()->Floors.front()->Color)->ViewColor();
        // Compares each level, including the highest, on each floor with the level 0 colour from
        // the very first floor. After the first mismatch the && skips the creation of further
        // items.
        bool isFixed = true;
        for (int strong = 0; strong <= SystemFactor::StrongMax && isFixed; ++strong)
            for (const ColorRGB& floor : FloorColours())
                isFixed = isFixed && SameColour(Found(record, strong, floor)->ViewColor(), colour);
        // Items whose colour follows the floor or the level are outside this rule.
        if (!isFixed) continue;
        fixed.insert(record->Name);
        // One report per item: the first enhancement that changes the colour.
        auto keeps = [&](int strong, const ColorRGB& material) {
            // Works on a copy, because CombineItem takes the colour as the one to change, and the
            // original is still needed for the comparison.
            ColorRGB enhanced = colour;
            StrongSystem().CombineItem(record->Id, strong, enhanced, material);
            // As the stock hands it back after the server stored it.
            auto owned = ItemUtil::ConvertItemData(record->Id, 1, strong + 1, enhanced.GetR(), enhanced.GetG(),
                                                   enhanced.GetB());
            // An item that cannot be converted back counts as a changed colour too.
            if (owned && SameColour(owned->ItemData->ViewColor(), colour)) return true;
            ADD_FAILURE() << "enhanced from level " << strong << " with a material of (" << material.R << ", "
                          << material.G << ", " << material.B << ")";
            return false;
        };
        bool kept = true;
        // Stops below the maximum, since each step goes from strong to strong + 1 and the last one
        // ends exactly at StrongMax.
        for (int strong = 0; strong < SystemFactor::StrongMax && kept; ++strong)
            for (const ColorRGB& material : materials) kept = kept && keeps(strong, material);
    }
    // Items known to be fixed must be among those found. Otherwise a fault that made no item look
    // fixed would skip them all, and the test would pass without checking anything.
    EXPECT_TRUE(fixed.count("Weapon_FlameBlade"));
    EXPECT_TRUE(fixed.count("Armor_GuardianPlate"));
}

TEST_F(ShippedItems, EveryEnemyCanHurtAPlayerInFrontOfItAndItsAttackSkillsHurt) {
    // An action eligible beside the player whose area holds the cell in front
    // (local x 0, z 1: inside |x - ox| < w/2 and oz + 0.5 < z < oz + 0.5 + h)
    // and whose skill has a colour: an enemy's skill item is made colourless,
    // so only a record of a fixed power can hurt.
    for (const auto& enemy : _root.Enemys) {
        SCOPED_TRACE(enemy->Name);
        // The actions are taken from a real EnemyAI rather than from the records, so the items are
        // the ones an enemy would use.
        EnemyAI ai(enemy, 1, 1);
        bool hurts = false;
        for (const auto& action : ai.GetEnemyActions()) {
            // Actions without an item, such as a plain move, cannot be an attack here.
            if (!action->ItemData) continue;
            const auto* attack = dynamic_cast<const AttackJsonData*>(action->ItemData->SkillJsonData().get());
            // The cast accepts null, so it may run before attack is tested. A moving skill counts
            // as an attack only if its AttackCheck is set.
            const auto* move = dynamic_cast<const MoveJsonData*>(attack);
            if (attack == nullptr || (move != nullptr && !move->AttackCheck)) continue;
            const ColorRGB colour = action->ItemData->BattleColor().value_or(ColorRGB{});
            // Comes before the eligibility test on purpose: an attack that is only used from a
            // distance must have a colour too.
            EXPECT_GT(colour.GetSumRGB(), 0.0f) << action->Name() << " would hit for nothing";
            // From here on, only actions that the enemy may take beside the player can prove that
            // it is able to hurt.
            if (!action->IsAction(100, 1.0f, 1)) continue;
            const float w = static_cast<float>(action->GetWidth()),
                        h = static_cast<float>(action->GetHeight());
            const float ox = static_cast<float>(action->GetOffsetX()),
                        oz = static_cast<float>(action->GetOffsetY());
            // The two tests of ox together mean |ox| < w / 2. With w = 1, h = 1 and no offset, 0 <
            // 0.5 and 0.5 < 1 < 1.5 hold, so the cell is hit. With oz = 1 the area starts at 1.5,
            // behind the player, and misses.
            const bool front = -ox < w / 2.0f && ox < w / 2.0f && oz + 0.5f < 1.0f && 1.0f < oz + 0.5f + h;
            hurts = hurts || (front && colour.GetSumRGB() > 0.0f);
        }
        EXPECT_TRUE(hurts);
    }
}

TEST_F(ShippedItems, AttackPiecesBeatANormalAttackFromTheFirstFloorAndGrowWithTheirLevel) {
    // The skill term of a hit, summed over the channels: strength over factor.
    // A normal attack has 100 over 100 in each channel.
    const SystemFactor& factor = _master->SystemFactor();
    // With 100 over 100 in each of three channels this is 3, so the first bound below is 3.75.
    const float normal = 3.0f * static_cast<float>(factor.DefaultSkill) / factor.DefaultSkillFactor;
    auto term = [](const std::shared_ptr<ItemData>& item) {
        auto battle = std::dynamic_pointer_cast<BattleItem>(item);
        // An item that is no battle item, or has no battle colour, contributes nothing and so
        // cannot reach the bounds below.
        if (!battle || !battle->BattleColor()) return 0.0f;
        // A factor of 0 or less is replaced by 1, which avoids a division by zero. A colour of
        // 100, 100, 100 over a factor of 50 gives 6, twice a normal attack.
        const float f = battle->BattleFactor() > 0.0f ? battle->BattleFactor() : 1.0f;
        const ColorRGB& c = *battle->BattleColor();
        return (c.R + c.G + c.B) / f;
    };
    int growing = 0;
    for (const auto& record : _root.Skills) {
        SCOPED_TRACE(record->Name);
        const auto* effect = record->Ref_SkillJsonData.get();
        // Pieces whose hit follows the level; a piece of fixed power keeps it.
        if (!dynamic_cast<const AttackJsonData*>(effect)) continue;
        const ColorRGB first = _root.Dungeons.front()->Floors.front()->Color;
        // Equal terms at level 1 and at the top level mark a piece of fixed power. The comparison
        // uses one floor colour for both, so that only the level can make a difference.
        if (term(Found(record, 1, first)) == term(Found(record, SystemFactor::StrongMax, first))) continue;
        ++growing;
        // Repeated for each dungeon because a found piece takes the floor's colour into account,
        // and the term may differ from one first floor to the next.
        for (const auto& dungeon : _root.Dungeons) {
            SCOPED_TRACE(dungeon->SystemName);
            const ColorRGB& floor = dungeon->Floors.front()->Color;
            // Level 1 is the lowest a piece has when found on a first floor.
            const float early = term(Found(record, 1, floor));
            const float top = term(Found(record, SystemFactor::StrongMax, floor));
            // A piece found at the very start must already beat a normal attack by a quarter.
            EXPECT_GE(early, 1.25f * normal);
            // Channels stop at 255, so on a floor of one strong colour the
            // top level gains less than on a mixed one.
            EXPECT_GE(top, 1.25f * early);
        }
    }
    // Counts pieces, not dungeons, and makes sure that the loop above really compared something.
    EXPECT_GE(growing, 5);
}

}  // namespace
