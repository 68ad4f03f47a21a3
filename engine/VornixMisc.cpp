/*
 * Strip only U+0020 spaces from one end; tabs stay, and an all-space string becomes empty.
 */
#include "engine/VornixMisc.h"

QString TrimLeftSpaces(const QString& S)
{
    qsizetype i = 0;
    while (i < S.size() && S[i] == u' ')
        ++i;
    return S.mid(i);
}

QString TrimRightSpaces(const QString& S)
{
    qsizetype n = S.size();
    while (n > 0 && S[n - 1] == u' ')
        --n;
    return S.left(n);
}
