/** @file panel_fixture.h A fresh simulator state with station-A table sizes, its palette and glyphs, on a black screen,
 *  and pixel helpers for the drawing tests. */
#pragma once

#include <string>
#include <vector>

#include "screen/glyphs.h"
#include "screen/palette.h"
#include "screen/panel.h"
#include "platform.h"
#include "sim_test_env.h"
#include "model/state.h"

namespace simtest {

class PanelTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        sim::g.track_count = 48;
        sim::g.signal_count = 65;
        sim::g.switch_count = 82;
        sim::g.section_group_count = 7;
        plat::set_char_height(8);  // the panel's text height
        sim::dim_arrays();
        sim::init_palette();
        sim::make_glyphs();
        sim::g.route_indication_mode = 1;
        sim::g.star_counter = 1;
        plat::set_colour(0);
        plat::fill_box(0, 0, 639, 479);
    }

    static int px(int x, int y) { return plat::pixel(x, y); }

    /** The colours of the 3 x 5 cell whose top-left pixel is (x, y), row by row. */
    static std::vector<int> cell(int x, int y)
    {
        std::vector<int> out;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) out.push_back(px(x + col, y + row));
        return out;
    }
    /** The colours of one glyph as its block holds them. */
    static std::vector<int> glyph(const plat::Block& block) { return {block.pixels.begin(), block.pixels.end()}; }
    static std::vector<int> number_glyph(char c) { return glyph(sim::g.number_glyphs[sim::glyph_code(c)]); }
    static std::vector<int> label_glyph(char c) { return glyph(sim::g.label_glyphs[sim::glyph_code(c)]); }
    static std::vector<int> blank_cell() { return std::vector<int>(15, 0); }

    /** How many pixels of the box (x1, y1)-(x2, y2) have colour c. */
    static int count_colour(int x1, int y1, int x2, int y2, int c)
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += px(x, y) == c;
        return n;
    }
};

}  // namespace simtest
