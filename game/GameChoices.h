#pragma once
// The four choices of the game setup dialog as kept in section "clock" of the settings file.

#include "engine/SettingsStore.h"
#include "game/GameModel.h"

// The words of a game, numbered as the setup dialog lists them and the settings store them.
enum class TGameLanguage : uint8_t { Korean = 0, English = 1 };

// A number that selects no item of its dialog group (a stored one out of range, or none chosen) is the first
// item: a game must start on a level that exists and with a board that is laid out.
constexpr TGameLanguage GameLanguageOf(int item)
{
    return item == int(TGameLanguage::English) ? TGameLanguage::English : TGameLanguage::Korean;
}
constexpr TRotation RotationOf(int item)
{
    return item >= 0 && item <= int(TRotation::NoRotation) ? TRotation(item) : TRotation::clockwise;
}

struct TGameChoices
{
    bool SpeakerOff = Setting::GameSpeakerOff.Default;
    int StartLevel = Setting::GameStartLevel.Default; // item index: 0 = level 1 .. 7 = level 8
    TGameLanguage Language = GameLanguageOf(Setting::GameLanguage.Default);
    TRotation Rotation = RotationOf(Setting::GameRotation.Default);
};

// A stored value that selects no item reads as the first item.
TGameChoices ReadGameChoices(const TIniFile& ini);
// Raises the settings file's exception when the file cannot be written.
void WriteGameChoices(TIniFile& ini, const TGameChoices& choices);
