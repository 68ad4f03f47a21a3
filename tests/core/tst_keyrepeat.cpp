// A key held down is released once, however its repeats reach the program: marked by Qt, as pairs of a
// release and a press with one time stamp that Qt did not mark, or as presses alone.
#include "platform/KeyRepeat.h"
#include "tests/support/KeyScript.h"

#include <QKeyEvent>
#include <QtTest>

class TestKeyRepeat : public QObject
{
    Q_OBJECT
private slots:
    // Events as ScriptKeyEvent reads them. Seen: for a press "n" new or "r" repeat; for a release "U" up, "R" repeat,
    // "G" again.
    void aHoldIsReleasedOnce_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("seen");
        QTest::newRow("repeats marked") << "PA100 RA500* PA500* RA540* PA540* RA700"
                                        << "n R r R r U";
        QTest::newRow("repeats unmarked, as on a busy machine") << "PA100 RA500 PA500 RA540 PA540 RA700"
                                                                << "n U r G r G";
        QTest::newRow("the first repeat marked, a later one not") << "PA100 RA500* PA500* RA540 PA540 RA700"
                                                                  << "n R r U r G";
        QTest::newRow("presses alone, as the asked server sends them") << "PA100 PA600 PA640 RA700"
                                                                       << "n n n U";
        QTest::newRow("pressed again") << "PA100 RA200 PA230 RA300 PA330 RA400"
                                       << "n U n U n U";
        QTest::newRow("pressed again after unmarked repeats") << "PA100 RA500 PA500 RA540 PA900 RA950"
                                                              << "n U r G n U";
        QTest::newRow("another key at the release's time") << "PA100 RA200 PB200 RB260 PA300 RA350"
                                                           << "n U n U n U";
        QTest::newRow("another key between release and press") << "PA100 RA200 PB210 PA200 RA260 RB300"
                                                               << "n U n n U U";
        QTest::newRow("made in the program, no time stamp") << "PA0 RA0 PA0 RA0"
                                                            << "n U n U";
    }
    void aHoldIsReleasedOnce()
    {
        QFETCH(QString, events);
        QFETCH(QString, seen);
        TKeyRepeats repeats;
        QStringList got;
        for (const QString& e : events.split(u' ')) {
            const std::unique_ptr<QKeyEvent> event = ScriptKeyEvent(e);
            if (event->type() == QEvent::KeyPress)
                got << (repeats.Press(*event) ? QStringLiteral("r") : QStringLiteral("n"));
            else
                got << QString(QLatin1Char("URG"[int(repeats.Release(*event))]));
        }
        QCOMPARE(got.join(u' '), seen);
    }
};

QTEST_GUILESS_MAIN(TestKeyRepeat)
#include "tst_keyrepeat.moc"
