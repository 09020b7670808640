#pragma once
// The bytes of a picture named by a content path: from the data archives when one lists the
// path, otherwise the loose file inside the data folder.
#include "files/FileBuffer.h"
#include "platform/Text.h"

FileBuffer ReadPictureFile(WStringView path);
