/** @file program.cpp The simulator's spine: start-up, title screen, initialisation, main-loop step, exit screen. */
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "manual_reader.h"
#include "screen/buttons.h"
#include "model/config.h"
#include "interlocking/control_department.h"
#include "screen/glyphs.h"
#include "program/keyboard.h"
#include "operations/leaving_trains.h"
#include "model/log.h"
#include "screen/message_line.h"
#include "screen/messages.h"
#include "program/mouse.h"
#include "screen/palette.h"
#include "screen/panel.h"
#include "operations/plan_edits.h"
#include "screen/process_plan_tab.h"
#include "platform.h"
#include "operations/process_plan_driver.h"
#include "interlocking/route_command.h"
#include "interlocking/route_timing.h"
#include "interlocking/signal_processing.h"
#include "operations/sim_clock.h"
#include "model/state.h"
#include "model/station.h"
#include "model/station_tables.h"
#include "interlocking/switches.h"
#include "screen/switch_drawing.h"
#include "screen/tabs.h"
#include "interlocking/timed_events.h"
#include "model/text_util.h"
#include "model/timetable.h"

namespace sim {

namespace {

// The credits of this build: the author, his trade and town, his address, and the people thanked.
constexpr const char* credit_line = "Geschreven door J. van Dijk, treindienstleider";
constexpr const char* author_line = "J. van Dijk, treindienstleider te Rodevo";
constexpr const char* address_street = "Stationsweg 12";
constexpr const char* address_town = "1234 AB  Rodevo";
constexpr const char* thanks[3] = {"de collega's van de post Rodevo", "de instructeurs van de opleiding",
                                   "de proefgebruikers van het eerste uur"};

// Every pass lies above minus infinity, so at_once yields the first pass of the wanted phase,
// while never drops out of any std::min.
constexpr double at_once = -std::numeric_limits<double>::infinity();
constexpr double never = std::numeric_limits<double>::infinity();

/** The clock of the first pass, of those at `now`, now + 1 ms, now + 2 ms and so on, whose clock lies above
 *  `after` and whose phase is `phase` (-1: any). The pass at `now` has the phase `g.main_phase`. */
double first_pass_after(double now, double after, int phase)
{
    // Infinity must not reach the arithmetic below: the remainder of an infinite step count is not
    // a number and cannot be converted to int.
    if (after == never) return never;
    // The floor is a first estimate, and the two loops correct it by testing the clock itself,
    // rounding included. The bound is strict, like the main loop's own timer test: with now 10000
    // and after 10000 the answer is 10001.
    double steps = after < now ? 0 : std::floor(after - now);
    while (!(now + steps > after)) steps += 1;
    while (steps > 0 && now + (steps - 1) > after) steps -= 1;
    // The phase can only move the pass later, by at most two steps. With main_phase 1 and one
    // step, the pass would have phase 2; if phase 0 is wanted, (0 - 2 + 3) % 3 adds one step,
    // giving now + 2.
    if (phase >= 0) {
        const int phase_then = (static_cast<int>(g.main_phase) + static_cast<int>(std::fmod(steps, 3))) % 3;
        steps += (phase - phase_then + 3) % 3;
    }
    return now + steps;
}

/** The clock of the next pass that has anything to do when no input comes: the blink, the clock's second, the
 *  timers of the switch ends, the signals, route timing, the timed events, the trains on their way and the process
 *  plan, each in its own phase of the loop, the level crossing, the control department, and messages, errors and
 *  pressed buttons waiting to be shown. */
double next_pass_due()
{
    const double now = plat::clock_ms();
    // Each of these is work that main_loop_step does without looking at a timer, so no sleep is
    // allowed while one is set. A clock below 5000 belongs here because the next pass reports it
    // as a fault.
    bool waiting = now < 5000 || (g.route_ready == 1 && g.route_command_mode != 0) || g.message_kind > 0 ||
                   g.error_kind > 0 || g.edit_button_pending > 0;
    // A button shown as pressed is drawn up again only when a pass sees the mouse released, so the
    // loop keeps running until then.
    for (int k = 1; k <= static_cast<int>(g.button_count) && !waiting; ++k) waiting = g.button_down[k] == 1;
    if (waiting) return now;
    // Phase -1, since the loop tests these timers on every pass.
    double due = std::min(first_pass_after(now, g.blink_time, -1), first_pass_after(now, g.next_second_time, -1));
    if (station().each_pass_next_due != nullptr)
        due = std::min(due, first_pass_after(now, station().each_pass_next_due(), -1));
    if (g.control_dept_state == 2) due = std::min(due, first_pass_after(now, control_department_next_due(), -1));
    // The phase numbers in these three lines must match the blocks of main_loop_step. If work
    // moves to another phase there without a change here, the loop wakes for a pass that does not
    // do it.
    due = std::min(due, first_pass_after(now, signals_would_change() ? at_once : switch_timers_next_due(), 0));
    due = std::min(due, first_pass_after(now, departure_due() ? at_once : next_timed_event(), 1));
    // This work has no timer of its own. When nothing can move now, the term drops out, and the
    // question is asked again after the next wake, which the clock's second brings about in any
    // case.
    due = std::min(due, first_pass_after(now, leaving_trains_would_move() || process_plan_would_act() ? at_once : never, 2));
    return due;
}

// Leaves white on the rest colour as the text colours, so a caller that wants others must set them
// afterwards.
void screen_with_frame()
{
    plat::set_colour(static_cast<int>(g.colour_rest));
    plat::fill_box(0, 0, 640, 480);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::box(0, 0, 639, 479);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_rest));
}

}  // namespace

