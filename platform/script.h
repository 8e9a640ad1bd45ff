/** @file script.h The scripted headless backend: the script language, its parser and the virtual machine it drives.
 *
 * A script holds one command a line; blank lines and lines starting with # are skipped:
 *   start HH:MM:SS [DD.MM.YYYY]  the clock's time and date at program start (default 12:00:00 01.01.2000);
 *                                only as the first command
 *   seed N                       the random seed (default 1)
 *   wait MS                      the following commands happen MS ms of virtual time later
 *   key NAME                     one key: a single character, or Enter, Escape, Space, Backspace, Tab, Insert,
 *                                Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right, F1 .. F12
 *   type TEXT                    every character of the rest of the line (after one blank) as a key
 *   click X Y [left|right]       move, press, 100 ms, release (left by default)
 *   move X Y, press [left|right], release [left|right]   the same in single steps (release alone: every button)
 *   shot FILE                    writes the screen as a PNG (relative to the working directory)
 *
 * Timing: the virtual clock starts at `start`. It moves 1 ms at every keyboard poll (read_key) that finds no
 * key waiting and carries out no command, by the whole length of every tone, bell and tick wait, in wait_key
 * up to the time of the next command, and in idle_until by whole milliseconds up to its deadline or the next
 * command (see platform.h); nothing else moves it. A command is due when the clock reaches
 * its time, the sum of the waits and clicks before it: a wait is exact, it never grows or shrinks by the
 * commands around it.
 *
 * Passes: every command reaches the program whole, in order, in a pass of the program's loop of its own. A
 * pass is the stretch from one keyboard poll to the next (read_key, one round of wait_key, one round of the
 * platform's own waiting loops); each poll carries out at most one due command, at its start:
 *   - a key joins the key queue, so the same read_key returns it (keys typed earlier and not yet read first);
 *   - a mouse command (move, press, release) changes the state that mouse() reports from then on, so every
 *     mouse read of that pass sees it and no other read sees it merged with the next command; a click's press
 *     is seen in one pass, its release 100 ms later in another, and two clicks never run together.
 * A shot only looks: it is taken of the screen as it is when the clock reaches its time, during a tone too,
 * without waiting for a pass (so a shot at the same moment as keys shows the screen before they are read).
 * A poll that carries out a command takes no time, so commands due at the same moment are carried out in
 * consecutive passes at that moment. A key or mouse command that came due while the program did not poll
 * (during a tone) is carried out at the next poll, the ones due with it in the passes after; the commands
 * after those keep their own times. idle_until stops the clock where the next command falls due, and the
 * poll after it carries the command out. mouse() itself carries nothing out and takes no time, so a program's loop must poll the
 * keyboard for the script to go on.
 *
 * When every command is done (a trailing wait included) and the key queue is empty, the next keyboard poll
 * or key wait ends the program with exit 0; a key wait on a failure screen (wait_key_then_end) ends it with
 * the status that the key would have led to.
 *
 * A program that ends while the script still holds commands that act (key, type, click, move, press, release,
 * shot) did not run the whole script: standard error names the first of them ("FILE:LINE: not run, nor any
 * line after it: the program ended first"), and a status of 0 becomes 2. Waits, seeds and blank lines left
 * over change nothing.
 *
 * A script that cannot be read (missing, a directory, a read error) or parsed, and a shot that cannot be
 * written, are reported on standard error in one line ("FILE: cannot read the script (REASON)",
 * "FILE:LINE: message", "FILE:LINE: cannot write the screenshot NAME (REASON)") and end the program with
 * exit 2; that line is the only one (the lines after a failed shot are not named as not run). A shot creates
 * the folders its file name needs and replaces an earlier file of its name only once the new picture is whole
 * (plat::write_png); a shot that fails removes the folders it created again, so that it leaves nothing behind.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace plat::script {

/** How long a click holds its button down. */
constexpr double click_ms = 100;

/** One line of the script that acts. A line gives at most one command, however long it is, so that the parsed
 *  script takes about a dozen bytes for each byte of the file at most (the shortest line that acts, "press",
 *  takes six). A command that the program sees in several passes is carried out in parts: `type` one key a
 *  part, `click` its move, its press and its release. */
struct Command {
    enum Kind { key, type, move, click, press, release, shot } kind = key;
    int line = 0;          ///< the script line it came from
    double at_ms = 0;      ///< ms after the start when it is carried out (a click's release click_ms later)
    std::string text;      ///< key: the key text as read_key returns it; type: the keys, one character each;
                           ///< shot: the file name
    int x = 0, y = 0;      ///< move, click: the pointer position
    int buttons = 0;       ///< click, press, release: the buttons (1 left, 2 right, 3 both)
};

struct Script {
    int start_ms = 12 * 3600 * 1000;  ///< time of day at start, ms since midnight
    int day = 1, month = 1, year = 2000;
    std::uint32_t seed = 1;
    std::deque<Command> commands;   ///< in order of time; a deque, which grows without moving what it holds
    double end_ms = 0;              ///< ms after the start when the script is used up (trailing waits count)
    std::string source = "script";  ///< the file it came from, for messages
};

struct Error {
    int line = 0;
    std::string message;
};

/** Parses a script text. On an error returns false with the line number and the message. */
bool parse(std::string_view text, Script& script, Error& error);

/** The key text ("\r", "\x1b", a zero and a scan code, ...) for a key NAME of the script, "" when unknown. */
std::string key_text(std::string_view name);

/** Makes the platform run `script` headless from now on: resets the virtual clock, the date, the seed, the key
 *  queue and the mouse. init() does this for STELVORA_SCRIPT; tests may call it directly after init. */
void start(Script script);

}  // namespace plat::script
