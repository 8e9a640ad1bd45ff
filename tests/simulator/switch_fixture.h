/** @file switch_fixture.h SwitchTest: the panel state with helpers that place, lock and set switch ends. */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "panel_fixture.h"
#include "model/state.h"
#include "interlocking/switches.h"
#include "screen/switch_drawing.h"

namespace simtest {

using sim::g;

class SwitchTest : public PanelTest {
protected:
    /** A horizontal end at (x, y) with its common leg to `ce` and its straight leg to `se`. */
    static void place(int s, int x, int y, int dx, int dy, int ce, int se)
    {
        g.switch_x[s] = x;
        g.switch_y[s] = y;
        g.switch_dx[s] = dx;
        g.switch_dy[s] = dy;
        g.switch_common_end[s] = ce;
        g.switch_straight_end[s] = se;
    }
    /** Locked in overview indication: every set part is green, every part not set grey. */
    static void lock(int s)
    {
        g.route_indication_mode = 0;
        g.switch_locked[s] = 1;
    }
    static void set_position(int s, double position)
    {
        g.switch_position[s] = position;
        g.switch_reached_position[s] = position;
    }
    /** Lets the virtual clock run past `ms`. */
    static void wait_past(double ms)
    {
        while (plat::clock_ms() <= ms) plat::wait_ticks(1);
    }
};

}  // namespace simtest
