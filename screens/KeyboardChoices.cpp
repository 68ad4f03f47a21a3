/*
 * Moves the keyboard setup choices between the settings file and TKeyboardChoices. A stored
 * position outside 0..kPositionCount-1 reads as no position, and no position is written back as
 * -1.
 */
#include "screens/KeyboardChoices.h"

TKeyboardChoices ReadKeyboardChoices(const TIniFile& ini)
{
    TKeyboardChoices c;
    c.SpeakerOff = ReadSetting(ini, Setting::KeyboardSpeakerOff);
    c.KeyGuideOff = ReadSetting(ini, Setting::KeyGuideOff);
    c.Language = KeyArray::KeyLanguageOf(ReadSetting(ini, Setting::KeyboardLanguage));
    const int position = ReadSetting(ini, Setting::KeyboardPosition);
    if (position >= 0 && position < KeyArray::kPositionCount)
        c.Position = KeyArray::PracticePositionOf(position);
    else
        c.Position.reset();
    return c;
}

void WriteKeyboardChoices(TIniFile& ini, const TKeyboardChoices& choices)
{
    WriteSetting(ini, Setting::KeyboardLanguage, int(choices.Language));
    // -1 lies outside the range the reader accepts, so an empty position stays empty on the next
    // read.
    WriteSetting(ini, Setting::KeyboardPosition, choices.Position ? int(*choices.Position) : -1);
    WriteSetting(ini, Setting::KeyboardSpeakerOff, choices.SpeakerOff);
    WriteSetting(ini, Setting::KeyGuideOff, choices.KeyGuideOff);
}
