/** @file record_format.h The replay's fixed-length element and event records: layouts, fields, names. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace replay_format {

/** One fixed-width field of a record: byte offset and width. */
struct Field {
    int offset;
    int width;
};

/** The six kinds of record file. */
enum class FileKind { section, signal, switch_, window, element, event };

/** The record length, the name field and the file name of each kind. */
struct FileLayout {
    FileKind kind;
    const char* file_name;   ///< "1" .. "5"; the default event log "8"
    int record_length;
    Field name;
    const char* what;        ///< readable kind name used by the data tool
};
const FileLayout& layout(FileKind kind);

namespace section {
constexpr int length = 70;
constexpr Field name{0, 15}, x{15, 2}, y{17, 2}, draw{19, 50}, state{69, 1};
}  // namespace section
namespace signal {
constexpr int length = 16;
constexpr Field name{0, 9}, x{9, 2}, y{11, 2}, type{13, 2}, state{15, 1};
}  // namespace signal
namespace switch_ {
constexpr int length = 54;
constexpr Field name{0, 9}, x{9, 2}, y{11, 2}, leg_a{13, 20}, leg_b{33, 20}, state{53, 1};
}  // namespace switch_
namespace window {
constexpr int length = 27;
constexpr Field name{0, 10}, x{10, 2}, y{12, 2}, spare{14, 6}, arrow{20, 1}, train_number{21, 6};
}  // namespace window
namespace element {
constexpr int length = 50;
constexpr Field name{0, 10}, x{10, 2}, y{12, 2}, text{14, 35}, state{49, 1};
}  // namespace element
namespace event {
constexpr int length = 55;
constexpr Field date{0, 11}, time{11, 8}, kind{19, 1}, field_a{20, 15}, field_b{35, 10}, field_c{45, 10};
}  // namespace event

/** The window text of an undetermined train number. */
constexpr std::string_view unknown_train_number = "##??##";

/** The field's bytes as they are, padding included. */
std::string get_text(const std::uint8_t* record, Field field);
/** The field's text without its trailing blanks. */
std::string get_name(const std::uint8_t* record, Field field);
/** Stores `text` in the field from the left, cut to the width or padded with blanks. */
void put_text(std::uint8_t* record, Field field, std::string_view text);

/** A 16-bit signed little-endian number. */
int get_int16(const std::uint8_t* record, Field field);
/** Stores a 16-bit signed little-endian number; false (and nothing stored) when it does not fit. */
bool put_int16(std::uint8_t* record, Field field, int value);
bool fits_int16(long long value);

/** `text` without trailing blanks. */
std::string_view trim_right(std::string_view text);
/** `text` without blanks and tabs at either end. */
std::string_view trim(std::string_view text);
/** Compares two names, trailing blanks removed, in unsigned byte order: <0, 0 or >0. */
int compare_names(std::string_view a, std::string_view b);

/** Seconds of a "hh:mm:ss" time: each two-character part read as a number (leading blanks, optional sign,
 *  digits), a part that is no number counting 0. */
int time_seconds(std::string_view time);

}  // namespace replay_format
