/*
 * Packs a data folder into a zip archive and puts such an archive back in the folder's place. A
 * backup lists the files, replaces databases by fresh copies and leaves the reading and
 * compressing to the close of the archive. A restore unpacks into a staging folder beside the
 * target, and checks, rebuilds and completes that copy there; the target's own files stay as they
 * are until the final swap. The order matters: sizes are checked before unpacking, databases
 * before their rows are read, and running writers both at the start and again just before the
 * swap. Failures travel as exceptions with Persian text for the user, while the libraries' wording
 * goes to the log.
 */
#include "views/backup_password/backup/backup_restore_utils.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/clock.h"
#include "database/database_file.h"
#include "database/db.h"
#include "database/sqlite_connection.h"
#include "models/support/user_error.h"
#include "utils/encryption_helper.h"
#include "utils/error_text.h"
#include "utils/platform.h"

namespace tavirel {

namespace {

// The same file name stands again in kSchoolFiles, in the loop of unopened_values and in a message
// of restore_backup, so a change of name has to reach all of them.
constexpr const char* kMainSchoolMember = "main_school.db";
// The school files the program opens, each checked whole before a swap.
constexpr const char* kSchoolFiles[] = {"main_school.db", "aux_school.db"};
// Not taken from an archive: extract_all skips it through kept_out, and keep_own_settings then
// copies this installation's file into the staging folder.
constexpr const char* kSettingsFile = "settings.ini";
// The side files SQLite keeps beside a database.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// Builds the exception without throwing it, so that callers write the throw themselves and the end
// of a path shows at the call.
UserError<> failure(const QString& text) { return UserError<>(text.toStdString()); }

// What went wrong in the archive, in Persian; the library's own words go to
// the log.
QString zip_reason(zip_error_t* error) {
    // Logged before the code is reduced to a few Persian sentences, since several codes share one
    // sentence and the log is where they can still be told apart.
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

// For codes that come without an archive, as when zip_open fails. The text does not point into the
// error object, so releasing that object before returning is fine.
QString zip_reason(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString text = zip_reason(&e);
    zip_error_fini(&e);
    return text;
}

// Why a file could not be opened or written, in Persian; Qt's words go to
// the log.
QString file_reason(const QFile& f) {
    // Reads the error state the file object holds now, so call it straight after the failed
    // operation, before another call on the same object changes it.
    qWarning("file %s: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
    switch (f.error()) {
        case QFileDevice::ResourceError:
            return QStringLiteral("دیسک پر است یا جای نوشتن نمانده است");
        case QFileDevice::PermissionsError:
            return QStringLiteral("اجازه‌ی نوشتن در این مسیر داده نشد");
        case QFileDevice::OpenError:
            return QStringLiteral("فایل باز نشد");
        default:
            return QStringLiteral("فایل نوشته نشد");
    }
}

// For faults of the archive itself; trouble on this computer, such as a full disk, goes through
// failure without this prefix. The reason given has to read on after a colon.
UserError<> not_valid(const QString& why) {
    return failure(QStringLiteral("فایل پشتیبان معتبر نیست: ") + why);
}

// A member name or a library's English text inside the Persian sentence,
// kept in its own left-to-right order.
QString ltr(const QString& text) { return QStringLiteral("\u2066") + text + QStringLiteral("\u2069"); }
QString quoted(const QString& rel) { return QStringLiteral("«") + ltr(rel) + QStringLiteral("»"); }

// The error belongs to the archive, so the text has to be made while the archive is open. In a
// throw expression it is, because the guard closes the archive only during unwinding.
QString zip_message(zip_t* archive) { return zip_reason(zip_get_error(archive)); }

// A folder's own files in listing order, then each subfolder the same way.
void walk(const QDir& root, const QDir& dir, const QString& skip,
          std::vector<std::pair<QString, QString>>& out) {
    // Hidden and system files are part of a backup. Symbolic links are left out here and among the
    // folders below, so a link back to a parent folder cannot send the recursion round in circles.
    const auto files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& f : files) {
        // The archive being written may lie inside the folder it backs up and must not become its
        // own member. The comparison is textual, so skip has to be an absolute path made the same
        // way as the listed ones.
        if (!skip.isEmpty() && f.absoluteFilePath() == skip) continue;
        // The running program's lock belongs to this process, not to the school.
        if (dir == root && f.fileName() == QLatin1String(platform::kDataFolderLockName)) continue;
        // First the path to read from, then the path below the root that becomes the member name.
        out.emplace_back(f.absoluteFilePath(), root.relativeFilePath(f.absoluteFilePath()));
    }
    const auto dirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                        QDir::Unsorted);
    // Folders are recorded only through the files in them, so an empty folder leaves no trace in
    // the list.
    for (const QFileInfo& d : dirs) walk(root, QDir(d.absoluteFilePath()), skip, out);
}

// libzip drops an archive with no members; a data folder with no files
// still gets a valid, empty archive.
void write_empty_archive(const QString& path) {
    // Written by hand with Qt because libzip would leave no file. The initialiser sets four bytes
    // and the language fills the other 18 with zeros, so the record counts no entries.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw failure(file_reason(f));
    const char end_of_directory[22] = {'P', 'K', 5, 6};
    if (f.write(end_of_directory, sizeof end_of_directory) != sizeof end_of_directory)
        throw failure(file_reason(f));
}

// The member name as a path below the target: drive, leading separators and
// empty, "." and ".." components dropped.
QString safe_relative(const QString& name) {
    // Backslashes become slashes first, so that both kinds of separator split alike. For example
    // "C:\..\x\.\y.db" loses the drive, then "..", and ".", and gives "x/y.db". A name made of
    // nothing but such parts gives an empty string, which extract_all skips.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.size() >= 2 && n[1] == QLatin1Char(':')) n = n.mid(2);
    QStringList kept;
    for (const QString& part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part != QLatin1String(".") && part != QLatin1String("..")) kept << part;
    return kept.join(QLatin1Char('/'));
}

// For entries made on Unix the upper 16 bits of the attributes hold the file mode. With attributes
// 0xA1FF0000 the shift gives 0xA1FF, the type mask leaves 0xA000, and that is S_IFLNK.
bool is_symlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Closes an archive without writing changes, which suits both a restore that only reads and a
// backup that fails halfway.
struct ArchiveCloser {
    void operator()(zip_t* a) const { zip_discard(a); }
};

// A shift by 20 divides by 1048576 and rounds down, so 1572864 bytes show as 1.
QString megabytes(std::uint64_t bytes) { return QString::number(bytes >> 20) + QStringLiteral(" مگابایت"); }

// Shared by three checks: the size of the archive file, the declared sizes and the bytes really
// unpacked. It names the limit, not the size that was found.
UserError<> too_big(std::uint64_t limit) {
    return not_valid(QStringLiteral("باز شده\u200cی آن از ") + megabytes(limit) +
                     QStringLiteral(" بیشتر می\u200cشود، بیش از اطلاعات یک مدرسه."));
}

// Whether a member name, read as an unpacking here drops "." and ".."
// components or as another tool resolves them, names the top-level file
// `file`, with the case and the trailing dots, blanks and ":stream" that
// Windows ignores.
bool names_top_level(const QString& name, QLatin1String file) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.size() >= 2 && n[1] == QLatin1Char(':')) n = n.mid(2);
    // Two readings of the same name: dropped just ignores "..", as safe_relative does, while
    // resolved lets ".." cancel the part before it. "a/../settings.ini" is two parts in the first
    // and only "settings.ini" in the second, and one match is enough.
    QStringList dropped, resolved;
    for (const QString& part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (!resolved.isEmpty()) resolved.removeLast();
            continue;
        }
        dropped << part;
        resolved << part;
    }
    // Only a single remaining part can be top-level. The stream suffix is cut before the trailing
    // dots and blanks, so "Settings.ini .:x" becomes "Settings.ini ." and then "Settings.ini",
    // which matches without regard to case.
    const auto is_file = [&](const QStringList& parts) {
        if (parts.size() != 1) return false;
        QString last = parts.front().section(QLatin1Char(':'), 0, 0);
        while (last.endsWith(QLatin1Char('.')) || last.endsWith(QLatin1Char(' '))) last.chop(1);
        return last.compare(file, Qt::CaseInsensitive) == 0;
    };
    return is_file(dropped) || is_file(resolved);
}