// Centres on 80 columns: a text of 14 characters starts at column (80 - 14) / 2 = 33. The length
// is made signed first, so a text longer than the line gives a negative column, which is raised to
// 1, instead of wrapping to a huge one.
void print_centred(double row, std::string_view text)
{
    const long column = (80 - static_cast<long>(text.size())) / 2;
    plat::locate(static_cast<int>(column < 1 ? 1 : column), static_cast<int>(to_index(row)));
    plat::print(std::string(text) + "\n");
}

// The loop has no way out of its own; a normal end comes from show_credits_and_exit, which leaves
// through the platform from inside a pass.
void main_program()
{
    plat::init(station().program_name, own_files());
    g.normal_mode = 1;
    start_up();
    initialise();
    for (;;) main_loop_step();
}

// Settles everything needed before the timetable is read: configuration, screen mode, palette and
// start time. The waiting notice printed last stays up while initialise loads the data.
void start_up()
{
    read_config();
    plat::set_mode(plat::Mode::vga640x480);
    init_palette();
    screen_with_frame();
    title_screen();
    // The title screen fills start_time_text itself, so it has to be shown once before the first
    // test and again after each refusal.
    while (!start_time_valid(g.start_time_text)) {
        plat::tone(100, 5);
        title_screen();
    }
    g.sim_clock = val(g.start_time_text);
    screen_with_frame();
    plat::set_char_height(16);
    print_centred(10, "Even geduld a.u.b. De dienstregeling wordt ingelezen.");
    plat::set_char_height(8);
}

std::vector<plat::HeldFile> own_files()
{
    return {{std::string(station().config_file_name), "het configuratiebestand"},
            {manual::manual_file_name, "de handleiding"}};
}

// Reads the text both as one hhmm number and by its last two characters as minutes. "0930" gives
// 930 and 30 and passes if the station's latest start allows it; "0960" fails on its minutes.
bool start_time_valid(std::string_view text)
{
    const double v = val(text);
    const double minutes = val(text.size() >= 2 ? text.substr(text.size() - 2) : text);
    // The clock starts at v as an hhmm value, so a negative or fractional leading number is no time.
    const bool whole_and_positive = v > 0 && v == std::floor(v);
    // For a whole v, being below the latest time plus one means at most the latest time. Midnight
    // needs its own test, because its value 0 is not positive, and only the exact text "0000" is
    // accepted for it.
    return (whole_and_positive && v < station().latest_start_time + 1 && minutes <= 59) || text == "0000";
}

void title_screen()
{
    plat::set_char_height(16);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    print_centred(2, station().station_name);
    print_centred(8, station().start_time_question);
    plat::locate(30, 10);
    plat::print("aanvangstijd: ");
    print_centred(12, "Wis eventueel tijd en voer een nieuwe in.");
    print_centred(14, "Denk aan toets <INSERT>");
    print_centred(20, "Met toets <ESCAPE> stopt U dit programma");
    print_centred(25, credit_line);

    // The cursor must be set again, as the centred lines have moved it down to row 25. The field
    // stands just right of its label on row 10.
    plat::locate(45, 10);
    plat::set_colour(static_cast<int>(g.colour_occupied));
    plat::set_text_background(static_cast<int>(g.colour_black_alt));
    const std::string now = plat::time_text();
    // Takes hours and minutes around the separator: "14:37" becomes "1437". A time past the latest
    // start is replaced, since start_time_valid would refuse it.
    std::string offered = now.substr(0, 2) + now.substr(3, 2);
    if (val(offered) > station().latest_start_time) offered = std::string(station().latest_start_text);
    g.start_time_text = plat::edit_field(4, offered);
    plat::set_char_height(8);
}

// Sets the defaults first and lets the station's after_settings hook run over them, then loads
// tables and timetable, and only then draws the panel and the tabs.
void initialise()
{
    set_train_number_edit(change_track_train_number);
    plat::set_char_height(8);
    g.double_speed = 0;
    g.time_mode_text = "De tijd is normaal.    ";
    g.step_time = 6000;
    g.reference_time = plat::clock_ms();
    g.first_plan_row = 1;
    g.route_indication_mode = 1;
    g.route_indication_text = "volgens de werkelijkheid.   ";
    g.approach_release = 0;
    g.approach_text = "De seinen komen zo snel mogelijk veilig.";
    g.plan_tracks_text = "Vakken van actieve procesplanregel lichten op      ";
    g.star_counter = 1;
    // The counts are narrowed to a byte, so a station can have at most 255 of each; 256 would
    // become 0.
    g.track_count = static_cast<std::uint8_t>(station().track_count);
    g.signal_count = static_cast<std::uint8_t>(station().signal_count);
    g.switch_count = static_cast<std::uint8_t>(station().switch_count);
    g.labels_lit = 1;
    g.route_set_mode = 1;
    if (station().after_settings != nullptr) station().after_settings();
    dim_arrays();
    open_log();
    init_palette();
    make_glyphs();
    load_station_tables();
    read_timetable();

    draw_panel();

    plat::set_colour(static_cast<int>(g.colour_black));
    g.active_tab = 1;
    show_tabs();
}

