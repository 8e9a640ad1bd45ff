/** @file replaydata.cpp Builds the replay's data files from readable text sources, validating them, and dumps binary files as text.
 *
 *   replaydata build SOURCE_DIR OUT_DIR   writes "1" to "9" into OUT_DIR
 *   replaydata dump FILE [KIND]           prints a record file as text (KIND: 1-5, 8 or section, signal,
 *                                         switch, window, element, event; by default the file's own name)
 *                                         and fails when an element file is not in the replay's name order
 *
 * Sources (fields separated by "|", "#" at the start of a line is a comment):
 *   sections.txt  name | x | y | pen moves          signals.txt   name | x | y | type
 *   switches.txt  name | x | y | leg L | leg R      windows.txt   name | x | y | arrow (L, R or -)
 *   elements.txt  name | x | y | text               tracks.txt    x | y | pen moves
 *   labels.txt    text | second text | x | y | kind initial.txt   section|switch|signal|window|element | name | value
 *   day.txt       "date | TEXT", "period | FROM | TO", then events  hh:mm:ss | kind | a | b | c, in time order
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "item_reader.h"
#include "pen_moves.h"
#include "record_format.h"

namespace rf = replay_format;

namespace {

// One line that survived the comment filter, split and trimmed. `where` reads like "day.txt:12"
// and goes in front of each message about the line. `fields` holds at least one entry, possibly
// empty, so `fields[0]` can be read without a check; higher indexes need `has_fields` first.
struct SourceLine {
    std::string where;
    std::vector<std::string> fields;
};

// Counts every reported problem in a build. The checks carry on after a failure so that one run
// lists as many mistakes as possible, and `build` looks at this total to decide whether to write
// and what to return.
int problems = 0;

// Reporting and counting belong together: a message printed to stderr by another route would not
// stop `build` from writing its files.
void problem(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), message.c_str());
    ++problems;
}

// Returns the data lines in file order, with blank lines and "#" lines dropped but still counted,
// so the reported positions match the source. An unreadable file counts as a problem and gives an
// empty list, which lets the other sources still be checked.
std::vector<SourceLine> read_source(const std::string& dir, const std::string& name) {
    std::vector<SourceLine> lines;
    std::ifstream in(dir + "/" + name);
    if (!in) {
        problem(name, "cannot read the source file");
        return lines;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string_view t = rf::trim(text);
        if (t.empty() || t[0] == '#') continue;
        SourceLine line{name + ":" + std::to_string(number), {}};
        std::size_t start = 0;
        // Splits at each bar and keeps empty parts: "A1 || 5" gives "A1", "" and "5", and a bar at
        // the end adds an empty last field. A line without a bar gives one field.
        for (;;) {
            const std::size_t bar = t.find('|', start);
            line.fields.emplace_back(rf::trim(t.substr(start, bar == std::string_view::npos ? bar : bar - start)));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Tests for a minimum only; fields beyond the first `n` are accepted and ignored. Callers must
// skip the line on false, since they index the fields directly afterwards.
bool has_fields(const SourceLine& line, std::size_t n) {
    if (line.fields.size() >= n) return true;
    problem(line.where, "expected " + std::to_string(n) + " fields, found " + std::to_string(line.fields.size()));
    return false;
}

/** A text for a fixed-width field: printable, without quotes or commas that the item reader would split. */
bool check_text(const SourceLine& line, const std::string& text, int width, const char* what, bool allow_comma = true) {
    // Length is counted in bytes. A text that is too long is still scanned, so both kinds of
    // problem can be reported for it.
    bool ok = static_cast<int>(text.size()) <= width;
    if (!ok) problem(line.where, std::string(what) + " \"" + text + "\" is longer than " + std::to_string(width));
    // The unsigned type matters: with a signed char, bytes from 128 up would be negative and fall
    // under the `c < 32` test.
    for (unsigned char c : text) {
        if (c < 32 || c == '"' || (!allow_comma && c == ',')) {
            problem(line.where, std::string(what) + " \"" + text + "\" holds a character that is not allowed");
            return false;
        }
    }
    return ok;
}

// Leaves `value` untouched on failure. Callers set it to 0 beforehand and can go on building their
// output line, because the counted problem already keeps that output from being written.
bool check_int16(const SourceLine& line, const std::string& text, const char* what, int& value) {
    const auto v = rf::parse_integer(text);
    if (!v || !rf::fits_int16(*v)) {
        problem(line.where, std::string(what) + " \"" + text + "\" is no 16-bit number");
        return false;
    }
    value = static_cast<int>(*v);
    return true;
}

