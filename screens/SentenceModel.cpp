/*
 * Helpers for sentence practice: blank-line tests, the settings key under which each text file's
 * resume line is kept, the vertical layout of the sentence area, stepping through a text in blocks
 * of non-blank lines, and the current, average and best speeds. TSentenceText gets its lines
 * through SetLines before NextBlock hands out blocks. TSentenceSpeeds updates on LiveTick only
 * while FBlockTyping is set; TypingEnded clears it and reports a new best.
 */
#include "screens/SentenceModel.h"

#include "engine/SettingsStore.h"
#include "platform/IniFile.h"

#include <QFileInfo>

#include <algorithm>

bool IsBlankLine(const QString& line)
{
    // Any character up to code 32 counts, so control characters make a line blank too; an empty
    // line is blank.
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

namespace {
// True for names an ini file would misread as a key: section or comment starts, whitespace it
// would trim, "=" or control characters.
bool BreaksIniKey(const QString& key)
{
    if (key.isEmpty()) return true;
    const QChar first = key.front();
    if (first == u'[' || first == u';' || first == u'#') return true;
    if (first.isSpace() || key.back().isSpace()) return true;
    return std::any_of(key.begin(), key.end(), [](QChar c) { return c == u'=' || c.unicode() < 32; });
}

QString Escaped(QChar c)
{
    // Four lowercase hex digits: "=" (code 0x3D) becomes "%003d".
    return QStringLiteral("%%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}
} // namespace

QString GetHistoryKey(const QString& TextFn)
{
    QString name = QFileInfo(TextFn).fileName();
    if (name.startsWith(QStringLiteral("[한글]")))
        name.replace(0, 4, QStringLiteral("(한글)"));
    else if (name.startsWith(QStringLiteral("[영어]")))
        name.replace(0, 4, QStringLiteral("(영어)"));
    if (!BreaksIniKey(name)) return name;

    // Trailing whitespace is escaped so trimming cannot shorten the key; the leading "/" already
    // keeps the first character clear of the start rules.
    int tail = int(name.size());
    while (tail > 0 && name[tail - 1].isSpace())
        --tail;
    QString key = QStringLiteral("/");
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // "%" is escaped too, so a literal percent cannot be read as an escape: "a=b " becomes
        // "/a%003db%0020".
        if (c == u'%' || c == u'=' || c.unicode() < 32 || i >= tail)
            key += Escaped(c);
        else
            key += c;
    }
    return key;
}

int ClampResumeLine(int stored, int LineCount)
{
    // LineCount 10 with stored 15 gives 9; LineCount 0 gives -1, raised to 0.
    int l = std::max(stored, 0);
    if (l >= LineCount) l = LineCount - 1;
    return std::max(l, 0);
}

TSentenceLayout ComputeSentenceLayout(int h, int SentenceCount, int LineSpace)
{
    TSentenceLayout l;
    l.SentenceSpace = h + 3;
    const int n = SentenceCount;
    // h = 20, three sentences, LineSpace 4: 44 x 3 + 23 x 2 + 5 = 183, so Height is 500 and
    // TextOffsetY is (500 - 183) / 2 = 158.
    const int needed = (2 * h + LineSpace) * n + l.SentenceSpace * (n - 1) + 5;
    l.Height = std::max(needed, 500);
    l.TextOffsetY = (l.Height - needed) / 2;
    return l;
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceText::SetLines(const QStringList& lines)
{
    FText = lines;
    FCurrTextLine = 0;
    FBlockStart = 0;
    FLoaded = true;
}

void TSentenceText::Clear()
{
    FText.clear();
    FCurrTextLine = 0;
    FBlockStart = 0;
    FLoaded = false;
}

void TSentenceText::SetCurrTextLine(int line)
{
    FCurrTextLine = std::max(line, 0);
    FBlockStart = FCurrTextLine;
}

TSentenceBlock TSentenceText::NextBlock(int SlotCount)
{
    TSentenceBlock block;
    int first = FCurrTextLine;
    // When only blank lines remain, the block is marked End and the position is left unchanged.
    while (first < LineCount() && IsBlankLine(FText[first]))
        ++first;
    if (first >= LineCount()) {
        block.End = true;
        return block;
    }
    FBlockStart = first;
    FCurrTextLine = first;
    // Each slot takes the next non-blank line; slots past the end get empty strings, and
    // FCurrTextLine still advances, so it can exceed LineCount.
    for (int i = 0; i < SlotCount; ++i) {
        while (FCurrTextLine < LineCount() && IsBlankLine(FText[FCurrTextLine]))
            ++FCurrTextLine;
        block.Problems << (FCurrTextLine < LineCount() ? FText[FCurrTextLine] : QString());
        ++FCurrTextLine;
    }
    return block;
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceSpeeds::Update(bool FirstLineTyped, int Curr, int Avg)
{
    if (FirstLineTyped) FCurr = Curr;
    FAvg = Avg;
}

bool TSentenceSpeeds::LiveTick(bool FirstLineTyped, int Curr, int Avg)
{
    if (!FBlockTyping) return false;
    Update(FirstLineTyped, Curr, Avg);
    return true;
}

bool TSentenceSpeeds::TypingEnded(bool FirstLineTyped, int Curr, int Avg)
{
    FBlockTyping = false;
    Update(FirstLineTyped, Curr, Avg);
    // An equal speed is not a new best.
    if (FCurr <= FBest) return false;
    FBest = FCurr;
    return true;
}

bool BelowTargetSpeed(bool UseSpeedLimit, int SpeedLimit, int Speed)
{
    return UseSpeedLimit && Speed < SpeedLimit;
}

QString TargetSpeedMessage(int SpeedLimit)
{
    return QStringLiteral("목표로 한 타자속도(%1 타/분)을 넘지 못해서 다시 연습합니다.").arg(SpeedLimit);
}

int ReadResumeLine(const TIniFile& ini, const QString& TextFn)
{
    // A stored negative line reads as 0.
    return std::max(ReadSetting(ini, Setting::FileHistory.Key(GetHistoryKey(TextFn))), 0);
}

void WriteResumeLine(TIniFile& ini, const QString& TextFn, int line)
{
    WriteSetting(ini, Setting::FileHistory.Key(GetHistoryKey(TextFn)), line);
}
