#pragma once

#include <QString>

namespace tavirel {

// "tavirel_backup_<local date and time>.zip".
QString get_backup_filename();

// Writes every regular file below source_folder into a Deflate ZIP at
// output_zip_path, named by its relative path with "/". The archive itself
// is left out when it lies inside the folder. Throws std::runtime_error.
void backup_folder(const QString& source_folder, const QString& output_zip_path);

// Replaces target_folder with the archive's contents. The archive is read
// and checked whole (it must hold main_school.db at its top) and extracted
// beside the folder first; only then are the database connections closed
// and the folders swapped, so a bad archive leaves everything as it was.
// Throws std::runtime_error with a Persian message.
void restore_backup(const QString& zip_path, const QString& target_folder);

}  // namespace tavirel
