/** @file pacing.cpp Real-time play: waiting for the next record's time with a running clock. */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform.h"
#include "replay.h"

namespace lograp {

namespace rf = replay_format;

namespace {

int record_seconds(long n) {
    read_record(files.event_log, n);
    return rf::time_seconds(rf::get_text(files.event_log.buffer.data(), rf::event::time));
}

/** The last two digits of a clock part, with a leading zero. */
std::string two_digits(long value) {
    const std::string digits = '0' + std::to_string(value);
    return digits.substr(digits.size() - 2);
}

}  // namespace

double replay_next_event_time(long n) {
    if (n + 1 > event_count()) return -1;
    // The platform clock never runs backwards or wraps within a run, so a wait across midnight ends too.
    const double now = std::floor(plat::clock_seconds());
    const int here = record_seconds(n);
    return now + (record_seconds(n + 1) - here);
}

void replay_wait_real_time(double due, long n) {
    if (due == -1) return;
    plat::set_colour(7);
    const int s = record_seconds(n);
    const double t0 = plat::clock_seconds();
    std::string shown;
    for (;;) {
        long c = std::lround(s + (plat::clock_seconds() - t0));
        const long h = c / 3600;
        c -= 3600 * h;
        const long m = c / 60;
        c -= 60 * m;
        const std::string clock = two_digits(h) + ":" + two_digits(m) + ":" + two_digits(c);
        if (clock != shown) {  // the same text again would paint the same pixels
            plat::set_colour(7);
            print_at_cell(1, 13, clock);
            shown = clock;
        }
        // Arrows, W and F1 act at once; every other key is kept, after the ones before it, for the key loop.
        const std::string key = read_key_upper();
        if (key.empty()) {
            // Sleep until the shown clock turns to its next second or the record is due, a little early rather
            // than late: lround turns the elapsed time at each half second.
            const double elapsed = plat::clock_seconds() - t0;
            const double next_turn = t0 + std::floor(elapsed + 0.5) + 0.5;
            plat::idle_until(std::min(due, next_turn) * 1000 - 0.01);
        } else {
            bool acted = false;
            if (is_left_arrow(key) || is_right_arrow(key)) {
                acted = shift_view(is_left_arrow(key) ? view_shift_step : -view_shift_step);
                if (acted) replay_redraw_layout();
            } else if (key == "W") {
                toggle_switch_highlight();
                acted = true;
            } else if (is_f1(key)) {
                toggle_help();
                acted = true;
            } else if (key == "5") {
                plat::set_colour(7);
                print_play_label("STOP");
            }
            if (!acted) replay.pending_keys.push_back(key);
        }
        const bool stop_kept = std::any_of(replay.pending_keys.begin(), replay.pending_keys.end(),
                                           [](const std::string& k) { return k == "5" || k == escape_key; });
        if (plat::clock_seconds() >= due || stop_kept) break;
    }
}

}  // namespace lograp