// Parses the moves only to validate them; the commands are thrown away and the original text is
// what gets stored. The length check runs only on moves that parse.
bool check_moves(const SourceLine& line, const std::string& moves, int width, const char* what) {
    std::vector<rf::PenCommand> commands;
    std::string error;
    if (!rf::parse_pen_moves(moves, commands, error)) {
        problem(line.where, std::string(what) + " \"" + moves + "\": " + error);
        return false;
    }
    return check_text(line, moves, width, what);
}

/** The records of one element file, with their names, before sorting. */
struct ElementFile {
    // Selects the layout, and with it the record length and name field. As a number from 0 to 4 it
    // also indexes the source names, the element files and the world's states.
    rf::FileKind kind;
    // Each name stands beside its finished bytes, so the sort and the duplicate messages need not
    // decode a record.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> records;
    std::map<std::string, std::string> origin;  ///< name -> source position

    // Cuts trailing blanks from the name asked for, since `origin` is keyed by names that were
    // trimmed when their line was read.
    bool has(const std::string& name) const { return origin.count(std::string(rf::trim_right(name))) > 0; }
};

// Appends a record of blanks, fills in the name and returns it for the caller to complete. Fields
// the caller never sets, such as a window's spare field, stay blank. The reference points into
// `file.records` and is valid only until the next record is added. Bad names are reported but
// still get a record, so the rest of the line is checked too.
std::vector<std::uint8_t>& new_record(ElementFile& file, const SourceLine& line, const std::string& name) {
    const rf::FileLayout& l = rf::layout(file.kind);
    check_text(line, name, l.name.width, "name", false);
    if (name.empty()) problem(line.where, "empty name");
    // `emplace` does not overwrite, so `origin` keeps the first position and the message points
    // back to it, however often the name is repeated.
    if (!file.origin.emplace(name, line.where).second)
        problem(line.where, "name \"" + name + "\" already used at " + file.origin[name]);
    file.records.emplace_back(name, std::vector<std::uint8_t>(l.record_length, ' '));
    auto& record = file.records.back().second;
    rf::put_text(record.data(), l.name, name);
    return record;
}

// Expects the position in fields 1 and 2, so the caller must have checked the field count. A
// coordinate that fails to parse leaves its bytes blank.
void put_position(const SourceLine& line, std::vector<std::uint8_t>& record, rf::Field fx, rf::Field fy) {
    int x = 0, y = 0;
    if (check_int16(line, line.fields[1], "x", x)) rf::put_int16(record.data(), fx, x);
    if (check_int16(line, line.fields[2], "y", y)) rf::put_int16(record.data(), fy, y);
}

