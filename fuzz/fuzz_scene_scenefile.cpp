// Scene files from outside: the reader must end, stay inside the data and leave a scene that
// the pointer queries and the update pass can walk. What it read must write back and read again
// to the same bytes. Particle warm-ups get a small budget: the full one simulates millions of
// particle steps for a damaged scene, which finds nothing more and made the target slow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Singletons.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Enough for a few small systems to run their whole warm-up.
    ParticleSystem::SetWarmUpBudget(std::int64_t{ParticleSimulation::kPreloadSteps} * 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Objects name pictures; none may be looked up on disk.
    g_app.dataFolder = "/dev/null";
    Scene scene;
    std::vector<SceneFileProblem> problems;
    ReadSceneFile(scene, {data, size}, &problems);

    ByteWriter first;
    WriteSceneFile(scene, first);
    Scene again;
    ReadSceneFile(again, first.bytes(), nullptr);
    ByteWriter second;
    WriteSceneFile(again, second);
    if (second.bytes() != first.bytes()) std::abort();

    scene.Activate();
    scene.Update(0.5f);
    for (std::int16_t x : {0, 100, 400, 799}) {
        scene.ObjectAt(x, x, 0, false);
        scene.ObjectAt(x, x, 1, true);
        scene.ItemAt(x, x);
    }
    scene.FindByName(u"a", 1, 0);
    scene.Deactivate();
    return 0;
}
