// The palette-indexed screen: modes, palette, view port and the drawing primitives.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "internal.h"

namespace plat {
namespace detail {

// Drawing stores palette indices, one byte per pixel and row by row, in the shared `screen`
// object. Callers' coordinates are shifted by the view port's origin and clipped to its inclusive
// edges before a pixel is touched. Colours live apart in the palette, so changing an entry
// recolours what is already drawn, and rgb8 joins the two. Setting a mode comes first, since it
// sizes the pixel buffer and resets palette, view port and colours. Whatever alters the picture
// also sets `changed`.
Screen screen;

Rgb6 default_palette_entry(int entry)
{
    static constexpr Rgb6 pc_colours[16] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    if (entry < 16) return pc_colours[entry];
    // EGA: bits 0-2 blue, green, red at two thirds; bits 3-5 blue, green, red at one third.
    auto level = [entry](int high_bit, int low_bit) { return 42 * ((entry >> high_bit) & 1) + 21 * ((entry >> low_bit) & 1); };
    // Entry 20 has bits 2 and 4 set: red gets 42, green 21 and blue 0. Entry 63 has all six set
    // and reaches 63 in each part.
    return Rgb6{level(2, 5), level(1, 4), level(0, 3)};
}

void reset_screen(Mode mode)
{
    screen.mode = mode;
    screen.width = 640;
    screen.height = mode == Mode::vga640x480 ? 480 : mode == Mode::ega640x350 ? 350 : 400;
    screen.pixels.assign(static_cast<std::size_t>(screen.width * screen.height), 0);
    for (int i = 0; i < palette_size; ++i) screen.palette[static_cast<std::size_t>(i)] = default_palette_entry(i);
    // Reads width and height, so it has to come after both are set.
    reset_viewport();
    screen.colour = 7;
    screen.background = 0;
    screen.char_height = 16;
    screen.col = 1;
    screen.row = 1;
    screen.changed = true;
}

void rgb8(int entry, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    // The mask wraps any entry into range, which holds only while palette_size is a power of two.
    const Rgb6& c = screen.palette[static_cast<std::size_t>(entry & (palette_size - 1))];
    // Repeating the top two bits at the bottom spreads 0-63 over the full 0-255: 63 gives 252 + 3
    // = 255, and 42 gives 168 + 2 = 170.
    red = static_cast<std::uint8_t>((c.red << 2) | (c.red >> 4));
    green = static_cast<std::uint8_t>((c.green << 2) | (c.green >> 4));
    blue = static_cast<std::uint8_t>((c.blue << 2) | (c.blue >> 4));
}

}  // namespace detail

using detail::screen;

namespace {

// Stores `c` at the screen pixel (sx, sy) when it lies inside the view port.
inline void plot_screen(int sx, int sy, int c)
{
    // This test also keeps the index below inside the buffer, because the view port is clamped to
    // the screen when it is set.
    if (sx < screen.view_x1 || sx > screen.view_x2 || sy < screen.view_y1 || sy > screen.view_y2) return;
    screen.pixels[static_cast<std::size_t>(sy * screen.width + sx)] = static_cast<std::uint8_t>(c);
}

// Leaves `changed` alone; the callers set it once after their last pixel.
inline void plot(int x, int y)
{
    plot_screen(x + screen.origin_x, y + screen.origin_y, screen.colour);
}

// Fills the screen rectangle in colour c, clipped to the rectangle (cx1, cy1)-(cx2, cy2).
void fill_screen_rect(int x1, int y1, int x2, int y2, int c, int cx1, int cy1, int cx2, int cy2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, cx1);
    y1 = std::max(y1, cy1);
    x2 = std::min(x2, cx2);
    y2 = std::min(y2, cy2);
    // Clipping turns a rectangle with no overlap inside out, so this catches it before a negative
    // count reaches fill_n.
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y) {
        std::fill_n(screen.pixels.begin() + y * screen.width + x1, x2 - x1 + 1, static_cast<std::uint8_t>(c));
    }
    screen.changed = true;
}

}  // namespace