// Reads one source into sorted records. `kind` must be one of the five element kinds: it indexes
// `sources`, whose order has to follow the numbering of `FileKind`, and events have no entry
// there.
ElementFile read_elements(const std::string& dir, rf::FileKind kind) {
    static const char* const sources[] = {"sections.txt", "signals.txt", "switches.txt", "windows.txt", "elements.txt"};
    ElementFile file{kind, {}, {}};
    for (const SourceLine& line : read_source(dir, sources[static_cast<int>(kind)])) {
        const std::size_t needed = kind == rf::FileKind::switch_ ? 5 : 4;
        if (!has_fields(line, needed)) continue;
        auto& r = new_record(file, line, line.fields[0]);
        switch (kind) {
        case rf::FileKind::section:
            put_position(line, r, rf::section::x, rf::section::y);
            check_moves(line, line.fields[3], rf::section::draw.width, "shape");
            rf::put_text(r.data(), rf::section::draw, line.fields[3]);
            // Every section record starts with state "O". The states from initial.txt do not come
            // back into these records; they go into their own file, "9".
            rf::put_text(r.data(), rf::section::state, "O");
            break;
        case rf::FileKind::signal: {
            put_position(line, r, rf::signal::x, rf::signal::y);
            int type = 0;
            // The range is tested only when the number parsed, so a text such as "x" gives one
            // message and not two. Types 1 and 8 pass; 0 and 9 are reported.
            if (check_int16(line, line.fields[3], "type", type) && (type < 1 || type > 8))
                problem(line.where, "signal type " + std::to_string(type) + " is not 1 to 8");
            rf::put_int16(r.data(), rf::signal::type, type);
            rf::put_text(r.data(), rf::signal::state, "O");
            break;
        }
        case rf::FileKind::switch_:
            put_position(line, r, rf::switch_::x, rf::switch_::y);
            check_moves(line, line.fields[3], rf::switch_::leg_a.width, "leg L");
            check_moves(line, line.fields[4], rf::switch_::leg_b.width, "leg R");
            rf::put_text(r.data(), rf::switch_::leg_a, line.fields[3]);
            rf::put_text(r.data(), rf::switch_::leg_b, line.fields[4]);
            rf::put_text(r.data(), rf::switch_::state, "O");
            break;
        case rf::FileKind::window: {
            put_position(line, r, rf::window::x, rf::window::y);
            const std::string& arrow = line.fields[3];
            if (arrow != "L" && arrow != "R" && arrow != "-") problem(line.where, "arrow must be L, R or -");
            // The source writes "-" for a window without an arrow, and the record stores that as a
            // blank.
            rf::put_text(r.data(), rf::window::arrow, arrow == "-" ? " " : arrow);
            rf::put_text(r.data(), rf::window::train_number, rf::unknown_train_number);
            break;
        }
        case rf::FileKind::element:
            put_position(line, r, rf::element::x, rf::element::y);
            check_text(line, line.fields[3], rf::element::text.width, "text");
            rf::put_text(r.data(), rf::element::text, line.fields[3]);
            rf::put_text(r.data(), rf::element::state, "O");
            break;
        case rf::FileKind::event: break;
        }
    }
    // The replay looks names up by halving, so the records stand in its own name order.
    std::stable_sort(file.records.begin(), file.records.end(),
                     [](const auto& a, const auto& b) { return rf::compare_names(a.first, b.first) < 0; });
    return file;
}

// Closes the stream before testing it, because buffered bytes may only reach the disk at that
// point and a late write error would otherwise go unnoticed. A failed open also ends up here, as
// the write then has no effect and the stream stays failed. Failures add to `problems`.
bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) problem(path, "cannot write the file");
    return static_cast<bool>(out);
}

// Joins the records without separators or a header, in their sorted order. Record k, counted from
// 1, therefore starts at byte (k - 1) times the record length, which is how `dump` finds it.
std::string record_bytes(const ElementFile& file) {
    std::string bytes;
    for (const auto& [name, record] : file.records) bytes.append(record.begin(), record.end());
    return bytes;
}

// Makes one line "x,y,moves" per track, in source order. The moves go through `quote_item`,
// whereas the label texts are written bare.
std::string build_tracks(const std::string& dir) {
    std::string out;
    for (const SourceLine& line : read_source(dir, "tracks.txt")) {
        if (!has_fields(line, 3)) continue;
        int x = 0, y = 0;
        check_int16(line, line.fields[0], "x", x);
        check_int16(line, line.fields[1], "y", y);
        check_moves(line, line.fields[2], 255, "track line");
        out += std::to_string(x) + "," + std::to_string(y) + "," + rf::quote_item(line.fields[2]) + "\n";
    }
    return out;
}

std::string build_labels(const std::string& dir) {
    std::string out;
    for (const SourceLine& line : read_source(dir, "labels.txt")) {
        if (!has_fields(line, 5)) continue;
        int x = 0, y = 0, kind = 0;
        // Commas are refused in both texts because they are written unquoted below: "Spoor, 2"
        // would be read back as two items and shift the rest of the line.
        check_text(line, line.fields[0], 40, "text", false);
        check_text(line, line.fields[1], 40, "second text", false);
        check_int16(line, line.fields[2], "x", x);
        check_int16(line, line.fields[3], "y", y);
        if (check_int16(line, line.fields[4], "kind", kind) && kind != 0 && kind != 1)
            problem(line.where, "label kind must be 0 or 1");
        out += line.fields[0] + "," + line.fields[1] + "," + std::to_string(x) + "," + std::to_string(y) + "," +
               std::to_string(kind) + "\n";
    }
    return out;
}

/** The states each kind of element may take, in the event log and the initial states. */
bool valid_state(rf::FileKind kind, const std::string& state) {
    switch (kind) {
    case rf::FileKind::section: return state == "V" || state == "B" || state == "O";
    case rf::FileKind::signal: return state == "S" || state == "G" || state == "ROZ" || state == "O";
    case rf::FileKind::switch_: return state == "L" || state == "R" || state == "C" || state == "O";
    case rf::FileKind::element: return state == "N" || state == "G" || state == "O";
    // Windows hold a train number instead of a state; their values are checked where they are
    // read.
    default: return true;
    }
}

