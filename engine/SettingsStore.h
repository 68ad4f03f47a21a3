#pragma once
// Where the program keeps its files and what it keeps in "Zavlin.ini": the program folder, the user's data
// folder and the rule between them, the one settings file with every key it holds (named once, with its
// section and default) and the sentence practice's settings record.

#include "platform/Color.h"
#include "platform/IniFile.h"

#include <QString>
#include <QStringView>
#include <memory>

// The folder of the running executable, ending in "/". Tests may point it elsewhere.
extern QString ProgramFolder;
// The user's own data folder, ending in "/": "vornix" in the user's data home (~/.local/share/vornix) unless
// the override is set (tests point it elsewhere); empty when there is none.
extern QString DataFolderOverride;
QString UserDataFolder();

// A file the program writes for the user ("Zavlin.ini", "cscore.dat"). It lives beside the program when the
// program folder takes new files, as it always did, and in the user's data folder when it does not (an
// installed copy). Until it exists there, the copy beside the program, if any, is read, and left as it is.
struct TUserFile
{
    QString Path;     // where it is written
    QString ReadFrom; // where it is read
};
TUserFile UserFile(const QString& name);

// One key of the settings file: its section, its name (matched in any ASCII case, written as spelled here) and
// what it reads as when it is missing or not a number.
template <class T> struct TSettingKey
{
    QStringView Section;
    QStringView Name;
    T Default;
};
// A section whose keys the program names as it goes (one per practice text), all with one default.
template <class T> struct TSettingSection
{
    QStringView Section;
    T Default;
    // The key called name, which must outlive it.
    constexpr TSettingKey<T> Key(QStringView name) const { return {Section, name, Default}; }
};

// Every key the program keeps. The spellings, their case included, and the defaults are those of the files
// learners already have: changing one loses their settings.
namespace Setting {
inline constexpr QStringView kSentenceSetup = u"SentenceSetup";
inline constexpr TSettingKey<int> SpeedLimit{kSentenceSetup, u"SpeedLimit", 150};
inline constexpr TSettingKey<bool> UseSpeedLimit{kSentenceSetup, u"UseSpeedLimit", false};
inline constexpr TSettingKey<bool> UseSound{kSentenceSetup, u"UseSound", true};
inline constexpr TSettingKey<bool> ShowWrongJohap{kSentenceSetup, u"ShowWrongJohap", true};
inline constexpr TSettingKey<QStringView> BackImage{kSentenceSetup, u"BackImage", QStringView()};
inline constexpr TSettingKey<TColor> FontColor{kSentenceSetup, u"FontColor", clWindowText};
inline constexpr TSettingKey<int> FontSize{kSentenceSetup, u"FontSize", 22};
inline constexpr TSettingKey<QStringView> FontName{kSentenceSetup, u"FontName", u"굴림체"};
inline constexpr TSettingKey<bool> FontBold{kSentenceSetup, u"FontBold", true};
inline constexpr TSettingKey<bool> FontItalic{kSentenceSetup, u"FontItalic", false};
inline constexpr TSettingKey<TColor> WrongMarkColor{kSentenceSetup, u"WrongMarkColor", clRed};

// The keyboard practice's layout (the setup dialog's item) and position (its box).
inline constexpr TSettingKey<int> KeyboardLanguage{u"keyboard", u"language", 0};
inline constexpr TSettingKey<int> KeyboardPosition{u"keyboard", u"position", 0};
inline constexpr TSettingKey<bool> KeyboardSpeakerOff{u"keyboard", u"speaker off", true}; // a first run is silent
inline constexpr TSettingKey<bool> KeyGuideOff{u"keyguide", u"off", false};

// The game setup dialog's items: start level (0 is level 1), language and rotation.
inline constexpr QStringView kClock = u"clock";
inline constexpr TSettingKey<bool> GameSpeakerOff{kClock, u"speaker_off", false};
inline constexpr TSettingKey<int> GameStartLevel{kClock, u"start_level", 0};
inline constexpr TSettingKey<int> GameLanguage{kClock, u"Language", 0};
inline constexpr TSettingKey<int> GameRotation{kClock, u"rotation", 0};

// The main window's client size; none stored, its design size.
inline constexpr TSettingKey<int> MainWindowWidth{u"mainform", u"width", 1286};
inline constexpr TSettingKey<int> MainWindowHeight{u"mainform", u"height", 871};

// The line to resume each practice text at; the key is the text's (GetHistoryKey).
inline constexpr TSettingSection<int> FileHistory{u"FileHistory", 0};
} // namespace Setting

int ReadSetting(const TIniFile& ini, const TSettingKey<int>& key);
bool ReadSetting(const TIniFile& ini, const TSettingKey<bool>& key);
QString ReadSetting(const TIniFile& ini, const TSettingKey<QStringView>& key);
// Writes raise the settings file's exception when the file cannot be written.
void WriteSetting(TIniFile& ini, const TSettingKey<int>& key, int value);
void WriteSetting(TIniFile& ini, const TSettingKey<bool>& key, bool value);
void WriteSetting(TIniFile& ini, const TSettingKey<QStringView>& key, const QString& value);

struct TSentenceSetupRec
{
    int32_t SpeedLimit = Setting::SpeedLimit.Default;
    bool UseSpeedLimit = Setting::UseSpeedLimit.Default;
    bool UseSound = Setting::UseSound.Default;
    bool ShowWrongJohap = Setting::ShowWrongJohap.Default;
    QString BackImage = Setting::BackImage.Default.toString();
    TColor FontColor = Setting::FontColor.Default;
    int32_t FontSize = Setting::FontSize.Default;
    QString FontName = Setting::FontName.Default.toString();
    bool FontBold = Setting::FontBold.Default;
    bool FontItalic = Setting::FontItalic.Default;
    TColor WrongMarkColor = Setting::WrongMarkColor.Default;
};

// Open settings, or null while closed.
extern std::unique_ptr<TIniFile> SettingsFile;
extern TSentenceSetupRec SentenceSetup;

// Reads "Zavlin.ini" once; reads and writes then work on that copy.
void OpenSettings();
// Saves what was written since OpenSettings in one atomic replacement of the file and closes the
// settings; raises EIniFileException when the save is refused (the settings are closed all the same). A
// settings file that exists but cannot be read is never replaced: that is raised at the first save it
// refuses, and later saves are refused without a word until the file is read again.
void CloseSettings();
// Both open the settings when they are closed and leave them open. SaveSentenceSetup saves its keys at
// once, unless it runs between a caller's OpenSettings and CloseSettings, which then saves them.
void LoadSentenceSetup();
void SaveSentenceSetup();
