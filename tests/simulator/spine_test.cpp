/** @file spine_test.cpp Start-time rule, palette blinking, the panel font and the message and prompt lines. */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screen/glyphs.h"
#include "screen/message_line.h"
#include "screen/palette.h"
#include "program/program.h"
#include "sim_test_env.h"
#include "model/state.h"
#include "model/text_util.h"
#include "model/station.h"

namespace {

using sim::g;

TEST(StartTime, ValidUpToTheLatestStartTimeOfTheBuild)
{
    // Taking the limit from the station lets the test run in either build. One more than the
    // limit, 2231 or 2301, is still a real clock time, so only the limit can refuse it.
    const std::string latest(sim::station().latest_start_text);  // 2230 for station A, 2300 for station B
    const std::string past_latest = std::to_string(std::stoi(latest) + 1);
    const struct {
        std::string text;
        // "0000" passes while "0" fails although both have the value 0, so midnight is recognised
        // by its text and not by its number. "1260" lies below the limit and fails on its minutes.
        bool valid;
    } cases[] = {{"0000", true}, {latest, true}, {past_latest, false}, {"1260", false}, {"830", true},
                 {"", false},    {"0", false},   {"0001", true},       {"1259", true},  {"2359", false},
                 // the leading number must be a whole number of at least 1: a sign or a decimal point refuses it,
                 // while letters after the digits only end the number
                 {"-130", false}, {"-0.5", false}, {"1.30", false}, {"12ab", true}};
    for (const auto& c : cases) EXPECT_EQ(sim::start_time_valid(c.text), c.valid) << '"' << c.text << '"';
}

TEST(NumberTexts, AsTheScreensAndFilesWriteThem)
{
    // Fractions are written without a zero before the point, and a 15-digit whole number keeps all
    // its digits instead of going to exponent form.
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0, "0"},         {3, "3"},         {-2.5, "-2.5"},     {0.5, ".5"},          {-0.25, "-.25"},
                   {900001, "900001"}, {1234.5, "1234.5"}, {1e300, "1E+300"}, {123456789012345, "123456789012345"}};
    for (const auto& n : numbers) EXPECT_EQ(sim::number_text(n.value), n.text) << n.value;

    // val skips leading blanks, reads as far as the text still forms a number and ignores the
    // rest; text without a leading number gives 0, not an error.
    const struct {
        const char* text;
        double value;
    } literals[] = {{"465 ", 465}, {"  12ab", 12}, {"-7", -7}, {"+3.5x", 3.5}, {"abc", 0}, {"", 0}, {"1 remark", 1}};
    for (const auto& l : literals) EXPECT_EQ(sim::val(l.text), l.value) << '"' << l.text << '"';

    // A file item is a number when it starts as one after its blanks and its value fits a real; one too small
    // for a real is 0. Where it is no number, the leading number of the text is 0, except that the leading number
    // also steps over tabs, which in a file item belong to the item.
    const struct {
        // The optional keeps "no number" apart from a real 0: "1e-400" is the number 0, whereas
        // "elf" is no number, though val returns 0 for both.
        const char* text;
        std::optional<double> number;
        double leading;
    } items[] = {{" 12", 12, 12},           {"\t12", std::nullopt, 12}, {"-.5", -0.5, -0.5},
                 {"12ab", 12, 12},          {"1e308", 1e308, 1e308},    {"1e-400", 0, 0},
                 {"2.5E+2x", 250, 250},     {"elf", std::nullopt, 0},   {"", std::nullopt, 0},
                 {"-", std::nullopt, 0},    {".", std::nullopt, 0},     {"1e400", std::nullopt, 0},
                 {"-1e400", std::nullopt, 0}, {"2E+999x", std::nullopt, 0}};
    for (const auto& i : items) {
        SCOPED_TRACE(i.text);
        EXPECT_EQ(sim::number_item(i.text), i.number);
        EXPECT_EQ(sim::val(i.text), i.leading);
    }

    // The second argument is the total width, so 905 gains one zero and 1234 gains two.
    EXPECT_EQ(sim::zero_padded(905, 4), "0905");
    EXPECT_EQ(sim::zero_padded(1234, 6), "001234");
}

// The counts are set after the base set-up has reset the state and before dim_arrays, the same
// order load_station uses. Glyphs are not made here; the test that draws them calls make_glyphs
// itself.
class SpineScreen : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g.switch_count = 3;
        g.track_count = 2;
        g.signal_count = 2;
        sim::dim_arrays();
        sim::init_palette();
    }
};

// Blinking changes the colour values behind a palette entry and never the pixels, so the point
// drawn in colour 62 must still read 62 after both phases.
TEST_F(SpineScreen, BlinkingReprogramsThePaletteOnly)
{
    plat::set_colour(62);
    plat::point(10, 10);
    g.blink_time = 0;
    sim::blink_colours();  // the clock is well past 0: the on colours at once
    const plat::Rgb6 on = plat::palette(62);
    EXPECT_EQ(on.red, 0);
    EXPECT_EQ(on.green, 63);
    EXPECT_EQ(on.blue, 0);
    // blink_time now holds the moment of the next change. The loop below waits until the clock is
    // strictly past it, so the second call must switch to the off colours.
    const double due = g.blink_time;
    EXPECT_GT(due, 0);
    while (plat::clock_ms() <= due) plat::wait_ticks(1);
    sim::blink_colours();
    EXPECT_EQ(plat::palette(62).red, 20) << "the off colour is the panel grey";
    EXPECT_EQ(plat::palette(5).red, 0);
    EXPECT_EQ(plat::pixel(10, 10), 62);

    // The palette is in its off phase here, so green 63 can only come from the scheme change
    // itself.
    g.alt_colours = 1;
    sim::set_colour_scheme();
    EXPECT_EQ(plat::palette(62).green, 63) << "a scheme change shows the on colours";
    EXPECT_EQ(plat::palette(1).red, 35);
    EXPECT_EQ(plat::palette(3).green, 63);
}

