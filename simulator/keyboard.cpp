/** @file keyboard.cpp The keyboard dispatch: one key per main-loop pass, decided by the key and the mode variables. */
#include "keyboard.h"

#include "log.h"
#include "platform.h"
#include "program.h"
#include "state.h"

namespace sim {

namespace {

/** Escape and End: asks whether to stop; "Ja" closes the log and leaves through the exit screen. */
void ask_quit()
{
    plat::set_char_height(14);
    const int answer = plat::alert(3, "Wilt U het programma echt stoppen?", 1, "Ja|Nee");
    plat::set_char_height(8);
    if (answer == 1) {
        close_log();
        show_credits_and_exit();
    }
}

}  // namespace

void dispatch_key()
{
    g.key_code = plat::key_code(g.key_text);
    if (g.key_text.size() == 1) g.key_code = 0;
    const int character = static_cast<unsigned char>(g.key_text[0]);
    if (character == 27 || g.key_code == plat::scan::end * 256) ask_quit();
}

}  // namespace sim
