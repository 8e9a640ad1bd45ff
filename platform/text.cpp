// Text in the 8 x 8, 8 x 14 and 8 x 16 code page 437 fonts: the cell grid and text at a pixel position.
#include <algorithm>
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

// What the screen's cells show, for the cells drawn whole at a place of the character grid of their height: a
// cell drawn again with the same character and colours over pixels that nothing else has written since would
// paint the very same pixels, so it is left as it is. Every other drawing forgets the cells it writes over.
constexpr int cell_columns = 80;
constexpr int cell_max_height = 480;
constexpr int cell_rows(int h) { return (cell_max_height + h - 1) / h; }
/** Where the grid of height h starts: the grids of 8, 14 and 16 pixels one after the other (0: their end). */
constexpr std::size_t cell_grid_base(int h)
{
    const int rows_before = h == 8 ? 0 : h == 14 ? cell_rows(8) : h == 16 ? cell_rows(8) + cell_rows(14)
                                                                          : cell_rows(8) + cell_rows(14) + cell_rows(16);
    return static_cast<std::size_t>(cell_columns * rows_before);
}

/** y / h for the three character heights, with constant divisors (this runs for every cell and pixel drawn). */
inline int grid_row(int y, int h)
{
    switch (h) {
    case 8: return y / 8;
    case 14: return y / 14;
    default: return y / 16;
    }
}

class CellMemory {
public:
    /** The entry of the cell of height `h` whose top-left pixel is the screen point (sx, sy), a grid place. */
    std::uint32_t known(int h, int sx, int sy) const { return entries_[index(h, sx, sy)]; }

    /** Keeps `entry` for that cell. */
    void remember(int h, int sx, int sy, std::uint32_t entry)
    {
        entries_[index(h, sx, sy)] = entry;
        used_[slot(h)] = true;
    }

    /** The entries of the grid row of height `h` whose top pixel row is sy, a grid place: one per column. */
    const std::uint32_t* row(int h, int sy) const
    {
        return &entries_[base(h) + static_cast<std::size_t>(grid_row(sy, h) * columns)];
    }

    /** Forgets the cells of every height that overlap the screen rectangle, but those of height `keep`. */
    void forget(int x1, int y1, int x2, int y2, int keep = 0)
    {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, 8 * columns - 1);
        y2 = std::min(y2, max_height - 1);
        if (x1 > x2 || y1 > y2) return;
        for (const int h : {8, 14, 16}) {
            // A height no cell has been drawn in since the screen was set has nothing to forget.
            if (h == keep || !used_[slot(h)]) continue;
            const int last_row = grid_row(y2, h);
            for (int row = grid_row(y1, h); row <= last_row; ++row) {
                std::uint32_t* first = &entries_[base(h) + static_cast<std::size_t>(row * columns + x1 / 8)];
                const int count = x2 / 8 - x1 / 8 + 1;
                // Most drawings cover one or two columns: stored directly rather than through a call.
                if (count <= 2) {
                    first[0] = 0;
                    first[count - 1] = 0;
                } else {
                    std::fill(first, first + count, 0u);
                }
            }
        }
    }

    void forget_all()
    {
        entries_.fill(0);
        used_ = {};
    }

    /** The entry for `c` in the current colours: never 0, which stands for a cell not known. */
    static std::uint32_t entry(unsigned char c)
    {
        return 1u << 24 | static_cast<std::uint32_t>(screen.background) << 16 |
               static_cast<std::uint32_t>(screen.colour) << 8 | c;
    }

private:
    static constexpr int columns = cell_columns;
    static constexpr int max_height = cell_max_height;
    static constexpr std::size_t base(int h) { return cell_grid_base(h); }
    static constexpr std::size_t slot(int h) { return h == 8 ? 0 : h == 14 ? 1 : 2; }
    static std::size_t index(int h, int sx, int sy)
    {
        return base(h) + static_cast<std::size_t>(grid_row(sy, h) * columns + sx / 8);
    }

    std::array<bool, 3> used_{};  ///< for each height: some entry may be kept

    std::array<std::uint32_t, cell_grid_base(0)> entries_{};
};
CellMemory cells;

