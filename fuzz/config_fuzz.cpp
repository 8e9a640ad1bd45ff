/** @file config_fuzz.cpp Fuzz target: a simulator build reads any bytes as its configuration file. */
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/config.h"
#include "fuzz_support.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"

namespace {

/** The texts of the layout errors; each is followed by the line number. */
constexpr std::array<std::string_view, 6> layout_errors = {
    "verwachtte >> [DATAFILES] << op regel ",
    "verwachtte >> LOGFILE=????????.??? << op regel ",
    "verwachtte >> LOGGEN=AAN (of UIT) << op regel ",
    "verwachtte >> DIENSTREGELING=????????.??? << op regel ",
    "verwachtte >> [TREINSAMENSTELLINGEN] << op regel ",
    "verwachtte AANTAL SAMENSTELLINGEN op regel ",
};

/** The most reads a file allows: one per item, items ending at a comma or at a line end (LF, CR LF or a lone
 *  CR). The line counter counts reads, so it names a line of the file only where its lines hold one item each. */
double read_count(std::string_view file)
{
    double reads = 1;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] == ',' || file[i] == '\n' || (file[i] == '\r' && (i + 1 == file.size() || file[i + 1] != '\n')))
            ++reads;
    return reads;
}

bool is_item(std::string_view text) { return text.find_first_of(",\r\n") == std::string_view::npos; }

/** A refused file: one of the layout texts with the number of a line that the file has, or the read error. */
void check_refusal(std::string_view file)
{
    const std::string& text = sim::g.fatal_text;
    fuzz::require(sim::g.timetable_line_no == 0, "a configuration error names no timetable record");
    if (text == sim::station().config_error_text) return;
    for (std::string_view prefix : layout_errors) {
        if (!text.starts_with(prefix)) continue;
        const std::string number = text.substr(prefix.size());
        fuzz::require(number == sim::number_text(sim::g.config_line_no), "the message ends in the line counter", text);
        fuzz::require(sim::g.config_line_no >= 1 && sim::g.config_line_no <= read_count(file),
                      "the line number counts the reads", text);
        return;
    }
    fuzz::require(false, "a refused configuration shows one of its specified messages", text);
}

/** An accepted file: two 8.3 names written out in full, a logging switch, and a count above 0 and at most 40. */
void check_result()
{
    const sim::State& g = sim::g;
    fuzz::require(g.log_file_name.size() == 12 && is_item(g.log_file_name), "the log file name has 12 characters");
    fuzz::require(g.timetable_file_name.size() == 12 && is_item(g.timetable_file_name),
                  "the timetable file name has 12 characters");
    fuzz::require(g.log_enabled == 0 || g.log_enabled == 1, "logging is on or off");
    fuzz::require(g.composition_count > 0 && g.composition_count <= 40, "a composition count above 0, at most 40");
    const long codes = sim::to_index(g.composition_count);
    fuzz::require(g.composition_name.count() == codes && g.composition_length.count() == codes,
                  "the composition table holds codes 0 to the count");
    for (long k = 0; k <= codes; ++k) fuzz::require(is_item(g.composition_name[k]), "a composition name is one item");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start(FUZZ_TARGET_NAME, "start 09:30:00 15.03.2024\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    fuzz::write_file(std::string(sim::station().config_file_name), file);
    sim::reset_state();
    try {
        sim::read_config();
    } catch (const fuzz::ProgramEnded& end) {
        fuzz::require(end.code == plat::exit_status::failure, "the fatal-error screen ends with the failure status");
        check_refusal(file);
        return 0;
    }
    check_result();
    return 0;
}
