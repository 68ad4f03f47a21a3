#pragma once

#include <QString>

#include <functional>

// The folder of the running executable, ending in "/"; read once from /proc/self/exe.
QString ExecutableFolder();

// The folder takes a new file: tried by making one and removing it again, since permission bits do not
// tell (root writes into a 0555 folder, nobody writes into a read-only mount).
bool FolderAcceptsNewFile(const QString& folder);

// FolderAcceptsNewFile's answer, tried once per folder (every save would otherwise make and remove a file).
bool FolderTakesNewFiles(const QString& folder);
// Tests decide for a folder whether it takes new files, as a read-only mount does even for root; an empty
// function gives the real try back. Either way the remembered answer is forgotten.
using TFolderProbe = std::function<bool(const QString& folder)>;
void SetFolderProbe(TFolderProbe probe);

// The user's data home, ending in "/": $XDG_DATA_HOME when it is an absolute path (a relative one is ignored,
// as the XDG rules say), else ~/.local/share/; empty when there is no home.
QString UserDataHome();
