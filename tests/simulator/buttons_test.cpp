/** @file buttons_test.cpp Push-button geometry raised and pressed, the beep, and the three option switches. */
#include <gtest/gtest.h>

#include <string>

#include "screen/buttons.h"
#include "panel_fixture.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class ButtonTest : public PanelTest {
protected:
    // Only button 19 gets a place and a label, so the tests draw no other button.
    void SetUp() override
    {
        PanelTest::SetUp();
        g.button_count = 20;
        g.button_x.dim(20);
        g.button_y.dim(20);
        g.button_label.dim(20);
        g.button_down.dim(20);
        g.button_page.dim(20);
        g.button_tab.dim(20);
        g.button_x[19] = 470;
        g.button_y[19] = 440;
        g.button_label[19] = "SIMULATIESNELHEID";
    }
    /** The colours of the text cell whose top-left pixel is (x, y), as a picture of '#' for `stroke` and '.'. */
    static std::string cell_picture(int x, int y, int stroke, int background)
    {
        // The picture runs row by row and has no coordinates in it, so two cells with the same
        // glyph give equal strings wherever they stand. A pixel in any third colour becomes '?',
        // which shows that something else was drawn into the cell.
        std::string out;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const int c = px(x + col, y + row);
                out += c == stroke ? '#' : c == background ? '.' : '?';
            }
        return out;
    }
};

TEST_F(ButtonTest, GeometryRaisedAndPressed)
{
    // 17 characters: the face is 162 pixels wide, x 470 to 632, y 440 to 455; the outline spans 469 to 633.
    struct Case {
        double down;
        int top_left, bottom_right, label_x, label_y;
    };
    // The third case repeats the first, to show that a released button is drawn fully over its
    // pressed picture.
    const Case cases[] = {{0, 63, 59, 475, 445}, {1, 59, 63, 476, 446}, {0, 63, 59, 475, 445}};
    std::string released_label;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        g.button_down[19] = c.down;
        sim::draw_button(19);
        // Both ends count: 469 to 633 is 165 columns, and 439 to 456 is 18 rows.
        EXPECT_EQ(count_colour(469, 439, 633, 439, 0), 165);  // outline top
        EXPECT_EQ(count_colour(469, 456, 633, 456, 0), 165);  // outline bottom
        EXPECT_EQ(count_colour(469, 439, 469, 456, 0), 18);
        EXPECT_EQ(count_colour(633, 439, 633, 456, 0), 18);
        // The four edges share out the corners. The top edge has both of its corners, the left
        // edge the one at the bottom left, and the bottom edge the one at the bottom right. That
        // is why the counts are 163, 15, 162 and 14; another drawing order would change the corner
        // pixels.
        EXPECT_EQ(count_colour(470, 440, 632, 440, c.top_left), 163);
        EXPECT_EQ(count_colour(470, 441, 470, 455, c.top_left), 15);
        EXPECT_EQ(count_colour(471, 455, 632, 455, c.bottom_right), 162);
        EXPECT_EQ(count_colour(632, 441, 632, 454, c.bottom_right), 14);
        // The label " SIMULATIESNELHEID " in white on grey: the blank first, the "S" next.
        EXPECT_EQ(cell_picture(c.label_x, c.label_y, 7, 1), std::string(64, '.'));
        // The label starts with a blank cell, so the first letter stands 8 pixels further on.
        const std::string s_cell = cell_picture(c.label_x + 8, c.label_y, 7, 1);
        EXPECT_NE(s_cell.find('#'), std::string::npos);
        EXPECT_EQ(s_cell.find('?'), std::string::npos);
        if (released_label.empty()) released_label = s_cell;
        EXPECT_EQ(s_cell, released_label);  // the same glyph, moved one pixel right and down when pressed
    }
    // Rows 0 to 438 end just above the outline, which begins at row 439.
    EXPECT_EQ(count_colour(0, 0, 639, 438, 0), 640 * 439);  // nothing outside the outline
    EXPECT_EQ(px(634, 447), 0);
}

