#pragma once
// The handlers of every event command verb, one file per subsystem they act on, and the answers
// the condition language asks of the subsystems above the script layer.
class EventQueue;
class VerbTable;

// Registers every verb into g_eventQueue and installs the condition queries; called by the
// start-up once the queue exists.
void RegisterEventCommands();
void RegisterEventCommands(EventQueue& queue);
// Every verb's handler into the table (the content checker asks it which verbs exist).
void RegisterEventVerbs(VerbTable& verbs);

void RegisterSceneCommands(VerbTable& verbs);    // scene, show, hide, update, updatemusic
void RegisterFadeCommands(VerbTable& verbs);     // fade, fadea
void RegisterObjectCommands(VerbTable& verbs);   // play, playa
void RegisterSoundCommands(VerbTable& verbs);    // sound, sounda, musica, stop
void RegisterBoxCommands(VerbTable& verbs);      // buttonbox, cluebox, storybox, letterbox, killbox
void RegisterSidebarCommands(VerbTable& verbs);  // use, gem
void RegisterScreenCommands(VerbTable& verbs);   // action
void RegisterStateCommands(VerbTable& verbs);    // node, quit, and the queue's own state verbs

// Installs the answers for "scene", "use" and "action" in conditions.
void InstallConditionQueries();
