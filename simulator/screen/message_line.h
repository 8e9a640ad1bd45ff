/** @file message_line.h The panel's message line ("Status:") and prompt line ("Rijweg:"). */
#pragma once

namespace sim {

/** Draws the waiting message (`message_kind`, `message_text`) or the idle text "Okay. ", with its colours, sound,
 *  display time and log line, then clears the waiting message. */
void show_message_line();
/** Turns the waiting notice (`error_kind`, `error_text`) into a waiting message with its prefix. */
void compose_error_message();
/** Draws the prompt line for `prompt_kind` (and `prompt_text`), then clears both. */
void show_prompt_line();
/** Draws the route command's mode box left of the prompt line with `route_command_label`. */
void draw_route_command_box();

}  // namespace sim
