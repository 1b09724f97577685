// Keys to Windows virtual-key codes, whatever the keyboard layout: the digit row by its
// place (an AZERTY keyboard types "&é\"'…" there, yet its keys are the digits), the keypad
// by its key symbols (digits with Num Lock on, movement keys with it off), letters by the
// Latin letter that the key carries in any of the layout's groups.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

// X keycodes of the main keyboard's digit row (evdev: 1 … 9, then 0), the same on every layout.
constexpr guint16 DigitOneKeycode = 10;
constexpr guint16 DigitZeroKeycode = 19;

int LetterKey(guint keyval) {
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + static_cast<int>(keyval - GDK_KEY_a);
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + static_cast<int>(keyval - GDK_KEY_A);
    return 0;
}

// A key of a non-Latin layout (Cyrillic, Greek) is the letter of its Latin group, as
// Windows gives Ctrl+Z on a Russian keyboard as Z.
int LatinLetterOfKeycode(guint16 keycode) {
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    int letter = 0;
    if (gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(gdk_display_get_default()), keycode, &keys,
                                           &keyvals, &count)) {
        for (gint i = 0; i < count && !letter; ++i) letter = LetterKey(keyvals[i]);
        g_free(keys);
        g_free(keyvals);
    }
    return letter;
}

int NamedKey(guint keyval) {
    switch (keyval) {
    case GDK_KEY_BackSpace: return key::Backspace;
    case GDK_KEY_Tab: return 9;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return key::Return;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return 0x10;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return 0x11;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_ISO_Level3_Shift: return 0x12;
    case GDK_KEY_Escape: return key::Escape;
    case GDK_KEY_space: return 0x20;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return 0x21;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return 0x22;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return 0x23;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return 0x24;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return key::Left;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return key::Up;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return key::Right;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return key::Down;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert: return 0x2D;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return key::Delete;
    case GDK_KEY_Menu: return key::Apps;
    }
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return key::Numpad0 + static_cast<int>(keyval - GDK_KEY_KP_0);
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return 0x70 + static_cast<int>(keyval - GDK_KEY_F1);
    return 0;
}

}  // namespace

int VirtualKeyOf(const GdkEventKey* key) {
    const guint16 code = key->hardware_keycode;
    if (code >= DigitOneKeycode && code <= DigitZeroKeycode) {
        return key::Digit0 + (code == DigitZeroKeycode ? 0 : code - DigitOneKeycode + 1);
    }
    if (const int named = NamedKey(key->keyval)) return named;
    if (const int letter = LetterKey(key->keyval)) return letter;
    return LatinLetterOfKeycode(code);
}

int ModifiersOf(const GdkEventKey* key) {
    int held = 0;
    if (key->state & GDK_SHIFT_MASK) held |= modifier::Shift;
    if (key->state & GDK_CONTROL_MASK) held |= modifier::Control;
    if (key->state & GDK_MOD1_MASK) held |= modifier::Alt;
    // AltGr (ISO_Level3_Shift, Mod5 on X) counts as Control with Alt, as Windows reports it.
    if (key->state & GDK_MOD5_MASK) held |= modifier::Control | modifier::Alt;
    return held;
}

int CharacterOf(const GdkEventKey* key) {
    // Windows types no character with Ctrl or Alt held (Ctrl gives control codes, Alt a
    // system character); AltGr does type its characters.
    if ((key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return 0;
    // With AltGr, a key that has no symbol of its own at that level types nothing on Windows; X
    // falls back to the key's plain symbol, so AltGr with a digit would type the digit.
    if (key->state & GDK_MOD5_MASK) {
        guint plain = 0;
        const auto withoutAltGr = static_cast<GdkModifierType>(key->state & ~GDK_MOD5_MASK);
        if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                                key->hardware_keycode, withoutAltGr, key->group, &plain, nullptr,
                                                nullptr, nullptr) &&
            plain == key->keyval)
            return 0;
    }
    const gunichar character = gdk_keyval_to_unicode(key->keyval);
    // Characters of 32 or more that fit one UTF-16 unit, as the toolkit's events carry them.
    if (character < 32 || character == 127 || character > 0xFFFF) return 0;
    return static_cast<int>(character);
}

}  // namespace tk
