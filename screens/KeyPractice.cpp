/*
 * Holds the keyboard practice state behind the window. Configure sets captions and highlights for
 * a layout and position, and fixes the practice kind. GoProblem resets both Shift caps, runs the
 * picker for that kind, then lights a finger. Each picker draws a key unlike the previous one,
 * decides ShiftNeeded, and ends in CommonProblemEndProc, which colours the problem cap and fills
 * the example label. KeyDown records presses in a 256-bit set; KeyUp judges only the recorded
 * releases, stamps the lamp time that Lamp reads, and advances on a right answer or after more
 * than three wrong ones.
 */
#include "screens/KeyPractice.h"

#include "platform/Clock.h"
#include "platform/Random.h"

using namespace KeyArray;

namespace {
// Pickers draw an index below a count from the start of each table, so entries used only by the
// 3-set layouts must stay at the ends: kPrinciple takes 7 or 8, kRightDown 3 or 4, kRemnant 4 or
// 7.
constexpr int kLeftUp[] = {'Q', 'W', 'E', 'R'};
constexpr int kLeftDown[] = {'Z', 'X', 'C', 'V'};
constexpr int kPrinciple[] = {'A', 'S', 'D', 'F', 'J', 'K', 'L', VK_SEMICOLON}; // ; only in the 3-set layouts
constexpr int kRightUp[] = {'P', 'O', 'I', 'U'};
constexpr int kRightDown[] = {'M', 'N', 'B', VK_SLASH};              // / only in the 3-set layouts
constexpr int kRemnant[] = {'T', 'G', 'Y', 'H', '5', '6', VK_QUOTE}; // 5 6 ' only in the 3-set layouts
constexpr int kHangeul3Top[] = {'9', '0', '1', '2', '3', '4', '7', '8'};

// A cap captioned low, like the Shift captions Configure places, makes the example label show its
// caption low too.
bool IsBottom(TAlignment a)
{
    return a == TAlignment::alBottomCenter || a == TAlignment::alBottomRight;
}
} // namespace

// Chance comes from the program's generator unless SetRandomSource replaces it.
TKeyPractice::TKeyPractice() : FRandom([](int range) { return Random(range); }) {}

void TKeyPractice::Configure(TKeyLanguage language, TPracticePosition position, bool speakerOff, bool keyGuideOff)
{
    using P = TPracticePosition;
    // An out-of-range position falls back to the home row, so the switch and FinalShiftRowOf get a
    // valid value.
    if (int(position) >= kPositionCount) position = P::HomeRow;
    SpeakerOff = speakerOff;
    WrongCount = 0;
    KeyLanguage = language;
    const bool threeSet = IsThreeSet(KeyLanguage);
    LetterFontName =
        KeyLanguage == TKeyLanguage::klEnglish ? QStringLiteral("MS Sans Serif") : QStringLiteral("바탕체");
    setCaption(Caps, KeyLanguage);
    ExLabelBottom = false;
    // A negative row means the position uses no final-layout Shift group; otherwise that group's
    // caps get their shifted captions, drawn low, and the FinalShiftRow cases below index the
    // groups with the same row.
    const int finalRow = FinalShiftRowOf(position);
    if (finalRow >= 0) {
        for (const TKeyCaption& c : H3LastShiftGroups[size_t(finalRow)]) {
            Caps.Cap(c.Key).Caption = QString(QChar(c.Caption));
            Caps.Cap(c.Key).Alignment = TAlignment::alBottomCenter;
        }
    }
    // The kind decides which picker GoProblem calls for every problem after this.
    PracticeKind = PracticePositionItem(position).Kind;
    const auto highlight = [this](std::initializer_list<int> keys) {
        for (int key : keys)
            Caps.Highlight(key);
    };
    switch (position) {
    case P::HomeRow:
        highlight({'A', 'S', 'D', 'F', 'J', 'K', 'L'});
        if (threeSet) highlight({VK_SEMICOLON});
        break;
    case P::LeftUpper:
        highlight({'Q', 'W', 'E', 'R'});
        break;
    case P::LeftLower:
        highlight({'Z', 'X', 'C', 'V'});
        break;
    case P::RightUpper:
        highlight({'U', 'I', 'O', 'P'});
        break;
    case P::RightLower:
        highlight({'B', 'N', 'M'});
        if (threeSet) highlight({VK_SLASH});
        break;
    case P::IndexRest:
        highlight({'T', 'Y', 'G', 'H'});
        if (threeSet) highlight({'5', '6', VK_QUOTE});
        break;
    case P::Numbers:
        SetNumberKeys(Caps, KeyLanguage);
        break;
    case P::Symbols:
        SetSpecialKeys(Caps, KeyLanguage);
        break;
    case P::ThreeSetTopRow:
        highlight({'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'});
        // 5 and 6 are not in kHangeul3Top, so they are never asked and go back to neutral after
        // the highlight.
        Caps.SetColor('5', kNeutralColor);
        Caps.SetColor('6', kNeutralColor);
        break;
    case P::Shift390:
        for (const TKeyCaption& c : Hangeul3ShiftTable) {
            Caps.Highlight(c.Key);
            Caps.Cap(c.Key).Alignment = TAlignment::alBottomCenter;
            Caps.Cap(c.Key).Caption = QString(QChar(c.Caption));
        }
        break;
    case P::FinalShiftRow1:
    case P::FinalShiftRow2:
    case P::FinalShiftRow3:
    case P::FinalShiftRow4:
        for (const TKeyCaption& c : H3LastShiftGroups[size_t(finalRow)])
            Caps.Highlight(c.Key);
        // These override the bottom alignment given to the group's captions above.
        if (position == P::FinalShiftRow3) Caps.Cap('G').Alignment = TAlignment::alMiddleCenter;
        if (position == P::FinalShiftRow4) Caps.Cap('B').Alignment = TAlignment::alMiddleCenter;
        break;
    case P::AllKeys:
        break;
    }
    KeyGuideOff = keyGuideOff;
}

