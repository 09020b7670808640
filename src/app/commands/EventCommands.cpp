/*
 * Fills a verb table from the subsystems' register functions. The queue overload also installs the
 * condition queries, while RegisterEventVerbs touches nothing but the table it is given.
 */
#include "app/commands/EventCommands.h"

#include "platform/Singletons.h"
#include "script/EventQueue.h"

void RegisterEventCommands() {
    // Without a queue the condition queries are not installed either.
    if (g_eventQueue) RegisterEventCommands(*g_eventQueue);
}

void RegisterEventCommands(EventQueue& queue) {
    RegisterEventVerbs(queue.verbs());
    InstallConditionQueries();
}

void RegisterEventVerbs(VerbTable& verbs) {
    RegisterSceneCommands(verbs);
    RegisterFadeCommands(verbs);
    RegisterObjectCommands(verbs);
    RegisterSoundCommands(verbs);
    RegisterBoxCommands(verbs);
    RegisterSidebarCommands(verbs);
    RegisterScreenCommands(verbs);
    RegisterStateCommands(verbs);
}
