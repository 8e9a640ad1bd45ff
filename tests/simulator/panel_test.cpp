/** @file panel_test.cpp The panel painted at start-up: frames, bands, texts, platforms, signal labels, resets. */
#include <gtest/gtest.h>

#include "screen/panel.h"
#include "panel_fixture.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class PanelDrawingTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Every element off the screen, except those a test places.
        for (int t = 1; t <= g.track_count; ++t) g.track_window_x[t] = -100;
        for (int i = 1; i <= g.signal_count; ++i) g.signal_x[i] = -100;
        for (int s = 1; s <= g.switch_count; ++s) g.switch_x[s] = g.switch_straight_end[s] = -100;
        for (int i = 1; i <= 7; ++i) g.section_group_x1[i] = g.section_group_x2[i] = -100;
    }
    /** True when some pixel of the text row from x1 to x2 whose cells end at y has colour c. */
    static bool text_in(int x1, int x2, int y, int c) { return count_colour(x1, y - 7, x2, y, c) > 0; }
};

TEST_F(PanelDrawingTest, FramesBandsAndTexts)
{
    sim::draw_panel();
    struct Case {
        const char* what;
        int x, y, colour;
    };
    const Case cases[] = {
        {"outer frame", 0, 0, 7},          {"outer frame", 639, 479, 7},   {"outer frame", 639, 100, 7},
        {"route band top", 320, 215, 7},   {"route band bottom", 320, 230, 7}, {"status band bottom", 320, 245, 7},
        {"diagram", 320, 100, 0},          {"diagram", 638, 214, 0},       {"route band", 100, 222, 1},
        {"prompt box", 600, 222, 1},       {"status label part", 30, 243, 1}, {"message box", 600, 243, 1},
        {"tab bar", 600, 250, 1},          {"lower window", 320, 478, 1},  {"lower window", 1, 300, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.what << " " << c.x << "," << c.y;
    EXPECT_TRUE(text_in(5, 60, 241, 7));    // "Status:"
    EXPECT_TRUE(text_in(5, 60, 226, 7));    // "Rijweg:"
    EXPECT_TRUE(text_in(63, 110, 241, 7));  // "Okay. "
    EXPECT_TRUE(text_in(10, 550, 257, 7));  // the tab titles
    EXPECT_EQ(count_colour(560, 250, 638, 257, 1), 79 * 8);  // "Simulatie" ends at x 10 + 68 * 8 - 1
    EXPECT_EQ(count_colour(5, 242, 60, 244, 1), 56 * 3);     // text cells end on their bottom row
}

TEST_F(PanelDrawingTest, PlatformsFilledInsideTheirOutlines)
{
    if (!station_a_build()) GTEST_SKIP() << "station A's platforms";
    sim::draw_panel();
    struct Case {
        int x, y, colour;
    };
    const Case cases[] = {
        {363, 161, 1}, {420, 168, 1}, {400, 182, 1}, {459, 170, 1},  // shape 1, its outline included
        {420, 175, 0}, {361, 161, 0}, {460, 170, 0}, {400, 185, 0},  // its notch and outside
        {363, 77, 1},  {440, 100, 1}, {400, 126, 1},                 // shape 2
        {420, 119, 0}, {361, 100, 0},
        {380, 35, 1},  {450, 56, 1},  {385, 56, 1},                  // shape 3
        {410, 55, 0},  {420, 57, 0},  {378, 40, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(PanelDrawingTest, SignalLabelsWithTheirOffsets)
{
    if (!station_a_build()) GTEST_SKIP() << "station A's label offsets";
    struct Case {
        int index, number, x, y, dir;
        int label_x, label_y;  // where the first digit's cell starts
    };
    const Case cases[] = {
        {64, 202, 300, 100, -1, 291, 106},  // leftward: 9 pixels left, 6 up, then 12 down
        {2, 10, 200, 100, 1, 200, 94},      // 6 down, then 12 up
        {7, 50, 100, 180, 1, 97, 186},      // 3 left
        {3, 8, 550, 120, -1, 547, 114},     // no offset
    };
    for (const Case& c : cases) {
        g.signal_number[c.index] = c.number;
        g.signal_x[c.index] = c.x;
        g.signal_y[c.index] = c.y;
        g.signal_dir[c.index] = c.dir;
    }
    sim::draw_panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string digits = std::to_string(c.number);
        for (std::size_t i = 0; i < digits.size(); ++i)
            EXPECT_EQ(cell(c.label_x + 4 * static_cast<int>(i), c.label_y), label_glyph(digits[i])) << i;
        EXPECT_EQ(px(c.x, c.y), g.colour_rest);  // the signal itself, at rest
    }
}

TEST_F(PanelDrawingTest, ElementsResetAndDrawn)
{
    g.switch_position[5] = 1;
    g.switch_position[82] = 1;
    g.track_colour[13] = g.colour_route;
    g.track_window_x[13] = 520;
    g.track_window_y[13] = 190;
    g.track_name[13] = "30";
    g.section_group_x1[3] = 560;
    g.section_group_x2[3] = 600;
    g.section_group_y[3] = 20;
    sim::draw_panel();
    // Station A's panel starts with every switch end straight; station B's keeps the positions it had.
    if (station_a_build()) {
        for (int s = 1; s <= g.switch_count; ++s) EXPECT_EQ(g.switch_position[s], 0) << s;
    }
    for (int t = 1; t <= g.track_count; ++t) EXPECT_EQ(g.track_colour[t], g.colour_rest) << t;
    EXPECT_EQ(px(518, 188), g.colour_rest);  // the window frame
    EXPECT_EQ(cell(528, 190), label_glyph('3'));
    EXPECT_EQ(count_colour(560, 20, 600, 20, g.colour_rest), 41);
}

}  // namespace