void TKeyPractice::GoProblem()
{
    // Both Shift caps go back to neutral, because CommonProblemEndProc colours one only when the
    // new problem needs Shift.
    for (TKeyCap* shift : {&Caps.RShift, &Caps.LShift}) {
        shift->Color = kNeutralColor;
        shift->FontColor = 0;
    }
    switch (PracticeKind) {
    case TPracticeKind::LeftUp:
        LeftUpKeys();
        break;
    case TPracticeKind::LeftDown:
        LeftDownKeys();
        break;
    case TPracticeKind::Principle:
        PrincipleKeys();
        break;
    case TPracticeKind::RightUp:
        RightUpKeys();
        break;
    case TPracticeKind::RightDown:
        RightDownKeys();
        break;
    case TPracticeKind::Remnant:
        RemnantKeys();
        break;
    case TPracticeKind::Special:
        SpecialKeys();
        break;
    case TPracticeKind::Number:
        NumberKeys();
        break;
    case TPracticeKind::Hangeul3Shift:
        Hangeul3ShiftKeys();
        break;
    case TPracticeKind::Hangeul3Top:
        Hangeul3TopKeys();
        break;
    case TPracticeKind::All:
        AllKeys();
        break;
    case TPracticeKind::H3LastShift1:
        H3LastShiftKeys1Proc();
        break;
    case TPracticeKind::H3LastShift2:
        H3LastShiftKeys2Proc();
        break;
    case TPracticeKind::H3LastShift3:
        H3LastShiftKeys3Proc();
        break;
    case TPracticeKind::H3LastShift4:
        H3LastShiftKeys4Proc();
        break;
    }
    ShiftLabelVisible = ShiftNeeded;
    // With the guide off, every finger returns to its default colour and raised state instead of
    // one being lit.
    if (!KeyGuideOff) {
        SetFinger();
    } else {
        for (TFingerState& f : Fingers)
            f = TFingerState();
    }
}

// PrevProblemKey starts at -1, which no key in the tables shown here matches, so the first draw is
// accepted. Example: with count 4 and previous problem 'W', any draw of index 1 is drawn again.
// The coin is redrawn with each key, so it belongs to the accepted one.
template <class KeyAt> int TKeyPractice::Pick(int count, KeyAt keyAt, int* coin)
{
    int key;
    do {
        key = keyAt(Draw(count));
        if (coin) *coin = Draw(2);
    } while (key == PrevProblemKey);
    return key;
}

void TKeyPractice::Shift2Set(int key, int coin)
{
    // The 2-set layout asks for the doubled consonants and ㅒ ㅖ on the same caps, half of the time.
    if (KeyLanguage != TKeyLanguage::kl2Set) return;
    const TShiftPair* pair = Hangeul2ShiftPairOf(key);
    if (!pair) return;
    // Coin 1 shows the shifted caption and requires Shift; coin 0 shows the plain caption and no
    // Shift.
    ShiftNeeded = coin == 1;
    Caps.Cap(key).Caption = QString(QChar(ShiftNeeded ? pair->Shifted : pair->Plain));
}

void TKeyPractice::LeftUpKeys()
{
    int coin = 0;
    ProblemKey = Pick(
        4, [](int i) { return kLeftUp[i]; }, &coin);
    // ShiftNeeded is cleared before Shift2Set, which sets it only for a 2-set key with a pair.
    ShiftNeeded = false;
    Shift2Set(ProblemKey, coin);
    CommonProblemEndProc();
}

