/** @file level_crossing.cpp The level crossing's state machine and the three crossing buttons. */
#include "stations/station_b/level_crossing.h"

#include <limits>

#include "screen/message_line.h"
#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

// The switch ends beside the road ("15", "5", "9", "11", "13"): while one is held the area counts as in use.
constexpr int guarded_switch_ends[] = {10, 6, 7, 8, 9};

// The states of `g.crossing.state`.
constexpr double open = 0, pre_warning = 1, lowering = 2, closed = 3, locked = 4, rising = 5;

void enter(double state)
{
    g.crossing.state = state;
    draw_level_crossing();
}

/** A refusal of a crossing button, shown on the message line at once. */
void refuse(const char* text)
{
    g.message_kind = 2;
    g.message_text = text;
    show_message_line();
}

}  // namespace

void init_level_crossing()
{
    g.crossing = LevelCrossingState{};
    g.crossing.occupied_before = 1;
    g.crossing.open_seconds = -1;
}

bool crossing_area_in_use()
{
    for (long k = 1; k <= static_cast<long>(g.section_group_count); ++k)
        if (g.section_group_occupied[k] > 0 || g.section_group_locked[k] > 0) return true;
    for (int s : guarded_switch_ends)
        if (s <= g.switch_count && g.switch_hold[s] > 0) return true;
    return false;
}

bool crossing_closed_and_locked() { return g.crossing.locked_flag != 0; }

void run_level_crossing()
{
    const double clock = plat::clock_ms();
    g.crossing.occupied = crossing_area_in_use() ? 1 : 0;
    // The lock follows changes of the area only: an area already in use when the barriers come down does not
    // lock the crossing by itself.
    if (g.crossing.occupied_before == 1 && g.crossing.occupied == 0 && g.crossing.state == locked) enter(closed);
    if (g.crossing.occupied_before == 0 && g.crossing.occupied == 1 && g.crossing.state == closed) enter(locked);
    g.crossing.occupied_before = g.crossing.occupied;

    if (g.crossing.state == pre_warning && g.crossing.deadline == 0) {
        g.reference_time = clock;
        g.crossing.deadline = clock + 4 * g.step_time;
    }
    if (g.crossing.state == pre_warning && clock > g.crossing.deadline && g.crossing.deadline != 0) {
        enter(lowering);
        g.crossing.deadline = clock + (4 + plat::random(3)) * g.step_time;
    }
    if (g.crossing.state == lowering && clock > g.crossing.deadline && g.crossing.deadline != 0) {
        enter(closed);
        g.crossing.deadline = 0;
    }
    if (g.crossing.state == rising && clock > g.crossing.deadline && g.crossing.deadline != 0) {
        enter(open);
        g.crossing.deadline = 0;
        g.reference_time = clock;
        // From now on the open time counts, so that closing again too soon can be judged.
        g.crossing.open_seconds = 0;
    }
}

double level_crossing_next_due()
{
    const double occupied = crossing_area_in_use() ? 1 : 0;
    if (occupied != g.crossing.occupied || occupied != g.crossing.occupied_before) return -std::numeric_limits<double>::infinity();
    if (g.crossing.state == pre_warning && g.crossing.deadline == 0) return -std::numeric_limits<double>::infinity();
    const bool timed = g.crossing.state == pre_warning || g.crossing.state == lowering || g.crossing.state == rising;
    return timed && g.crossing.deadline != 0 ? g.crossing.deadline : std::numeric_limits<double>::infinity();
}

void open_level_crossing()
{
    const double state = g.crossing.state;
    if (state == closed && !crossing_area_in_use()) {
        g.crossing.state = rising;
        g.crossing.deadline = plat::clock_ms() + g.step_time;
        draw_level_crossing();
    } else if (state == pre_warning) {
        refuse(" Wegverkeer wordt gewaarschuwd!");
    } else if (state == lowering) {
        refuse(" Overwegbomen zijn aan het sluiten!");
    } else if (state == closed) {
        refuse(" Overweg is nog in gebruik!");
    } else if (state == locked) {
        refuse(" Overweg is vergrendeld!");
    } else if (state == rising) {
        refuse(" Overwegbomen komen al omhoog!");
    } else {
        g.message_kind = 0;
        show_message_line();
    }
}

void close_level_crossing()
{
    if (g.crossing.state == open) enter(pre_warning);
}

void lock_level_crossing()
{
    if (g.crossing.state == locked) return;
    if (g.crossing.state == closed && crossing_area_in_use()) {
        enter(locked);
        return;
    }
    refuse(" Overweg kan pas worden vergrendeld na rijweginstelling!");
}

void perform_crossing_buttons()
{
    if (g.button_down[8] == 1) open_level_crossing();
    if (g.button_down[9] == 1) close_level_crossing();
    if (g.button_down[17] == 1) lock_level_crossing();
}

}  // namespace sim
