/** @file item_reader.h Comma-separated items of the replay's text files ("6", "7", "9"). */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay_format {

/** Splits one line at the commas that stand outside double quotes. Blanks around an item are dropped; an
 *  item in double quotes is taken literally without its quotes. An empty line gives no items. Only the first
 *  `most` items are taken, the rest of the line is left unread, so that a line of many commas makes no more
 *  items than its reader uses. */
std::vector<std::string> split_items(std::string_view line, std::size_t most = SIZE_MAX);

/** Quotes an item when it is empty or holds a comma, a quote or blanks at either end, so that split_items gives it
 *  back as one item. */
std::string quote_item(std::string_view item);

/** A whole decimal number with an optional sign, or nothing. A number of more than nine digits is held at
 *  plus or minus 10^9, so that it stays out of range without overflowing. */
std::optional<long> parse_integer(std::string_view text);

/** The separator item that ends a group of the initial-state file. */
constexpr std::string_view group_separator = "----------";

}  // namespace replay_format
