/*
 * Reads and writes the "BackImage" setting, loads picture files into opaque 32-bit images after
 * type and size checks, and tiles the current picture over a rectangle. TSentenceImageList keeps
 * the loaded items and a current index. DrawTiled rebuilds its pre-tiled copy only when the
 * current picture's cache key changes, then paints the pieces TilePieces computes. LoadImages runs
 * before drawing; with no current picture the rectangle gets the window colour.
 */
#include "screens/SentenceImageList.h"

#include "platform/Color.h"
#include "platform/StoredFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
// A picture wider or higher than this, or with more pixels, costs far more memory and paint time than any
// screen can show of it; such a file is taken for a broken one.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = 64ll * 1024 * 1024;

// The % operator keeps the dividend's sign, so Mod(-3, 5) is 2, not -3; negative coordinates or
// offsets still map into the picture.
int Mod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}
} // namespace

QList<TBackImageItem> DecodeBackImages(const QString& BackImage)
{
    QList<TBackImageItem> items;
    for (const QString& part : BackImage.split(u'|')) {
        if (part.isEmpty()) continue;
        // The flag is the first character; a part of one character gives an empty path.
        items.append({part.front() == u'1', part.mid(1)});
    }
    return items;
}

QString EncodeBackImages(const QList<TBackImageItem>& Items)
{
    QStringList parts;
    for (const TBackImageItem& item : Items)
        parts << (item.Checked ? QStringLiteral("1") : QStringLiteral("0")) + item.Path;
    return parts.join(u'|');
}

bool IsStorablePicturePath(const QString& Path)
{
    return !Path.contains(u'|') && !Path.contains(u'\n') && !Path.contains(u'\r');
}

bool LoadPicture(const QString& Path, QImage& Picture, QString* Error)
{
    // Reset first, so every failed load leaves a null image behind.
    Picture = QImage();
    const auto fail = [&](const QString& reason) {
        if (Error) *Error = reason;
        return false;
    };
    if (!IsRegularFile(Path))
        return fail(QFileInfo::exists(Path) ? QStringLiteral("그림 파일이 아니라 장치나 폴더입니다.")
                                            : QStringLiteral("파일이 없습니다."));
    const auto tooLarge = [&](QSize size) {
        return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
               qint64(size.width()) * size.height() > kMaxPicturePixels;
    };
    const auto tooLargeText = [&](QSize size) {
        return QStringLiteral("그림이 %1 x %2 픽셀로 너무 큽니다. 가로와 세로 %3 픽셀, 모두 %4 화소까지 쓸 수 "
                              "있습니다.")
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    };
    // The pictures this list allows are decoded whole: Qt's own smaller default allocation limit would
    // refuse the larger of them.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    QImageReader reader(Path);
    // size() reads only the header, so an oversized file is refused before decoding; the limit set
    // above is in megabytes, 64 Mi pixels x 4 bytes / 1 MiB = 256. A format that reports no size
    // gives an invalid size here and is checked after the read instead.
    const QSize declared = reader.size();
    if (declared.isValid() && tooLarge(declared)) return fail(tooLargeText(declared));
    QImage read = reader.read();
    if (read.isNull()) return fail(QStringLiteral("그림을 읽을 수 없습니다: %1").arg(reader.errorString()));
    if (read.width() <= 0 || read.height() <= 0) return fail(QStringLiteral("그림의 크기가 0입니다."));
    if (tooLarge(read.size())) return fail(tooLargeText(read.size()));
    // Drawn onto a new white bitmap, as the picture object does: the copies that tile it are then plain.
    Picture = QImage(read.size(), QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter p(&Picture);
    p.drawImage(0, 0, read);
    return true;
}

QVector<TTilePiece> TilePieces(int W, int H, const QRect& Rect, int XOffset)
{
    QVector<TTilePiece> pieces;
    if (W <= 0 || H <= 0) return pieces;
    const int right = Rect.x() + Rect.width();
    const int bottom = Rect.y() + Rect.height();
    // Only the first column starts inside the picture: W = 100, Rect.x = 250, XOffset = 30 gives
    // sx = 80 and a first column 20 pixels wide.
    int sx = Mod(Rect.x() + XOffset, W);
    for (int x = Rect.x(); x < right;) {
        const int w = std::min(W - sx, right - x);
        for (int y = Rect.y(); y < bottom;) {
            // Rows restart from y mod H in every column, so the vertical pattern is the same in
            // each column whatever XOffset is.
            const int sy = Mod(y, H);
            const int h = std::min(H - sy, bottom - y);
            pieces.append({QRect(x, y, w, h), QRect(sx, sy, w, h)});
            y += h;
        }
        x += w;
        // Each later column begins at the picture's left edge.
        sx = 0;
    }
    return pieces;
}

QImage PreTiled(const QImage& Picture, int MinSide)
{
    const QImage picture = Picture.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    // A null picture, or one already MinSide each way, is returned as converted.
    if (picture.isNull() || (w >= MinSide && h >= MinSide)) return picture;
    // Ceiling division: w = 30 and MinSide = 256 give across = (256 + 29) / 30 = 9, a tile 270
    // pixels wide.
    const int across = (std::max(w, MinSide) + w - 1) / w, down = (std::max(h, MinSide) + h - 1) / h;
    QImage tile(w * across, h * down, QImage::Format_RGB32);
    // Four bytes per pixel in RGB32; the first h rows are filled by copying each source row across
    // times.
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) {
        uchar* to = tile.scanLine(y);
        for (int i = 0; i < across; ++i)
            std::memcpy(to + size_t(i) * row, picture.constScanLine(y), row);
    }
    // The rows below copy the already widened row y mod h, so each full row is copied once.
    for (int y = h; y < tile.height(); ++y)
        std::memcpy(tile.scanLine(y), tile.constScanLine(y % h), size_t(tile.bytesPerLine()));
    return tile;
}

