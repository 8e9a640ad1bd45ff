// Text contracts: pixel-text baseline, grid cells, whole cells, line ends, wrapping, the bell and the glyphs.
#include <algorithm>
#include <functional>

#include "internal.h"
#include "platform_test_env.h"

using namespace plattest;

namespace {

// True when every pixel of the rectangle holds `a` or `b`, and both occur.
bool cells_painted_whole(int x1, int y1, int x2, int y2, int a, int b)
{
    bool seen_a = false, seen_b = false;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int c = at(x, y);
            if (c != a && c != b) return false;
            seen_a |= c == a;
            seen_b |= c == b;
        }
    }
    return seen_a && seen_b;
}

// True when no pixel of the rectangle differs from `c`.
bool all(int x1, int y1, int x2, int y2, int c)
{
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (at(x, y) != c) return false;
        }
    }
    return true;
}

// The pixels of one 8-pixel-wide cell as rows of bits, read from the screen.
std::vector<int> cell_bits(int x, int y, int h, int stroke)
{
    std::vector<int> rows;
    for (int r = 0; r < h; ++r) {
        int bits = 0;
        for (int b = 0; b < 8; ++b) bits = bits * 2 + (at(x + b, y + r) == stroke);
        rows.push_back(bits);
    }
    return rows;
}

// The glyph of code c at height h, as printed in colour 63 at the top-left cell.
std::vector<int> glyph_bits(unsigned char c, int h)
{
    plat::set_char_height(h);
    plat::print_at(0, h - 1, std::string(1, static_cast<char>(c)));
    return cell_bits(0, 0, h, 63);
}

}  // namespace

class TextTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        plat::set_colour(9);
        plat::fill_box(0, 0, 639, 479);  // a ground that no text colour uses
        plat::set_colour(63);
        plat::set_text_background(0);
    }
};

TEST_F(TextTest, PixelTextHasItsBottomRowAtY)
{
    plat::set_char_height(8);
    plat::set_colour(63);
    plat::set_text_background(2);
    plat::print_at(63, 241, "FOUT: test");
    EXPECT_TRUE(cells_painted_whole(63, 234, 142, 241, 63, 2));
    EXPECT_TRUE(all(62, 230, 62, 245, 9)) << "left of the first cell";
    EXPECT_TRUE(all(143, 230, 143, 245, 9)) << "right of the last cell";
    EXPECT_TRUE(all(63, 233, 142, 233, 9)) << "above the cells";
    EXPECT_TRUE(all(63, 242, 142, 242, 9)) << "below the cells";
    EXPECT_EQ(plat::cursor_col(), 1) << "the grid cursor does not move";

    // Other heights and an odd x: the cells are h rows ending at y.
    for (const int h : {14, 16}) {
        plat::set_char_height(h);
        plat::print_at(301, 100, "Ab");
        EXPECT_TRUE(cells_painted_whole(301, 101 - h, 316, 100, 63, 2)) << h;
        EXPECT_TRUE(all(301, 100 - h, 316, 100 - h, 9)) << h;
    }
}

TEST_F(TextTest, PixelTextClipsAtTheEdgeAndNeverWraps)
{
    plat::set_char_height(8);
    plat::set_colour(63);
    plat::set_text_background(1);
    plat::print_at(630, 7, "xyz");
    EXPECT_TRUE(cells_painted_whole(630, 0, 639, 7, 63, 1));
    EXPECT_TRUE(all(0, 8, 639, 15, 9)) << "nothing continues on the next row";
    plat::print_at(-4, 479, "W");
    EXPECT_TRUE(all(4, 472, 10, 479, 9));
}

TEST_F(TextTest, GridTextFillsWholeCellsFromTheTop)
{
    struct Case {
        int height, col, row;
        int x, y;  // the first cell's top-left pixel
    };
    const Case cases[] = {{8, 2, 2, 8, 8}, {16, 45, 10, 352, 144}, {14, 1, 3, 0, 28}, {8, 80, 60, 632, 472}};
    for (const auto& c : cases) {
        plat::set_colour(9);
        plat::fill_box(0, 0, 639, 479);
        plat::set_char_height(c.height);
        plat::set_colour(63);
        plat::set_text_background(0);
        plat::locate(c.col, c.row);
        plat::print("0");
        EXPECT_TRUE(cells_painted_whole(c.x, c.y, c.x + 7, c.y + c.height - 1, 63, 0)) << c.height << " " << c.col;
        EXPECT_EQ(count(9), 640 * 480 - 8 * c.height) << "only that cell changed";
        EXPECT_EQ(plat::cursor_col(), c.col + 1);
    }
    // The clock at (2, 2) in the 8-pixel font: "09:05:07 " covers x 8-79, y 8-15.
    plat::set_char_height(8);
    plat::set_colour(9);
    plat::fill_box(0, 0, 639, 479);
    plat::set_colour(63);
    plat::locate(2, 2);
    plat::print("09:05:07 ");
    EXPECT_TRUE(cells_painted_whole(8, 8, 79, 15, 63, 0));
    EXPECT_EQ(count(9), 640 * 480 - 72 * 8);
}

