// The sound player loads on a thread of its own: Qt Multimedia is not loaded before the first sound (or the
// first window that sounds), the key that asks for the first sound never waits for it to load, and that sound
// plays once it has. Quitting never waits for, nor crashes under, a player stuck in the audio server.
// The player's stand-in (tests/support/SoundModuleStandIn.cpp) loads once per process, so the tests that use
// it run this program again as a child, one case each.
#include "platform/Application.h"
#include "platform/Sound.h"

#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <cstdio>
#include <link.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {
bool MultimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Holds the dynamic loader's list of libraries on a thread of its own until released: a library being loaded
// meanwhile, on any other thread, waits for it. Gives up after ten seconds.
class TLoaderHeld
{
public:
    TLoaderHeld() : FThread([this] { dl_iterate_phdr(&Hold, this); })
    {
        std::unique_lock<std::mutex> lock(FMutex);
        FChanged.wait(lock, [this] { return FHeld; });
    }
    ~TLoaderHeld()
    {
        Release();
        FThread.join();
    }
    // Whether it was released before it gave up.
    bool Release()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FReleased = true;
        FChanged.notify_all();
        return !FGaveUp;
    }

private:
    static int Hold(dl_phdr_info*, size_t, void* data)
    {
        auto* self = static_cast<TLoaderHeld*>(data);
        std::unique_lock<std::mutex> lock(self->FMutex);
        self->FHeld = true;
        self->FChanged.notify_all();
        self->FGaveUp = !self->FChanged.wait_for(lock, std::chrono::seconds(10), [self] { return self->FReleased; });
        return 1; // once is enough
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FHeld = false, FReleased = false, FGaveUp = false;
    std::thread FThread;
};

const QString kStandIn = QStringLiteral(VORNIX_SOUND_STANDIN);

template <typename TFunction> TFunction StandIn(const char* name)
{
    auto f = reinterpret_cast<TFunction>(QLibrary::resolve(kStandIn, name));
    if (!f) qFatal("the sound module stand-in %s has no %s", qPrintable(kStandIn), name);
    return f;
}

void HoldLoading(bool hold)
{
    StandIn<void (*)(bool)>("StandInHoldLoading")(hold);
}

QStringList WaitForCalls(int count)
{
    return StandIn<QStringList (*)(int)>("StandInWaitForCalls")(count);
}

// A request as a window makes it: a sound's name, or "stop".
void Ask(const QString& request)
{
    if (request == QLatin1String("stop"))
        StopSound();
    else
        PlaySoundResource(request);
}

// Child: the requests `before` are made while the stand-in loads, then it is let load and the requests `after`
// follow one by one once it is ready. Prints what reached it.
int AskWhileLoading(const QStringList& before, const QStringList& after)
{
    HoldLoading(true);
    SetSoundModule(kStandIn);
    PrepareSound();
    for (const QString& request : before)
        Ask(request);
    if (SoundReady()) return 2;
    HoldLoading(false);
    QStringList calls = before.isEmpty() ? QStringList() : WaitForCalls(1);
    if (!after.isEmpty() && !QTest::qWaitFor([] { return SoundReady(); }, 10000)) return 3;
    for (const QString& request : after) {
        Ask(request);
        calls = WaitForCalls(int(calls.size()) + 1);
    }
    std::printf("%s\n", qPrintable(calls.join(u',')));
    return 0;
}

// Child: a sound is asked of a stand-in that loads for ever, plays for ever, or answers at once with or without
// an audio device; once it is inside that call or has answered, the program ends as the real one does after
// saving.
int QuitWhilePlayer(const QString& state)
{
    const bool stuck = state == QLatin1String("loading") || state == QLatin1String("playing");
    if (state == QLatin1String("loading")) HoldLoading(true);
    if (state == QLatin1String("playing")) StandIn<void (*)()>("StandInBlockPlaying")();
    if (state == QLatin1String("connected")) StandIn<void (*)()>("StandInHasDevice")();
    SetSoundModule(kStandIn);
    PlaySoundResource(QStringLiteral("CORRECTKEY"));
    WaitForCalls(state == QLatin1String("loading") ? 0 : 1);
    if (StandIn<bool (*)()>("StandInHeldInside")() != stuck) return 3;
    EndSoundBeforeExit(0);
    return 0;
}

struct TChildRun
{
    bool Finished = false;
    QProcess::ExitStatus Status = QProcess::CrashExit;
    int Code = -1;
    QByteArray Out, Err;

    bool Ended() const { return Finished && Status == QProcess::NormalExit && Code == 0; }
    QByteArray Told() const
    {
        if (!Finished) return "it did not end: " + Err;
        return (Status == QProcess::CrashExit ? "killed by signal " : "exit status ") + QByteArray::number(Code) +
               ": " + Err;
    }
};

TChildRun RunChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    TChildRun run;
    // Far beyond an exit that does not wait; a player stuck in the sound server holds one thirty seconds.
    run.Finished = child.waitForStarted() && child.waitForFinished(20000);
    if (!run.Finished) {
        child.kill();
        child.waitForFinished();
    }
    run.Status = child.exitStatus();
    run.Code = child.exitCode();
    run.Out = child.readAllStandardOutput();
    run.Err = child.readAllStandardError();
    return run;
}

