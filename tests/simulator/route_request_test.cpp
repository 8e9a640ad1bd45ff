/** @file route_request_test.cpp The admission checks of a route request, in their order, with their texts and logs. */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interlocking_fixture.h"
#include "platform.h"
#include "interlocking/route_request.h"
#include "interlocking/route_setting.h"
#include "model/state.h"

namespace {

using sim::g;

// Puts route requests to sim::request_route() and checks the three things a request leaves behind:
// the notice in error_text, the state of the start signal and the lines in the log. The table test
// starts each case from a fresh layout, so a case depends only on its own preparation. The other
// tests make two requests or set up a pending notice, to show what a refusal must leave alone. An
// accepted route shows as an activated start signal with error_kind still 0.
class RouteRequestTest : public simtest::InterlockingTest {};

// One request with its expected outcome. The function in before runs on a fresh layout and brings
// about the condition under test; it is empty where the tracks alone decide.
struct RequestCase {
    const char* name;
    std::function<void()> before;
    double from, to;
    std::string notice;  ///< the refusal text, empty when the route is set
    // True when the notice also goes to the log as a FOUT line. Routes that do not exist and
    // conflicts at a switch end, the diamond or another signal give a notice but leave only the
    // request in the log.
    bool refusal_logged;
};

TEST_F(RouteRequestTest, ChecksInTheirOrderWithTheirTexts)
{
    // Converted to code page 437 because the accented letters must match error_text byte for byte.
    const std::string one_way = plat::cp437(" kan maar in één richting.");
    const auto set_b_to_f = [] {
        sim::request_route(2, 6);
        g.error_kind = 0;
    };
    const RequestCase cases[] = {
        {"allowed end of a one-way route", [] {}, 4, 1, "", false},
        {"one-way rule", [] {}, 1, 4, "Rijweg van spoor A naar spoor D" + one_way, true},
        {"prohibited start signal reported over the one-way rule", [] { g.signal_prohibit_from[2] = 1; }, 1, 4,
         "Rijweg van spoor A naar spoor D is verhinderd!", true},
        {"track to itself", [] {}, 2, 2, "Rijweg van spoor B naar spoor B bestaat niet!", false},
        {"no row joins the tracks", [] {}, 3, 9, "Rijweg van spoor C naar spoor I bestaat niet!", false},
        {"start signal set", set_b_to_f, 2, 6, "Rijweg van spoor B naar spoor F is al ingesteld!", true},
        {"start signal in use", [] { g.signal_activated[4] = 2; }, 2, 6,
         "Rijweg van spoor B naar spoor F is al ingesteld!", true},
        {"no signal on the start side", [] { g.track_signal_high[2] = 0; }, 2, 6,
         "Rijweg van spoor B naar spoor F" + one_way, true},
        {"flank switch end locked in another route", set_b_to_f, 7, 8,
         "Rijweg van G naar H kan niet. Conflict bij eiswissel w1", false},
        {"flank switch end held", [] { g.switch_hold[1] = 1; }, 7, 8,
         "Rijweg van G naar H kan niet. Conflict bij eiswissel w1", false},
        {"free flank switch end in the wrong place is thrown", [] {}, 7, 8, "", false},
        {"path switch end locked in another route", set_b_to_f, 9, 10,
         "Rijweg van I naar J kan niet. Conflict bij wissel w1", false},
        {"path switch end occupied", [] { g.switch_occupied[1] = 1; }, 9, 10,
         "Rijweg van I naar J kan niet. Conflict bij wissel w1", false},
        {"route set from an intermediate track against the direction", [] { g.signal_activated[5] = 1; }, 11, 13,
         "Rijweg van K naar M kan niet. Sein 105 is al bediend!", false},
        {"route set from an intermediate track in the direction", [] { g.signal_activated[6] = 1; }, 11, 13, "",
         false},
        {"diamond locked", [] { g.diamond_locked[1] = 1; }, 14, 15,
         "Rijweg van N naar O kan niet. Conflict bij de kruising!", false},
        {"facing signal held and activated", [] { g.signal_hold[2] = 1, g.signal_activated[2] = 1; }, 4, 1,
         "Rijweg van D naar A kan niet. Rijrichting strijdig bij sein 102", false},
        {"facing signal activated", [] { g.signal_activated[2] = 1; }, 4, 1,
         "Rijweg van D naar A kan niet. Sein 102 is al bediend!", false},
        {"no facing signal", [] { g.track_signal_high[1] = 0; }, 4, 1, "", false},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.before();
        // Counted after before() has run, so that lines logged by a preparing request are left
        // out.
        const std::size_t first = log_lines().size();
        const double start = sim::route_start_signal(c.from, c.to);
        // The preparation may already have put the start signal at 1 or 2. A refusal has to leave
        // that value as it was, which is not the same as leaving it 0.
        const double activated_before = g.signal_activated[start];
        sim::request_route(c.from, c.to);
        const auto lines = log_lines_from(first);
        ASSERT_FALSE(lines.empty());
        // The request is logged before the outcome is known, so this line comes first for refused
        // routes too.
        EXPECT_EQ(lines[0], "RIJWEG : gevraagd van " + g.track_name[c.from] + " naar " + g.track_name[c.to]);
        if (c.notice.empty()) {
            EXPECT_EQ(g.error_kind, 0) << g.error_text;
            EXPECT_EQ(g.signal_activated[start], 1);
            EXPECT_EQ(lines.at(1), "RIJWEG : ingesteld van " + g.track_name[c.from] + " naar " + g.track_name[c.to]);
        } else {
            EXPECT_EQ(g.error_kind, 1);
            EXPECT_EQ(g.error_text, c.notice);
            EXPECT_EQ(g.signal_activated[start], activated_before);
            EXPECT_EQ(lines.size(), c.refusal_logged ? 2u : 1u);
            // The size is tested again because EXPECT_EQ does not stop the test, and lines[1] may
            // only be read when there is a second line.
            if (c.refusal_logged && lines.size() == 2) {
                EXPECT_EQ(lines[1], "FOUT   : GEWEIGERD! " + c.notice);
            }
        }
    }
}

TEST_F(RouteRequestTest, ConflictMarksTheSwitchEndAndChangesNothingElse)
{
    sim::request_route(2, 6);
    g.error_kind = 0;
    const double salary = g.salary;
    // Read after the first route is set, so it shows whether the refused one moved anything. G to
    // H fails at flank end 1, and by then its own path must not have been thrown.
    const double position = g.switch_position[3];
    sim::request_route(7, 8);
    EXPECT_EQ(g.switch_marker[1], 1);
    EXPECT_EQ(g.switch_position[1], 0) << "the conflicting flank end stays where the first route put it";
    EXPECT_EQ(g.switch_position[3], position) << "the refused route's own path is not thrown";
    EXPECT_EQ(g.signal_activated[13], 0);
    EXPECT_EQ(g.salary, salary);
}

TEST_F(RouteRequestTest, PendingNoticeKeepsAnAcceptableRouteUnset)
{
    // Any notice still waiting blocks the setting, even for a route that passes the checks. The
    // older text stays, and nothing but the request reaches the log. Legs that follow a refused
    // leg of a composite route are stopped in this way.
    g.error_kind = 2;
    g.error_text = "eerder";
    sim::request_route(2, 6);
    EXPECT_EQ(g.signal_activated[4], 0);
    EXPECT_EQ(g.error_text, "eerder");
    EXPECT_EQ(log_lines().size(), 1u) << "only the request itself is logged";
}

TEST_F(RouteRequestTest, PlanLineRefusedForAnotherTrainOnItsStartTrack)
{
    g.route_source = 1;
    g.selected_plan_line = 3;
    g.plan_train[3] = 1234;
    g.track_train_number[2] = 5678;
    sim::request_route(2, 6);
    EXPECT_EQ(g.error_kind, 1);
    EXPECT_EQ(g.error_text, "");
    EXPECT_EQ(g.signal_activated[4], 0);

    g.error_kind = 0;
    g.track_train_number[2] = 1234;
    sim::request_route(2, 6);
    EXPECT_EQ(g.error_kind, 0);
    EXPECT_EQ(g.signal_activated[4], 1);
}

}  // namespace