TEST_F(TextTest, PrintContinuesInTheColoursThenCurrent)
{
    plat::set_char_height(8);
    plat::locate(1, 1);
    plat::set_colour(4);
    plat::print("ab");
    plat::set_colour(63);
    plat::print("cd");
    EXPECT_TRUE(cells_painted_whole(0, 0, 15, 7, 4, 0));
    EXPECT_TRUE(cells_painted_whole(16, 0, 31, 7, 63, 0));
}

TEST_F(TextTest, LineEndMovesDownWithoutDrawingOrScrolling)
{
    plat::set_char_height(16);
    plat::locate(10, 30);
    plat::print("a\nb");
    EXPECT_EQ(plat::cursor_row(), 31);
    EXPECT_EQ(plat::cursor_col(), 2);
    EXPECT_EQ(count(9), 640 * 480 - 8 * 16) << "row 31 lies below the screen: clipped, nothing scrolled";
    plat::locate(5, 3);
    plat::print("\n");
    EXPECT_EQ(plat::cursor_row(), 4);
    EXPECT_EQ(plat::cursor_col(), 1);
    EXPECT_EQ(count(9), 640 * 480 - 8 * 16);
}

TEST_F(TextTest, TextPastColumnEightyWrapsToTheNextRow)
{
    plat::set_char_height(8);
    plat::set_colour(63);
    plat::locate(79, 1);
    plat::print("abc");
    EXPECT_TRUE(cells_painted_whole(624, 0, 639, 7, 63, 0));
    EXPECT_TRUE(cells_painted_whole(0, 8, 7, 15, 63, 0));
    EXPECT_EQ(plat::cursor_col(), 2);
    EXPECT_EQ(plat::cursor_row(), 2);
    // Exactly to column 80: the following line end moves one row only.
    plat::locate(71, 5);
    plat::print("0123456789");
    EXPECT_EQ(plat::cursor_col(), 81);
    plat::print("\nx");
    EXPECT_EQ(plat::cursor_row(), 6);
    EXPECT_EQ(plat::cursor_col(), 2);
}

TEST_F(TextTest, BellCharacterSoundsAndDrawsNothing)
{
    plat::locate(3, 3);
    const double before = plat::clock_ms();
    plat::print("\x07");
    plat::print_at(100, 100, "\x07");
    EXPECT_EQ(count(9), 640 * 480);
    EXPECT_EQ(plat::cursor_col(), 3);
    EXPECT_EQ(trace_lines(), (std::vector<std::string>{"bell", "bell"}));
    EXPECT_NEAR(plat::clock_ms() - before, 4 * plat::tick_ms, 1e-6) << "each bell blocks for two ticks";
}

TEST_F(TextTest, GlyphsOfTheCodePage)
{
    // Every code has a glyph of its own where the fonts have one; 0 and 32 are blank cells.
    plat::set_colour(63);
    plat::set_text_background(0);
    for (const int h : {8, 14, 16}) {
        plat::set_char_height(h);
        auto glyph = [h](unsigned char c) { return glyph_bits(c, h); };
        const std::vector<int> blank(static_cast<std::size_t>(h), 0);
        EXPECT_EQ(glyph(0), blank) << h;
        EXPECT_EQ(glyph(32), blank) << h;
        const auto e = glyph('e'), e_acute = glyph(130), f = glyph('f'), florin = glyph(159);
        EXPECT_NE(e_acute, e) << h;
        EXPECT_NE(e_acute, blank) << h;
        EXPECT_NE(florin, f) << h;
        EXPECT_NE(florin, blank) << h;
        const auto up = glyph(24), down = glyph(25);
        EXPECT_NE(up, blank) << h;
        EXPECT_NE(up, down) << h;
        // The solid triangles are their own glyphs, not arrows and not the '?' of a missing glyph.
        for (const unsigned char triangle : {16, 17, 30, 31}) {
            EXPECT_NE(glyph(triangle), blank) << h << " " << int(triangle);
            EXPECT_NE(glyph(triangle), glyph('?')) << h << " " << int(triangle);
        }
        EXPECT_NE(glyph(30), up) << h;
        EXPECT_NE(glyph(31), down) << h;
    }
}

