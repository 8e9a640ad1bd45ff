// The PC codes of the keys that send no text.
#include "key_map.h"

#include "platform.h"

namespace plat::sdl::keys {

namespace {

std::string extended(int scan)
{
    return std::string{'\0', static_cast<char>(scan)};
}

struct Mapping {
    int key;
    int pc;  ///< a character code, or 256 x the scan code of an extended key
};

constexpr int ext(int scan) { return 256 * scan; }

// Keys with the same meaning whatever the modifiers (Tab and the letters are looked at before this).
constexpr Mapping fixed[] = {
    {enter, '\r'},          {keypad_enter, '\r'},        {escape, 27},
    {backspace, 8},         {f11, ext(scan::f11)},       {f12, ext(scan::f12)},
    {home, ext(scan::home)}, {up, ext(scan::up)},         {page_up, ext(scan::page_up)},
    {left, ext(scan::left)}, {right, ext(scan::right)},   {end, ext(scan::end)},
    {down, ext(scan::down)}, {page_down, ext(scan::page_down)}, {insert, ext(scan::insert)},
    {del, ext(scan::del)},
};

// Without NumLock the keypad is the cursor block, as on a PC; with it, the digits come as text. Keypad 5 is
// no cursor key. Indexed by the key's distance from keypad 1.
constexpr int keypad_cursor[] = {scan::end,  scan::down,    scan::page_down, scan::left, 0,
                                 scan::right, scan::home,   scan::up,        scan::page_up};

std::string text_of(int pc)
{
    return pc >= 256 ? extended(pc / 256) : std::string(1, static_cast<char>(pc));
}

}  // namespace

std::string pc_key(int key, int mods)
{
    if (key == tab) return (mods & shift) != 0 ? extended(0x0F) : std::string("\t");
    if (key >= f1 && key <= f10) return extended(scan::f1 + (key - f1));
    for (const Mapping& m : fixed)
        if (m.key == key) return text_of(m.pc);
    if ((mods & num_lock) == 0) {
        if (key >= keypad_1 && key <= keypad_9 && keypad_cursor[key - keypad_1] != 0)
            return extended(keypad_cursor[key - keypad_1]);
        if (key == keypad_0) return extended(scan::insert);
        if (key == keypad_period) return extended(scan::del);
    }
    // Ctrl+A .. Ctrl+Z are codes 1 .. 26.
    if ((mods & ctrl) != 0 && (mods & alt) == 0 && key >= letter_a && key <= letter_z)
        return std::string(1, static_cast<char>(key - letter_a + 1));
    return "";
}

}  // namespace plat::sdl::keys
