#include "views/backup_password/backup/backup_restore_utils.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/db.h"
#include "seeders/setup.h"

namespace tavirel {

namespace {

constexpr const char* kMainSchoolMember = "main_school.db";

std::runtime_error failure(const QString& text) { return std::runtime_error(text.toStdString()); }

// What went wrong in the archive, in Persian; the library's own words go to
// the log.
QString zip_reason(zip_error_t* error) {
    qWarning("zip: %s", zip_error_strerror(error));
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOENT:
            return QStringLiteral("فایل پیدا نشد");
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            return QStringLiteral("فایل خوانده نشد");
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_RENAME:
        case ZIP_ER_REMOVE:
            return QStringLiteral("فایل نوشته نشد");
        case ZIP_ER_MEMORY:
            return QStringLiteral("حافظه کافی نیست");
        case ZIP_ER_NOZIP:
            return QStringLiteral("این فایل یک بایگانی zip نیست");
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_INCONS:
        case ZIP_ER_EOF:
            return QStringLiteral("فایل آسیب دیده است");
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_MULTIDISK:
            return QStringLiteral("این بایگانی به روشی ساخته شده که برنامه نمی\u200cخواند");
        default:
            return QStringLiteral("کار با بایگانی zip ناموفق بود");
    }
}

QString zip_reason(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString text = zip_reason(&e);
    zip_error_fini(&e);
    return text;
}

QString zip_message(zip_t* archive) { return zip_reason(zip_get_error(archive)); }

// A folder's own files in listing order, then each subfolder the same way.
void walk(const QDir& root, const QDir& dir, const QString& skip,
          std::vector<std::pair<QString, QString>>& out) {
    const auto files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& f : files) {
        if (!skip.isEmpty() && f.absoluteFilePath() == skip) continue;
        // The running program's lock belongs to this process, not to the school.
        if (dir == root && f.fileName() == QLatin1String(kDataFolderLockName)) continue;
        out.emplace_back(f.absoluteFilePath(), root.relativeFilePath(f.absoluteFilePath()));
    }
    const auto dirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                        QDir::Unsorted);
    for (const QFileInfo& d : dirs) walk(root, QDir(d.absoluteFilePath()), skip, out);
}

// libzip drops an archive with no members; a data folder with no files
// still gets a valid, empty archive.
void write_empty_archive(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw failure(f.errorString());
    const char end_of_directory[22] = {'P', 'K', 5, 6};
    if (f.write(end_of_directory, sizeof end_of_directory) != sizeof end_of_directory)
        throw failure(f.errorString());
}

// The member name as a path below the target: drive, leading separators and
// empty, "." and ".." components dropped.
QString safe_relative(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.size() >= 2 && n[1] == QLatin1Char(':')) n = n.mid(2);
    QStringList kept;
    for (const QString& part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part != QLatin1String(".") && part != QLatin1String("..")) kept << part;
    return kept.join(QLatin1Char('/'));
}

bool is_symlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct ArchiveCloser {
    void operator()(zip_t* a) const { zip_discard(a); }
};

void extract_all(zip_t* archive, const QString& dest) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!raw) throw failure(zip_message(archive));
        const QString name = QString::fromUtf8(raw);
        if (is_symlink(archive, index)) continue;
        const QString rel = safe_relative(name);
        if (rel.isEmpty() || rel == QLatin1String(kDataFolderLockName)) continue;
        const QString path = dest + QLatin1Char('/') + rel;
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + rel);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + rel);
        zip_file_t* member = zip_fopen_index(archive, index, 0);
        if (!member) throw failure(zip_message(archive));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(member);
            throw failure(out.errorString());
        }
        char buffer[64 * 1024];
        zip_int64_t n = 0;
        // The checksum is tested as the last bytes are read.
        while ((n = zip_fread(member, buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, n) != n) {
                zip_fclose(member);
                throw failure(out.errorString());
            }
        }
        const QString read_error = n < 0 ? zip_reason(zip_file_get_error(member)) : QString();
        zip_fclose(member);
        if (n < 0) {
            const QString damaged = QStringLiteral("فایل پشتیبان آسیب دیده است: ") + rel;
            const bool plain = read_error == QStringLiteral("فایل آسیب دیده است");
            throw failure(plain ? damaged
                                : damaged + QStringLiteral(" (") + read_error + QStringLiteral(")"));
        }
    }
}

}  // namespace

QString get_backup_filename() {
    return QStringLiteral("tavirel_backup_") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".zip");
}

void backup_folder(const QString& source_folder, const QString& output_zip_path) {
    const QString out_abs = QFileInfo(output_zip_path).absoluteFilePath();
    std::vector<std::pair<QString, QString>> files;
    const QDir root(source_folder);
    if (root.exists()) walk(QDir(root.absolutePath()), QDir(root.absolutePath()), out_abs, files);
    if (files.empty()) {
        write_empty_archive(output_zip_path);
        return;
    }

    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(output_zip_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw failure(zip_reason(error));
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    for (const auto& [path, name] : files) {
        // The source takes the file's modification time for the member.
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (!source) throw failure(zip_message(archive));
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw failure(zip_message(archive));
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
            throw failure(zip_message(archive));
    }
    // The files are read and compressed here.
    if (zip_close(archive) != 0) throw failure(zip_message(archive));
    guard.release();
}

void restore_backup(const QString& zip_path, const QString& target_folder) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zip_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) throw failure(QStringLiteral("فایل پشتیبان معتبر نیست: ") + zip_reason(error));
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    if (zip_name_locate(archive, kMainSchoolMember, 0) < 0)
        throw failure(
            QStringLiteral("فایل پشتیبان معتبر نیست: فایل مدرسه اصلی (main_school.db) در آن نیست."));

    const QFileInfo target(target_folder);
    const QString target_abs = target.absoluteFilePath();
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + parent);
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString staging = target_abs + QStringLiteral(".restore-") + tag;
    const QString old = target_abs + QStringLiteral(".old-") + tag;
    if (!QDir().mkpath(staging)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + staging);
    try {
        extract_all(archive, staging);
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
    guard.reset();

    db::close_all_connections();
    const bool had_target = QFileInfo::exists(target_abs);
    if (had_target && !QDir().rename(target_abs, old)) {
        QDir(staging).removeRecursively();
        throw failure(QStringLiteral("پوشه اطلاعات برنامه در حال استفاده است و جایگزین نشد."));
    }
    if (!QDir().rename(staging, target_abs)) {
        if (had_target) QDir().rename(old, target_abs);
        QDir(staging).removeRecursively();
        throw failure(QStringLiteral("پوشه اطلاعات برنامه جایگزین نشد."));
    }
    if (had_target) QDir(old).removeRecursively();
}

}  // namespace tavirel
