#pragma once

#include <filesystem>
#include <string>

// Writes a small atlas in the art tool's format (pages and index, at scales 1 and 2) into a folder,
// drawn with SDL so that its pixels are known:
//   buildings/red_block  32×32 opaque red (#E53935), pivot bottom-left
//   ui/arrow             32×32, left half green (#4CAF50), right half blue (#3C8DDE): shows flips
//   ui/glass             16×16 white at half alpha
//   ui/panel             24×24 white with 8-pixel borders of #D0D7E2, 9-sliced
// Sizes are at scale 1; the 2× pages are twice as large. Needs SDL video started (for IMG_SavePNG only
// SDL_image is needed). Returns an empty string or what went wrong.
std::string TowerWriteFixtureAtlas(const std::filesystem::path& spritesFolder);
