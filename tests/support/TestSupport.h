#pragma once
// Shared fixtures of the tests.

#include "platform/ProgramPath.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Where tests leave pictures for a person to look at.
inline QString TestOutputFolder()
{
    QString folder = qEnvironmentVariable("VORNIX_TEST_OUTPUT");
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/vornix-test-output");
    QDir().mkpath(folder);
    return folder;
}

// A "Zavlin.ini" in dir holding text, for the tests of the settings' readers.
inline QString WriteIniFixture(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("Zavlin.ini"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return path;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Makes a folder refuse new files for its lifetime. Root ignores permission bits, so the folder is
// also made immutable where the file system allows it; Writable() tells whether that worked.
class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(const QString& path) : FPath(path)
    {
        ::chmod(QFile::encodeName(path).constData(), 0555);
        if (Writable() && !QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty()) {
            FImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        }
    }
    ~TReadOnlyFolder()
    {
        if (FImmutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), FPath});
        ::chmod(QFile::encodeName(FPath).constData(), 0755);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    bool Writable() const
    {
        QFile probe(FPath + QStringLiteral("/.probe"));
        if (!probe.open(QIODevice::WriteOnly)) return false;
        probe.close();
        probe.remove();
        return true;
    }

private:
    QString FPath;
    bool FImmutable = false;
};

// The folder refuses new files for the object's lifetime, as far as the program's choice of where its files live
// is concerned: as a read-only mount or an installed copy's folder does, for root too.
class TFolderRefusesFiles
{
public:
    explicit TFolderRefusesFiles(const QString& folder)
    {
        const QString path = QDir::cleanPath(folder);
        SetFolderProbe([path](const QString& asked) { return QDir::cleanPath(asked) != path; });
    }
    ~TFolderRefusesFiles() { SetFolderProbe({}); }
    TFolderRefusesFiles(const TFolderRefusesFiles&) = delete;
    TFolderRefusesFiles& operator=(const TFolderRefusesFiles&) = delete;
};

// Reading the file fails with Error for the object's lifetime, as a file of another user with mode 000 does
// (root reads it all the same).
class TUnreadableFile
{
public:
    TUnreadableFile(const QString& path, int error)
    {
        SetReadFault([path, error](const QString& asked) { return asked == path ? error : 0; });
    }
    ~TUnreadableFile() { SetReadFault({}); }
    TUnreadableFile(const TUnreadableFile&) = delete;
    TUnreadableFile& operator=(const TUnreadableFile&) = delete;
};

// Every save fails at Step with Error for the object's lifetime, as a read-only folder (EACCES when the
// temporary file is made) or a full disk (ENOSPC at the flush) makes it fail; unlike a read-only folder,
// this holds for root too.
class TFailingSaves
{
public:
    explicit TFailingSaves(int error = EACCES, TSaveStep step = TSaveStep::Opened)
    {
        SetSaveFault([error, step](TSaveStep s) { return s == step ? error : 0; });
    }
    ~TFailingSaves() { SetSaveFault({}); }
    TFailingSaves(const TFailingSaves&) = delete;
    TFailingSaves& operator=(const TFailingSaves&) = delete;
};

// A small tmpfs mounted on a fresh folder for the object's lifetime, which Fill() fills up to the last byte as
// dd would. Where it cannot be mounted (not root, or a container without the capability: Mounted() tells), the
// folder is an ordinary one and Fill() makes every later save fail as a full disk refuses a write.
class TSmallDisk
{
public:
    explicit TSmallDisk(int kilobytes = 256)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        FMounted = FFolder.isValid() && ::mount("tmpfs", QFile::encodeName(FFolder.path()).constData(), "tmpfs", 0,
                                                options.constData()) == 0;
    }
    ~TSmallDisk()
    {
        if (FMounted) ::umount2(QFile::encodeName(FFolder.path()).constData(), MNT_DETACH);
        if (FFaked) SetSaveFault({});
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return FMounted; }
    QString Path(const QString& name) const { return FFolder.filePath(name); }
    void Fill()
    {
        QFile filler(Path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        if (!FMounted) {
            filler.write("f");
            SetSaveFault([](TSaveStep s) { return s == TSaveStep::Written ? ENOSPC : 0; });
            FFaked = true;
            return;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        for (int i = 0; i < 4096 && filler.write("f", 1) == 1; ++i) {
        }
    }

private:
    QTemporaryDir FFolder;
    bool FMounted = false;
    bool FFaked = false;
};

// What may stand where the program keeps a file: something that is not a regular file, or a symbolic link to it.
enum class TNode { Fifo, Socket, Device, Folder, File };

// Makes node at path: a FIFO, a socket, a folder, an ordinary file, or a character device like /dev/null (made
// with mknod; a user who may not make one gets a link to /dev/null itself, which such a user cannot replace).
// False when it could not be made.
inline bool MakeNode(TNode node, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case TNode::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case TNode::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) ::close(fd);
        return bound;
    }
    case TNode::Device:
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
        return ::geteuid() != 0 && ::symlink("/dev/null", name.constData()) == 0;
    case TNode::Folder:
        return QDir().mkdir(path);
    case TNode::File: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("ordinary\n") == 9;
    }
    }
    return false;
}

// Puts node at path, or a symbolic link at path to a node beside it; the node's own path, or empty when it could
// not be made.
inline QString PlaceNode(TNode node, bool link, const QString& path)
{
    const QString at = link ? QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere") : path;
    if (!MakeNode(node, at) || (link && !QFile::link(at, path))) return QString();
    return at;
}

// The rows of a test of what a save does to each kind of node standing where the file was, or linked to from there
// (columns "node", a TNode, and "link").
inline void AddNodeRows()
{
    QTest::addColumn<TNode>("node");
    QTest::addColumn<bool>("link");
    QTest::newRow("a FIFO") << TNode::Fifo << false;
    QTest::newRow("a socket") << TNode::Socket << false;
    QTest::newRow("a folder") << TNode::Folder << false;
    QTest::newRow("a device node") << TNode::Device << false;
    QTest::newRow("a link to a FIFO") << TNode::Fifo << true;
    QTest::newRow("a link to a device node") << TNode::Device << true;
    QTest::newRow("a link to a folder") << TNode::Folder << true;
    QTest::newRow("a link to an ordinary file") << TNode::File << true;
}

// The kind of file at path, links followed: S_IFREG, S_IFIFO, ...; 0 when there is none.
inline unsigned NodeType(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & S_IFMT) : 0u;
}
