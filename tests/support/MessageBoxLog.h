#pragma once
// The message boxes a window showed, each as "caption:text", all given the answer in gAnswer; tests install
// RecordBox with SetMessageBoxHook and reset both globals in their init(). gLastIcon is the last box's icon.

#include "platform/Dialogs.h"

#include <QStringList>

inline QStringList gBoxes;
inline int gAnswer = IDYES;
inline unsigned gLastIcon = 0;

inline int RecordBox(const QString& text, const QString& caption, unsigned flags)
{
    gBoxes << caption + u':' + text;
    gLastIcon = flags & 0xF0;
    return gAnswer;
}
