/*
 * Shows the text in SDL's box, falling back to standard error when SDL reports failure.
 */
#include "platform/ErrorBox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/RunOptions.h"

void ShowMessageBox(WStringView caption, WStringView text) {
    const std::string captionUtf8 = Utf16ToUtf8(caption);
    const std::string textUtf8 = Utf16ToUtf8(text);
    // The headless test comes first, so such a run never waits for a click.
    if (!g_runOptions.headless &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, captionUtf8.c_str(), textUtf8.c_str(),
                                 nullptr) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
}