/** What the replay shows while the day runs: every element's state and every window's number. */
struct World {
    // One map per element kind, indexed by the number of the `FileKind`, from name to current
    // value. For windows the value is the train number, and an empty string means the window is
    // empty. A name that is absent has no known value yet.
    std::map<std::string, std::string> state[5];
};

// The kind words accepted in the first field of initial.txt, matched exactly. Events are left out
// because they have no initial state.
const std::map<std::string, rf::FileKind> kind_names = {{"section", rf::FileKind::section},
                                                         {"signal", rf::FileKind::signal},
                                                         {"switch", rf::FileKind::switch_},
                                                         {"window", rf::FileKind::window},
                                                         {"element", rf::FileKind::element}};

// Writes the start values as "name,value" lines and puts the same values in `world`, from which
// `build_events` then plays the day. The source lines may mix the kinds freely; they are gathered
// per group and keep their source order within it.
std::string build_initial(const std::string& dir, const ElementFile* element_files, World& world) {
    // The replay reads the groups in this order: sections, switches, signals, windows, elements.
    static const rf::FileKind order[] = {rf::FileKind::section, rf::FileKind::switch_, rf::FileKind::signal,
                                         rf::FileKind::window, rf::FileKind::element};
    std::string groups[5];
    for (const SourceLine& line : read_source(dir, "initial.txt")) {
        if (!has_fields(line, 3)) continue;
        const auto kind = kind_names.find(line.fields[0]);
        if (kind == kind_names.end()) {
            problem(line.where, "unknown element kind \"" + line.fields[0] + "\"");
            continue;
        }
        const int k = static_cast<int>(kind->second);
        const std::string& name = line.fields[1];
        const std::string& value = line.fields[2];
        if (!element_files[k].has(name)) problem(line.where, line.fields[0] + " \"" + name + "\" does not exist");
        if (kind->second == rf::FileKind::window) {
            // An empty value passes and means an empty window. Commas are refused because the
            // value is written unquoted.
            check_text(line, value, 6, "train number", false);
        } else if (!valid_state(kind->second, value)) {
            problem(line.where, "state \"" + value + "\" is not valid for a " + line.fields[0]);
        }
        world.state[k][name] = value;
        // The position in `order` differs from the number of the kind. A switch has `k` 2, since
        // it follows sections and signals there, but is written in group 1, right after the
        // sections. `world` uses the first number and `groups` the second.
        const int group = static_cast<int>(std::find(order, order + 5, kind->second) - order);
        groups[group] += name + "," + value + "\n";
    }
    std::string out;
    for (int g = 0; g < 5; ++g) {
        out += groups[g];
        // Four separator lines stand between the five groups, and an empty group keeps its
        // separators; without them the following groups would be taken for the wrong kind.
        if (g < 4) out += std::string(rf::group_separator) + "," + std::string(rf::group_separator) + "\n";
    }
    return out;
}

// One event as read, kept as text except for its time. For kinds 1 to 4, `a` is a train number,
// `b` a window and `c` a second window or a new number. For kinds 5 to 8, `a` names the element
// and `b` gives its new state.
struct Event {
    int seconds = 0;
    std::string where;
    std::string kind, a, b, c;
};

// Accepts exactly hh:mm:ss from 00:00:00 to 23:59:59; "9:05:00" fails on its length and "24:00:00"
// on its hour. The digits are checked before any conversion, so `stoi` cannot throw. `seconds` may
// already have changed when the range test fails, so use it only on true.
bool parse_time(const std::string& text, int& seconds) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (text[i] < '0' || text[i] > '9') return false;
    seconds = rf::time_seconds(text);
    return std::stoi(text.substr(0, 2)) < 24 && std::stoi(text.substr(3, 2)) < 60 && std::stoi(text.substr(6, 2)) < 60;
}

// The inverse of `parse_time`: 45296 gives 45296 / 3600 = 12 hours, 754 % 60 = 34 minutes and 56
// seconds, so "12:34:56".
std::string time_text(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
    return text;
}

/** Checks one event against what the replay would show and moves the world on, so that trains only step
 *  out of windows that hold them and every state record alternates with its partner (which keeps taking
 *  records back exact). */
