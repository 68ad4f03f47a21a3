// The game's setup dialog and window: choices read and stored, a failed save, Esc, typing a word through
// the input box, the level-up notice, the end of a game, the timers after closing, the board's picture.
#include "tests/support/TestSupport.h"

#include "components/BorderLabel.h"
#include "components/EllipseAnnBtn.h"
#include "engine/SettingsStore.h"
#include "game/GameSetUpUnit.h"
#include "game/GameUnit.h"
#include "game/NameUnit.h"
#include "game/ScoreUnit.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/ListCtrls.h"
#include "platform/PracticeWindows.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {
// Records one message box the hook answered, so tests can check how many notices came and what
// they said.
struct TShownBox
{
    QString Text, Caption;
    // Only the flags masked with 0xF0 are kept; the failed-save test compares this with
    // MB_ICONWARNING.
    unsigned Icon = 0;
};
// Every box answered since init cleared it, in order. Tests use its size to count notices and its
// first entry to check text and caption.
QList<TShownBox> gBoxes;
// The modal windows of the end of a game, in the order they came.
QStringList gSeen;
// Run inside the next message box, as if the user did it while the box is up.
std::function<void()> gDuringBox;

// Installed by init as the message box hook, so no real box is shown. It logs the box, adds
// "notice" to gSeen, runs any pending gDuringBox while the game is still waiting on the box, and
// answers IDOK whatever the flags ask.
int AnswerBox(const QString& text, const QString& caption, unsigned flags)
{
    gBoxes << TShownBox{text, caption, flags & 0xF0};
    gSeen << QStringLiteral("notice");
    if (gDuringBox) {
        // The action is taken out and cleared before it runs. A box opened from inside the action,
        // or any later box, then does not run it again. The reset is explicit because a moved-from
        // std::function is left in an unspecified state.
        auto action = std::move(gDuringBox);
        gDuringBox = nullptr;
        action();
    }
    return IDOK;
}

// The first word on the board that stands in one slot only, and that slot.
int SingleWordSlot(TGameForm* game)
{
    const QStringList words = game->BoardWords();
    for (int i = 0; i < words.size(); ++i)
        if (!words[i].isEmpty() && words.count(words[i]) == 1) return i + 1;
    return 0;
}

// Places words until one stands alone on the board; returns it.
QString PlaceSingleWord(TGameForm* game)
{
    // Calls the problem clock's tick handler directly, at most 50 times. If no word ever stands
    // alone, the result is an empty string, which some callers reject with QVERIFY.
    for (int k = 0; k < 50; ++k) {
        // slot - 1 turns the 1-based slot back into a list index.
        if (const int slot = SingleWordSlot(game)) return game->BoardWords()[slot - 1];
        game->ProblemClockTimer(nullptr);
    }
    return QString();
}
} // namespace

// Each test gets a fresh temporary folder as ProgramFolder, hooks for message boxes and sounds,
// and a fixed random seed. The high-score dialogs are answered by a polling timer.
class TestGame : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init; dropping the previous one removes that test's folder.
    std::unique_ptr<QTemporaryDir> FTemp;
    // Sound names passed to the sound hook, in the order they were played.
    QStringList FSounds;
    // Answers the name dialog with "Tester" and closes the high-score window, as a player would.
    QTimer FModalWatcher;
    // Built from ProgramFolder, so it follows the temporary folder that init sets for each test.
    QString IniPath() const { return ProgramFolder + QStringLiteral("Zavlin.ini"); }

    // A game started from the setup dialog with these choices.
    TGameForm* StartGame(int level, bool english, TRotation rotation = TRotation::clockwise)
    {
        auto* setup = new TGameSetUpForm();
        setup->LevelGroup->SetItemIndex(level - 1);
        setup->LanguageGroup->SetItemIndex(english ? 1 : 0);
        setup->RotGroup->SetItemIndex(int(rotation));
        setup->OkBtnClick(setup->OkBtn);
        return GameForm;
    }

