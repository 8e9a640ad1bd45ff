/** @file signal_drawing_test.cpp Signal shapes and colours, the train-number advance, and section groups. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/log.h"
#include "panel_fixture.h"
#include "screen/signal_drawing.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class SignalDrawingTest : public PanelTest {
protected:
    // Sets the geometry only. dir is 1 or -1 for the side the signal is drawn toward, and mast is
    // 0 for short or 1 for long.
    static void place(int s, int x, int y, int dir, int mast)
    {
        g.signal_x[s] = x;
        g.signal_y[s] = y;
        g.signal_dir[s] = dir;
        g.signal_mast[s] = mast;
    }
};

// The signal at (100, 50) from x 96 on, drawn toward the right: T toward marker, A mast and head, F from marker.
const std::vector<std::string> short_mast = {
    "T...A..AAA..F..",
    "TT..A.AAAAA.FF.",
    "TTT.AAAAAAA.FFF",
    "TT..A.AAAAA.FF.",
    "T...A..AAA..F..",
};
// A long mast moves the head and the from marker two pixels further out.
const std::vector<std::string> long_mast = {
    "T...A....AAA..F..",
    "TT..A...AAAAA.FF.",
    "TTT.AAAAAAAAA.FFF",
    "TT..A...AAAAA.FF.",
    "T...A....AAA..F..",
};

TEST_F(SignalDrawingTest, ShapesInBothDirectionsAndMastLengths)
{
    struct Case {
        int dir, mast;
        const std::vector<std::string>* picture;
    };
    const Case cases[] = {{1, 0, &short_mast}, {-1, 0, &short_mast}, {1, 1, &long_mast}, {-1, 1, &long_mast}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " mast " << c.mast);
        plat::set_colour(0);
        plat::fill_box(0, 0, 639, 479);
        place(1, 100, 50, c.dir, c.mast);
        g.signal_prohibit_toward[1] = 1;  // red
        g.signal_clear_reset_time[1] = 5000;
        g.signal_cleared[1] = 1;          // blinking green
        g.signal_not_stop[1] = 1;         // yellow
        sim::draw_signal(1);
        const auto& rows = *c.picture;
        for (int row = 0; row < 5; ++row) {
            // Two columns beyond each end of the picture are expected as background, so a shape
            // that comes out too wide fails here.
            for (int i = -2; i < static_cast<int>(rows[row].size()) + 2; ++i) {
                const char ch = i >= 0 && i < static_cast<int>(rows[row].size()) ? rows[row][i] : '.';
                const int expected = ch == 'T' ? 2 : ch == 'A' ? 57 : ch == 'F' ? 62 : 0;
                // Column 4 is the mast, at x 100 itself. Column 0 therefore lies at 96 for dir 1
                // and at 104 for dir -1, which lets one picture serve both directions.
                const int x = 100 + c.dir * (i - 4);
                EXPECT_EQ(px(x, 50 + row), expected) << "x " << x << " y " << 50 + row;
            }
        }
        // The shape may touch rows 50 to 54 only. The 50 rows above it and the 425 rows from 55 to
        // 479 must stay background.
        EXPECT_EQ(count_colour(0, 0, 639, 49, 0), 640 * 50);
        EXPECT_EQ(count_colour(0, 55, 639, 479, 0), 640 * 425);
    }
}

TEST_F(SignalDrawingTest, ColoursByState)
{
    struct Case {
        const char* what;
        double prohibit_toward, hold, prohibit_from, clear_reset, cleared, not_stop, activated, occupied_entry;
        int toward, from, aspect;
    };
    // The three parts are coloured independently. Toward marker: a prohibition (2) beats a hold
    // (3). From marker: a prohibition (2) beats the pending reset of a cleared signal (62).
    // Aspect: off stop gives 57, or 56 into an occupied track; at stop a set route gives 2, or 5
    // into an occupied track; without a route it is 1. The row with activated 2 keeps the signal
    // off stop, because at stop that value would start the number advance.
    const Case cases[] = {
        {"rest: markers erased", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"route set, at stop", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2},
        {"route set into an occupied track", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 5},
        {"proceed", 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 57},
        {"proceed into an occupied track", 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 56},
        {"proceed while in use", 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 57},
        {"held: green toward marker", 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 1},
        {"prohibited toward wins over hold", 1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 1},
        {"revoked after clearing: blinking from marker", 0, 0, 0, 9000, 1, 0, 0, 0, 0, 62, 1},
        {"release time without clearing", 0, 0, 0, 9000, 0, 0, 0, 0, 0, 0, 1},
        {"prohibited from", 0, 0, 1, 9000, 1, 0, 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(1, 100, 50, 1, 0);
        // Paint the marker places first so that erasing shows.
        plat::set_colour(7);
        plat::fill_box(90, 45, 115, 60);
        // State is not rebuilt between rows, so every field of the row is written, zeros included;
        // otherwise a value from the row before would colour this one.
        g.signal_prohibit_toward[1] = c.prohibit_toward;
        g.signal_hold[1] = c.hold;
        g.signal_prohibit_from[1] = c.prohibit_from;
        g.signal_clear_reset_time[1] = c.clear_reset;
        g.signal_cleared[1] = c.cleared;
        g.signal_not_stop[1] = c.not_stop;
        g.signal_activated[1] = c.activated;
        g.signal_occupied_entry[1] = c.occupied_entry;
        sim::draw_signal(1);
        // The sample points follow the short-mast picture, with column 4 at x 100: columns 0 and 1
        // for the toward marker, 14 for the from marker, 4 and 8 for mast and head.
        EXPECT_EQ(px(96, 50), c.toward);
        EXPECT_EQ(px(97, 52), c.toward);
        EXPECT_EQ(px(110, 52), c.from);
        EXPECT_EQ(px(100, 50), c.aspect);
        EXPECT_EQ(px(104, 52), c.aspect);
    }
}

TEST_F(SignalDrawingTest, IndexZeroDrawsNothing)
{
    g.signal_activated[0] = 0;
    // An index of 0 or below stands for no signal, and the call must return without touching the
    // screen.
    sim::draw_signal(0);
    sim::draw_signal(-3);
    EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 640 * 480);
}

// Each test starts one draw call short of the advance from track 3 to track 8, with the log open
// so that the line it writes can be read back.
class NumberAdvanceTest : public SignalDrawingTest {
protected:
    void SetUp() override
    {
        SignalDrawingTest::SetUp();
        g.log_enabled = 1;
        g.log_file_name = "advance.log";
        sim::open_log();
        place(5, 300, 100, 1, 0);
        g.track_name[3] = "12";
        g.track_window_x[3] = 100;
        g.track_window_y[3] = 150;
        g.track_name[8] = "13";
        g.track_window_x[8] = 200;
        g.track_window_y[8] = 150;
        g.track_part_count[8] = 1;  // the train has reached the first element; the end track shows the number
        // Activated 2 together with a signal at stop is what starts the advance. A test that wants
        // none has to change one of the two.
        g.signal_activated[5] = 2;
        g.signal_route_start[5] = 3;
        g.signal_route_end[5] = 8;
        g.signal_cleared[5] = 1;
        g.signal_occupied_entry[5] = 1;
    }
};

TEST_F(NumberAdvanceTest, NumberMovesToTheEndTrackAndTheSignalRests)
{
    g.track_train_number[3] = 1234;
    g.track_train_length[3] = 3;
    g.track_train_speed[3] = 80;
    g.track_destination[3] = 7;
    g.track_plan_train[3] = 1234;
    // Drawing also carries out the advance: this call changes track and signal state and writes to
    // the log, besides painting.
    sim::draw_signal(5);
    // Number, length and speed are moved, which leaves 0 at the start track. The destination is
    // only copied, so both tracks hold 7 afterwards.
    EXPECT_EQ(g.track_train_number[8], 1234);
    EXPECT_EQ(g.track_train_length[8], 3);
    EXPECT_EQ(g.track_train_speed[8], 80);
    EXPECT_EQ(g.track_destination[8], 7);
    EXPECT_EQ(g.track_train_number[3], 0);
    EXPECT_EQ(g.track_train_length[3], 0);
    EXPECT_EQ(g.track_train_speed[3], 0);
    EXPECT_EQ(g.track_destination[3], 7);  // left as it was
    EXPECT_EQ(g.track_plan_train[3], 1234);
    for (double* field : {&g.signal_cleared[5], &g.signal_route_start[5], &g.signal_route_end[5],
                          &g.signal_activated[5], &g.signal_occupied_entry[5], &g.signal_not_stop[5]})
        EXPECT_EQ(*field, 0);
    EXPECT_EQ(px(300, 50 + 50), g.colour_rest);                     // the signal at rest
    EXPECT_EQ(cell(200 + 8, 150), number_glyph('1'));               // end track window: "  1234"
    EXPECT_EQ(cell(100 + 8, 150), label_glyph('1'));                // start track shows its name again
    EXPECT_NE(read_file("advance.log").find("TREIN  :"), std::string::npos);
    EXPECT_NE(read_file("advance.log").find("nummer 1234 ging van spoor 12 naar 13"), std::string::npos);
}

TEST_F(NumberAdvanceTest, PendingNewNumberAndMissingNumber)
{
    g.track_train_number[3] = 1234;
    // A negative departure time at the end track holds a new number. Here -5678 turns the arriving
    // train into 5678 and is then reset to 0, while the log still names the old number, 1234.
    g.track_departure_time[8] = -5678;
    sim::draw_signal(5);
    EXPECT_EQ(g.track_train_number[8], 5678);
    EXPECT_EQ(g.track_departure_time[8], 0);
    EXPECT_NE(read_file("advance.log").find("nummer 1234 ging van spoor 12 naar 13"), std::string::npos);

    // The first advance zeroed these fields, so a second one needs them set again. The start
    // track's number is now 0 and is moved all the same: it replaces 5678 and is logged as nummer
    // 0.
    g.signal_activated[5] = 2;
    g.signal_route_start[5] = 3;
    g.signal_route_end[5] = 8;
    sim::draw_signal(5);
    EXPECT_EQ(g.track_train_number[8], 0);
    EXPECT_NE(read_file("advance.log").find("nummer 0 ging van spoor 12 naar 13"), std::string::npos);
}

TEST_F(NumberAdvanceTest, NoAdvanceWhileTheSignalShowsProceed)
{
    g.track_train_number[3] = 1234;
    // The advance needs both conditions. Here the signal is in use but off stop, and below it is
    // at stop but only set; in neither state may the number move.
    g.signal_not_stop[5] = 1;
    sim::draw_signal(5);
    EXPECT_EQ(g.track_train_number[3], 1234);
    EXPECT_EQ(g.signal_activated[5], 2);
    g.signal_activated[5] = 1;
    g.signal_not_stop[5] = 0;
    sim::draw_signal(5);
    EXPECT_EQ(g.track_train_number[3], 1234);
    EXPECT_EQ(read_file("advance.log").find("TREIN  :"), std::string::npos);
}

TEST_F(SignalDrawingTest, SectionGroupColours)
{
    struct Case {
        const char* what;
        double occupied, locked, mode;
        int colour;
        double locked_after;
    };
    // Occupation wins over a lock. Mode 1 leaves a lock of exactly 101 in the rest colour 1 and
    // shows 1 and 201 in colour 3, while mode 0 shows 101 in colour 3 too. A lock of -1 is written
    // back as 0, so drawing can change the lock count as well.
    const Case cases[] = {
        {"rest", 0, 0, 1, 1, 0},
        {"occupied", 1, 101, 1, 57, 101},
        {"realistic, one route before clearing", 0, 101, 1, 1, 101},
        {"realistic, two routes", 0, 201, 1, 3, 201},
        {"realistic, cleared", 0, 1, 1, 3, 1},
        {"overview", 0, 101, 0, 3, 101},
        {"negative lock repaired", 0, -1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.section_group_x1[2] = 50;
        g.section_group_x2[2] = 70;
        g.section_group_y[2] = 20;
        g.section_group_occupied[2] = c.occupied;
        g.section_group_locked[2] = c.locked;
        g.route_indication_mode = c.mode;
        sim::draw_section_group(2);
        // Both ends belong to the line: 50 to 70 is 70 - 50 + 1 = 21 pixels, and 49 and 71 stay
        // background.
        EXPECT_EQ(count_colour(50, 20, 70, 20, c.colour), 21);
        EXPECT_EQ(px(49, 20), 0);
        EXPECT_EQ(px(71, 20), 0);
        EXPECT_EQ(g.section_group_locked[2], c.locked_after);
    }
}

}  // namespace