void check_event(const Event& e, const ElementFile* element_files, World& world) {
    auto need = [&](rf::FileKind kind, const std::string& name) {
        if (element_files[static_cast<int>(kind)].has(name)) return true;
        problem(e.where, std::string(rf::layout(kind).what) + " \"" + name + "\" does not exist");
        return false;
    };
    auto& windows = world.state[static_cast<int>(rf::FileKind::window)];
    // A window without a known value yields a marker that is neither empty nor an ordinary train
    // number. Moving a train into or out of it is thus reported until initial.txt or an earlier
    // event has given the window a value.
    auto number_in = [&](const std::string& w) {
        const auto it = windows.find(w);
        return it == windows.end() ? std::string("##??##") : it->second;
    };
    // Anything but a single character becomes 0, so "12" and an empty kind are rejected by the
    // range test below, as are letters.
    const int kind = e.kind.size() == 1 ? e.kind[0] - '0' : 0;
    if (kind < 1 || kind > 8) {
        problem(e.where, "kind \"" + e.kind + "\" is not 1 to 8");
        return;
    }
    if (kind <= 4) {
        const std::string number = e.a.substr(0, 6);
        if (e.a.empty() || e.a.size() > 6) problem(e.where, "train number \"" + e.a + "\" must have 1 to 6 characters");
        if (!need(rf::FileKind::window, e.b)) return;
        // Kind 1 moves train `a` from window `b` to window `c`, kind 2 puts it in `b`, kind 3
        // clears it from `b`, and kind 4 replaces it in `b` by the number `c`. The windows are
        // updated even after a mismatch, so one mistake does not make every later event of that
        // train fail.
        if (kind == 1) {
            if (!need(rf::FileKind::window, e.c)) return;
            if (number_in(e.b) != number) problem(e.where, "window " + e.b + " does not hold " + number);
            if (!number_in(e.c).empty()) problem(e.where, "window " + e.c + " is not empty (" + number_in(e.c) + ")");
            windows[e.b] = "";
            windows[e.c] = number;
        } else if (kind == 2) {
            if (!number_in(e.b).empty()) problem(e.where, "window " + e.b + " is not empty (" + number_in(e.b) + ")");
            windows[e.b] = number;
        } else {
            if (number_in(e.b) != number) problem(e.where, "window " + e.b + " does not hold " + number);
            if (kind == 4 && (e.c.empty() || e.c.size() > 6)) problem(e.where, "new number must have 1 to 6 characters");
            windows[e.b] = kind == 3 ? "" : e.c;
        }
        return;
    }
    // Kinds 5 to 8 index `kinds` and `pairs` alike, so the two tables must keep the same order.
    // Kind 7 gives index 2: a switch, alternating between "L" and "R".
    static const rf::FileKind kinds[] = {rf::FileKind::section, rf::FileKind::signal, rf::FileKind::switch_,
                                         rf::FileKind::element};
    static const char* const pairs[][2] = {{"V", "B"}, {"S", "G"}, {"L", "R"}, {"N", "G"}};
    const rf::FileKind k = kinds[kind - 5];
    if (!need(k, e.a)) return;
    if (!valid_state(k, e.b)) problem(e.where, "state \"" + e.b + "\" is not valid");
    // A name without an initial state gets an empty one here, which matches no partner. The first
    // event of each element is therefore reported unless initial.txt gave it one of its paired
    // states, or "ROZ" for a signal; "O" does not do.
    std::string& now = world.state[static_cast<int>(k)][e.a];
    // After "ROZ" (run on sight) the signal can only go back to stop.
    const std::string before = now == "ROZ" ? "G" : now;
    const char* const* pair = pairs[kind - 5];
    // Taking a record back puts the partner state in place. If a section that is already "V" got
    // another "V", undoing it would give "B" although it was "V" before. For signals, S to ROZ to
    // S passes, while ROZ to G fails because "ROZ" counts as "G" here.
    const bool alternates = (e.b == pair[0] && before == pair[1]) || (e.b == pair[1] && before == pair[0]) ||
                            (e.b == "ROZ" && before == "S");
    if (!alternates)
        problem(e.where, std::string(rf::layout(k).what) + " " + e.a + " goes from \"" + now + "\" to \"" + e.b +
                             "\"; taking it back would not restore it");
    now = e.b;
}

