/** @file drawing_test.cpp Pen-move strings, the vector font, the schematic's elements, the view port against the text grid, the help panel. */
#include <set>
#include <utility>

#include "replay_fixture.h"

using namespace replay_test;

namespace {

using Pixels = std::set<std::pair<int, int>>;

/** The pixels of colour `colour` inside a screen rectangle. */
Pixels pixels_of(int colour, int x1, int y1, int x2, int y2) {
    // Both corners belong to the rectangle, so a row from x 4 to x 104 counts 101 pixels. Rows are
    // 640 pixels apart, and nothing checks the coordinates, so the caller must keep them inside
    // the framebuffer.
    Pixels found;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (plat::framebuffer()[static_cast<std::size_t>(y) * 640 + x] == colour) found.insert({x, y});
    return found;
}

/** The screen rectangle that holds every pixel that differs between two framebuffers; empty when none. */
struct Box {
    // The sides start inverted so that the first differing pixel sets all four: a first difference
    // at (5, 3) gives {5, 3, 5, 3}. Without any difference x2 stays below x1.
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
};
// `before` must be a copy taken ahead of the drawing under test. A pixel repainted in the colour
// it already had does not count as changed.
Box changed(const std::vector<std::uint8_t>& before) {
    Box b;
    const auto& now = plat::framebuffer();
    for (int y = 0; y < plat::screen_height(); ++y)
        for (int x = 0; x < plat::screen_width(); ++x)
            if (now[static_cast<std::size_t>(y) * 640 + x] != before[static_cast<std::size_t>(y) * 640 + x])
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    return b;
}

/** Whole screen, no view port, all black. */
void blank_screen() {
    // The view port goes first, because while it is in force it moves and clips what is drawn and
    // the fill would miss part of the screen.
    plat::reset_viewport();
    lograp::replay.view_port_set = false;
    lograp::fill_rect(0, 0, 639, 479, 0);
}

}  // namespace

TEST_F(ReplayTest, AShapeSetsItsStartPointInTheColourInForceBeforeItsOwnColourCommand) {
    blank_screen();
    plat::set_colour(7);
    // The start point is set in colour 7 before c4 is read. Then "b r3" moves blankly to (13, 10),
    // and u0, a line of length 0, sets that one pixel in colour 4.
    lograp::draw_shape(10, 10, "c4 b r3 u0");
    EXPECT_EQ(screen_pixel(10, 10), 7);
    EXPECT_EQ(screen_pixel(11, 10), 0);
    EXPECT_EQ(screen_pixel(12, 10), 0);
    EXPECT_EQ(screen_pixel(13, 10), 4);
    EXPECT_EQ(plat::colour(), 4) << "a colour command stays in force after the string";

    // Colour 4 is still in force. The pen goes right to (22, 20), down to (22, 22), blankly to
    // (24, 20) and diagonally to (26, 22), which makes eight pixels with the start point.
    lograp::draw_shape(20, 20, "r2 d2 bm+2,-2 m+2,+2");
    EXPECT_EQ(pixels_of(4, 15, 15, 40, 40), (Pixels{{20, 20}, {21, 20}, {22, 20}, {22, 21}, {22, 22}, {24, 20}, {25, 21}, {26, 22}}))
        << "lines include both ends; a blank move draws nothing";
    lograp::draw_pen_moves("M40,30");
    EXPECT_EQ(screen_pixel(40, 30), 4) << "an m without a sign goes to the point itself";
    // The line runs from (26, 22), where the last shape left the pen, to (40, 30). It is wider
    // than high, so it has one pixel in each column; the rectangle starts at column 27 and leaves
    // the old end point out, hence 14.
    EXPECT_EQ(pixels_of(4, 27, 22, 40, 30).size(), 14u);
}

