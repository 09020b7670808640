/*
 * Works out what script commands change or name, using the game state's tags and no screen or
 * scene. Tag changes and the move to the next node are written straight into the state; scene,
 * sound and music names are returned as text for the caller. A tag value of -1 stands for a
 * missing tag throughout.
 */
#include "script/CommandRules.h"

#include "platform/NameMatch.h"
#include "platform/Random.h"
#include "platform/WideFormat.h"
#include "script/GameState.h"
#include "script/ScriptWords.h"

namespace {

FixedWString<256> MapOfCurrentNode(const GameState& state) {
    return WStringView(
        FormatWide(u"node%d_map", {static_cast<int>(state.getTag(u"current_node"))}));
}

}  // namespace

void ApplyTagCommand(GameState& state, WStringView name, WStringView value, WStringView modulus) {
    // Held in 64 bits so that adding or subtracting a 32-bit number cannot overflow.
    std::int64_t v = state.getTag(name);
    if (v == -1) v = 0;
    if (EqualsNoCase(value, u"rand")) {
        const std::int32_t m = ReadScriptNumber(modulus);
        v = m >= 1 ? RandomInt() % m : 0;
    } else if (value.starts_with(u"-")) {
        // A leading minus means subtract, so "-5" takes 5 off the old value and does not set it to
        // -5.
        v -= ReadScriptNumber(value.substr(1));
    } else if (value.starts_with(u"+")) {
        v += ReadScriptNumber(value.substr(1));
    } else {
        v = ReadScriptNumber(value);
    }
    // Keeps the low 16 bits, so values wrap: 32767 with "+1" reads back as -32768. A result of -1
    // reads back like a missing tag.
    state.setTag(name, static_cast<std::int32_t>(v & 0xFFFF));
}

std::int16_t LevelTimeOfNode(std::int32_t node) {
    if (node == 2 || node == 10) return 1800;
    if (node == 7 || node == 9) return 3000;
    return 2400;
}

void AdvanceNode(GameState& state) {
    const std::int32_t node = state.getTag(u"current_node");
    // The underscore after the number keeps node 1 from also clearing the tags of node 10.
    state.removeTagsContaining(FormatWide(u"node%d_", {static_cast<int>(node)}));
    state.removeTagsContaining(u"item_");
    state.removeTagsContaining(u"_done");
    const std::int32_t next = node + 1;
    state.setTag(u"current_node", next);
    state.setTag(u"hint_count", 10);
    // The time is that of the node being entered: leaving node 1 gives node 2 its 1800 seconds.
    state.setTag(u"level_time", LevelTimeOfNode(next));
}

FixedWString<256> ChooseSceneName(const GameState& state, WStringView word) {
    if (EqualsNoCase(word, u"map")) return MapOfCurrentNode(state);
    if (!EqualsNoCase(word, u"last_location")) return word;

    GameState::Value location;
    state.getState(u"last_location", &location);
    // The tag's presence is the test, so a done tag holding 0 also sends the player to the map.
    if (state.getTag(FormatWide(u"%s_done", {location.view()})) != -1)
        return MapOfCurrentNode(state);
    if (state.getTag(u"timed_mode") == 1 && state.getTag(u"level_time") == 0) {
        return MapOfCurrentNode(state);
    }
    return location.view();
}

FixedWString<256> SoundPathFor(WStringView name) {
    WString path = u"sounds\\" + WString(name);
    if (!ContainsNoCase(path, u".wav") && !ContainsNoCase(path, u".mp3")) path += u".wav";
    return WStringView(path);
}

FixedWString<256> MusicPathFor(WStringView name) {
    return WStringView(u"sound\\music\\" + WString(name) + u".mp3");
}
