#include "render/FontFaces.h"

#include <algorithm>

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

bool SameFamily(const FontFace& face, WStringView family) {
    const WString name = Utf8ToUtf16(face.FamilyName());
    return std::equal(name.begin(), name.end(), family.begin(), family.end(),
                      [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
}

// Higher is better; a face with a style that was not asked for still beats no face.
int StyleScore(const FontFace& face, bool bold, bool italic) {
    const bool extra = (face.IsBold() && !bold) || (face.IsItalic() && !italic);
    if (extra) return 0;
    return 1 + (face.IsBold() && bold) + (face.IsItalic() && italic);
}

}  // namespace

bool FontFaces::Add(std::vector<std::uint8_t> bytes) {
    std::unique_ptr<FontFace> face = FontFace::Open(std::move(bytes));
    if (!face) return false;
    faces_.push_back(std::move(face));
    return true;
}

FaceChoice FontFaces::Match(WStringView family, bool bold, bool italic) const {
    FaceChoice choice;
    int best = -1;
    for (const auto& face : faces_) {
        if (!SameFamily(*face, family)) continue;
        const int score = StyleScore(*face, bold, italic);
        if (score > best) {
            best = score;
            choice.face = face.get();
        }
    }
    choice.familyFound = choice.face != nullptr;
    if (!choice.face && !faces_.empty()) choice.face = faces_.front().get();
    if (choice.face) {
        choice.synthesis.embolden = bold && !choice.face->IsBold();
        choice.synthesis.slant = italic && !choice.face->IsItalic();
    }
    return choice;
}