// One pass does the timed work first and input after it. The heavier work is split over three
// phases, so each block runs on every third pass. Keys are read before the idle wait and the mouse
// after it, so a click that ends the wait is handled in the same pass.
void main_loop_step()
{
    if (plat::clock_ms() < 5000) {
        g.timetable_line_no = 0;
        g.fatal_text = std::string(station().timer_fault_text);
        fatal_error();
    }
    // Stops at the largest signed 16-bit value instead of overflowing; clock_tick sets it back to
    // 0.
    if (g.loop_passes < 32767) g.loop_passes += 1;
    if (station().each_pass != nullptr) station().each_pass();
    blink_colours();

    if (static_cast<int>(g.main_phase) == 0) {
        run_switch_timers();
        update_signals();
    }
    if (static_cast<int>(g.main_phase) == 1) {
        plan_route_timing();
        fire_timed_events();
    }
    if (static_cast<int>(g.main_phase) == 2) {
        move_leaving_trains();
        run_process_plan();
    }
    // Advanced before the idle wait, so that next_pass_due finds here the phase of the pass to
    // come, not of the one just done.
    g.main_phase += 1;
    if (g.main_phase > 2) g.main_phase = 0;

    if (g.route_ready == 1 && g.route_command_mode != 0) process_route_click();
    if (g.control_dept_state == 2) control_department_work();

    // The tick sets the next second from the current clock, so a late tick shifts the following
    // ones and missed seconds are not caught up.
    if (plat::clock_ms() > g.next_second_time) {
        clock_tick(show_credits_and_exit);
        signal_new_message();
    }
    if (g.message_kind > 0) show_message_line();

    g.key_text = plat::read_key();
    if (!g.key_text.empty()) dispatch_key();

    // Placed after the key dispatch, so an error raised by a key is composed in the same pass.
    if (g.error_kind > 0) compose_error_message();
    if (g.edit_button_pending > 0) {
        plan_edit_button();
        g.edit_button_pending = 0;
    }

    // With no key this pass, sleep until the next pass with anything to do or until input comes. Each step the
    // clock takes meanwhile stands for one pass that found nothing to do.
    if (g.key_text.empty()) {
        const int steps = plat::idle_until(next_pass_due());
        // Skipped passes must count towards the phase, or the wake-up would meet the wrong block:
        // phase 1 plus 4 steps gives 5, which is phase 2.
        g.main_phase = std::fmod(g.main_phase + steps, 3);
        g.loop_passes = static_cast<std::int16_t>(std::min(32767, g.loop_passes + steps));
    }

    // The latch makes a press count once: it is set when a click is dispatched and cleared only
    // when no button is down. Holding a button does not repeat the click, and both buttons
    // together (3) do nothing.
    const int buttons = plat::mouse().buttons;
    if (buttons == 0) {
        g.click_latch = 0;
        for (int k = 1; k <= static_cast<int>(g.button_count); ++k)
            if (g.button_down[k] == 1) {
                g.button_down[k] = 0;
                draw_button(k);
            }
    }
    if (buttons == 2 && g.click_latch == 0) {
        g.click_latch = 255;
        dispatch_right_click();
    }
    if (buttons == 1 && g.click_latch == 0) {
        g.click_latch = 255;
        dispatch_left_click();
        // The dispatch leaves a track here when its label was clicked for a route command, and the
        // click is processed at once instead of waiting for the next pass.
        if (g.clicked_track != 0) process_route_click();
    }
}

// Does not close the log itself: both the quit question and the end of the day do so before they
// come here.
void show_credits_and_exit()
{
    plat::set_char_height(16);
    screen_with_frame();
    plat::set_colour(static_cast<int>(g.colour_black_alt));
    plat::set_text_background(static_cast<int>(g.colour_occupied));
    print_centred(8, "Dit programma is geschreven door:");
    print_centred(10, author_line);
    print_centred(12, address_street);
    print_centred(13, address_town);
    plat::set_colour(static_cast<int>(g.colour_occupied));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    print_centred(16, "Met dank aan:");
    // The three lines land on rows 18, 20 and 22, between the heading on 16 and the closing line
    // on 24; a fourth would overwrite that line.
    for (int i = 0; i < 3; ++i) print_centred(18 + 2 * i, thanks[i]);
    print_centred(24, "Zonder hen was dit nooit gelukt");
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    print_centred(28, "Druk een toets");
    // A key that yields code 0 does not end the wait.
    do {
        g.exit_key = plat::key_code(plat::wait_key());
    } while (g.exit_key == 0);
    plat::set_mode(plat::Mode::text80x25);
    plat::exit_program(plat::exit_status::normal);
}

}  // namespace sim
