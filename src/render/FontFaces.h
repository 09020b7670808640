#pragma once
// The game's own font files, opened once from the archive's bytes and kept as long as the fonts
// made from them. A font asks for a family name and a style; the best face of that family is
// chosen, and a bold or italic style the family lacks is synthesised from the outlines.
#include <memory>
#include <vector>

#include "platform/FontFace.h"
#include "platform/Text.h"

struct FaceChoice {
    FontFace* face = nullptr;  // null when no face is loaded at all
    GlyphSynthesis synthesis;
    bool familyFound = false;
};

class FontFaces {
public:
    // False when the bytes hold no usable face.
    bool Add(std::vector<std::uint8_t> bytes);
    std::size_t size() const { return faces_.size(); }

    // The family is matched ignoring ASCII case. Within it a face with exactly the asked style
    // wins, then one with part of it and nothing more, then any face of the family. A name that
    // matches no family falls back to the first face loaded, as text must still show.
    FaceChoice Match(WStringView family, bool bold, bool italic) const;

private:
    std::vector<std::unique_ptr<FontFace>> faces_;
};

inline constexpr WStringView kGameFontFolder = u"interface\\fonts";

// Every ".ttf" file of the game's font folder in the archives, in directory order (nothing
// without an archive manager); files that hold no usable face are skipped.
FontFaces ReadGameFontFaces();
