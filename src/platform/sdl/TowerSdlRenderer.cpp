/*
 * Draws sprites, shapes, triangles and text through SDL_Renderer, in pixels of its output.
 * LoadTexture turns PNG bytes into entries of pages, and the index it returns is the handle the
 * sprite and triangle calls take; text and rounded corners come from two caches of white textures
 * that are tinted when drawn. A frame runs from Clear, which refreshes outputSize and empties the
 * clip stack, through the draw calls to Present. Tint and blend mode stay on a texture between
 * calls, so a draw must not count on what the previous one left there.
 */
#include "platform/sdl/TowerSdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/TowerSpriteDrawClipper.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRoundedCorners.h"
#include "platform/sdl/TowerSdlTextCache.h"
#include "platform/sdl/TowerSdlWindow.h"

namespace {
SDL_FRect ToSdl(const TowerRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Edges rounded to whole pixels, so that neighbouring sprites (tiles, 9-slice cells) meet without a gap.
SDL_Rect ToPixels(const TowerRect& r) {
    // The width is taken between rounded edges, never rounded by itself. A tile from 10.4 to 20.8
    // becomes x 10, width 11, and its neighbour starting at 20.8 starts at 21; a width of 10.4
    // rounded alone would give 10 and leave column 20 bare.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.Right())) - x0,
            static_cast<int>(std::lround(r.Bottom())) - y0};
}

void SetColor(SDL_Renderer* renderer, TowerColor c) {
    // An opaque colour replaces what is below, so blending would only cost time.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

void Modulate(SDL_Texture* texture, TowerColor c) {
    // SDL multiplies each texel by these values at copy time and keeps them on the texture, so
    // callers set them before drawing even when the colour is white.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// A copy of the surface with every row reversed.
SDL_Surface* Mirrored(SDL_Surface* source) {
    // The caller frees the copy. The source must hold 32-bit pixels, as LoadTexture ensures,
    // because whole pixels are moved as one Uint32.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (copy == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < source->h; ++y) {
        // Rows are found by pitch, not by width, since SDL may pad the end of a row; the two
        // surfaces may differ in that.
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * copy->pitch);
        for (int x = 0; x < source->w; ++x) {
            // In a row 4 wide, pixel 0 goes to 3 and pixel 1 to 2.
            to[source->w - 1 - x] = from[x];
        }
    }
    return copy;
}
}  // namespace

