/** @file viewer.cpp The manual viewer: screen set-up, reading the manual, drawing a page, keys and the end. */
#include "viewer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform.h"

namespace viewer {

ViewerState v;

namespace {

// The viewer's colours: five palette entries, set at start.
constexpr int colour_black = 0;   // title and ordinary text
constexpr int colour_white = 1;   // the bars
constexpr int colour_grey = 2;    // the page
constexpr int colour_yellow = 3;  // heading band, emphasised text
constexpr int colour_red = 4;     // heading text

constexpr const char* title_text = "Handleiding Stelvora";
constexpr const char* credit_text = "Geschreven door: J. van Dijk, treindienstleider";
constexpr const char* help_text = "PageUp & PageDown = verplaats tekst, <ESCAPE> = Stoppen";

constexpr int key_escape = 27;
constexpr int key_page_up = plat::scan::page_up * 256;
constexpr int key_page_down = plat::scan::page_down * 256;

void print_in(int foreground, int background, std::string_view text)
{
    plat::set_colour(foreground);
    plat::set_text_background(background);
    plat::print(text);
}

/** The end when the manual cannot be used: the bell, text mode and one line on standard error that names the
 *  manual and says what went wrong (`what` follows the file's name) and why. */
[[noreturn]] void end_without_manual(const char* what, plat::FileError error)
{
    plat::print("\a");
    plat::set_mode(plat::Mode::text80x25);
    std::fprintf(stderr, "gidsl: de handleiding %s %s (%s).\n", manual::manual_file_name, what,
                 plat::error_text(error).c_str());
    plat::exit_program(plat::exit_status::failure);
}

}  // namespace

void print_centred(int row, std::string_view text)
{
    const int column = (80 - static_cast<int>(text.size())) / 2;
    plat::locate(std::max(column, 1), row);
    plat::print(std::string(text) + "\n");
}

void viewer_main()
{
    plat::init("gidsl", {{manual::manual_file_name, "de handleiding"}});
    viewer_setup_screen();
    for (;;) {
        v.key_text = plat::read_key();
        if (!v.key_text.empty()) viewer_dispatch_key();
        else plat::idle_until(std::numeric_limits<double>::infinity());
    }
}

void viewer_setup_screen()
{
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_char_height(16);
    plat::set_palette(colour_black, 0, 0, 0);
    plat::set_palette(colour_white, 63, 63, 63);
    plat::set_palette(colour_grey, 30, 30, 30);
    plat::set_palette(colour_yellow, 63, 63, 0);
    plat::set_palette(colour_red, 63, 0, 0);
    plat::set_colour(colour_grey);
    plat::fill_box(0, 0, 640, 480);
    plat::set_colour(colour_white);
    plat::fill_box(0, 0, 640, 20);
    plat::fill_box(0, 432, 640, 479);
    plat::set_colour(colour_black);
    plat::set_text_background(colour_white);
    print_centred(1, title_text);
    plat::set_colour(colour_grey);
    print_centred(29, credit_text);
    print_centred(28, help_text);
    viewer_open_manual();
    viewer_read_manual();
    viewer_show_page();
}

void viewer_open_manual()
{
    const manual::OpenResult result = manual::open_manual(v.manual_file, manual::manual_file_name);
    if (result == manual::OpenResult::opened) return;
    end_without_manual(result == manual::OpenResult::missing ? "is niet gevonden in de werkmap"
                                                             : "kan niet worden geopend",
                       v.manual_file.error);
}

void viewer_read_manual()
{
    v.manual_lines.assign(max_manual_lines + 1, std::string());
    for (int line_number = 1; line_number <= max_manual_lines; ++line_number) {
        if (!manual::read_manual_line(v.manual_file, v.manual_lines[line_number])) {
            // The end of the file ends the reading; a failed read means the manual cannot be shown as it is.
            const plat::FileError error = v.manual_file.error;
            manual::close_manual(v.manual_file);
            if (error) end_without_manual("kan niet worden gelezen", error);
            return;
        }
    }
}

void viewer_show_page()
{
    plat::locate(2, 1);
    print_in(colour_grey, colour_white, "pagina " + std::to_string(v.top_line / lines_per_page + 1) + " ");
    for (int line_number = 1; line_number <= lines_per_page; ++line_number) {
        const int row = line_number + 2;
        const std::string_view line = v.manual_lines[line_number + v.top_line];
        // Wipe the row, then print what fits from column 2 to the right edge; a longer line is cut there.
        plat::locate(2, row);
        print_in(colour_black, colour_grey, std::string(shown_columns, ' '));
        plat::locate(2, row);
        const std::string_view text = manual::shown_text(line).substr(0, shown_columns);
        switch (manual::line_kind(line)) {
        case manual::LineKind::heading: print_in(colour_red, colour_yellow, text); break;
        case manual::LineKind::emphasised: print_in(colour_yellow, colour_grey, text); break;
        case manual::LineKind::plain: print_in(colour_black, colour_grey, text); break;
        }
    }
}

void viewer_dispatch_key()
{
    if (v.key_text.empty()) return;
    const int key_code = plat::key_code(v.key_text);
    if (v.key_text[0] == key_escape) viewer_quit();
    if (key_code == key_page_up) {
        v.top_line = std::max(v.top_line - lines_per_page, 0);
        viewer_show_page();
    } else if (key_code == key_page_down) {
        v.top_line = std::min(v.top_line + lines_per_page, (page_count - 1) * lines_per_page);
        viewer_show_page();
    }
}

void viewer_quit()
{
    plat::set_mode(plat::Mode::text80x25);
    v.manual_lines.clear();
    plat::exit_program(plat::exit_status::normal);
}

}  // namespace viewer