// Left out of a restore: this process's lock, and this installation's settings.
bool kept_out(const QString& name) {
    // Expects the member name as the archive gives it. The result of safe_relative would not do,
    // because it has already settled on one of the two readings.
    return names_top_level(name, QLatin1String(platform::kDataFolderLockName)) ||
           names_top_level(name, QLatin1String(kSettingsFile));
}

// An entry whose size the archive does not state is refused, since both the check before unpacking
// and the count during it rest on this number.
std::uint64_t declared_size(zip_t* archive, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw failure(zip_message(archive));
    return st.size;
}

// The sizes the archive declares, before anything is written.
void check_declared_sizes(zip_t* archive, std::uint64_t limit) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::uint64_t size = declared_size(archive, static_cast<zip_uint64_t>(i));
        // The single size is compared first, so that a huge one cannot wrap the sum round to a
        // small number. With a limit of 100 and sizes 60 and 50, the first passes and makes the
        // total 60, and the second fails because 110 is over the limit.
        if (size > limit || total + size > limit) throw too_big(limit);
        total += size;
    }
}

// Ends the sentence itself, so the texts of file_reason carry no full stop.
UserError<> unwritten(const QString& rel, const QFile& out) {
    return failure(QStringLiteral("نوشتن ") + quoted(rel) + QStringLiteral(" از فایل پشتیبان ممکن نشد: ") +
                   file_reason(out) + QStringLiteral("."));
}

