/** @file vector_font.cpp Pen-move strings drawn with the platform's lines, and the replay's 95-glyph vector font. */
#include <array>

#include "pen_moves.h"
#include "platform.h"
#include "replay.h"

namespace lograp {

namespace {

/** The pen's current point, in the drawing coordinates in force. */
struct Pen {
    int x = 0;
    int y = 0;
};
// One pen serves all the drawing here: run_command reads and moves it, draw_shape and
// replay_draw_text place it. draw_pen_moves does not place it, so a string given to it directly
// starts where the last drawing ended.
Pen pen;

using replay_format::PenCommand;

// Carries out one command against the shared pen. A colour command keeps its colour in dx and
// leaves the pen where it is; any other command ends with the pen on its target, and only a line
// command draws on the way.
void run_command(const PenCommand& c) {
    if (c.op == PenCommand::Op::colour) {
        plat::set_colour(c.dx);
        return;
    }
    // An absolute command gives the target itself, a relative one the steps from the pen. With the
    // pen at (10, 20), dx 3 and dy -1 lead to (3, -1) when absolute and to (13, 19) when relative.
    const int tx = c.absolute ? c.dx : pen.x + c.dx;
    const int ty = c.absolute ? c.dy : pen.y + c.dy;
    if (c.op == PenCommand::Op::line) plat::line(pen.x, pen.y, tx, ty);
    // The pen moves only after the line is drawn, since the line starts at the old point.
    pen = {tx, ty};
}

struct Glyph {
    int code, dx, dy;
    const char* moves;
};

/** Start offset (dx, dy) from the cell's left edge and baseline, and the strokes, for codes 33 to 127. */
constexpr Glyph glyph_table[] = {
    {33, 2, 0, "u0 bu2 u4"},
    {34, 1, 4, "u2 br2 d2"},
    {35, 1, 0, "u6 br2 d6 bm+1,-2 l4 bu2 r4"},
    {36, 0, 1, "r3 e h l2 h e r3 l2 u d6"},
    {37, 3, 0, "r u l bl3 e4 bl3 l u r"},
    {38, 4, 0, "h4 u e f d g2 d f r e2"},
    {39, 2, 6, "d g"},
    {40, 3, 0, "h2 u2 e2"},
    {41, 1, 0, "e2 u2 h2"},
    {42, 2, 0, "u6 d3 l2 r4 bu2 g4 br4 h4"},
    {43, 2, 0, "u6 d3 l2 r4"},
    {44, 1, 0, "e u"},
    {45, 0, 3, "r4"},
    {46, 2, 1, "u0"},
    {47, 0, 1, "e4"},
    {48, 0, 1, "u4 e r2 f d4 g l2 h e3"},
    {49, 1, 0, "r2 l u6 g"},
    {50, 0, 0, "r4 l4 u2 e r2 e u h l2 g"},
    {51, 0, 1, "f r2 e u h l r e u h l2 g"},
    {52, 3, 0, "u6 g3 d r4"},
    {53, 0, 1, "f r2 e u2 h l3 u2 r4"},
    {54, 3, 6, "l g2 d3 f r2 e u h l2"},
    {55, 0, 0, "u e4 u l4"},
    {56, 1, 0, "r2 e u h l2 g d u e h u e r2 f d"},
    {57, 1, 0, "r e2 u3 h l2 g d f r2"},
    {58, 2, 1, "bu4 u0"},
    {59, 1, 0, "e u bu3 u0"},
    {60, 3, 0, "h3 e3"},
    {61, 0, 2, "r4 bu2 l4"},
    {62, 1, 0, "e3 h3"},
    {63, 0, 5, "e r2 f d g2 bd2 u0"},
    {64, 4, 0, "l2 h u4 e r2 f d2 g h e"},
    {65, 0, 0, "u5 e r2 f d5 u3 l3"},
    {66, 0, 0, "u6 r3 f d g l2 r2 f d g l2"},
    {67, 4, 1, "g l2 h u4 e r2 f"},
    {68, 0, 0, "r3 e u4 h l3 r d5"},
    {69, 4, 0, "l4 u3 r4 l4 u3 r4"},
    {70, 0, 0, "u3 r2 l2 u3 r4"},
    {71, 3, 3, "r d2 g l2 h u4 e r3"},
    {72, 0, 0, "u6 d3 r4 u3 d6"},
    {73, 1, 0, "r2 l u6 l r2"},
    {74, 0, 1, "f r2 e u5"},
    {75, 0, 0, "u6 d4 e4 g3 f3"},
    {76, 4, 0, "l4 u6"},
    {77, 0, 0, "u6 f2 d u e2 d6"},
    {78, 0, 0, "u6 f4 u4 d6"},
    {79, 1, 0, "r2 e u4 h l2 g d4"},
    {80, 0, 0, "u6 r3 f d g l2"},
    {81, 4, 0, "u5 h l2 g d4 f r e h"},
    {82, 0, 0, "u6 r3 f d g l2 f3"},
    {83, 0, 1, "f r2 e u h l2 h u e r2 f"},
    {84, 2, 0, "u6 r2 l4"},
    {85, 0, 6, "d6 r4 u6"},
    {86, 0, 6, "d2 f d f d u e u e u2"},
    {87, 0, 6, "d6 e2 f2 u6"},
    {88, 0, 0, "u e4 u bl4 d f4 d"},
    {89, 2, 0, "u3 h2 u br4 d g"},
    {90, 4, 0, "l4 u e4 u l4"},
    {91, 3, 0, "l2 u6 r2"},
    {92, 0, 5, "f4"},
    {93, 1, 0, "r2 u6 l2"},
    {94, 0, 4, "e2 f2"},
    {95, 0, 0, "r4"},
    {96, 2, 6, "d f"},
    {97, 1, 4, "r2 f d2 g l2 h e r2"},
    {98, 0, 6, "d6 e f r e u2 h l g"},
    {99, 4, 0, "l3 h u2 e r3"},
    {100, 4, 6, "d6 h g l h u2 e r f"},
    {101, 3, 0, "l2 h u2 e r2 f d l3"},
    {102, 2, 0, "u3 l r2 l u2 e f"},
    {103, 1, 0, "r2 e u3 l3 g f r2"},
    {104, 0, 6, "d6 u2 e2 r f d3"},
    {105, 1, 0, "r2 l u4 l bm+1,-2 u0"},
    {106, 0, 1, "f r2 e u3 bu2 u0"},
    {107, 0, 0, "u6 d5 e3 g2 f2"},
    {108, 1, 0, "r2 l u6 l"},
    {109, 0, 0, "u4 r f d3 u3 e f d3"},
    {110, 0, 0, "u4 f e r f d3"},
    {111, 1, 0, "r2 e u2 h l2 g d2"},
    {112, 0, 0, "u4 f d f r e u h l"},
    {113, 4, 0, "l u4 l2 g f r"},
    {114, 0, 0, "u4 f e r f"},
    {115, 0, 0, "r3 e h l2 h e r3"},
    {116, 4, 1, "g h u5 d2 l2 r4"},
    {117, 0, 4, "d3 f r e2 u2 d4"},
    {118, 0, 4, "d2 f2 e2 u2"},
    {119, 0, 4, "d3 f e u d f e u3"},
    {120, 0, 0, "e4 bl4 f4"},
    {121, 0, 4, "d f r3 u2 d3 g l2"},
    {122, 4, 0, "l4 e4 l4"},
    {123, 3, 0, "h u h e u e"},
    {124, 2, 0, "u2 bu2 u2"},
    {125, 1, 0, "e u e h u h"},
    {126, 0, 5, "e f2 e"},
    {127, 3, 0, "e h4 e f3 g3 h e4 h g3"},
};

struct ParsedGlyph {
    int dx = 0, dy = 0;
    // Stays false for a code without a table row, such as the space (32), and for a row whose
    // strokes do not parse.
    bool present = false;
    std::vector<PenCommand> commands;
};

/** The glyph table parsed once, indexed by character code. */
const std::array<ParsedGlyph, 256>& glyphs() {
    // A local static is built on the first call and kept, so drawing text does not parse the
    // strokes again.
    static const std::array<ParsedGlyph, 256> table = [] {
        std::array<ParsedGlyph, 256> t{};
        for (const Glyph& g : glyph_table) {
            std::string error;
            ParsedGlyph& p = t[g.code];
            p.dx = g.dx;
            p.dy = g.dy;
            p.present = replay_format::parse_pen_moves(g.moves, p.commands, error);
        }
        return t;
    }();
    return table;
}

}  // namespace

void draw_pen_moves(std::string_view moves) {
    // The string is checked whole before anything is drawn, then drawn as it is read a second time: a drawing
    // line's string may be as long as its file, and is never held as a list of its commands.
    std::string error;
    if (!replay_format::for_each_pen_move(moves, [](const PenCommand&) {}, error)) raise_error(error::illegal_function_call);
    replay_format::for_each_pen_move(moves, run_command, error);
}

// The pen is placed before the string is run, because relative moves count from it. The start
// point is plotted even when the string draws no line.
void draw_shape(int x, int y, std::string_view moves) {
    pen = {x, y};
    plat::point(x, y);
    draw_pen_moves(moves);
}

void replay_draw_glyph(int x, int y, std::string_view glyph) {
    // An empty glyph is caught here, since draw_shape would still plot its start point.
    if (!glyph.empty()) draw_shape(x, y, glyph);
}

// Draws text in cells 6 wide, with x at the left edge of the first cell and y on the baseline. For
// "AB" at (10, 50) the background spans x 10 to 20 and y 50 to 44, and the B starts at (16, 50).
void replay_draw_text(std::string_view text, int x, int y, int colour, int background) {
    const int n = static_cast<int>(text.size());
    fill_rect(x, y, x + 6 * n - 2, y - 6, background);
    plat::set_colour(colour);
    for (int i = 0; i < n; ++i) {
        // The cast keeps the index within 0 to 255: where char is signed, code 200 would otherwise
        // become -56.
        const ParsedGlyph& g = glyphs()[static_cast<unsigned char>(text[i])];
        if (!g.present) continue;  // the blank and codes outside the table only take their cell
        // The pen is set afresh for each cell, because the previous glyph's strokes may leave it
        // anywhere. dy counts upwards, so it is subtracted: an apostrophe (offset 2, 6) in the
        // first cell at (10, 50) starts at (12, 44).
        pen = {x + 6 * i + g.dx, y - g.dy};
        plat::point(pen.x, pen.y);
        for (const PenCommand& c : g.commands) run_command(c);
    }
    plat::set_colour(8);
}

// The drawing colour is shared platform state, so it is put back afterwards and later drawing
// keeps the caller's colour.
void fill_rect(int x1, int y1, int x2, int y2, int colour) {
    const int saved = plat::colour();
    plat::set_colour(colour);
    plat::fill_box(x1, y1, x2, y2);
    plat::set_colour(saved);
}

void outline_rect(int x1, int y1, int x2, int y2, int colour) {
    const int saved = plat::colour();
    plat::set_colour(colour);
    plat::box(x1, y1, x2, y2);
    plat::set_colour(saved);
}

}  // namespace lograp
