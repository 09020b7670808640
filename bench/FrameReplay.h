#pragma once
// The bare side of a scene's frame: the SDL calls that the engine's frame made, kept once and
// replayed straight through SDL's renderer (the same textures, vertices, blend modes and scaling),
// with the clear and the present. What the engine adds beyond them (the update pass, the
// objects' own drawing work) is what a ratio against it measures.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/ForwardingRenderDevice.h"
#include "platform/SdlRenderDevice.h"

// Passes every call on to the window's device and keeps the drawing calls.
class DrawCallRecorder final : public ForwardingRenderDevice {
public:
    explicit DrawCallRecorder(SdlRenderDevice& device)
        : ForwardingRenderDevice(device), sdl_(device) {}

    struct Call {
        TextureId texture = kNoTexture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode blend = BlendMode::Alpha;
        ScaleFilter filter = ScaleFilter::Point;
        std::optional<IntRect> fill;  // a FillRect instead of triangles
        Color colour;
    };
    std::vector<Call> calls;

    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend,
                       ScaleFilter filter) override {
        calls.push_back(
            {texture,
             std::vector<Vertex>(vertices, vertices + vertexCount),
             indices ? std::vector<int>(indices, indices + indexCount) : std::vector<int>{},
             blend,
             filter,
             std::nullopt,
             {}});
        ForwardingRenderDevice::DrawTriangles(texture, vertices, vertexCount, indices, indexCount,
                                              blend, filter);
    }
    void FillRect(const IntRect& rect, Color color, BlendMode blend) override {
        calls.push_back({kNoTexture, {}, {}, blend, ScaleFilter::Point, rect, color});
        ForwardingRenderDevice::FillRect(rect, color, blend);
    }

    // One frame of the kept calls through SDL alone: clear, the calls, present.
    void Replay() const {
        SDL_Renderer* renderer = sdl_.Renderer();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 1);
        SDL_RenderClear(renderer);
        for (const Call& call : calls) {
            const SDL_BlendMode blend = call.blend == BlendMode::None    ? SDL_BLENDMODE_NONE
                                        : call.blend == BlendMode::Alpha ? SDL_BLENDMODE_BLEND
                                                                         : SDL_BLENDMODE_ADD;
            if (call.fill) {
                SDL_SetRenderDrawBlendMode(renderer, blend);
                SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b,
                                       call.colour.a);
                const SDL_Rect rect{call.fill->x, call.fill->y, call.fill->w, call.fill->h};
                SDL_RenderFillRect(renderer, &rect);
                continue;
            }
            if (call.vertices.empty()) continue;
            SDL_Texture* texture = sdl_.SdlTexture(call.texture);
            if (texture) {
                SDL_SetTextureBlendMode(texture, blend);
                SDL_SetTextureScaleMode(texture, call.filter == ScaleFilter::Linear
                                                     ? SDL_ScaleModeLinear
                                                     : SDL_ScaleModeNearest);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, blend);
            }
            const int stride = int(sizeof(Vertex));
            SDL_RenderGeometryRaw(renderer, texture, &call.vertices[0].x, stride,
                                  reinterpret_cast<const SDL_Color*>(&call.vertices[0].color),
                                  stride, &call.vertices[0].u, stride, int(call.vertices.size()),
                                  call.indices.empty() ? nullptr : call.indices.data(),
                                  int(call.indices.size()), int(sizeof(int)));
        }
        SDL_RenderPresent(renderer);
    }

private:
    SdlRenderDevice& sdl_;  // the SDL renderer the replay draws with
};