void set_mode(Mode mode)
{
    detail::reset_screen(mode);
}

Mode mode()
{
    return screen.mode;
}

int screen_width()
{
    return screen.width;
}

int screen_height()
{
    return screen.height;
}

void set_palette(int entry, int red, int green, int blue)
{
    if (entry < 0 || entry >= palette_size) return;
    // Values wrap rather than saturate: 64 is stored as 0.
    screen.palette[static_cast<std::size_t>(entry)] = Rgb6{red & 63, green & 63, blue & 63};
    screen.changed = true;
}

Rgb6 palette(int entry)
{
    if (entry < 0 || entry >= palette_size) return Rgb6{};
    return screen.palette[static_cast<std::size_t>(entry)];
}

void set_colour(int colour)
{
    screen.colour = colour & (palette_size - 1);
}

int colour()
{
    return screen.colour;
}

void set_text_background(int colour)
{
    screen.background = colour & (palette_size - 1);
}

int text_background()
{
    return screen.background;
}

void point(int x, int y)
{
    plot(x, y);
    screen.changed = true;
}

void line(int x1, int y1, int x2, int y2)
{
    // Always walk from the left end (the upper one when vertical) so both directions give the same pixels.
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2 || x1 == x2) {
        // Level and upright lines are rectangles one pixel wide: the same pixels, filled row by row.
        fill_screen_rect(x1 + screen.origin_x, y1 + screen.origin_y, x2 + screen.origin_x, y2 + screen.origin_y, screen.colour,
                         screen.view_x1, screen.view_y1, screen.view_x2, screen.view_y2);
        screen.changed = true;
        return;
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int sy = y1 < y2 ? 1 : -1;
    // Bresenham's error term. From (0,0) to (3,1) it starts at 3 - 1 = 2, and the loop plots
    // (0,0), (1,0), (2,1), (3,1).
    int err = dx - dy;
    int x = x1, y = y1;
    for (;;) {
        plot(x, y);
        if (x == x2 && y == y2) break;
        // Taken once, before err changes, so both tests below judge the same error and one pass
        // can step diagonally.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            ++x;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    screen.changed = true;
}

// Corners may come in any order, as line() sorts its ends; the corner pixels are simply written
// twice in the same colour.
void box(int x1, int y1, int x2, int y2)
{
    line(x1, y1, x2, y1);
    line(x1, y2, x2, y2);
    line(x1, y1, x1, y2);
    line(x2, y1, x2, y2);
}

void fill_box(int x1, int y1, int x2, int y2)
{
    fill_screen_rect(x1 + screen.origin_x, y1 + screen.origin_y, x2 + screen.origin_x, y2 + screen.origin_y, screen.colour,
                     screen.view_x1, screen.view_y1, screen.view_x2, screen.view_y2);
}

// Gives -1 outside the view port, which no stored index can equal; flood_fill and get_block rely
// on that.
int pixel(int x, int y)
{
    const int sx = x + screen.origin_x, sy = y + screen.origin_y;
    if (sx < screen.view_x1 || sx > screen.view_x2 || sy < screen.view_y1 || sy > screen.view_y2) return -1;
    return screen.pixels[static_cast<std::size_t>(sy * screen.width + sx)];
}

void flood_fill(int x, int y)
{
    const int target = pixel(x, y);
    // With the paint equal to the target, painted pixels would still match and be queued again
    // without end.
    if (target < 0 || target == screen.colour) return;
    const auto paint = static_cast<std::uint8_t>(screen.colour);
    // Holds screen coordinates, already shifted by the origin. An explicit stack keeps large areas
    // from deepening the call stack.
    std::vector<std::pair<int, int>> pending{{x + screen.origin_x, y + screen.origin_y}};
    auto at = [](int sx, int sy) -> std::uint8_t& { return screen.pixels[static_cast<std::size_t>(sy * screen.width + sx)]; };
    while (!pending.empty()) {
        auto [sx, sy] = pending.back();
        pending.pop_back();
        // Another run may have painted this pixel since it was queued.
        if (at(sx, sy) != target) continue;
        // Paint the run of target pixels through (sx, sy), then queue the rows above and below it.
        int left = sx, right = sx;
        while (left > screen.view_x1 && at(left - 1, sy) == target) --left;
        while (right < screen.view_x2 && at(right + 1, sy) == target) ++right;
        for (int i = left; i <= right; ++i) at(i, sy) = paint;
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < screen.view_y1 || ny > screen.view_y2) continue;
            for (int i = left; i <= right; ++i) {
                // Queues only the first pixel of each run: with targets at 3, 4 and 7 between left
                // 2 and right 8, it queues 3 and 7. Testing i == left first avoids reading beyond
                // the view port's left edge.
                if (at(i, ny) == target && (i == left || at(i - 1, ny) != target)) pending.emplace_back(i, ny);
            }
        }
    }
    screen.changed = true;
}

