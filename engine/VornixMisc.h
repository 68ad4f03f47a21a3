#pragma once
// Small text helpers the windows share. The program's files and settings are in engine/SettingsStore.

#include <QString>

QString TrimLeftSpaces(const QString& S);
QString TrimRightSpaces(const QString& S);
