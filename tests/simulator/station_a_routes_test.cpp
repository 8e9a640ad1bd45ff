/** @file station_a_routes_test.cpp The interlocking on station A's own tables: one-way rows, element strings in
 *  travel order, flank conflicts, composite legs, and P-signals. */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/glyphs.h"
#include "model/log.h"
#include "screen/palette.h"
#include "platform.h"
#include "interlocking/prohibitions.h"
#include "interlocking/route_request.h"
#include "interlocking/route_setting.h"
#include "sim_test_env.h"
#include "model/state.h"
#include "model/station.h"
#include "model/station_tables.h"

namespace {

using sim::g;

// Each test starts from a fresh state with station tables loaded and a log open, calls a request
// function directly, and reads the outcome from the shared state `g`: the error text, the signal
// arrays or the log. The arrays are indexed by table numbers, which differ from the names in the
// messages: track 12 to 5 is reported as 52's neighbourhood only through the tables.
class StationARoutesTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g.route_indication_mode = 1;
        simtest::load_station();
        g.log_enabled = 1;
        g.log_file_name = "test.log";
        sim::open_log();
    }
    void TearDown() override
    {
        sim::close_log();
        SimTest::TearDown();
    }
    /** The log's request lines ("gevraagd van ..."), in order. */
    static std::vector<std::string> requests()
    {
        std::vector<std::string> out;
        const std::string log = read_file("test.log");
        // Searching on from `at + 1` skips the match just taken, so the loop ends. Each entry is
        // cut at the carriage return, or at the end of the log if there is none.
        for (std::size_t at = log.find("gevraagd van "); at != std::string::npos; at = log.find("gevraagd van ", at + 1))
            out.push_back(log.substr(at, log.find('\r', at) - at));
        return out;
    }
};

TEST_F(StationARoutesTest, RouteFromTC1To52StoresItsElementsInTravelOrder)
{
    sim::request_route(12, 5);
    ASSERT_EQ(g.error_kind, 0) << g.error_text;
    EXPECT_EQ(g.track_signal_low[12], 19);
    EXPECT_EQ(g.signal_activated[19], 1);
    EXPECT_EQ(g.signal_route_string[19], "191181171160110131");
}

TEST_F(StationARoutesTest, OneWayRowRefusesOneDirectionOnly)
{
    sim::request_route(13, 25);
    EXPECT_EQ(g.error_text, "Rijweg van spoor 30 naar spoor 18" + plat::cp437(" kan maar in één richting."));
    // The first refusal is wiped, so that the check below can only see what the opposite direction
    // reports.
    g.error_kind = 0;
    g.error_text.clear();
    sim::request_route(25, 13);
    // Only the one-way refusal is ruled out here; another error text would still pass.
    EXPECT_EQ(g.error_text.find("richting"), std::string::npos) << g.error_text;
}

TEST_F(StationARoutesTest, FlankConflictIsReportedBeforeThePath)
{
    sim::request_route(12, 5);
    // The refusal below comes from this first route, so the test stops if it was not set.
    ASSERT_EQ(g.error_kind, 0);
    sim::request_route(5, 14);
    EXPECT_EQ(g.error_text, "Rijweg van 52 naar 29 kan niet. Conflict bij eiswissel 39b");
    EXPECT_EQ(g.switch_marker[18], 1);
}

TEST_F(StationARoutesTest, CompositeRouteRequestsItsLegs)
{
    sim::set_composite_route(7, 34);
    const std::vector<std::string> expected{"gevraagd van C naar 28", "gevraagd van 28 naar 6A",
                                            "gevraagd van 6A naar 6B"};
    // Comparing whole vectors also fails on an extra, missing or swapped leg.
    EXPECT_EQ(requests(), expected);
}

TEST_F(StationARoutesTest, PSignalCannotBeProhibited)
{
    g.prohibition_mode = 2;
    g.clicked_signal = 33;
    sim::toggle_signal_prohibition();
    EXPECT_EQ(g.error_text, "Sein 66 is een P-Sein en is NIET te verhinderen");
    // The refusal leaves the prohibition mode on.
    EXPECT_EQ(g.prohibition_mode, 2);
}

}  // namespace
