/** @file station_b_operations_test.cpp Station B's day: the three exits and approach chains, splitting and
 *  combining, the history button, renumbering as typed, and the Procesplan tab's crossing buttons and clicks. */
#include <gtest/gtest.h>

#include <string>

#include "program/keyboard.h"
#include "operations/leaving_trains.h"
#include "model/log.h"
#include "screen/messages.h"
#include "program/mouse.h"
#include "operations/plan_edits.h"
#include "operations/process_plan_driver.h"
#include "screen/process_plan_tab.h"
#include "station_b_fixture.h"
#include "screen/tabs.h"

namespace {

using sim::g;

// Each test fills tracks and plan lines in `g` by hand, runs one operation pass or a click or key,
// and checks the tracks, messages and salary it leaves. Trains move in two stages: an operation
// sets the time at which a track will be occupied, and the test then plays the arrival by setting
// the part count and clearing that time. The next pass hands the train number on and times the
// following track.
class StationBOperations : public simtest::StationBTest {
protected:
    void SetUp() override
    {
        StationBTest::SetUp();
        // An empty timetable is put in place, so the only plan lines are those a test writes
        // itself.
        write_file("leeg.txt", "");
        g.timetable_file_name = "leeg.txt";
        g.sim_clock = 1000;
        g.first_plan_row = 1;
        g.active_tab = 1;
        g.shown_tab = 1;
    }
    static void train_on(double t, double number, double destination)
    {
        g.track_part_count[t] = 1;
        g.track_train_number[t] = number;
        g.track_destination[t] = destination;
    }
    static void plan(double k, double train, double action, double from, double to)
    {
        g.plan_train[k] = train;
        g.plan_action[k] = action;
        // This equals the clock set in SetUp, so the line is due at once.
        g.plan_set_time[k] = 1000;
        g.plan_time[k] = 1000;
        g.plan_from_track[k] = from;
        g.plan_to_track[k] = to;
        g.plan_destination[k] = to;
        g.plan_speed[k] = 100;
        g.plan_train_length[k] = 2;
    }
    static void press(double button)
    {
        g.button_down[button] = 1;
        sim::show_process_plan();
        // The button is down for one pass only; left down, it would act again the next time the
        // page is shown.
        g.button_down[button] = 0;
    }
};

TEST_F(StationBOperations, TrainsLeaveOverTheirExits)
{
    struct Exit {
        double track, first, second;
    };
    // Each row is an exit with its two outward tracks, as in 4, then 5, then 6.
    for (const Exit& e : {Exit{4, 5, 6}, Exit{21, 20, 19}, Exit{28, 27, 26}}) {
        SCOPED_TRACE(e.track);
        // The destination is the exit itself, so the train may leave without a warning.
        train_on(e.track, 4711, e.track);
        const double t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_occupy_time[e.first], t + 7 * 6000);
        // The exit is freed one step after the next track is reached: 48000 ms against 42000 ms.
        EXPECT_EQ(g.track_free_time[e.track], t + 8 * 6000);
        // The train comes onto the first outward track, and is carried on to the second one.
        g.track_part_count[e.first] = 1;
        // Clearing the time marks the arrival as done, so the next pass sees a train standing here
        // and not one still on its way.
        g.track_occupy_time[e.first] = 0;
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[e.first], 4711);
        EXPECT_EQ(g.track_train_number[e.track], 0);
        EXPECT_EQ(g.track_occupy_time[e.second], plat::clock_ms() + 7 * 6000);
        g.track_part_count[e.second] = 1;
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[e.second], 4711);
        // The last outward track has no successor to time; it is simply freed after 12 steps,
        // 72000 ms.
        EXPECT_EQ(g.track_free_time[e.second], plat::clock_ms() + 12 * 6000);
    }
}

