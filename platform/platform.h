/** @file platform.h The programs' only view of the machine: screen, text, keyboard, mouse, clock, sound, dialogs.
 *
 * The platform layer knows nothing of railways. It offers the small set of services that a DOS program of
 * the era had: a palette-indexed screen in a few fixed modes, drawing primitives, text on a cell grid,
 * a non-waiting keyboard, the mouse, a millisecond clock counted from midnight, a blocking tone, a modal
 * alert box and an edit field.
 *
 * Two backends serve it (backend.h), chosen once by init(). With the environment variable STELVORA_SCRIPT set,
 * the program runs headless on a virtual clock and takes its input from the script file (see script.h for the
 * language and the exact timing); otherwise it opens an SDL2 window, when the program links the window
 * backend (the four programs do; a test binary runs scripts only).
 * STELVORA_TRACE=FILE appends one line per tone, bell, alert and exit in either backend.
 *
 * All texts are code page 437 bytes. All coordinates are screen pixels, (0, 0) top left, unless a view port
 * is set, in which case drawing coordinates are relative to its top-left corner and clipped to it.
 */
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "exit_status.h"

namespace plat {

// ---------------------------------------------------------------------------------------------------------
// Program lifecycle

/** A file that this run holds: its name as the program uses it, and what it is in a few words of the program's
 *  own language ("de dienstregeling"), for the messages that refuse to take its place. */
struct HeldFile {
    std::string name;
    std::string what;
    bool operator==(const HeldFile&) const = default;
};

/** Starts the platform: makes sure that standard input, output and error are open (a closed one is opened on
 *  /dev/null, so that no file the program opens later takes its place and receives its output), chooses the
 *  backend from the environment, seeds the random generator, starts the clock. `title` is the window title and
 *  the program's name in messages. Must be called once, before the program opens any file or uses any other
 *  service. The run holds `own_files` (the program's own files: its configuration, manual, data files) from
 *  then on, and the script, so that nothing the run writes takes their place (see may_write). A trace
 *  (STELVORA_TRACE) that names one of them or cannot be opened for appending, or a script (STELVORA_SCRIPT) that
 *  cannot be read or parsed, is named in one line on standard error and ends the program with
 *  `exit_status::script_or_record_failed` before anything runs. Without a script and with no window to be had
 *  (no display, a video driver that shows nothing, or the window failing to open), writes one line on standard
 *  error that names the display and how to run without one, and ends the program with `exit_status::no_window`.
 *  Without a sound device the program plays silently, saying so in one line on standard error. */
void init(std::string_view title, const std::vector<HeldFile>& own_files = {});

/** Ends the program with `code` (exit_status.h): settles the status, writes "exit STATUS" to the trace as its
 *  last line, closes the window, exits the process with that status. A `code` of 0 becomes
 *  `exit_status::script_or_record_failed` when a line of the trace could not be written (said once on standard
 *  error at the time), or when the script still holds lines that act (keys, mouse commands, shots): standard
 *  error then names the first of them as FILE:LINE. A trace that cannot be closed cleanly turns a 0 into that
 *  status too, and the trace then ends with a second exit line that says so. While an exit handler is
 *  installed (tests), calls it with the status instead of exiting; the handler must not return (it throws). */
[[noreturn]] void exit_program(int code);

/** Installs a handler that replaces the process exit (used by tests to catch program ends); empty removes it. */
void set_exit_handler(std::function<void(int)> handler);

/** True when the headless, scripted backend runs. */
bool headless();

// ---------------------------------------------------------------------------------------------------------
// Screen modes and palette

enum class Mode {
    text80x25,   ///< 80 x 25 character cells of 8 x 16 pixels, shown as 640 x 400
    vga640x480,  ///< 640 x 480, sixteen colours
    ega640x350,  ///< 640 x 350, sixteen colours
};

/** Switches the screen mode: clears every pixel to 0, resets the palette to its defaults, the view port to
 *  the whole screen, the colours to 7 on 0 and the text cursor to (1, 1). In text mode the character height
 *  is 16. */
void set_mode(Mode mode);
Mode mode();
int screen_width();
int screen_height();

/** Number of palette entries (64). Colour n stored in the framebuffer shows entry n. */
constexpr int palette_size = 64;

/** Sets palette entry `entry` (0 to 63) from three 6-bit values (0 to 63 each). The change shows at once on
 *  every pixel already drawn in that entry. Out-of-range values are masked to 6 bits. */
void set_palette(int entry, int red, int green, int blue);

struct Rgb6 {
    int red = 0, green = 0, blue = 0;
};
Rgb6 palette(int entry);

// ---------------------------------------------------------------------------------------------------------
// Drawing state and primitives. Every primitive uses the current colour and clips to the view port.

/** The current colour: points, lines, boxes, fills and text strokes. */
void set_colour(int colour);
int colour();
/** The text background colour: the rest of every text cell. */
void set_text_background(int colour);
int text_background();

void point(int x, int y);
/** A line with both end points drawn, identical whichever way it is drawn. */
void line(int x1, int y1, int x2, int y2);
/** A one-pixel rectangle outline, corners included, corners in either order. */
void box(int x1, int y1, int x2, int y2);
/** A solid rectangle, both corners included, corners in either order. */
void fill_box(int x1, int y1, int x2, int y2);
/** Repaints in the current colour the 4-connected region of pixels that have the seed pixel's colour,
 *  bounded by the view port; does nothing when the seed already has the current colour or lies outside. */
void flood_fill(int x, int y);
/** The colour stored at (x, y) (view-port relative), or -1 outside. */
int pixel(int x, int y);

/** A copied rectangle of pixels. */
struct Block {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< row by row
};
/** Copies the rectangle (x1, y1)-(x2, y2), both corners included, into a block. */
Block get_block(int x1, int y1, int x2, int y2);
/** Draws a block back with its top-left pixel at (x, y), replacing every pixel it covers (clipped). */
void put_block(int x, int y, const Block& block);

/** Sets a view port: the screen rectangle (x1, y1)-(x2, y2) is filled with `fill` and, when `frame` is not
 *  negative, framed by a one-pixel outline in that colour just outside it; from then on drawing coordinates
 *  are relative to (x1, y1) and clipped to the rectangle. A fill below 0 leaves the pixels alone. */
void set_viewport(int x1, int y1, int x2, int y2, int fill, int frame);
/** Makes the whole screen the view port again, without drawing. */
void reset_viewport();

// ---------------------------------------------------------------------------------------------------------
// Text. Fonts are 8 pixels wide and 8, 14 or 16 pixels high (code page 437); the character height also sets
// the row height of the text grid. A line end moves the cursor to column 1 of the next row and never scrolls.

/** Sets the character height: 8, 14 or 16 (any other value gives 16). */
void set_char_height(int height);
int char_height();

/** Moves the text cursor to column `col`, row `row`, both from 1. Cell (c, r) covers x 8(c-1) .. 8c-1 and
 *  y h(r-1) .. hr-1 for character height h. */
void locate(int col, int row);
int cursor_col();
int cursor_row();

/** Prints `text` at the cursor, each cell painted whole (strokes in the current colour, the rest in the text
 *  background), and advances the cursor. A "\n" ends the line; character 7 sounds the bell and draws
 *  nothing. Text past column 80 continues on column 1 of the next row. */
void print(std::string_view text);

/** Prints `text` with the left column of its first cell at x and the bottom row of its cells at y, each cell
 *  painted whole, clipped at the view port's edge. Does not move the grid cursor. */
void print_at(int x, int y, std::string_view text);

// ---------------------------------------------------------------------------------------------------------
// Keyboard and mouse

/** Scan codes of the extended keys, as delivered after a zero character. */
namespace scan {
constexpr int f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41, f8 = 0x42,
              f9 = 0x43, f10 = 0x44, f11 = 0x85, f12 = 0x86;
constexpr int home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, right = 0x4D, end = 0x4F, down = 0x50,
              page_down = 0x51, insert = 0x52, del = 0x53;
}  // namespace scan

/** The key waiting in the keyboard buffer without waiting for one: "" when none, one character, or two
 *  characters (a zero character and the scan code) for an extended key. Keys are taken in the order typed. */
std::string read_key();

/** Waits for one key and returns it as `read_key` does (never ""). */
std::string wait_key();

/** Waits for one key on a screen that reports a failure and ends the program after the key, with `end_status`:
 *  as wait_key, but a script that is used up during the wait ends the program with `end_status`, the status the
 *  key would have led to, and not with the normal end of a used-up script. */
std::string wait_key_then_end(int end_status);

/** Sleeps until the clock reaches `deadline_ms` (a clock_ms() value; infinity waits for input alone) or input
 *  arrives, whichever comes first. Returns at once when a key is waiting, when the mouse has changed since mouse()
 *  last reported it or this call last returned for it, or when the deadline has passed. A window presents a
 *  changed screen and sleeps in its event queue. Headless, the virtual clock moves in whole milliseconds, each
 *  standing for one keyboard poll that found nothing, to the first one at or past the deadline, or to the one
 *  where the next scripted command falls due (or the script ends, unless no command is left and the deadline is
 *  infinite) when that comes first; the keyboard poll after it carries the command out. Returns that number of
 *  milliseconds; 0 in a window, whose clock has no such steps. */
int idle_until(double deadline_ms);

/** A key text as one number: a character's code, or scan code x 256 for an extended key; 0 for "". */
int key_code(std::string_view key);

struct MouseState {
    int x = 0;        ///< 0 .. screen width - 1
    int y = 0;        ///< 0 .. screen height - 1
    int buttons = 0;  ///< 0 none, 1 left, 2 right, 3 both
};
/** The pointer and the buttons as they are at this moment. */
MouseState mouse();

// ---------------------------------------------------------------------------------------------------------
// Clock and sound

/** Milliseconds since the midnight of the day the program started; never runs backwards and never wraps
 *  within a run (past midnight it goes on above 86 400 000). */
double clock_ms();
/** Seconds since that midnight, with fractions. */
double clock_seconds();
/** The date of the clock as "dd.mm.yyyy" and the time of day as "hh:mm:ss" (the time wraps at midnight). */
std::string date_text();
std::string time_text();

/** Length of one clock tick: 1/18.2 s. */
constexpr double tick_ms = 1000.0 / 18.2;

/** Waits `ticks` clock ticks. */
void wait_ticks(int ticks);
/** Sounds `hz` for `ticks` clock ticks and returns when the tone has ended (also without a sound device). */
void tone(int hz, int ticks);
/** The console bell: a short tone (800 Hz, 2 ticks) that blocks, distinct from a program's own beeps. */
void bell();

// ---------------------------------------------------------------------------------------------------------
// Random numbers: seed x 1103515245 + 12345 modulo 2^32; random(n) is n x (upper 16 bits) / 65536.

void seed_random(std::uint32_t seed);
std::uint32_t random_seed();
int random(int n);

// ---------------------------------------------------------------------------------------------------------
// Dialogs

/** A modal alert box centred on the screen: an icon (1 information, 2 error, 3 question or warning), the
 *  text (drawn at the current character height), and a row of buttons whose labels `buttons` separates by
 *  "|". Returns the chosen button, 1 for the first. Enter picks the highlighted button (at first
 *  `default_button`), Left, Right and Tab move the highlight, Escape picks the last button, a click picks
 *  the button under the pointer and returns once the mouse button is released. The pixels under the box are
 *  restored and the key or click that closed it does not reach the program. Writes "alert TEXT -> N" to the
 *  trace. Draws only in colours 0, 1, 7, 59 and 63. */
int alert(int icon, std::string_view text, int default_button, std::string_view buttons);
// (A mouse button already down when the alert opens, as mouse() last reported it, chooses nothing on its release.)

/** An edit field at the text cursor in the current colours: shows `initial`, edits it up to `max_len`
 *  characters until Enter and returns the text. The cursor (an underline) starts on the first character;
 *  printable keys overwrite (or insert after Insert), Backspace, Delete, Left, Right, Home and End work as
 *  usual. At the end of a full field the cursor shows in the cell after it, whose pixels are given back.
 *  Afterwards the grid cursor stands just after the field. Escape ends the program: text mode, exit 0. */
std::string edit_field(int max_len, std::string_view initial);

// ---------------------------------------------------------------------------------------------------------
// Files in the working directory

/** Why a file could not be used: the system's error, or that what stands at its name is neither a regular file
 *  nor a directory (a FIFO, a device, a socket), for which the system has no error number. */
struct FileError {
    int system = 0;            ///< the system's errno value; 0 when it gave none
    bool not_regular = false;  ///< what stands at the name is no regular file and no directory
    explicit operator bool() const { return system != 0 || not_regular; }
    bool operator==(const FileError&) const = default;
};

/** The error of a system call that failed with `errno_value` (EIO when that is 0, so that a failure always
 *  says one). */
FileError system_error(int errno_value);

/** What stands at a name that is neither a regular file nor a directory. */
inline constexpr FileError not_a_regular_file{0, true};

/** The text of a file error: the system's own for its errno value, "not a regular file" for
 *  `not_a_regular_file`. */
std::string error_text(FileError error);

/** What stands at a name. */
enum class FileKind {
    nothing,    ///< no file of that name in any case of its letters (or it cannot be looked at)
    regular,    ///< a regular file
    directory,  ///< a directory
    other,      ///< a FIFO, a device, a socket
};

/** What look_up found. */
struct FoundFile {
    std::string name;                   ///< the name under which it stands; "" for nothing
    FileKind kind = FileKind::nothing;  ///< what stands there
    FileError error;                    ///< why it is no file to read: none for a regular file, else ENOENT (or
                                        ///< the error that kept it from being looked at), EISDIR, not_a_regular_file
    std::uintmax_t size = 0;            ///< a regular file's size in bytes
};

/** What stands at `name` itself, with symbolic links followed. */
FoundFile look_at(const std::string& name);

/** What stands at `name` in the working directory: look_at(name) when anything is there, else the entry of the
 *  working directory whose name matches it ignoring the case of letters (the programs' files come from a system
 *  that ignored case). Among several such entries a regular file comes first. A name with a folder in it is only
 *  taken as it is. Every program decides by this whether its files are there, so that they all tell a FIFO, a
 *  folder and a missing file apart alike. */
FoundFile look_up(std::string_view name);

/** The name under which a regular file `name` stands (look_up), or "" when none does. */
std::string find_file(std::string_view name);

/** Two file names that name the same file of the working directory as find_file finds them: equal ignoring the
 *  case of ASCII letters. */
bool same_file_name(std::string_view a, std::string_view b);

/** The most symbolic links followed from one name: as many as the system follows. */
constexpr int most_links = 40;

/** The names that symbolic links lead through from a name to what they end at. */
struct LinkChain {
    std::vector<std::string> names;  ///< the name first, then the name each link gives; the last is no link
    int error = 0;                   ///< ELOOP past `most_links` links, or why a name on the way cannot be read
};

/** Follows `name` through symbolic links, as the system does when it opens it: the last name is what the chain
 *  ends at, a file or a name where nothing is yet (a relative link is taken from its own folder). A link of the
 *  system's own that names nothing one can reach (/dev/stdout to a pipe, through /proc/self/fd) ends the chain
 *  itself. */
LinkChain follow_links(const std::string& name);

/** An open file's descriptor, or -1 with the reason. */
struct OpenedFile {
    int fd = -1;
    FileError error;
};

/** Opens the file `name` for reading (`write` adds writing) in a way that never blocks on what the name is (a
 *  FIFO without a writer, a device): the descriptor of a regular file, opened close-on-exec and in blocking
 *  mode, or -1 with the error: EISDIR for a directory, `not_a_regular_file` for anything else that is no
 *  regular file, EFBIG for a file larger than `largest` bytes, else the open's own error. */
OpenedFile open_regular_file(const std::string& name, bool write = false, std::uintmax_t largest = UINTMAX_MAX);

/** Why a new file may not take the place of what stands at `name` (a log, a screenshot): EISDIR for a
 *  directory, `not_a_regular_file` for anything else that is no regular file, EACCES for a file with no write
 *  permission at all (write-protected, also for a user whom the system would let write), or the error with which
 *  this user may not write it. None when nothing is there or a regular file that may be replaced. */
FileError replace_error(const std::string& name);

/** The permission bits that a new file gets, as open(2) gives them: 0666 less the umask. For a file made under a
 *  temporary name of the owner's alone (a screenshot, a new log), which takes these before its rename. */
mode_t new_file_mode();

/** Holds back every signal that ends a program unless it is caught (TERM, INT, HUP, QUIT, USR1, USR2, ALRM, PIPE,
 *  XCPU, VTALRM, the real-time signals, ...) while it lives, and lets them through again as it goes: one that came
 *  in the meantime is then delivered as usual. A file made under a temporary name (a screenshot, a new log) lives
 *  inside one, so that no such signal ends the program between the file's creation and its rename or removal and
 *  leaves it behind. The faults of the program's own instructions (SEGV, BUS, FPE, ILL, TRAP) stay deliverable:
 *  the sanitizers report through them. Signals that only stop the program or are ignored wait too, which does no
 *  harm. */
class EndingSignalsHeldBack {
public:
    EndingSignalsHeldBack();
    ~EndingSignalsHeldBack();
    EndingSignalsHeldBack(const EndingSignalsHeldBack&) = delete;
    EndingSignalsHeldBack& operator=(const EndingSignalsHeldBack&) = delete;

private:
    sigset_t before_{};
};

/** What reading a whole file gave: its bytes up to the end, or up to a read that failed, and the failure. */
struct FileText {
    bool opened = false;  ///< whether the file could be opened at all
    std::string text;     ///< the bytes read before the end of the file or before the read that failed
    FileError error;      ///< why the open or a read failed; none when the whole file was read
};

/** The largest file that read_whole_file reads: more than any configuration, timetable or script of a day
 *  holds by a wide margin (a whole day's timetable is some tens of kilobytes), and small enough that reading it
 *  whole never exhausts the memory of the machine. */
constexpr std::size_t largest_whole_file = 16u << 20;

/** Which files read_whole_file takes. */
enum class FileKinds {
    regular_only,  ///< a regular file: any other kind is refused at once, so that nothing blocks (opened as
                   ///< open_regular_file opens)
    with_pipes,    ///< a regular file or a stream that may block until it is written, such as a pipe
};

/** Reads the file `name` whole with the system's own calls, so that a failed open or read (a directory, an I/O
 *  error) is a result, never an exception. A file larger than `largest_whole_file` is refused with EFBIG before
 *  anything is read (a stream, once that much has come), so that no file of any size exhausts the memory. */
FileText read_whole_file(const std::string& name, FileKinds kinds = FileKinds::regular_only);

// ---------------------------------------------------------------------------------------------------------
// The files a run holds

/** Adds the file `name` to the files that this run holds (its configuration, timetable, manual, data files and
 *  log), which nothing the run writes may take the place of. The file need not exist yet. init() starts the list
 *  afresh with the program's own files, the script ("het script") and the trace ("de trace"). Holding a file
 *  twice under the same name and for the same thing holds it once. */
void hold_file(const std::string& name, std::string what);

/** The held file whose place `name` would take: the same file as `name` once symbolic links are followed (the
 *  same device and inode, however the name is spelled), or a name in the same folder that differs from a held
 *  file's only in the case of its letters (the programs find their own files in any case). Nullptr when none;
 *  the pointer stays good until the list is emptied. `own` is left out of the search. */
const HeldFile* held_file(const std::string& name, const HeldFile* own = nullptr);

/** Empties the list of the files the run holds, as init() does (for tests that run no whole program). */
void forget_held_files();

/** How a writer means to use the file at a name. */
enum class Writing {
    append,   ///< write at its end, whatever it is (the trace: a pipe or a device serves as well as a file)
    replace,  ///< put a new file in its place (the log, a screenshot)
    remove,   ///< remove it
};

/** Why the run may not write at a name: a file it holds, or what stands there. */
struct WriteRefusal {
    const HeldFile* held = nullptr;  ///< the held file whose place the name would take
    FileError error;                 ///< else why what stands there may not be replaced or removed
    explicit operator bool() const { return held != nullptr || static_cast<bool>(error); }
};

/** The one check before the run writes, replaces or removes the file at `name` (the trace, the log, a
 *  screenshot, the removal of an empty file): refused when the name, or any name that symbolic links lead it
 *  through (follow_links), is a file the run holds other than `own` (the asker's own held file: the log for the
 *  log), and, to replace, when replace_error refuses what stands there, to remove, when it is no regular file.
 *  Nothing refused gives a WriteRefusal that is false. */
WriteRefusal may_write(const std::string& name, Writing writing, const HeldFile* own = nullptr);

/** A refusal as the reason of a failure line: "the run holds that file: NAME", or the error's text. */
std::string refusal_text(const WriteRefusal& refusal);

// ---------------------------------------------------------------------------------------------------------
// Access for tests and tools

/** The framebuffer of the current mode, row by row, one colour number per pixel. */
const std::vector<std::uint8_t>& framebuffer();
/** Writes the screen as it is now as a PNG in its mode's size and true colours. A symbolic link at `file_name` is
 *  never replaced: the picture goes to the file that the link, or a chain of up to 40 links, leads to, and is made
 *  there when nothing is there yet. It is written to a temporary file beside that file and renamed into place once
 *  it is whole, so that a failure (a full disk) leaves an earlier file of that name as it was; every signal that
 *  would end the program, but for the faults of its own instructions (SEGV, BUS, FPE, ILL, TRAP), is held back
 *  meanwhile and delivered after the rename or the removal, so that none leaves the temporary file behind.
 *  Refused, and left as they are, are a name that ends in a folder ("Is a directory"), the files the run holds
 *  (may_write: "the run holds that file: NAME"), what is no regular file, and an earlier file that is
 *  write-protected (no write bit at all, for root too, or not writable by this user), also where a link leads to
 *  them. A replaced picture keeps its mode; a new one gets 0666 less the umask. False when it fails, with the
 *  reason in `why` when given. */
bool write_png(const std::string& file_name, std::string* why = nullptr);

/** Code page 437 to Unicode and back; characters with no code page 437 form map to '?'. */
char32_t cp437_to_unicode(unsigned char c);
unsigned char unicode_to_cp437(char32_t u);
/** Converts UTF-8 text to code page 437 bytes (used for literals written in source as UTF-8). */
std::string cp437(std::string_view utf8);
/** Converts code page 437 bytes to UTF-8 (for standard error and the trace); bytes below 128 stay as they are,
 *  127 and 128-255 become their Unicode characters. */
std::string utf8(std::string_view cp437_text);

}  // namespace plat
