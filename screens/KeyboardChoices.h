#pragma once
// The choices of the keyboard practice setup dialog as kept in sections "keyboard" and "keyguide" of the
// settings file.

#include "engine/SettingsStore.h"
#include "screens/KeyArray.h"

#include <optional>

struct TKeyboardChoices
{
    KeyArray::TKeyLanguage Language = KeyArray::KeyLanguageOf(Setting::KeyboardLanguage.Default);
    // None when the stored number is none of the boxes.
    std::optional<KeyArray::TPracticePosition> Position =
        KeyArray::PracticePositionOf(Setting::KeyboardPosition.Default);
    bool SpeakerOff = Setting::KeyboardSpeakerOff.Default;
    bool KeyGuideOff = Setting::KeyGuideOff.Default;
};

// A stored layout that selects no item reads as the 2-set layout; a stored position outside the boxes
// checks none.
TKeyboardChoices ReadKeyboardChoices(const TIniFile& ini);
// Raises the settings file's exception when the file cannot be written.
void WriteKeyboardChoices(TIniFile& ini, const TKeyboardChoices& choices);
