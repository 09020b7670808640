/*
 * Decides whether the game may start: it takes the single-instance lock, then looks at the memory
 * figures. Each refusal shows its own text under a shared caption.
 */
#include "app/StartupChecks.h"

#include "files/EngineTextKeys.h"
#include "files/InterfaceTexts.h"
#include "platform/ErrorBox.h"
#include "platform/SingleInstance.h"
#include "platform/Singletons.h"

void ShowErrorBox(WStringView captionKey, WStringView textKey) {
    const ErrorBoxTexts texts = ReadErrorBoxTexts(captionKey, textKey);
    ShowMessageBox(texts.caption, texts.text);
}

bool CheckStartupConditions(const std::function<MemoryStatus()>& readMemory) {
    if (AcquireSingleInstance(g_app.windowTitle) == InstanceLock::AlreadyRunning) {
        ShowErrorBox(EngineText::error1, EngineText::error2);
        return false;
    }
    const MemoryStatus memory = readMemory();
    // One zero among the four figures is enough to refuse.
    if (memory.totalPageFile == 0 || memory.availablePageFile == 0 || memory.totalVirtual == 0 ||
        memory.availableVirtual == 0) {
        ShowErrorBox(EngineText::error1, EngineText::error5);
        // The lock was taken above, so this refusal must give it back; the earlier one never held
        // it.
        ReleaseSingleInstance();
        return false;
    }
    return true;
}