void TKeyPractice::LeftDownKeys()
{
    ProblemKey = Pick(4, [](int i) { return kLeftDown[i]; });
    ShiftNeeded = false;
    CommonProblemEndProc();
}

void TKeyPractice::PrincipleKeys()
{
    ProblemKey = Pick(IsThreeSet(KeyLanguage) ? 8 : 7, [](int i) { return kPrinciple[i]; });
    ShiftNeeded = false;
    CommonProblemEndProc();
}

void TKeyPractice::RightUpKeys()
{
    int coin = 0;
    ProblemKey = Pick(
        4, [](int i) { return kRightUp[i]; }, &coin);
    ShiftNeeded = false;
    if (ProblemKey == 'O' || ProblemKey == 'P') Shift2Set(ProblemKey, coin);
    CommonProblemEndProc();
}

void TKeyPractice::RightDownKeys()
{
    ProblemKey = Pick(IsThreeSet(KeyLanguage) ? 4 : 3, [](int i) { return kRightDown[i]; });
    ShiftNeeded = false;
    CommonProblemEndProc();
}

void TKeyPractice::RemnantKeys()
{
    int coin = 0;
    ProblemKey = Pick(
        IsThreeSet(KeyLanguage) ? 7 : 4, [](int i) { return kRemnant[i]; }, &coin);
    ShiftNeeded = false;
    // Of the remaining keys only T goes to Shift2Set.
    if (ProblemKey == 'T') Shift2Set(ProblemKey, coin);
    CommonProblemEndProc();
}

void TKeyPractice::SpecialKeys()
{
    const TPracticeTable t = SymbolPracticeKeys(KeyLanguage);
    int index = 0;
    // The lambda leaves index at the last draw, which is the accepted key, so the Shift flag read
    // below matches it.
    ProblemKey = Pick(t.Count, [&](int i) {
        index = i;
        return t.Items[i].Key;
    });
    ShiftNeeded = t.Items[index].Shift;
    CommonProblemEndProc();
}

void TKeyPractice::NumberKeys()
{
    const TCaptionTable t = NumberPracticeKeys(KeyLanguage);
    ProblemKey = Pick(t.Count, [&](int i) { return t.Items[i].Key; });
    // The 3-set layouts type digits with Shift on right-hand letter keys.
    ShiftNeeded = IsThreeSet(KeyLanguage);
    CommonProblemEndProc();
}

void TKeyPractice::Hangeul3ShiftKeys()
{
    ProblemKey = Pick(int(Hangeul3ShiftTable.size()), [](int i) { return Hangeul3ShiftTable[size_t(i)].Key; });
    ShiftNeeded = true;
    CommonProblemEndProc();
}

void TKeyPractice::Hangeul3TopKeys()
{
    ProblemKey = Pick(8, [](int i) { return kHangeul3Top[i]; });
    ShiftNeeded = false;
    CommonProblemEndProc();
}

void TKeyPractice::AllKeys()
{
    // Groups first, keys second: the 3-set layouts add their top row as a seventh group.
    switch (Draw(IsThreeSet(KeyLanguage) ? 7 : 6)) {
    case 0:
        PrincipleKeys();
        break;
    case 1:
        LeftUpKeys();
        break;
    case 2:
        LeftDownKeys();
        break;
    case 3:
        RightUpKeys();
        break;
    case 4:
        RightDownKeys();
        break;
    case 5:
        RemnantKeys();
        break;
    // Draw gives 6 only when its range is 7, so this branch is reached only in the 3-set layouts.
    default:
        Hangeul3TopKeys();
        break;
    }
}

void TKeyPractice::H3LastShiftKeysProc(int group)
{
    // Group 1..4 maps to index 0..3, and five keys are drawn from it.
    const auto& keys = H3LastShiftGroups[size_t(group - 1)];
    ProblemKey = Pick(5, [&](int i) { return keys[size_t(i)].Key; });
    ShiftNeeded = true;
    CommonProblemEndProc();
}

void TKeyPractice::CommonProblemEndProc()
{
    // Recorded here so the next Pick avoids asking the same key twice in a row.
    PrevProblemKey = ProblemKey;
    TKeyCap& cap = Caps.Cap(ProblemKey);
    // The label's caption position follows the cap's, so a shifted caption drawn low shows low in
    // the label too.
    ExLabelBottom = IsBottom(cap.Alignment);
    if (!KeyGuideOff) {
        cap.Color = kProblemColor;
        cap.FontColor = 0;
        if (ShiftNeeded) {
            // The Shift of the other hand.
            TKeyCap& shift = IsLeftHandKey(ProblemKey) ? Caps.RShift : Caps.LShift;
            shift.Color = kProblemColor;
            shift.FontColor = 0;
        }
    }
    // Read after the picker, so the label shows the shifted or plain caption Shift2Set chose.
    ExLabelCaption = cap.Caption;
}

