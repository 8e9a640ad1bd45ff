/** @file panel_test.cpp The panel painted at start-up: frames, bands, texts, platforms, signal labels, resets. */
#include <gtest/gtest.h>

#include "panel_drawing_fixture.h"
#include "screen/panel.h"
#include "panel_fixture.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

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