// Works in two passes. The first collects the date, the period and the events; the second checks
// and encodes them. The date and period lines may thus stand anywhere in day.txt and still apply
// to all events. If one is repeated, the last counts.
std::string build_events(const std::string& dir, const ElementFile* element_files, World& world) {
    std::string date;
    // Without a period line every time that `parse_time` accepts lies within these bounds. Both
    // ends are inclusive.
    int first = 0, last = 24 * 3600;
    std::vector<Event> events;
    for (const SourceLine& line : read_source(dir, "day.txt")) {
        const std::string& head = line.fields[0];
        if (head == "date" && has_fields(line, 2)) {
            date = line.fields[1];
            check_text(line, date, rf::event::date.width, "date");
        } else if (head == "period" && has_fields(line, 3)) {
            if (!parse_time(line.fields[1], first) || !parse_time(line.fields[2], last))
                problem(line.where, "period needs two times hh:mm:ss");
        } else if (has_fields(line, 3)) {
            Event e;
            if (!parse_time(head, e.seconds)) {
                problem(line.where, "bad time \"" + head + "\"");
                continue;
            }
            e.where = line.where;
            e.kind = line.fields[1];
            e.a = line.fields[2];
            e.b = line.fields.size() > 3 ? line.fields[3] : "";
            e.c = line.fields.size() > 4 ? line.fields[4] : "";
            events.push_back(e);
        }
    }
    if (events.empty()) problem("day.txt", "no events");
    std::string out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // Equal times are allowed and keep their source order. Each event is compared only with
        // the one directly above it, so a single late time does not cause a message for every
        // event that follows.
        if (i > 0 && e.seconds < events[i - 1].seconds)
            problem(e.where, "time " + time_text(e.seconds) + " comes before the time of the event above it");
        if (e.seconds < first || e.seconds > last)
            problem(e.where, "time " + time_text(e.seconds) + " lies outside the period");
        // Must run in event order, once for each event, as it moves `world` on to the state that
        // the next event is checked against.
        check_event(e, element_files, world);
        // Carries only the position, which is all that `check_text` needs from a line.
        SourceLine where{e.where, {}};
        check_text(where, e.a, rf::event::field_a.width, "field a");
        check_text(where, e.b, rf::event::field_b.width, "field b");
        check_text(where, e.c, rf::event::field_c.width, "field c");
        std::uint8_t record[rf::event::length];
        rf::put_text(record, rf::event::date, date);
        rf::put_text(record, rf::event::time, time_text(e.seconds));
        rf::put_text(record, rf::event::kind, e.kind);
        rf::put_text(record, rf::event::field_a, e.a);
        rf::put_text(record, rf::event::field_b, e.b);
        rf::put_text(record, rf::event::field_c, e.c);
        out.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    return out;
}

// The order matters: the element files come first because the initial states and the events look
// names up in them, and the initial states come before the events because they fill `world`.
// Nothing is written until all sources have passed, so a mistake in any of them leaves the output
// directory untouched.
int build(const std::string& source_dir, const std::string& out_dir) {
    ElementFile element_files[5];
    for (int k = 0; k < 5; ++k) element_files[k] = read_elements(source_dir, static_cast<rf::FileKind>(k));
    World world;
    const std::string tracks = build_tracks(source_dir);
    const std::string labels = build_labels(source_dir);
    const std::string initial = build_initial(source_dir, element_files, world);
    const std::string events = build_events(source_dir, element_files, world);
    if (problems > 0) {
        std::fprintf(stderr, "replaydata: %d problem(s); no files written\n", problems);
        return 1;
    }
    for (int k = 0; k < 5; ++k)
        write_file(out_dir + "/" + rf::layout(static_cast<rf::FileKind>(k)).file_name, record_bytes(element_files[k]));
    write_file(out_dir + "/6", tracks);
    write_file(out_dir + "/7", labels);
    write_file(out_dir + "/8", events);
    write_file(out_dir + "/9", initial);
    // `write_file` adds to the same counter, so a failed write gives status 1 here. The files
    // after it are still attempted.
    return problems > 0 ? 1 : 0;
}

