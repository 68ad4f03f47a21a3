#include "engine/SettingsStore.h"

#include "platform/Exception.h"
#include "platform/ProgramPath.h"

#include <QFileInfo>

QString ProgramFolder = ExecutableFolder();
QString DataFolderOverride;
std::unique_ptr<TIniFile> SettingsFile;
TSentenceSetupRec SentenceSetup;

namespace {
// A window's handler opened the settings and will close (and so save) them; otherwise the sentence
// settings routines opened them and nobody else will.
bool OpenedByCaller = false;
// A settings file that cannot be read is reported at the first save it refuses, not at every one: until
// it is read again this run, the learner knows their settings are not kept.
QString ReportedUnreadable;

void OpenIfClosed()
{
    if (SettingsFile) return;
    const TUserFile file = UserFile(QStringLiteral("Zavlin.ini"));
    SettingsFile = std::make_unique<TIniFile>(file.Path, file.ReadFrom);
    if (SettingsFile->Readable() && ReportedUnreadable == file.Path) ReportedUnreadable.clear();
}

void Save(TIniFile& file)
{
    try {
        file.UpdateFile();
    } catch (const EIniFileException&) {
        if (!file.Readable()) {
            if (ReportedUnreadable == file.FileName()) return;
            ReportedUnreadable = file.FileName();
        }
        throw;
    }
}
} // namespace

QString UserDataFolder()
{
    QString folder = DataFolderOverride;
    if (folder.isEmpty()) {
        const QString home = UserDataHome();
        if (!home.isEmpty()) folder = home + QStringLiteral("vornix");
    }
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

TUserFile UserFile(const QString& name)
{
    const bool writable = FolderTakesNewFiles(ProgramFolder);
    const QString beside = ProgramFolder + name;
    const QString data = UserDataFolder();
    // Without a home there is nowhere else: the save beside the program fails and is reported.
    if (writable || data.isEmpty()) return {beside, beside};
    const QString own = data + name;
    return {own, !QFileInfo::exists(own) && QFileInfo::exists(beside) ? beside : own};
}

void OpenSettings()
{
    OpenIfClosed();
    OpenedByCaller = true;
}

void CloseSettings()
{
    OpenedByCaller = false;
    if (!SettingsFile) return;
    // Closed even when the save fails, so a caller's second CloseSettings in its error path is quiet.
    const std::unique_ptr<TIniFile> file = std::move(SettingsFile);
    Save(*file);
}

int ReadSetting(const TIniFile& ini, const TSettingKey<int>& key)
{
    return ini.ReadInteger(key.Section.toString(), key.Name.toString(), key.Default);
}

bool ReadSetting(const TIniFile& ini, const TSettingKey<bool>& key)
{
    return ini.ReadBool(key.Section.toString(), key.Name.toString(), key.Default);
}

QString ReadSetting(const TIniFile& ini, const TSettingKey<QStringView>& key)
{
    return ini.ReadString(key.Section.toString(), key.Name.toString(), key.Default.toString());
}

void WriteSetting(TIniFile& ini, const TSettingKey<int>& key, int value)
{
    ini.WriteInteger(key.Section.toString(), key.Name.toString(), value);
}

void WriteSetting(TIniFile& ini, const TSettingKey<bool>& key, bool value)
{
    ini.WriteBool(key.Section.toString(), key.Name.toString(), value);
}

void WriteSetting(TIniFile& ini, const TSettingKey<QStringView>& key, const QString& value)
{
    ini.WriteString(key.Section.toString(), key.Name.toString(), value);
}

void LoadSentenceSetup()
{
    OpenIfClosed();
    TSentenceSetupRec& r = SentenceSetup;
    const TIniFile& f = *SettingsFile;
    r.SpeedLimit = ReadSetting(f, Setting::SpeedLimit);
    r.UseSpeedLimit = ReadSetting(f, Setting::UseSpeedLimit);
    r.UseSound = ReadSetting(f, Setting::UseSound);
    r.ShowWrongJohap = ReadSetting(f, Setting::ShowWrongJohap);
    r.BackImage = ReadSetting(f, Setting::BackImage);
    r.FontColor = ReadSetting(f, Setting::FontColor);
    r.FontSize = ReadSetting(f, Setting::FontSize);
    r.FontName = ReadSetting(f, Setting::FontName);
    r.FontBold = ReadSetting(f, Setting::FontBold);
    r.FontItalic = ReadSetting(f, Setting::FontItalic);
    r.WrongMarkColor = ReadSetting(f, Setting::WrongMarkColor);
}

void SaveSentenceSetup()
{
    OpenIfClosed();
    const TSentenceSetupRec& r = SentenceSetup;
    TIniFile& f = *SettingsFile;
    WriteSetting(f, Setting::SpeedLimit, r.SpeedLimit);
    WriteSetting(f, Setting::UseSpeedLimit, r.UseSpeedLimit);
    WriteSetting(f, Setting::UseSound, r.UseSound);
    WriteSetting(f, Setting::ShowWrongJohap, r.ShowWrongJohap);
    WriteSetting(f, Setting::BackImage, r.BackImage);
    WriteSetting(f, Setting::FontColor, r.FontColor);
    WriteSetting(f, Setting::FontSize, r.FontSize);
    WriteSetting(f, Setting::FontName, r.FontName);
    WriteSetting(f, Setting::FontBold, r.FontBold);
    WriteSetting(f, Setting::FontItalic, r.FontItalic);
    WriteSetting(f, Setting::WrongMarkColor, r.WrongMarkColor);
    // The eleven keys reach the disk together, at once unless a caller's CloseSettings is to save them.
    if (!OpenedByCaller) Save(f);
}
