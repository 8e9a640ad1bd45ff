// Pixel contracts of the screen: boxes, lines, flood fill, blocks, the view port and the palette.
#include "platform_test_env.h"

using namespace plattest;

namespace {

// The bounding box and count of the pixels holding `colour`.
struct Extent {
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1, n = 0;
};
Extent extent(int colour)
{
    Extent e;
    for (int y = 0; y < plat::screen_height(); ++y) {
        for (int x = 0; x < plat::screen_width(); ++x) {
            if (at(x, y) != colour) continue;
            e.x1 = std::min(e.x1, x);
            e.y1 = std::min(e.y1, y);
            e.x2 = std::max(e.x2, x);
            e.y2 = std::max(e.y2, y);
            ++e.n;
        }
    }
    return e;
}

}  // namespace

using ScreenTest = PlatformTest;

TEST_F(ScreenTest, FilledBoxIncludesBothCornersInEitherOrder)
{
    // The switch marker (x+2, y+2)-(x, y+4) with reversed corners, and every other order of the same corners.
    const int x = 300, y = 100;
    const int corners[][4] = {{x + 2, y + 2, x, y + 4}, {x, y + 2, x + 2, y + 4}, {x, y + 4, x + 2, y + 2}, {x + 2, y + 4, x, y + 2}};
    for (const auto& c : corners) {
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_colour(56);
        plat::fill_box(c[0], c[1], c[2], c[3]);
        const Extent e = extent(56);
        EXPECT_EQ(e.n, 9);
        EXPECT_EQ(e.x1, x);
        EXPECT_EQ(e.y1, y + 2);
        EXPECT_EQ(e.x2, x + 2);
        EXPECT_EQ(e.y2, y + 4);
    }    // The outline too: the same 8 pixels whichever corner comes first, the middle one left alone.
    for (const auto& c : corners) {
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_colour(56);
        plat::box(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(count(56), 8);
        EXPECT_EQ(at(x + 1, y + 3), 0);
        EXPECT_EQ(at(x + 2, y + 4), 56);
    }
}

TEST_F(ScreenTest, ButtonFaceOutlineAndBevelMeetExactly)
{
    plat::set_colour(1);
    plat::fill_box(470, 440, 632, 455);
    plat::set_colour(0);
    plat::box(469, 439, 633, 456);
    plat::set_colour(63);
    plat::line(470, 455, 470, 440);
    plat::line(470, 440, 632, 440);
    plat::set_colour(59);
    plat::line(471, 455, 632, 455);
    plat::line(632, 455, 632, 441);
    EXPECT_EQ(at(470, 455), 63);
    EXPECT_EQ(at(632, 440), 63);
    EXPECT_EQ(at(471, 455), 59);
    EXPECT_EQ(at(632, 441), 59);
    EXPECT_EQ(at(500, 450), 1);
    for (const auto& [px, py] : {std::pair{469, 439}, {633, 439}, {469, 456}, {633, 456}, {550, 439}, {469, 447}}) {
        EXPECT_EQ(at(px, py), 0) << px << "," << py;
    }
    EXPECT_EQ(extent(1).n, 161 * 14);  // the face less its bevel rows and columns
}

TEST_F(ScreenTest, DrawingPastTheEdgeIsClipped)
{
    plat::set_colour(3);
    plat::fill_box(0, 0, 640, 480);
    EXPECT_EQ(count(3), 640 * 480);
    plat::set_colour(5);
    plat::fill_box(-10, -10, 4, 2);
    EXPECT_EQ(count(5), 5 * 3);
    plat::set_colour(6);
    plat::line(-100, 10, 700, 10);
    EXPECT_EQ(count(6), 640);
    plat::point(-1, 0);
    plat::point(640, 479);
    plat::point(0, 480);
    EXPECT_EQ(count(6), 640);
    EXPECT_EQ(plat::pixel(640, 0), -1);
    EXPECT_EQ(plat::pixel(0, -1), -1);
    plat::set_colour(7);
    plat::box(600, 470, 700, 500);
    EXPECT_EQ(count(7), 40 + 9);  // the top edge and the left edge, as far as they lie on the screen
}

TEST_F(ScreenTest, LinesAreTheSameInBothDirectionsAndIncludeBothEnds)
{
    const int lines[][4] = {{10, 259, 15, 248}, {0, 0, 639, 479}, {100, 100, 100, 50}, {5, 5, 60, 5},
                            {200, 200, 230, 170}, {7, 300, 20, 301}, {50, 50, 51, 90}, {300, 300, 300, 300}};
    for (const auto& l : lines) {
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_colour(9);
        plat::line(l[0], l[1], l[2], l[3]);
        const std::vector<std::uint8_t> forward = plat::framebuffer();
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_colour(9);
        plat::line(l[2], l[3], l[0], l[1]);
        EXPECT_EQ(plat::framebuffer(), forward) << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
        EXPECT_EQ(at(l[0], l[1]), 9);
        EXPECT_EQ(at(l[2], l[3]), 9);
        // One pixel per step along the longer axis: no gaps, no doubled pixels.
        EXPECT_EQ(count(9), std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1);
    }
    // A 45 degree line is exactly the diagonal.
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_colour(2);
    plat::line(200, 200, 230, 170);
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(at(200 + i, 200 - i), 2);
}

TEST_F(ScreenTest, FloodFillStaysInsideItsOutline)
{
    // A closed outline with a notch cut into its right side, and a diagonal-only gap at its top-left corner,
    // which a 4-connected fill does not pass.
    plat::set_colour(7);
    const int outline[][2] = {{100, 100}, {200, 100}, {200, 140}, {160, 140}, {160, 150}, {200, 150},
                              {200, 200}, {100, 200}, {100, 100}};
    for (int i = 0; i + 1 < 9; ++i) plat::line(outline[i][0], outline[i][1], outline[i + 1][0], outline[i + 1][1]);
    plat::set_colour(1);
    plat::flood_fill(150, 120);
    EXPECT_EQ(at(150, 120), 1);
    EXPECT_EQ(at(199, 199), 1);
    EXPECT_EQ(at(101, 101), 1);
    EXPECT_EQ(at(180, 145), 0) << "the notch stays empty";
    EXPECT_EQ(at(99, 150), 0) << "outside stays empty";
    EXPECT_EQ(at(201, 120), 0);
    EXPECT_EQ(at(100, 150), 7) << "the outline keeps its colour";
    EXPECT_EQ(count(1), 99 * 99 - 40 * 11);

    // A seed that already has the current colour, or lies outside, changes nothing.
    const auto before = plat::framebuffer();
    plat::flood_fill(150, 120);
    plat::flood_fill(-1, 5);
    plat::flood_fill(640, 5);
    EXPECT_EQ(plat::framebuffer(), before);

    // Diagonal neighbours are not connected.
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_colour(7);
    plat::fill_box(0, 0, 639, 479);
    plat::set_colour(0);
    plat::point(10, 10);
    plat::point(11, 11);
    plat::set_colour(4);
    plat::flood_fill(10, 10);
    EXPECT_EQ(at(10, 10), 4);
    EXPECT_EQ(at(11, 11), 0);
}

TEST_F(ScreenTest, FloodFillIsBoundedByTheViewPort)
{
    plat::set_viewport(100, 100, 149, 129, 0, -1);
    plat::set_colour(2);
    plat::flood_fill(10, 10);
    EXPECT_EQ(count(2), 50 * 30);
    EXPECT_EQ(extent(2).x1, 100);
    EXPECT_EQ(extent(2).y2, 129);
}

TEST_F(ScreenTest, BlockReplacesEveryPixelItCovers)
{
    // A 3 x 5 glyph cell: strokes in 7, the rest 0, drawn back over a cell full of 4.
    plat::set_colour(7);
    plat::line(10, 10, 10, 14);
    plat::point(12, 10);
    const plat::Block glyph = plat::get_block(12, 14, 10, 10);  // corners in either order
    ASSERT_EQ(glyph.width, 3);
    ASSERT_EQ(glyph.height, 5);
    plat::set_colour(4);
    plat::fill_box(100, 100, 110, 110);
    plat::put_block(101, 102, glyph);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(at(101 + x, 102 + y), at(10 + x, 10 + y)) << x << "," << y;
    }
    EXPECT_EQ(at(100, 102), 4);
    EXPECT_EQ(at(104, 102), 4);
    EXPECT_EQ(at(101, 107), 4);
    // Clipped at the screen edge without harm.
    plat::put_block(638, 477, glyph);
    EXPECT_EQ(at(638, 477), 7);
    EXPECT_EQ(at(639, 479), 0);
}

