/** @file timetable.cpp The timetable reader: records into plan lines, their checks and the initial occupation. */
#include "model/timetable.h"

#include <optional>
#include <string>

#include "model/config.h"
#include "model/failure_report.h"
#include "platform.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"

namespace sim {

namespace {

/** The timetable file, kept open between portions: its text and the read position, and the error of the read
 *  that ended the text before the end of the file (0 when the text is the whole file). */
struct TimetableFile {
    bool open = false;
    std::string name;
    std::string text;
    std::size_t pos = 0;
    plat::FileError read_error;
};
TimetableFile timetable;
/** Whether a failed read of the timetable has been said: once a run is enough, though an empty plan has the
 *  file opened anew for every later portion. */
bool read_error_said = false;

/** Raised when an item cannot be read: the end of the text read, or a word in a numeric place. */
struct EndOfReading {
    bool text_used_up;
};

bool at_line_end(char c) { return c == '\n' || c == '\r'; }

/** Takes the characters up to the next comma or line end and steps over that separator. */
std::string take_item()
{
    std::string item;
    std::string& t = timetable.text;
    while (timetable.pos < t.size() && t[timetable.pos] != ',' && !at_line_end(t[timetable.pos]))
        item += t[timetable.pos++];
    if (timetable.pos < t.size()) {
        const char separator = t[timetable.pos++];
        if (separator == '\r' && timetable.pos < t.size() && t[timetable.pos] == '\n') ++timetable.pos;
    }
    return item;
}

/** The next numeric item; blanks and line ends before it are skipped. */
double read_number()
{
    std::string& t = timetable.text;
    while (timetable.pos < t.size() && (t[timetable.pos] == ' ' || at_line_end(t[timetable.pos]))) ++timetable.pos;
    if (timetable.pos >= t.size()) throw EndOfReading{true};
    const std::optional<double> number = number_item(take_item());
    if (!number) throw EndOfReading{false};
    return *number;
}

/** The next text item: leading blanks skipped; a quoted item yields the text between its quotes (commas
 *  included), an unquoted one everything up to the comma or line end. */
std::string read_text()
{
    std::string& t = timetable.text;
    while (timetable.pos < t.size() && t[timetable.pos] == ' ') ++timetable.pos;
    if (timetable.pos >= t.size()) throw EndOfReading{true};
    if (t[timetable.pos] != '"') return take_item();
    const std::size_t close = t.find('"', timetable.pos + 1);
    if (close == std::string::npos) throw EndOfReading{true};
    std::string item = t.substr(timetable.pos + 1, close - timetable.pos - 1);
    timetable.pos = close + 1;
    take_item();  // whatever follows the closing quote up to the separator
    return item;
}

[[noreturn]] void record_error(const std::string& text)
{
    g.fatal_text = text;
    fatal_error();
}

bool is_exit_track(double track)
{
    for (int t : station().exit_tracks)
        if (t == track) return true;
    return false;
}

/** Checks the record in plan line i (composition code c) and ends the program on the first fault. */
void check_record(long i, double c)
{
    if (g.plan_train[i] > 899999) record_error("treinnr " + number_text(g.plan_train[i]) + " fout!");
    if (g.plan_action[i] > 5) record_error("Actiecode " + number_text(g.plan_action[i]) + " bestaat niet!");
    for (double time : {g.plan_time[i], g.plan_set_time[i]})
        if (time > 2359 || time < 0) record_error("Tijd " + number_text(time) + " is onmogelijk");
    for (double track : {g.plan_from_track[i], g.plan_to_track[i]})
        if (track > g.track_count || track < 1) record_error("Vak " + number_text(track) + " bestaat niet");
    if (c > g.composition_count || c < 0)
        record_error("Samenstellingscode " + number_text(c) + " bestaat niet." +
                     std::string(station().composition_code_hint));
    if (g.plan_speed[i] > 140 || g.plan_speed[i] < 30)
        record_error("Snelheid " + number_text(g.plan_speed[i]) + " is niet correct!");
}

/** Sets up the panel for a movement that has already happened at the start time. */
void occupy_initially(long i)
{
    const double f = g.plan_from_track[i], t = g.plan_to_track[i];
    g.track_train_number[f] = 0;
    g.track_part_count[f] -= 1;
    if (g.track_part_count[f] < 0) g.track_part_count[f] = 0;
    g.track_train_length[f] = 0;
    g.track_train_speed[f] = 0;

    g.track_train_number[t] = g.plan_train[i];
    if (is_exit_track(t)) {
        g.track_train_number[t] = 0;
        g.track_part_count[t] = 0;
    } else {
        g.track_part_count[t] = 1;
        const std::string& remark = g.plan_remark[i];
        if (!remark.empty() && remark[0] == '>') g.track_train_number[t] = val(remark.substr(1, 6));
        if (!remark.empty() && remark[0] == '/') g.track_part_count[t] = 2;
    }
    g.track_train_length[t] = g.plan_train_length[i];
    g.track_train_speed[t] = g.plan_speed[i];
}

void show_progress(double plan_time)
{
    if (g.initial_load_done == 0) {
        plat::locate(25, 25);
        plat::set_colour(static_cast<int>(g.colour_white));
        plat::set_text_background(static_cast<int>(g.colour_rest));
        plat::print("Ingelezen tot " + number_text(plan_time) + " uur.");
    } else {
        g.message_kind = station().portion_message_kind;
        g.message_text = "Opnieuw stuk dienstregeling ingelezen. nu tot " + number_text(plan_time) + " uur.";
    }
}

/** Reads the nine items of one record into plan line i and applies the storing rules. */
void read_record(long i)
{
    g.timetable_line_no += 1;
    g.plan_train[i] = read_number();
    g.plan_action[i] = read_number();
    g.plan_time[i] = read_number();
    g.plan_set_time[i] = read_number();
    g.plan_from_track[i] = read_number();
    g.plan_to_track[i] = read_number();
    const double composition = read_number();
    g.plan_speed[i] = read_number();
    g.plan_remark[i] = read_text();

    show_progress(g.plan_time[i]);
    check_record(i, composition);

    if (g.plan_action[i] == 1 || g.plan_action[i] == 5) g.plan_destination[i] = g.plan_to_track[i];
    if (g.plan_speed[i] < 100) g.plan_speed[i] = 100;
    if (g.plan_remark[i] == "0") g.plan_remark[i] = ".       ";
    if (g.plan_remark[i].size() >= 11) g.plan_remark[i].resize(10);
    const double c = static_cast<double>(to_index(composition));
    g.plan_composition_name[i] = g.composition_name[c];
    g.plan_train_length[i] = g.composition_length[c];
}

/** Says on standard error what became of the timetable `name` (none when no configuration named one) and why. */
void report_timetable(const std::string& name, const char* what, plat::FileError error)
{
    report_failure("dienstregeling " + (name.empty() ? "" : name + " ") + what, plat::error_text(error));
}

/** Opens the timetable and reads it whole; false when nothing of its name is there or it cannot be opened (no
 *  permission, a folder, a FIFO), which standard error says. */
bool open_timetable()
{
    const plat::FoundFile found = plat::look_up(g.timetable_file_name);
    if (found.kind == plat::FileKind::nothing) {
        report_timetable(g.timetable_file_name, "niet gevonden", found.error);
        return false;
    }
    plat::FileText file = found.kind == plat::FileKind::regular ? plat::read_whole_file(found.name)
                                                                : plat::FileText{false, "", found.error};
    if (!file.opened) {
        report_timetable(found.name, "niet geopend", file.error);
        return false;
    }
    timetable = TimetableFile{true, found.name, std::move(file.text), 0, file.error};
    return true;
}

/** The end of the reading, which closes the file. A read that failed is no end of the file: it is said on
 *  standard error when the reading comes to the place where it failed. */
void end_reading(const EndOfReading& end)
{
    if (end.text_used_up && timetable.read_error && !read_error_said) {
        report_timetable(timetable.name, "niet verder gelezen", timetable.read_error);
        read_error_said = true;
    }
    timetable = TimetableFile{};
}

}  // namespace

void close_timetable()
{
    timetable = TimetableFile{};
    read_error_said = false;
}

void read_timetable()
{
    long i = 40;
    if (g.plan_train[1] == 0) {
        if (!open_timetable()) {
            g.timetable_line_no = 0;
            g.fatal_text = "kon dienstregeling niet vinden!";
            show_fatal_screen();
        }
        i = 1;
    }
    if (timetable.open) {
        try {
            while (i != static_cast<long>(g.plan_size) - 1) {
                read_record(i);
                if (g.initial_load_done == 0 && g.plan_time[i] <= g.sim_clock) occupy_initially(i);
                if (g.plan_time[i] > g.sim_clock) i += 1;
            }
        } catch (const EndOfReading& end) {
            end_reading(end);
        }
    }
    for (const FixedPartCount& fixed : station().fixed_part_counts) g.track_part_count[fixed.track] = fixed.parts;
}

}  // namespace sim
