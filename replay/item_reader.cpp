/** @file item_reader.cpp Splitting and quoting of comma-separated items. */
#include "item_reader.h"

#include "record_format.h"

namespace replay_format {

// Turns text into items and numbers, and an item back into text. split_items walks the line once
// with two flags: quoted holds between a pair of double quotes, was_quoted from the opening quote
// until the item ends.
std::vector<std::string> split_items(std::string_view line, std::size_t most) {
    std::vector<std::string> items;
    if (trim(line).empty()) return items;
    std::string item;
    bool quoted = false, was_quoted = false;
    auto finish = [&] {
        items.push_back(was_quoted ? item : std::string(trim(item)));
        item.clear();
        was_quoted = false;
    };
    for (char c : line) {
        if (c == '"') {
            if (!quoted && !trim(item).empty()) {
                item += c;  // a quote inside an unquoted item is an ordinary character
                continue;
            }
            // Drops the blanks collected between the comma and the opening quote, which are not
            // part of the literal item.
            if (!quoted) item.clear();
            quoted = !quoted;
            was_quoted = true;
        } else if (c == ',' && !quoted) {
            finish();
            if (items.size() == most) return items;
        } else if (quoted || !was_quoted) {
            // Between a closing quote and the next comma characters are dropped, so "ab"cd gives
            // ab.
            if (c != '\r') item += c;
        }
    }
    finish();
    return items;
}

std::string quote_item(std::string_view item) {
    const bool needs = item.empty() || item.find_first_of(",\"") != std::string_view::npos || trim(item) != item;
    return needs ? '"' + std::string(item) + '"' : std::string(item);
}

std::optional<long> parse_integer(std::string_view text) {
    text = trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size()) return std::nullopt;
    constexpr long limit = 1'000'000'000;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // Once held at the limit the value stays there: 999999999 is kept, a tenth digit makes it
        // 1000000000. The loop still runs on, so a letter further along is refused.
        value = value >= limit / 10 ? limit : value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace replay_format
