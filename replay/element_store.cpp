/** @file element_store.cpp The element files as the replay's state store: lookup by name, write-back, reset and initial states. */
#include <algorithm>

#include "item_reader.h"
#include "platform.h"
#include "replay.h"

namespace lograp {

namespace rf = replay_format;

long find_record(RecordFile& file, rf::Field name_field, std::string_view name) {
    long lo = 1, hi = record_count(file);
    while (lo <= hi) {
        // The middle rounded to the nearest whole number, a half going to the even neighbour.
        const long sum = lo + hi;
        long mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0) ++mid;
        read_record(file, mid);
        const int order = rf::compare_names(rf::get_text(file.buffer.data(), name_field), name);
        if (order < 0) {
            lo = mid + 1;
        } else if (order > 0) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    return 0;
}

namespace {

/** Looks `name` up, stores the first character of `state` (a blank when empty), writes the record back and
 *  redraws it. */
void set_state(RecordFile& file, rf::Field name_field, rf::Field state_field, std::string_view name,
               std::string_view state, void (*draw)(long)) {
    const long k = find_record(file, name_field, name);
    if (k == 0) return;
    rf::put_text(file.buffer.data(), state_field, state.empty() ? std::string_view(" ") : state.substr(0, 1));
    write_record(file, k);
    draw(k);
}

/** Sets every record of one file to its undetermined state, on disk. */
void reset_file(RecordFile& file, rf::Field field, std::string_view value) {
    for (long k = 1; k <= record_count(file); ++k) {
        read_record(file, k);
        rf::put_text(file.buffer.data(), field, value);
        write_record(file, k);
    }
}

}  // namespace

void replay_set_section_state(std::string_view name, std::string_view state) {
    set_state(files.section, rf::section::name, rf::section::state, name, state, replay_draw_section);
}

void replay_set_signal_state(std::string_view name, std::string_view state) {
    set_state(files.signal, rf::signal::name, rf::signal::state, name, state, replay_draw_signal_lamp);
}

void replay_set_switch_state(std::string_view name, std::string_view state) {
    set_state(files.switch_, rf::switch_::name, rf::switch_::state, name, state, replay_draw_switch);
}

void replay_set_element_state(std::string_view name, std::string_view state) {
    set_state(files.element, rf::element::name, rf::element::state, name, state, replay_draw_element);
}

void replay_set_window_number(std::string_view name, std::string_view number) {
    RecordFile& file = files.window;
    const long k = find_record(file, rf::window::name, name);
    if (k == 0) return;
    rf::put_text(file.buffer.data(), rf::window::train_number, number);
    write_record(file, k);
    replay_draw_window_number(k);
}

void replay_reset_states() {
    reset_file(files.section, rf::section::state, "O");
    reset_file(files.switch_, rf::switch_::state, "O");
    reset_file(files.signal, rf::signal::state, "O");
    reset_file(files.window, rf::window::train_number, rf::unknown_train_number);
    reset_file(files.element, rf::element::state, "O");
}

void replay_load_initial_states(const std::string& path) {
    if (!file_has_data(path)) {
        // A missing file stays missing, an empty one goes, a directory is left alone.
        remove_empty_file(path, {path, std::string(data_file_role)});
        return;
    }
    replay_clear_status();
    replay_show_status("Laden van aanvangsgegevens...");
    using Setter = void (*)(std::string_view, std::string_view);
    static constexpr Setter groups[] = {replay_set_section_state, replay_set_switch_state, replay_set_signal_state,
                                        replay_set_window_number, replay_set_element_state};
    int group = 0;
    for (const std::string_view line : read_text_lines(path)) {
        auto items = rf::split_items(line, 2);
        if (items.empty()) continue;
        if (items[0] == rf::group_separator) {
            if (group < 4) ++group;  // in the last group a separator line is skipped
            continue;
        }
        if (items.size() < 2) continue;  // a name whose state cannot be read (a cut line) stores nothing
        groups[group](items[0], items[1]);
    }
    if (group < 4) raise_file_error(error::past_end_of_file, path);
}

}  // namespace lograp
