// Events put into SDL's queue as the window backend receives a user's.
#include "event_queue.h"

#include <SDL.h>

#include <cstdio>

namespace plat::sdl::event_queue {

bool open()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL events: %s\n", SDL_GetError());
        return false;
    }
    // SDL counts the starts of a subsystem, so events from an earlier one may still be waiting.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
}

void close()
{
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The modifiers travel in the event alone: SDL_GetModState, which take_event asks before taking
// text, stays as it was.
void push_key(int key, int mods)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = static_cast<Uint16>(mods);
    SDL_PushEvent(&e);
}

void push_text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text beyond 31 bytes is cut, leaving room for the closing zero.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// SDL_GetMouseState does not follow pushed events, so window_mouse reports this press once,
// through pressed_unread.
void push_button(int button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// take_event queues this as character 27.
void push_quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace plat::sdl::event_queue