// Unpacks the members below dest, counting the bytes as they come: a
// member that gives more than it declared, or members past the limit in
// all, end the restore there.
void extract_all(zip_t* archive, const QString& dest, std::uint64_t limit) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // libzip hands the name over as UTF-8, converting it if it guesses another encoding, which
        // is why it can be read with fromUtf8.
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!raw) throw failure(zip_message(archive));
        const QString name = QString::fromUtf8(raw);
        // Links are left out of a restore just as walk leaves them out of a backup.
        if (is_symlink(archive, index)) continue;
        const QString rel = safe_relative(name);
        if (rel.isEmpty() || kept_out(name)) continue;
        const QString path = dest + QLatin1Char('/') + rel;
        // A trailing slash marks a folder entry. The test uses the raw name because safe_relative
        // has already removed that slash.
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + rel);
            continue;
        }
        // An archive need not have entries for its folders, and those from backup_folder have
        // none, so the parents are made from the file's own path.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + rel);
        const std::uint64_t declared = declared_size(archive, index);
        zip_file_t* member = zip_fopen_index(archive, index, 0);
        if (!member) throw failure(zip_message(archive));
        // Closes the member on each way out of the loop body, the throws included, and so before
        // the caller closes the archive it belongs to.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> member_guard(member, zip_fclose);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw unwritten(rel, out);
        char buffer[64 * 1024];
        zip_int64_t n = 0;
        std::uint64_t written = 0;
        // The checksum is tested as the last bytes are read.
        while ((n = zip_fread(member, buffer, sizeof buffer)) > 0) {
            // Both counts grow before the write, so a block that passes a bound is not written. If
            // 100 bytes were declared and the first read gives 65536, the restore stops with
            // nothing of that block on disk.
            written += static_cast<std::uint64_t>(n);
            total += static_cast<std::uint64_t>(n);
            if (written > declared)
                throw not_valid(
                    quoted(rel) +
                    QStringLiteral(" بیش از اندازه\u200cی ثبت\u200cشده\u200cاش باز می\u200cشود."));
            if (total > limit) throw too_big(limit);
            if (out.write(buffer, n) != n) throw unwritten(rel, out);
        }
        // A negative count is a read error, a failed checksum among them. The reason is fetched
        // while the member is still open.
        if (n < 0) {
            const QString read_error = zip_reason(zip_file_get_error(member));
            const QString damaged = QStringLiteral("فایل پشتیبان آسیب دیده است: ") + quoted(rel);
            // Keeps the message from saying "damaged" twice. It compares the text itself, so this
            // literal has to stay equal to the one zip_reason returns for damaged data.
            const bool plain = read_error == QStringLiteral("فایل آسیب دیده است");
            throw failure(plain ? damaged
                                : damaged + QStringLiteral(" (") + read_error + QStringLiteral(")"));
        }
    }
}

