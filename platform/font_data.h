// The code page 437 glyph tables that fontgen generates at build time from the console fonts.
#pragma once

#include <cstdint>

namespace plat::fonts {

/** One byte a glyph row, bit 7 the leftmost pixel; index = code page 437 code. */
extern const std::uint8_t font8[256][8];
extern const std::uint8_t font14[256][14];
extern const std::uint8_t font16[256][16];

}  // namespace plat::fonts