private slots:
    // callOnTimeout adds a new connection on each call. Doing it here, once, keeps init's start()
    // from stacking duplicate handlers across tests.
    void initTestCase()
    {
        // Answers the end-of-game dialogs as a player would; connected once, started per test.
        FModalWatcher.setInterval(20);
        // Every 20 ms the active modal is checked. A name form gets "Tester" and OK, and a score
        // form is closed. Each is logged in gSeen, so the end-of-game order can be compared with
        // notice, name, score.
        FModalWatcher.callOnTimeout([] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* name = qobject_cast<TNameForm*>(modal)) {
                gSeen << QStringLiteral("name");
                name->NameEdit->SetText(QStringLiteral("Tester"));
                name->OKBtnClick(name->OkBtn);
            } else if (auto* score = qobject_cast<TScoreForm*>(modal)) {
                gSeen << QStringLiteral("score");
                score->Close();
            }
        });
    }

    // Settings are closed first and a new empty folder becomes ProgramFolder, so each test starts
    // with no Zavlin.ini.
    void init()
    {
        CloseSettings();
        FTemp = std::make_unique<QTemporaryDir>();
        // The trailing '/' is needed because IniPath and the cscore.dat path append file names
        // straight onto ProgramFolder.
        ProgramFolder = FTemp->path() + u'/';
        gBoxes.clear();
        gSeen.clear();
        gDuringBox = nullptr;
        FModalWatcher.start();
        SetMessageBoxHook(AnswerBox);
        FSounds.clear();
        SetSoundHook([this](const QString& name) { FSounds << name; });
        // A fixed seed makes the board's words, and so the loops that wait on them, repeat the
        // same way each run.
        RandSeed(7);
    }
    // The watcher stops first so it cannot act on windows being torn down. Any game left open is
    // deleted, and deferred deletions are flushed so windows closed with deleteLater are gone
    // before the next test.
    void cleanup()
    {
        FModalWatcher.stop();
        if (GameForm) delete GameForm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageBoxHook(nullptr);
        SetSoundHook(nullptr);
        CloseSettings();
    }

    void firstStartShowsTheDefaultsAndStoresThem()
    {
        auto* setup = new TGameSetUpForm();
        QCOMPARE(setup->RotGroup->ItemIndex(), 0);
        QCOMPARE(setup->LevelGroup->ItemIndex(), 0);
        QCOMPARE(setup->LanguageGroup->ItemIndex(), 0);
        QCOMPARE(setup->SpeakerCheckBox->Checked(), false);
        setup->OkBtnClick(setup->OkBtn);
        QVERIFY(GameForm);
        QVERIFY(GameForm->isVisible());
        QCOMPARE(GameForm->Memo1->ConversionMode(), IME_CMODE_NATIVE);
        QCOMPARE(GameForm->Model().GameLevel, 1);
        QCOMPARE(GameForm->ex[0]->Font().Name, QStringLiteral("굴림"));
        QCOMPARE(QString::fromUtf8(ReadAll(IniPath())).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"[clock]", "speaker_off=0", "start_level=0", "Language=0", "rotation=0"}));
        QVERIFY(!SettingsFile);
    }

    void storedChoicesStartTheirGame()
    {
        WriteAll(IniPath(), "[clock]\nspeaker_off=1\nstart_level=4\nLanguage=1\nrotation=2\n");
        auto* setup = new TGameSetUpForm();
        QCOMPARE(setup->LevelGroup->ItemIndex(), 4);
        QCOMPARE(setup->SpeakerCheckBox->Checked(), true);
        setup->OkBtnClick(setup->OkBtn);
        TGameForm* game = GameForm;
        QVERIFY(game);
        QCOMPARE(game->Model().GameLevel, 5);
        QVERIFY(game->Model().EnglishGame);
        QVERIFY(game->Model().SoundOff);
        QCOMPARE(game->Model().Rotation(), TRotation::NoRotation);
        QCOMPARE(game->Memo1->ConversionMode(), IME_CMODE_ALPHANUMERIC);
        QCOMPARE(game->ex[0]->Font().Name, QStringLiteral("MS Sans Serif"));
        // 1525 ms at level 5. The level-up test finds 1930 ms at level 2.
        QCOMPARE(game->ShowClock->Interval(), 1525);
        QVERIFY(game->ShowClock->Enabled() && game->ProblemClock->Enabled() && !game->PauseTimer->Enabled());
    }

    // Out-of-range stored values select no item, so each group falls back to index 0, and the game
    // still starts at level 1 with its board laid out.
    void storedChoiceThatSelectsNoItemShowsTheDefault()
    {
        WriteAll(IniPath(), "[clock]\nstart_level=12\nLanguage=5\nrotation=-3\n");
        auto* setup = new TGameSetUpForm();
        QCOMPARE(setup->LevelGroup->ItemIndex(), 0);
        QCOMPARE(setup->LanguageGroup->ItemIndex(), 0);
        QCOMPARE(setup->RotGroup->ItemIndex(), 0);
        setup->OkBtnClick(setup->OkBtn);
        QCOMPARE(GameForm->Model().GameLevel, 1);
        QCOMPARE(GameForm->Model().WordLifetime(), 32);
        QCOMPARE(GameForm->Model().P(12), QPoint(0, -179)); // the board is laid out
    }

    void escapeClosesWithoutSavingOrStarting_data()
    {
        QTest::addColumn<bool>("onCheckBox");
        QTest::newRow("dialog") << false;
        QTest::newRow("check box") << true;
    }
    // Esc closes the dialog without saving or starting a game, whether the dialog itself has focus
    // or the check box does. The ini is compared byte for byte with what was written.
    void escapeClosesWithoutSavingOrStarting()
    {
        QFETCH(bool, onCheckBox);
        WriteAll(IniPath(), "[clock]\nstart_level=2\n");
        QPointer<TGameSetUpForm> setup = new TGameSetUpForm();
        setup->Show();
        QVERIFY(QTest::qWaitForWindowExposed(setup));
        QWidget* target = setup;
        if (onCheckBox) {
            setup->SpeakerCheckBox->SetFocus();
            target = setup->SpeakerCheckBox;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        // QTRY_VERIFY is used because the dialog may be deleted only once the event loop runs.
        QTRY_VERIFY(!setup);
        QVERIFY(!GameForm);
        QCOMPARE(ReadAll(IniPath()), QByteArray("[clock]\nstart_level=2\n"));
    }

    // A folder stands where the file should be, so every write fails. Exactly one warning box
    // naming the file is expected, and the game still starts with its clock running.
    void failedSettingsWriteIsReportedAndTheGameStarts()
    {
        // A folder where the settings file should be: it reads as empty and refuses every write.
        QVERIFY(QDir().mkdir(IniPath()));
        auto* setup = new TGameSetUpForm();
        setup->OkBtnClick(setup->OkBtn);
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].Text.contains(QStringLiteral("Zavlin.ini")), qPrintable(gBoxes[0].Text));
        QCOMPARE(gBoxes[0].Icon, unsigned(MB_ICONWARNING));
        QVERIFY(!SettingsFile);
        QVERIFY(GameForm);
        QVERIFY(GameForm->isVisible());
        QVERIFY(GameForm->ShowClock->Enabled());
    }

    void typedWordClearsItsSlotAndScores()
    {
        TGameForm* game = StartGame(1, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        const QString word = PlaceSingleWord(game);
        QVERIFY(!word.isEmpty());
        game->Memo1->SetFocus();
        // The leading Space is judged on an empty box and adds no sound: FSounds holds one entry
        // afterwards. At level 1 a word scores 1 + its length, so a 4-letter word gives 5.
        QTest::keyClicks(game->Memo1, QStringLiteral(" ") + word);
        QTest::keyClick(game->Memo1, Qt::Key_Space);
        QCOMPARE(game->Model().GameScore(), 1 + int(word.size()));
        QCOMPARE(game->ScoreLabel->text(), QString::number(1 + word.size()));
        QVERIFY(!game->BoardWords().contains(word));
        QVERIFY(game->Memo1->Text().isEmpty());
        QCOMPARE(FSounds, QStringList{"CORRECTKEY"});
        // Enter judges too; a word not on the board is wrong.
        QTest::keyClicks(game->Memo1, QStringLiteral("zzz"));
        QTest::keyClick(game->Memo1, Qt::Key_Return);
        QCOMPARE(FSounds, (QStringList{"CORRECTKEY", "WRONGKEY"}));
        QVERIFY(game->Memo1->Text().isEmpty());
    }

    // Words are judged on the model directly until 22 are cleared while level 1 still holds. The
    // next word, judged through the box, is the one that brings level 2.
    void levelUpDropsTheCompositionAndEmptiesTheBox()
    {
        TGameForm* game = StartGame(1, false);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        while (game->Model().ClearedCount() < 22)
            game->Model().JudgeWord(PlaceSingleWord(game));
        QCOMPARE(game->Model().GameLevel, 1);
        const QString word = PlaceSingleWord(game);
        game->Memo1->SetFocus();
        game->Memo1->SetText(word);
        gDuringBox = [game] {
            // The clocks stand still while the notice is up.
            QVERIFY(!game->ShowClock->Enabled() && !game->ProblemClock->Enabled());
        };
        // A fast typist starts the next syllable before Space is released.
        QTest::keyPress(game->Memo1, Qt::Key_Space);
        QTest::keyClick(game->Memo1, Qt::Key_G);
        QVERIFY(game->Memo1->IsComposing());
        // The judgement happens around this release. Afterwards the notice has been shown, the
        // composition dropped, the box emptied and both clocks running again.
        QTest::keyRelease(game->Memo1, Qt::Key_Space);
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(gBoxes[0].Text, QStringLiteral("Level - 2"));
        QCOMPARE(gBoxes[0].Caption, QStringLiteral("Level Up"));
        QCOMPARE(game->Model().GameLevel, 2);
        QCOMPARE(game->LevelLabel->text(), QStringLiteral("2"));
        QVERIFY(!game->Memo1->IsComposing());
        QVERIFY(game->Memo1->Text().isEmpty());
        QVERIFY(game->ShowClock->Enabled() && game->ProblemClock->Enabled());
        QCOMPARE(game->ShowClock->Interval(), 1930);
    }

    // Behind the notice the window already shows what the word did: its score, its history line and its slot
    // back at its number. Only the level waits until the notice is answered.
    void levelUpNoticeShowsTheWordThatReachedIt()
    {
        TGameForm* game = StartGame(1, true);
        while (game->Model().ClearedCount() < 22)
            game->Model().JudgeWord(PlaceSingleWord(game));
        const QString word = PlaceSingleWord(game);
        const int slot = game->BoardWords().indexOf(word) + 1;
        QString score, newest, caption, level;
        gDuringBox = [&] {
            score = game->ScoreLabel->text();
            // The newest history line is the last label, and it must end with the word, "->" and
            // its slot, for example "cat->3".
            newest = game->His[kHistoryCount - 1]->text();
            caption = game->ex[slot - 1]->Caption();
            level = game->LevelLabel->text();
        };
        game->Memo1->SetText(word);
        QTest::keyClick(game->Memo1, Qt::Key_Space);
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(score, QString::number(game->Model().GameScore()));
        QVERIFY2(newest.endsWith(word + QStringLiteral("->") + QString::number(slot)), qPrintable(newest));
        QCOMPARE(caption, QString::number(slot));
        QCOMPARE(level, QStringLiteral("1"));
        QCOMPARE(game->LevelLabel->text(), QStringLiteral("2"));
    }

    // The game sets the mode of its input box, and the name box after it types in that mode, as both share the
    // mode of every edit box. An English game after a Korean one gives the name box its English mode back.
    void nameBoxTypesInTheGamesMode_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::newRow("Korean game") << false << "홍길동";
        QTest::newRow("English game after it") << true << "ghdrlfehd";
    }
    // Rows run in order. The Latin keys "ghdrlfehd" compose into 홍길동 in the Korean game. The
    // English row then expects the keys unchanged, which shows that the English game reset the
    // shared mode the first row left behind.
    void nameBoxTypesInTheGamesMode()
    {
        QFETCH(bool, english);
        TGameForm* game = StartGame(1, english);
        TNameForm name(game);
        QTest::keyClicks(name.NameEdit, QStringLiteral("ghdrlfehd"));
        // Complete finishes any pending composition before the text is read.
        name.NameEdit->Complete();
        QTEST(name.NameEdit->Text(), "name");
    }

    // The hook closes the game and flushes deletions while the notice is still up. Once the box
    // returns, the window must be gone and GameForm cleared.
    void windowClosedDuringTheLevelUpNoticeIsLeftAlone()
    {
        QPointer<TGameForm> game = StartGame(1, true);
        while (game->Model().ClearedCount() < 22)
            game->Model().JudgeWord(PlaceSingleWord(game));
        game->Memo1->SetText(PlaceSingleWord(game));
        gDuringBox = [game] {
            game->Close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        QTest::keyClick(game->Memo1, Qt::Key_Space);
        QCOMPARE(gBoxes.size(), 1);
        QTRY_VERIFY(!game);
        QVERIFY(!GameForm);
    }

    void lastLifeEndsWithNoticeNameAndListThenCloses()
    {
        QPointer<TGameForm> game = StartGame(8, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        const QString word = PlaceSingleWord(game);
        game->Model().JudgeWord(word);
        // At level 8 one word scores 10 + its length, against 1 + its length at level 1.
        QCOMPARE(game->Model().GameScore(), 10 + int(word.size()));
        // A tick that was already on its way while the notice is up ends nothing a second time.
        gDuringBox = [game] {
            game->ShowClockTimer(nullptr);
            game->PauseTimerTimer(nullptr);
        };
        // Up to 9 problem ticks, each followed by up to 12 clock ticks, stopping at the first box.
        // The bounds keep a failing case from looping forever.
        for (int life = 0; life < 9 && gBoxes.isEmpty(); ++life) {
            game->ProblemClockTimer(nullptr);
            for (int t = 0; t < 12 && gBoxes.isEmpty(); ++t)
                game->ShowClockTimer(nullptr);
        }
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(gBoxes[0].Text, QStringLiteral("Game Over!!!\n\nGame Over!!!"));
        QCOMPARE(gBoxes[0].Caption, TApplication::Title());
        // A single box, then the name dialog, then the score list: the late ticks in gDuringBox
        // started no second ending.
        QCOMPARE(gSeen, (QStringList{"notice", "name", "score"}));
        QTRY_VERIFY(!game);
        QVERIFY(!GameForm);
        QCOMPARE(ReadAll(ProgramFolder + QStringLiteral("cscore.dat")).size(), 91);
    }

    void passingTheLastLevelEndsWithItsNotice()
    {
        QPointer<TGameForm> game = StartGame(8, true);
        // 100 cleared words at level 8 reach the last level. The next word, typed through the box,
        // brings the final notice.
        while (game->Model().ClearedCount() < 100)
            game->Model().JudgeWord(PlaceSingleWord(game));
        game->Memo1->SetText(PlaceSingleWord(game));
        // Behind the final notice the lives bar still shows the lives left.
        int livesShown = -1, livesLeft = -1;
        gDuringBox = [game, &livesShown, &livesLeft] {
            livesShown = game->ProgressBar1->Position();
            livesLeft = game->Model().Lives();
        };
        QTest::keyClick(game->Memo1, Qt::Key_Space);
        QVERIFY(livesLeft > 0);
        QCOMPARE(livesShown, livesLeft);
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(gBoxes[0].Text, QStringLiteral("마지막 레벨까지 해결했습니다.\n'Zorbit'를 완전히 수정했습니다."));
        QCOMPARE(gSeen, (QStringList{"notice", "name", "score"}));
        QTRY_VERIFY(!game);
    }

    // The menu hears Opened once and Closed once. Closed comes from Close itself, and the later
    // deletion does not report a second closing.
    void windowReportsItsOpeningAndClosingToTheMenu()
    {
        QSignalSpy opened(&TPracticeWindows::Instance(), &TPracticeWindows::Opened);
        QSignalSpy closed(&TPracticeWindows::Instance(), &TPracticeWindows::Closed);
        QPointer<TGameForm> game = StartGame(1, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(closed.size(), 0);
        game->Close();
        QCOMPARE(closed.size(), 1);
        QTRY_VERIFY(!game);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(closed.size(), 1);
    }

    void timersStopWhenTheWindowCloses()
    {
        QPointer<TGameForm> game = StartGame(3, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        game->ProblemClockTimer(nullptr);
        QVERIFY(game->ShowClock->Enabled());
        // Held in QPointer because Close may delete the window and its timers, and a null pointer
        // also passes the check.
        QPointer<TTimer> timers[] = {game->ShowClock, game->ProblemClock, game->PauseTimer};
        game->Close();
        for (const auto& t : timers)
            QVERIFY(!t || !t->Enabled());
        // A tick already on its way finds a closed window and does nothing.
        if (game) {
            // Forty direct ticks after closing must raise no notice.
            for (int k = 0; k < 40; ++k)
                game->ShowClockTimer(nullptr);
            QVERIFY(gBoxes.isEmpty());
        }
        QTRY_VERIFY(!game);
    }

    void statusBarAnnouncesTheSpecialWord()
    {
        TGameForm* game = StartGame(1, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        // Yellowish (smoothed) text beyond the two icons at the left.
        const auto yellowText = [game] {
            const QImage bar = game->StatusBar1->grab().toImage();
            int n = 0;
            for (int y = 0; y < bar.height(); ++y)
                for (int x = 40; x < 400; ++x) {
                    const QColor c(bar.pixel(x, y));
                    n += c.red() > 180 && c.green() > 180 && c.blue() < 120;
                }
            return n;
        };
        QCOMPARE(yellowText(), 0);
        // Up to 200 problem ticks until a special kind appears. SetRotation is called whenever no
        // slot is empty.
        for (int k = 0; k < 200 && game->Model().SpecialKind() == TSpecialKind::None; ++k) {
            game->ProblemClockTimer(nullptr);
            if (!game->BoardWords().contains(QString())) game->SetRotation(TRotation::clockwise);
        }
        const TSpecialKind kind = game->Model().SpecialKind();
        QVERIFY(kind != TSpecialKind::None);
        int yellow = 0;
        // The last slot whose colour is clYellow is taken. Typing its caption makes panel 0 show
        // SpecialText for the kind, drawn in yellowish text.
        for (int i = 1; i <= kSlotCount; ++i)
            if (game->Model().Slot(i).Color == clYellow) yellow = i;
        QVERIFY(yellow);
        QCOMPARE(game->ex[yellow - 1]->Color(), clYellow);
        game->Memo1->SetText(game->Model().Slot(yellow).Caption);
        QTest::keyClick(game->Memo1, Qt::Key_Space);
        QCOMPARE(game->StatusBar1->Panel(0)->Text(), SpecialText(kind));
        game->StatusBar1->grab().save(TestOutputFolder() + QStringLiteral("/game_status.png"));
        QVERIFY(yellowText() > 20);
    }

    void boardPictureShowsFigureHandsAndHub()
    {
        TGameForm* game = StartGame(1, true);
        QVERIFY(QTest::qWaitForWindowExposed(game));
        // The clock face is reset so the pixel checks do not depend on earlier games.
        game->Model().Face = TClockFace(); // as at the program's start, whatever earlier games did
        QImage image(game->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TCanvas canvas;
            canvas.AttachPainter(&painter);
            game->PaintBoard(&canvas);
            canvas.Detach();
        }
        image.save(TestOutputFolder() + QStringLiteral("/game_board.png"));
        QCOMPARE(QColor(image.pixel(230, 160)), QColor(0, 255, 0));   // long hand, pointing up
        QCOMPARE(QColor(image.pixel(255, 157)), QColor(0, 0, 255));   // short hand, toward one o'clock
        QCOMPARE(QColor(image.pixel(222, 200)), QColor(255, 255, 0)); // hub
        // The figure stands at (200, 250) on the window's colour.
        QCOMPARE(QColor(image.pixel(201, 251)), QColor(240, 240, 240));
        int figure = 0;
        for (int y = 250; y < 334; ++y)
            for (int x = 200; x < 270; ++x)
                if (QColor(image.pixel(x, y)) != QColor(240, 240, 240)) ++figure;
        QVERIFY2(figure > 800, qPrintable(QString::number(figure)));
    }
};

// QTEST_MAIN creates the application and runs each private slot, with initTestCase once and init
// and cleanup around every test and data row.
QTEST_MAIN(TestGame)
#include "tst_game.moc"
