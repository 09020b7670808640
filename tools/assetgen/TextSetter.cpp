#include "TextSetter.h"

std::string SetText(Canvas&, const std::string&, const std::string&, float, float, float,
                    const std::string&, Rgba, Rgba, float) {
    return "text is not available in this build yet";
}
