/** @file glyphs.cpp The 3 x 5 pixel panel font: built once on the screen, then written by block copies. */
#include "screen/glyphs.h"

#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

// Rows top to bottom, each three pixels left to right; 'X' is a stroke.
constexpr const char* glyph_shapes[24][5] = {
    {".X.", "X.X", "X.X", "X.X", ".X."}, {"..X", ".XX", "..X", "..X", "..X"}, {".X.", "X.X", "..X", ".X.", "XXX"},
    {"XX.", "..X", ".X.", "..X", "XX."}, {"X.X", "X.X", "XXX", "..X", "..X"}, {"XXX", "X..", "XX.", "..X", "XX."},
    {".X.", "X..", "XX.", "X.X", ".X."}, {"XXX", "..X", ".X.", "X..", "X.."}, {".X.", "X.X", ".X.", "X.X", ".X."},
    {".X.", "X.X", ".XX", "..X", ".X."}, {".X.", "X.X", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "XX.", "X.X", "XX."},
    {".XX", "X..", "X..", "X..", ".XX"}, {"XX.", "X.X", "X.X", "X.X", "XX."}, {"XXX", "X..", "XX.", "X..", "XXX"},
    {"XXX", "X..", "XX.", "X..", "X.."}, {"X.X", "X.X", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "XX.", "X..", "X.."},
    {"X.X", "XXX", "XXX", "XXX", "X.X"}, {"X.X", "XXX", "X.X", "X.X", "X.X"}, {"XXX", ".X.", ".X.", ".X.", ".X."},
    {"X.X", "X.X", "X.X", "X.X", ".X."}, {".XX", "X..", ".X.", "..X", "XX."}, {"XX.", "X.X", "XX.", "X.X", "X.X"},
};

// The order in which the glyphs are built: the E (14) is made from the F (15) drawn just before it.
constexpr int build_order[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 15, 14, 16, 17, 18, 19, 20, 21, 22, 23};

void build_set(Table<plat::Block>& blocks, double stroke_colour)
{
    for (int code : build_order) {
        if (code != 14) {  // the E keeps the F's strokes and only gains its bottom row
            plat::set_colour(static_cast<int>(g.colour_black));
            plat::fill_box(0, 0, 2, 4);
        }
        plat::set_colour(static_cast<int>(stroke_colour));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph_shapes[code][row][col] == 'X') plat::point(col, row);
        blocks[code] = plat::get_block(0, 0, 2, 4);
    }
}

}  // namespace

void make_glyphs()
{
    plat::set_text_background(static_cast<int>(g.colour_black));
    build_set(g.number_glyphs, g.colour_white);
    build_set(g.label_glyphs, g.colour_label);
}

int glyph_code(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case 'A': case 'a': return 10;
    case 'B': case 'b': return 11;
    case 'C': case 'c': return 12;
    case 'D': case 'd': return 13;
    case 'E': case 'e': return 14;
    case 'F': case 'f': return 15;
    case 'H': case 'h': return 16;
    case 'P': case 'p': return 17;
    case 'N': case 'n': return 18;
    case 'M': case 'm': return 19;
    case 'T': case 't': return 20;
    case 'U': case 'u': return 21;
    case 'S': case 's': return 22;
    case 'R': case 'r': return 23;
    default: return 0;
    }
}

void draw_glyph_text(std::string_view text, int x, int y, bool label_set)
{
    const Table<plat::Block>& blocks = label_set ? g.label_glyphs : g.number_glyphs;
    for (char c : text) {
        plat::put_block(x, y, blocks[glyph_code(c)]);
        x += 4;
    }
}

}  // namespace sim
