/*
 * Keeps a list of font faces and picks one by family and style. A face is parsed once when added,
 * to learn its family and style; one from an archive is then dropped and only its path kept. Match
 * scores the entries and reopens the chosen one if it is closed, and LetGo drops it again, so
 * callers pair the two.
 */
#include "render/FontFaces.h"

#include "files/ArchiveManager.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"

namespace {

// Higher is better; a face with a style that was not asked for still beats no face.
int StyleScore(bool faceBold, bool faceItalic, bool bold, bool italic) {
    // With bold asked and italic not, a bold face scores 2, a plain one 1, and an italic or bold
    // italic one 0.
    const bool extra = (faceBold && !bold) || (faceItalic && !italic);
    if (extra) return 0;
    return 1 + (faceBold && bold) + (faceItalic && italic);
}

}  // namespace

bool FontFaces::Add(std::vector<std::uint8_t> bytes) {
    return AddEntry({}, std::move(bytes));
}

bool FontFaces::AddArchiveFile(WStringView path, std::vector<std::uint8_t> bytes) {
    return !path.empty() && AddEntry(path, std::move(bytes));
}

bool FontFaces::AddEntry(WStringView path, std::vector<std::uint8_t> bytes) {
    std::unique_ptr<FontFace> face = FontFace::Open(std::move(bytes));
    if (!face) return false;
    Entry entry{face->FamilyName(), face->IsBold(), face->IsItalic(), WString(path), nullptr};
    // Without this move the face closes when the function returns, which is what an archive face
    // should do.
    if (path.empty()) entry.open = std::move(face);
    faces_.push_back(std::move(entry));
    return true;
}

std::size_t FontFaces::OpenCount() const {
    std::size_t open = 0;
    for (const Entry& entry : faces_) open += entry.open != nullptr;
    return open;
}

FontFace* FontFaces::Opened(const Entry& entry) const {
    if (!entry.open && g_archiveManager) {
        FileBuffer file = g_archiveManager->ReadFile(entry.path);
        if (file) entry.open = FontFace::Open({file.data(), file.data() + file.size()});
        if (!entry.open) Trace(u"font file %s cannot be opened again", entry.path);
    }
    return entry.open.get();
}

FaceChoice FontFaces::Match(WStringView family, bool bold, bool italic) const {
    const Entry* chosen = nullptr;
    // Starting below 0 lets a face with an unwanted style still be chosen; among equal scores the
    // one added first stays.
    int best = -1;
    for (const Entry& entry : faces_) {
        if (!EqualsNoCase(Utf8ToUtf16(entry.family), family)) continue;
        const int score = StyleScore(entry.bold, entry.italic, bold, italic);
        if (score > best) {
            best = score;
            chosen = &entry;
        }
    }
    FaceChoice choice;
    choice.familyFound = chosen != nullptr;
    if (!chosen && !faces_.empty()) chosen = &faces_.front();
    if (chosen) {
        choice.face = Opened(*chosen);
        // Worked out from the chosen face's own style, so it also holds for the fallback.
        choice.synthesis.embolden = bold && !chosen->bold;
        choice.synthesis.slant = italic && !chosen->italic;
    }
    return choice;
}

void FontFaces::LetGo(const FontFace* face) const {
    for (const Entry& entry : faces_) {
        // A face given as bytes has no path to be read from again, so resetting it would lose it
        // for good.
        if (face && entry.open.get() == face && !entry.path.empty()) entry.open.reset();
    }
}

FontFaces ReadGameFontFaces() {
    FontFaces faces;
    if (!g_archiveManager || !g_archiveManager->BeginEnumeration(kGameFontFolder)) return faces;
    WString name;
    while (g_archiveManager->NextFile(kGameFontFolder, name, u".ttf")) {
        FileBuffer file = g_archiveManager->ReadFile(name);
        if (!file) continue;
        // The name is kept as the entry's path, by which Opened reads the file again.
        if (!faces.AddArchiveFile(
                name, std::vector<std::uint8_t>(file.data(), file.data() + file.size()))) {
            Trace(u"font file %s holds no usable face", name);
        }
    }
    return faces;
}