// The same listing as for a backup, but with nothing to skip, as the staging folder holds no
// archive being written.
std::vector<std::pair<QString, QString>> files_below(const QString& folder) {
    std::vector<std::pair<QString, QString>> files;
    const QDir root(QDir(folder).absolutePath());
    walk(root, root, QString(), files);
    return files;
}

// Up to five names, then how many more.
QString listed(const std::vector<std::string>& names) {
    // With seven names the first five are joined by commas and the rest becomes "2 more". The
    // names are wrapped as one left-to-right run so that their order holds inside the Persian
    // sentence.
    QStringList shown;
    for (std::size_t i = 0; i < names.size() && i < 5; ++i) shown << QString::fromStdString(names[i]);
    QString text = ltr(shown.join(QStringLiteral(", ")));
    if (names.size() > 5)
        text += QStringLiteral(" و ") + QString::number(names.size() - 5) + QStringLiteral(" مورد دیگر");
    return text;
}

// What a member holds that the program does not make, named, and why it is
// not restored.
UserError<> holds_foreign(const QString& member, const std::vector<std::string>& items, const QString& why) {
    // The reason is placed before a semicolon in mid-sentence, so it is passed without a full
    // stop.
    return not_valid(member + QStringLiteral(" چیزهایی دارد که این برنامه نمی\u200cسازد (") + listed(items) +
                     QStringLiteral("). ") + why + QStringLiteral("؛ چنین فایلی بازیابی نمی\u200cشود."));
}

// The kind is put directly in front of the name, so it has to bring its own trailing blank.
std::vector<std::string> prefixed(const char* kind, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(kind + n);
    return out;
}

// Every database of the unpacked copy opens and reads through, and each
// school file has what the program reads and nothing that acts behind it;
// else the member is named. SQLite's own words go to the log.
void check_databases(const QString& staging) {
    // Goes by the file ending in any case and covers subfolders too, not just the school files.
    // The first problem found ends the restore.
    for (const auto& [path, rel] : files_below(staging)) {
        if (!rel.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) continue;
        if (auto problem = db::database_file_problem(path.toStdString())) {
            qWarning("restore: %s: %s", qPrintable(rel), problem->detail.c_str());
            // The two specific findings come before the general verdict, so that the user reads
            // what the file contains and not merely that it is damaged.
            if (!problem->computed_columns.empty())
                throw holds_foreign(
                    quoted(rel), prefixed("computed column ", problem->computed_columns),
                    QStringLiteral("مقدار چنین ستونی با هر خواندن از نو حساب می\u200cشود و خواندن فایل را "
                                   "می\u200cتواند بی\u200cپایان کند"));
            if (!problem->unknown_collations.empty())
                throw holds_foreign(
                    quoted(rel), prefixed("collation ", problem->unknown_collations),
                    QStringLiteral(
                        "این برنامه چنین ترتیبی برای متن\u200cها ندارد و فایل را با آن نمی\u200cخواند"));
            throw not_valid(
                quoted(rel) +
                (problem->not_a_database
                     ? QStringLiteral(" پایگاه داده نیست.")
                     : QStringLiteral(
                           " آسیب دیده است و پایگاه داده‌ی سالمی نیست.")));
        }
    }
    for (const char* file : kSchoolFiles) {
        const QString path = staging + QLatin1Char('/') + QLatin1String(file);
        // A school file that is not in the copy is no error here; restore_backup has already
        // insisted on the main one being in the archive.
        if (!QFileInfo::exists(path)) continue;
        const QString member = quoted(QString::fromLatin1(file));
        db::SchoolFileShortfall shortfall;
        try {
            shortfall = db::school_file_shortfall(path.toStdString());
        } catch (const db::DatabaseError& e) {
            qWarning("restore: %s: %s", file, e.what());
            throw not_valid(member + QStringLiteral(" خوانده نشد."));
        }
        // Missing tables are reported ahead of missing columns, and both ahead of foreign objects:
        // first whether it is a school file at all, then whether it fits, then what it has too
        // much of.
        if (!shortfall.missing_tables.empty())
            throw not_valid(member + QStringLiteral(" فایل مدرسه نیست؛ جدول‌های ") +
                            listed(shortfall.missing_tables) + QStringLiteral(" را ندارد."));
        if (!shortfall.missing_columns.empty())
            throw not_valid(
                member +
                QStringLiteral(
                    " با ساختار فایل مدرسه‌ی این برنامه نمی‌خواند؛ ستون‌های ") +
                listed(shortfall.missing_columns) + QStringLiteral(" را ندارد."));
        if (!shortfall.foreign_objects.empty())
            throw holds_foreign(
                member, shortfall.foreign_objects,
                QStringLiteral("این\u200cها می\u200cتوانند پشت هر ثبت، اطلاعات دیگری را تغییر "
                               "دهند یا پاک کنند"));
    }
}

