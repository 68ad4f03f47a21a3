// Key press to repainted input box under a real X server: keys go in through the X test extension, as a
// typist's do, into the game's input box while the game runs (clocks ticking, the board's words typed and
// judged), and in the same run, in turns, into a plain QLineEdit in a window of its own. The time runs from
// the key sent to the end of the window's repaint that showed it (painted and handed to the X server).
// Prints, for each box: median, 87th and 95th percentile, maximum, and the share of keys over 20 and 50 ms.
// Run under X with the xcb platform, e.g. bench/gamekeys.sh [build folder] [keys per box] [sound]; a trace of the
// slow keys' work: VORNIX_KEY_TRACE=1.
#include "bench/BenchSupport.h"
#include "bench/GameBench.h"
#include "bench/XKeyBench.h"
#include "platform/Edit.h"
#include "platform/Sound.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    XKeyBench::TKeyTimes app(argc, argv);
    const int keysPerBox = argc > 1 ? std::atoi(argv[1]) : 600;
    // "sound" as the second argument: the game sounds through the real player (an audio server, if any).
    const bool sound = argc > 2 && QByteArray(argv[2]) == "sound";
    if (!sound) SetSoundHook([](const QString&) {});
    TGameForm* const game = OpenEnglishGame(7);

    XKeyBench::TPlainLineEdit plain;

    // The words to type, each with its blank: one on the board when there is one, so the game goes on.
    const auto nextWord = [game] {
        QString word;
        for (const QString& w : game->BoardWords())
            if (!w.isEmpty() && w.at(0).unicode() < 128) {
                word = w;
                break;
            }
        if (word.isEmpty()) word = QStringLiteral("window");
        std::vector<KeySym> keys;
        for (QChar ch : word)
            keys.push_back(XStringToKeysym(QString(ch).toLatin1().constData()));
        keys.push_back(XStringToKeysym("space"));
        return keys;
    };
    app.Boxes.resize(2);
    app.Boxes[0].Name = "game input box (TEdit)";
    app.Boxes[0].Box = game->Memo1;
    app.Boxes[0].Burst = nextWord;
    app.Boxes[1].Name = "plain QLineEdit";
    app.Boxes[1].Box = plain.Edit;
    app.Boxes[1].Burst = nextWord;

    const int status = XKeyBench::Run(app, keysPerBox);
    std::printf("game: level %d, score %d, lives %d\n", game->Model().GameLevel, game->Model().GameScore(),
                game->Model().Lives());
    game->Close();
    delete game;
    return status;
}