TEST_F(TextTest, DoubleLinesJoinAndDifferFromSingleOnes)
{
    plat::set_colour(63);
    plat::set_text_background(0);
    for (const int h : {8, 14, 16}) {
        plat::set_char_height(h);
        auto glyph = [h](unsigned char c) { return glyph_bits(c, h); };
        const auto single = glyph(0xC4), dbl = glyph(0xCD), vertical = glyph(0xBA), corner = glyph(0xC9);
        EXPECT_EQ(std::count(single.begin(), single.end(), 0xFF), 1) << h;
        EXPECT_EQ(std::count(dbl.begin(), dbl.end(), 0xFF), 2) << h;
        EXPECT_EQ(std::count(dbl.begin(), dbl.end(), 0x00), h - 2) << h;
        EXPECT_EQ(std::count(vertical.begin(), vertical.end(), vertical[0]), h) << "a double vertical runs the whole cell";
        EXPECT_NE(corner, glyph(0xDA)) << h;
        // A frame of double lines is closed: the corner's lines continue the horizontal and vertical ones.
        EXPECT_EQ(corner[static_cast<std::size_t>(h - 1)], vertical[0]) << h;
        const int top_row = static_cast<int>(std::find(dbl.begin(), dbl.end(), 0xFF) - dbl.begin());
        EXPECT_EQ(corner[static_cast<std::size_t>(top_row)] & 0x01, 1) << h;
        EXPECT_EQ(glyph(0xDB), std::vector<int>(static_cast<std::size_t>(h), 0xFF)) << h;
    }
}

// Text printed again where it already shows is not painted again; whatever drew over it in between must not
// leave the second print showing the drawing. Each case prints the same text twice with a drawing between; the
// screen must equal the one of the same steps with all that the text drawing knows forgotten before the second.
TEST_F(TextTest, TextPrintedAgainOverAnyDrawingShowsWhole)
{
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const plat::Block block{3, 2, std::vector<std::uint8_t>(6, 5)};
    const Case cases[] = {
        {"fill", [] { plat::fill_box(20, 20, 30, 26); }},
        {"level line", [] { plat::line(0, 21, 100, 21); }},
        {"upright line", [] { plat::line(13, 0, 13, 40); }},
        {"slanted line", [] { plat::line(0, 16, 40, 30); }},
        {"point", [] { plat::point(9, 17); }},
        {"block", [&] { plat::put_block(18, 30, block); }},
        {"flood fill", [] { plat::flood_fill(0, 16); }},
        {"view port fill", [] { plat::set_viewport(30, 18, 60, 20, 4, -1), plat::reset_viewport(); }},
        {"view port frame", [] { plat::set_viewport(12, 17, 100, 200, -1, 6), plat::reset_viewport(); }},
        {"cell of another height", [] { plat::set_char_height(8), plat::print_at(8, 23, "\xDB"); }},
        {"cell off the grid", [] { plat::set_char_height(16), plat::print_at(3, 30, "\xDB"); }},
        {"cell in another colour", [] { plat::set_colour(2), plat::locate(2, 2), plat::print("i"); }},
        {"mode set again", [] { plat::set_mode(plat::Mode::vga640x480); }},
    };
    const auto print_text = [] {
        plat::set_char_height(16);
        plat::set_colour(63);
        plat::set_text_background(0);
        plat::locate(1, 2);
        plat::print("iiiiii");
    };
    const auto ground = [] {
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_colour(1);
        plat::fill_box(0, 0, 639, 479);
        plat::set_colour(12);
    };
    for (const auto& c : cases) {
        ground();
        print_text();
        plat::set_colour(12);
        c.draw();
        plat::detail::forget_all_cells();
        print_text();
        const std::vector<std::uint8_t> expected = plat::framebuffer();
        ground();
        print_text();
        plat::set_colour(12);
        c.draw();
        print_text();
        EXPECT_TRUE(plat::framebuffer() == expected) << c.what;
    }
}

TEST_F(TextTest, TextPrintedAgainInTheSameColoursChangesNothing)
{
    // Before a whole screen of the same rows, after only one changed cell: the rest is passed over, yet a
    // changed character, colour or background in the middle of a row still shows.
    for (int row = 1; row <= 30; ++row) {
        plat::locate(1, row);
        plat::print(std::string(80, 'x'));
    }
    const std::vector<std::uint8_t> before = plat::framebuffer();
    plat::locate(1, 5);
    plat::print(std::string(80, 'x'));
    EXPECT_TRUE(plat::framebuffer() == before);
    plat::locate(1, 5);
    plat::print(std::string(40, 'x') + "y" + std::string(39, 'x'));
    EXPECT_EQ(cell_bits(320, 64, 16, 63), glyph_bits('y', 16));
    plat::set_text_background(3);
    plat::locate(1, 5);
    plat::print(std::string(80, 'x'));
    EXPECT_TRUE(cells_painted_whole(0, 64, 639, 79, 63, 3));
}
