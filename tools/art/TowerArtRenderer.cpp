/*
 * Draws one sprite onto a fresh cairo surface and copies the pixels out as an image. The painter
 * does the drawing; trouble reaches the caller either as an exception it throws or as a
 * TowerArtError built from the context's status.
 */
#include "TowerArtRenderer.h"

#include <cstring>

#include <cairo.h>

#include "TowerArtError.h"
#include "TowerArtLibrary.h"
#include "TowerArtPainter.h"

TowerArtImage TowerArtRenderer::Render(const TowerArtLibrary& library, const TowerArtSpriteInstance& sprite,
                                       int scale) {
    const int w = sprite.def->width * scale;
    const int h = sprite.def->height * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Enlarges coordinates, not pixels: a 32 by 32 sprite at scale 2 gets a 64 by 64 surface that
    // is still addressed from 0 to 32.
    cairo_scale(cr, scale, scale);
    try {
        TowerArtPainter(library, cr, sprite).Paint();
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    // Read before the context is destroyed: cairo keeps the first drawing error there and ignores
    // the calls after it.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw TowerArtError(sprite.def->file + ":" + std::to_string(sprite.def->line) + ": sprite '" +
                                sprite.name + "': drawing failed: " + cairo_status_to_string(status),
                            true);
    }
    TowerArtImage image(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because cairo's stride may be wider than the w * 4 bytes of an image
        // row.
        std::memcpy(image.Data() + static_cast<std::ptrdiff_t>(y) * w,
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
    }
    cairo_surface_destroy(surface);
    return image;
}
