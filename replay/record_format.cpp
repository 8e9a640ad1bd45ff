/** @file record_format.cpp Field access, name comparison and time parsing of the replay's records. */
#include "record_format.h"

#include <cstring>

namespace replay_format {

const FileLayout& layout(FileKind kind) {
    // The kind's enumerator value is the index into this table, so the rows must stay in the order
    // of FileKind; a new kind needs its row at the matching place. Event records have no name
    // field of their own here, and field_a fills that slot.
    static const FileLayout layouts[] = {
        {FileKind::section, "1", section::length, section::name, "section"},
        {FileKind::signal, "2", signal::length, signal::name, "signal"},
        {FileKind::switch_, "3", switch_::length, switch_::name, "switch"},
        {FileKind::window, "4", window::length, window::name, "window"},
        {FileKind::element, "5", element::length, element::name, "element"},
        {FileKind::event, "8", event::length, event::field_a, "event"},
    };
    return layouts[static_cast<int>(kind)];
}

std::string get_text(const std::uint8_t* record, Field field) {
    return std::string(reinterpret_cast<const char*>(record + field.offset), field.width);
}

std::string get_name(const std::uint8_t* record, Field field) {
    // The trimmed view points into the temporary from get_text, so it is copied into a string
    // before that temporary ends.
    return std::string(trim_right(get_text(record, field)));
}

void put_text(std::uint8_t* record, Field field, std::string_view text) {
    // Blanks go in first, so a shorter text leaves no bytes of the old value behind; no
    // terminating zero is stored.
    std::memset(record + field.offset, ' ', field.width);
    std::memcpy(record + field.offset, text.data(), std::min<std::size_t>(text.size(), field.width));
}

int get_int16(const std::uint8_t* record, Field field) {
    const unsigned value = record[field.offset] | (record[field.offset + 1] << 8);
    // Values from 0x8000 up stand for negatives: bytes D4 FE give 0xFED4 = 65236, and 65236 -
    // 65536 = -300.
    return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

bool fits_int16(long long value) { return value >= -32768 && value <= 32767; }

bool put_int16(std::uint8_t* record, Field field, int value) {
    if (!fits_int16(value)) return false;
    const unsigned bits = static_cast<unsigned>(value) & 0xFFFFu;
    record[field.offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[field.offset + 1] = static_cast<std::uint8_t>(bits >> 8);
    return true;
}

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // A carriage return is dropped too, but only at the end.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

int compare_names(std::string_view a, std::string_view b) {
    a = trim_right(a);
    b = trim_right(b);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Plain char may be signed, which would sort bytes above 0x7F before the ASCII ones.
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // One name is the start of the other here, and the shorter sorts first: "A1" before "A12".
    return a.size() < b.size() ? -1 : 1;
}

/** The numeric value of a short text: leading blanks, an optional sign, digits; 0 when there are none. */
static int part_value(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    int sign = 1;
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) sign = part[i++] == '-' ? -1 : 1;
    int value = 0;
    while (i < part.size() && part[i] >= '0' && part[i] <= '9') value = value * 10 + (part[i++] - '0');
    return sign * value;
}

int time_seconds(std::string_view time) {
    // The bounds check keeps substr from throwing on a short time, whose absent parts then count
    // 0.
    auto part = [&](std::size_t from) { return from < time.size() ? time.substr(from, 2) : std::string_view{}; };
    // The separators are skipped unchecked: "02:40:05" gives 7200 + 2400 + 5 = 9605.
    return part_value(part(0)) * 3600 + part_value(part(3)) * 60 + part_value(part(6));
}

}  // namespace replay_format
