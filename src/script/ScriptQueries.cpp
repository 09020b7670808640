/*
 * Holds one process-wide pointer to the script queries, null until one is set.
 */
#include "script/ScriptQueries.h"

namespace {
const ScriptQueries* g_scriptQueries = nullptr;
}

void SetScriptQueries(const ScriptQueries* queries) {
    g_scriptQueries = queries;
}

const ScriptQueries* GetScriptQueries() {
    return g_scriptQueries;
}
