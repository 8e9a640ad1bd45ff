/** @file replay_input_fuzz.cpp Fuzz target: the replay's readers of data-file text (pen moves, items, times) on any bytes. */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "item_reader.h"
#include "pen_moves.h"
#include "record_format.h"

namespace rf = replay_format;

// Hands the same bytes to each reader in turn; apart from the two traps, results are discarded, so
// only a crash or hang there shows a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<rf::PenCommand> commands;
    std::string error;
    if (rf::parse_pen_moves(text, commands, error)) {
        // Checked only when parsing succeeds; a move of 99999 passes, 100000 traps, and colour
        // commands are exempt.
        for (const auto& c : commands)
            if (c.op != rf::PenCommand::Op::colour && (c.dx < -99999 || c.dx > 99999 || c.dy < -99999 || c.dy > 99999))
                __builtin_trap();
    }
    for (const std::string& item : rf::split_items(text)) {
        (void)rf::parse_integer(item);
        // Quoting must keep an item whole when split again; items that contain a quote mark are
        // exempt.
        if (rf::split_items(rf::quote_item(item)).size() != 1 && item.find('"') == std::string::npos) __builtin_trap();
    }
    (void)rf::time_seconds(text);
    (void)rf::compare_names(text, text.substr(size / 2));
    return 0;
}
