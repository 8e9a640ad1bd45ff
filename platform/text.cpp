// Text in the 8 x 8, 8 x 14 and 8 x 16 code page 437 fonts: the cell grid and text at a pixel position.
#include <array>
#include <bit>
#include <cstring>

#include "font_data.h"
#include "internal.h"

namespace plat {

using detail::screen;

namespace {

const std::uint8_t* glyph_rows(unsigned char c)
{
    switch (screen.char_height) {
    case 8: return fonts::font8[c];
    case 14: return fonts::font14[c];
    default: return fonts::font16[c];
    }
}

// For each glyph row byte, its eight pixels as bytes in screen order: 0xFF where the row has a stroke.
struct StrokeMasks {
    std::uint64_t masks[256];
    constexpr StrokeMasks() : masks{}
    {
        for (int bits = 0; bits < 256; ++bits) {
            std::array<std::uint8_t, 8> pixels{};
            for (int b = 0; b < 8; ++b) pixels[static_cast<std::size_t>(b)] = ((bits >> (7 - b)) & 1) ? 0xFF : 0;
            masks[bits] = std::bit_cast<std::uint64_t>(pixels);
        }
    }
};
constexpr StrokeMasks stroke_masks;

// Paints one whole cell with its top-left pixel at the view-port position (x, y): strokes in the current
// colour, the rest in the text background, clipped to the view port.
void draw_cell(int x, int y, unsigned char c)
{
    const std::uint8_t* rows = glyph_rows(c);
    const int h = screen.char_height;
    const int sx0 = x + screen.origin_x;
    screen.changed = true;
    if (sx0 >= screen.view_x1 && sx0 + 7 <= screen.view_x2) {
        // The whole width lies inside the view port: eight pixels a row at once.
        const std::uint64_t ink = 0x0101010101010101ull * static_cast<std::uint8_t>(screen.colour);
        const std::uint64_t paper = 0x0101010101010101ull * static_cast<std::uint8_t>(screen.background);
        for (int r = 0; r < h; ++r) {
            const int sy = y + r + screen.origin_y;
            if (sy < screen.view_y1 || sy > screen.view_y2) continue;
            const std::uint64_t m = stroke_masks.masks[rows[r]];
            const std::uint64_t cell = (ink & m) | (paper & ~m);
            std::memcpy(&screen.pixels[static_cast<std::size_t>(sy * screen.width + sx0)], &cell, sizeof cell);
        }
        return;
    }
    for (int r = 0; r < h; ++r) {
        const int sy = y + r + screen.origin_y;
        if (sy < screen.view_y1 || sy > screen.view_y2) continue;
        for (int b = 0; b < 8; ++b) {
            const int sx = sx0 + b;
            if (sx < screen.view_x1 || sx > screen.view_x2) continue;
            const bool stroke = (rows[r] >> (7 - b)) & 1;
            screen.pixels[static_cast<std::size_t>(sy * screen.width + sx)] =
                static_cast<std::uint8_t>(stroke ? screen.colour : screen.background);
        }
    }
}

}  // namespace

void set_char_height(int height)
{
    screen.char_height = height == 8 || height == 14 ? height : 16;
}

int char_height()
{
    return screen.char_height;
}

void locate(int col, int row)
{
    screen.col = col < 1 ? 1 : col;
    screen.row = row < 1 ? 1 : row;
}

int cursor_col()
{
    return screen.col;
}

int cursor_row()
{
    return screen.row;
}

void print(std::string_view text)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            screen.col = 1;
            ++screen.row;
            continue;
        }
        if (c == 7) {
            bell();
            continue;
        }
        // The wrap happens when the next character needs a cell, so exactly 80 characters leave the cursor
        // after column 80 and a following line end moves down one row only.
        if (screen.col > 80) {
            screen.col = 1;
            ++screen.row;
        }
        draw_cell(8 * (screen.col - 1), screen.char_height * (screen.row - 1), c);
        ++screen.col;
    }
}

void print_at(int x, int y, std::string_view text)
{
    const int top = y - screen.char_height + 1;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 7) {
            bell();
            continue;
        }
        draw_cell(x, top, c);
        x += 8;
    }
}

}  // namespace plat
