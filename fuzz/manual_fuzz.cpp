/** @file manual_fuzz.cpp Fuzz target: the manual viewer reads any bytes as its manual file and pages through it. */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "manual_reader.h"
#include "platform.h"
#include "viewer.h"

namespace {

/** The lines the viewer must hold for a file: every line that a line end closes, without the LF and one CR
 *  before it, cut to 255 bytes; at most 650 of them. */
std::vector<std::string> expected_lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < static_cast<std::size_t>(viewer::max_manual_lines)) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, manual::max_line_bytes));
        start = end + 1;
    }
    return lines;
}

void press(std::string key)
{
    viewer::v.key_text = std::move(key);
    viewer::viewer_dispatch_key();
    fuzz::require(viewer::v.top_line >= 0 && viewer::v.top_line <= 625 && viewer::v.top_line % 25 == 0,
                  "the page stays between 1 and 26");
}

/** Column 1 of the page rows is never written: it stays the page's grey. */
void check_first_column()
{
    for (int y = 32; y < 432; ++y)
        for (int x = 0; x < 8; ++x)
            if (plat::pixel(x, y) != 2) fuzz::require(false, "column 1 of the page rows stays grey", std::to_string(y));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start("manual_fuzz", "start 08:00:00 01.02.2024\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::write_file(manual::manual_file_name, text);
    manual::close_manual(viewer::v.manual_file);
    viewer::v.manual_lines.clear();
    viewer::v.top_line = 0;
    try {
        viewer::viewer_setup_screen();
    } catch (const fuzz::ProgramEnded&) {
        fuzz::require(false, "an existing manual is always opened");
    }

    const std::vector<std::string> expected = expected_lines(text);
    const std::vector<std::string>& lines = viewer::v.manual_lines;
    fuzz::require(lines.size() == static_cast<std::size_t>(viewer::max_manual_lines) + 1, "651 manual lines");
    fuzz::require(lines[0].empty(), "line 0 stays empty");
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string want = k <= expected.size() ? expected[k - 1] : std::string();
        fuzz::require(lines[k] == want, "every closed line is kept as the file holds it", std::to_string(k));
    }
    check_first_column();

    const std::string page_up{'\0', static_cast<char>(plat::scan::page_up)};
    const std::string page_down{'\0', static_cast<char>(plat::scan::page_down)};
    // Every page that shows a line of the file, and the first empty page after them, is drawn; the last pages
    // are reached by a jump to page 25, since drawing the empty pages between would only cost time.
    const int pages_with_text = static_cast<int>(expected.size()) / viewer::lines_per_page + 1;
    for (int page = 1; page < pages_with_text + 1 && page < viewer::page_count; ++page) {
        press(page_down);
        fuzz::require(viewer::v.top_line == page * viewer::lines_per_page, "PageDown turns one page");
    }
    viewer::v.top_line = std::max(viewer::v.top_line, 600);
    press(page_down);
    press(page_down);
    fuzz::require(viewer::v.top_line == 625, "PageDown stops at page 26");
    check_first_column();
    press(page_up);
    press("a");
    fuzz::require(viewer::v.top_line == 600, "PageUp goes back one page; other keys do nothing");
    try {
        press("\x1b");
        fuzz::require(false, "Escape ends the viewer");
    } catch (const fuzz::ProgramEnded& end) {
        fuzz::require(end.code == 0, "the viewer ends with exit code 0");
    }
    return 0;
}
