/** @file golden_test.cpp Golden runs: every program runs its script from tests/fixtures/golden/<run>/ in a fresh
 *  folder, and its trace, the files it writes and its screenshots must equal the recorded ones byte for byte.
 *
 * A run's folder holds run.script, optionally input/ (files laid over the program's usual files) and expected/
 * (trace.txt, the written files named in the table below, and one PNG per `shot` of the script). With
 * STELVORA_GOLDEN_REGENERATE set, the test writes expected/ from the runs instead of comparing (scripts/golden.sh
 * --regenerate); read the diff of a regeneration before committing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

struct GoldenRun {
    const char* name;
    const char* program;              ///< in STELVORA_BIN_DIR
    std::vector<fs::path> inputs;     ///< folders and files copied into the working folder, in this order
    std::vector<std::string> written; ///< files the program writes in its working folder that are pinned
};

/** Names the run in the test's output. */
void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

const fs::path source_dir = STELVORA_SOURCE_DIR;
const fs::path fixtures = source_dir / "tests/fixtures/golden";

std::vector<GoldenRun> golden_runs()
{
    const fs::path assets = source_dir / "assets";
    return {
        {"kwah", "kwah", {assets / "station_a", assets / "gidsl.txt"}, {"RODEVO00.LOG"}},
        {"kwhvs", "kwhvs", {assets / "station_b", assets / "gidsl.txt"}, {"RERADO00.LOG"}},
        {"gidsl", "gidsl", {assets / "gidsl.txt"}, {}},
        // lograp writes every state change back into its element files 1 to 5.
        {"lograp", "lograp", {REPLAY_DATA_DIR}, {"1", "2", "3", "4", "5"}},
    };
}

void add_file(testsupport::Files& files, const fs::path& file, const fs::path& name)
{
    files[name.generic_string()] = testsupport::read_file(file);
}

testsupport::Files input_files(const GoldenRun& run)
{
    testsupport::Files files;
    std::vector<fs::path> inputs = run.inputs;
    if (fs::exists(fixtures / run.name / "input")) inputs.push_back(fixtures / run.name / "input");
    for (const fs::path& input : inputs) {
        if (!fs::is_directory(input)) {
            add_file(files, input, input.filename());
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(input))
            if (entry.is_regular_file()) add_file(files, entry.path(), fs::relative(entry.path(), input));
    }
    return files;
}

/** The file names of the script's `shot` commands, in order. */
std::vector<std::string> shots(const std::string& script)
{
    std::vector<std::string> names;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
    return names;
}

/** Where two files first differ: the line for text, the byte offset for anything else, and for PNGs also the
 *  first pixel that differs. Empty when they are equal. */
std::string first_difference(const std::string& name, const std::string& expected, const std::string& actual,
                             const fs::path& expected_file, const fs::path& actual_file)
{
    if (expected == actual) return "";
    std::ostringstream out;
    out << name << " differs";
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const bool binary = name.ends_with(".png") || expected.find('\0') != std::string::npos ||
                        actual.find('\0') != std::string::npos;
    if (!binary) {
        const std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = line_start == std::string::npos || at == 0 ? 0 : line_start + 1;
        const auto line_at = [from](const std::string& text) {
            if (from >= text.size()) return std::string("(end of file)");
            std::string line = text.substr(from, text.find('\n', from) - from);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return "\"" + line + "\"";
        };
        const long line_no = 1 + std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(from), '\n');
        out << " from line " << line_no << ":\n  expected " << line_at(expected) << "\n  actual   " << line_at(actual);
        return out.str();
    }
    out << " from byte " << at << " (sizes " << expected.size() << " and " << actual.size() << ")";
    testsupport::Image want, got;
    if (name.ends_with(".png") && testsupport::load_png(expected_file, want) && testsupport::load_png(actual_file, got)) {
        if (want.width != got.width || want.height != got.height) {
            out << "; the screens measure " << want.width << " x " << want.height << " and " << got.width << " x "
                << got.height;
        } else {
            for (int y = 0; y < want.height; ++y)
                for (int x = 0; x < want.width; ++x)
                    if (want.at(x, y) != got.at(x, y)) {
                        const auto e = want.at(x, y), a = got.at(x, y);
                        out << "; first pixel at (" << x << ", " << y << "): expected rgb " << int(e[0]) << ","
                            << int(e[1]) << "," << int(e[2]) << ", actual " << int(a[0]) << "," << int(a[1]) << ","
                            << int(a[2]);
                        return out.str();
                    }
            out << "; the pixels are the same";
        }
    }
    return out.str();
}

class Run : public testing::TestWithParam<GoldenRun> {};

TEST_P(Run, MatchesTheRecordedOne)
{
    const GoldenRun& golden = GetParam();
    const fs::path folder = fixtures / golden.name;
    const std::string script = testsupport::read_file(folder / "run.script");
    ASSERT_FALSE(script.empty()) << folder / "run.script";

    const auto run = testsupport::run_program(std::string(STELVORA_BIN_DIR) + "/" + golden.program, script,
                                              input_files(golden), {}, 280);
    ASSERT_FALSE(run.timed_out) << golden.name;
    EXPECT_TRUE(run.err.empty()) << run.err;

    // What is compared: the trace, then the written files, then the screenshots.
    const fs::path expected_dir = folder / "expected";
    const fs::path actual_trace = run.dir.parent_path() / "run.trace";
    std::vector<std::pair<std::string, fs::path>> outputs{{"trace.txt", actual_trace}};
    for (const std::string& name : golden.written) outputs.emplace_back(name, run.dir / name);
    for (const std::string& name : shots(script)) outputs.emplace_back(name, run.dir / name);

    if (std::getenv("STELVORA_GOLDEN_REGENERATE")) {
        fs::create_directories(expected_dir);
        for (const auto& [name, actual] : outputs) {
            ASSERT_TRUE(fs::exists(actual)) << name << " was not written";
            fs::copy_file(actual, expected_dir / name, fs::copy_options::overwrite_existing);
        }
        std::cout << "regenerated " << expected_dir.string() << "\n";
        return;
    }
    for (const auto& [name, actual] : outputs) {
        const fs::path expected_file = expected_dir / name;
        ASSERT_TRUE(fs::exists(expected_file)) << expected_file << " is missing: scripts/golden.sh --regenerate";
        EXPECT_TRUE(fs::exists(actual)) << name << " was not written";
        const std::string difference = first_difference(name, testsupport::read_file(expected_file),
                                                        testsupport::read_file(actual), expected_file, actual);
        if (!difference.empty()) ADD_FAILURE() << golden.name << ": " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(golden, Run, testing::ValuesIn(golden_runs()),
                         [](const testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.name); });

}  // namespace
