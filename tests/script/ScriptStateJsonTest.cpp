/*
 * Compares the JSON dump of tags, states and queue with expected values, once with the script
 * objects alive and once without them; the dump takes no arguments and finds those objects by
 * itself.
 */
#include <gtest/gtest.h>

#include "script/ScriptStateJson.h"
#include "support/ScriptTestSupport.h"

namespace {

class ScriptStateJsonTest : public ScriptFixture {};

TEST_F(ScriptStateJsonTest, DumpsTheListsInOrderAndTheQueue) {
    state.setTag(u"current_node", 2);
    // A stored -1 is still listed, with its value.
    state.setTag(u"gone", -1);
    state.setState(u"last_location", u"node2");
    // A verb that waits stays the running command after one update, which leaves the other two
    // pending.
    queue.verbs().set(u"sound", [](EventQueue&, const EventCommand&) { return VerbEnd::Waits; });
    queue.enqueueScript(u"sound click1, scene map, fade in", nullptr);
    queue.updateQueue(0.01f);

    const nlohmann::json dump = ScriptStateJson();
    EXPECT_EQ(dump["tags"], nlohmann::json::parse(R"([{"name":"current_node","value":2},
                                                      {"name":"gone","value":-1}])"));
    EXPECT_EQ(dump["states"],
              nlohmann::json::parse(R"([{"name":"last_location","value":"node2"}])"));
    EXPECT_EQ(dump["queue"],
              nlohmann::json::parse(R"({"busy":true,"locked":true,"inputBlocked":true,
        "running":["sound","click1"],"pending":[["scene","map"],["fade","in"]],"lastFinished":"",
        "waitTimer":0.0})"));
}

// A plain TEST, so no fixture creates the state or the queue.
TEST(ScriptStateJsonWithoutObjects, SectionsAreNull) {
    const nlohmann::json dump = ScriptStateJson();
    EXPECT_TRUE(dump["tags"].is_null());
    EXPECT_TRUE(dump["states"].is_null());
    EXPECT_TRUE(dump["queue"].is_null());
}

}  // namespace
