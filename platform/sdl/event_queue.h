/** @file event_queue.h Puts events into the window backend's own event queue as a user's would arrive, for the
 *  backend's tests: they need neither a window nor a display, and they include no SDL of their own. */
#pragma once

namespace plat::sdl::event_queue {

/** Starts SDL's event queue alone, empty; false (with SDL's reason on standard error) when it cannot. */
bool open();
/** Stops the event queue. */
void close();

/** A key press with key code `key` and modifier bits `mods` (the numbers of key_map.h). */
void push_key(int key, int mods = 0);
/** Text typed, in UTF-8. */
void push_text(const char* utf8);
/** A mouse button (1 left, 2 right) pressed or released. */
void push_button(int button, bool down);
/** The window's close button. */
void push_quit();

}  // namespace plat::sdl::event_queue