std::unique_ptr<TowerSdlRenderer> TowerSdlRenderer::Create(TowerSdlWindow& window, TowerSdlFonts& fonts,
                                                           const TowerSdlRendererOptions& options,
                                                           std::string& error) {
    Uint32 flags = options.isSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.isVSync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Handle(), -1, flags);
    if (renderer == nullptr && !options.isSoftware) {
        // No accelerated renderer (a virtual display): the software one always works.
        renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("no renderer could be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<TowerSdlRenderer>(new TowerSdlRenderer(renderer, window, fonts));
}

TowerSdlRenderer::TowerSdlRenderer(SDL_Renderer* r, TowerSdlWindow& w, TowerSdlFonts& fonts)
    : renderer(r),
      window(w),
      textCache(std::make_unique<TowerSdlTextCache>(r, fonts)),
      corners(std::make_unique<TowerSdlRoundedCorners>(r)) {
    // From here the window reads its drawable size from this renderer's output, until the
    // destructor detaches it; the window is held by reference and must outlive this object.
    window.AttachRenderer(renderer);
    // Taken now as well as in Clear, so that IsOffTarget has a real size to test against before
    // the first frame.
    outputSize = GetOutputSize();
}

TowerSdlRenderer::~TowerSdlRenderer() {
    // Textures belong to the renderer and SDL_DestroyRenderer frees those still left, so both
    // caches and the pages must let go of theirs first; doing it later would destroy textures
    // already gone.
    textCache.reset();
    corners.reset();
    for (auto& page : pages) {
        if (page.texture != nullptr) {
            SDL_DestroyTexture(page.texture);
        }
        if (page.mirrored != nullptr) {
            SDL_DestroyTexture(page.mirrored);
        }
    }
    // The window drops its pointer before the renderer behind it disappears.
    window.AttachRenderer(nullptr);
    SDL_DestroyRenderer(renderer);
}

std::string TowerSdlRenderer::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// Returns the new page's index, or -1 on failure with nothing added to pages.
int TowerSdlRenderer::LoadTexture(std::span<const std::uint8_t> pngBytes, bool keepMirrored) {
    if (pngBytes.empty()) {
        return -1;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(pngBytes.data(), static_cast<int>(pngBytes.size()));
    // The 1 hands rw over: SDL_image closes it whether or not the decoding works. pngBytes is only
    // read during this call.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        return -1;
    }
    // One fixed 32-bit format, whatever the PNG held, is what Mirrored relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return -1;
    }
    Page page;
    page.w = rgba->w;
    page.h = rgba->h;
    page.texture = SDL_CreateTextureFromSurface(renderer, rgba);
    // A missing mirrored copy is not an error: DrawSprite then flips while drawing.
    if (keepMirrored && page.texture != nullptr) {
        if (SDL_Surface* mirrored = Mirrored(rgba)) {
            page.mirrored = SDL_CreateTextureFromSurface(renderer, mirrored);
            SDL_FreeSurface(mirrored);
        }
    }
    SDL_FreeSurface(rgba);
    if (page.texture == nullptr) {
        return -1;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    if (page.mirrored != nullptr) {
        SDL_SetTextureBlendMode(page.mirrored, SDL_BLENDMODE_BLEND);
    }
    // Pages are only ever appended, so a handle stays valid for the renderer's lifetime.
    pages.push_back(page);
    return static_cast<int>(pages.size()) - 1;
}

TowerSize TowerSdlRenderer::GetTextureSize(int texture) const {
    // An unknown handle, such as the -1 of a failed load, gives a default TowerSize.
    if (texture < 0 || texture >= static_cast<int>(pages.size())) {
        return {};
    }
    return {pages[static_cast<std::size_t>(texture)].w, pages[static_cast<std::size_t>(texture)].h};
}

TowerSize TowerSdlRenderer::GetOutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {std::max(w, 0), std::max(h, 0)};
}

bool TowerSdlRenderer::IsOffTarget(const TowerRect& r) const {
    // Rectangles that merely touch an edge count as outside: with an output 800 wide the last
    // column is 799, so x = 800 shows nothing. The size is the one stored by the last Clear, not a
    // fresh query.
    return r.Right() <= 0.0f || r.Bottom() <= 0.0f || r.x >= static_cast<float>(outputSize.w) ||
           r.y >= static_cast<float>(outputSize.h) || r.w <= 0.0f || r.h <= 0.0f;
}

void TowerSdlRenderer::Clear(TowerColor color) {
    // The window may have been resized since the last frame, and the draw calls that follow test
    // against this value.
    outputSize = GetOutputSize();
    // Clips left pushed by the previous frame do not carry over; SDL's own clip is lifted with
    // them so that the two agree.
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
}

