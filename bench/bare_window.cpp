// The bare SDL program whose resident size the memory budgets count: it loads and uses the
// libraries the game needs, but holds none of the game's big data (the pictures, sounds and
// glyph pages are counted in the budget on their own). It opens the game's headless window and
// renderer, decodes one small PNG and one small JPEG with SDL2_image and uploads them, rasterises
// one glyph of a font file with FreeType and uploads it, presents one frame and ends (see
// ChildRun.h). Arguments: the PNG, the JPEG and the font file.
#include <SDL.h>
#include <SDL_image.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/SdlVideo.h"

namespace {

bool UploadPicture(SDL_Renderer* renderer, const char* file) {
    SDL_Surface* surface = IMG_Load(file);
    if (!surface) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return false;
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_DestroyTexture(texture);
    return true;
}

// The glyph of 'A' at 24 pixels as white texels with its coverage as alpha.
bool UploadGlyph(SDL_Renderer* renderer, const char* file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    bool drawn = false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, 0, &face) == 0) {
        if (FT_Set_Pixel_Sizes(face, 0, 24) == 0 && FT_Load_Char(face, 'A', FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int width = int(bitmap.width), height = int(bitmap.rows);
            std::vector<Uint32> texels(std::size_t(width) * std::size_t(height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    texels[std::size_t(y * width + x)] =
                        Uint32(bitmap.buffer[y * bitmap.pitch + x]) << 24 | 0xFFFFFFu;
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, width, height);
            if (texture && SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4) == 0) {
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                drawn = true;
            }
            if (texture) SDL_DestroyTexture(texture);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    BareSdlProgram program(true);
    if (!program.Ok()) return 1;
    const bool used = UploadPicture(program.Renderer(), argv[1]) &&
                      UploadPicture(program.Renderer(), argv[2]) &&
                      UploadGlyph(program.Renderer(), argv[3]);
    program.Frame();
    return used ? 0 : 1;
}
