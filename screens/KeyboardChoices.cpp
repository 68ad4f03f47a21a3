#include "screens/KeyboardChoices.h"

#include "engine/SettingsStore.h"

namespace {
constexpr int kLanguageCount = 4;
} // namespace

TKeyboardChoices ReadKeyboardChoices(const TIniFile& ini)
{
    TKeyboardChoices c;
    c.SpeakerOff = ReadSetting(ini, Setting::KeyboardSpeakerOff);
    c.KeyGuideOff = ReadSetting(ini, Setting::KeyGuideOff);
    const int language = ReadSetting(ini, Setting::KeyboardLanguage);
    c.Language = language >= 0 && language < kLanguageCount ? language : Setting::KeyboardLanguage.Default;
    const int position = ReadSetting(ini, Setting::KeyboardPosition);
    if (position >= 0 && position < KeyArray::kPositionCount)
        c.Position = KeyArray::PracticePositionOf(position);
    else
        c.Position.reset();
    return c;
}

void WriteKeyboardChoices(TIniFile& ini, const TKeyboardChoices& choices)
{
    WriteSetting(ini, Setting::KeyboardLanguage, choices.Language);
    WriteSetting(ini, Setting::KeyboardPosition, choices.Position ? int(*choices.Position) : -1);
    WriteSetting(ini, Setting::KeyboardSpeakerOff, choices.SpeakerOff);
    WriteSetting(ini, Setting::KeyGuideOff, choices.KeyGuideOff);
}