Block get_block(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Block block;
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.pixels.reserve(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
    for (int y = y1; y <= y2; ++y) {
        // Pixels outside the view port read as -1 and are stored as 0, so the block keeps its full
        // size.
        for (int x = x1; x <= x2; ++x) block.pixels.push_back(static_cast<std::uint8_t>(std::max(0, pixel(x, y))));
    }
    return block;
}

void put_block(int x, int y, const Block& block)
{
    if (block.pixels.size() < static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height)) return;
    std::size_t i = 0;
    for (int by = 0; by < block.height; ++by) {
        for (int bx = 0; bx < block.width; ++bx) {
            // The index advances for clipped pixels too, or the rest of the block would slip
            // sideways. Colour 0 is written like any other.
            plot_screen(x + bx + screen.origin_x, y + by + screen.origin_y, block.pixels[i++]);
        }
    }
    screen.changed = true;
}

// Takes screen coordinates, not ones relative to the current view port. A negative `fill` or
// `frame` leaves that part undrawn.
void set_viewport(int x1, int y1, int x2, int y2, int fill, int frame)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int right = screen.width - 1, bottom = screen.height - 1;
    if (frame >= 0) {
        const int c = frame & (palette_size - 1);
        // The frame lies one pixel outside the view port, so it is clipped to the whole screen
        // instead.
        fill_screen_rect(x1 - 1, y1 - 1, x2 + 1, y1 - 1, c, 0, 0, right, bottom);
        fill_screen_rect(x1 - 1, y2 + 1, x2 + 1, y2 + 1, c, 0, 0, right, bottom);
        fill_screen_rect(x1 - 1, y1 - 1, x1 - 1, y2 + 1, c, 0, 0, right, bottom);
        fill_screen_rect(x2 + 1, y1 - 1, x2 + 1, y2 + 1, c, 0, 0, right, bottom);
    }
    if (fill >= 0) fill_screen_rect(x1, y1, x2, y2, fill & (palette_size - 1), 0, 0, right, bottom);
    // Drawing is relative to the asked corner; clipping never leaves the screen.
    screen.origin_x = x1;
    screen.origin_y = y1;
    // With x1 = -10 the origin stays at -10 and the edge becomes 0, so x = 10 lands in column 0.
    // An area wholly off the screen ends with its edges crossed, and every pixel is rejected.
    screen.view_x1 = std::max(x1, 0);
    screen.view_y1 = std::max(y1, 0);
    screen.view_x2 = std::min(x2, right);
    screen.view_y2 = std::min(y2, bottom);
}

void reset_viewport()
{
    screen.origin_x = 0;
    screen.origin_y = 0;
    screen.view_x1 = 0;
    screen.view_y1 = 0;
    screen.view_x2 = screen.width - 1;
    screen.view_y2 = screen.height - 1;
}

// Refers to the live buffer: later drawing shows through it, and a mode change resizes it.
const std::vector<std::uint8_t>& framebuffer()
{
    return screen.pixels;
}

}  // namespace plat