// Paints the cell of `c` with its top-left pixel at the screen point (sx0, sy0): strokes in the current colour,
// the rest in the text background, clipped to the view port. `inside`: its whole width lies inside the view port.
[[gnu::noinline]] void paint_cell(int sx0, int sy0, unsigned char c, bool inside)
{
    const std::uint8_t* rows = glyph_rows(c);
    const int h = screen.char_height;
    screen.changed = true;
    if (inside) {
        // Eight pixels a row at once.
        const std::uint64_t ink = 0x0101010101010101ull * static_cast<std::uint8_t>(screen.colour);
        const std::uint64_t paper = 0x0101010101010101ull * static_cast<std::uint8_t>(screen.background);
        for (int r = 0; r < h; ++r) {
            const int sy = sy0 + r;
            if (sy < screen.view_y1 || sy > screen.view_y2) continue;
            const std::uint64_t m = stroke_masks.masks[rows[r]];
            const std::uint64_t cell = (ink & m) | (paper & ~m);
            std::memcpy(&screen.pixels[static_cast<std::size_t>(sy * screen.width + sx0)], &cell, sizeof cell);
        }
        return;
    }
    for (int r = 0; r < h; ++r) {
        const int sy = sy0 + r;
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

// Draws one whole cell with its top-left pixel at the view-port position (x, y). A whole cell at its grid place
// is painted only when it would show something else than it does; this check runs inline in the text loops,
// as most cells of a redrawn screen are unchanged.
[[gnu::always_inline]] inline void draw_cell(int x, int y, unsigned char c)
{
    const int h = screen.char_height;
    const int sx0 = x + screen.origin_x;
    const int sy0 = y + screen.origin_y;
    const bool inside = sx0 >= screen.view_x1 && sx0 + 7 <= screen.view_x2;
    if (inside && sy0 >= screen.view_y1 && sy0 + h - 1 <= screen.view_y2 && sx0 % 8 == 0 &&
        grid_row(sy0, h) * h == sy0) {
        const std::uint32_t drawn = CellMemory::entry(c);
        if (cells.known(h, sx0, sy0) == drawn) return;
        cells.forget(sx0, sy0, sx0 + 7, sy0 + h - 1, h);
        cells.remember(h, sx0, sy0, drawn);
    } else {
        cells.forget(sx0, sy0, sx0 + 7, sy0 + h - 1);
    }
    paint_cell(sx0, sy0, c, inside);
}

// How many of the leading characters of `text`, printed from the cursor, each already show in their cell in the
// current colours (those print passes over), up to a line end, a bell or the end of the row.
std::size_t shown_already(std::string_view text)
{
    const int h = screen.char_height;
    const int sy0 = screen.origin_y + h * (screen.row - 1);
    int sx0 = screen.origin_x + 8 * (screen.col - 1);
    if (sy0 < screen.view_y1 || sy0 + h - 1 > screen.view_y2 || grid_row(sy0, h) * h != sy0 || (sx0 & 7) != 0) {
        return 0;
    }
    const std::uint32_t* known = cells.row(h, sy0);
    const std::uint32_t colours = CellMemory::entry(0);
    const std::size_t room = static_cast<std::size_t>(std::max(0, 81 - screen.col));
    std::size_t n = 0;
    for (; n < text.size() && n < room; ++n, sx0 += 8) {
        const auto c = static_cast<unsigned char>(text[n]);
        if (c == '\n' || c == 7 || sx0 < screen.view_x1 || sx0 + 7 > screen.view_x2) break;
        if (known[sx0 / 8] != (colours | c)) break;
    }
    return n;
}

}  // namespace

void detail::forget_cells(int x1, int y1, int x2, int y2)
{
    cells.forget(x1, y1, x2, y2);
}

void detail::forget_all_cells()
{
    cells.forget_all();
}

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t same = shown_already(text.substr(i)); same > 0) {
            screen.col += static_cast<int>(same);
            i += same - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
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
