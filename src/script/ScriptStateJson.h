#pragma once
// The script layer's part of the state dump: the tags and the states in list order, and the
// event queue (busy, locked, running command, pending commands, last finished verb, wait).
#include <nlohmann/json.hpp>

class EventQueue;
class GameState;

nlohmann::json GameStateJson(const GameState& state);
nlohmann::json EventQueueJson(const EventQueue& queue);
// {"tags": [...], "states": [...], "queue": {...}} of the process-wide objects; a section is
// null while its object does not exist.
nlohmann::json ScriptStateJson();
