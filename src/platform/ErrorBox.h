#pragma once
// A modal message box with one OK button and no owner window. Without a display (headless, or
// when the box cannot open) the caption and text go to standard error instead.
#include "platform/Text.h"

void ShowMessageBox(WStringView caption, WStringView text);
