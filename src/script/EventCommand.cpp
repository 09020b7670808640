#include "script/EventCommand.h"

#include "script/ScriptWords.h"
#include "script/TextBuilder.h"

EventCommand ParseCommandWords(WStringView element) {
    EventCommand command;
    command.verb = TakeWord(element);
    command.word1 = TakeWord(element);
    command.word2 = TakeWord(element);
    command.word3 = TakeWord(element);
    // The fifth word collects the rest, without separators, up to its field's size.
    TextBuilder<63> rest;
    for (WStringView word = TakeWord(element); !word.empty(); word = TakeWord(element)) {
        rest.append(word);
    }
    command.word4 = rest.view();
    return command;
}
