// GetKeyState and TranslateMessage.
#include "platform/user/keyboard.h"

#include <array>

#include "platform/user/message_queue.h"

namespace platform {
namespace {

// Keeps two pictures of the keys, so that GetKeyState matches the message the program has just
// fetched even while later input is waiting. Arriving input changes downNow; NoteKeyStateOf brings
// down and toggled up to date as messages are taken. TranslateMessage reads Shift from down, so a
// key message has to be noted before it is translated.
struct KeyStates {
    std::array<bool, 256> down{};  // as of the last message fetched
    std::array<bool, 256> toggled{};
    std::array<bool, 256> downNow{};  // as of the last input received
};

KeyStates& States()
{
    static KeyStates states;
    return states;
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The character a key down produces, or 0 for a key that makes none.
int CharacterFor(WPARAM vk, bool shift)
{
    // Letters are lower case without Shift: 'A' gives 65 - 65 + 97 = 97, which is 'a'.
    if (vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9' && !shift)
        return vk;
    switch (vk) {
    case VK_BACK:
        return 0x08;
    case VK_TAB:
        return 0x09;
    case VK_RETURN:
        return 0x0D;
    case VK_ESCAPE:
        return 0x1B;
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

}  // namespace

void NoteKeyStateOf(const MSG& msg)
{
    KeyStates& states = States();
    if (IsKeyMessage(msg.message)) {
        int vk = msg.wParam & 0xFF;
        bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        // Only the first down of a held key flips the toggle; its repeats find down already set.
        if (down && !states.down[vk])
            states.toggled[vk] = !states.toggled[vk];
        states.down[vk] = down;
        return;
    }
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        states.down[VK_LBUTTON] = true;
        break;
    case WM_LBUTTONUP:
        states.down[VK_LBUTTON] = false;
        break;
    default:
        break;
    }
}

bool IsKeyDownNow(int virtualKey)
{
    return States().downNow[virtualKey & 0xFF];
}

void SetKeyDownNow(int virtualKey, bool down)
{
    States().downNow[virtualKey & 0xFF] = down;
}

}  // namespace platform

int GetKeyState(int virtualKey)
{
    const auto& states = platform::States();
    int vk = virtualKey & 0xFF;
    // Down is the sign bit of the 16-bit result, toggled the low bit.
    int state = states.toggled[vk] ? 1 : 0;
    // The cast yields -32768, so the int result is negative while the key is down: -32768, or
    // -32767 when it is toggled as well.
    if (states.down[vk])
        state |= static_cast<int16_t>(0x8000);
    return state;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    int character = platform::CharacterFor(msg->wParam, platform::States().down[VK_SHIFT]);
    if (character == 0)
        return FALSE;
    // Put in front of the posted messages, so that the character is fetched before anything posted
    // earlier and before later keystrokes.
    platform::QueueMessageFirst(
        MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(character), msg->lParam, msg->time, msg->pt});
    return TRUE;
}
