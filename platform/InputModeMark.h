#pragma once
// The mark a platform input method shows when its Korean/English mode changes: "한" or "A" in a small box
// under the caret of the control being typed into, gone after a moment. The built-in composer shows it; a
// system input method (ibus, fcitx5) shows its own. The mark never takes the focus, a key or a click.

#include <QPointer>
#include <QTimer>
#include <QWidget>

class TInputModeMark : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ShownMs = 1000;

    // Shows the mode (native: "한", else "A") near control's caret, for ShownMs from now.
    static void Show(QWidget* control, bool native);
    // The mark while it is up, else null.
    static TInputModeMark* Shown();

    QString Text() const { return FText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit TInputModeMark(QWidget* window);
    void Place(QWidget* control);

    QString FText;
    QTimer FHide;
    static QPointer<TInputModeMark> FMark;
};
