#include "platform/QuietSoundLibrary.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "platform/Text.h"
#include "platform/Trace.h"

namespace {

// The sound library's error hook, as it declares it: where the error arose, then a printf format.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void TraceSoundLibraryMessage(const char*, int, const char* function, int, const char* format,
                              ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Trace(u"Sound library: %s: %s", Utf8ToUtf16(function ? function : ""), Utf8ToUtf16(text));
}

}  // namespace

void RouteSoundLibraryMessagesToTrace() {
    // Loaded here once and kept: SDL opens the same library later and shares this copy and its
    // hook.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    if (const auto set =
            reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&TraceSoundLibraryMessage);
}
