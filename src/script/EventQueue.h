#pragma once
// The event queue runs event scripts one command at a time. Queuing never starts a command: the
// per-frame update starts at most one, and a running command stays at the head of the queue
// until a completion notice with its verb arrives. The queue also tells input whether the player
// may act while commands are pending.
#include <list>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"
#include "script/EventCommand.h"
#include "script/VerbTable.h"

class SceneObject;

class EventQueue {
public:
    // A script file that names itself, directly or through others, stops at this depth.
    static constexpr int kMaxScriptFileDepth = 16;
    // The verb the queue itself handles while it reads a script: the script file's lines come
    // in its place.
    static constexpr WStringView kScriptVerb = u"script";

    // Registers itself as g_eventQueue; the destructor clears the pointer and frees every command.
    EventQueue();
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Sets the this object (also to none, and also while earlier commands are pending), then
    // parses the script and appends its commands.
    void enqueueScript(WStringView script, SceneObject* thisObject);
    void enqueueCommand(WStringView verb = {}, WStringView word1 = {}, WStringView word2 = {},
                        WStringView word3 = {}, WStringView word4 = {});
    // Appends the commands of "text\scripts\<name>.txt"; a missing file queues nothing.
    void loadScriptFile(WStringView name);

    // Once per frame: starts the head command when none runs, or counts down a running wait.
    void updateQueue(float elapsedSeconds);
    // Starts the head command; it stays at the head until its notice arrives.
    void startNextCommand();
    // Completion notice: completes the running command when the name equals its verb, and
    // drops the notice otherwise.
    void commandDone(WStringView verb);
    // Frees every command, the running one included; keeps the last finished verb and the this
    // object.
    void clearQueue();

    bool isInputBlocked() const { return locked_ && isBusy(); }
    bool isRunningUnlocked() const { return !locked_ && isBusy(); }
    bool isBusy() const { return busy_ || !commands_.empty(); }

    // The condition language; callable without a queue. Questions about the scene, the item in
    // hand and the screen go through the installed ScriptQueries.
    static bool evaluateCondition(WStringView condition);
    static bool evaluateTerm(WStringView term);

    // What the verbs act on.
    VerbTable& verbs() { return verbs_; }
    const VerbTable& verbs() const { return verbs_; }
    SceneObject* thisObject() const { return thisObject_; }
    // Scenes clear the reference when the object it names is destroyed.
    void setThisObject(SceneObject* object) { thisObject_ = object; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    float waitTimer() const { return waitTimer_; }
    void setWaitTimer(float seconds) { waitTimer_ = seconds; }

    // For the state dump and tests.
    bool isCommandRunning() const { return busy_; }
    const EventCommand* currentCommand() const { return current_; }
    const std::list<EventCommand>& commands() const { return commands_; }  // head first
    WStringView lastFinishedVerb() const { return lastFinishedVerb_; }

private:
    void appendCommand(EventCommand&& command);
    void readScriptFile(WStringView name, int depth, int& budget);
    void startHead();

    bool busy_ = false;
    bool locked_ = false;
    EventCommand* current_ = nullptr;
    FixedWString<64> lastFinishedVerb_;
    std::list<EventCommand> commands_;
    float waitTimer_ = 0;
    SceneObject* thisObject_ = nullptr;
    VerbTable verbs_;
    // A following "fade" starts from inside the notice of the command before it. Such nested
    // starts run in place up to this depth; a deeper one is left to the outermost start, so that
    // a long run of fades that complete at once cannot exhaust the stack.
    static constexpr int kMaxNestedStarts = 16;
    int startDepth_ = 0;
    bool startAgain_ = false;
    ScopedGlobal<EventQueue> global_{g_eventQueue, this};  // last: the pointer goes first
};
