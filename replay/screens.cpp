/** @file screens.cpp The replay's fixed screens: text rows, the title screen, the help and legend panel, the error screen. */
#include <cstdio>

#include "platform.h"
#include "replay.h"

namespace lograp {

void print_at_cell(int row, int col, std::string_view text) {
    // Text rows stand in screen coordinates whatever view port is in force.
    plat::reset_viewport();
    plat::locate(col, row);
    plat::print(text);
    if (replay.view_port_set) plat::set_viewport(4, 20, 638, 350, -1, -1);
}

void clear_screen() {
    plat::reset_viewport();
    replay.view_port_set = false;
    fill_rect(0, 0, plat::screen_width() - 1, plat::screen_height() - 1, 0);
    plat::locate(1, 1);
}

void beep() { plat::tone(800, 5); }

void replay_show_title() {
    fill_rect(2, 6, 638, 27, 8);
    outline_rect(2, 6, 638, 27, 14);
    fill_rect(382, 36, 638, 97, 8);
    outline_rect(382, 36, 638, 97, 14);
    replay_draw_text("L O G F I L E - R E P L A Y   Q R T - S Y S T E E M   K W A L T R A I L", 30, 20, 6, 8);
    replay_draw_text("Samengesteld door de opleidingsgroep", 390, 50, 6, 8);
    replay_draw_text("Stelvora opleidingen", 390, 60, 6, 8);
    replay_draw_text("Afdeling treindienstleiding", 390, 70, 6, 8);
    replay_draw_text("Servicelijn: 030 - 000 00 00", 390, 80, 6, 8);
    replay_draw_text("DEMO-Versie Opening KPOZ-gebouw Amsterdam", 390, 90, 6, 8);
    static constexpr const char* lines[] = {
        "Op deze demonstratiediskette staan de gegevens van baanvak Reradoruv",
        "tot Naarden=Bussum. Het betreft gegevens van 20 januari 1995. De gegevens",
        "tonen het treinverkeer zoals dat die dag werkelijk heeft plaatsgevonden.",
        "De gegevens bevatten het tijdvak 02:40 tot 13:00 uur.",
        "",
        "Druk tijdens de demo op <F1> voor een beknopt help-scherm.",
        "",
        "Tip! Kopieer de bestanden naar harde schijf voor snellere verwerking.",
    };
    plat::set_colour(7);
    int row = 13;
    for (const char* line : lines) print_at_cell(row++, 1, line);
}

void replay_show_help(int flag) {
    plat::reset_viewport();
    replay.view_port_set = false;
    if (flag == 1) {
        fill_rect(0, 370, 79, 479, 8);
        outline_rect(0, 370, 79, 479, 7);
        const int saved = plat::colour();
        const int track_colours[] = {0, 7, 4};
        for (int i = 0; i < 3; ++i) {
            plat::set_colour(track_colours[i]);
            plat::line(5, 375 + 10 * i, 64, 375 + 10 * i);
        }
        plat::set_colour(saved);
        replay_draw_text("Ongecontroleerd spoor of status onbekend", 90, 378, 7, 0);
        replay_draw_text("Spoor is VRIJ", 90, 388, 7, 0);
        replay_draw_text("Spoor is BEZET", 90, 398, 7, 0);
        draw_shape(39, 430, "c7lhu2er2fd2g2d3fl2");
        draw_shape(38, 429, "c2u2rd2ru2");
        draw_shape(39, 445, "c7lhu2er2fd2g2d3fl2");
        draw_shape(38, 444, "c3u2rd2ru2");
        replay_draw_text("Sein toont STOP", 90, 432, 7, 0);
        replay_draw_text("Sein toont GAAN (GEEL KNIPPER of beter)", 90, 447, 7, 0);
        replay_draw_text("BRUG", 28, 462, 7, 8);
        fill_rect(13, 467, 64, 477, 0);
        outline_rect(13, 467, 64, 477, 2);
        replay_draw_text("BRUG", 28, 475, 2, 0);
        replay_draw_text("Element genomen", 90, 462, 7, 0);
        replay_draw_text("Element gegeven", 90, 475, 7, 0);
        static constexpr struct {
            const char* text;
            int y;
        } keys[] = {{"6 = Vooruit", 370},           {"4 = Achteruit", 380},          {"8 = Single step vooruit", 390},
                    {"2 = Single step achteruit", 400}, {"5 = STOP", 410},            {"R = Toggle 'Real Time'", 420},
                    {"W = Toggle Wissels", 430},    {"F1= Toggle Helpscherm", 440}};
        for (const auto& k : keys) replay_draw_text(k.text, 400, k.y, 7, 0);
        replay_draw_text("<-,-> = Verschuif emplacement", 374, 460, 7, 0);
        replay_draw_text("Tip: Gebruik NUM LOCK", 400, 470, 7, 0);
    } else {
        fill_rect(0, 352, plat::screen_width() - 1, plat::screen_height() - 1, 0);
    }
    set_schematic_view_port();
    replay_redraw_layout();
}

std::vector<std::string> error_lines(int number) {
    switch (number) {
    case 2: return {"SYNTAX ERROR"};
    case 3: return {"RETURN WITHOUT GOSUB"};
    case 4: return {"OUT OF DATA"};
    case 5: return {"ILLEGAL FUNCTION CALL", "Dit kan voorkomen als dit geen VGA-scherm is. Dat is echter wel vereist!"};
    case 6: return {"OVERFLOW"};
    case 7: return {"OUT OF MEMORY"};
    case 9: return {"SUBSCRIPT OUT OF RANGE"};
    case 11: return {"DIVISION BY ZERO"};
    case 13: return {"TYPE MISMATCH"};
    case 14: return {"OUT OF STRINGSPACE"};
    case 16: return {"STRING FORMULA TOO COMPLEX"};
    case 19: return {"NO RESUME"};
    case 24: return {"DEVICE TIMEOUT"};
    case 25: return {"DEVICE FAULT"};
    case 27: return {"OUT OF PAPER"};
    case 39: return {"CASE ELSE EXPECTED"};
    case 40: return {"VARIABELE REQUIRED"};
    case 50: return {"FIELD OVERFLOW"};
    case 51: return {"INTERNAL ERROR"};
    case 52: return {"BAD FILE NAME OR NUMBER"};
    case 53: return {"FILE NOT FOUND"};
    case 54: return {"BAD FILE MODE"};
    case 55: return {"FILE ALREADY OPEN"};
    case 56: return {"FIELD STATEMENT ACTIVE"};
    case 57: return {"DEVICE I/O ERROR"};
    case 58: return {"FILE ALREADY EXISTS"};
    case 59: return {"BAD RECORD LENGTH"};
    case 61:
        return {"DISK FULL", "Het wordt tijd dat deze drive is grondig wordt schoongenaakt!",
                "Wellicht mag u van uw baas een extra harde schijf aanschaffen,",
                "want aan deze schijf heb ik nu niet meer genoeg."};
    case 62: return {"INPUT PAST END OF FILE"};
    case 63: return {"BAD RECORD NUMBER"};
    case 64: return {"BAD FILE NAME"};
    case 67: return {"TOO MANY FILES", "Vermeld FILES=20 in uw CONFIG.SYS, reboot en start opnieuw"};
    case 68: return {"DEVICE UNAVAILABLE"};
    case 69: return {"COMMUNICATION BUFFER OVERFLOW"};
    case 70: return {"PERMISSION DENIED", "Deze diskette is Write-protected. Druk toets voor einde..."};
    case 71: return {"DISK NOT READY"};
    case 72: return {"DISK MEDIA ERRROR"};
    case 73: return {"ADVANCED FEATURE UNAVAILABLE"};
    case 74: return {"RENAME ACROSS DISK"};
    case 75: return {"PATH/FILE ACCES ERROR"};
    case 76: return {"PATH NOT FOUND"};
    default: return {"ONBEKENDE FOUT"};
    }
}

namespace {

/** Prints one line of the error screen and copies it to standard error. */
void error_line(int colour, const std::string& text) {
    plat::set_colour(colour);
    plat::print(text + "\n");
    std::fprintf(stderr, "%s\n", text.c_str());
}

/** The exit status of an end through the error screen: the error number, which the replay's own failures keep
 *  within the statuses set aside for it; any other number would read as another program end, so it ends as a
 *  plain failure. */
int exit_code_for(int number) {
    return number >= plat::exit_status::replay_error_lowest && number <= plat::exit_status::replay_error_highest
               ? number
               : plat::exit_status::failure;
}

/** The line on standard error that names the file of an error met on one, in the form of the other failure lines:
 *  the system's text of the failure, or the error screen's own name of the error where the system gave none. */
void report_failed_file(const ReplayError& error) {
    if (error.file.empty()) return;
    const std::string reason = error.cause ? plat::error_text(error.cause) : error_lines(error.number).front();
    std::fprintf(stderr, "lograp: %s: %s\n", error.file.c_str(), reason.c_str());
}

}  // namespace

void replay_on_error(const ReplayError& error) {
    const int number = error.number;
    report_failed_file(error);
    try {
        plat::set_mode(plat::Mode::ega640x350);
        plat::set_char_height(14);
        replay.view_port_set = false;
        clear_screen();
        beep();
        error_line(7, "Er heeft zich een fout voorgedaan. De melding is als volgt:");
        error_line(7, "Foutnummer =  " + std::to_string(number) + " ");
        error_line(7, "");
        for (const std::string& line : error_lines(number)) error_line(15, line);
        // A script used up during the key wait ends the run as the key would have: with the error's status.
        if (number == error::permission_denied) {
            plat::wait_key_then_end(exit_code_for(number));
            close_all_files();
            clear_screen();
            plat::exit_program(exit_code_for(number));
        }
        error_line(7, "");
        error_line(7, "Herstel de fout of neem contact op met de beheerder, de opleidingsgroep,");
        error_line(7, "vermeld de gebruikte logfile en situatie waarbij de fout optrad.");
        error_line(7, "Telefoon beheerder: 030 - 000 00 00");
        error_line(7, "Druk een toets voor einde...");
        plat::wait_key_then_end(exit_code_for(number));
        close_all_files();
        plat::exit_program(exit_code_for(number));
    } catch (const ReplayError&) {
        // An error inside the error screen ends the program at once.
        plat::exit_program(plat::exit_status::failure);
    }
}

}  // namespace lograp
