/** @file test_support_paths.h Where the tests find the sources and the built programs (set by the build). */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#ifndef STELVORA_SOURCE_DIR
#error "STELVORA_SOURCE_DIR must be defined by the build"
#endif
#ifndef STELVORA_BIN_DIR
#error "STELVORA_BIN_DIR must be defined by the build"
#endif

/** The texts one after another, for paths below those folders and for scripts. Built by appending: gcc 12 at -O2
 *  takes some chains of std::string's operator+ on literals for a copy beyond the string's bounds
 *  (-Warray-bounds) where there is none. */
inline std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}
