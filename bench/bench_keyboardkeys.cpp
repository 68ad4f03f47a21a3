// Key release to repainted keyboard practice window under a real X server: keys go in through the X test
// extension, as a typist's do, into keyboard practice (the problem key, now and then a wrong one), judged at
// their release, and in the same run, in turns, into a plain QLineEdit in a window of its own, which shows a
// key at its press. The time runs from the acting key event sent to the end of the window's repaint that
// showed it (painted and handed to the X server). Prints, for each: median, 87th and 95th percentile,
// maximum, and the share of keys over 20 and 50 ms.
// Run under X with the xcb platform, e.g. bench/keyboardkeys.sh [build folder] [keys each] [sound].
#include "bench/KeyboardBench.h"
#include "bench/XKeyBench.h"
#include "platform/Sound.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <utility>

namespace {
// The X key name of a character key's virtual-key code.
KeySym KeySymOf(int vk)
{
    static const std::pair<int, const char*> punctuation[] = {
        {186, "semicolon"}, {187, "equal"},        {188, "comma"},     {189, "minus"},
        {190, "period"},    {191, "slash"},        {192, "grave"},     {219, "bracketleft"},
        {220, "backslash"}, {221, "bracketright"}, {222, "apostrophe"}};
    for (const auto& [code, name] : punctuation)
        if (code == vk) return XStringToKeysym(name);
    return XStringToKeysym(QString(QChar(vk)).toLower().toLatin1().constData());
}
} // namespace

int main(int argc, char** argv)
{
    XKeyBench::TKeyTimes app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder = folder.path() + u'/';
    const int keys = argc > 1 ? std::atoi(argv[1]) : 600;
    // "sound" as the second argument: right and wrong answers sound through the real player.
    const bool sound = argc > 2 && QByteArray(argv[2]) == "sound";
    if (!sound) SetSoundHook([](const QString&) {});
    const TKeyboardBench practice = OpenKeyboardPractice(!sound);
    TForm6* const w = practice.Window;

    XKeyBench::TPlainLineEdit plain;

    int answers = 0;
    app.Boxes.resize(2);
    app.Boxes[0].Name = "keyboard practice (release)";
    app.Boxes[0].Box = w;
    app.Boxes[0].Acts = QEvent::KeyRelease;
    app.Boxes[0].BurstsPerTurn = 40;
    // Every fifth answer a blank, a wrong one: lamp and no new problem.
    app.Boxes[0].Burst = [w, &answers] {
        return std::vector<KeySym>{++answers % 5 == 0 ? XStringToKeysym("space") : KeySymOf(w->Practice.ProblemKey)};
    };
    app.Boxes[1].Name = "plain QLineEdit (press)";
    app.Boxes[1].Box = plain.Edit;
    // The practice keys, as a word and its blank.
    app.Boxes[1].Burst = [w] {
        std::vector<KeySym> word;
        for (int i = 0; i < 6; ++i)
            word.push_back(KeySymOf(KeyArray::CharKeys[size_t(std::rand()) % KeyArray::CharKeys.size()]));
        word.push_back(XStringToKeysym("space"));
        return word;
    };

    const int status = XKeyBench::Run(app, keys);
    w->close();
    return status;
}