// Why a school file's row is not taken, in Persian, naming the column of
// the value at fault.
QString refused_because(db::RowRefused::Reason reason, const std::string& column_name) {
    const QString column = QStringLiteral("ستون ") + quoted(QString::fromStdString(column_name));
    // The texts begin with a colon because they are appended to a sentence the caller has begun.
    // The last two reasons give an empty string: the caller words no_room_for_ids on its own, and
    // for other the general sentence stands alone.
    switch (reason) {
        case db::RowRefused::Reason::missing_value:
            return QStringLiteral(": خانه\u200cای که باید پر باشد در آن خالی است");
        case db::RowRefused::Reason::duplicate:
            return QStringLiteral(": تکرار ردیفی است که تنها یک بار ثبت می\u200cشود");
        case db::RowRefused::Reason::missing_reference:
            return QStringLiteral(": به ردیفی از جدول دیگری اشاره می\u200cکند که در فایل نیست");
        case db::RowRefused::Reason::not_an_id:
            return QStringLiteral(": شناسه\u200cی آن در ") + column +
                   QStringLiteral(" عدد صحیحی بزرگ\u200cتر از صفر نیست");
        case db::RowRefused::Reason::not_text:
            return QStringLiteral(": در خانه\u200cای از ") + column +
                   QStringLiteral(" که متن می\u200cگیرد بایت\u200cهایی دارد که متن نیستند");
        case db::RowRefused::Reason::not_an_integer:
            return QStringLiteral(": در خانه\u200cای از ") + column +
                   QStringLiteral(" که عدد صحیح می\u200cگیرد مقداری دارد که عدد صحیح نیست");
        case db::RowRefused::Reason::not_a_number:
            return QStringLiteral(": در خانه\u200cای از ") + column +
                   QStringLiteral(" که عدد می\u200cگیرد مقداری دارد که عدد نیست");
        case db::RowRefused::Reason::no_room_for_ids:
        case db::RowRefused::Reason::other:
            break;
    }
    return {};
}

// Each school file of the copy is built anew in the program's own layout
// with the rows of the archive's file, which goes with whatever journal
// came beside it: the archive brings the school's data, never the way its
// tables are declared.
void rebuild_school_files(const QString& staging) {
    for (const char* file : kSchoolFiles) {
        const QString path = staging + QLatin1Char('/') + QLatin1String(file);
        if (!QFileInfo::exists(path)) continue;
        const QString member = quoted(QString::fromLatin1(file));
        // Built beside the original, so that the later rename stays within one folder.
        const QString rebuilt = path + QStringLiteral("-rebuilt");
        const auto not_rebuilt = [&](const QString& why) {
            return failure(QStringLiteral("بازسازی ") + member + QStringLiteral(" ممکن نشد") + why +
                           QStringLiteral("."));
        };
        try {
            // Reads the old file and fills the new one, so the old one can go only after this has
            // returned. Rows left out as duplicates are logged and do not stop the restore.
            for (const auto& out : db::rebuild_school_file(path.toStdString(), rebuilt.toStdString()))
                qWarning(
                    "restore: %s: %s: rows left out, each the same as another once its NUL was dropped: %d",
                    file, out.table.c_str(), out.rows);
        } catch (const db::RowRefused& e) {
            qWarning("restore: %s: %s: %s", file, e.table().c_str(), e.what());
            if (e.reason() == db::RowRefused::Reason::no_room_for_ids)
                throw not_valid(
                    member + QStringLiteral(" در جدول ") + quoted(QString::fromStdString(e.table())) +
                    QStringLiteral(" به شناسه\u200cهایی رسیده است که جایی برای ردیف تازه نمی\u200cگذارد؛ "
                                   "چنین فایلی بازیابی نمی\u200cشود."));
            throw not_valid(member + QStringLiteral(" در جدول ") + quoted(QString::fromStdString(e.table())) +
                            QStringLiteral(" ردیفی دارد که فایل مدرسه\u200cی این برنامه نمی\u200cپذیرد") +
                            refused_because(e.reason(), e.column()) +
                            QStringLiteral("؛ چنین فایلی بازیابی نمی\u200cشود."));
        } catch (const db::DatabaseError& e) {
            qWarning("restore: %s: %s", file, e.what());
            // The low byte is SQLite's primary result code; extended codes carry detail above it.
            // For example 267 & 0xff is 11, which is SQLITE_CORRUPT.
            const int code = e.code() & 0xff;
            if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
                throw not_valid(member + QStringLiteral(" آسیب دیده است و پایگاه داده\u200cی سالمی نیست."));
            throw not_rebuilt(code == SQLITE_FULL ? QStringLiteral(": دیسک پر است یا جای نوشتن نمانده است")
                                                  : QString());
        }
        // The old file has to go first because QFile::rename does not overwrite an existing file.
        if (!QFile::remove(path)) throw not_rebuilt({});
        // A journal or WAL left from the old file would now lie beside the new one under a
        // matching name, and SQLite could take it for the new file's own. One that cannot be
        // removed therefore ends the restore.
        for (const char* suffix : kSideSuffixes)
            if (const QString side = path + QLatin1String(suffix);
                QFileInfo::exists(side) && !QFile::remove(side))
                throw not_rebuilt({});
        if (!QFile::rename(rebuilt, path)) throw not_rebuilt({});
    }
}

