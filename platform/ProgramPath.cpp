/*
 * Finds the executable's folder and the user's data home. It also tells whether a folder takes new
 * files, by a test probe or a real try, and remembers the answer.
 */
#include "platform/ProgramPath.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <pwd.h>
#include <unistd.h>

namespace {
TFolderProbe& Probe()
{
    static TFolderProbe probe;
    return probe;
}

struct TTried
{
    QString Folder;
    bool Takes = true;
};
TTried& Tried()
{
    static TTried tried;
    return tried;
}
} // namespace

QString ExecutableFolder()
{
    QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // A path that cannot be resolved gives an empty canonicalPath, and the result is then "/".
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool FolderAcceptsNewFile(const QString& folder)
{
    if (Probe()) return Probe()(folder);
    QString base = folder;
    if (!base.endsWith(u'/')) base += u'/';
    QTemporaryFile probe(base + QStringLiteral(".vornix-probe-XXXXXX"));
    return probe.open(); // removed again when it goes
}

bool FolderTakesNewFiles(const QString& folder)
{
    TTried& tried = Tried();
    // Only the last folder asked about is remembered, so asking about two folders in turn tries
    // each time.
    if (tried.Folder != folder) {
        tried.Takes = FolderAcceptsNewFile(folder);
        tried.Folder = folder;
    }
    return tried.Takes;
}

void SetFolderProbe(TFolderProbe probe)
{
    Probe() = std::move(probe);
    // Forgetting the answer makes the next FolderTakesNewFiles ask the new probe.
    Tried() = TTried();
}

QString UserDataHome()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home)) {
        QString user = qEnvironmentVariable("HOME");
        if (user.isEmpty() || QDir::isRelativePath(user)) {
            // With HOME unset or relative, the password entry of the real user id gives the home
            // folder.
            const passwd* entry = ::getpwuid(::getuid());
            user = entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
        }
        if (user.isEmpty() || QDir::isRelativePath(user)) return QString();
        home = user + QStringLiteral("/.local/share");
    }
    // "/home/u//data/" becomes "/home/u/data", and the slash is added back below.
    home = QDir::cleanPath(home);
    if (!home.endsWith(u'/')) home += u'/';
    return home;
}
