/** @file large_input.h Test support for readers given large inputs: making one, and how many bytes the heap holds,
 *  so that a test can show what a reader keeps of its input without exhausting the memory of the machine (an
 *  address-space limit cannot be set under the sanitizers).
 *
 * API:
 *   std::string testsupport::repeated(text, times);
 *     `text` written `times` times over.
 *   std::size_t testsupport::held_bytes();
 *     The bytes that malloc and new have handed out and not had back yet: the address sanitizer's count where it
 *     is built in, else the C library's.
 */
#pragma once

#include <cstddef>
#include <malloc.h>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define STELVORA_HELD_BYTES_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STELVORA_HELD_BYTES_FROM_ASAN 1
#endif
#endif

#ifdef STELVORA_HELD_BYTES_FROM_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testsupport {

inline std::string repeated(std::string_view text, std::size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

inline std::size_t held_bytes()
{
#ifdef STELVORA_HELD_BYTES_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace testsupport
