// The window's keyboard: the keys that send no text become PC key codes; the rest come as text.
#include <gtest/gtest.h>

#include <string>

#include "sdl/key_map.h"

namespace keys = plat::sdl::keys;

namespace {

std::string ext(int scan)
{
    return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace

TEST(WindowKeys, KeysWithoutTextBecomePcCodes)
{
    struct Case {
        int key;
        int mods;
        std::string pc;
    };
    const Case cases[] = {
        {keys::enter, 0, "\r"},
        {keys::keypad_enter, keys::num_lock, "\r"},
        {keys::escape, 0, "\x1b"},
        {keys::backspace, 0, "\b"},
        {keys::tab, 0, "\t"},
        {keys::tab, 0x0001, ext(0x0F)},  // left Shift: backwards Tab
        {keys::tab, 0x0002, ext(0x0F)},  // right Shift
        {keys::f1, 0, ext(0x3B)},
        {keys::f1 + 1, 0, ext(0x3C)},
        {keys::f1 + 4, 0, ext(0x3F)},
        {keys::f10, 0, ext(0x44)},
        {keys::f11, 0, ext(0x85)},
        {keys::f12, 0, ext(0x86)},
        {keys::home, 0, ext(0x47)},
        {keys::up, 0, ext(0x48)},
        {keys::page_up, 0, ext(0x49)},
        {keys::left, 0, ext(0x4B)},
        {keys::right, 0, ext(0x4D)},
        {keys::end, 0, ext(0x4F)},
        {keys::down, 0, ext(0x50)},
        {keys::page_down, 0, ext(0x51)},
        {keys::insert, 0, ext(0x52)},
        {keys::del, 0, ext(0x53)},
        {keys::up, keys::num_lock | keys::ctrl, ext(0x48)},  // the cursor block ignores the modifiers
        // Without NumLock the keypad is the cursor block; its 5 is no key; with NumLock digits come as text.
        {keys::keypad_1, 0, ext(0x4F)},
        {keys::keypad_1 + 1, 0, ext(0x50)},
        {keys::keypad_1 + 2, 0, ext(0x51)},
        {keys::keypad_1 + 3, 0, ext(0x4B)},
        {keys::keypad_1 + 4, 0, ""},
        {keys::keypad_1 + 5, 0, ext(0x4D)},
        {keys::keypad_1 + 6, 0, ext(0x47)},
        {keys::keypad_1 + 7, 0, ext(0x48)},
        {keys::keypad_9, 0, ext(0x49)},
        {keys::keypad_0, 0, ext(0x52)},
        {keys::keypad_period, 0, ext(0x53)},
        {keys::keypad_1 + 7, keys::num_lock, ""},
        {keys::keypad_0, keys::num_lock, ""},
        // Letters come as text, but with Ctrl (and not Alt) as the control codes 1 .. 26.
        {keys::letter_a, 0, ""},
        {keys::letter_a + 2, 0x0040, "\x03"},
        {keys::letter_z, 0x0080, "\x1a"},
        {keys::letter_a, 0x0040 | 0x0200, ""},
        {'1', 0x0040, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(keys::pc_key(c.key, c.mods), c.pc) << "key " << c.key << " mods " << c.mods;
}