// ---------------------------------------------------------------------------------------------------------------
const QString TSentenceImageList::DefaultImageName = QStringLiteral("default image");

QImage TSentenceImageList::CurrentImage() const
{
    // LoadImages and ClearImages leave FCurrIndex as it is, so it may lie past a shorter list;
    // that case reads as no picture.
    if (FCurrIndex < 0 || FCurrIndex >= Count()) return QImage();
    return FItems[size_t(FCurrIndex)].Picture;
}

void TSentenceImageList::ClearImages()
{
    FItems.clear();
}

void TSentenceImageList::LoadImages(const QString& BackImage, const QImage& DefaultPicture)
{
    ClearImages();
    // Every picture whose flag is not "0" is used.
    for (const QString& part : BackImage.split(u'|')) {
        if (part.isEmpty() || part.front() == u'0') continue;
        const QString path = part.mid(1);
        QImage picture;
        if (LoadPicture(path, picture)) FItems.push_back({path, picture});
    }
    // Converted like the loaded pictures, so PreTiled always gets the same format.
    if (FItems.empty()) FItems.push_back({DefaultImageName, DefaultPicture.convertToFormat(QImage::Format_RGB32)});
}

void TSentenceImageList::DrawTiled(QPainter& Canvas, const QRect& Rect, int XOffset) const
{
    const QImage picture = CurrentImage();
    if (picture.isNull()) {
        Canvas.fillRect(Rect, ToQColor(ColorToRGB(clWindow)));
        return;
    }
    // The cache key changes with the picture's data, so switching pictures or reloading rebuilds
    // the tile.
    if (picture.cacheKey() != FTileOf) {
        FTile = PreTiled(picture);
        FTileOf = picture.cacheKey();
    }
    // The tile is whole repeats of the picture, so taking positions modulo its size gives the same
    // pixel as modulo the picture's: (x + XOffset) mod 270 mod 30 equals (x + XOffset) mod 30.
    for (const TTilePiece& piece : TilePieces(FTile.width(), FTile.height(), Rect, XOffset))
        Canvas.drawImage(piece.Dest, FTile, piece.Source);
}

void TSentenceImageList::NextImage()
{
    ++FCurrIndex;
    // With an empty list Count is 0 and the index stays 0.
    if (FCurrIndex >= Count()) FCurrIndex = 0;
}
