/*
 * Finds an entry point in a shared library by trying folders in order, and inspects each candidate
 * file before the system's loader sees it. resolve supplies the folders and hands over to
 * resolveIn, which builds the path, asks damage for a reason to refuse the file, and then loads it
 * and looks up the symbol. Outside Windows, damage goes on to elfDamage, which compares the
 * extents named in the ELF headers with the file's size. Reasons travel back as text, and an empty
 * optional means no objection was found.
 */
#include "private_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

namespace PrivateLibrary {

namespace {

#ifndef Q_OS_WIN
// A little-endian ELF header field of `width` bytes at `at`; none past the end.
std::optional<quint64> field(const QByteArray &bytes, qsizetype at, int width)
{
    // In a 64-byte header, two bytes at 60 fit because they end at 62, while eight bytes at 60
    // would end at 68 and give none.
    if (at < 0 || at + width > bytes.size())
        return std::nullopt;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData() + at);
    // Any width other than 2 or 4 reads eight bytes, so callers must pass 2, 4 or 8 for the bounds
    // check above to match the read.
    switch (width) {
    case 2:
        return qFromLittleEndian<quint16>(data);
    case 4:
        return qFromLittleEndian<quint32>(data);
    default:
        return qFromLittleEndian<quint64>(data);
    }
}

// What an ELF shared object's header says it holds, against the file's size: the program
// headers, each loaded segment's bytes, and the section headers.
std::optional<QString> elfDamage(QFile &file)
{
    const qint64 size = file.size();
    const QByteArray header = file.read(64);
    const bool wide = header.size() > 4 && header[4] == 2; // ELFCLASS64
    // The length is tested first, so byte 5 is looked at only when it exists.
    if (header.size() < (wide ? 64 : 52) || header[5] != 1) // ELFDATA2LSB
        return QStringLiteral("its header is cut short or not of this system");
    // Addresses and offsets are four bytes wide in the 32-bit layout and eight in the 64-bit one,
    // so position and width change together.
    const auto word = [&](qsizetype at32, qsizetype at64) { return field(header, wide ? at64 : at32, wide ? 8 : 4); };
    const std::optional<quint64> programAt = word(28, 32);
    const std::optional<quint64> sectionsAt = word(32, 40);
    const std::optional<quint64> programSize = field(header, wide ? 54 : 42, 2);
    const std::optional<quint64> programCount = field(header, wide ? 56 : 44, 2);
    const std::optional<quint64> sectionSize = field(header, wide ? 58 : 46, 2);
    const std::optional<quint64> sectionCount = field(header, wide ? 60 : 48, 2);
    if (!programAt || !sectionsAt || !programSize || !programCount || !sectionSize || !sectionCount)
        return QStringLiteral("its header is cut short");
    // An end equal to the size is accepted, since ends are exclusive.
    const auto beyond = [size](quint64 end) { return end > quint64(size); };
    const quint64 programEnd = *programAt + *programSize * *programCount;
    if (beyond(programEnd))
        return QStringLiteral("it is %1 bytes long, and its header names parts up to byte %2").arg(size).arg(programEnd);
    // Offset 0 means there is no section header table. Otherwise, 30 entries of 64 bytes at 9000
    // end at 10920, so a file of 10000 bytes is refused.
    if (*sectionsAt != 0 && beyond(*sectionsAt + *sectionSize * *sectionCount))
        return QStringLiteral("it is %1 bytes long, and its header names parts up to byte %2")
            .arg(size)
            .arg(*sectionsAt + *sectionSize * *sectionCount);
    if (!file.seek(qint64(*programAt)))
        return QStringLiteral("its program headers cannot be read");
    const QByteArray programs = file.read(qint64(programEnd - *programAt));
    for (quint64 i = 0; i < *programCount; ++i) {
        // Steps by the entry size the header gives, not by a fixed structure size.
        const qsizetype at = qsizetype(i * *programSize);
        const std::optional<quint64> type = field(programs, at, 4);
        const std::optional<quint64> offset = field(programs, at + (wide ? 8 : 4), wide ? 8 : 4);
        const std::optional<quint64> length = field(programs, at + (wide ? 32 : 16), wide ? 8 : 4);
        if (!type || !offset || !length)
            return QStringLiteral("its program headers are cut short");
        // Other entry types are not checked against the file's size.
        if (*type == 1 && beyond(*offset + *length)) // PT_LOAD
            return QStringLiteral("it is %1 bytes long, and a part to load ends at byte %2")
                .arg(size)
                .arg(*offset + *length);
    }
    return std::nullopt;
}
#endif

} // namespace

QString fileName(const QString &name)
{
#ifdef Q_OS_WIN
    return name + QStringLiteral(".dll");
#else
    return QStringLiteral("lib") + name + QStringLiteral(".so");
#endif
}

std::optional<QString> damage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    // Peeking leaves the position at 0, where elfDamage expects to start reading the header.
    const QByteArray magic = file.peek(4);
#ifdef Q_OS_WIN
    // The system's loader refuses a cut or foreign DLL with an error of its own.
    if (!magic.startsWith("MZ"))
        return QStringLiteral("it is not a library of this system");
    return std::nullopt;
#else
    if (magic != QByteArray("\x7f" "ELF", 4))
        return QStringLiteral("it is not a library of this system");
    return elfDamage(file);
#endif
}

QFunctionPointer resolveIn(const QStringList &folders, const QString &name, const char *symbol, QString *error)
{
    // A QLibrary does not unload its library on destruction, so a later call finds it in Qt's
    // own table of loaded libraries.
    QString failure;
    // A missing, damaged or unloadable file moves the search to the next folder; only the last
    // failure is kept for the caller.
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName(name);
        if (!QFileInfo::exists(path)) {
            failure = QStringLiteral("%1 is not there").arg(path);
            continue;
        }
        if (const std::optional<QString> why = damage(path)) {
            failure = QStringLiteral("%1 is damaged: %2").arg(path, *why);
            continue;
        }
        QLibrary library(path);
        if (!library.load()) {
            failure = library.errorString();
            continue;
        }
        if (QFunctionPointer entry = library.resolve(symbol))
            return entry;
        failure = QStringLiteral("%1 has no entry point %2 (%3)")
                      .arg(path, QString::fromLatin1(symbol), library.errorString());
        // A library that loads but lacks the symbol ends the search, so later folders are not
        // tried.
        break;
    }
    // Reached only on failure: success returns earlier and leaves the caller's text untouched.
    // With no folders the reason is empty.
    if (error)
        *error = failure;
    return nullptr;
}

QFunctionPointer resolve(const QString &name, const char *symbol, QString *error)
{
    // Never from a path fixed at build time, which on a user's machine may name anyone's folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    return resolveIn({programDir, programDir + QStringLiteral("/../lib/tervane-servicetool")}, name, symbol, error);
}

} // namespace PrivateLibrary