TEST_F(StationBOperations, WrongExitWarnsOnceByTelephone)
{
    train_on(21, 4711, 4);  // on "D" towards Brn, but meant for "A"
    g.salary = 1000;
    sim::move_leaving_trains();
    EXPECT_EQ(g.comm_messages[1], "SPREKRA : Trein 4711 op rechterspoor naar Brn moet naar spoor A !!!");
    EXPECT_EQ(g.message_text, "Trein 4711 moet naar A !!!!");
    // The warning costs 300.
    EXPECT_EQ(g.salary, 700);
    EXPECT_EQ(g.track_occupy_time[20], 0) << "the train does not leave";
    // The call state is reset, so a call still open cannot be what keeps the second pass from
    // warning again.
    g.comm_state = 0;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, 700) << "one warning per train";
}

TEST_F(StationBOperations, ArrivingTrainsComeOverTheirApproachChains)
{
    struct Chain {
        double entry, first, second, signal;
    };
    // Each row gives the entry track, the two approach tracks in the order the train meets them,
    // and the signal held for it.
    for (const Chain& c : {Chain{3, 1, 2, 2}, Chain{22, 24, 23, 25}, Chain{29, 31, 30, 27}}) {
        SCOPED_TRACE(c.entry);
        plan(1, 2100, 5, c.entry, 28);
        sim::run_process_plan();
        EXPECT_GT(g.track_occupy_time[c.first], 0) << "the train is on its way onto the first approach track";
        EXPECT_EQ(g.track_train_number[c.first], 2100);
        EXPECT_EQ(g.signal_hold[c.signal], 1);
        // The action changes from 5 to 2 on admission, so the line does not bring the same train
        // in twice.
        EXPECT_EQ(g.plan_action[1], 2);
        // The train stands on the first track: it steps on to the second, which opens the chain's gate.
        g.track_part_count[c.first] = 1;
        g.track_occupy_time[c.first] = 0;
        sim::advance_approach_trains();
        EXPECT_GT(g.track_occupy_time[c.second], 0);
        EXPECT_EQ(g.track_train_number[c.second], 2100);
        g.track_part_count[c.second] = 1;
        g.track_occupy_time[c.second] = 0;
        sim::advance_approach_trains();
        EXPECT_GT(g.track_occupy_time[c.entry], 0) << "and on to the entry track";
        load_station();
        // The reset also wipes the clock, which the next chain's plan line needs to be due.
        g.sim_clock = 1000;
    }
}

TEST_F(StationBOperations, NoAdmissionWhileARouteIsLockedOverTheEntryTrack)
{
    plan(1, 2101, 4, 29, 13);
    g.track_locked[29] = 1;
    sim::run_process_plan();
    // Track 31 is the first approach track of entry 29, so a time here would mean the train was
    // let in.
    EXPECT_EQ(g.track_occupy_time[31], 0);
    g.track_locked[29] = 0;
    // The plan line was not used up by the refusal, so it is carried out as soon as the lock is
    // gone.
    sim::run_process_plan();
    EXPECT_GT(g.track_occupy_time[31], 0);
}

TEST_F(StationBOperations, SplitAndCombineOnTracksSevenToEighteen)
{
    g.selected_track = 10;
    train_on(10, 5612, 0);
    // `train_on` puts down one part, so the second is added after it; combining brings the count
    // from 2 back to 1.
    g.track_part_count[10] = 2;
    press(5);
    EXPECT_EQ(g.track_part_count[10], 1);
    EXPECT_EQ(g.message_text, "Op spoor 2 is trein 5612 gecombineerd. Er staan nu 1 delen.");
    // 19 and 6 lie just outside the allowed range, one on each side.
    for (double t : {19.0, 6.0}) {
        g.selected_track = t;
        train_on(t, 5612, 0);
        press(6);
        EXPECT_EQ(g.message_text, "Op dit spoor kunt U niet splitsen!") << t;
    }
}

TEST_F(StationBOperations, HistoryTakesLinesFromAnyTrack)
{
    plan(1, 5612, 0, 12, 21);  // from platform "4", which station A keeps for its depot
    g.selected_plan_line = 1;
    press(3);
    EXPECT_EQ(g.hist_train[1], 5612);
    // The line is moved, not copied: its plan row is emptied.
    EXPECT_EQ(g.plan_train[1], 0);
}

