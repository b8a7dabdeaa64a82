/*
 * Translates SDL's events into calls to `Input` and `Application`. `pumpEvents` first brings text
 * input and the screen saver in line with what the engine wants, then empties the event queue, and
 * finally samples the held keys. That order lets the axes reflect the key events just taken from
 * the queue.
 */
#include "desktop/events.h"

#include <SDL.h>

#include "desktop/window.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/runtime/input.h"

namespace engine {

namespace {

// Touches are numbered from 1, so the mouse never shares an id with one.
constexpr int MouseFinger = 0;

/// From fractions of the window's size, counted from its top left corner.
Vec2 screenPoint(float across, float down) { return Vec2(across, 1 - down) * Application::screenSize(); }

// Aims at the pixel's centre: in a window 100 high, y = 99 is 0.995 down and so 0.005 of the
// height above the bottom. The sizes start at 1 to keep the division valid if SDL does not fill
// them in.
Vec2 mousePoint(Uint32 windowId, int x, int y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &width, &height);
    return screenPoint((x + 0.5f) / width, (y + 0.5f) / height);
}

void onMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL also reports touches as a mouse and the mouse as touches; each counts once.
    if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) return;
    const Touch::Phase phase = event.state == SDL_PRESSED ? Touch::Down : Touch::Up;
    Input::touch({MouseFinger, phase, mousePoint(event.windowID, event.x, event.y)});
}

void onMouseMotion(const SDL_MouseMotionEvent& event) {
    // A finger does not hover, so motion counts only while the left button is held.
    if (!(event.state & SDL_BUTTON_LMASK) || event.which == SDL_TOUCH_MOUSEID) return;
    Input::touch({MouseFinger, Touch::Move, mousePoint(event.windowID, event.x, event.y)});
}

void onFinger(const SDL_TouchFingerEvent& event, Touch::Phase phase) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL's ids have 64 bits. The low 24 are kept, so that the result fits an `int` and stays
    // above 0.
    const int finger = MouseFinger + 1 + static_cast<int>(event.fingerId & 0xFFFFFF);
    // SDL gives touches as fractions of the window already, so its size is not needed.
    Input::touch({finger, phase, screenPoint(event.x, event.y)});
}

// Every key press is reported, held-key repeats included; editing keys go on as such only while
// text is wanted.
void onKey(SDL_Keycode key) {
    Input::pressKey();
    constexpr std::pair<SDL_Keycode, EditKey> editKeys[] = {
        {SDLK_BACKSPACE, EditKey::Backspace}, {SDLK_DELETE, EditKey::Delete}, {SDLK_LEFT, EditKey::Left},
        {SDLK_RIGHT, EditKey::Right},         {SDLK_HOME, EditKey::Home},     {SDLK_END, EditKey::End},
        {SDLK_RETURN, EditKey::Enter},        {SDLK_KP_ENTER, EditKey::Enter}};
    for (const auto& [code, editKey] : editKeys) {
        if (code == key && Input::wantsText()) Input::pressEditKey(editKey);
    }
}

void onWindowEvent(const SDL_WindowEvent& event, Window& window) {
    switch (event.event) {
        // Sent for changes by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return window.updateScreenSize();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::notifyFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Application::notifyFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED: return Application::notifyPaused(true);
        case SDL_WINDOWEVENT_RESTORED: return Application::notifyPaused(false);
    }
}

void onEvent(const SDL_Event& event, Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return onMouseButton(event.button);
        case SDL_MOUSEMOTION: return onMouseMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return Input::wheel(mousePoint(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY),
                                event.wheel.preciseY);
        case SDL_FINGERDOWN: return onFinger(event.tfinger, Touch::Down);
        case SDL_FINGERMOTION: return onFinger(event.tfinger, Touch::Move);
        case SDL_FINGERUP: return onFinger(event.tfinger, Touch::Up);
        case SDL_KEYDOWN: return onKey(event.key.keysym.sym);
        case SDL_TEXTINPUT: return Input::typeText(event.text.text);
        case SDL_WINDOWEVENT: return onWindowEvent(event.window, window);
        case SDL_APP_LOWMEMORY: return Application::notifyMemoryLow();
        case SDL_QUIT: return Application::quit();
    }
}

// Scancodes name positions, so the four letters keep their places on other keyboard layouts. A
// letter and its arrow together still count 1, opposite directions cancel to 0, and a diagonal
// gives 1 on both axes.
Vec2 keyboardAxes() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto held = [&](SDL_Scancode letter, SDL_Scancode arrow) { return keys[letter] || keys[arrow] ? 1.0f : 0.0f; };
    return {held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
            held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
}

/// Text input stays off outside input fields, or an input method would swallow the movement keys.
void followEngineWishes() {
    // SDL is called only on a change. The second test looks inverted because the screen saver
    // should be enabled exactly when the screen need not stay awake.
    const bool typing = Input::wantsText(), awake = Application::keepsScreenAwake();
    if (typing != bool(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
    if (awake == bool(SDL_IsScreenSaverEnabled())) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace

void pumpEvents(Window& window) {
    followEngineWishes();
    for (SDL_Event event; SDL_PollEvent(&event);) onEvent(event, window);
    // The axes rest at 0 while typing, or the letters of a text would also move the player.
    Input::setAxes(Input::wantsText() ? Vec2(0) : keyboardAxes());
}

// A failure is logged and not reported to the caller.
void openInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::warning("No browser opened " + url + ": " + SDL_GetError());
}

}  // namespace engine
