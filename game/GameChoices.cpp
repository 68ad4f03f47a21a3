/*
 * Reads and writes the game setup's four choices in the settings file; reading turns any stored
 * number that selects no item into the first item, and writing stores the enums as their item
 * numbers.
 */
#include "game/GameChoices.h"

TGameChoices ReadGameChoices(const TIniFile& ini)
{
    TGameChoices c;
    c.SpeakerOff = ReadSetting(ini, Setting::GameSpeakerOff);
    const int level = ReadSetting(ini, Setting::GameStartLevel);
    c.StartLevel = level >= 0 && level < kLastLevel ? level : 0;
    c.Language = GameLanguageOf(ReadSetting(ini, Setting::GameLanguage));
    c.Rotation = RotationOf(ReadSetting(ini, Setting::GameRotation));
    return c;
}

void WriteGameChoices(TIniFile& ini, const TGameChoices& choices)
{
    WriteSetting(ini, Setting::GameSpeakerOff, choices.SpeakerOff);
    WriteSetting(ini, Setting::GameStartLevel, choices.StartLevel);
    WriteSetting(ini, Setting::GameLanguage, int(choices.Language));
    WriteSetting(ini, Setting::GameRotation, int(choices.Rotation));
}
