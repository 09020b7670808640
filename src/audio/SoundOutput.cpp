/*
 * Chooses the sound output from the run options. The offline conditions are tested first, so a
 * headless run with a fixed time step is still mixed.
 */
#include "audio/SoundOutput.h"

AudioOutput AudioOutputForRun(const RunOptions& run) {
    AudioOutput output;
    if (run.fixedDt > 0 || !run.audioFile.empty()) {
        output.kind = AudioOutput::Kind::Offline;
        output.recordFile = run.audioFile;
    } else if (run.headless) {
        output.kind = AudioOutput::Kind::None;
    }
    return output;
}
