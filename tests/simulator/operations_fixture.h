/** @file operations_fixture.h A station-A sized state for the tests of the day's operation: plan lines, tracks
 *  with names, the lower window's buttons, and helpers to read back text cells. */
#pragma once

#include <string>

#include "panel_fixture.h"
#include "platform.h"
#include "model/state.h"

namespace simtest {

class OperationsTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        prepare();
    }

    /** Starts a case afresh within one test: a new state, prepared as SetUp prepares it. */
    void fresh_state()
    {
        sim::reset_state();
        sim::g.track_count = 48;
        sim::g.signal_count = 65;
        sim::g.switch_count = 82;
        sim::dim_arrays();
        sim::init_palette();
        sim::make_glyphs();
        prepare();
    }

    /** The state every case starts from; subclasses add their own after calling this. */
    virtual void prepare()
    {
        sim::g.button_count = 20;
        for (sim::RealTable* t : {&sim::g.button_x, &sim::g.button_y, &sim::g.button_down, &sim::g.button_page,
                                  &sim::g.button_tab})
            t->dim(20);
        sim::g.button_label.dim(20);
        for (int k = 1; k <= 20; ++k) {
            sim::g.button_x[k] = 497;
            sim::g.button_y[k] = 265 + 20 * ((k - 1) % 6);
            sim::g.button_label[k] = "KNOP " + std::to_string(k);
        }
        for (int t = 1; t <= 48; ++t) {
            sim::g.track_name[t] = std::to_string(t);
            sim::g.track_window_x[t] = 10 * t;
            sim::g.track_window_y[t] = 100;
        }
        sim::g.step_time = 6000;
        sim::g.first_plan_row = 1;
        sim::g.sim_clock = 1000;
    }

    /** Shows the Procesplan tab with an empty timetable behind it: a portion asked for when plan line 40 runs
     *  empty reads nothing. */
    void show_plan_tab_on_empty_timetable()
    {
        write_file("leeg.txt", "");
        sim::g.timetable_file_name = "leeg.txt";
        sim::g.active_tab = 1;
        sim::g.shown_tab = 1;
    }

    /** Fills plan line k with a train from track `from` to track `to`. */
    static void plan(double k, double train, double action, double set_time, double from, double to)
    {
        sim::g.plan_train[k] = train;
        sim::g.plan_action[k] = action;
        sim::g.plan_set_time[k] = set_time;
        sim::g.plan_time[k] = set_time;
        sim::g.plan_from_track[k] = from;
        sim::g.plan_to_track[k] = to;
        sim::g.plan_destination[k] = to;
        sim::g.plan_speed[k] = 120;
        sim::g.plan_train_length[k] = 2;
    }

    /** The characters printed on text row `row` (8 x 8 cells) from column `col`, read back from the screen by
     *  comparing every cell with the font's rendering in the colours found there. */
    static std::string text_at(int col, int row, int length)
    {
        std::string out;
        for (int i = 0; i < length; ++i) out += char_at(col + i, row);
        return out;
    }

    /** The character in one cell: each printable character is drawn in a scratch cell and compared. */
    static char char_at(int col, int row)
    {
        const int x = 8 * (col - 1), y = 8 * (row - 1);
        const int bg = px(x + 7, y + 7);
        int fg = -1;
        for (int yy = 0; yy < 8 && fg < 0; ++yy)
            for (int xx = 0; xx < 8; ++xx)
                if (px(x + xx, y + yy) != bg) {
                    fg = px(x + xx, y + yy);
                    break;
                }
        const plat::Block cell = plat::get_block(x, y, x + 7, y + 7);
        if (fg < 0) return ' ';
        const int saved_colour = plat::colour(), saved_bg = plat::text_background();
        const plat::Block scratch = plat::get_block(0, 472, 7, 479);
        char found = '?';
        for (int c = 33; c < 127 && found == '?'; ++c) {
            plat::set_colour(fg);
            plat::set_text_background(bg);
            plat::print_at(0, 479, std::string(1, static_cast<char>(c)));
            if (plat::get_block(0, 472, 7, 479).pixels == cell.pixels) found = static_cast<char>(c);
        }
        plat::put_block(0, 472, scratch);
        plat::set_colour(saved_colour);
        plat::set_text_background(saved_bg);
        return found;
    }

    /** The text colour and background of one cell of the text grid (foreground -1 for a blank cell). */
    static std::pair<int, int> cell_colours(int col, int row)
    {
        const int x = 8 * (col - 1), y = 8 * (row - 1);
        const int bg = px(x + 7, y + 7);
        for (int yy = 0; yy < 8; ++yy)
            for (int xx = 0; xx < 8; ++xx)
                if (px(x + xx, y + yy) != bg) return {px(x + xx, y + yy), bg};
        return {-1, bg};
    }
};

}  // namespace simtest
