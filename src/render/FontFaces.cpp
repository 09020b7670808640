/*
 * Collects the faces found in the game's font folder and answers a request for a family and style
 * with one of them. ReadGameFontFaces hands each file's bytes to Add, which keeps the faces that
 * open. Match scores the faces of the family and then works out which styles the chosen face still
 * lacks. The pointer it returns belongs to the collection and is good only while that lives.
 */
#include "render/FontFaces.h"

#include "files/ArchiveManager.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"

namespace {

bool SameFamily(const FontFace& face, WStringView family) {
    return EqualsNoCase(Utf8ToUtf16(face.FamilyName()), family);
}

// Higher is better; a face with a style that was not asked for still beats no face.
int StyleScore(const FontFace& face, bool bold, bool italic) {
    const bool extra = (face.IsBold() && !bold) || (face.IsItalic() && !italic);
    if (extra) return 0;
    // Asked for bold italic, a bold italic face scores 3, a bold one 2 and a regular one 1; asked
    // for regular, a bold face scores 0.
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
        // Strictly greater, so the face loaded first wins a tie; starting from -1 lets a score of
        // 0 still be chosen.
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

FontFaces ReadGameFontFaces() {
    FontFaces faces;
    if (!g_archiveManager || !g_archiveManager->BeginEnumeration(kGameFontFolder)) return faces;
    WString name;
    while (g_archiveManager->NextFile(kGameFontFolder, name, u".ttf")) {
        FileBuffer file = g_archiveManager->ReadFile(name);
        if (!file) continue;
        if (!faces.Add(std::vector<std::uint8_t>(file.data(), file.data() + file.size()))) {
            Trace(u"font file %s holds no usable face", name);
        }
    }
    return faces;
}