// What this installation's settings file holds goes into the copy in place
// of the archive's.
void keep_own_settings(const QString& staging, const QString& target) {
    const QString own = target + QLatin1Char('/') + kSettingsFile;
    // Without settings here the restored folder gets none either, as the archive's were not
    // unpacked.
    if (!QFileInfo::exists(own)) return;
    // QFile::copy fails if the destination exists, so this relies on extract_all having kept the
    // archive's settings file out.
    if (!QFile::copy(own, staging + QLatin1Char('/') + kSettingsFile))
        throw failure(QStringLiteral("تنظیمات این رایانه در نسخه\u200cی بازیابی نوشته نشد."));
}

bool looks_like_token(const std::string& value) {
    // Tells encrypted values from plain ones, so that plain text is not counted as unopened. The
    // smallest token is 1 + 8 + 16 + 16 + 32 = 73 bytes. The cast is needed because a plain char
    // may be signed, and 0x80 would then compare as -128.
    const auto bytes = fernet::urlsafe_b64decode(value);
    // Version, time, IV, one cipher block and the signature at the least.
    return bytes && bytes->size() >= 73 && static_cast<unsigned char>((*bytes)[0]) == 0x80;
}

// The encrypted values of the copy that this installation's pass phrase
// does not open: the stored values of the school files and the encrypted
// caches.
int unopened_values(const QString& staging) {
    // One cipher with this installation's pass phrase serves for all values. Only the number of
    // failures is kept, for the warning in restore_backup.
    const EncryptionHelper cipher;
    int unopened = 0;
    for (const char* file : {"main_school.db", "aux_school.db"}) {
        const QString path = staging + QLatin1Char('/') + file;
        if (!QFileInfo::exists(path)) continue;
        for (const auto& value : db::read_only_texts(path.toStdString(), "SELECT value FROM AppMeta"))
            if (looks_like_token(value) && !cipher.decrypt(value)) ++unopened;
    }
    const QDir cache(staging + QStringLiteral("/.cache"));
    for (const QFileInfo& f : cache.entryInfoList({QStringLiteral("*.enc")}, QDir::Files | QDir::Hidden)) {
        QFile in(f.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly)) continue;
        // The whole file is one token; surrounding white space such as a final line break is cut
        // off before decoding.
        const std::string value = in.readAll().trimmed().toStdString();
        if (looks_like_token(value) && !cipher.decrypt(value)) ++unopened;
    }
    return unopened;
}

