/** @file event_step.cpp Applying one event record to the state store, forwards, or taking it back. */
#include "platform.h"
#include "replay.h"

namespace lograp {

namespace rf = replay_format;

// Puts one record of the event log onto the displayed state, or takes it off again. replay_step
// has show_event_time read record n into the shared buffer of files.event_log, cuts the kind and
// three fields out of that buffer and passes them to apply_forwards or apply_backwards. Forwards
// sets the state that the record holds; backwards has to derive the earlier one, from the pair the
// state belongs to or from the window fields.
long event_count() { return record_count(files.event_log); }

void show_event_time(long n) {
    read_record(files.event_log, n);
    const std::uint8_t* r = files.event_log.buffer.data();
    plat::set_colour(7);
    print_at_cell(1, 1, rf::get_text(r, rf::event::date) + " " + rf::get_text(r, rf::event::time));
}

namespace {

/** The state that undoes `state` for an element that alternates between the two states of a pair; empty
 *  when the state has no partner. */
std::string_view partner(std::string_view state, std::string_view first, std::string_view second) {
    if (state == first) return second;
    if (state == second) return first;
    return {};
}

void apply_forwards(char kind, const std::string& a, const std::string& b, const std::string& c) {
    switch (kind) {
    case '1':
        // Window b is emptied before c is filled, so a record that names the same window twice
        // still ends with the number shown.
        replay_set_window_number(b, "");
        replay_set_window_number(c, a);
        break;
    case '2': replay_set_window_number(b, a); break;
    case '3': replay_set_window_number(b, ""); break;
    case '4': replay_set_window_number(b, c); break;
    case '5': replay_set_section_state(a, b); break;
    case '6': replay_set_signal_state(a, b); break;
    case '7': replay_set_switch_state(a, b); break;
    case '8': replay_set_element_state(a, b); break;
    default: break;
    }
}

void apply_backwards(char kind, const std::string& a, const std::string& b, const std::string& c) {
    // partner compares whole strings, so a trailing blank left on the state would match neither
    // side of a pair.
    const std::string_view state = rf::trim_right(b);
    std::string_view undo;
    switch (kind) {
    case '1':
        replay_set_window_number(c, "");
        replay_set_window_number(b, a);
        break;
    case '2': replay_set_window_number(b, ""); break;
    case '3': replay_set_window_number(b, a); break;
    case '4': replay_set_window_number(b, a); break;
    case '5':
        if (!(undo = partner(state, "V", "B")).empty()) replay_set_section_state(a, undo);
        break;
    case '6':
        // ROZ goes back to S, while S itself goes back to G; a state outside these three leaves
        // the signal as it is.
        undo = state == "ROZ" ? std::string_view("S") : partner(state, "S", "G");
        if (!undo.empty()) replay_set_signal_state(a, undo);
        break;
    case '7':
        if (!(undo = partner(state, "L", "R")).empty()) replay_set_switch_state(a, undo);
        break;
    case '8':
        if (!(undo = partner(state, "G", "N")).empty()) replay_set_element_state(a, undo);
        break;
    default: break;
    }
}

}  // namespace

void replay_step(long n, int direction) {
    show_event_time(n);
    const std::uint8_t* r = files.event_log.buffer.data();
    const char kind = static_cast<char>(r[rf::event::kind.offset]);
    // The fields are taken into strings of their own because the real-time wait below reads other
    // records into the same buffer.
    const std::string a = rf::get_text(r, rf::event::field_a);
    const std::string b = rf::get_text(r, rf::event::field_b);
    const std::string c = rf::get_text(r, rf::event::field_c);
    if (direction == 1) {
        apply_forwards(kind, a, b, c);
        // After the last record replay_next_event_time gives -1, and the wait then returns at
        // once.
        if (replay.speed_code == 'R') replay_wait_real_time(replay_next_event_time(n), n);
    } else {
        apply_backwards(kind, a, b, c);
    }
}

}  // namespace lograp
