/** @file config.cpp The configuration file reader and the fatal-error screen through which the simulator ends on errors. */
#include "model/config.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "model/failure_report.h"
#include "model/log.h"
#include "platform.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"

namespace sim {

namespace {

/** Reads a text file item by item: an item ends at a comma or at the line end; blanks belong to the item. */
class ItemReader {
public:
    explicit ItemReader(std::string content) : text_(std::move(content)) {}

    /** The next item, or nothing at the end of the file. */
    std::optional<std::string> item()
    {
        if (pos_ >= text_.size()) return std::nullopt;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == ',') break;
            if (c == '\n') break;
            if (c == '\r') {
                if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                break;
            }
            out += c;
        }
        return out;
    }

    /** The rest of the current line as one text, or nothing at the end of the file. */
    std::optional<std::string> line()
    {
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
        std::string out = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return out;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

/** Raised inside the reader for a file that ends early or a number that cannot be read, or for a file that
 *  cannot be opened or read, with the error of that failure (none for the others). */
struct ReadFailure {
    plat::FileError error;
};

[[noreturn]] void layout_error(const char* expected)
{
    g.timetable_line_no = 0;
    g.fatal_text = std::string(expected) + number_text(g.config_line_no);
    fatal_error();
}

std::string must(std::optional<std::string> item)
{
    if (!item) throw ReadFailure{};
    return *item;
}

void read_config_file(ItemReader& in)
{
    g.config_line_no = 0;
    std::string item;
    for (;;) {
        item = must(in.line());
        g.config_line_no += 1;
        if (item.rfind("\\\\", 0) != 0) break;
    }
    if (item != "[DATAFILES]") layout_error("verwachtte >> [DATAFILES] << op regel ");

    g.config_line_no += 1;
    item = must(in.item());
    if (item.rfind("LOGFILE=", 0) != 0 || item.size() != 20)
        layout_error("verwachtte >> LOGFILE=????????.??? << op regel ");
    g.log_file_name = item.substr(item.size() - 12);

    g.config_line_no += 1;
    item = must(in.item());
    if (item.rfind("LOGGEN=", 0) != 0 || item.size() != 10)
        layout_error("verwachtte >> LOGGEN=AAN (of UIT) << op regel ");
    g.log_enabled = item.substr(7) == "AAN" ? 1 : 0;
    // From here on the log's name is the log's: nothing else the run writes may take its place. A name that the
    // run already holds for something else (the trace, the configuration) stays that file's, and the log is
    // refused when it is made.
    if (g.log_enabled == 1 && !plat::held_file(g.log_file_name)) plat::hold_file(g.log_file_name, std::string(log_role));

    g.config_line_no += 1;
    item = must(in.item());
    if (item.rfind("DIENSTREGELING=", 0) != 0 || item.size() != 27)
        layout_error("verwachtte >> DIENSTREGELING=????????.??? << op regel ");
    g.timetable_file_name = item.substr(item.size() - 12);
    plat::hold_file(g.timetable_file_name, "de dienstregeling");

    g.config_line_no += 1;
    must(in.line());

    g.config_line_no += 1;
    item = must(in.item());
    if (item != "[TREINSAMENSTELLINGEN]") layout_error("verwachtte >> [TREINSAMENSTELLINGEN] << op regel ");

    g.config_line_no += 1;
    item = must(in.item());
    const double count = val(item);
    // A negative count would size the composition table below zero: refused like a count of 0.
    if (count <= 0 || count > 40) layout_error("verwachtte AANTAL SAMENSTELLINGEN op regel ");
    g.composition_count = count;

    const long codes = to_index(count);
    g.composition_name.dim(codes);
    g.composition_length.dim(codes);
    for (long k = 0; k <= codes; ++k) {
        g.composition_name[k] = must(in.item());
        const std::optional<double> length = number_item(must(in.item()));
        if (!length) throw ReadFailure{};
        g.composition_length[k] = *length;
    }
}

}  // namespace

void read_config()
{
    const std::string config(station().config_file_name);
    const plat::FoundFile found = plat::look_up(config);
    if (found.kind != plat::FileKind::regular) {
        // Nothing on the screen: the first reading of the timetable ends the program. Standard error says which
        // file was looked for.
        report_failure("configuratiebestand " + config + " niet gevonden", plat::error_text(found.error));
        return;
    }
    const std::string& name = found.name;
    try {
        // A file that cannot be opened or read whole is as unreadable as one that ends too early.
        plat::FileText file = plat::read_whole_file(name);
        if (file.error) throw ReadFailure{file.error};
        ItemReader in(std::move(file.text));
        read_config_file(in);
    } catch (const ReadFailure& failure) {
        g.timetable_line_no = 0;
        g.fatal_text = std::string(station().config_error_text);
        fatal_error(failure.error ? plat::error_text(failure.error) : std::string());
    }
}

void fatal_error(std::string_view reason)
{
    if (reason.empty()) std::fprintf(stderr, "%s\n", g.fatal_text.c_str());
    else
        std::fprintf(stderr, "%s (%.*s)\n", g.fatal_text.c_str(), static_cast<int>(reason.size()), reason.data());
    if (g.timetable_line_no > 0)
        std::fprintf(stderr, "zie regel %s in %s\n", number_text(g.timetable_line_no).c_str(),
                     upper(g.timetable_file_name).c_str());
    show_fatal_screen();
}

void show_fatal_screen()
{
    close_log();
    plat::set_mode(plat::Mode::text80x25);
    plat::set_colour(7);
    plat::set_text_background(0);
    // A double-line frame from column 1, row 1 to column 80, row 24.
    const std::string horizontal(78, '\xCD');
    plat::locate(1, 1);
    plat::print("\xC9" + horizontal + "\xBB");
    for (int row = 2; row <= 23; ++row) {
        plat::locate(1, row);
        plat::print("\xBA");
        plat::locate(80, row);
        plat::print("\xBA");
    }
    plat::locate(1, 24);
    plat::print("\xC8" + horizontal + "\xBC");

    plat::locate(10, 10);
    plat::print(g.fatal_text + "\n");
    if (g.timetable_line_no > 0) {
        plat::locate(10, 15);
        plat::print("zie regel " + number_text(g.timetable_line_no) + " in " + upper(g.timetable_file_name) + "\n");
    }
    plat::tone(100, 10);
    plat::wait_ticks(182);
    plat::exit_program(plat::exit_status::failure);
}

}  // namespace sim
