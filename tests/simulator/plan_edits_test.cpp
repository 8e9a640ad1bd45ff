/** @file plan_edits_test.cpp Editing a plan line's number, route and action, and renumbering a track's train. */
#include <gtest/gtest.h>

#include <string>

#include "operations_fixture.h"
#include "operations/plan_edits.h"
#include "interlocking/route_request.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class EditTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.active_tab = 3;  // the redraws after an edit need no timetable
        plan(1, 1234, 3, 1000, 20, 21);
        g.edit_plan_line = 1;
    }
    // Feeds the keys one at a time, calling take after each, because the edit functions collect a
    // number across calls. A newline in the text stands for Enter and is passed on as a carriage
    // return.
    static void type(const std::string& keys, void (*take)())
    {
        for (char c : keys) {
            g.key_text = c == '\n' ? "\r" : std::string(1, c);
            take();
        }
    }
};

TEST_F(EditTest, NewPlanTrainNumber)
{
    struct Case {
        const char* keys;
        double train;
        const char* message;
    };
    // The sixth digit ends the entry without Enter; a shorter number such as 42 needs it. Enter
    // alone counts as 000000 and is refused like the typed zeros. A refusal also closes the edit
    // and empties the typed text, so the next attempt has to start from the button.
    const Case cases[] = {
        {"900123", 1234, "FOUT: Dit is een sternummer!!! Nummer niet gewijzigd!"},
        {"\n", 1234, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"000000", 1234, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"42\n", 42, ""},
        {"123456", 123456, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Every case expects 1234 as the old number, so the 42 accepted by one case must not carry
        // over into the next.
        fresh_state();
        g.edit_button_pending = 13;
        sim::plan_edit_button();
        EXPECT_EQ(g.plan_number_edit, 1);
        EXPECT_EQ(g.old_number_text, "001234");
        type(c.keys, sim::enter_plan_train_number);
        EXPECT_EQ(g.plan_train[1], c.train);
        EXPECT_EQ(g.message_text, c.message);
        EXPECT_EQ(g.plan_number_edit, 0);
        EXPECT_EQ(g.new_plan_number_text, "");
    }
}

TEST_F(EditTest, ActionCycles)
{
    g.edit_button_pending = 15;
    const double expected[] = {0, 1, 2, 3, 0};
    for (double action : expected) {
        sim::plan_edit_button();
        EXPECT_EQ(g.plan_action[1], action);
    }
    // Action 4 lies outside the cycle: the press leaves it as it is and only gives the message.
    g.plan_action[1] = 4;
    sim::plan_edit_button();
    EXPECT_EQ(g.plan_action[1], 4);
    EXPECT_EQ(g.message_text, "Deze trein is nog niet op het sporenplan zichtbaar!");
}

TEST_F(EditTest, RouteEditRefusedWhenNoRouteExists)
{
    // The button opens the edit, the first click fixes the start track and paints it white, and
    // the next click on a different track closes the edit. On refusal the plan line keeps its
    // tracks, and both clicked tracks return to their rest colour.
    g.edit_button_pending = 14;
    sim::plan_edit_button();
    EXPECT_EQ(g.route_edit_mode, 2);
    g.route_edit_click = 30;
    sim::edit_plan_route();
    EXPECT_EQ(g.edit_route_from, 30);
    EXPECT_EQ(g.track_colour[30], g.colour_white);
    g.route_edit_click = 30;
    sim::edit_plan_route();
    EXPECT_EQ(g.edit_route_to, 0) << "a second click on the same track is ignored";
    g.route_edit_click = 31;
    sim::edit_plan_route();
    EXPECT_EQ(g.error_kind, 1);
    EXPECT_EQ(g.error_text, "Route van spoor 30 naar spoor 31 bestaat niet!");
    EXPECT_EQ(g.plan_from_track[1], 20);
    EXPECT_EQ(g.route_edit_mode, 0);
    EXPECT_EQ(g.edit_route_from, 0);
    EXPECT_EQ(g.track_colour[30], g.colour_rest);
    EXPECT_EQ(g.track_colour[31], g.colour_rest);
}

/** A small route layout: 20-21 both ways, 5-12 only from 5 (the low end is negative), 30 to 33 only as a
 *  composite route. */
sim::RouteRow small_routes(double a, double b)
{
    // Sorting the pair lets one row answer for both directions. The sign of an end then tells
    // whether the route may be set from there: 12 to 5 finds the row but is refused with the
    // one-direction message, not as a missing route.
    const double low = std::min(a, b), high = std::max(a, b);
    if (low == 20 && high == 21) return {true, 1, 20, 21, "", ""};
    if (low == 5 && high == 12) return {true, 2, -5, 12, "", ""};
    return {};
}
sim::CompositeRow small_composites(double a, double b)
{
    // The order counts here, unlike in small_routes: 30 to 33 is found, while 33 to 30 matches
    // neither table and is reported as not existing.
    if (a == 30 && b == 33) return {true, 1, 30, 33, "31"};
    return {};
}

TEST_F(EditTest, RouteEditAcceptedOrRefusedByTheRouteTables)
{
    struct Case {
        double first, second;
        bool accepted;
        const char* error;
    };
    const Case cases[] = {
        {21, 20, true, ""},
        {12, 5, false, "Rijweg van spoor 12 naar spoor 5 kan maar in \x82\x82n richting."},
        {5, 12, true, ""},
        {30, 33, true, ""},
        {33, 30, false, "Route van spoor 33 naar spoor 30 bestaat niet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.second);
        fresh_state();
        g.route_tables = {small_routes, small_composites};
        // Five lines of one train form a chain from track 40 to 45. Editing the middle one leaves
        // two lines on either side, enough to show how far the change spreads.
        plan(1, 1234, 1, 1000, 40, 41);
        plan(2, 1234, 1, 1000, 41, 42);
        plan(3, 1234, 1, 1000, 42, 43);
        plan(4, 1234, 1, 1000, 43, 44);
        plan(5, 1234, 1, 1000, 44, 45);
        g.edit_plan_line = 3;
        g.edit_button_pending = 14;
        sim::plan_edit_button();
        for (double click : {c.first, c.second}) {
            g.route_edit_click = click;
            sim::edit_plan_route();
        }
        EXPECT_EQ(g.plan_from_track[3], c.accepted ? c.first : 42);
        EXPECT_EQ(g.plan_to_track[3], c.accepted ? c.second : 43);
        EXPECT_EQ(g.error_text, c.error);
        const bool neighbours = c.accepted && c.first != 30;  // a composite route leaves the other lines alone
        EXPECT_EQ(g.plan_to_track[1], neighbours ? c.first : 41) << "every earlier line of the train";
        EXPECT_EQ(g.plan_to_track[2], neighbours ? c.first : 42);
        EXPECT_EQ(g.plan_from_track[4], neighbours ? c.second : 43) << "the first later line";
        EXPECT_EQ(g.plan_from_track[5], 44);
        EXPECT_EQ(g.route_edit_mode, 0);
    }
}

TEST_F(EditTest, TrackNumberTyped)
{
    struct Case {
        const char* keys;
        double number;
        double kind;
        const char* message;
    };
    // Kind 2 goes with a refusal and kind 3 with a number that was taken, including one equal to
    // the old number. The message writes a typed number out to six digits, so 9 appears as 000009.
    const Case cases[] = {
        {"9\n", 9, 3, "Op spoor 30 is treinnummer 001234 gewijzigd in 000009"},
        {"900001", 1234, 2, "FOUT: Dit is een sternummer!!! Nummer op spoor 30 niet gewijzigd."},
        {"\n", 1234, 2, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"001234", 1234, 3, "Nieuwe treinnummer op spoor 30 was gelijk aan het oude nummer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Station B judges the number as typed, without writing it out to six digits.
        if (c.keys == std::string("9\n") && !station_a_build()) continue;
        fresh_state();
        g.track_part_count[30] = 1;
        g.track_train_number[30] = 1234;
        g.selected_track = 30;
        // State 1 asks for the edit. The first call, made before any key, moves to state 2 and
        // makes the track blink green; later calls to the same function take the digits, and the
        // end of the entry brings back state 0 and the rest colour.
        g.number_edit_state = 1;
        sim::change_track_train_number();
        EXPECT_EQ(g.number_edit_state, 2);
        EXPECT_EQ(g.renumber_track, 30);
        EXPECT_EQ(g.track_colour[30], g.colour_green_blink);
        type(c.keys, sim::change_track_train_number);
        EXPECT_EQ(g.track_train_number[30], c.number);
        EXPECT_EQ(g.message_kind, c.kind);
        EXPECT_EQ(g.message_text, c.message);
        EXPECT_EQ(g.number_edit_state, 0);
        EXPECT_EQ(g.track_colour[30], g.colour_rest);
    }
}

TEST_F(EditTest, TrackTakesTheSelectedLinesNumber)
{
    g.track_part_count[30] = 1;
    g.track_train_number[30] = 777;
    g.track_train_number[33] = 1234;
    // With a plan line selected, the call takes that line's number at once instead of waiting for
    // digits. It is refused while train 1234 stands on another track, here 33, so that one number
    // does not end up on two tracks.
    g.selected_plan_line = 1;
    g.selected_track = 30;
    g.number_edit_state = 1;
    sim::change_track_train_number();
    EXPECT_EQ(g.message_text, "Trein 1234 staat al op spoor 33. Treinnummer NIET gewijzigd!");
    EXPECT_EQ(g.track_train_number[30], 777);

    // Once track 33 is empty the same request succeeds. It also ends the selection of the plan
    // line, and this message shows the numbers without leading zeros.
    g.track_train_number[33] = 0;
    g.selected_plan_line = 1;
    g.selected_track = 30;
    g.number_edit_state = 1;
    sim::change_track_train_number();
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Op spoor 30 is treinnummer 777 gewijzigd in 1234");
    EXPECT_EQ(g.track_train_number[30], 1234);
    EXPECT_EQ(g.track_train_speed[30], 120);
    EXPECT_EQ(g.selected_plan_line, 0);
    EXPECT_EQ(g.number_edit_state, 0);
}

}  // namespace
