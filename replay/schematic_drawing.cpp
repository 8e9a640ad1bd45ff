/** @file schematic_drawing.cpp The line schematic: track lines, labels, every element in its state, the grid and the status message. */
#include <algorithm>

#include "item_reader.h"
#include "platform.h"
#include "replay.h"

namespace lograp {

namespace rf = replay_format;

namespace {

/** Width and height of the schematic's view port, (4, 20)-(638, 350). */
constexpr int view_left = 4, view_top = 20, view_right = 638, view_bottom = 350;
constexpr int view_width = view_right - view_left + 1, view_height = view_bottom - view_top + 1;

int view_x(const std::uint8_t* record, rf::Field x) { return replay.view_shift_x + rf::get_int16(record, x); }
int view_y(const std::uint8_t* record, rf::Field y) { return replay.view_offset_y + rf::get_int16(record, y); }

/** The colour command put in front of a shape string. */
std::string colour_command(int colour) { return 'c' + std::to_string(colour); }

/** Reads a key during the full redraw: an arrow that can still move the view moves it and asks for a
 *  restart; every other key is dropped. */
bool redraw_interrupted() {
    const std::string key = read_key_upper();
    if (is_left_arrow(key)) return shift_view(view_shift_step);
    if (is_right_arrow(key)) return shift_view(-view_shift_step);
    return false;
}

/** A number item of the drawing or label file, or nothing when it is no whole number. The replay holds these
 *  numbers in 16 bits, so one beyond that range is an overflow. */
std::optional<long> int16_item(const std::string& item) {
    const auto value = rf::parse_integer(item);
    if (value && !rf::fits_int16(*value)) raise_error(error::overflow);
    return value;
}

void draw_track_lines() {
    for (const std::string_view line : read_text_lines("6")) {
        const auto items = rf::split_items(line, 3);
        if (items.size() < 3) continue;
        const auto x = int16_item(items[0]), y = int16_item(items[1]);
        if (!x || !y) continue;
        draw_shape(replay.view_shift_x + static_cast<int>(*x), replay.view_offset_y + static_cast<int>(*y),
                   "c5" + items[2]);
    }
}

void draw_label(const std::vector<std::string>& items) {
    const auto x = int16_item(items[2]), y = int16_item(items[3]), kind = int16_item(items[4]);
    if (!x || !y || !kind) return;
    const int X = replay.view_shift_x + static_cast<int>(*x), Y = replay.view_offset_y + static_cast<int>(*y);
    const std::string& first = items[0];
    const std::string& second = items[1];
    if (*kind == 0) {
        replay_draw_text(first, X, Y, 7, 8);
    } else if (*kind == 1) {
        const int bottom = second.empty() ? Y - 14 : Y - 24;
        fill_rect(X - 2, Y - 2, X + 90, bottom, 10);
        outline_rect(X - 2, Y - 2, X + 90, bottom, 15);
        // Each text is centred on the box by its own length (15 characters fill it).
        auto centred = [&](const std::string& text) { return X + (15 - static_cast<int>(text.size())) * 3; };
        if (second.empty()) {
            replay_draw_text(first, centred(first), Y - 5, 15, 10);
        } else {
            replay_draw_text(first, centred(first), Y - 15, 15, 10);
            replay_draw_text(second, centred(second), Y - 5, 15, 10);
        }
    }
}

/** Draws every record of one element file with a key check before each; true when an arrow asks for a restart. */
bool draw_records(RecordFile& file, void (*draw)(long)) {
    for (long k = 1; k <= record_count(file); ++k) {
        if (redraw_interrupted()) return true;
        draw(k);
    }
    return false;
}

void draw_signal_black(long k) { replay_draw_signal(k, 0); }

/** The coordinate grid: lines every 10 pixels of the data, white at every multiple of 100. Only the part
 *  of each line inside the view port can show, so the lines are cut to it before drawing. */
void draw_grid() {
    const int saved = plat::colour();
    for (int g = -5000; g <= 5000; g += 10) {
        const int x = replay.view_shift_x + g;
        if (x < 0 || x >= view_width) continue;
        plat::set_colour(g % 100 == 0 ? 15 : 7);
        plat::line(x, std::max(0, replay.view_offset_y - 5000), x, std::min(view_height - 1, replay.view_offset_y + 5000));
    }
    for (int g = -5000; g <= 5000; g += 10) {
        const int y = replay.view_offset_y + g;
        if (y < 0 || y >= view_height) continue;
        plat::set_colour(g % 100 == 0 ? 15 : 7);
        plat::line(std::max(0, replay.view_shift_x - 5000), y, std::min(view_width - 1, replay.view_shift_x + 5000), y);
    }
    plat::set_colour(saved);
}

/** One full redraw; true when an arrow key cut it short. */
bool redraw_once() {
    plat::set_colour(7);
    set_schematic_view_port();
    replay_show_status("Even geduld...");
    draw_track_lines();
    for (const std::string_view line : read_text_lines("7")) {
        if (redraw_interrupted()) return true;
        const auto items = rf::split_items(line, 5);
        if (items.size() >= 5) draw_label(items);
    }
    if (draw_records(files.switch_, replay_draw_switch)) return true;
    plat::set_colour(0);
    if (draw_records(files.signal, draw_signal_black)) return true;
    plat::set_colour(0);
    if (draw_records(files.element, replay_draw_element)) return true;
    plat::set_colour(0);
    if (draw_records(files.window, replay_draw_window)) return true;
    if (draw_records(files.section, replay_draw_section)) return true;
    if (replay.grid) draw_grid();
    replay_clear_status();
    return false;
}

/** Symbol offset, shape and lamp offset of the signal types 1 to 8. */
struct SignalShape {
    int dx, dy;
    const char* moves;
    int lamp_dx, lamp_dy;
};
constexpr SignalShape signal_shapes[] = {
    {1, -1, "u2fr3e2r2fd2gl2hu", 7, -1}, {1, -7, "u2fr3e2r2fd2gl2hu", 7, -7},
    {9, -9, "d2hl3g2l2hu2er2fd", 1, -7}, {9, -3, "d2hl3g2l2hu2er2fd", 1, -1},
    {1, -1, "u2fe2r2fd2gl2hu", 4, -1},   {1, -7, "u2fe2r2fd2gl2hu", 4, -7},
    {9, -9, "d2hg2l2hu2er2fd", 4, -7},   {9, -3, "d2hg2l2hu2er2fd", 4, -1},
};

const SignalShape* signal_shape(int type) { return type >= 1 && type <= 8 ? &signal_shapes[type - 1] : nullptr; }

}  // namespace

void set_schematic_view_port() {
    plat::set_viewport(view_left, view_top, view_right, view_bottom, 8, 5);
    replay.view_port_set = true;
}

void replay_redraw_layout() {
    while (redraw_once()) {
    }
}

void redraw_all_switches() {
    for (long k = 1; k <= record_count(files.switch_); ++k) replay_draw_switch(k);
}

void replay_draw_section(long k) {
    RecordFile& f = files.section;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    std::string prefix;
    switch (r[rf::section::state.offset]) {
    case 'O': prefix = "c0"; break;
    case 'V': prefix = "c7"; break;
    case 'B': prefix = "c4"; break;
    default: break;  // the strokes keep the colour in force
    }
    draw_shape(view_x(r, rf::section::x), view_y(r, rf::section::y), prefix + rf::get_text(r, rf::section::draw));
}

void replay_draw_switch(long k) {
    RecordFile& f = files.switch_;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    const int X = view_x(r, rf::switch_::x), Y = view_y(r, rf::switch_::y);
    const std::string a = rf::get_text(r, rf::switch_::leg_a), b = rf::get_text(r, rf::switch_::leg_b);
    auto leg = [&](const std::string& moves, int colour) { draw_shape(X, Y, colour_command(colour) + moves); };
    if (replay.switch_highlight == 1) {
        leg(a, 12);
        leg(b, 12);
        return;
    }
    switch (r[rf::switch_::state.offset]) {
    case 'O': leg(a, 0); leg(b, 0); break;
    case 'C': leg(a, 1); leg(b, 1); break;
    case 'L': leg(b, 8); leg(a, 7); break;
    case 'R': leg(a, 8); leg(b, 7); break;
    default: break;
    }
}

void replay_draw_signal(long k, int colour) {
    RecordFile& f = files.signal;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    if (const SignalShape* s = signal_shape(rf::get_int16(r, rf::signal::type)))
        draw_shape(view_x(r, rf::signal::x) + s->dx, view_y(r, rf::signal::y) + s->dy, colour_command(colour) + s->moves);
    replay_draw_signal_lamp(k);
}

void replay_draw_signal_lamp(long k) {
    RecordFile& f = files.signal;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    const SignalShape* s = signal_shape(rf::get_int16(r, rf::signal::type));
    const int x = view_x(r, rf::signal::x) + (s ? s->lamp_dx : 0);
    const int y = view_y(r, rf::signal::y) + (s ? s->lamp_dy : 0);
    int colour = -1;
    switch (r[rf::signal::state.offset]) {
    case 'O': colour = 0; break;
    case 'S': colour = 2; break;
    case 'G': colour = 3; break;
    case 'R': colour = 13; break;
    default: return;
    }
    fill_rect(x, y, x + 2, y - 2, colour);
}

void replay_draw_window(long k) {
    RecordFile& f = files.window;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    const int X = view_x(r, rf::window::x), Y = view_y(r, rf::window::y);
    draw_shape(X + 1, Y, "c0r38u10l38d10");
    const char arrow = static_cast<char>(r[rf::window::arrow.offset]);
    if (arrow == 'L') draw_shape(X + 1, Y - 1, "c0h4e4");
    if (arrow == 'R') draw_shape(X + 39, Y - 1, "c0e4h4");
    replay_draw_window_number(k);
}

void replay_draw_window_number(long k) {
    RecordFile& f = files.window;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    const int X = view_x(r, rf::window::x), Y = view_y(r, rf::window::y);
    const std::string number = rf::get_text(r, rf::window::train_number);
    if (number == rf::unknown_train_number) {
        fill_rect(X + 2, Y - 1, X + 38, Y - 9, 0);
        return;
    }
    fill_rect(X + 2, Y - 1, X + 38, Y - 9, 8);
    const std::string shown(rf::trim_right(number));
    replay_draw_text(std::string(6 - shown.size(), ' ') + shown, X + 2, Y - 2, 6, 8);
}

void replay_draw_element(long k) {
    RecordFile& f = files.element;
    read_record(f, k);
    const std::uint8_t* r = f.buffer.data();
    const int X = view_x(r, rf::element::x), Y = view_y(r, rf::element::y);
    const std::string t = rf::get_name(r, rf::element::text);
    const int w = 6 * static_cast<int>(t.size()) + 5;
    switch (r[rf::element::state.offset]) {
    case 'O':
        fill_rect(X - 3, Y + 3, X - 3 + w, Y - 9, 8);
        replay_draw_text(t, X, Y, 0, 8);
        break;
    case 'N':
        fill_rect(X - 3, Y + 3, X - 3 + w, Y - 9, 8);
        replay_draw_text(t, X, Y, 7, 8);
        break;
    case 'G':
        fill_rect(X - 3, Y + 3, X - 3 + w, Y - 9, 0);
        outline_rect(X - 3, Y + 3, X - 3 + w, Y - 9, 2);
        replay_draw_text(t, X, Y, 2, 0);
        break;
    default: break;
    }
}

void replay_show_status(std::string_view text) {
    const int n = static_cast<int>(text.size());
    fill_rect(320 - 3 * n, 10, 320 + 3 * n, 2, 8);
    replay_draw_text(text, 320 - 3 * n, 9, 4, 8);
}

void replay_clear_status() { replay_show_status(std::string(80, ' ')); }

}  // namespace lograp
