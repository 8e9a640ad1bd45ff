/** @file plan_edits_test.cpp Editing a plan line's number, route and action, and renumbering a track's train. */
#include <gtest/gtest.h>

#include <string>

#include "operations_fixture.h"
#include "plan_edits.h"
#include "state.h"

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
    const Case cases[] = {
        {"900123", 1234, "FOUT: Dit is een sternummer!!! Nummer niet gewijzigd!"},
        {"\n", 1234, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"000000", 1234, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"42\n", 42, ""},
        {"123456", 123456, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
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
    g.plan_action[1] = 4;
    sim::plan_edit_button();
    EXPECT_EQ(g.plan_action[1], 4);
    EXPECT_EQ(g.message_text, "Deze trein is nog niet op het sporenplan zichtbaar!");
}

TEST_F(EditTest, RouteEditRefusedWhenNoRouteExists)
{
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

TEST_F(EditTest, TrackNumberTyped)
{
    struct Case {
        const char* keys;
        double number;
        double kind;
        const char* message;
    };
    const Case cases[] = {
        {"9\n", 9, 3, "Op spoor 30 is treinnummer 001234 gewijzigd in 000009"},
        {"900001", 1234, 2, "FOUT: Dit is een sternummer!!! Nummer op spoor 30 niet gewijzigd."},
        {"\n", 1234, 2, "FOUT: Het nummer 000000 is niet toegestaan!"},
        {"001234", 1234, 3, "Nieuwe treinnummer op spoor 30 was gelijk aan het oude nummer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh_state();
        g.track_part_count[30] = 1;
        g.track_train_number[30] = 1234;
        g.selected_track = 30;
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
    g.selected_plan_line = 1;
    g.selected_track = 30;
    g.number_edit_state = 1;
    sim::change_track_train_number();
    EXPECT_EQ(g.message_text, "Trein 1234 staat al op spoor 33. Treinnummer NIET gewijzigd!");
    EXPECT_EQ(g.track_train_number[30], 777);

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
