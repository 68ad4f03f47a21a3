#pragma once
// The practice windows (keyboard, sentence, game) report here when they are shown and when they close;
// the main menu subscribes and blocks itself while one is open. The windows know nothing of the menu.

#include <QObject>
#include <QPointer>
#include <QWidget>

class TPracticeWindows : public QObject
{
    Q_OBJECT
public:
    static TPracticeWindows& Instance();

    void ReportOpened(QWidget* window)
    {
        FOpen = window;
        emit Opened();
    }
    void ReportClosed()
    {
        FOpen = nullptr;
        emit Closed();
    }
    // The practice window that is open, if any: kept above the menu it blocks.
    QWidget* Open() const { return FOpen; }

signals:
    void Opened();
    void Closed();

private:
    TPracticeWindows() = default;
    QPointer<QWidget> FOpen;
};

inline void PracticeWindowOpened(QWidget* window)
{
    TPracticeWindows::Instance().ReportOpened(window);
}

inline void PracticeWindowClosed()
{
    TPracticeWindows::Instance().ReportClosed();
}