// Prints one record with its number `k`, counted from 1, and the fields in a fixed order for each
// kind. Texts are put in quotes so that an empty field still shows. `r` must point at a whole
// record of that kind.
void dump_record(rf::FileKind kind, const std::uint8_t* r, long k) {
    auto text = [&](rf::Field f) { return "\"" + rf::get_text(r, f) + "\""; };
    auto number = [&](rf::Field f) { return std::to_string(rf::get_int16(r, f)); };
    std::string line = std::to_string(k);
    auto add = [&](const std::string& s) { line += " | " + s; };
    switch (kind) {
    case rf::FileKind::section:
        add(text(rf::section::name)), add(number(rf::section::x)), add(number(rf::section::y));
        add(text(rf::section::draw)), add(text(rf::section::state));
        break;
    case rf::FileKind::signal:
        add(text(rf::signal::name)), add(number(rf::signal::x)), add(number(rf::signal::y));
        add(number(rf::signal::type)), add(text(rf::signal::state));
        break;
    case rf::FileKind::switch_:
        add(text(rf::switch_::name)), add(number(rf::switch_::x)), add(number(rf::switch_::y));
        add(text(rf::switch_::leg_a)), add(text(rf::switch_::leg_b)), add(text(rf::switch_::state));
        break;
    case rf::FileKind::window:
        add(text(rf::window::name)), add(number(rf::window::x)), add(number(rf::window::y));
        add(text(rf::window::spare)), add(text(rf::window::arrow)), add(text(rf::window::train_number));
        break;
    case rf::FileKind::element:
        add(text(rf::element::name)), add(number(rf::element::x)), add(number(rf::element::y));
        add(text(rf::element::text)), add(text(rf::element::state));
        break;
    case rf::FileKind::event:
        add(text(rf::event::date)), add(text(rf::event::time)), add(text(rf::event::kind));
        add(text(rf::event::field_a)), add(text(rf::event::field_b)), add(text(rf::event::field_c));
        break;
    }
    std::printf("%s\n", line.c_str());
}

int dump(const std::string& path, std::string kind_name) {
    // Falls back on the last part of the path: "out/3" gives "3", a switch file. Names such as
    // "6", "7" and "9" are not in the table, as those files hold lines of text, and end with
    // status 2 unless a kind is given.
    if (kind_name.empty()) kind_name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    static const std::map<std::string, rf::FileKind> kinds = {
        {"1", rf::FileKind::section}, {"2", rf::FileKind::signal},  {"3", rf::FileKind::switch_},
        {"4", rf::FileKind::window},  {"5", rf::FileKind::element}, {"8", rf::FileKind::event},
        {"section", rf::FileKind::section}, {"signal", rf::FileKind::signal},   {"switch", rf::FileKind::switch_},
        {"window", rf::FileKind::window},   {"element", rf::FileKind::element}, {"event", rf::FileKind::event}};
    const auto kind = kinds.find(kind_name);
    if (kind == kinds.end()) {
        std::fprintf(stderr, "replaydata: say which kind of record file %s holds\n", path.c_str());
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replaydata: cannot read %s\n", path.c_str());
        return 1;
    }
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    const int length = rf::layout(kind->second).record_length;
    // Counts whole records only; leftover bytes are mentioned at the end and do not change the
    // status. An empty file gives a count of 0, prints nothing and succeeds.
    const long count = static_cast<long>(bytes.size() / length);
    const auto* records = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const rf::Field name = rf::layout(kind->second).name;
    int status = 0;
    for (long k = 1; k <= count; ++k) {
        const std::uint8_t* r = records + (k - 1) * length;
        dump_record(kind->second, r, k);
        // The test `k > 1` must come before the comparison, which reads the record in front of
        // `r`. Equal names fail as well, since a lookup by halving needs each name once. Events
        // are exempt because they stand in time order.
        if (kind->second != rf::FileKind::event && k > 1 &&
            rf::compare_names(rf::get_text(r - length, name), rf::get_text(r, name)) >= 0) {
            std::fprintf(stderr, "replaydata: record %ld is not in name order after record %ld\n", k, k - 1);
            status = 1;
        }
    }
    if (bytes.size() % length != 0)
        std::printf("(%zu trailing bytes of a partial record)\n", bytes.size() % length);
    return status;
}

}  // namespace

// Returns 0 on success, 1 when a source, file or name order has a problem, and 2 for wrong
// arguments or a record kind that cannot be determined. An empty KIND counts as one left out.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "dump") return dump(args[1], args.size() == 3 ? args[2] : "");
    std::fprintf(stderr, "usage: replaydata build SOURCE_DIR OUT_DIR | replaydata dump FILE [KIND]\n");
    return 2;
}