TEST_F(ScreenTest, ViewPortFillsFramesAndMovesTheOrigin)
{
    plat::set_colour(9);
    plat::fill_box(0, 0, 639, 479);
    plat::set_viewport(100, 50, 199, 99, 2, 4);
    EXPECT_EQ(at(100, 50), 2);
    EXPECT_EQ(at(199, 99), 2);
    for (const auto& [px, py] : {std::pair{99, 49}, {200, 100}, {150, 49}, {150, 100}, {99, 75}, {200, 75}}) {
        EXPECT_EQ(at(px, py), 4) << px << "," << py;
    }
    EXPECT_EQ(at(98, 48), 9);
    EXPECT_EQ(count(2), 100 * 50);

    plat::set_colour(5);
    plat::point(0, 0);
    EXPECT_EQ(at(100, 50), 5);
    EXPECT_EQ(plat::pixel(0, 0), 5);
    EXPECT_EQ(plat::pixel(100, 0), -1) << "outside the port";
    plat::point(100, 10);
    EXPECT_EQ(at(200, 60), 4) << "clipped to the port";
    plat::fill_box(-50, -50, 500, 500);
    EXPECT_EQ(count(5), 100 * 50);
    EXPECT_EQ(at(99, 49), 4);

    // Without a fill the pixels stay; reset gives back the whole screen without drawing.
    plat::set_viewport(300, 300, 309, 309, -1, -1);
    EXPECT_EQ(at(300, 300), 9);
    plat::reset_viewport();
    plat::point(0, 0);
    EXPECT_EQ(at(0, 0), 5);
    EXPECT_EQ(at(300, 300), 9);
    // A port that starts off the screen keeps its origin there and clips at the screen edge.
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_viewport(20, 20, -10, -10, 3, 4);  // corners in either order
    EXPECT_EQ(count(3), 21 * 21);
    EXPECT_EQ(count(4), 21 + 21 + 1);
    plat::set_colour(6);
    plat::point(10, 10);
    EXPECT_EQ(at(0, 0), 6);
    EXPECT_EQ(plat::pixel(9, 9), -1);
}

