/** @file buttons.h Push buttons of the lower window, the refusal beep and the three option switches. */
#pragma once

namespace sim {

/** Draws button k raised or pressed, as `button_down`(k) says. */
void draw_button(double k);
/** The short high tone that answers an input that cannot be accepted. */
void beep();
/** Switches between realistic and overview route indication; refused while any signal is activated or off stop. */
void toggle_route_indication();
/** Switches between clearing signals at once and clearing them for the approaching train. */
void toggle_signal_approach();
/** Switches between normal and double simulation speed. */
void toggle_simulation_speed();

}  // namespace sim