// Nothing may write into the folder while it is replaced.
void refuse_while_writing() {
    // Two separate questions: work registered under a name, which the message can list, and a
    // write on another thread, for which there is only a general text. Named work is asked first
    // because its message tells the user what to wait for or stop.
    const auto work = db::active_writing_work();
    if (!work.empty()) {
        QStringList names;
        for (const auto& w : work)
            names << QStringLiteral("«") + QString::fromStdString(w) + QStringLiteral("»");
        throw failure(
            names.join(QStringLiteral(" و ")) +
            QStringLiteral(" در حال انجام است و در اطلاعات مدرسه می\u200cنویسد؛ پس از پایان یا توقف آن "
                           "دوباره بازیابی کنید."));
    }
    if (db::other_thread_writing())
        throw failure(QStringLiteral(
            "کاری در پس\u200cزمینه در حال نوشتن در اطلاعات مدرسه است؛ کمی بعد دوباره بازیابی کنید."));
}

bool is_side_file(const QString& path, const std::set<QString>& databases) {
    for (const char* suffix : kSideSuffixes) {
        const QString s = QLatin1String(suffix);
        // The suffix alone is not enough. "/d/a.db-wal" counts only if "/d/a.db" is among the
        // databases found; a file that merely ends in "-wal" is backed up like others.
        if (path.endsWith(s) && databases.count(path.left(path.size() - s.size()))) return true;
    }
    return false;
}

}  // namespace

// Local time from the largest unit to the smallest, so names sort by age. Hyphens stand between
// the hours, minutes and seconds because Windows allows no colon in a file name.
QString get_backup_filename() {
    return QStringLiteral("tavirel_backup_") +
           clock::now_local().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".zip");
}

void backup_folder(const QString& source_folder, const QString& output_zip_path) {
    // Absolute, as walk compares it with absolute paths to keep the new archive out of itself.
    const QString out_abs = QFileInfo(output_zip_path).absoluteFilePath();
    std::vector<std::pair<QString, QString>> files;
    const QDir root(source_folder);
    // A source folder that does not exist leaves the list empty and so ends in a valid archive
    // without members, not in an error.
    if (root.exists()) walk(QDir(root.absolutePath()), QDir(root.absolutePath()), out_abs, files);
    if (files.empty()) {
        write_empty_archive(output_zip_path);
        return;
    }
    std::set<QString> databases;
    // Recognised by asking db::is_sqlite_file, not by the file ending. The set has to be complete
    // before the main loop, because the listing is unsorted and a side file may come before its
    // database.
    for (const auto& [path, name] : files)
        if (db::is_sqlite_file(path.toStdString())) databases.insert(path);

    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(output_zip_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw failure(zip_reason(error));
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    // The copies are read when the archive is closed, so they live as long.
    std::unique_ptr<QTemporaryDir> copies;
    int copied = 0;
    for (const auto& [path, name] : files) {
        // The archive gets a copy of the database made by copy_database, and the side files beside
        // the live file do not belong to that copy.
        if (is_side_file(path, databases)) continue;
        QString source_path = path;
        if (databases.count(path)) {
            // The temporary folder is made only when the first database turns up.
            if (!copies) {
                copies =
                    std::make_unique<QTemporaryDir>(QDir(QString::fromStdString(platform::temp_dir()))
                                                        .filePath(QStringLiteral("tavirel-backup-XXXXXX")));
                if (!copies->isValid()) {
                    qWarning("backup: %s", qPrintable(copies->errorString()));
                    throw failure(QStringLiteral("پوشه‌ی موقت ساخته نشد."));
                }
            }
            // Numbered names keep databases of the same name from different subfolders apart: the
            // first copy is 1.db, the second 2.db. The member name still comes from the original
            // path.
            source_path = copies->filePath(QString::number(++copied) + QStringLiteral(".db"));
            try {
                db::copy_database(path.toStdString(), source_path.toStdString());
            } catch (const db::DatabaseError& e) {
                // A damaged file still goes in as it lies; a backup of the
                // rest is worth more than none.
                const int code = e.code() & 0xff;
                // Only damage falls back to the file as it is. Other errors, such as a locked file
                // or a full disk, end the backup.
                if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
                    throw failure(quoted(name) + QStringLiteral(" خوانده نشد: ") + error_text(e));
                source_path = path;
            }
        }
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(source_path).constData(), 0, -1);
        if (!source) throw failure(zip_message(archive));
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // After a successful add the archive owns the source; after a failed one it still
            // belongs to this function and has to be freed here.
            zip_source_free(source);
            throw failure(zip_message(archive));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0)
            throw failure(zip_message(archive));
        // The member keeps the school file's own time, not the copy's.
        if (source_path != path &&
            zip_file_set_mtime(
                archive, at, static_cast<time_t>(QFileInfo(path).lastModified().toSecsSinceEpoch()), 0) != 0)
            throw failure(zip_message(archive));
    }
    // The files are read and compressed here.
    if (zip_close(archive) != 0) throw failure(zip_message(archive));
    // A successful zip_close has already freed the archive, and the guard would free it a second
    // time. After a failed close the archive still exists, so there the guard keeps it and
    // discards it.
    guard.release();
}