void TowerSdlRenderer::DrawSprite(const TowerSpriteDraw& whole) {
    if (whole.texture < 0 || whole.texture >= static_cast<int>(pages.size()) || IsOffTarget(whole.dest)) {
        return;
    }
    // Only the part on the target (and inside the clip in force): SDL scales a copy reaching past the
    // target into a scratch image of its whole size first.
    TowerRect target{0.0f, 0.0f, static_cast<float>(outputSize.w), static_cast<float>(outputSize.h)};
    // The top of the stack is already cut to all the clips beneath it, so one intersection is
    // enough.
    if (!clips.empty()) {
        target = target.Intersection(clips.back());
    }
    const std::optional<TowerSpriteDraw> clipped = TowerSpriteDrawClipper::Clip(whole, target);
    if (!clipped) {
        return;
    }
    const TowerSpriteDraw& d = *clipped;
    const Page& page = pages[static_cast<std::size_t>(d.texture)];
    SDL_Texture* texture = page.texture;
    SDL_Rect src{d.srcX, d.srcY, d.srcW, d.srcH};
    bool flipX = d.isFlippedX;
    if (flipX && page.mirrored != nullptr) {
        texture = page.mirrored;
        // The same columns counted from the other side: on a page 100 wide, srcX 10 and srcW 20
        // give 100 - 10 - 20 = 70, and columns 10 to 29 are found at 70 to 89. flipX is then
        // cleared, or the sprite would be turned back.
        src.x = page.w - d.srcX - d.srcW;
        flipX = false;
    }
    // Without a tint or transparency, overwriting gives the same picture as blending. Any other
    // colour, a lower alpha included, needs the blend, and the mode is set both ways because it
    // persists on the page.
    const bool isPlainCopy = d.isOpaque && d.color == TOWER_COLOR_WHITE;
    SDL_SetTextureBlendMode(texture, isPlainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Modulate(texture, d.color);
    const SDL_Rect dest = ToPixels(d.dest);
    // A sliver can round away: from 10.1 to 10.4 both edges become 10.
    if (dest.w <= 0 || dest.h <= 0) {
        return;
    }
    // Reached for vertical flips, which have no prepared copy, and for horizontal ones whose page
    // has no mirrored texture.
    if (flipX || d.isFlippedY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.isFlippedY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer, texture, &src, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopy(renderer, texture, &src, &dest);
    }
}

void TowerSdlRenderer::FillRect(const TowerRect& rect, TowerColor color) {
    if (IsOffTarget(rect) || color.a == 0) {
        return;
    }
    SetColor(renderer, color);
    // The rectangle keeps its fractions here, unlike sprites and rounded rectangles, which are
    // snapped to whole pixels.
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer, &r);
}