TEST_F(SpineScreen, GlyphsReplaceTheirWholeCell)
{
    sim::make_glyphs();
    plat::set_colour(5);
    // Filling with colour 5 first tells pixels a glyph cleared to 0 from pixels it never touched.
    plat::fill_box(100, 100, 120, 110);
    sim::draw_glyph_text("3Eg", 100, 100, true);
    // "3": XX. / ..X / .X. / ..X / XX. in the label colour on black.
    const char* three[5] = {"XX.", "..X", ".X.", "..X", "XX."};
    const char* e[5] = {"XXX", "X..", "XX.", "X..", "XXX"};
    const char* zero[5] = {".X.", "X.X", "X.X", "X.X", ".X."};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            // Glyphs are 3 pixels wide and advance by 4, which puts the three letters at x 100,
            // 104 and 108.
            EXPECT_EQ(plat::pixel(100 + col, 100 + row), three[row][col] == 'X' ? 4 : 0);
            EXPECT_EQ(plat::pixel(104 + col, 100 + row), e[row][col] == 'X' ? 4 : 0);
            EXPECT_EQ(plat::pixel(108 + col, 100 + row), zero[row][col] == 'X' ? 4 : 0) << "other letters show 0";
        }
    EXPECT_EQ(plat::pixel(103, 102), 5) << "one blank column between glyphs is left alone";
    // This "1" lands on the earlier "3", whose top row lit x 100 and left 102 dark. The reverse is
    // expected now, which proves that the old glyph is cleared. The false argument selects colour
    // 7 instead of 4.
    sim::draw_glyph_text("1", 100, 100, false);
    EXPECT_EQ(plat::pixel(102, 100), 7);
    EXPECT_EQ(plat::pixel(100, 100), 0);
    EXPECT_EQ(sim::glyph_code('r'), 23);
    EXPECT_EQ(sim::glyph_code(' '), 0);
}

// Showing a message consumes it: kind and text are cleared, so the next call draws the idle line.
// The switch markers outlive a message of kind 2 and go only with that idle call.
TEST_F(SpineScreen, MessageKindsSetColoursSoundsAndTimes)
{
    g.message_text = "FOUT: test";
    g.message_kind = 2;
    g.switch_marker[2] = 1;
    // Read before the call, so the timeout set inside it can be no earlier than this plus 6000.
    const double before = plat::clock_ms();
    sim::show_message_line();
    EXPECT_EQ(plat::pixel(62, 231), 2);
    EXPECT_EQ(plat::pixel(638, 244), 2);
    EXPECT_EQ(plat::pixel(639, 238), 0) << "nothing right of the box";
    // The ten characters of the text take 80 pixels from x 63. Counting strokes inside and outside
    // y 234 to 241 catches text that is shifted up or down.
    int strokes_in_cells = 0, strokes_outside = 0;
    for (int y = 228; y <= 246; ++y)
        for (int x = 63; x < 63 + 80; ++x)
            if (plat::pixel(x, y) == 7) ++(y >= 234 && y <= 241 ? strokes_in_cells : strokes_outside);
    EXPECT_GT(strokes_in_cells, 20) << "the text cells span y 234 to 241";
    EXPECT_EQ(strokes_outside, 0);
    EXPECT_GE(g.message_timeout, before + 6000);
    EXPECT_EQ(g.message_kind, 0);
    EXPECT_TRUE(g.message_text.empty());
    EXPECT_EQ(g.switch_marker[2], 1) << "a refusal keeps its switch markers";

    sim::show_message_line();  // idle
    EXPECT_EQ(plat::pixel(62, 231), 1);
    EXPECT_EQ(g.switch_marker[2], 0);

    g.error_text = "Rijweg kan niet.";
    g.error_kind = 3;
    sim::compose_error_message();
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Procesplan is AANGEPAST: Rijweg kan niet.");
    // Only the kind is set again, so compose_error_message must leave error_text in place for the
    // second text to come out right.
    g.error_kind = 2;
    sim::compose_error_message();
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "LET OP: Rijweg kan niet.") << "a later notice replaces the waiting message";
}

TEST_F(SpineScreen, ALongMessageIsCutAtTheBoxEdge)
{
    plat::set_colour(7);
    // The frame puts colour 7 in column 639, just right of the message box. Ninety characters of 8
    // pixels need 720, more than the whole screen width, so the text has to be cut.
    plat::box(0, 0, 639, 479);
    g.message_text = std::string(90, 'W');
    g.message_kind = 1;
    sim::show_message_line();
    EXPECT_EQ(plat::pixel(639, 238), 7);
}

// Showing a prompt resets prompt_kind to 0, so the kind must be set again before each call. Kind 3
// also takes route_command_mode from 2 to 0.
TEST_F(SpineScreen, ProhibitionPromptsEndTheRouteModeAndShowInRed)
{
    g.route_command_mode = 2;
    g.prompt_kind = 3;
    sim::show_prompt_line();
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(plat::pixel(159, 216), 2);
    EXPECT_EQ(g.prompt_kind, 0);
    g.prompt_kind = 1;
    g.prompt_text = "Rijweg van spoor 12";
    sim::show_prompt_line();
    EXPECT_EQ(plat::pixel(159, 216), 1);
    EXPECT_TRUE(g.prompt_text.empty());
}

}  // namespace