void restore_backup(const QString& zip_path, const QString& target_folder, const RestoreOptions& options) {
    // Asked before anything is read or unpacked, so that the user does not wait for a restore that
    // would be refused at the end.
    refuse_while_writing();
    // What an archive holds is hardly smaller than the archive itself: a file
    // past the bound is refused before its directory is read into memory.
    if (static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(zip_path).size())) >
        options.max_restored_bytes)
        throw too_big(options.max_restored_bytes);
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's records with each other on opening, so an
    // inconsistent archive fails here, before a folder is made.
    zip_t* archive = zip_open(QFile::encodeName(zip_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) throw not_valid(zip_reason(error));
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    // Without flags the whole name has to match, case included, so "data/main_school.db" does not
    // count. backup_folder names members relative to the data folder, which puts this file at the
    // top.
    if (zip_name_locate(archive, kMainSchoolMember, 0) < 0)
        throw not_valid(QStringLiteral("فایل مدرسه اصلی (main_school.db) در آن نیست."));
    check_declared_sizes(archive, options.max_restored_bytes);

    const QString target_abs = QFileInfo(target_folder).absoluteFilePath();
    const QString parent = QFileInfo(target_abs).absolutePath();
    if (!QDir().mkpath(parent)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + parent);
    const QString staging =
        QString::fromStdString(platform::replacement_folder_name(target_abs.toStdString()));
    if (!QDir().mkpath(staging)) throw failure(QStringLiteral("ساخت پوشه ممکن نشد: ") + staging);
    // From here on a staging folder exists, and the handler below removes it on a failure or a
    // refusal by the user.
    try {
        extract_all(archive, staging, options.max_restored_bytes);
        // The remaining steps work on the unpacked files alone, so the archive is closed before
        // the long checks and the swap.
        guard.reset();
        // The checks come first because the rebuild reads the rows of these files; the search for
        // unopened values then reads the rebuilt ones.
        check_databases(staging);
        rebuild_school_files(staging);
        keep_own_settings(staging, target_abs);
        if (const int unopened = unopened_values(staging)) {
            const QString warning =
                QStringLiteral(
                    "%1 مقدار رمزشده\u200cی این نسخه\u200cی پشتیبان (ورود به حساب، رمز و پاسخ امنیتی قفل "
                    "برنامه، حافظه\u200cی موقت) با عبارت رمز این رایانه باز نمی\u200cشود؛ نسخه با عبارت "
                    "رمز دیگری ساخته شده است. پس از بازیابی باید دوباره وارد حساب شوید، و اگر قفل برنامه "
                    "روشن باشد رمز آن پذیرفته نمی\u200cشود.")
                    .arg(unopened);
            // Without a confirm callback the answer counts as no. RestoreDeclined is a type of its
            // own, so a caller can tell a refusal from a failure.
            if (!options.confirm || !options.confirm(warning))
                throw RestoreDeclined((QStringLiteral("بازیابی انجام نشد: ") + warning).toStdString());
        }
        if (options.on_step) options.on_step("staged");
        // The question may have waited a while.
        refuse_while_writing();
        // Connections left open would still refer to the old files after the swap, so they are
        // closed after the last check for writers and right before the replacement.
        db::close_connections_of_every_thread();
        platform::replace_folder(staging.toStdString(), target_abs.toStdString(), options.on_step);
    } catch (...) {
        // Removes the unpacked copy, then passes the same exception on with its type intact.
        QDir(staging).removeRecursively();
        throw;
    }
}

}  // namespace tavirel
