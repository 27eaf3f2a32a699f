/*
 * Checks the board as a whole: saved tile strings become live tiles, drops change them, the change
 * goes back to the store, and the unlocked cards follow from the highest level of each kind. A
 * test either keeps the fresh store or writes rows with SaveBoard, then calls Build, which has to
 * come before anything is read through refs. Store, live tiles and expectations are compared in
 * one text form, kind;level, flattened row by row, so tile (r, c) sits at index r * 5 + c.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/Card.h"
#include "board/CardManager.h"
#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "core/ResourcesManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"

namespace {
// Adds two things to the board fixture: the unlocked cards as text, read from the live Card
// objects rather than the store, and a complete drag from one tile to another.
class SoldierManagerTest : public BoardFixture {
protected:
    // Which cards of a kind are unlocked, as a row of 1s and 0s from level 1.
    static std::string Unlocked(const std::vector<Card*>& cards) {
        // Text makes a failed comparison print the whole row. It relies on the card vectors
        // running upwards from level 1: ten cards with two open read 1100000000, and a gap in the
        // unlocked levels would show as a 0 among the 1s.
        std::string out;
        for (Card* card : cards) out += card->isLocked() ? '0' : '1';
        return out;
    }
    std::string WarriorCards() const { return Unlocked(refs.cardManager->WarriorCards); }
    std::string ArcherCards() const { return Unlocked(refs.cardManager->ArcherCards); }
    // Drops the soldier of one tile on another through the board's own drag operations.
    void Drop(int r1, int c1, int r2, int c2) {
        // Receives the transform of the soldier picked up. Nothing moves it here, because the drop
        // is decided by the tile selected below and not by where the soldier hangs. A failed
        // ASSERT leaves Drop alone; the calling test runs on.
        Transform* held = nullptr;
        const auto value = refs.tileManager->GetTileSoldierValue(TileAt(r1, c1)->transform().position(), held);
        ASSERT_TRUE(value.has_value());
        // The order matters: the pick-up fixes the source tile, this call fixes the target, and
        // the release passes just the value, so the tile manager has to hold both tiles from the
        // two earlier calls.
        refs.tileManager->SelectClosestTile(TileAt(r2, c2)->transform().position());
        refs.tileManager->UnselectCurrentSoldier(*value);
    }
};

// Expected card row: n open cards followed by of - n locked ones, so Ones(2, 10) is 1100000000.
// Needs 0 <= n <= of, since a negative count cast to size_t becomes huge and the string
// constructor throws.
std::string Ones(int n, int of) {
    return std::string(static_cast<std::size_t>(n), '1') + std::string(static_cast<std::size_t>(of - n), '0');
}
}  // namespace

// With nothing saved, the start board must reach both the live tiles and the store. The Archer row
// still opens its first card although no Archer stands on the board.
TEST_F(SoldierManagerTest, AFirstRunStartsWithOneWarriorInTheMiddle) {
    Build();
    Frames(1);
    EXPECT_EQ(SavedBoard(), Flat(kFreshBoard));
    EXPECT_EQ(LiveBoard(), Flat(kFreshBoard)) << "a fresh board's empty tiles keep their level 0";
    EXPECT_EQ(WarriorCards(), Ones(1, kMaxWarriorLevel));
    EXPECT_EQ(ArcherCards(), Ones(1, kMaxArcherLevel));
}

// Makes one merge and one move, then rebuilds the board from the store and expects the same rows
// and cards as before the restart.
TEST_F(SoldierManagerTest, TheBoardSurvivesARestartAsItWasLastChanged) {
    Build();
    refs.tileManager->AddSoldier(SoldierType::Warrior);  // lands on (0, 0)
    refs.tileManager->AddSoldier(SoldierType::Archer);   // (0, 1)
    Drop(0, 0, 1, 2);                                    // merge: Warrior 2 in the middle
    Drop(0, 1, 2, 4);                                    // move the Archer
    Frames(1);
    // Tiles (0, 0) and (0, 1) read Null;1 because a drop emptied them, while tiles that never held
    // a soldier keep Null;0. The two forms are both empty but are stored differently, so the
    // comparison has to tell them apart.
    const Rows expected = {{{"Null;1", "Null;1", "Null;0", "Null;0", "Null;0"},
                            {"Null;0", "Null;0", "Warrior;2", "Null;0", "Null;0"},
                            {"Null;0", "Null;0", "Null;0", "Null;0", "Archer;1"}}};
    EXPECT_EQ(SavedBoard(), Flat(expected));
    EXPECT_EQ(WarriorCards(), Ones(2, kMaxWarriorLevel));

    // The second Build has to get everything from the store. Comparing live and saved rows with
    // the same expectation shows that loading neither alters a tile nor renumbers the empty ones.
    ReopenStore();
    Build();
    Frames(1);
    EXPECT_EQ(LiveBoard(), Flat(expected));
    EXPECT_EQ(SavedBoard(), Flat(expected));
    EXPECT_EQ(WarriorCards(), Ones(2, kMaxWarriorLevel));
}

TEST_F(SoldierManagerTest, ABoardSavedByAnotherFaithfulGameLoadsAsSaved) {
    // Levels 7 and -2 stand on empty tiles on purpose: the level range is applied to soldiers, not
    // to Null, so these load without a warning. One level 10 of each kind is enough to open both
    // card rows.
    const Rows saved = {{{"Warrior;3", "Null;0", "Archer;10", "Null;1", "Null;0"},
                         {"Null;0", "Archer;1", "Warrior;1", "Null;7", "Null;-2"},
                         {"Warrior;10", "Null;0", "Null;0", "Archer;4", "Null;1"}}};
    SaveBoard(saved);
    PlayerPrefs::Commit();
    // The warning count is a running total, so tests take it before Build and compare the
    // difference.
    const int warnings = Log::WarningCount();
    Build();
    Frames(1);
    EXPECT_EQ(LiveBoard(), Flat(saved)) << "an empty tile's level is kept as it was saved";
    EXPECT_EQ(SavedBoard(), Flat(saved));
    EXPECT_EQ(Log::WarningCount(), warnings);
    EXPECT_EQ(WarriorCards(), Ones(kMaxWarriorLevel, kMaxWarriorLevel));
    EXPECT_EQ(ArcherCards(), Ones(kMaxArcherLevel, kMaxArcherLevel));
}

// Damages tile (1, 3) in a different way per case, with good tiles around it, and expects the
// damage to stay confined to that tile and be mended in the store.
TEST_F(SoldierManagerTest, ADamagedTileFallsBackToEmptyWithOneWarningAndTheBoardIsSavedWhole) {
    struct Case {
        const char* name;
        const char* value;  // nullptr: the entry is missing
        bool undecipherable = false;
    };
    // Must outlive the table below, which keeps just the pointer from c_str().
    const std::string tooHigh = "Warrior;" + std::to_string(kMaxWarriorLevel + 1);
    const std::vector<Case> cases = {
        {"missing", nullptr},
        {"undecipherable", "", true},
        {"empty", ""},
        {"no separator", "Warrior3"},
        {"no level", "Warrior;"},
        {"a level that is not decimal", "Warrior;three"},
        {"a level with a sign", "Warrior;+3"},
        {"a level beyond 32 bits", "Archer;99999999999"},
        {"a second separator", "Warrior;3;1"},
        {"an empty tile with no decimal level", "Null;x"},
        {"a kind in the wrong case", "warrior;3"},
        {"an unknown kind", "Knight;1"},
        {"a Dragon", "Dragon;2"},
        {"level 0", "Warrior;0"},
        {"a negative level", "Archer;-1"},
        {"beyond the highest level", tooHigh.c_str()},
    };
    // The highest soldiers here are Warrior 3 and Archer 2, which gives the card rows expected
    // below. The Null;0 at (1, 3) merely fills the place and is skipped when the rows are written.
    const Rows around = {{{"Archer;2", "Null;0", "Null;1", "Null;0", "Null;0"},
                          {"Null;0", "Null;0", "Warrior;1", "Null;0", "Null;0"},
                          {"Null;0", "Null;0", "Null;0", "Null;0", "Warrior;3"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshStore();
        // Writes 14 of the 15 tiles. Tile (1, 3) stays absent, which is already the whole setup of
        // the "missing" case.
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c)
                if (r != 1 || c != 3) SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c), around[r][c]);
        if (k.undecipherable) {
            // Goes through plain PlayerPrefs under the stored form of the key, so the text lands
            // in the entry as it is, without the encoding SafePlayerPrefs would give it.
            PlayerPrefs::SetString(StoredKeyOf("Tile(1,3)"), "not a cipher text");
        } else if (k.value) {
            SafePlayerPrefs::SetString("Tile(1,3)", k.value);
        }
        PlayerPrefs::Commit();

        const int warnings = Log::WarningCount();
        Build();
        Frames(1);
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
        std::vector<std::string> expected = Flat(around);
        // Index 8 is 1 * 5 + 3. The fallback is the default SoldierValue, Null;1, not the Null;0
        // of an unused tile.
        expected[8] = "Null;1";
        EXPECT_EQ(LiveBoard(), expected);
        EXPECT_EQ(SavedBoard(), expected) << "the board is saved again whole";
        EXPECT_EQ(WarriorCards(), Ones(3, kMaxWarriorLevel));
        EXPECT_EQ(ArcherCards(), Ones(2, kMaxArcherLevel));

        // Once saved again, the board reads clean.
        ReopenStore();
        Build();
        Frames(1);
        // Still the total after the first load, so the second load has added no warning of its
        // own.
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
    }
}

TEST_F(SoldierManagerTest, CardsUnlockWithTheHighestLevelOfEachKind) {
    struct Case {
        Rows board;
        int warrior;
        int archer;
    };
    // The second board holds Warriors 1, 4 and 3 and Archers 2 and 1, so the maxima 4 and 2 count,
    // wherever they stand. In the third, Null;9 raises neither kind: a level on an empty tile does
    // not unlock cards.
    const std::vector<Case> cases = {
        // Level 1 of each kind is always open, even with no soldier of that kind on the board.
        {{{{"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"}}},
         1,
         1},
        {{{{"Warrior;1", "Warrior;4", "Null;1", "Archer;2", "Warrior;3"},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
           {"Null;0", "Null;0", "Null;0", "Archer;1", "Null;0"}}},
         4,
         2},
        {{{{"Null;9", "Null;0", "Null;0", "Null;0", "Null;0"},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Archer;10"}}},
         1,
         kMaxArcherLevel},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "Warrior " << k.warrior << ", Archer " << k.archer);
        SaveBoard(k.board);
        Build();
        EXPECT_EQ(WarriorCards(), Ones(k.warrior, kMaxWarriorLevel));
        EXPECT_EQ(ArcherCards(), Ones(k.archer, kMaxArcherLevel));
        // The manager's own levels must agree with the number of open cards, including the floor
        // of 1 for a kind that is absent.
        EXPECT_EQ(refs.soldierManager->warriorLevel(), k.warrior);
        EXPECT_EQ(refs.soldierManager->archerLevel(), k.archer);
    }
}

// No frame runs between a drop and the checks after it, so both the unlock and the save have to
// happen inside the drop itself. Each kind is merged in turn to show that one leaves the other's
// cards alone.
TEST_F(SoldierManagerTest, AMergeToANewLevelUnlocksItsCardAtOnce) {
    SaveBoard({{{"Warrior;2", "Warrior;2", "Archer;1", "Archer;1", "Null;0"},
                {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
                {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"}}});
    Build();
    EXPECT_EQ(WarriorCards(), Ones(2, kMaxWarriorLevel));
    Drop(0, 0, 0, 1);
    EXPECT_EQ(WarriorCards(), Ones(3, kMaxWarriorLevel));
    EXPECT_EQ(ArcherCards(), Ones(1, kMaxArcherLevel));
    Drop(0, 2, 0, 3);
    EXPECT_EQ(ArcherCards(), Ones(2, kMaxArcherLevel));
    EXPECT_EQ(Saved(0, 1), "Warrior;3");
    EXPECT_EQ(Saved(0, 3), "Archer;2");
}

TEST_F(SoldierManagerTest, EachCardShowsItsSoldiersLevelHealthAndPower) {
    Build();
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer}) {
        const auto& cards =
            kind == SoldierType::Warrior ? refs.cardManager->WarriorCards : refs.cardManager->ArcherCards;
        // The loop runs over the cards present, so a row that is too short would pass unnoticed
        // without this check. It also ties index i to level i + 1.
        ASSERT_EQ(static_cast<int>(cards.size()), MaxSoldierLevel(kind));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto level = static_cast<std::int32_t>(i + 1);
            const SoldierScriptableObject* data = ResourcesManager::GetSoldier(kind, level);
            ASSERT_NE(data, nullptr) << ToString(kind) << " " << level;
            EXPECT_EQ(cards[i]->levelNumberText->text(), "Level " + std::to_string(level));
            EXPECT_EQ(cards[i]->healthText->text(), AbbreviatedNumber::ToAbbreviation(data->SoldierHealth()));
            EXPECT_EQ(cards[i]->powerText->text(), AbbreviatedNumber::ToAbbreviation(data->SoldierPower()));
            // Icon and locked image take the same sprite; a locked card still shows which soldier
            // it stands for.
            EXPECT_EQ(cards[i]->iconImage->sprite, data->SoldierSprite());
            EXPECT_EQ(cards[i]->lockedImage->sprite, data->SoldierSprite());
        }
    }
}