// A label turns yellow (57) only when its button's page equals the shown page and that page is not
// 0. Page 0 on both sides therefore stays white (7).
TEST_F(ButtonTest, LabelsOfTheShownPlanPageAreYellow)
{
    struct Case {
        double plan_page, button_page;
        int label;
    };
    const Case cases[] = {{0, 0, 7}, {1, 1, 57}, {1, 0, 7}, {0, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plan_page << "/" << c.button_page);
        g.plan_button_page = c.plan_page;
        g.button_page[19] = c.button_page;
        sim::draw_button(19);
        // This is the cell of the first letter of a raised button: 475 plus 8 for the blank gives
        // x 483.
        EXPECT_GT(count_colour(483, 445, 490, 452, c.label), 0);
        EXPECT_EQ(count_colour(483, 445, 490, 452, c.label == 7 ? 57 : 7), 0);
    }
}

TEST_F(ButtonTest, BeepWaitsOneTickPerTone)
{
    const double start = plat::clock_ms();
    sim::beep();
    sim::beep();
    // The wait is measured on the platform's clock, with 2 ms of room for both beeps together.
    EXPECT_NEAR(plat::clock_ms() - start, 2 * plat::tick_ms, 2);
}

// Either value is enough for a refusal: an activated signal, even with 2 instead of 1, or one that
// is not at stop. A refused switch leaves both mode and text as they were and shows only the
// message.
TEST_F(ButtonTest, RouteIndicationRefusedWhileAnySignalIsActive)
{
    struct Case {
        int signal;
        double activated, not_stop;
    };
    const Case cases[] = {{1, 1, 0}, {65, 0, 1}, {30, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        g.route_indication_mode = 1;
        g.route_indication_text = "volgens de werkelijkheid.   ";
        g.signal_activated[c.signal] = c.activated;
        g.signal_not_stop[c.signal] = c.not_stop;
        sim::toggle_route_indication();
        EXPECT_EQ(g.route_indication_mode, 1);
        EXPECT_EQ(g.route_indication_text, "volgens de werkelijkheid.   ");
        EXPECT_EQ(g.message_kind, 2);
        EXPECT_EQ(g.message_text, "Er zijn nog seinen geactiveerd of uit de stand 'stop'!");
        // The signal is put back so that the next case is refused for its own signal alone, and so
        // that the switches after the loop are accepted.
        g.signal_activated[c.signal] = 0;
        g.signal_not_stop[c.signal] = 0;
        g.message_kind = 0;
    }
    sim::toggle_route_indication();
    EXPECT_EQ(g.route_indication_mode, 0);
    // Both texts are 28 characters long, the shorter one filled with blanks; the two speed texts
    // are matched in the same way at 23.
    EXPECT_EQ(g.route_indication_text, "op de overzichtelijke wijze.");
    sim::toggle_route_indication();
    EXPECT_EQ(g.route_indication_mode, 1);
    EXPECT_EQ(g.route_indication_text, "volgens de werkelijkheid.   ");
    // The loop left the message kind at 0, so this shows that an accepted switch gives no message.
    EXPECT_EQ(g.message_kind, 0);
}

TEST_F(ButtonTest, ApproachAndSpeedSwitchesGoBackAndForth)
{
    sim::toggle_signal_approach();
    EXPECT_EQ(g.approach_release, 1);
    EXPECT_EQ(g.approach_text, "De seinen worden automatisch aangereden!");
    sim::toggle_signal_approach();
    EXPECT_EQ(g.approach_release, 0);
    EXPECT_EQ(g.approach_text, "De seinen komen zo snel mogelijk veilig.");

    // The step is set by hand so that the halving to 3000 and the return to 6000 can be followed
    // exactly.
    g.step_time = 6000;
    sim::toggle_simulation_speed();
    EXPECT_EQ(g.double_speed, 1);
    EXPECT_EQ(g.step_time, 3000);
    EXPECT_EQ(g.time_mode_text, "De tijd is 2 x zo snel.");
    sim::toggle_simulation_speed();
    EXPECT_EQ(g.double_speed, 0);
    EXPECT_EQ(g.step_time, 6000);
    EXPECT_EQ(g.time_mode_text, "De tijd is normaal.    ");
}

}  // namespace