void TKeyPractice::SetFinger()
{
    // Resets the finger named for the last problem before another one is lit.
    for (int i = 0; i < kFingerCount; ++i)
        if (FingerName == QLatin1String(FingerNames[size_t(i)])) Fingers[size_t(i)] = TFingerState();
    const TFinger finger = FingerOf(ProblemKey);
    // FingerOf gives kFingerCount for a key that no finger is assigned to: the name is cleared and
    // no finger is lit.
    if (finger == kFingerCount) {
        FingerName.clear();
        return;
    }
    FingerName = QLatin1String(FingerNames[finger]);
    Fingers[finger].Color = kFingerLitColor;
    Fingers[finger].Down = true;
}

void TKeyPractice::KeyDown(int key)
{
    // Keys fold into 256 bits by their low byte, so 0x141 and 0x41 share one bit.
    FDown.set(size_t(key & 0xFF));
    // A Shift press lowers both Shift caps together.
    if (key == VK_SHIFTKEY && !Caps.RShift.Lowered) Caps.LShift.Lowered = Caps.RShift.Lowered = true;
    if (IsCharKey(key)) Caps.Cap(key).Lowered = true;
}

void TKeyPractice::ReturnProblemCap()
{
    if (!IsCharKey(ProblemKey)) return; // no problem asked yet
    // The all-keys practice highlights nothing in Configure, so its cap returns to neutral rather
    // than to the practice colour.
    Caps.SetColor(ProblemKey, PracticeKind == TPracticeKind::All ? kNeutralColor : kPracticeColor);
}

TJudgement TKeyPractice::KeyUp(int key, unsigned modifiers, TKeyRelease release)
{
    // A repeat leaves the key recorded as down, so its final release can still be judged.
    if (release == TKeyRelease::Repeat) return TJudgement::NotJudged;
    // A release whose press went to another window (the setup dialog's Esc, Enter or Alt+Y) is not an answer.
    if (!FDown.test(size_t(key & 0xFF))) return TJudgement::NotJudged;
    // Clearing the bit makes a second release without a new press unjudged.
    FDown.reset(size_t(key & 0xFF));
    if (key == VK_SHIFTKEY) Caps.LShift.Lowered = Caps.RShift.Lowered = false;
    // Shift and the input-method process key are never answers.
    if (key == VK_PROCESSKEY || key == VK_SHIFTKEY) return TJudgement::NotJudged;
    if (IsCharKey(key)) Caps.Cap(key).Lowered = false;
    // This release raises the cap but is not an answer.
    if (release == TKeyRelease::Again) return TJudgement::NotJudged;

    // True only when Shift is the sole modifier: Shift+Ctrl gives 3, not 1, so an answer needing
    // Shift counts wrong.
    const bool shiftAlone = (modifiers & (kmShift | kmCtrl | kmAlt | kmMeta)) == kmShift;
    TJudgement result;
    if (key == ProblemKey && shiftAlone == ShiftNeeded) {
        Play("CORRECTKEY");
        // The cap is returned before GoProblem, which replaces ProblemKey.
        ReturnProblemCap();
        GoProblem();
        WrongCount = 0;
        FLampAnswer = TLamp::Green;
        result = TJudgement::Right;
    } else {
        ++WrongCount;
        Play("WRONGKEY");
        result = TJudgement::Wrong;
        // The fourth wrong answer in a row moves to a new problem: WrongCount 4 is over 3.
        if (WrongCount > 3) {
            ReturnProblemCap();
            WrongCount = 0;
            GoProblem();
            result = TJudgement::WrongSkipped;
        }
        FLampAnswer = TLamp::Red;
    }
    // Every answer shows for the whole period, also one that follows another within it.
    FLampSince = GetTickCount();
    return result;
}

void TKeyPractice::Activated()
{
    // Releases of keys pressed before activation find no bit and go unjudged.
    FDown.reset();
    for (int key : CharKeys)
        Caps.Cap(key).Lowered = false;
    Caps.LShift.Lowered = Caps.RShift.Lowered = false;
}

int TKeyPractice::LampRemaining() const
{
    // A lamp never lit stays yellow whatever time has passed.
    if (FLampAnswer == TLamp::Yellow) return 0;
    // Example: 120 ms after an answer, 300 - 120 leaves 180; past 300 ms the result is 0.
    const int32_t left = kLampMs - TickDiff(GetTickCount(), FLampSince);
    return left > 0 ? int(left) : 0;
}

TLamp TKeyPractice::Lamp() const
{
    return LampRemaining() > 0 ? FLampAnswer : TLamp::Yellow;
}

void TKeyPractice::Play(const char* name)
{
    // Silent when the speaker is off or no output is set.
    if (!SpeakerOff && FSound) FSound(QString::fromLatin1(name));
}
