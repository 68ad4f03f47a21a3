#include "game/GameChoices.h"

#include "engine/SettingsStore.h"

namespace {
int ReadItem(const TIniFile& ini, const TSettingKey<int>& key, int itemCount)
{
    const int value = ReadSetting(ini, key);
    return value >= 0 && value < itemCount ? value : key.Default;
}
} // namespace

TGameChoices ReadGameChoices(const TIniFile& ini)
{
    TGameChoices c;
    c.SpeakerOff = ReadSetting(ini, Setting::GameSpeakerOff);
    c.StartLevel = ReadItem(ini, Setting::GameStartLevel, 8);
    c.Language = ReadItem(ini, Setting::GameLanguage, 2);
    c.Rotation = ReadItem(ini, Setting::GameRotation, 3);
    return c;
}

void WriteGameChoices(TIniFile& ini, const TGameChoices& choices)
{
    WriteSetting(ini, Setting::GameSpeakerOff, choices.SpeakerOff);
    WriteSetting(ini, Setting::GameStartLevel, choices.StartLevel);
    WriteSetting(ini, Setting::GameLanguage, choices.Language);
    WriteSetting(ini, Setting::GameRotation, choices.Rotation);
}
