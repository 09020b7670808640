#pragma once
// The game's own font files. A font asks for a family name and a style; the best face of that
// family is chosen, and a bold or italic style the family lacks is synthesised from the
// outlines. Faces given as bytes stay open as long as the fonts made from them; faces read from
// the archives are opened only while a font is rasterised from them and read again for the next
// one, so their files are not held in memory for the whole game.
#include <memory>
#include <string>
#include <vector>

#include "platform/FontFace.h"
#include "platform/Text.h"

struct FaceChoice {
    FontFace* face = nullptr;  // null when no face is loaded at all or it cannot be opened again
    GlyphSynthesis synthesis;
    bool familyFound = false;
};

class FontFaces {
public:
    // False when the bytes hold no usable face.
    bool Add(std::vector<std::uint8_t> bytes);
    // The same for the bytes of a file of the archives, which is read again when it is needed.
    bool AddArchiveFile(WStringView path, std::vector<std::uint8_t> bytes);
    std::size_t size() const { return faces_.size(); }
    // How many faces are open now.
    std::size_t OpenCount() const;

    // The family is matched ignoring ASCII case. Within it a face with exactly the asked style
    // wins, then one with part of it and nothing more, then any face of the family. A name that
    // matches no family falls back to the first face loaded, as text must still show. The face
    // chosen is open until LetGo.
    FaceChoice Match(WStringView family, bool bold, bool italic) const;
    // Closes a face of the archives that Match opened; faces given as bytes stay open.
    void LetGo(const FontFace* face) const;

private:
    struct Entry {
        std::string family;
        bool bold = false, italic = false;
        WString path;  // empty: given as bytes, always open
        mutable std::unique_ptr<FontFace> open;
    };
    bool AddEntry(WStringView path, std::vector<std::uint8_t> bytes);
    FontFace* Opened(const Entry& entry) const;

    std::vector<Entry> faces_;
};

inline constexpr WStringView kGameFontFolder = u"interface\\fonts";

// Every ".ttf" file of the game's font folder in the archives, in directory order (nothing
// without an archive manager); files that hold no usable face are skipped.
FontFaces ReadGameFontFaces();
