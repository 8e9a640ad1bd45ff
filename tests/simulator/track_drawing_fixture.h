/** @file track_drawing_fixture.h TrackDrawingTest: the panel state with track 13 and its number window "30" placed. */
#pragma once

#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "model/state.h"
#include "screen/track_drawing.h"

namespace simtest {

using sim::g;

inline constexpr int wx = 186, wy = 44;  // the number window of track 13, "30"

class TrackDrawingTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g.track_window_x[13] = wx;
        g.track_window_y[13] = wy;
        g.track_left_end[13] = 150;
        g.track_right_end[13] = 260;
        g.track_name[13] = "30";
        g.track_colour[13] = g.colour_rest;
    }
    /** The six glyph cells of the window. */
    static std::vector<std::vector<int>> window_cells()
    {
        std::vector<std::vector<int>> cells;
        for (int c = 0; c < 6; ++c) cells.push_back(cell(wx + 4 * c, wy));
        return cells;
    }
};

}  // namespace simtest
