/*
 * Checks the value type that tiles hold and save: its default, its match test and its text form.
 * ToString and Parse must be exact inverses, because the board is stored as that text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/SoldierValue.h"

// The default is an empty tile with level 1, not 0. A match needs both kind and level to agree,
// which is what a merge depends on.
TEST(SoldierValueTest, DefaultAndMatch) {
    const SoldierValue empty;
    EXPECT_EQ(empty.soldierType, SoldierType::Null);
    EXPECT_EQ(empty.soldierLevel, 1);
    EXPECT_TRUE(SoldierValue(SoldierType::Archer, 3).CheckIsMatch(SoldierValue(SoldierType::Archer, 3)));
    EXPECT_FALSE(SoldierValue(SoldierType::Archer, 3).CheckIsMatch(SoldierValue(SoldierType::Warrior, 3)));
    EXPECT_FALSE(SoldierValue(SoldierType::Archer, 3).CheckIsMatch(SoldierValue(SoldierType::Archer, 4)));
}

// The saved form of a tile reads back exactly, and anything else is refused rather than guessed.
TEST(SoldierValueTest, SavedForm) {
    // Dragon 32 and Archer -2 read back too: Parse judges the form, not whether such a soldier may
    // stand on a board.
    for (const SoldierValue& v : {SoldierValue(SoldierType::Warrior, 3), SoldierValue(SoldierType::Null, 0),
                                  SoldierValue(SoldierType::Dragon, 32), SoldierValue(SoldierType::Archer, -2)}) {
        const std::optional<SoldierValue> back = SoldierValue::Parse(v.ToString());
        ASSERT_TRUE(back.has_value()) << v.ToString();
        EXPECT_EQ(*back, v);
    }
    EXPECT_EQ(SoldierValue(SoldierType::Warrior, 3).ToString(), "Warrior;3");
    EXPECT_EQ(SoldierValue(SoldierType::Null, 0).ToString(), "Null;0");
    // Covers missing parts, wrong case, an unknown kind, stray spaces, a plus sign, a second
    // separator and a number too large for 32 bits.
    const std::vector<std::string> refused = {"",           "Warrior",    "Warrior;",   ";3",
                                              "warrior;3",  "Knight;1",   "Warrior;x",  "Warrior;3;",
                                              "Warrior; 3", "Warrior;+3", "Warrior;3 ", "Warrior;99999999999"};
    for (const std::string& text : refused) EXPECT_FALSE(SoldierValue::Parse(text).has_value()) << text;
}
