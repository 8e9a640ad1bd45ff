/** @file key_map.h The window's keyboard as plain numbers: the SDL key codes and modifier bits that matter here
 *  (SDL keeps these values fixed; the window backend checks them against SDL's own at compile time) and the PC key
 *  that each key sending no text stands for. No SDL in here, so that the mapping is tested without it. */
#pragma once

#include <string>

namespace plat::sdl::keys {

/** A key code for a key without a character of its own: its scan code with this bit set. */
constexpr int scancode_bit = 1 << 30;
constexpr int from_scancode(int scancode) { return scancode | scancode_bit; }

constexpr int enter = '\r', escape = 0x1B, backspace = '\b', tab = '\t', del = 0x7F, letter_a = 'a', letter_z = 'z';
constexpr int f1 = from_scancode(58), f10 = from_scancode(67), f11 = from_scancode(68), f12 = from_scancode(69);
constexpr int insert = from_scancode(73), home = from_scancode(74), page_up = from_scancode(75),
              end = from_scancode(77), page_down = from_scancode(78), right = from_scancode(79),
              left = from_scancode(80), down = from_scancode(81), up = from_scancode(82);
constexpr int keypad_enter = from_scancode(88), keypad_1 = from_scancode(89), keypad_9 = from_scancode(97),
              keypad_0 = from_scancode(98), keypad_period = from_scancode(99);

constexpr int shift = 0x0003, ctrl = 0x00C0, alt = 0x0300, num_lock = 0x1000;

/** The PC key text of a key press that sends no text (see read_key: one character, or a zero and the scan code),
 *  given its key code and modifier bits; "" when the key is not one of those: its character, if any, comes as
 *  text. */
std::string pc_key(int key, int mods);

}  // namespace plat::sdl::keys
