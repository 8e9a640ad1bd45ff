/** @file sdl_backend.h The window backend's event taking and real-time waiting; programs know none of it. */
#pragma once

#include "platform.h"

namespace plat::sdl {

/** Takes the SDL events waiting into the key queue (keys as PC codes, text in code page 437, closing the
 *  window as Escape) and presents the screen when a display frame is due. Every poll of the window does this. */
void take_events();

/** Waits `ms` of real time while taking events; sounds `hz` meanwhile when hz > 0 and a sound device is open. */
void pass_real_time(double ms, int hz);

/** The pointer in screen pixels and the buttons held; a button pressed since the last read counts as held for this
 *  read, even when it was released meanwhile. */
MouseState window_mouse();

}  // namespace plat::sdl