TEST_F(ScreenTest, PaletteChangesShowWithoutTouchingStoredPixels)
{
    struct Case {
        int entry;
        plat::Rgb6 rgb;
    };
    const Case defaults[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},   {6, {42, 21, 0}},  {7, {42, 42, 42}},
                             {8, {21, 21, 21}},  {14, {63, 63, 21}}, {15, {63, 63, 63}}, {56, {21, 21, 21}},
                             {59, {21, 63, 63}}, {62, {63, 63, 21}}, {63, {63, 63, 63}}, {20, {42, 21, 0}}};
    for (const auto& c : defaults) {
        const plat::Rgb6 p = plat::palette(c.entry);
        EXPECT_EQ(p.red, c.rgb.red) << c.entry;
        EXPECT_EQ(p.green, c.rgb.green) << c.entry;
        EXPECT_EQ(p.blue, c.rgb.blue) << c.entry;
    }
    plat::set_colour(62);
    plat::point(5, 5);
    plat::set_palette(62, 0, 63, 0);
    EXPECT_EQ(at(5, 5), 62);
    EXPECT_EQ(plat::palette(62).green, 63);
    plat::set_palette(62, 20, 20, 84);
    EXPECT_EQ(plat::palette(62).blue, 84 & 63);
    plat::set_palette(64, 1, 1, 1);  // no such entry: ignored
    EXPECT_EQ(at(5, 5), 62);

    // A mode switch clears the pixels and gives back the defaults and the drawing state.
    plat::set_colour(3);
    plat::set_text_background(4);
    plat::locate(5, 6);
    plat::set_mode(plat::Mode::ega640x350);
    EXPECT_EQ(plat::screen_height(), 350);
    EXPECT_EQ(count(0), 640 * 350);
    EXPECT_EQ(plat::palette(62).red, 63);
    EXPECT_EQ(plat::colour(), 7);
    EXPECT_EQ(plat::text_background(), 0);
    EXPECT_EQ(plat::cursor_col(), 1);
    EXPECT_EQ(plat::cursor_row(), 1);
    plat::set_mode(plat::Mode::text80x25);
    EXPECT_EQ(plat::screen_width(), 640);
    EXPECT_EQ(plat::screen_height(), 400);
    EXPECT_EQ(plat::char_height(), 16);
}
