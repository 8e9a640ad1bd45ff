/** @file panel_drawing_fixture.h PanelDrawingTest: the panel state with every element off the screen except those a
 *  case places. */
#pragma once

#include <gtest/gtest.h>

#include "screen/panel.h"
#include "panel_fixture.h"
#include "model/state.h"

namespace simtest {

using sim::g;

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

}  // namespace simtest
