/** @file typed_route.cpp Setting or revoking a route by typing it: start track, "n", destination track, Enter. */
#include "operations/typed_route.h"

#include <string>

#include "screen/message_line.h"
#include "platform.h"
#include "interlocking/route_command.h"
#include "interlocking/route_setting.h"
#include "model/state.h"
#include "model/text_util.h"

namespace sim {

namespace {

// Kind 1 marks the prompt line as a typed route; the F5 and F6 prohibition modes use kinds 3 and 4
// on the same line.
void show_prompt(const std::string& text)
{
    g.prompt_text = text;
    g.prompt_kind = 1;
    show_prompt_line();
}

void clear_prompt()
{
    g.prompt_kind = 0;
    show_prompt_line();
}

/** A name is complete after two characters, except "TC", which waits for a third. */
bool name_complete(const std::string& name) { return (name.size() == 2 && name != "TC") || name.size() == 3; }

// Tracks count from 1, which leaves 0 free to mean that no track has this name. The comparison is
// exact, so it relies on the keys having been put in upper case before they were added to the
// name.
double track_named(const std::string& name)
{
    for (int t = 1; t <= g.track_count; ++t)
        if (g.track_name[t] == name) return t;
    return 0;
}

// Clearing the command mode is what hands the keyboard back: while it is nonzero, dispatch_key
// sends characters here instead of to the operating keys. Whatever still needs the mode or the
// typed names must therefore run before this.
void end_entry()
{
    g.typed_route_state = 0;
    g.typed_from_track = 0;
    g.typed_to_track = 0;
    g.typed_from_text.clear();
    g.typed_to_text.clear();
    g.route_command_mode = 0;
    show_route_command_mode();
}

void carry_out()
{
    show_prompt("Rijweg van spoor " + g.typed_from_text + " naar " + g.typed_to_text + " maken.");
    g.typed_from_track = track_named(g.typed_from_text);
    g.typed_to_track = track_named(g.typed_to_text);
    if (g.typed_from_track == 0 || g.typed_to_track == 0) {
        // Only the text and kind are stored here; the main loop shows the message on its next
        // pass, because a nonzero kind keeps that pass from being put off. If both names are
        // unknown, the second assignment wins and the destination is reported.
        g.message_kind = 2;
        if (g.typed_from_track == 0) g.message_text = "Fout bij invoer: spoor " + g.typed_from_text + " bestaat niet!";
        if (g.typed_to_track == 0) g.message_text = "Fout bij invoer: spoor " + g.typed_to_text + " bestaat niet!";
        clear_prompt();
        end_entry();
        return;
    }
    // Modes 1 to 3 come from F1 to F3. The mode has to be read before end_entry sets it to 0.
    switch (static_cast<int>(g.route_command_mode)) {
    case 1: set_composite_route(g.typed_from_track, g.typed_to_track); break;
    case 2:
        // Raised before the call, so that it is already in force while the route is being set.
        g.route_into_occupied = 1;
        set_composite_route(g.typed_from_track, g.typed_to_track);
        break;
    case 3: revoke_route(g.typed_from_track, g.typed_to_track); break;
    default: break;
    }
    clear_prompt();
    end_entry();
}

}  // namespace

// The state tells which part is awaited: 0 the start name, 1 the "n", 2 the destination name, 3
// Enter. Typing "12n14" and Enter goes to state 1 at the "2", to 2 at the "n", to 3 at the "4",
// and Enter then carries the route out. Keys that do not fit the state are ignored.
void typed_route_entry(double kind)
{
    g.key_text = upper(g.key_text);
    // Tested ahead of the state, so Delete abandons the entry at whatever point it has reached.
    if (kind == -1) {
        plat::bell();
        clear_prompt();
        end_entry();
        return;
    }
    const bool key_n = g.key_text == "N";
    const bool enter = g.key_text == "\r";
    switch (static_cast<int>(g.typed_route_state)) {
    case 0:
        if (kind == 1) {
            g.typed_from_text += g.key_text;
            show_prompt("Rijweg van spoor " + g.typed_from_text);
        }
        if (name_complete(g.typed_from_text) || key_n) g.typed_route_state = 1;
        break;
    case 1:
        if (key_n) {
            show_prompt("Rijweg van spoor " + g.typed_from_text + " naar ");
            g.typed_route_state = 2;
        }
        break;
    case 2:
        if (kind == 1) {
            g.typed_to_text += g.key_text;
            show_prompt("Rijweg van spoor " + g.typed_from_text + " naar " + g.typed_to_text);
        }
        if (name_complete(g.typed_to_text) || enter) g.typed_route_state = 3;
        break;
    case 3:
        if (enter) carry_out();
        break;
    default: break;
    }
}

}  // namespace sim
