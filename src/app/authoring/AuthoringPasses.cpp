/*
 * Wraps the game's update and draw passes and hands the reload's status line to the inspector.
 */
#include "app/authoring/AuthoringPasses.h"

#include "platform/Singletons.h"

void AuthoringPasses::Update(float dt) {
    reload_.Update(dt);
    game_.Update(dt);
    inspector_.Update(dt);
}

void AuthoringPasses::Draw() {
    game_.Draw();
    if (inspector_.IsOn() && g_renderDevice) inspector_.Draw(*g_renderDevice, reload_.Status());
}
