/*
 * Shows one mark per process, kept in the static FMark. Show reuses it or makes a new one over the
 * control's window, sets its text, places it near the caret and restarts the single-shot timer
 * that hides it after ShownMs. Shown reports it only while it is visible, and paintEvent draws the
 * box and the text.
 */
#include "platform/InputModeMark.h"

#include <QPainter>
#include <QScreen>

QPointer<TInputModeMark> TInputModeMark::FMark;

namespace {
constexpr int kSide = 26;
constexpr int kGap = 4; // between the caret and the mark
} // namespace

TInputModeMark::TInputModeMark(QWidget* window)
    : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSide, kSide);
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(15);
    font.setBold(true);
    setFont(font);
    FHide.setSingleShot(true);
    FHide.setInterval(ShownMs);
    connect(&FHide, &QTimer::timeout, this, &QWidget::hide);
}

void TInputModeMark::Show(QWidget* control, bool native)
{
    if (!control) return;
    QWidget* window = control->window();
    // A mark belongs to the window it is shown over, and goes with it.
    if (FMark && FMark->parentWidget() != window) delete FMark.data();
    // QPointer clears FMark when the widget is deleted, whether by the delete above or with its
    // window, so a fresh mark is made here.
    if (!FMark) FMark = new TInputModeMark(window);
    FMark->FText = native ? QStringLiteral("한") : QStringLiteral("A");
    FMark->Place(control);
    FMark->show();
    FMark->raise();
    FMark->update();
    // Each Show restarts the timer, so a mode toggled again keeps the mark up for a full ShownMs
    // after the last change.
    FMark->FHide.start();
}

TInputModeMark* TInputModeMark::Shown()
{
    return FMark && FMark->isVisible() ? FMark.data() : nullptr;
}

void TInputModeMark::Place(QWidget* control)
{
    QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Without a caret rectangle, a one-pixel caret spanning the control's height at its left edge
    // puts the mark just below the control.
    if (!caret.isValid()) caret = QRect(0, 0, 1, control->height());
    // With a caret bottom at 20, the mark's top is at 20 + 1 + 4 = 25 in the control's
    // coordinates.
    QPoint at = control->mapToGlobal(QPoint(caret.left(), caret.bottom() + 1 + kGap));
    if (QScreen* screen = control->screen()) {
        const QRect area = screen->availableGeometry();
        // Where there is no room under the caret, the mark goes above it.
        if (at.y() + kSide > area.bottom() + 1) at.setY(control->mapToGlobal(caret.topLeft()).y() - kGap - kSide);
        // QRect's right and bottom are inclusive, hence the +1: with an area right of 1919, x is
        // at most 1919 + 1 - 26 = 1894, so all 26 pixels stay on screen.
        at.setX(qBound(area.left(), at.x(), area.right() + 1 - kSide));
        at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - kSide));
    }
    move(at);
}

void TInputModeMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x2B, 0x3A, 0x55));
    p.setPen(QColor(0x9F, 0xB4, 0xD6));
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, FText);
}
