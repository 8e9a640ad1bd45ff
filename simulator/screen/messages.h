/** @file messages.h Radio and telephone messages: the list of ten, the alarm and the Communicatie tab. */
#pragma once

#include <string>

namespace sim {

/** Adds a message at the top of the list (the oldest drops out) and marks it unread, when no earlier message
 *  waits for confirmation (`comm_state` 0). Returns whether it was added. */
bool add_comm_message(const std::string& text);

/** Once a real second: repeats the alarm every 20 s while the Communicatie tab is not shown, announces a new
 *  message (blinking title, alarm) and notes that the operator has opened the tab. */
void signal_new_message();

/** The alarm tune: six times a high and a low tone. */
void sound_message_alarm();

/** Draws the Communicatie tab: the ten messages, unread ones in yellow, and the button "BEVESTIGEN". */
void show_messages_tab();

/** "BEVESTIGEN": marks every message read, redraws the tab, stops the alarm, shows the title steady and lets the
 *  next message in. */
void confirm_messages();

}  // namespace sim
