#pragma once
// Where this run's sound goes: a fixed time step or a sound file asks for the offline mixer (the
// frame loop mixes each frame's time, into the file or nowhere), a headless run has no sound,
// and every other run plays on the default audio device.
#include "platform/AudioMixer.h"
#include "platform/RunOptions.h"

AudioOutput AudioOutputForRun(const RunOptions& run);