TEST_F(ReplayTest, TextFillsItsBackgroundBoxDrawsEachGlyphFromItsOffsetAndLeavesColourEight) {
    blank_screen();
    // Cells are 6 pixels wide, so "L" has the cell at x 10 and "i" the one at x 16. The glyphs
    // start at their own offsets of 4 and 1 in those cells.
    lograp::replay_draw_text("Li", 10, 20, 6, 8);
    EXPECT_EQ(pixels_of(6, 0, 0, 60, 40),
              (Pixels{// "L" from (14, 20): l4 u6
                      {10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {10, 14}, {10, 15}, {10, 16}, {10, 17}, {10, 18}, {10, 19},
                      // "i" from (17, 20): r2 l u4 l, then a dot by a blank move and a count of 0
                      {17, 20}, {18, 20}, {19, 20}, {18, 19}, {18, 18}, {18, 17}, {18, 16}, {17, 16}, {18, 14}}));
    // Glyph and background pixels together must make up the whole box and nothing beside it: 20
    // pixels in colour 6 and 57 in colour 8 are 77.
    EXPECT_EQ(pixels_of(8, 0, 0, 60, 40).size() + pixels_of(6, 0, 0, 60, 40).size(), 11u * 7u)
        << "the box (10, 14)-(20, 20) is filled";
    EXPECT_EQ(screen_pixel(21, 20), 0);
    EXPECT_EQ(plat::colour(), 8);

    blank_screen();
    // Three cells start at x 10, 16 and 22. Only the "~" in the third leaves pixels, which proves
    // that the two before it still moved the pen on.
    lograp::replay_draw_text(" \x82~", 10, 20, 6, 8);
    EXPECT_EQ(pixels_of(6, 10, 14, 15, 20).size() + pixels_of(6, 16, 14, 21, 20).size(), 0u)
        << "the blank and codes outside the table only take their cell";
    EXPECT_FALSE(pixels_of(6, 22, 14, 27, 20).empty());

    blank_screen();
    // The right edge lies at x + 6 * length - 2: 20 for two characters, but 8 for none. That is
    // left of the start, so the fill must accept corners in reverse order.
    lograp::replay_draw_text("", 10, 20, 6, 8);
    EXPECT_EQ(pixels_of(8, 0, 0, 60, 40).size(), 3u * 7u) << "an empty text fills (8, 14)-(10, 20)";
    EXPECT_EQ(screen_pixel(8, 14), 8);
}

TEST_F(ReplayTest, TopRowTextStandsInScreenCoordinatesWhileTheStatusMessageIsInTheViewPort) {
    std::vector<std::uint8_t> before = plat::framebuffer();
    // A text cell on this row is 8 pixels wide and 16 high, and row and column count from 1, so
    // the X may touch only x 0 to 7 and y 0 to 15.
    lograp::print_at_cell(1, 1, "X");
    Box b = changed(before);
    EXPECT_GE(b.x1, 0);
    EXPECT_LE(b.x2, 7);
    EXPECT_LE(b.y2, 15) << "row 1 is neither clipped nor moved by the view port";

    // A fresh copy is needed here, or the X printed above would count as part of the status
    // message.
    before = plat::framebuffer();
    lograp::replay_show_status("Even geduld...");
    b = changed(before);
    EXPECT_GE(b.x1, 282);  // 14 characters centred on x 320 of the view port, which starts at x 4
    EXPECT_LE(b.x2, 366);
    EXPECT_GE(b.y1, 22);
    EXPECT_LE(b.y2, 30);
    EXPECT_FALSE(pixels_of(4, 282, 22, 366, 30).empty());
    // The message is the only thing in colour 4 inside the view port, so clearing it must leave
    // none of that colour there.
    lograp::replay_clear_status();
    EXPECT_TRUE(pixels_of(4, 0, 20, 639, 350).empty());
}

TEST_F(ReplayTest, ElementsAreDrawnInTheColoursOfTheirStates) {
    // With both shifts at 0 a record's point maps to the screen by the view port's corner alone,
    // so the expected positions below are the record's coordinates plus vx and vy.
    lograp::replay.view_shift_x = 0;
    lograp::replay.view_offset_y = 0;
    file("4", window_record("T1", 20, 50, "", "L", "##??##") + window_record("T2", 100, 50, "", "R", "      ") +
                  window_record("T3", 180, 50, "", " ", "12    "));
    file("2", signal_record("S0", 300, 50, 0, "S") + signal_record("S1", 320, 50, 1, "G") + signal_record("S9", 340, 50, 9, "G") + signal_record("SX", 360, 50, 1, "X"));
    file("3", switch_record("W1", 400, 50, "r8", "f8", "L"));
    file("5", element_record("BRUG", 500, 50, "BRUG", "G"));
    file("1", section_record("A", 10, 100, "r20", "Q"));
    // The element files must be written before they are opened, since the drawing calls below
    // address their records by number through the open files.
    open_files();
    const int vx = 4, vy = 20;  // the view port's corner on the screen
    for (long k = 1; k <= 3; ++k) lograp::replay_draw_window(k);
    // The box of a window at (x, y) spans x + 2 to x + 38 and y - 9 to y - 1. For T1 at (20, 50)
    // that is 22 to 58 by 41 to 49, or 37 by 9 pixels.
    EXPECT_EQ(pixels_of(0, vx + 22, vy + 41, vx + 58, vy + 49).size(), 37u * 9u) << "undetermined: a black box";
    EXPECT_EQ(screen_pixel(vx + 17, vy + 45), 0) << "the left arrow's point";
    EXPECT_EQ(pixels_of(8, vx + 102, vy + 41, vx + 138, vy + 49).size(), 37u * 9u) << "empty: a dark grey box, no digits";
    EXPECT_EQ(screen_pixel(vx + 143, vy + 45), 0) << "the right arrow's point";
    EXPECT_TRUE(pixels_of(6, vx + 182, vy + 41, vx + 205, vy + 49).empty()) << "the number stands right-aligned";
    // "12" is followed by four blanks in its field. They are dropped before aligning, so the two
    // digits fill the last 13 columns of the box.
    EXPECT_FALSE(pixels_of(6, vx + 206, vy + 41, vx + 218, vy + 49).empty());

    for (long k = 1; k <= 4; ++k) lograp::replay_draw_signal(k, 0);
    // Without a head the lamp is the 3 by 3 square whose lower left corner is the signal's point.
    // With a head, as for S1 below, it sits 7 pixels to the right and 1 higher.
    EXPECT_EQ(pixels_of(2, vx + 300, vy + 48, vx + 302, vy + 50).size(), 9u) << "type 0: only the lamp, at the point";
    EXPECT_EQ(pixels_of(3, vx + 340, vy + 48, vx + 342, vy + 50).size(), 9u) << "type 9 likewise";
    EXPECT_EQ(pixels_of(8, vx + 367, vy + 47, vx + 369, vy + 49).size(), 9u) << "an unknown state lights no lamp";
    EXPECT_EQ(pixels_of(3, vx + 327, vy + 47, vx + 329, vy + 49).size(), 9u) << "type 1: the lamp in the head";
    EXPECT_FALSE(pixels_of(0, vx + 321, vy + 45, vx + 331, vy + 50).empty()) << "type 1: the symbol";

    lograp::replay_draw_switch(1);
    // r8 from (400, 50) gives nine pixels on row 50. f8 would run diagonally to (408, 58), so rows
    // 51 to 58 must stay free of the colour.
    EXPECT_EQ(pixels_of(7, vx + 400, vy + 50, vx + 408, vy + 50).size(), 9u) << "L shows leg_a";
    EXPECT_TRUE(pixels_of(7, vx + 401, vy + 51, vx + 408, vy + 58).empty()) << "and not leg_b";
    lograp::replay.switch_highlight = 1;
    lograp::redraw_all_switches();
    // Each leg has nine pixels and they share the start point, so 9 + 9 - 1 = 17.
    EXPECT_EQ(pixels_of(12, vx + 400, vy + 50, vx + 408, vy + 58).size(), 17u) << "highlighted: both legs";

    lograp::replay_draw_element(1);
    // The box grows by 6 pixels for each of the four characters of "BRUG". With w = 29 it is 30
    // columns wide and 13 rows high, and each of its 390 pixels must be black or red.
    const int w = 6 * 4 + 5;
    EXPECT_EQ(pixels_of(2, vx + 497, vy + 41, vx + 497 + w, vy + 53).size() +
                  pixels_of(0, vx + 497, vy + 41, vx + 497 + w, vy + 53).size(),
              static_cast<std::size_t>((w + 1) * 13))
        << "given: a black box outlined in red with red text";
    EXPECT_EQ(screen_pixel(vx + 497, vy + 53), 2);

    // Colour 14 is set first so that the section's line can be told apart: state "Q" selects no
    // colour, and r20 then draws 21 pixels in 14.
    plat::set_colour(14);
    lograp::replay_draw_section(1);
    EXPECT_EQ(pixels_of(14, vx + 10, vy + 100, vx + 30, vy + 100).size(), 21u) << "an unknown state keeps the colour in force";
}

TEST_F(ReplayTest, HidingTheHelpPanelBlanksTheBandAndRedrawsTheSchematic) {
    // With no shift a point (x, y) of these two files lands on the screen at (x + 4, y + 680), so
    // y -500 is row 180.
    file("6", "0,-500,r100\n");
    file("7", "Reradoruv,,10,-600,1\n");
    open_files();
    lograp::replay.view_shift_x = 0;
    lograp::replay_show_help(1);
    EXPECT_FALSE(pixels_of(7, 0, 352, 639, 479).empty());
    EXPECT_EQ(pixels_of(5, 4, 180, 104, 180).size(), 101u) << "the track line, grey";
    lograp::replay_show_help(0);
    // The panel takes rows 352 to 479, which is 128 full rows. The frame's lower edge on row 351
    // lies directly above and must survive the blanking.
    EXPECT_EQ(pixels_of(0, 0, 352, 639, 479).size(), 640u * 128u);
    EXPECT_EQ(pixels_of(5, 3, 351, 639, 351).size(), 637u) << "the view port's frame stays";
    EXPECT_EQ(pixels_of(10, 0, 20, 639, 350).size() > 0, true) << "the station box is drawn again";
}

TEST_F(ReplayTest, TheErrorScreenEndsWithTheErrorNumberAndTheWriteProtectErrorEndsAfterItsOwnLine) {
    struct Case {
        int number;
        const char* shown;
        bool maintainer_lines;
        const char* keys;  ///< "" leaves the script used up while the screen waits for its key
        int status;
    } cases[] = {{61, "Wellicht mag u van uw baas een extra harde schijf aanschaffen,", true, "key Space\n", 61},
                 {70, "Deze diskette is Write-protected. Druk toets voor einde...", false, "key Space\n", 70},
                 {20, "ONBEKENDE FOUT", true, "key Space\n", 20},
                 // a used-up script ends as the key would have
                 {53, "FILE NOT FOUND", true, "", 53},
                 {70, "Deze diskette is Write-protected. Druk toets voor einde...", false, "", 70},
                 // numbers outside the replay's own statuses would read as another end of the program
                 {4, "OUT OF DATA", true, "key Space\n", 1},
                 {77, "ONBEKENDE FOUT", true, "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (*c.keys ? " ended by a key" : " with the script used up"));
        // Each case needs a script of its own, because the previous case has used its script up.
        plat::script::Script script;
        plat::script::Error error;
        ASSERT_TRUE(plat::script::parse(std::string("start 12:00:00 20.01.1995\nwait 10\n") + c.keys, script, error));
        plat::script::start(script);
        ::testing::internal::CaptureStderr();
        // No case expects -1, so a handler that returned instead of ending the program would fail
        // the status check.
        int code = -1;
        try {
            lograp::replay_on_error({c.number, "", {}});
        } catch (const ProgramEnd& end) {
            code = end.code;
        }
        const std::string text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.status);
        EXPECT_EQ(plat::mode(), plat::Mode::ega640x350);
        EXPECT_NE(text.find("Foutnummer =  " + std::to_string(c.number) + " \n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        // The line searched for has the word "een" in it. The text for error 70 says "Druk toets"
        // and so does not match by accident.
        EXPECT_EQ(text.find("Druk een toets voor einde...") != std::string::npos, c.maintainer_lines) << text;
    }
}

TEST_F(ReplayTest, IncompleteLinesOfTheDrawingAndLabelFilesAreSkippedAndABadPenStringIsAnError) {
    lograp::replay.view_shift_x = 0;
    // In turn: an empty line, one field, two fields, an x that is no number, the one good line,
    // and three empty fields.
    file("6", "\nabc\n1,2\nx,-500,r5\n10,-500,r50\n,,\n");
    file("7", "a,b,c\nt,,x,-600,0\nu,,10,-600,\nLabel,,100,-600,0\nBox,,200,-600,7\n");
    open_files();
    lograp::replay_redraw_layout();
    EXPECT_EQ(pixels_of(5, 14, 180, 64, 180).size(), 51u) << "the one complete track line";
    EXPECT_FALSE(pixels_of(7, 104, 74, 134, 80).empty()) << "the one complete label";
    EXPECT_TRUE(pixels_of(15, 0, 20, 639, 350).empty()) << "kind 7 draws nothing";

    // The file is replaced without opening anything again, which works because each redraw reads
    // the drawing and label files anew.
    file("6", "10,-500,r50 q\n");
    int number = 0;
    try {
        lograp::replay_redraw_layout();
    } catch (const lograp::ReplayError& e) {
        number = e.number;
    }
    EXPECT_EQ(number, 5) << "a pen string the replay cannot draw is an illegal function call";
}

TEST_F(ReplayTest, ANumberBeyondTheSixteenBitRangeInTheDrawingOrLabelFileIsAnOverflow) {
    open_files();
    // The accepted range is -32768 to 32767, both ends included. One step outside it, as with
    // -32769, is error 6, and so is a number too long for 32 bits; neither may wrap around into
    // the range.
    struct Case {
        const char* tracks;
        const char* labels;
        int number;
    } cases[] = {
        {"40000,-500,r5\n", "", 6},
        {"10,-32769,r5\n", "", 6},
        {"99999999999,-500,r5\n", "", 6},
        {"32767,-32768,r5\n", "", 0},
        {"", "A,,40000,-500,0\n", 6},
        {"", "A,,10,-500,70000\n", 6},
        {"", "A,,-32768,32767,0\n", 0},
        {"", "A,,x,-500,0\n", 0},  // not a number at all: the line is skipped
        {"1e400,-500,r5\n", "", 0},  // only digits make a number: one with an exponent skips its line as "x" does
        {"", "A,,10,-1e400,0\n", 0},
    };
    for (const Case& c : cases) {
        file("6", c.tracks);
        file("7", c.labels);
        // 0 stands for a redraw that threw nothing, which is also what the accepted and the
        // skipped lines expect.
        int number = 0;
        try {
            lograp::replay_redraw_layout();
        } catch (const lograp::ReplayError& e) {
            number = e.number;
        }
        EXPECT_EQ(number, c.number) << c.tracks << c.labels;
    }
}
