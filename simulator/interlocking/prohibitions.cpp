/** @file prohibitions.cpp Putting a prohibition on a signal or taking it off. */
#include "interlocking/prohibitions.h"

#include <string>

#include "interlocking/interlocking_rules.h"
#include "screen/message_line.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/tabs.h"
#include "model/text_util.h"

namespace sim {

void toggle_signal_prohibition()
{
    const double s = g.clicked_signal;
    const std::string number = number_text(to_index(g.signal_number[s]));
    // The refusal comes before any change, so clicked_signal and the prompt stay as they were.
    if (listed(interlocking_rules().unprohibitable_signals, s)) {
        g.error_kind = 1;
        g.error_text = "Sein " + number + " is een P-Sein en is NIET te verhinderen";
        return;
    }
    bool put_on = false;
    if (g.prohibition_mode == 1 || g.prohibition_mode == 2) {
        // The reference lets both modes share one toggle: mode 1 works on the toward value, mode 2
        // on the from value.
        double& prohibition = g.prohibition_mode == 1 ? g.signal_prohibit_toward[s] : g.signal_prohibit_from[s];
        // Noted before the toggle changes the value, because the message below has to tell which
        // way it went.
        put_on = prohibition == 0;
        if (prohibition == 0) prohibition = 1;
        else if (prohibition == 1) prohibition = 0;
    }
    show_tabs();
    draw_signal(s);
    g.message_kind = 1;
    g.message_text = "Bij sein " + number + " is een verhindering " + (put_on ? "aangebracht." : "verwijderd.");
    g.prompt_kind = 0;
    show_prompt_line();
    g.prohibition_mode = 0;
    g.clicked_signal = 0;
}

}  // namespace sim