// A PulseAudio server of the test's own with a null sink, when the package is installed: the real player then
// finds an audio device (nothing is heard).
class TSoundServer
{
public:
    TSoundServer()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (daemon.isEmpty() || !FFolder.isValid()) return;
        const QString socket = FFolder.filePath(QStringLiteral("native"));
        FDaemon.setStandardOutputFile(QProcess::nullDevice());
        FDaemon.setStandardErrorFile(QProcess::nullDevice()); // it warns that it runs as root, and so on
        // Its own folder and socket; no configuration of the machine's; it ends a minute after its last
        // client should the test die.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FFolder.path());
        env.insert(QStringLiteral("HOME"), FFolder.path());
        FDaemon.setProcessEnvironment(env);
        FDaemon.start(daemon, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                               QStringLiteral("--exit-idle-time=60"), QStringLiteral("-F"), QStringLiteral("/dev/null"),
                               QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                               QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!FDaemon.waitForStarted()) return;
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000)) return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        FRunning = true;
    }
    ~TSoundServer()
    {
        FDaemon.terminate();
        FDaemon.waitForFinished(5000);
    }
    bool Running() const { return FRunning; }

private:
    QTemporaryDir FFolder;
    QProcess FDaemon;
    bool FRunning = false;
};
TSoundServer* gServer = nullptr;
} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!gServer->Running()) qInfo("no PulseAudio server: the player finds no audio device");
    }

    void firstSoundDoesNotWaitForThePlayer()
    {
        QVERIFY(!MultimediaLoaded());
        StopSound(); // a stop before any sound does nothing, and loads nothing
        QVERIFY(!MultimediaLoaded());
        bool returnedFirst = false;
        {
            TLoaderHeld held;
            PlaySoundResource(QStringLiteral("CORRECTKEY")); // plays once the player is ready
            QVERIFY(!SoundReady());
            returnedFirst = held.Release();
        }
        QVERIFY2(returnedFirst, "the first sound waited for the player to load");
        QTRY_VERIFY_WITH_TIMEOUT(SoundReady(), 20000);
        QVERIFY(MultimediaLoaded());
        QTRY_COMPARE_WITH_TIMEOUT(SoundReport().Asked, 1, 10000);
        QCOMPARE(SoundReport().Started, gServer->Running() ? QStringLiteral("qrc:/sounds/CORRECTKEY.wav") : QString());
    }

    // The real player: with an audio device it starts the sound named, from the program's resources; an
    // unknown name starts nothing; without a device nothing starts.
    void playerStartsTheSoundAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::newRow("wrong key") << "WRONGKEY"
                                   << "qrc:/sounds/WRONGKEY.wav";
        QTest::newRow("unknown") << "NO SUCH SOUND"
                                 << "";
        QTest::newRow("new best") << "THUNDER"
                                  << "qrc:/sounds/THUNDER.wav";
    }
    void playerStartsTheSoundAsked()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QVERIFY(SoundReady());
        const int asked = SoundReport().Asked;
        PlaySoundResource(name);
        QTRY_COMPARE_WITH_TIMEOUT(SoundReport().Asked, asked + 1, 10000);
        QCOMPARE(SoundReport().Started, gServer->Running() ? source : QString());
    }

    // What the player hears of the requests made while it loads, and of those after it is ready.
    void soundsAskedWhileLoading_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("heard");
        QTest::newRow("the first answer, typed as the window shows")
            << QStringList{"CORRECTKEY"} << QStringList{} << "CORRECTKEY";
        QTest::newRow("three answers: the last, which cuts the others")
            << QStringList{"WRONGKEY", "WRONGKEY", "CORRECTKEY"} << QStringList{} << "CORRECTKEY";
        QTest::newRow("a stop after a sound: none") << QStringList{"WRONGKEY", "stop"} << QStringList{} << "stop";
        QTest::newRow("and once ready, each") << QStringList{"WRONGKEY"} << QStringList{"CORRECTKEY", "stop", "THUNDER"}
                                              << "WRONGKEY,CORRECTKEY,stop,THUNDER";
    }
    void soundsAskedWhileLoading()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, heard);
        const TChildRun run = RunChild({QStringLiteral("--ask-while-loading"), before.join(u','), after.join(u',')});
        QVERIFY2(run.Ended(), run.Told().constData());
        QCOMPARE(QString::fromUtf8(run.Out.split('\n').first()), heard);
    }

    // Everything is saved before: the process ends at once with its status whatever the player does, before
    // the exit handlers would tear the audio library down under a stuck call or beside its server connection;
    // with no device, through them as usual.
    void quitEndsWhateverThePlayerDoes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("tornDown");
        QTest::newRow("stuck loading") << "loading" << false;
        QTest::newRow("stuck playing") << "playing" << false;
        QTest::newRow("answering, with a device") << "connected" << false;
        QTest::newRow("answering, no device") << "silent" << true;
    }
    void quitEndsWhateverThePlayerDoes()
    {
        QFETCH(QString, state);
        QFETCH(bool, tornDown);
        const TChildRun run = RunChild({QStringLiteral("--quit-while-player"), state});
        QVERIFY2(run.Ended(), run.Told().constData());
        QCOMPARE(run.Out.contains("sound module stand-in: torn down"), tornDown);
    }
};

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--ask-while-loading" && argc == 4) {
        QCoreApplication app(argc, argv);
        return AskWhileLoading(QString::fromLocal8Bit(argv[2]).split(u',', Qt::SkipEmptyParts),
                               QString::fromLocal8Bit(argv[3]).split(u',', Qt::SkipEmptyParts));
    }
    if (mode == "--quit-while-player" && argc == 3) {
        TApplication app(argc, argv); // the program's, whose exit is the one tested
        return QuitWhilePlayer(QString::fromLocal8Bit(argv[2]));
    }
    std::unique_ptr<TSoundServer> server; // outlives the application, so the player ends before its server
    QApplication app(argc, argv);
    server = std::make_unique<TSoundServer>();
    gServer = server.get();
    TestSoundPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int status = QTest::qExec(&test, argc, argv);
    EndSoundBeforeExit(status); // as the program ends: the real player may have a device here
    return status;
}

#include "tst_soundplayer.moc"