void TowerSdlRenderer::DrawRoundedRect(const TowerRect& rect, float radius, TowerColor color,
                                       float outlineWidth) {
    if (IsOffTarget(rect) || color.a == 0) {
        return;
    }
    // Whole pixels: corner quarters and the straight parts meet without seams.
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    const int x1 = static_cast<int>(std::lround(rect.Right()));
    const int y1 = static_cast<int>(std::lround(rect.Bottom()));
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0) {
        return;
    }
    // At most half the shorter side, so that corners never overlap: a 40×20 rectangle asked for
    // radius 15 gets 10.
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);
    // 0 means filled. A positive outline is at least one pixel, so a width of 0.3 does not round
    // down to 0 and turn into a filled shape.
    const int ring = outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth))) : 0;
    // Parts may be empty, for instance the middle when the width is exactly 2·r.
    const auto fill = [&](int x, int y, int fw, int fh) {
        if (fw > 0 && fh > 0) {
            const SDL_Rect part{x, y, fw, fh};
            SDL_RenderFillRect(renderer, &part);
        }
    };
    // A ring cannot be wider than its radius. With r = 0 no corner texture is needed and the
    // straight parts make a plain rectangle.
    SDL_Texture* corner = r > 0 ? corners->Get(r, std::min(ring, r)) : nullptr;
    SetColor(renderer, color);
    if (ring == 0) {
        // The middle column and two side strips leave just the corner squares open, without
        // overlap, which would show in a translucent colour. For 100×40 and r = 10: 80×40, twice
        // 10×20 and four 10×10 corners add up to 4000 pixels.
        fill(x0 + r, y0, w - 2 * r, h);
        fill(x0, y0 + r, r, h - 2 * r);
        fill(x1 - r, y0 + r, r, h - 2 * r);
    } else {
        // Held to half the shorter side, so that opposite edges cannot cross.
        const int t = std::min(ring, std::min(w, h) / 2);
        fill(x0 + r, y0, w - 2 * r, t);
        fill(x0 + r, y1 - t, w - 2 * r, t);
        fill(x0, y0 + r, t, h - 2 * r);
        fill(x1 - t, y0 + r, t, h - 2 * r);
    }
    if (corner != nullptr) {
        Modulate(corner, color);
        // Sources and destinations run in the same order: top left, top right, bottom left, bottom
        // right. Both are r×r, so no quarter is scaled.
        const SDL_Rect srcs[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
        const SDL_Rect dsts[4] = {
            {x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
        for (int i = 0; i < 4; ++i) {
            SDL_RenderCopy(renderer, corner, &srcs[i], &dsts[i]);
        }
    }
}

void TowerSdlRenderer::DrawTriangles(int texture, std::span<const TowerVertex> vertices) {
    if (vertices.size() < 3) {
        return;
    }
    std::vector<SDL_Vertex> sdl(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const TowerVertex& v = vertices[i];
        sdl[i].position = {v.position.x, v.position.y};
        sdl[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        sdl[i].tex_coord = {v.u, v.v};
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture >= 0 && texture < static_cast<int>(pages.size())) {
        sdlTexture = pages[static_cast<std::size_t>(texture)].texture;
        // DrawSprite may have left this page tinted or with blending off; the colours of the
        // vertices should be the only tint.
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        Modulate(sdlTexture, TOWER_COLOR_WHITE);
    } else {
        // Any handle outside pages means untextured triangles, which SDL blends by the renderer's
        // draw mode instead of a texture's.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // An incomplete last triangle is dropped: of 8 vertices 6 are drawn.
    SDL_RenderGeometry(renderer, sdlTexture, sdl.data(), static_cast<int>(sdl.size() - sdl.size() % 3),
                       nullptr, 0);
}

void TowerSdlRenderer::DrawText(std::string_view text, const TowerTextStyle& style, TowerVec2 topLeft,
                                TowerColor color) {
    if (text.empty() || color.a == 0) {
        return;
    }
    // The size of a line is known only from its entry, so the off-target test has to come after
    // the lookup.
    const TowerSdlTextCache::Entry entry = textCache->Get(text, style);
    if (entry.texture == nullptr) {
        return;
    }
    // A whole-pixel position with the texture's own size copies the glyphs one to one, without
    // resampling them.
    const TowerRect dest{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(entry.w),
                         static_cast<float>(entry.h)};
    if (IsOffTarget(dest)) {
        return;
    }
    Modulate(entry.texture, color);
    const SDL_Rect d{static_cast<int>(dest.x), static_cast<int>(dest.y), entry.w, entry.h};
    SDL_RenderCopy(renderer, entry.texture, nullptr, &d);
}

void TowerSdlRenderer::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const TowerRect& c = clips.back();
    // Rounded outwards, so that pixels the clip covers in part still show: 10.6 to 20.2 becomes
    // columns 10 to 20.
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.Right()));
    const int y1 = static_cast<int>(std::ceil(c.Bottom()));
    // An empty clip must hide everything; SDL treats a zero-size rectangle as "no clip".
    const SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

void TowerSdlRenderer::PushClip(const TowerRect& rect) {
    // Storing the intersection means an inner clip can never reach outside the outer one, and
    // PopClip restores the outer one just by dropping the top.
    clips.push_back(clips.empty() ? rect : clips.back().Intersection(rect));
    ApplyClip();
}

void TowerSdlRenderer::PopClip() {
    // A pop without a matching push is ignored.
    if (!clips.empty()) {
        clips.pop_back();
    }
    ApplyClip();
}

// Call it before Present: SDL does not promise what the back buffer holds afterwards. The result
// is tightly packed RGBA, and an image without pixels signals failure.
TowerImage TowerSdlRenderer::ReadPixels() {
    TowerImage image;
    const TowerSize size = GetOutputSize();
    if (size.w <= 0 || size.h <= 0) {
        return image;
    }
    image.width = size.w;
    image.height = size.h;
    image.rgba.resize(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4);
    // The whole target, whatever clip is in force.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.w * 4) != 0) {
        return {};
    }
    ApplyClip();
    return image;
}

void TowerSdlRenderer::Present() {
    SDL_RenderPresent(renderer);
}
