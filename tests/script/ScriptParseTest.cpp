/*
 * Feeds comma-separated scripts to the event queue and compares the commands that wait in it
 * afterwards. No test here advances the queue, so the verbs have no effect and the tags change
 * only where a test sets them. Conditions in parentheses are checked against those tags while the
 * script is being queued, and they decide which of the following elements get in.
 */
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "support/ScriptTestSupport.h"

namespace {

using Commands = std::vector<std::string>;

class ScriptParse : public ScriptFixture {};

TEST_F(ScriptParse, ScriptsGiveTheseCommands) {
    // A tag with value 0 counts as present, so "(tag a)" holds in the table below, while "b" is
    // never set and stays missing.
    state.setTag(u"a", 0);
    state.setTag(u"node1_puzzlestate", 2);
    // A command has a verb and four words, and anything past the fourth is joined to it without
    // spaces: "a b c d e f g h" ends in "efgh". A number after a tag name in a condition asks for
    // equality and ">2" for more, so with the tag at 2 only the first of the last pair holds.
    const struct {
        const char16_t* script;
        Commands commands;
    } cases[] = {
        {u"fade out, scene map, fade in", {"fade|out", "scene|map", "fade|in"}},
        {u"fade out,, scene map,fade in", {"fade|out", "scene|map", "fade|in"}},
        {u",fade out,", {"fade|out"}},
        {u"", {}},
        {u" , ,", {}},
        {u"tag node1_puzzlestate +1", {"tag|node1_puzzlestate|+1"}},
        {u"a b c d e f", {"a|b|c|d|ef"}},
        {u"a b c d e f g h", {"a|b|c|d|efgh"}},
        {u"  buttonbox   9  level_done  ", {"buttonbox|9|level_done"}},
        // Only the space separates words.
        {u"show\tx", {"show\tx"}},
        // Unknown verbs are queued all the same.
        {u"shwo x", {"shwo|x"}},
        // Text after the ")" of a condition element is ignored: no command comes from it.
        {u"(tag a) show x", {}},
        {u"(tag a), show x", {"show|x"}},
        {u"(tag b), show x", {}},
        // A condition spread over commas.
        {u"(tag a, tag node1_puzzlestate), show x", {"show|x"}},
        {u"(tag a, tag b), show x", {}},
        {u"(tag b | tag a), show x", {"show|x"}},
        // The next condition replaces the guard; "(1)" ends a conditional stretch.
        {u"(tag b), show x, hide y, (1), show z", {"show|z"}},
        {u"(0), show x, (tag a), show y, (!tag a), show z", {"show|y"}},
        // A condition still open at the end has no effect on what came before.
        {u"show x, (tag a, show y", {"show|x"}},
        // "!" with and without one leading space; two spaces make an unknown keyword.
        {u"(!tag b), show x", {"show|x"}},
        {u"(tag a, !tag b), show x", {"show|x"}},
        {u"(tag a,  !tag b), show x", {}},
        {u"(tag node1_puzzlestate 2), show x, (tag node1_puzzlestate >2), show y", {"show|x"}},
    };
    // Only the queue is cleared between cases. The tags can stay, because a queued "tag
    // node1_puzzlestate +1" never runs and the value is still 2 for the last row.
    for (const auto& c : cases) {
        queue.clearQueue();
        queue.enqueueScript(c.script, nullptr);
        EXPECT_EQ(Describe(queue), c.commands) << Utf16ToUtf8(c.script);
    }
}

TEST_F(ScriptParse, TheGameScriptExampleGuardsOnlyTheStorybox) {
    const WStringView script =
        u"use inkwell, use cork, sounda squeak, (!tag node6_birdcall), storybox garden_birdcall, "
        u"(1), "
        u"show flying, show birds_nest.png, hide birds_nest_bird, play flying, tag "
        u"node6_puzzlestate 3, "
        u"update, storybox garden_callworked";
    const Commands all = {"use|inkwell",
                          "use|cork",
                          "sounda|squeak",
                          "storybox|garden_birdcall",
                          "show|flying",
                          "show|birds_nest.png",
                          "hide|birds_nest_bird",
                          "play|flying",
                          "tag|node6_puzzlestate|3",
                          "update",
                          "storybox|garden_callworked"};
    // node6_birdcall is missing, so the negated condition holds and all eleven commands are
    // queued.
    queue.enqueueScript(script, nullptr);
    EXPECT_EQ(Describe(queue), all);

    queue.clearQueue();
    state.setTag(u"node6_birdcall", 0);
    queue.enqueueScript(script, nullptr);
    Commands guarded = all;
    // Index 3 is the garden_birdcall storybox, the only command between the condition and "(1)".
    guarded.erase(guarded.begin() + 3);
    EXPECT_EQ(Describe(queue), guarded);
}

TEST_F(ScriptParse, TheGuardIsDecidedWhileQueuingNotWhenRunning) {
    // The first command is only waiting when the condition is evaluated, so flag is still missing
    // and "show x" is dropped.
    queue.enqueueScript(u"tag flag, (tag flag), show x", nullptr);
    EXPECT_EQ(Describe(queue), (Commands{"tag|flag"}));
}

TEST_F(ScriptParse, QueuingSetsTheThisObjectAndStartsNothing) {
    auto* object = reinterpret_cast<SceneObject*>(&state);  // only compared, never used
    queue.enqueueScript(u"show x", object);
    EXPECT_EQ(queue.thisObject(), object);
    EXPECT_FALSE(queue.isCommandRunning());
    // Waiting commands alone make the queue busy, even though none has started.
    EXPECT_TRUE(queue.isBusy());
    queue.enqueueScript(u"show y", nullptr);
    // The object belongs to the queue and not to each command: a later script replaces it even
    // while "show x" is still waiting.
    EXPECT_EQ(queue.thisObject(), nullptr);
    queue.enqueueCommand(u"hide", u"z");
    queue.enqueueCommand();
    EXPECT_EQ(Describe(queue), (Commands{"show|x", "show|y", "hide|z", ""}));
}

TEST_F(ScriptParse, OverlongWordsAreCutToTheirFields) {
    const WString w1(300, u'a'), w2(100, u'b');
    queue.enqueueScript(
        u"v " + w1 + u" " + w2 + u" c d " + WString(40, u'e') + u" " + WString(40, u'f'), nullptr);
    const EventCommand& c = queue.commands().front();
    EXPECT_EQ(c.word1.size(), 255u);
    EXPECT_EQ(c.word2.size(), 63u);
    // The fourth word collects "d", 40 e's and 40 f's, but its field holds 63 characters: 1 + 40
    // leaves room for 22 f's.
    EXPECT_EQ(c.word4.view(), u"d" + WString(40, u'e') + WString(22, u'f'));
}

TEST_F(ScriptParse, TracesEveryCommandElementItTakes) {
    std::vector<std::string> lines;
    SetTraceSink([&](WStringView line) { lines.push_back(Utf16ToUtf8(line)); });
    // The trace shows the verb and first word only, so the "2" is absent and "update" keeps a
    // trailing space. Conditions and the guarded "hide y" leave no line.
    queue.enqueueScript(u"show x 2, (0), hide y, (1), update", nullptr);
    SetTraceSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"add event: show x", "add event: update "}));
}

}  // namespace
