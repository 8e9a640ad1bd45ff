// A small program on the platform for scripted end-to-end tests: draws, sounds, echoes keys, asks to stop.
#include "platform.h"

int main()
{
    plat::init("platform demo");
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_colour(4);
    plat::fill_box(10, 10, 109, 59);
    plat::set_colour(15);
    plat::set_text_background(1);
    plat::locate(1, 5);
    plat::print(plat::cp437("Grüße: é ƒ ↑ ↓ ╔═╗"));
    plat::set_char_height(8);
    plat::set_colour(14);
    plat::set_text_background(0);
    plat::print_at(200, 100, plat::cp437("Klok: ") + plat::time_text() + " " + plat::date_text());
    plat::tone(440, 2);
    plat::set_char_height(16);
    plat::set_colour(10);
    plat::locate(1, 7);
    // Echo the typed keys until Enter; "q" asks whether to stop, a right click draws a dot.
    for (;;) {
        const std::string key = plat::read_key();
        const plat::MouseState m = plat::mouse();
        if (m.buttons == 2) {
            plat::set_colour(13);
            plat::fill_box(m.x - 1, m.y - 1, m.x + 1, m.y + 1);
            plat::set_colour(10);
        }
        if (key.empty()) continue;
        if (key == "\r") break;
        if (key == "q") {
            plat::set_char_height(14);
            const int answer = plat::alert(3, "Stoppen?", 1, "Ja|Nee");
            plat::set_char_height(16);
            if (answer == 1) {
                plat::set_mode(plat::Mode::text80x25);
                plat::exit_program(0);
            }
            continue;
        }
        plat::print(key[0] == '\0' ? "#" : key);
    }
    plat::set_colour(63);
    plat::print_at(0, 479, "klaar " + std::to_string(plat::random(1000)));
    plat::bell();
    for (;;) plat::read_key();
}
