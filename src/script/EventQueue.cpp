/*
 * Turns script text into queued commands and runs them one at a time. enqueueScript drops commands
 * behind a false condition and expands script files in place; updateQueue starts the head through
 * its verb's handler, and commandDone removes it once a notice names its verb. busy_ and current_
 * are set and reset together, and current_ points at the front node of commands_ while that
 * command runs.
 */
#include "script/EventQueue.h"

#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "script/ScriptFile.h"
#include "script/ScriptPieces.h"

namespace {

// Script files read for one "script" element; beyond this the rest are skipped, so that files
// naming each other several times cannot multiply without end.
constexpr int kMaxScriptFileReads = 256;

}  // namespace

EventQueue::EventQueue() = default;

EventQueue::~EventQueue() = default;

void EventQueue::enqueueScript(WStringView script, SceneObject* thisObject) {
    thisObject_ = thisObject;
    // A condition governs the commands after it until the next condition replaces the result;
    // results are not combined. In "a,(c1),b,(c2),d" a is queued unconditionally, b depends on c1
    // alone and d on c2 alone.
    bool guard = true;  // whether command elements are taken
    ForEachScriptPiece(
        script, [&guard](WStringView condition) { guard = evaluateCondition(condition); },
        [this, &guard](EventCommand&& command) {
            if (!guard) return;
            Trace(u"add event: %s %s", command.verb, command.word1);
            if (EqualsNoCase(command.verb, kScriptVerb)) {
                loadScriptFile(command.word1);
            } else {
                appendCommand(std::move(command));
            }
        });
}

void EventQueue::enqueueCommand(WStringView verb, WStringView word1, WStringView word2,
                                WStringView word3, WStringView word4) {
    appendCommand({verb, word1, word2, word3, word4});
}

void EventQueue::loadScriptFile(WStringView name) {
    // The budget is shared by reference through the whole recursion, while depth counts one chain
    // only. By depth alone, a file naming itself twice would still be read 65535 times (1 + 2 + 4
    // and so on over 16 levels).
    int budget = kMaxScriptFileReads;
    readScriptFile(name, 1, budget);
}

void EventQueue::readScriptFile(WStringView name, int depth, int& budget) {
    if (depth > kMaxScriptFileDepth) {
        Trace(u"script %s: script files nested deeper than %d, not read", name,
              kMaxScriptFileDepth);
        return;
    }
    if (budget <= 0) {
        Trace(u"script %s: more than %d script files for one command, not read", name,
              kMaxScriptFileReads);
        return;
    }
    --budget;
    ReadScriptFileLines(name, [&](WStringView line) {
        // A line is one command: it is not split at commas and holds no conditions, so "," and "("
        // are ordinary characters here.
        EventCommand command = ParseCommandWords(line);
        if (command.verb.empty()) return;
        if (EqualsNoCase(command.verb, kScriptVerb)) {
            readScriptFile(command.word1, depth + 1, budget);
        } else {
            appendCommand(std::move(command));
        }
    });
}

void EventQueue::appendCommand(EventCommand&& command) {
    // List nodes keep their address, so current_ stays valid when commands are appended while one
    // runs.
    commands_.push_back(std::move(command));
}

void EventQueue::updateQueue(float elapsedSeconds) {
    if (!busy_) {
        if (!commands_.empty()) startNextCommand();
        return;
    }
    if (waitTimer_ > 0) {
        waitTimer_ -= elapsedSeconds;
        if (waitTimer_ <= 0) {
            // Zeroed before the notice, because commandDone may start a following fade whose
            // handler can set a wait of its own.
            waitTimer_ = 0;
            if (current_) commandDone(FixedWString<64>(current_->verb));
        }
    }
}

void EventQueue::startNextCommand() {
    // The seventeenth nested start only leaves a flag. The stack then unwinds to the outermost
    // call, the one that sees a depth of 1, and its loop starts the head.
    if (startDepth_ >= kMaxNestedStarts) {
        startAgain_ = true;
        return;
    }
    ++startDepth_;
    startHead();
    if (startDepth_ == 1) {
        while (startAgain_) {
            // Cleared before the start, as nested starts inside it may set the flag again.
            startAgain_ = false;
            startHead();
        }
    }
    --startDepth_;
}

void EventQueue::startHead() {
    if (busy_ || commands_.empty()) return;
    busy_ = true;
    current_ = &commands_.front();
    // Only a start right after a finished "unlock" leaves locked_ as it is; the next start locks
    // again unless another "unlock" finished in between.
    if (!EqualsNoCase(lastFinishedVerb_, u"unlock")) locked_ = true;
    Trace(u"SpawnNextEvent: %s %s %s %s %s", current_->verb, current_->word1, current_->word2,
          current_->word3, current_->word4);

    // The handler may clear the queue, so the verb of the notice is kept aside.
    const FixedWString<64> verb = current_->verb;
    const VerbHandler handler = verbs_.find(verb);
    // A verb without a handler counts as finished at once; otherwise it would hold up the queue.
    const VerbEnd end = handler ? handler(*this, *current_) : VerbEnd::AtOnce;
    if (end == VerbEnd::AtOnce) commandDone(verb);
}

void EventQueue::commandDone(WStringView verb) {
    if (!busy_ || !current_) return;
    Trace(u"event done: %s current event: %s", verb, current_->verb);
    if (!EqualsNoCase(verb, current_->verb)) return;

    lastFinishedVerb_ = current_->verb;
    if (EqualsNoCase(lastFinishedVerb_, u"scene")) thisObject_ = nullptr;  // its scene is gone
    commands_.pop_front();
    // Reset before the fade check below, since startHead refuses to start anything while busy_ is
    // set.
    busy_ = false;
    current_ = nullptr;

    if (commands_.empty()) {
        locked_ = false;
    } else if (EqualsNoCase(commands_.front().verb, u"fade")) {
        startNextCommand();
    }
}

// startDepth_ is left alone: a handler may call this from inside startHead, and the starts still
// on the stack count it down themselves.
void EventQueue::clearQueue() {
    commands_.clear();
    busy_ = false;
    locked_ = false;
    current_ = nullptr;
    waitTimer_ = 0;
    // A fade that a notice asked for before the clear is gone with it; whatever is queued from
    // now on waits for the next update.
    startAgain_ = false;
}
