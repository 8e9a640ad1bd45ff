/** @file messages.cpp Radio and telephone messages: the list of ten, the alarm and the Communicatie tab. */
#include "screen/messages.h"

#include "screen/buttons.h"
#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

// Rows are padded to this width so that a short message wipes out the longer one printed there
// before.
constexpr std::size_t message_width = 72;

/** Rewrites the tab title "Communicatie" in the title line, in `colour` on the rest colour. */
void draw_messages_title(double colour)
{
    plat::set_colour(static_cast<int>(colour));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    // This must match the title line that draw_panel prints from x 10: 39 characters precede this
    // word, and 10 + 39 * 8 = 322.
    plat::print_at(322, 257, "Communicatie");
}

std::string padded(const std::string& text)
{
    return text.size() >= message_width ? text : text + std::string(message_width - text.size(), ' ');
}

}  // namespace

bool add_comm_message(const std::string& text)
{
    // A refused message is not kept anywhere; the caller has to offer it again after confirmation.
    if (g.comm_state != 0) return false;
    // Moves from the bottom up, so each text is copied before its place is overwritten. The unread
    // flags need no shift, since confirm_messages clears them all before it lets the state return
    // to 0.
    for (long k = static_cast<long>(g.message_list_size); k > 1; --k) g.comm_messages[k] = g.comm_messages[k - 1];
    g.comm_messages[1] = text;
    g.comm_state = 1;
    g.comm_unread[1] = 1;
    return true;
}

void sound_message_alarm()
{
    for (int i = 0; i < 6; ++i) {
        plat::tone(1400, 1);
        plat::tone(400, 1);
    }
}

// comm_state runs from 1 (added) to 2 (announced) to 3 (tab opened), and confirm_messages sets it
// back to 0. A message added while the tab is open stays at 1 and is announced only once another
// tab is active.
void signal_new_message()
{
    if (g.active_tab != 4 && g.comm_alarm_active == 1 && plat::clock_ms() > g.comm_next_alarm_time) {
        sound_message_alarm();
        g.comm_next_alarm_time = plat::clock_ms() + 20000;
    }
    if (g.comm_state == 1 && g.active_tab != 4) {
        draw_messages_title(g.colour_white_blink);
        g.comm_state = 2;
        g.comm_alarm_active = 1;
        sound_message_alarm();
        g.comm_next_alarm_time = plat::clock_ms() + 20000;
    }
    if (g.comm_state == 2 && g.active_tab == 4) {
        draw_messages_title(g.colour_white);
        g.comm_state = 3;
    }
    // Opening the tab silences the alarm even before confirmation, and it does not resume when the
    // operator leaves the tab unconfirmed.
    if (g.active_tab == 4) {
        g.comm_alarm_active = 0;
        g.comm_next_alarm_time = 0;
    }
}

void show_messages_tab()
{
    const std::string blank(message_width, ' ');
    for (int k = 1; k <= 10; ++k) {
        plat::set_colour(static_cast<int>(g.comm_unread[k] == 0 ? g.colour_white : g.colour_occupied));
        plat::set_text_background(static_cast<int>(g.colour_rest));
        // The newest message, number 1, stands on row 36 and the tenth on row 45.
        plat::locate(2, 35 + k);
        plat::print(g.comm_messages[k].empty() ? blank : padded(g.comm_messages[k]));
    }
    // Rows 50 and 52 in the colours of the last message row.
    for (int row : {50, 52}) {
        plat::locate(2, row);
        plat::print(blank);
    }
    draw_button(10);
}

void confirm_messages()
{
    // The flags are cleared before the redraw, so that the rows turn from yellow to white in the
    // same call.
    for (long i = 1; i <= static_cast<long>(g.message_list_size); ++i) g.comm_unread[i] = 0;
    show_messages_tab();
    g.comm_state = 0;
    g.comm_alarm_active = 0;
    g.comm_next_alarm_time = 0;
    draw_messages_title(g.colour_white);
}

}  // namespace sim
