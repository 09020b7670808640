/*
 * Defines the process-wide run options, which start at their declared defaults.
 */
#include "platform/RunOptions.h"

RunOptions g_runOptions;