TEST_F(StationBOperations, CrossingButtonsOnThePlanPage)
{
    sim::show_process_plan();
    // White pixels within the button's box are enough to show that it was drawn.
    EXPECT_GT(count_colour(497, 415, 600, 429, static_cast<int>(g.colour_white)), 0) << "OVERWEG DICHT is drawn";
    // A click on "OVERWEG DICHT" closes the g.crossing.
    sim::left_click_plan_tab(520, 422);
    EXPECT_EQ(g.crossing.state, 1);
    // While a track's train number is typed the crossing buttons are neither drawn nor pressed.
    g.crossing.state = 0;
    g.button_down[9] = 0;
    g.number_edit_state = 2;
    sim::left_click_plan_tab(520, 422);
    EXPECT_EQ(g.button_down[9], 0);
    EXPECT_EQ(g.crossing.state, 0);
}

TEST_F(StationBOperations, PlanRowsReachToX494)
{
    plan(1, 5612, 0, 12, 21);
    sim::show_process_plan();
    // The height is the middle of text row 41, which covers y 320 to 327. Both clicks use it, so
    // only x decides.
    sim::left_click_plan_tab(494, 8 * 40 + 4);
    EXPECT_EQ(g.selected_plan_line, 0) << "from x 494 on the click goes to the buttons";
    sim::left_click_plan_tab(490, 8 * 40 + 4);  // text row 41: plan row 7, the first plan line
    EXPECT_EQ(g.selected_plan_line, 1);
}

TEST_F(StationBOperations, RenumberingJudgesTheTextAsTyped)
{
    struct Case {
        const char* typed;
        double shown;
        double after;
        const char* message;
    };
    // Enter ends a short number, while six digits are taken at once without it. A refused number
    // leaves the track as it was.
    const Case cases[] = {
        {"12\r", 12, 12, "Op spoor 2 is treinnummer 000012 gewijzigd in 12"},
        {"95\r", 5, 5, "FOUT: Dit is een sternummer!!! Nummer op spoor 2 niet gewijzigd."},
        {"123456", 5, 123456, "Op spoor 2 is treinnummer 000005 gewijzigd in 123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        train_on(10, c.shown, 0);
        g.selected_track = 10;
        g.renumber_track = 10;
        // The old number is padded to six digits, as the message shows it: 12 gets four zeros and
        // becomes 000012.
        g.old_number_text = std::string(6 - std::to_string(static_cast<int>(c.shown)).size(), '0') +
                            std::to_string(static_cast<int>(c.shown));
        g.new_number_text.clear();
        g.number_edit_state = 2;
        for (const char* k = c.typed; *k; ++k) {
            // Keys go in one per call, as the edit keeps its text and state in `g` between calls.
            g.key_text = std::string(1, *k);
            sim::change_track_train_number();
        }
        EXPECT_EQ(g.track_train_number[10], c.after);
        EXPECT_EQ(g.message_text, c.message);
        // The message is cleared, so a case that reports nothing cannot pass on the text of the
        // one before.
        g.message_kind = 0;
        g.message_text.clear();
    }
}

TEST_F(StationBOperations, SpaceBarLeavesTheButtonAreaAsItWas)
{
    sim::show_process_plan();
    plat::set_colour(5);
    // The patch is a probe: if the page filled the whole button area again, its colour would be
    // gone.
    plat::fill_box(600, 460, 610, 470);  // below the buttons, as a renumber box would leave it
    // Starting from row 21 makes the return to the first row visible.
    g.first_plan_row = 21;
    g.key_text = ' ';
    sim::dispatch_key();
    EXPECT_EQ(g.first_plan_row, 1);
    EXPECT_EQ(g.plan_button_page, 0);
    EXPECT_EQ(px(605, 465), 5) << "station B does not fill the button area";
    EXPECT_NE(count_colour(497, 415, 600, 429, static_cast<int>(g.colour_white)), 0) << "the crossing buttons drawn";
}

}  // namespace
