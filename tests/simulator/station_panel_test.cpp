/** @file station_panel_test.cpp Station A's whole panel as painted at start-up, checked by pixel and against a
 *  reviewed screenshot. */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "screen/glyphs.h"
#include "screen/palette.h"
#include "screen/panel.h"
#include "run_program.h"
#include "sim_test_env.h"
#include "model/state.h"
#include "model/station.h"
#include "model/station_tables.h"

using namespace simtest;
using sim::g;

namespace {

const std::string golden = std::string(STELVORA_SOURCE_DIR) + "/tests/simulator/fixtures/station_a_panel.png";

/** The start-up of the panel: station sizes, palette, glyphs, the station tables, then the painting. */
class StationPanelTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g.route_indication_mode = 1;
        g.star_counter = 1;
        simtest::load_station();
        sim::draw_panel();
    }
    static int px(int x, int y) { return plat::pixel(x, y); }
};

TEST_F(StationPanelTest, PlatformsFilledInsideTheirOutlines)
{
    struct Case {
        int x, y, colour;
    };
    const Case cases[] = {
        {363, 161, 1}, {420, 168, 1}, {400, 182, 1}, {420, 175, 0}, {361, 161, 0},
        {363, 77, 1},  {380, 35, 1},  {410, 55, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(StationPanelTest, EveryEndInPositionZeroAndEveryTrackAtRest)
{
    for (int s = 1; s <= g.switch_count; ++s) EXPECT_EQ(g.switch_position[s], 0) << s;
    for (int t = 1; t <= g.track_count; ++t) EXPECT_EQ(g.track_colour[t], g.colour_rest) << t;
}

TEST_F(StationPanelTest, MatchesTheReviewedScreenshot)
{
    // The screen as painted, in true colours, against the screenshot kept as the reference. On a difference the
    // new picture is left beside the build for review.
    const std::filesystem::path actual = std::filesystem::path(STELVORA_BIN_DIR) / "station_a_panel.actual.png";
    ASSERT_TRUE(plat::write_png(actual.string()));
    testsupport::Image want, got;
    ASSERT_TRUE(testsupport::load_png(golden, want)) << golden;
    ASSERT_TRUE(testsupport::load_png(actual, got));
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    // Colours are compared at the palette's 6 bits a channel, whichever way they were widened to 8 bits.
    auto six_bits = [](std::array<std::uint8_t, 3> c) { return std::array<int, 3>{c[0] >> 2, c[1] >> 2, c[2] >> 2}; };
    int differing = 0;
    std::string first;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (six_bits(got.at(x, y)) != six_bits(want.at(x, y)) && differing++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(differing, 0) << "first at " << first << "; the new picture is " << actual;
    if (differing == 0) std::filesystem::remove(actual);
}

}  // namespace
