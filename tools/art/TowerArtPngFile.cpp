/*
 * Moves pictures between memory and PNG through cairo image surfaces. Writing wraps the image's
 * own pixels without copying them, while reading decodes into a surface and copies that, pixel by
 * pixel, into a new image. Both release the surface before turning a failed cairo status into a
 * TowerArtError.
 */
#include "TowerArtPngFile.h"

#include <cstring>

#include <cairo.h>

#include "TowerArtError.h"

void TowerArtPngFile::Write(const TowerArtImage& image, const std::filesystem::path& path) {
    // cairo only reads the pixels while writing; the cast does not let it change them.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data()));
    // The surface borrows the pixels, so the image must outlive it. The stride of Width() * 4
    // means the rows lie back to back without padding.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.Width(),
                                                                   image.Height(), image.Width() * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw TowerArtError("cannot write " + path.string() + ": " + cairo_status_to_string(status), true);
    }
}

TowerArtImage TowerArtPngFile::Read(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.string().c_str());
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        // A failed load still hands back an error surface, never null, so it is destroyed too.
        cairo_surface_destroy(surface);
        throw TowerArtError("cannot read " + path.string() + ": " + cairo_status_to_string(status), true);
    }
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    TowerArtImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = 0;
            // Rows are stepped by cairo's stride, which may be wider than w * 4.
            std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            // Without an alpha channel the top byte has no meaning, so it is forced to opaque:
            // 0x00336699 becomes 0xFF336699.
            image.Set(x, y, hasAlpha ? pixel : (pixel | 0xFF000000u));
        }
    }
    cairo_surface_destroy(surface);
    return image;
}
