/** @file backend.h The seam between the platform's shared code and the machine it runs on.
 *
 * platform.h is the programs' view; behind it one backend serves the clock, the input, the frames and the
 * sound. Two exist: the script backend (script.cpp), which runs on a virtual clock from a script, and the SDL
 * backend (sdl/), which opens a window. init() chooses one, once; the shared code asks only this interface.
 * Only the SDL backend includes SDL, and it lives in a library of its own that only the programs link: a binary
 * without it (a test) runs on scripts only.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform.h"
#include "script.h"

namespace plat::detail {

class Backend {
public:
    virtual ~Backend() = default;

    /** Milliseconds since the midnight of the start day (see clock_ms in platform.h). */
    virtual double clock_ms() = 0;

    /** The start of a pass of the program's loop, at every keyboard poll: brings the input that has come into
     *  the key queue and the mouse state, and shows a frame when one is due. */
    virtual void poll() = 0;
    /** After a poll that found no key: the script moves its clock 1 ms (or ends the program when it is used
     *  up); the window does nothing, as a program there sleeps through idle_until. */
    virtual void rest() = 0;
    /** In a key wait, after a poll that found no key: sleeps until input may have come (or ends the program
     *  when a script is used up). */
    virtual void wait_for_input() = 0;
    /** One pass of a waiting loop of the platform's own that cannot sleep on input (a key may be waiting
     *  unread): the script moves on 1 ms (or ends the program when it is used up), the window one frame. */
    virtual void idle_poll() = 0;
    /** idle_until of platform.h: sleeps until the clock reaches `deadline_ms` or input comes. Returns the
     *  whole milliseconds the script's clock stepped, 0 in a window. */
    virtual int idle_until(double deadline_ms) = 0;
    /** Lets `ms` of clock time pass, sounding `hz` meanwhile when hz > 0. */
    virtual void pass_time(double ms, int hz) = 0;

    /** The pointer in screen pixels (not yet clamped) and the buttons, as the last poll left them. */
    virtual MouseState mouse() = 0;

    /** Shows the screen now if anything changed. */
    virtual void present() = 0;
    /** Releases the window and the sound device before the process ends. */
    virtual void close() = 0;

    /** True for the script backend. */
    virtual bool scripted() const = 0;

    /** At the program's end: when the script still holds commands that act (keys, mouse commands, shots), names
     *  the line of the first on standard error and returns true. Waits and the like left over change nothing. */
    virtual bool report_unrun_lines() { return false; }
};

/** The backend in use; init() sets it. */
Backend& backend();
/** Replaces the backend in use (the old one is closed). */
void use_backend(std::unique_ptr<Backend> next);

/** Opens a window and returns its backend, or ends the program with the one line when none can be opened. */
using WindowOpener = std::unique_ptr<Backend> (*)(std::string_view title);
/** Called by the window backend's library as it is loaded, so that init() can open a window. */
bool register_window_opener(WindowOpener opener);

/** A backend that runs `script` from now on (the script backend of script.cpp). */
std::unique_ptr<Backend> make_script_backend(script::Script script);

/** The real clock of a window: sets the date of the day and the random seed from the system clock and
 *  returns the time of day at start in ms since midnight. */
double start_real_clock();

}  // namespace plat::detail
