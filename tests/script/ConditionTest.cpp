/*
 * These tests put condition strings through EventQueue::evaluateCondition and check the truth
 * value that comes back. The fixture supplies what the conditions ask about: tags in a game state,
 * and a queries object that answers for the scene, the item in hand and the accepted action. A
 * large table covers the grammar, and the tests after it cover missing services, random draws,
 * early stopping and the length limit. The random tests share one generator, so they seed it
 * before they rely on its draws.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Singletons.h"
#include "support/ScriptTestSupport.h"

namespace {

// The tags cover the values that matter to a comparison: 0 for merely present, a positive number,
// a negative one, and -1, which can't be told from a missing tag.
class Conditions : public ScriptFixture {
protected:
    Conditions() {
        state.setTag(u"a", 0);
        state.setTag(u"hint_count", 3);
        state.setTag(u"minus", -5);
        state.setTag(u"gone", -1);
        queries.sceneName = u"node3_Harbour.hm2";
        queries.itemInHand = u"Hammer";
        queries.acceptedAction = u"solve";
    }
};

TEST_F(Conditions, TheseConditionsHold) {
    // Some rows rest on fine points. One blank may stand before "!", but not two. A lone "," holds
    // because no term fails, while a lone "|" fails because no alternative holds. "tag a x" holds
    // because x reads as 0 and that is the tag's value. "!(tag a | tag b)" turns into "!1", which
    // is false. "scene" accepts a part of the scene's name, while "use" needs the whole item name,
    // both without regard to case.
    const struct {
        const char16_t* condition;
        bool holds;
    } cases[] = {
        {u"", true},
        {u"1", true},
        {u"0", false},
        {u"cheat", false},
        {u"debug", false},
        {u"!debug", true},
        {u" !debug", true},
        {u"  !debug", false},
        {u"!1", false},
        {u"unknown_keyword x", false},
        {u"TAG A", true},
        {u"tag b", false},
        {u"!tag b", true},
        // A tag set to -1 reads as missing.
        {u"tag gone", false},
        {u"tag gone -1", true},
        {u"tag b -1", true},
        {u"tag hint_count 3", true},
        {u"tag hint_count 03", true},
        {u"tag hint_count 4", false},
        {u"tag hint_count >2", true},
        {u"tag hint_count >3", false},
        {u"tag hint_count <4", true},
        {u"tag hint_count <3", false},
        {u"tag minus <0", true},
        {u"tag minus -5", true},
        {u"tag hint_count x", false},  // no digits read as 0
        {u"tag a x", true},
        {u"tag hint_count 3 ignored words", true},
        // All terms at a comma; any term at a "|".
        {u"tag a, tag hint_count >0", true},
        {u"tag a, tag b", false},
        {u"tag b | tag a", true},
        {u"tag b | tag c", false},
        {u"tag hint_count >0 | use hammer", true},
        {u"tag hint_count >5 | use hammer", true},
        {u"tag hint_count >5, use hammer", false},
        {u"tag b, tag c | tag a", true},  // one "|" makes every term an alternative
        {u",,tag a,,", true},
        {u"|", false},
        {u",", true},
        // Groups: the group stands as the digit of its value.
        {u"!(tag a | tag b)", false},
        {u"!(tag b | tag c)", true},
        {u"(tag b | tag a), tag hint_count 3", true},  // what follows the ")" is dropped
        {u"tag b | (tag a)", true},
        {u"(tag a", false},  // "(" without ")" after it
        {u"((tag a))", false},
        // Keywords that ask above the script layer.
        {u"scene harbour", true},
        {u"scene node4", false},
        {u"use HAMMER", true},
        {u"use hamm", false},
        {u"action solve", true},
        {u"action skip", false},
        {u"!action skip", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventQueue::evaluateCondition(c.condition), c.holds) << Utf16ToUtf8(c.condition);
    }
}

TEST_F(Conditions, WithoutQueriesTheHigherKeywordsAreFalse) {
    SetScriptQueries(nullptr);
    EXPECT_FALSE(EventQueue::evaluateCondition(u"scene x"));
    EXPECT_FALSE(EventQueue::evaluateCondition(u"use hammer"));
    EXPECT_FALSE(EventQueue::evaluateCondition(u"action solve"));
    // Now the queries object is there but has no scene and no item to report. The bare keywords
    // must be false too, and not match an absent name with an absent word.
    queries.sceneName.reset();
    queries.itemInHand.reset();
    SetScriptQueries(&queries);
    EXPECT_FALSE(EventQueue::evaluateCondition(u"scene"));
    EXPECT_FALSE(EventQueue::evaluateCondition(u"use"));
}

TEST_F(Conditions, TagsReadAsMissingWithoutAGameState) {
    // Saved and put back at the end so that the fixture finds its own state registered again.
    // Meanwhile the tag reads -1, so a comparison with -1 holds although nothing can be looked up.
    GameState* saved = g_gameState;
    g_gameState = nullptr;
    EXPECT_FALSE(EventQueue::evaluateCondition(u"tag a"));
    EXPECT_TRUE(EventQueue::evaluateCondition(u"tag a -1"));
    g_gameState = saved;
}

TEST_F(Conditions, RandHoldsOnceInNDraws) {
    SeedRandom(7);
    int held = 0;
    // A condition that holds adds 1, so about 4000 / 4 = 1000 are expected. The margin of 150 is
    // more than five standard deviations of such a count. With "rand 1" every draw holds, since
    // any remainder by 1 is 0.
    for (int i = 0; i < 4000; ++i) held += EventQueue::evaluateCondition(u"rand 4");
    EXPECT_NEAR(held, 1000, 150);
    EXPECT_TRUE(EventQueue::evaluateCondition(u"rand 1"));
    // A modulus below 1 is false and never divides.
    for (const char16_t* c : {u"rand 0", u"rand -3", u"rand", u"rand x"}) {
        EXPECT_FALSE(EventQueue::evaluateCondition(c)) << Utf16ToUtf8(c);
    }
}

TEST_F(Conditions, AlternativesStopAtTheFirstTermThatHolds) {
    SeedRandom(1);
    // The first number after seeding serves as a probe. After the same seed and a condition,
    // RandomInt gives this number again only if the condition drew nothing.
    const int expected = RandomInt();
    SeedRandom(1);
    EXPECT_TRUE(EventQueue::evaluateCondition(u"tag a | rand 2 | rand 2"));
    EXPECT_EQ(RandomInt(), expected);  // no draw was made
    SeedRandom(1);
    // At a comma, evaluation stops at the first term that fails, so "rand 1" is never drawn.
    EXPECT_FALSE(EventQueue::evaluateCondition(u"tag b, rand 1"));
    EXPECT_EQ(RandomInt(), expected);
}

TEST_F(Conditions, OnlyTheFirst255CharactersCount) {
    // 245 blanks and "tag a, 0" make 253 characters, so the 0 still counts and the whole is false.
    // With 250 blanks the cut at 255 falls right after "tag a", which holds alone.
    EXPECT_FALSE(EventQueue::evaluateCondition(WString(245, u' ') + u"tag a, 0"));
    // Here the ", 0" lies beyond the 255th character.
    EXPECT_TRUE(EventQueue::evaluateCondition(WString(250, u' ') + u"tag a, 0"));
}

}  // namespace
