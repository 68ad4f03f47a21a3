#pragma once
// Key events written as words, for the tests of held keys: "PA100" is A pressed at time stamp 100, "RB540*" B
// released at 540 and marked by Qt as the key repeating; the keys carry their X key codes, as from a server.

#include <QKeyEvent>
#include <QString>

#include <memory>

inline std::unique_ptr<QKeyEvent> ScriptKeyEvent(const QString& word)
{
    const bool marked = word.endsWith(u'*');
    const int key = Qt::Key_A + (word[1].unicode() - 'A');
    const quint32 scanCode = word[1] == u'A' ? 38 : 56; // the X key codes of A and B
    const QEvent::Type type = word[0] == u'P' ? QEvent::KeyPress : QEvent::KeyRelease;
    auto event =
        std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, scanCode, 0, 0, word.mid(1, 1).toLower(), marked);
    event->setTimestamp(word.mid(2, word.size() - 2 - (marked ? 1 : 0)).toULongLong());
    return event;
}
